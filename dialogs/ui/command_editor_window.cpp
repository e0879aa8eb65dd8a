/*
 * Runs the editor window in which text is written, loaded, captured or printed and sent to the
 * current session. Settings, the session and the capture source come through an EditorHost, so the
 * window itself works with interfaces and not with the frame. The choices live in options_, which
 * is read from the settings at construction and again at each show. The toolbar makes the
 * checkable actions that the menus then share, so it has to be built first. Closing only hides the
 * window, and Open brings the same one back.
 */
#include "dialogs/ui/command_editor_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/ansi_convert.h"
#include "core/colors.h"
#include "core/pref_data.h"
#include "core/strings.h"
#include "dialogs/ui/ansi_color_dialog.h"
#include "frame/parent_form.h"
#include "frame/program_ini.h"
#include "frame/session_window.h"
#include "platform/cp1252.h"
#include "session/mud_form.h"
#include "terminal/view/term_print.h"
#include "terminal/view/tterm.h"

namespace tessel {

namespace {

// A QPointer turns null by itself when the window is destroyed, for example along with its parent
// frame, so Open can then make a new one.
QPointer<CommandEditorWindow> instance;
// The folder of the last file dialog, for the next one.
QString lastFolder;

// The current session as the editor sends to it.
class SessionTarget : public EditorTarget {
 public:
  // Holds plain references to the frame and the session, so it must not outlive either. Send makes
  // one for a single call and drops it afterwards.
  SessionTarget(TParentForm& frame, TMUDForm& session) : frame_(frame), session_(session) {}
  char ComChar() const override { return session_.Prefs().EffectiveChars()[kComChar]; }
  std::string ConvertAnsi(const std::string& text) override {
    return ConvertAnsiText(text, false, session_.Prefs());
  }
  // Expands the text first and executes what comes out, whereas SendCommand hands its text to the
  // session as it stands.
  void ExpandAndExecute(const std::string& text) override {
    session_.ExecuteCommand(session_.ExpandText(text, -1));
  }
  void SendCommand(const std::string& text) override { session_.SendCommand(text); }
  void RepaintOutput() override {
    // A session may have no window in the frame, in which case there is nothing to repaint.
    if (SessionWindow* w = frame_.WindowOf(&session_)) w->UserOut().update();
  }

 private:
  TParentForm& frame_;
  TMUDForm& session_;
};

// Looks up the current session at each call instead of keeping one, so the editor follows the user
// from session to session.
class FrameEditorHost : public EditorHost {
 public:
  explicit FrameEditorHost(TParentForm& frame) : frame_(frame) {}
  IniServices& Ini() override { return frame_.Ini(); }
  IniFile* Placements() override { return &frame_.Ini().File(); }
  // Null when no session is current; the caller owns the target it gets.
  std::unique_ptr<EditorTarget> Target() override {
    TMUDForm* s = frame_.CurMUD();
    if (!s) return nullptr;
    return std::make_unique<SessionTarget>(frame_, *s);
  }
  TermModel* CaptureSource() override {
    TMUDForm* s = frame_.CurMUD();
    return s ? &s->UserOut() : nullptr;
  }
  void Note(const std::string& text) override { frame_.Note(text); }

