/*
 * Builds the trigger editor window and keeps its widgets in step with the TriggerEditorModel.
 * Signal handlers pass a user's change to model_ and often call Refresh, which copies the model's
 * state back into the widgets. While Refresh runs, refreshing_ is true, and the handlers whose
 * signals also fire for changes made by code return at once, so a repaint is not taken for an
 * edit. Text is Windows-1252 in the model and QString in the widgets, so it is converted on each
 * crossing. Open keeps to one window and binds it to the session it is given.
 */
#include "dialogs/ui/trigger_editor_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/pref_data.h"
#include "core/records.h"
#include "dialogs/model/editor_session.h"
#include "frame/parent_form.h"
#include "platform/cp1252.h"

namespace tessel {

namespace {

// A QPointer turns null by itself when the dialog is destroyed, so Open then builds a new window
// instead of using a dangling pointer.
QPointer<TriggerEditorDialog> instance;

using Option = TriggerEditorModel::Option;

}  // namespace

// Only the widgets are built here. No session is bound yet, so Build must not need one; Open calls
// Bind afterwards.
TriggerEditorDialog::TriggerEditorDialog(TParentForm* frame)
    : ItemEditorWindow(frame, TriggerEditorModel::kWindowCaption, TriggerEditorModel::kTopKey,
                       TriggerEditorModel::kPlacementSection, kTriggerList) {
  Build();
}

// Null until the first Open and again once the window has been destroyed, so callers must check
// the result.
TriggerEditorDialog* TriggerEditorDialog::Instance() {
  return instance;
}

TriggerEditorDialog* TriggerEditorDialog::Open(TParentForm& frame, TMUDForm& session,
                                               std::optional<std::string> newPattern) {
  TriggerEditorDialog* d = instance;
  if (!d) {
    d = new TriggerEditorDialog(&frame);
    instance = d;
    // Only a newly built window starts at index 0; a reused one keeps its index unless a new
    // pattern is passed in.
    d->model_.CurIndex = 0;
  }
  // Runs on each call, so a window left open from another session is pointed at this one. It comes
  // before the new pattern is stored, so that value is set on the model after binding.
  d->Bind(session);
  if (newPattern) {
    d->model_.NewCommand = std::move(newPattern);
    d->model_.CurIndex = 0;
  }
  d->show();
  d->raise();
  d->activateWindow();
  return d;
}

// Creates one option box and registers it for both directions: the handler writes the option to
// the model, and options_ lets Refresh read it back. A box made any other way would not follow the
// model.
QCheckBox* TriggerEditorDialog::OptionBox(Option option, const char* caption, const char* hint) {
  auto* box = new QCheckBox(QString::fromLatin1(caption), this);
  SetHint(box, QString::fromLatin1(caption) + "|" + QString::fromLatin1(hint));
  connect(box, &QCheckBox::toggled, this, [this, option](bool on) {
    if (refreshing_) return;
    model_.SetOption(option, on);
    // The full refresh reads back all options and whether each may be changed, so effects of this
    // option on the others show at once.
    Refresh();
  });
  options_.push_back({option, box});
  return box;
}

// Creates the widgets first and connects most of them at the end. Widgets needed later are kept in
// members; the rest are reached only through their parents or the lambdas here.
void TriggerEditorDialog::Build() {
  auto* root = new QVBoxLayout(this);
  root->addWidget(TopStrip());
  auto* body = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  listCaption_ = new QLabel(this);
  left->addWidget(listCaption_);
  // Starts with no rows because Refresh sets the row count. Column 0 is the narrow one for the
  // enabled mark, and columns 1 and 2 hold class and pattern.
  grid_ = new QTableWidget(0, 3, this);
  grid_->setAccessibleName(tr("Triggers"));
  grid_->setHorizontalHeaderLabels({QString(), tr("Class"), tr("Pattern")});
  grid_->verticalHeader()->hide();
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setColumnWidth(0, 18);
  grid_->setColumnWidth(1, 70);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setToolTip(tr("Double-click to toggle it"));
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  left->addWidget(grid_);
  body->addLayout(left, 1);

  tabs_ = new QTabWidget(this);
  // Trigger page.
  auto* page = new QWidget(tabs_);
  auto* form = new QFormLayout(page);
  class_ = new QComboBox(page);
  class_->setEditable(true);
  class_->setAccessibleName(tr("Class"));
  SetHint(class_, "Class:|Name of class to categorize trigger");
  form->addRow(tr("Class:"), class_);
  patternLabel_ = new QLabel(tr("Pattern:"), page);
  pattern_ = new QLineEdit(page);
  pattern_->setAccessibleName(tr("Pattern"));
  SetHint(pattern_, "Pattern:|Pattern from MUD to fire the trigger");
  form->addRow(patternLabel_, pattern_);
  command_ = new QLineEdit(page);
  command_->setAccessibleName(tr("Command"));
  SetHint(command_, "Command:|Commands to execute when trigger fires");
  auto* commandRow = new QHBoxLayout;
  commandRow->addWidget(command_, 1);
  auto* edit = new QToolButton(page);
  edit->setText(tr("..."));
  edit->setAccessibleName(tr("Edit command"));
  // SepChar() is called at the click and not while the page is built, because no session is bound
  // at that point.
  connect(edit, &QToolButton::clicked, this,
          [this] { EditCommandField(this, command_, SepChar()); });
  commandRow->addWidget(edit);
  form->addRow(tr("Command:"), commandRow);
  enable_ = new QPushButton(tr("Enabled"), page);
  enable_->setCheckable(true);
  form->addRow(QString(), enable_);
  inherited_ = new QLabel(tr("Inherited from parent settings file"), page);
  inherited_->setStyleSheet(QStringLiteral("color: red"));
  form->addRow(QString(), inherited_);
  auto* classButtons = new QHBoxLayout;
  auto* enableClass = new QPushButton(tr("Enable Class"), page);
  auto* disableClass = new QPushButton(tr("Disable Class"), page);
  classButtons->addWidget(enableClass);
  classButtons->addWidget(disableClass);
  form->addRow(QString(), classButtons);
  tabs_->addTab(page, tr("Trigger"));

  // Options page.
  auto* options = new QWidget(tabs_);
  auto* ol = new QVBoxLayout(options);
  auto* typeBox = new QGroupBox(tr("Trigger Type"), options);
  auto* tl = new QHBoxLayout(typeBox);
  // The order must match the values of TriggerType: the index serves as the button id, is cast to
  // TriggerType on a click, and is used by Refresh to pick the button. A click on "Expression"
  // gives id 1 and so TriggerType 1.
  const char* typeNames[3] = {"Pattern", "Expression", "Alarm"};
  const char* typeHints[3] = {"Normal trigger.  Fires when line matches Pattern",
                              "Tests Expression after each line and fires if True",
                              "Fires when Time pattern is reached"};
  auto* group = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    types_[i] = new QRadioButton(QString::fromLatin1(typeNames[i]), typeBox);
    SetHint(types_[i], QString::fromLatin1(typeNames[i]) + "|" + typeHints[i]);
    group->addButton(types_[i], i);
    tl->addWidget(types_[i]);
  }
  // idClicked comes only from a click, not from setChecked, so this handler needs no refreshing_
  // check.
  connect(group, &QButtonGroup::idClicked, this, [this](int id) {
    model_.SetType(static_cast<TriggerType>(id));
    Refresh();
  });
  ol->addWidget(typeBox);
  auto* loaded = new QGroupBox(tr("When Loaded"), options);
  auto* ll = new QHBoxLayout(loaded);
  ll->addWidget(OptionBox(Option::Inited, "Enable", "Enable this trigger when first connected"));
  ll->addWidget(OptionBox(Option::DisInit, "Disable", "Disable this trigger when first connected"));
  ol->addWidget(loaded);
  auto* on = new QGroupBox(tr("Trigger on"), options);
  auto* onl = new QHBoxLayout(on);
  onl->addWidget(OptionBox(Option::WaitCR, "Newline", "Check this trigger after CR/LF received"));
  onl->addWidget(
      OptionBox(Option::BothCR, "Prompt", "Check this trigger when a buffer of text is received"));
  ol->addWidget(on);
  auto* other = new QGroupBox(tr("Other options"), options);
  auto* otl = new QVBoxLayout(other);
  otl->addWidget(OptionBox(Option::CaseSens, "Case Sensitive",
                           "Text must match upper/lower case of pattern exactly"));
  otl->addWidget(OptionBox(Option::IsColor, "Color Trigger",
                           "Pattern contains color codes that must match line from MUD"));
  otl->addWidget(
      OptionBox(Option::Verbatim, "Verbatim", "Match pattern exactly.  Pattern is not parsed."));
  otl->addWidget(OptionBox(Option::TrigTrig, "Trigger on Trigger",
                           "Trigger processing is enabled for the results of this trigger"));
  ol->addWidget(other);
  ol->addStretch(1);
  tabs_->addTab(options, tr("Options"));

