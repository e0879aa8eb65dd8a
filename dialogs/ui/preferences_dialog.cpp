/*
 * Builds the tabbed settings window and moves values between its controls and a PreferencesModel.
 * The Build methods create the pages; Check and Spin record each box they make beside a pointer to
 * the model field it edits, so ShowModel and ReadControls can copy those values in plain loops.
 * The constructor loads the model from the preferences and the host once the widgets exist, then
 * shows it. Edits stay out of the preferences until OK, when ClosePref reads the controls into the
 * model and stores it; Cancel drops them.
 */
#include "dialogs/ui/preferences_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/cp1252.h"

namespace tessel {

namespace {

// The memory page's bars: the lines a window keeps (red) out of its own
// limit (silver), on a scale of the largest limit of all windows.
class MemBarDelegate : public QStyledItemDelegate {
 public:
  MemBarDelegate(const PreferencesModel& model, QObject* parent)
      : QStyledItemDelegate(parent), model_(model) {}

  // Column 0 is painted as ordinary text, the other column as a bar drawn from the model's row,
  // not from the table item. With a cell 216 pixels wide, a largest limit of 1000 and a row of 120
  // lines out of 500, full is 200, the silver part 100 and the red part 24 pixels wide.
  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const auto& rows = model_.MemRows();
    // The table gets its row count in ShowModel, so a row that the model does not have is skipped
    // here rather than read past the end.
    if (index.row() >= static_cast<int>(rows.size())) return;
    const MemoryRow& row = rows[index.row()];
    if (index.column() == 0) {
      QStyleOptionViewItem o = option;
      // Only the left edge moves, so a sub row is set in by 8 pixels while its right edge stays in
      // the column.
      o.rect.adjust(row.sub ? 8 : 0, 0, 0, 0);
      QStyledItemDelegate::paint(p, o, index);
      return;
    }
    // Both values are held to at least 1: a very narrow cell would give a negative width, and a
    // largest limit of zero would divide by zero below.
    const int full = std::max(1, option.rect.width() - 16);
    const int largest = std::max(1, model_.LargestLimit());
    const QRect r = option.rect.adjusted(2, 3, 0, -3);
    const int limitW = full * std::clamp(row.limit, 0, largest) / largest;
    // Lines are capped at the row's own limit, so the red part cannot run past the silver one.
    const int usedW = full * std::clamp(row.lines, 0, row.limit) / largest;
    p->fillRect(QRect(r.left(), r.top(), limitW, r.height()), QColor(192, 192, 192));
    p->fillRect(QRect(r.left(), r.top(), usedW, r.height()), Qt::red);
    p->setPen(option.palette.color(QPalette::WindowText));
    // An outline drawn with drawRect reaches one pixel below the given height; the minus one keeps
    // its bottom line on the fill.
    p->drawRect(QRect(r.left(), r.top(), limitW, r.height() - 1));
  }

 private:
  const PreferencesModel& model_;
};

// Gives the object name for a special character by the same index that charEdit_ uses. The table
// must follow the values of the index constants, not the order in which the page shows them, and
// the index must be from 0 to kSpecialCharCount - 1.
QString CharName(int i) {
  static const char* const names[kSpecialCharCount] = {"ComChar",   "SepChar",   "VarChar",
                                                       "HistChar",  "ParamChar", "MoveChar",
                                                       "FocusChar", "QuoteChar"};
  return QString::fromLatin1(names[i]);
}

}  // namespace