 private:
  TParentForm& frame_;
};

}  // namespace

// ------------------------------------------------------------ options dialog

EditOptionsDialog::EditOptionsDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Edit Buffer Options"));
  auto* root = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  prefix_ = new QComboBox(this);
  prefix_->setEditable(true);
  blank_ = new QLineEdit(this);
  form->addRow(QStringLiteral("Line prefix"), prefix_);
  form->addRow(QStringLiteral("Blank line replacement"), blank_);
  root->addLayout(form);
  wrap_ = new QCheckBox(QStringLiteral("Word Wrap"), this);
  autoWrap_ = new QCheckBox(QStringLiteral("Auto Wrap"), this);
  auto* colRow = new QHBoxLayout;
  wrapColLabel_ = new QLabel(QStringLiteral("Wrap Column"), this);
  wrapCol_ = new QLineEdit(QStringLiteral("0"), this);
  colRow->addWidget(wrapColLabel_);
  colRow->addWidget(wrapCol_);
  autoClear_ = new QCheckBox(QStringLiteral("Auto clear"), this);
  root->addWidget(wrap_);
  root->addWidget(autoWrap_);
  root->addLayout(colRow);
  root->addWidget(autoClear_);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  root->addWidget(box);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // clicked comes from the user only, not from setChecked, so Sync can set the boxes without
  // running these handlers again. The Wrap object decides how the two boxes and the column affect
  // each other, and Sync shows its decision.
  connect(wrap_, &QCheckBox::clicked, this, [this](bool on) {
    Wrap.WrapClick(on);
    Sync();
  });
  connect(autoWrap_, &QCheckBox::clicked, this, [this](bool on) {
    Wrap.AutoWrapClick(on);
    Sync();
  });
  connect(wrapCol_, &QLineEdit::textEdited, this,
          [this](const QString& t) { Wrap.WrapCol = S(t); });
}

// Replaces the dialog's state with the current options, so edits to the wrap, blank line and auto
// clear fields from a cancelled run do not reappear. The prefix box is left out, because the
// editor window fills it and keeps it in step with its toolbar box.
void EditOptionsDialog::Load(const EditorOptions& options, int wrapColumn) {
  Wrap = WrapOptions::FromColumn(wrapColumn);
  blank_->setText(Q(options.Blankline));
  autoClear_->setChecked(options.AutoClear);
  Sync();
}

// Copies the whole wrap state to the controls, including which of them are enabled. Setting the
// column text does not emit textEdited, so it is not stored a second time.
void EditOptionsDialog::Sync() {
  wrap_->setChecked(Wrap.Wrap);
  autoWrap_->setChecked(Wrap.AutoWrap);
  autoWrap_->setEnabled(Wrap.AutoWrapEnabled);
  wrapCol_->setEnabled(Wrap.WrapColEnabled);
  wrapColLabel_->setEnabled(Wrap.WrapColEnabled);
  wrapCol_->setText(Q(Wrap.WrapCol));
}

// ------------------------------------------------------------------ editor

CommandEditorWindow::CommandEditorWindow(std::unique_ptr<EditorHost> host, int lineLimit,
                                         QWidget* parent)
    : QMainWindow(parent, Qt::Window), host_(std::move(host)) {
  setWindowTitle(QStringLiteral("Tessel Editor"));
  // The closed window has to survive, since the text and the static instance are used again by the
  // next Open.
  setAttribute(Qt::WA_DeleteOnClose, false);
  term_ = new TTerm(this);
  TermModel& m = term_->Model();
  m.SetReadOnly(false);
  m.SetInsMode(true);
  m.SetAllowSplit(false);
  m.SetWrapIndent(5);
  m.SetMargin(8);
  m.SetDefColor(7);
  m.SetTextAttr(7);
  // A limit of zero or less leaves the model's own maximum in place.
  if (lineLimit > 0) m.SetMaxSize(lineLimit);
  term_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setCentralWidget(term_);
  xyPanel_ = new QLabel(this);
  insPanel_ = new QLabel(this);
  statusBar()->addWidget(xyPanel_);
  statusBar()->addWidget(insPanel_);
  // Status reports before the first show are dropped; showEvent fills both panels itself.
  m.OnStatus = [this](int, int, bool, int) {
    if (!shown_) return;
    xyPanel_->setText(PositionText());
    insPanel_->setText(InsText());
  };
  // Has to exist before BuildToolbar, which connects the toolbar's prefix box to the one in this
  // dialog.
  optionsDialog_ = new EditOptionsDialog(this);
  // Held as a replaceable function, so the colour choice can be supplied without opening the
  // dialog.
  PickColor = [this](const AnsiColorModel& model) { return AnsiColorDialog::Pick(model, this); };
  // Read before the toolbar and menus are built, because their check marks start from these
  // values.
  options_ = ReadEditorOptions(host_->Ini());
  BuildToolbar();
  BuildMenus();
  if (options_.EditorTop) setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setMinimumWidth(760);
  resize(780, 380);
  // Without a primary screen, 1024 by 768 stands in for the screen size.
  const QSize full =
      QApplication::primaryScreen() ? QApplication::primaryScreen()->size() : QSize(1024, 768);
  if (IniFile* ini = host_->Placements()) {
    // Runs after resize, because the size just set is passed in along with the screen size. When
    // nothing is to be applied, the window keeps its 780 by 380.
    const RestoredPlacement p =
        PlacementFromIni(*ini, "Editor", true, width(), height(), full.width(), full.height());
    if (p.apply) setGeometry(p.left, p.top, p.width, p.height);
  }
}