  // Testing page.
  auto* testing = new QWidget(tabs_);
  auto* tv = new QVBoxLayout(testing);
  // Edits the same pattern as the field on the Trigger page; both share one handler, and Refresh
  // copies the text across to the other.
  pattern2_ = new QLineEdit(testing);
  pattern2_->setAccessibleName(tr("Pattern"));
  tv->addWidget(pattern2_);
  tv->addWidget(new QLabel(tr("Enter sample text to test trigger:"), testing));
  sample_ = new QLineEdit(testing);
  sample_->setAccessibleName(tr("Sample text"));
  tv->addWidget(sample_);
  auto* testRow = new QHBoxLayout;
  lock_ = new QPushButton(tr("Lock"), testing);
  lock_->setCheckable(true);
  SetHint(lock_, "Lock|Lock Sample pattern computation");
  auto* test = new QPushButton(tr("&Test Trigger"), testing);
  test->setDefault(true);
  testRow->addWidget(lock_);
  testRow->addWidget(test);
  tv->addLayout(testRow);
  matchYes_ = new QLabel(tr("PATTERN MATCHES!"), testing);
  matchYes_->setStyleSheet(QStringLiteral("color: green; font-weight: bold"));
  matchNo_ = new QLabel(tr("Pattern does not match"), testing);
  matchNo_->setStyleSheet(QStringLiteral("color: maroon"));
  matchText_ = new QLabel(tr("Matching portion of is highlighted above"), testing);
  params_ = new QListWidget(testing);
  params_->setAccessibleName(tr("Contents of the parameter variables for the sample text"));
  // The result widgets start hidden, and in this code only RunTest shows them, so nothing is
  // claimed about a match before the first test.
  for (QWidget* w : {static_cast<QWidget*>(matchYes_), static_cast<QWidget*>(matchNo_),
                     static_cast<QWidget*>(matchText_), static_cast<QWidget*>(params_)}) {
    tv->addWidget(w);
    w->hide();
  }
  tv->addStretch(1);
  tabs_->addTab(testing, tr("Testing"));
  body->addWidget(tabs_, 2);
  root->addLayout(body, 1);