PreferencesDialog::PreferencesDialog(PrefData& prefs, PrefsHost& host, const std::string& page,
                                     QWidget* parent)
    : QDialog(parent), prefs_(prefs), host_(host) {
  setWindowTitle(tr("Preferences"));
  auto* root = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  // The tab order has to match the numbers PageIndex returns, since its result is used as a tab
  // index below. General also has to be built first, because BuildGeneral lays out whatever
  // checks_ holds at that moment.
  pages_->addTab(BuildGeneral(), tr("General"));
  pages_->addTab(BuildCharacters(), tr("Characters"));
  pages_->addTab(BuildDirectories(), tr("Directories"));
  pages_->addTab(BuildConnection(), tr("Connection"));
  pages_->addTab(BuildMemory(), tr("Memory"));
  root->addWidget(pages_);
  helpPanel_ = new QLabel(this);
  helpPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  helpPanel_->setMinimumHeight(22);
  helpPanel_->setWordWrap(true);
  root->addWidget(helpPanel_);
  auto* bottom = new QHBoxLayout;
  version_ = new QLabel(this);
  bottom->addWidget(version_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { ClosePref(true); });
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { ClosePref(false); });
  bottom->addWidget(buttons, 1);
  root->addLayout(bottom);

  // The model is shown only after the pages are built: setChecked in ShowModel fires
  // UpdateEnabling, which dereferences controls of both the General and the Directories page.
  model_.Load(prefs_, host_);
  ShowModel();
  pages_->setCurrentIndex(PreferencesModel::PageIndex(page));
}

// Makes a check box and ties it to a bool of the model. The entry in checks_ is what makes
// ShowModel and ReadControls handle the box, so a new option needs no copying code of its own.
// Placing the box in a layout is left to the caller.
QCheckBox* PreferencesDialog::Check(const char* name, const char* caption,
                                    bool PreferencesModel::*field, QWidget* parent) {
  auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
  box->setObjectName(QString::fromLatin1(name));
  checks_.emplace_back(box, field);
  return box;
}

// Does for an int field what Check does for a bool. The range also acts on loaded values, because
// setValue clamps: a MainMax of 10 would show as 24, and ReadControls would then put 24 into the
// model.
QSpinBox* PreferencesDialog::Spin(const char* name, int low, int high, int PreferencesModel::*field,
                                  QWidget* parent) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(QString::fromLatin1(name));
  spin->setRange(low, high);
  spins_.emplace_back(spin, field);
  return spin;
}

// The tooltip is also the text that eventFilter copies to the help strip, so a hinted control
// needs both the text and the filter.
void PreferencesDialog::Hint(QWidget* control, const QString& text) {
  control->setToolTip(text);
  control->installEventFilter(this);
}

// The strip keeps its text when the mouse leaves, until another hinted control is entered. The
// filter already runs while the pages are being built, before helpPanel_ exists; only an Enter
// event touches the panel. Passing the event on lets the control handle it as usual.
bool PreferencesDialog::eventFilter(QObject* watched, QEvent* event) {
  // The long hint of the control under the mouse shows in the help strip.
  if (event->type() == QEvent::Enter)
    if (auto* w = qobject_cast<QWidget*>(watched)) helpPanel_->setText(w->toolTip());
  return QDialog::eventFilter(watched, event);
}