CommandEditorWindow::~CommandEditorWindow() {
  // normalGeometry is the rectangle from before maximizing. The maximized state is saved beside
  // it, so a maximized window does not lose its ordinary size.
  const QRect g = normalGeometry();
  if (IniFile* ini = host_->Placements())
    SavePlacement(*ini, "Editor", g.left(), g.top(), g.width(), g.height(), isMaximized());
}

CommandEditorWindow* CommandEditorWindow::Instance() {
  return instance;
}

// Makes the window at the first call and reuses it afterwards. The frame and its EditLines limit
// count only at creation; a later call just shows the window and brings it to the front.
CommandEditorWindow* CommandEditorWindow::Open(TParentForm& frame) {
  if (!instance)
    instance =
        new CommandEditorWindow(std::make_unique<FrameEditorHost>(frame), frame.EditLines, &frame);
  instance->show();
  instance->raise();
  instance->activateWindow();
  return instance;
}

TermModel& CommandEditorWindow::Text() const {
  return term_->Model();
}

std::string CommandEditorWindow::PrefixText() const {
  return S(prefixList_->currentText());
}

void CommandEditorWindow::SetPrefixText(const std::string& text) {
  prefixList_->setCurrentText(Q(text));
}

QString CommandEditorWindow::PositionText() const {
  const TermPos c = term_->Model().Cursor();
  return QStringLiteral("%1,%2").arg(c.col + 1).arg(c.line + 1);
}

QString CommandEditorWindow::InsText() const {
  return term_->Model().InsMode() ? QStringLiteral("Ins") : QStringLiteral("Over");
}