  // The callbacks stand in the order new, copy, delete, cancel. New saves the current trigger
  // before NewTrigger moves the model on, so that edits still held in the fields are not lost.
  auto* buttons = ItemButtons(
      [this] {
        model_.Save(model_.CurIndex);
        model_.NewTrigger();
      },
      [this] { model_.Copy(); }, [this] { model_.Delete(); }, [this] { model_.Cancel(); });
  root->addLayout(buttons);
  root->addWidget(HelpStrip());

  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    // The row is -1 when the table has no current cell. Refresh also moves the current cell, which
    // must not count as a selection by the user.
    if (refreshing_ || row < 0) return;
    // The model counts these rows one higher than the table does: a click on table row 0 is passed
    // as 1.
    model_.SelectGridRow(row + 1);
    Refresh();
  });
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] {
    model_.ToggleEnabled();
    Refresh();
  });
  connect(grid_, &QTableWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    QAction* enable = menu.addAction(tr("Enable"));
    enable->setCheckable(true);
    enable->setChecked(model_.Enabled);
    QAction* enableCls = menu.addAction(tr("Enable Class"));
    QAction* disableCls = menu.addAction(tr("Disable Class"));
    menu.addSeparator();
    QAction* added = menu.addAction(tr("New"));
    QAction* copied = menu.addAction(tr("Copy"));
    QAction* deleted = menu.addAction(tr("Delete"));
    // The position arrives in viewport coordinates, so it is mapped through the viewport, not the
    // table. exec returns null when the menu is dismissed; then no branch below applies and only
    // the refresh runs.
    QAction* chosen = menu.exec(grid_->viewport()->mapToGlobal(at));
    // The new state is worked out from the model, since choosing a checkable action has already
    // flipped the tick in the menu.
    if (chosen == enable) model_.SetEnable(!model_.Enabled);
    if (chosen == enableCls) model_.EnableClass(true);
    if (chosen == disableCls) model_.EnableClass(false);
    if (chosen == added) {
      model_.Save(model_.CurIndex);
      model_.NewTrigger();
    }
    if (chosen == copied) model_.Copy();
    if (chosen == deleted) model_.Delete();
    Refresh();
  });
  // There is no Refresh here because it refills the combo box and resets its text, which would
  // throw the caret to the end on each key typed.
  connect(class_, &QComboBox::editTextChanged, this, [this](const QString& t) {
    if (!refreshing_) model_.ClassChanged(QStringToCp1252(t));
  });
  auto patternEdited = [this](const QString& t) {
    if (refreshing_) return;
    model_.PatternChanged(QStringToCp1252(t));
    Refresh();
  };
  connect(pattern_, &QLineEdit::textEdited, this, patternEdited);
  connect(pattern2_, &QLineEdit::textEdited, this, patternEdited);
  // textChanged, unlike textEdited, also fires when code sets the text, so a command put in the
  // field without typing reaches the model too. That is why the refreshing_ check is needed.
  connect(command_, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (refreshing_) return;
    model_.CommandChanged(QStringToCp1252(t));
    inherited_->setVisible(model_.InheritedShown);
  });
  // Refresh sets this button from the model, which emits toggled when the state differs. Without
  // the check, merely moving from an enabled to a disabled trigger would call SetEnable.
  connect(enable_, &QPushButton::toggled, this, [this](bool on) {
    if (refreshing_) return;
    model_.SetEnable(on);
    Refresh();
  });
  connect(enableClass, &QPushButton::clicked, this, [this] {
    model_.EnableClass(true);
    Refresh();
  });
  connect(disableClass, &QPushButton::clicked, this, [this] {
    model_.EnableClass(false);
    Refresh();
  });
  // The sample and the lock are only stored; nothing is computed until the test button runs
  // RunTest.
  connect(sample_, &QLineEdit::textEdited, this,
          [this](const QString& t) { model_.TestPat = QStringToCp1252(t); });
  connect(lock_, &QPushButton::toggled, this, [this](bool on) { model_.LockPat = on; });
  connect(test, &QPushButton::clicked, this, &TriggerEditorDialog::RunTest);
  resize(640, 380);
}