QWidget* PreferencesDialog::BuildGeneral() {
  using M = PreferencesModel;
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);

  auto* parser = new QGroupBox(tr("Command Parser"), page);
  auto* pl = new QVBoxLayout(parser);
  Hint(Check("ShowTrigger", "Show Triggers", &M::ShowTrigger, parser),
       tr("Show each trigger's command as it fires"));
  Check("Echo", "Echo Commands", &M::Echo, parser);
  Check("EchoInfo", "Echo messages", &M::EchoInfo, parser);
  Check("CapCom", "Capture Commands", &M::CapCom, parser);
  Hint(Check("GagPass", "Gag password", &M::GagPass, parser),
       tr("Remove lines holding the character's password from the screen"));
  Check("DoSquare", "Allow [] for eval", &M::DoSquare, parser);
  Check("DoCurly", "Allow <> for expand", &M::DoCurly, parser);
  Check("DoAssign", "a = b syntax", &M::DoAssign, parser);
  Check("StripQuotes", "Strip ' quotes", &M::StripQuotes, parser);
  Check("StripDouble", "Strip \" quotes", &M::StripDouble, parser);
  Check("DoExpand", "Expand Vars", &M::DoExpand, parser);
  // At this point checks_ holds just the parser's boxes, so the whole list goes into this group. A
  // Check call added above for another group would land its box here too.
  for (auto& [box, field] : checks_) pl->addWidget(box);
  // Remembers where the parser's boxes end. With 11 of them, the Emulation loop below starts at
  // index 11 and lays out the six boxes added since. The groups after that place their boxes one
  // by one.
  const std::size_t parserChecks = checks_.size();
  grid->addWidget(parser, 0, 0, 2, 1);

  auto* emu = new QGroupBox(tr("Emulation"), page);
  auto* el = new QVBoxLayout(emu);
  Check("ANSI", "ANSI Color", &M::ANSI, emu);
  Check("DoVt", "VT102 emulation", &M::DoVt, emu);
  Check("MrTerm", "MrTerm emulation", &M::MrTerm, emu);
  Check("DoOption", "Telnet protocol", &M::DoOption, emu);
  Check("DoTelnet", "Character mode", &M::DoTelnet, emu);
  Hint(Check("DoEmulate", "Emulate control codes", &M::DoEmulate, emu),
       tr("Off: control codes are shown, not acted on"));
  for (std::size_t i = parserChecks; i < checks_.size(); ++i) el->addWidget(checks_[i].first);
  grid->addWidget(emu, 0, 1);

  auto* log = new QGroupBox(tr("Logging"), page);
  auto* ll = new QGridLayout(log);
  ll->addWidget(Check("LogCom", "Log Commands", &M::LogCom, log), 0, 0, 1, 2);
  ll->addWidget(Check("LogGag", "Log after triggers", &M::LogGag, log), 1, 0, 1, 2);
  ll->addWidget(Check("LogAnsi", "Log ANSI color", &M::LogAnsi, log), 2, 0, 1, 2);
  ll->addWidget(new QLabel(tr("Autosave interval"), log), 3, 0);
  QSpinBox* logSave = Spin("LogSave", 0, 255, &M::LogSave, log);
  Hint(logSave, tr("Minutes between saves of the log file"));
  ll->addWidget(logSave, 3, 1);
  grid->addWidget(log, 1, 1);

  auto* wrap = new QGroupBox(tr("Word Wrap"), page);
  auto* wl = new QGridLayout(wrap);
  wrap_ = Check("Wrap", "Word Wrap", &M::Wrap, wrap);
  autoWrap_ = Check("AutoWrap", "Auto Wrap", &M::AutoWrap, wrap);
  Hint(autoWrap_, tr("Wrap at the window's width"));
  wl->addWidget(wrap_, 0, 0, 1, 2);
  wl->addWidget(autoWrap_, 1, 0, 1, 2);
  wrapColLabel_ = new QLabel(tr("Wrap Column"), wrap);
  wrapCol_ = Spin("WrapCol", 0, 255, &M::WrapCol, wrap);
  wl->addWidget(wrapColLabel_, 2, 0);
  wl->addWidget(wrapCol_, 2, 1);
  wl->addWidget(new QLabel(tr("Wrap Indent"), wrap), 3, 0);
  wl->addWidget(Spin("WrapInd", 0, 80, &M::WrapInd, wrap), 3, 1);
  // Both boxes decide whether the wrap column can be edited, so a change of either one runs the
  // enabling rules again.
  connect(wrap_, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });
  connect(autoWrap_, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });
  grid->addWidget(wrap, 0, 2);

  auto* ui = new QGroupBox(tr("User Interface"), page);
  auto* ul = new QGridLayout(ui);
  ul->addWidget(Check("AutoClear", "Auto Clear Input", &M::AutoClear, ui), 0, 0);
  ul->addWidget(Check("SpeedButtons", "Tool bar", &M::SpeedButtons, ui), 1, 0);
  ul->addWidget(Check("HelpHint", "Help Balloons", &M::HelpHint, ui), 2, 0);
  ul->addWidget(Check("ShowClock", "Clock", &M::ShowClock, ui), 3, 0);
  ul->addWidget(Check("WinTabs", "Window Tabs", &M::WinTabs, ui), 0, 1);
  ul->addWidget(Check("NumLock", "Auto NumLock", &M::NumLock, ui), 1, 1);
  ul->addWidget(Check("AutoSave", "Autosave on exit", &M::AutoSave, ui), 2, 1);
  ul->addWidget(Check("DoBackup", "Backup settings", &M::DoBackup, ui), 3, 1);
  ul->addWidget(new QLabel(tr("Scroll Amount:"), ui), 4, 0);
  QSpinBox* scroll = Spin("Scroll", 0, 99, &M::Scroll, ui);
  Hint(scroll, tr("Lines taken in between screen refreshes (0: no refresh)"));
  ul->addWidget(scroll, 4, 1);
  ul->addWidget(new QLabel(tr("History Size:"), ui), 5, 0);
  ul->addWidget(Spin("HistSize", 0, 999, &M::HistSize, ui), 5, 1);
  ul->addWidget(new QLabel(tr("Tick Interval:"), ui), 6, 0);
  ul->addWidget(Spin("TickTimer", 0, 255, &M::TickTimer, ui), 6, 1);
  grid->addWidget(ui, 1, 2);

  auto* spam = new QGroupBox(tr("Spam Protection"), page);
  auto* sl = new QGridLayout(spam);
  sl->addWidget(new QLabel(tr("Spam Limit:"), spam), 0, 0);
  sl->addWidget(Spin("SpamCount", 0, 999, &M::SpamCount, spam), 0, 1);
  sl->addWidget(new QLabel(tr("Spam Length:"), spam), 0, 2);
  sl->addWidget(Spin("SpamLen", 0, 999, &M::SpamLen, spam), 0, 3);
  sl->addWidget(new QLabel(tr("Spam Command:"), spam), 1, 0);
  spamCom_ = new QLineEdit(spam);
  spamCom_->setObjectName(QStringLiteral("SpamCom"));
  // The length limit belongs to the model, so the field cannot take more characters than the
  // model's own constant allows.
  spamCom_->setMaxLength(PreferencesModel::kMaxSpamCommand);
  Hint(spamCom_, tr("Sent when the same command was sent the limit's number of times"));
  sl->addWidget(spamCom_, 1, 1, 1, 3);
  grid->addWidget(spam, 2, 0, 1, 3);
  return page;
}