void CommandEditorWindow::BuildToolbar() {
  QToolBar* bar = addToolBar(QStringLiteral("Editor"));
  bar->setMovable(false);
  // Captures bar by reference, so after bar is pointed at the second toolbar the same helper adds
  // its buttons there. The check mark is set before any handler is connected, so the starting
  // state is not written back to the settings.
  auto toggle = [&](const char* text, const char* tip, bool on) {
    QAction* a = bar->addAction(QString::fromLatin1(text));
    a->setCheckable(true);
    a->setChecked(on);
    a->setToolTip(QString::fromLatin1(tip));
    return a;
  };
  top_ = toggle("Top", "Keep on top", options_.EditorTop);
  connect(top_, &QAction::toggled, this, [this](bool on) {
    options_.EditorTop = on;
    // Written before show(), because showEvent reads the options back from the settings and would
    // otherwise bring back the old value.
    WriteEditorOption(host_->Ini(), "EditorTop", on);
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    // Qt hides a window when its flags change, so it has to be shown again.
    show();
  });
  bar->addAction(QStringLiteral("Open"), this, [this] { OpenFile(true); })
      ->setToolTip(QStringLiteral("Open a text file"));
  bar->addAction(QStringLiteral("Save"), this, [this] { SaveFile(false); })
      ->setToolTip(QStringLiteral("Save the text"));
  bar->addAction(QStringLiteral("Capt"), this, [this] { CaptureClick(); })
      ->setToolTip(QStringLiteral("Capture a lines from the MUD output window"));
  bar->addAction(QStringLiteral("Send"), this, [this] { Send(SendMode::kAll); })
      ->setToolTip(QStringLiteral("Send all text to MUD"));
  bar->addAction(QStringLiteral("Sel"), this, [this] { Send(SendMode::kSelection); })
      ->setToolTip(QStringLiteral("Send the selected text"));
  bar->addAction(QStringLiteral("Line"), this, [this] { Send(SendMode::kLine); })
      ->setToolTip(QStringLiteral("Send the current line"));
  bold_ = toggle("B", "Bold", false);
  // triggered comes only from the user's action, so Bold can uncheck the button without calling
  // itself.
  connect(bold_, &QAction::triggered, this, [this](bool on) { Bold(on); });
  bar->addAction(QStringLiteral("Col"), this, [this] { ColorClick(); })
      ->setToolTip(QStringLiteral("Color of the text"));
  // The switches and the prefix box make a second row: one row of everything
  // is wider than the window and hides the prefix box behind the overflow arrow.
  addToolBarBreak();
  bar = addToolBar(QStringLiteral("Options"));
  bar->setMovable(false);
  capture_ = toggle("Capt on", "Toggle Capture", Text().CaptureOn());
  connect(capture_, &QAction::toggled, this, [this](bool on) { Text().SetCaptureOn(on); });
  parse_ = toggle("Parse", "Parse Commands", options_.Parse);
  connect(parse_, &QAction::toggled, this,
          [this](bool on) { Toggle(options_.Parse, "Parse", on); });
  doColor_ = toggle("Color", "Enable color", options_.EditColor);
  connect(doColor_, &QAction::toggled, this,
          [this](bool on) { Toggle(options_.EditColor, "EditColor", on); });
  syntax_ = toggle("Syntax", "Use Color Syntax", options_.Syntax);
  connect(syntax_, &QAction::toggled, this,
          [this](bool on) { Toggle(options_.Syntax, "Syntax", on); });
  prefix_ = toggle("Prefix", "Prefix Toggle", options_.Prefix);
  prefix_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  connect(prefix_, &QAction::toggled, this,
          [this](bool on) { Toggle(options_.Prefix, "Prefix", on); });
  prefixList_ = new QComboBox(bar);
  prefixList_->setEditable(true);
  prefixList_->setToolTip(QStringLiteral("Prefix String"));
  prefixList_->setMinimumWidth(120);
  bar->addWidget(prefixList_);
  // The two prefix boxes mirror each other. The comparison in the handler going the other way ends
  // the echo: once both texts agree, nothing more is set.
  connect(prefixList_, &QComboBox::currentTextChanged, this,
          [this](const QString& t) { optionsDialog_->PrefixBox()->setCurrentText(t); });
  connect(prefixList_->lineEdit(), &QLineEdit::editingFinished, this, [this] { PrefixLeft(); });
  connect(optionsDialog_->PrefixBox(), &QComboBox::currentTextChanged, this,
          [this](const QString& t) {
            if (prefixList_->currentText() != t) prefixList_->setCurrentText(t);
          });
}

// The option is passed by reference and the key by name, and the two must belong together. The
// write to the settings is immediate, so the next showEvent reads the same value back.
void CommandEditorWindow::Toggle(bool& option, const char* key, bool on) {
  option = on;
  WriteEditorOption(host_->Ini(), key, on);
}

// Runs when editing of the prefix box ends and when the window closes. The text from the last
// commit and the present one go to CommitPrefix, which works on a copy of the list. Comparing that
// copy with options_ tells whether the boxes need to be filled again.
void CommandEditorWindow::PrefixLeft() {
  const std::string text = PrefixText();
  std::vector<std::string> items = options_.PrefixList;
  CommitPrefix(items, prefixBefore_, text);
  prefixBefore_ = text;
  if (items == options_.PrefixList) return;
  options_.PrefixList = items;
  for (QComboBox* box : {prefixList_, optionsDialog_->PrefixBox()}) {
    // clear() would otherwise report an empty text, which the mirroring would copy into the other
    // box. With signals blocked, each box has to be given the text by itself.
    box->blockSignals(true);
    box->clear();
    for (const std::string& i : items) box->addItem(Q(i));
    box->setCurrentText(Q(text));
    box->blockSignals(false);
  }
}

void CommandEditorWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("&Open..."), this, [this] { OpenFile(true); });
  file->addAction(QStringLiteral("Sa&ve"), this, [this] { SaveFile(false); });
  file->addAction(QStringLiteral("Save &As..."), this, [this] { SaveFile(true); });
  file->addAction(QStringLiteral("&Import..."), this, [this] { OpenFile(false); });
  file->addAction(QStringLiteral("&Capture"), this, [this] { CaptureClick(); });
  // Both keys are needed because Qt tells the main Return key from Enter on the number pad.
  file->addAction(QStringLiteral("&Send"), this, [this] { Send(SendMode::kAll); })
      ->setShortcuts(
          {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
  file->addAction(QStringLiteral("Send Selected"), this, [this] { Send(SendMode::kSelection); })
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
  file->addAction(QStringLiteral("Send &Line"), this, [this] { Send(SendMode::kLine); })
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  file->addAction(QStringLiteral("Printer Setup..."), this, [this] {
    QPrinter printer;
    QPrintDialog(&printer, this).exec();
  });
  QMenu* print = file->addMenu(QStringLiteral("&Print"));
  print->addAction(QStringLiteral("&Buffer"), this, [this] { PrintPart(0); });
  print->addAction(QStringLiteral("&Selected"), this, [this] { PrintPart(1); });
  print->addAction(QStringLiteral("Scree&n"), this, [this] { PrintPart(2); });
  printColor_ = print->addAction(QStringLiteral("Color"));
  printColor_->setCheckable(true);
  // This switch has no field in options_; its value lives in the settings and is true when none is
  // stored.
  printColor_->setChecked(ReadIniBool(host_->Ini(), "PrintColor", true));
  connect(printColor_, &QAction::toggled, this,
          [this](bool on) { WriteEditorOption(host_->Ini(), "PrintColor", on); });
  // Escape goes through close(), so closeEvent saves the prefixes here as well.
  file->addAction(QStringLiteral("Clos&e"), this, [this] { close(); })
      ->setShortcut(QKeySequence(Qt::Key_Escape));

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  edit->addAction(QStringLiteral("Cu&t"), this, [this] { term_->CutToClipboard(); })
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
  edit->addAction(QStringLiteral("&Copy"), this, [this] { term_->CopyToClipboard(false); })
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  edit->addAction(QStringLiteral("&Paste"), this, [this] { term_->PasteFromClipboard(); })
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  edit->addAction(QStringLiteral("Select &All"), this, [this] { Text().SelectAll(); })
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  edit->addAction(QStringLiteral("C&lear Selection"), this, [this] {
    TermModel& t = Text();
    if (t.HasSelection()) t.DeleteRange(t.SelStart(), t.SelEnd(), false);
    // The selection's ends pointed into text that has just been deleted, so it is dropped.
    t.ClearSelection();
  });
  edit->addAction(QStringLiteral("Clear All"), this, [this] { Text().ClearBuffer(); })
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  edit->addAction(QStringLiteral("&Goto line..."), this, [this] { GotoLine(); });
  edit->addAction(QStringLiteral("&Find..."), this, [this] { Find(); })
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));

  QMenu* opts = menuBar()->addMenu(QStringLiteral("&Options"));
  opts->addAction(QStringLiteral("&Color..."), this, [this] { ColorClick(); });
  // The same action object sits on the toolbar and in this menu, so one check mark and one handler
  // serve both.
  opts->addAction(bold_);
  bold_->setText(QStringLiteral("&Bold"));
  opts->addAction(capture_);
  opts->addAction(prefix_);
  opts->addAction(parse_);
  opts->addAction(doColor_);
  opts->addAction(syntax_);
  sendFull_ = opts->addAction(QStringLiteral("Send Full Lines"));
  sendFull_->setCheckable(true);
  sendFull_->setChecked(options_.SendFull);
  connect(sendFull_, &QAction::toggled, this, [this](bool on) { options_.SendFull = on; });
  opts->addAction(QStringLiteral("&Preferences..."), this, [this] { OptionsClick(); });
  // Brings the check marks up to date just before the menu is seen.
  connect(opts, &QMenu::aboutToShow, this, [this] { SyncChecks(); });

  QMenu* window = menuBar()->addMenu(QStringLiteral("&Window"));
  window->addAction(QStringLiteral("&Refresh"), this, [this] { term_->update(); });
}