void TriggerEditorDialog::RunTest() {
  const TriggerEditorModel::TestResult r = model_.Test();
  matchYes_->setVisible(r.matched);
  matchText_->setVisible(r.matched);
  matchNo_->setVisible(!r.matched);
  // start and end count from 1 and end is included, while setSelection wants an offset from 0 and
  // a length. With start 3 and end 5 it selects from offset 2 for 3 characters. A start of 0
  // selects nothing even when the pattern matched.
  if (r.matched && r.start > 0) {
    sample_->setFocus();
    sample_->setSelection(r.start - 1, r.end - r.start + 1);
  }
  params_->clear();
  for (const std::string& row : r.params) params_->addItem(Cp1252ToQString(row));
  params_->setVisible(!r.params.empty());
}

// Must run to its end: a return before the last line would leave refreshing_ set, and the guarded
// handlers would ignore the user from then on.
void TriggerEditorDialog::Refresh() {
  refreshing_ = true;
  listCaption_->setText(Cp1252ToQString(model_.ListCaption()));
  // Without a session pref is null, each row falls back to empty cells, and the rest of the window
  // still shows the model.
  PrefData* pref = Session() ? &Session()->Prefs() : nullptr;
  // There is one row more than Rows.Count(), and the loop includes that last index: a count of 3
  // fills rows 0 to 3. A row the model does not call valid, or whose trigger is not found, stays
  // blank.
  grid_->setRowCount(model_.Rows.Count() + 1);
  for (int r = 0; r <= model_.Rows.Count(); ++r) {
    const TriggerRec* t =
        pref && model_.Rows.Valid(r) ? pref->Triggers.Get(model_.Rows.Object(r)) : nullptr;
    // The table owns the items and deletes the ones they replace, so building new ones on each
    // refresh does not leak.
    auto* mark = new QTableWidgetItem(t && t->Enabled ? QString(QChar(0x2714)) : QString());
    mark->setForeground(QColor(0, 128, 0));
    grid_->setItem(r, 0, mark);
    grid_->setItem(r, 1,
                   new QTableWidgetItem(t ? Cp1252ToQString(t->Class.substr(0, 40)) : QString()));
    grid_->setItem(r, 2, new QTableWidgetItem(t ? Cp1252ToQString(t->Pattern) : QString()));
  }
  if (model_.CurIndex >= 0) grid_->setCurrentCell(model_.CurIndex, 0);
  // Clearing, refilling and setting the text each emit edit signals with passing values;
  // refreshing_ keeps them out of the model.
  class_->clear();
  for (const std::string& c : model_.ClassItems) class_->addItem(Cp1252ToQString(c));
  class_->setEditText(Cp1252ToQString(model_.Class));
  // Setting the text moves the caret to the end, so it is done only on a real difference. This
  // lets the user type in the middle of the pattern although each key causes a refresh.
  if (pattern_->text() != Cp1252ToQString(model_.Pattern)) {
    pattern_->setText(Cp1252ToQString(model_.Pattern));
  }
  if (pattern2_->text() != Cp1252ToQString(model_.Pattern)) {
    pattern2_->setText(Cp1252ToQString(model_.Pattern));
  }
  patternLabel_->setText(QString::fromLatin1(model_.PatternLabel()));
  if (command_->text() != Cp1252ToQString(model_.Command))
    command_->setText(Cp1252ToQString(model_.Command));
  enable_->setChecked(model_.Enabled);
  enable_->setText(model_.Enabled ? tr("Enabled") : tr("Disabled"));
  types_[static_cast<int>(model_.Type)]->setChecked(true);
  // The switch has no default: an option without a case here would show as unticked whatever the
  // model holds.
  for (auto& [option, box] : options_) {
    bool value = false;
    switch (option) {
      case Option::Inited:
        value = model_.Inited;
        break;
      case Option::DisInit:
        value = model_.DisInit;
        break;
      case Option::WaitCR:
        value = model_.WaitCR;
        break;
      case Option::BothCR:
        value = model_.BothCR;
        break;
      case Option::CaseSens:
        value = model_.CaseSens;
        break;
      case Option::IsColor:
        value = model_.IsColor;
        break;
      case Option::Verbatim:
        value = model_.Verbatim;
        break;
      case Option::TrigTrig:
        value = model_.TrigTrig;
        break;
    }
    box->setChecked(value);
    box->setEnabled(model_.OptionEnabled(option));
  }
  inherited_->setVisible(model_.InheritedShown);
  if (sample_->text() != Cp1252ToQString(model_.TestPat))
    sample_->setText(Cp1252ToQString(model_.TestPat));
  // A request that is served once. It is cleared here so that later refreshes do not pull the user
  // back to the first tab, and it comes before the focus step because both fields that can take
  // the focus are on that tab.
  if (model_.ShowTriggerPage) {
    tabs_->setCurrentIndex(0);
    model_.ShowTriggerPage = false;
  }
  if (model_.FocusField == TriggerEditorModel::Focus::Pattern) pattern_->setFocus();
  if (model_.FocusField == TriggerEditorModel::Focus::Command) command_->setFocus();
  // Cleared after use, or each later refresh would take the focus away from the field being typed
  // in.
  model_.FocusField = TriggerEditorModel::Focus::None;
  refreshing_ = false;
}

}  // namespace tessel