QWidget* PreferencesDialog::BuildCharacters() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  // In the order the page shows them.
  const std::array<std::pair<int, const char*>, kSpecialCharCount> shown = {{
      {kComChar, "Command Char:"},
      {kSepChar, "Separator Char:"},
      {kVarChar, "Variable Char:"},
      {kParamChar, "Parameter Char:"},
      {kFocusChar, "Focus Char:"},
      {kMoveChar, "Movement Char:"},
      {kHistChar, "History Char:"},
      {kQuoteChar, "Quote Char:"},
  }};
  for (int row = 0; row < kSpecialCharCount; ++row) {
    // The row is the place on the page, while i is the index into the character arrays, and the
    // two orders differ: the fourth row shows kParamChar and stores its widgets at
    // charEdit_[kParamChar]. Storing by row would mix up the characters in ShowModel and
    // ReadControls.
    const int i = shown[row].first;
    auto* label = new QLabel(QString::fromLatin1(shown[row].second), page);
    auto* edit = new QLineEdit(page);
    edit->setObjectName(CharName(i));
    edit->setMaxLength(1);
    edit->setFixedWidth(32);
    label->setBuddy(edit);
    auto* enabled = new QCheckBox(tr("Enabled"), page);
    // The prefix keeps the box's name apart from its edit's, as in UseComChar beside ComChar.
    enabled->setObjectName(QStringLiteral("Use") + CharName(i));
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(enabled, row, 2);
    charEdit_[i] = edit;
    charEnabled_[i] = enabled;
  }
  auto* defaults = new QPushButton(tr("Restore Defaults"), page);
  defaults->setObjectName(QStringLiteral("DefChar"));
  connect(defaults, &QPushButton::clicked, this, [this] {
    // ShowModel rewrites the controls of every page, so the unsaved edits are read into the model
    // first; without this, restoring the characters would undo changes made on other pages. The
    // defaults themselves reach the preferences only with OK.
    ReadControls();
    model_.RestoreDefaultChars();
    ShowModel();
  });
  grid->addWidget(defaults, kSpecialCharCount, 0, 1, 2);
  useChar_ = new QCheckBox(tr("Use characters from Inherited settings file"), page);
  useChar_->setObjectName(QStringLiteral("UseChar"));
  grid->addWidget(useChar_, kSpecialCharCount + 1, 0, 1, 3);
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(kSpecialCharCount + 2, 1);
  return page;
}