// Copies the stored state to the actions. toggled fires only where a check mark really changes,
// and the handler then stores the value that was already there, so syncing does not alter an
// option.
void CommandEditorWindow::SyncChecks() {
  parse_->setChecked(options_.Parse);
  prefix_->setChecked(options_.Prefix);
  syntax_->setChecked(options_.Syntax);
  doColor_->setChecked(options_.EditColor);
  sendFull_->setChecked(options_.SendFull);
  capture_->setChecked(Text().CaptureOn());
  printColor_->setChecked(ReadIniBool(host_->Ini(), "PrintColor", true));
}

// Runs at each show, including the one after the Top switch, and takes the options afresh from the
// settings. The prefix in the box is kept across this, while the list under it is rebuilt.
void CommandEditorWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  shown_ = true;
  // Saved first, because clearing the box below would lose what the user typed.
  const std::string prefix = PrefixText();
  options_ = ReadEditorOptions(host_->Ini());
  for (QComboBox* box : {prefixList_, optionsDialog_->PrefixBox()}) {
    box->blockSignals(true);
    box->clear();
    for (const std::string& i : options_.PrefixList) box->addItem(Q(i));
    // A typed prefix wins over the list. With an empty box and a list of "say" and "tell", the box
    // starts with "say".
    box->setCurrentText(
        Q(prefix.empty() && !options_.PrefixList.empty() ? options_.PrefixList.front() : prefix));
    box->blockSignals(false);
  }
  // The starting point against which PrefixLeft compares the next edit.
  prefixBefore_ = PrefixText();
  // Compared before SetWordWrap, after which the two widths would be equal and the lines would not
  // be wrapped again. An unchanged width skips the rewrap.
  if (Text().WordWrap() != options_.EditWrap) Text().WrapLines(options_.EditWrap, -1);
  Text().SetWordWrap(options_.EditWrap);
  SyncChecks();
  xyPanel_->setText(PositionText());
  insPanel_->setText(InsText());
  term_->setFocus();
}

void CommandEditorWindow::closeEvent(QCloseEvent* event) {
  // Escape can close the window while the prefix box still has the focus, with no editingFinished
  // before it. Committing here puts that last prefix into the list before the list is stored.
  PrefixLeft();
  host_->Ini().WriteString("Settings", "PrefixStr", JoinPrefixList(options_.PrefixList));
  // The window object lives on after closing, so without this option the text is still there at
  // the next show.
  if (options_.AutoClear) Text().ClearBuffer();
  QMainWindow::closeEvent(event);
}

void CommandEditorWindow::Send(SendMode mode) {
  // Null when no session is current, and passed on as such. The pointer keeps the target alive
  // until SendEditorText returns.
  std::unique_ptr<EditorTarget> target = host_->Target();
  SendEditorText(Text(), mode, options_, PrefixText(), target.get());
}

void CommandEditorWindow::Capture(int count) {
  // Asked for again although CaptureClick has checked it, since the session can go away while that
  // dialog is open.
  TermModel* source = host_->CaptureSource();
  if (!source) return;
  Text().CaptureLines(*source, count);
  term_->update();
}