QWidget* PreferencesDialog::BuildDirectories() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  const std::array<std::pair<const char*, const char*>, 4> groups = {{
      {"TESSEL.INI file location", "Ini"},
      {"MUDCHAR.DAT file location", "Char"},
      {"Settings file locations", "Set"},
      {"Sound file locations", "Sound"},
  }};
  // The group number g is also the index into the model's Folders, and the button number b is the
  // loc value stored there: 0 for the program's directory, 1 for the current one, 2 for Other.
  // Reordering either table would change what a stored choice means.
  for (int g = 0; g < 4; ++g) {
    auto* box = new QGroupBox(QString::fromLatin1(groups[g].first), page);
    auto* bl = new QGridLayout(box);
    const QString prefix = QString::fromLatin1(groups[g].second);
    const std::array<std::pair<const char*, const char*>, 3> buttons = {
        {{"EXE", "TESSEL.EXE directory"}, {"Cur", "Current directory"}, {"Other", "Other:"}}};
    for (int b = 0; b < 3; ++b) {
      auto* radio = new QRadioButton(QString::fromLatin1(buttons[b].second), box);
      // Names are put together from the group and the button, such as IniEXE or SoundOther; the
      // path field below gets SoundLoc in the same way.
      radio->setObjectName(prefix + QString::fromLatin1(buttons[b].first));
      // Choosing another button fires this twice, once for the button going off and once for the
      // one going on. UpdateEnabling only derives states from the controls, so running it again
      // does no harm.
      connect(radio, &QRadioButton::toggled, this, [this] { UpdateEnabling(); });
      bl->addWidget(radio, b, 0);
      folderLoc_[g][b] = radio;
    }
    auto* dir = new QLineEdit(box);
    dir->setObjectName(prefix + QStringLiteral("Loc"));
    dir->setAccessibleName(QString::fromLatin1(groups[g].first));
    // Row 2 is the row of the Other button, so the path field stands beside the choice that
    // enables it.
    bl->addWidget(dir, 2, 1);
    bl->setColumnStretch(1, 1);
    folderDir_[g] = dir;
    // Fills a grid of two by two: group 3 goes to row 1, column 1.
    grid->addWidget(box, g / 2, g % 2);
  }
  grid->setRowStretch(2, 1);
  return page;
}

QWidget* PreferencesDialog::BuildConnection() {
  using M = PreferencesModel;
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  auto* carriage = new QGroupBox(tr("Carriage Control"), page);
  auto* cl = new QVBoxLayout(carriage);
  // The two buttons share a parent, which makes them exclude each other. The model keeps the
  // choice as the single bool CR, so LF is simply the false case.
  cr_ = new QRadioButton(tr("CR"), carriage);
  cr_->setObjectName(QStringLiteral("CR"));
  lf_ = new QRadioButton(tr("LF"), carriage);
  lf_->setObjectName(QStringLiteral("LF"));
  cl->addWidget(cr_);
  cl->addWidget(lf_);
  grid->addWidget(carriage, 0, 0);

  auto* lookup = new QGroupBox(tr("IP address Lookup parameters"), page);
  auto* ll = new QGridLayout(lookup);
  ll->addWidget(new QLabel(tr("Min Timeout:"), lookup), 0, 0);
  ll->addWidget(Spin("MinLookup", 1, 50, &M::MinLookup, lookup), 0, 1);
  ll->addWidget(new QLabel(tr("Max Timeout:"), lookup), 1, 0);
  ll->addWidget(Spin("MaxLookup", 1, 99, &M::MaxLookup, lookup), 1, 1);
  ll->addWidget(new QLabel(tr("Timeout Inc:"), lookup), 2, 0);
  ll->addWidget(Spin("LookupInc", 1, 10, &M::LookupInc, lookup), 2, 1);
  grid->addWidget(lookup, 0, 1);

  auto* other = new QGroupBox(tr("Other Connection settings"), page);
  auto* ol = new QGridLayout(other);
  ol->addWidget(Check("AutoRecon", "Auto reconnect", &M::AutoRecon, other), 0, 0, 1, 2);
  ol->addWidget(Check("Timer", "Connection Timer", &M::Timer, other), 1, 0, 1, 2);
  ol->addWidget(new QLabel(tr("Reconnect Time"), other), 2, 0);
  ol->addWidget(Spin("ConnTime", 10, 99, &M::ConnTime, other), 2, 1);
  ol->addWidget(new QLabel(tr("Connect timeout"), other), 3, 0);
  ol->addWidget(Spin("ConnTimer", 1, 99, &M::ConnTimer, other), 3, 1);
  // Two-digit seconds need no half-page-wide boxes.
  ol->setColumnStretch(2, 1);
  grid->addWidget(other, 1, 0, 1, 2);
  grid->setRowStretch(2, 1);
  return page;
}

QWidget* PreferencesDialog::BuildMemory() {
  using M = PreferencesModel;
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  // The table starts empty; ShowModel adds a row for each entry of the model's MemRows.
  memGrid_ = new QTableWidget(0, 2, page);
  memGrid_->setObjectName(QStringLiteral("MemGrid"));
  memGrid_->horizontalHeader()->hide();
  memGrid_->verticalHeader()->hide();
  memGrid_->horizontalHeader()->setStretchLastSection(true);
  memGrid_->setColumnWidth(0, 120);
  memGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  memGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
  memGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A view does not take ownership of its delegate, so the table is passed as its parent to have
  // it deleted. The delegate keeps a reference to model_ and paints from its current rows.
  memGrid_->setItemDelegate(new MemBarDelegate(model_, memGrid_));
  // The signal carries four numbers; the slot takes only the first, the new current row, which is
  // -1 when no cell is current.
  connect(memGrid_, &QTableWidget::currentCellChanged, this,
          [this](int row) { MemGridClick(row); });
  grid->addWidget(memGrid_, 0, 0, 1, 3);
  // "Used 640 lines out of 1000" reads as one sentence under the grid.
  auto* used = new QHBoxLayout;
  used->addWidget(new QLabel(tr("Used"), page));
  curSize_ = new QLabel(page);
  curSize_->setObjectName(QStringLiteral("CurSize"));
  used->addWidget(curSize_);
  used->addWidget(new QLabel(tr("lines out of"), page));
  maxSize_ = new QLabel(page);
  maxSize_->setObjectName(QStringLiteral("MaxSize"));
  used->addWidget(maxSize_);
  used->addStretch(1);
  grid->addLayout(used, 1, 0, 1, 3);
  grid->addWidget(new QLabel(tr("Max lines in main windows"), page), 2, 0);
  grid->addWidget(Spin("MainMax", 24, 16384, &M::MainMax, page), 2, 1);
  grid->addWidget(new QLabel(tr("Max lines in child windows"), page), 3, 0);
  grid->addWidget(Spin("ChildMax", 24, 16384, &M::ChildMax, page), 3, 1);
  grid->addWidget(new QLabel(tr("Max lines in edit window"), page), 4, 0);
  grid->addWidget(Spin("EditMax", 24, 16384, &M::EditMax, page), 4, 1);
  grid->setColumnStretch(2, 1);
  return page;
}