void CommandEditorWindow::CaptureClick() {
  // Without a source there is nothing to capture, so the user is not asked for a count.
  if (!host_->CaptureSource()) return;
  QDialog d(this);
  d.setWindowTitle(QStringLiteral("Capture"));
  auto* root = new QVBoxLayout(&d);
  root->addWidget(new QLabel(QStringLiteral("How many lines to capture?"), &d));
  auto* lines = new QLineEdit(QStringLiteral("1"), &d);
  auto* all = new QCheckBox(QStringLiteral("All lines"), &d);
  root->addWidget(lines);
  root->addWidget(all);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
  root->addWidget(box);
  connect(box, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  if (d.exec() != QDialog::Accepted) return;
  std::string error;
  // An empty result means the entry was not accepted, and the error text says why. The All lines
  // box is handed over too, so the count is settled in one place.
  const std::optional<int> count = CaptureCount(S(lines->text()), all->isChecked(), &error);
  if (!count) {
    QMessageBox::warning(this, QStringLiteral("Capture"), Q(error));
    return;
  }
  Capture(*count);
}

void CommandEditorWindow::OpenFile(bool clearFirst) {
  const QString name = QFileDialog::getOpenFileName(
      this, clearFirst ? QStringLiteral("Open") : QStringLiteral("Import"), lastFolder,
      QStringLiteral("Text Files (*.txt *.TXT);;All Files (*)"));
  if (name.isEmpty()) return;
  lastFolder = QFileInfo(name).absolutePath();
  // Cleared only after a file is chosen, so Cancel leaves the text alone. Import skips this and
  // keeps what is there.
  if (clearFirst) Text().ClearBuffer();
  fileName_ = S(name);
  try {
    // The callback lets the window repaint during a long load but holds back keys and clicks, so
    // the user cannot edit the buffer or start another command halfway. Returning true lets the
    // load go on.
    LoadEditorFile(Text(), name.toStdString(), [](int) {
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      return true;
    });
  } catch (const std::runtime_error& e) {
    QMessageBox::warning(this, windowTitle(), QString::fromLocal8Bit(e.what()));
  }
  term_->update();
}

void CommandEditorWindow::SaveFile(bool ask) {
  QString name = Q(fileName_);
  // Save asks for a name only when none is known yet; Save As asks each time and offers the known
  // name.
  if (ask || name.isEmpty()) {
    name = QFileDialog::getSaveFileName(this, QStringLiteral("Save As"),
                                        name.isEmpty() ? lastFolder : name,
                                        QStringLiteral("Text Files (*.txt *.TXT);;All Files (*)"));
    if (name.isEmpty()) return;
    // A name without a suffix gets one: notes becomes notes.TXT, while notes.log stays as it is.
    if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".TXT");
    lastFolder = QFileInfo(name).absolutePath();
    fileName_ = S(name);
  }
  try {
    SaveEditorFile(Text(), name.toStdString());
  } catch (const std::runtime_error& e) {
    QMessageBox::warning(this, windowTitle(), QString::fromLocal8Bit(e.what()));
  }
}

void CommandEditorWindow::Find() {
  bool ok = false;
  const QString text = QInputDialog::getText(this, QStringLiteral("Find"), QStringLiteral("Find:"),
                                             QLineEdit::Normal, QString(), &ok);
  if (!ok || text.isEmpty()) return;
  TermModel& t = Text();
  TermPos start = t.Cursor();
  // With a selection, the search starts one column past the cursor, so column 4 becomes 5, and a
  // match beginning at the cursor is not simply found again.
  if (t.HasSelection()) ++start.col;
  if (!t.FindText(start, true, S(text), false, true))
    QMessageBox::information(this, QStringLiteral("Find"), text + QStringLiteral(" not found"));
}