// Copies the model into the controls of every page, overwriting what was typed there. Callers that
// want to keep unsaved edits must call ReadControls first.
void PreferencesDialog::ShowModel() {
  for (auto& [box, field] : checks_) box->setChecked(model_.*field);
  for (auto& [spin, field] : spins_) spin->setValue(model_.*field);
  spamCom_->setText(Cp1252ToQString(model_.SpamCom));
  (model_.CR ? cr_ : lf_)->setChecked(true);
  for (int i = 0; i < kSpecialCharCount; ++i) {
    charEdit_[i]->setText(Cp1252ToQString(model_.CharEdit[i]));
    charEnabled_[i]->setChecked(model_.CharEnabled[i]);
  }
  useChar_->setChecked(model_.UseChar);
  for (int g = 0; g < 4; ++g) {
    // A loc outside 0 to 2 would index past the buttons, so it is clamped: 7 selects Other, and
    // ReadControls then returns 2.
    folderLoc_[g][std::clamp(model_.Folders[g].loc, 0, 2)]->setChecked(true);
    folderDir_[g]->setText(Cp1252ToQString(model_.Folders[g].dir));
  }
  const auto& rows = model_.MemRows();
  memGrid_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    // The table owns its items and deletes an old one when a new one is set in its cell, so
    // showing the model again leaks nothing.
    memGrid_->setItem(r, 0, new QTableWidgetItem(Cp1252ToQString(rows[r].name)));
    memGrid_->setItem(r, 1, new QTableWidgetItem);
  }
  // Filling the table selects no cell, so the counts under it are set here directly, for the first
  // row or, with no rows, for -1.
  MemGridClick(rows.empty() ? -1 : 0);
  version_->setText(tr("Version %1").arg(model_.Version));
  // A setChecked that changes nothing emits no signal, so the enabling cannot be left to the
  // toggled connections alone.
  UpdateEnabling();
}

// The reverse of ShowModel: it changes only the model, and model fields without a control here
// keep their loaded values. Disabled controls are read as well, so a wrap column greyed out by
// Auto Wrap is not lost.
void PreferencesDialog::ReadControls() {
  for (auto& [box, field] : checks_) model_.*field = box->isChecked();
  for (auto& [spin, field] : spins_) model_.*field = spin->value();
  model_.SpamCom = QStringToCp1252(spamCom_->text());
  model_.CR = cr_->isChecked();
  for (int i = 0; i < kSpecialCharCount; ++i) {
    // Keeps at most one byte. For an empty field substr(0, 1) gives an empty string and does not
    // throw.
    model_.CharEdit[i] = QStringToCp1252(charEdit_[i]->text()).substr(0, 1);
    model_.CharEnabled[i] = charEnabled_[i]->isChecked();
  }
  model_.UseChar = useChar_->isChecked();
  for (int g = 0; g < 4; ++g) {
    // The position of the checked button becomes the loc value; if none were checked, the model
    // would keep its old one.
    for (int b = 0; b < 3; ++b)
      if (folderLoc_[g][b]->isChecked()) model_.Folders[g].loc = b;
    model_.Folders[g].dir = QStringToCp1252(folderDir_[g]->text());
  }
}

// The wrap column can be edited only with Word Wrap on and Auto Wrap off, and Auto Wrap only while
// Word Wrap is on. A folder's path field is enabled only while its Other button, index 2, is
// checked. No values change here.
void PreferencesDialog::UpdateEnabling() {
  const bool wrap = wrap_->isChecked();
  const bool autoWrap = autoWrap_->isChecked();
  autoWrap_->setEnabled(wrap);
  wrapCol_->setEnabled(wrap && !autoWrap);
  wrapColLabel_->setEnabled(wrap && !autoWrap);
  for (int g = 0; g < 4; ++g) folderDir_[g]->setEnabled(folderLoc_[g][2]->isChecked());
}

// Called for a new current row and from ShowModel, with -1 when there is no row, so MemCounts has
// to accept -1. Both counts arrive as text ready to show.
void PreferencesDialog::MemGridClick(int row) {
  const auto [used, limit] = model_.MemCounts(row);
  curSize_->setText(QString::fromStdString(used));
  maxSize_->setText(QString::fromStdString(limit));
}

// The controls must be read before Store, which otherwise would save the values as they were
// loaded. Cancel leaves prefs_ and host_ untouched.
void PreferencesDialog::ClosePref(bool ok) {
  if (ok) {
    ReadControls();
    model_.Store(prefs_, host_);
    accept();
  } else {
    reject();
  }
}

}  // namespace tessel