void CommandEditorWindow::GotoLine() {
  bool ok = false;
  const QString text =
      QInputDialog::getText(this, QStringLiteral("Line number"), QStringLiteral("Goto line"),
                            QLineEdit::Normal, QString::number(Text().Cursor().line), &ok);
  if (!ok || text.isEmpty()) return;
  Text().SetCursorPos(0, StrToIntLooseOr(S(text), 0));
}

// With a selection, Bold changes that text and leaves the typing attribute alone. Without one, it
// changes the attribute that newly typed text gets.
void CommandEditorWindow::Bold(bool on) {
  TermModel& t = Text();
  if (t.HasSelection()) {
    t.SetRangeAttr(t.SelStart(), t.SelEnd(), kAttrBold, 0);
    // The button shows the typing state, which formatting a selection has not changed.
    bold_->setChecked(false);
  } else if (on) {
    t.SetTextAttr(t.TextAttr() | kAttrBold);
  } else {
    // Keeps the foreground and background bits and drops all others, so the colours survive when
    // bold is switched off.
    t.SetTextAttr(t.TextAttr() & (kAttrForeMask | kAttrBackMask));
  }
  t.ClearSelection();
}

void CommandEditorWindow::ColorClick() {
  TermModel& t = Text();
  AnsiColorModel model;
  for (std::size_t i = 0; i < 16; ++i) model.Palette[i] = static_cast<ColorValue>(t.FgPalette()[i]);
  // The model has one table of 24 colours: 0 to 15 are the foreground and 16 to 23 the background,
  // so background colour 3 is entry 19.
  for (std::size_t i = 0; i < 8; ++i)
    model.Palette[16 + i] = static_cast<ColorValue>(t.BgPalette()[i]);
  // The dialog opens on the attribute at the start of the selection, or on the typing attribute
  // when nothing is selected.
  model.Attr = t.HasSelection() ? t.GetAttrAt(t.SelStart(), true) : t.TextAttr();
  const std::optional<int> chosen = PickColor(model);
  if (!chosen) return;
  const Attr attr = static_cast<Attr>(*chosen);
  if (t.HasSelection())
    t.SetRangeAttr(t.SelStart(), t.SelEnd(), attr, kColorComplete);
  else
    t.SetTextAttr(attr);
  // Done last, because the range above is read from the selection.
  t.ClearSelection();
}

void CommandEditorWindow::PrintPart(int part) {
  TermModel& t = Text();
  // Checked before the printer dialog, so an empty selection does not open it.
  if (part == 1 && !t.HasSelection()) return;
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  term_->SetMonochromePrint(!printColor_->isChecked());
  if (part == 0)
    PrintRange(*term_, {0, 0}, {-1, t.GetLineCount() - 1}, printer);
  else if (part == 1)
    PrintRange(*term_, t.SelStart(), t.SelEnd(), printer);
  else
    PrintRange(*term_, {0, -1}, {-1, -1}, printer);
}

void CommandEditorWindow::OptionsClick() {
  // The wrap column comes from the text itself, so the dialog shows the one in effect.
  optionsDialog_->Load(options_, Text().WordWrap());
  if (optionsDialog_->exec() != QDialog::Accepted) return;
  const int column = optionsDialog_->Wrap.Column();
  Text().SetWordWrap(column);
  // Setting the width alone does not go over the lines already there, so they are wrapped again to
  // the new column.
  Text().WrapLines(column, -1);
  options_.EditWrap = column;
  options_.AutoClear = optionsDialog_->AutoClearBox()->isChecked();
  options_.Blankline = S(optionsDialog_->BlankField()->text());
  IniServices& ini = host_->Ini();
  // These writes matter because showEvent replaces options_ with what the settings hold; a value
  // left only in memory would be lost at the next show. The prefix needs no copy here, since the
  // linked boxes have already passed it to the toolbar.
  WriteEditorOption(ini, "EditClear", options_.AutoClear);
  ini.WriteString("Settings", "Blankline", options_.Blankline);
  ini.WriteString("Settings", "EditWrap", std::to_string(column));
  term_->update();
}

}  // namespace tessel
