/*
 * Builds the window for stored paths, slow walk settings and direction codes, three tabs over one
 * WalkEditorModel. Handlers hand typed text and clicks to model_, and Refresh writes the model's
 * state back with refreshing_ set, so that signals caused by the refill are ignored. The path and
 * direction lists share their widgets and wiring through AddStoredList and ConnectStoredList,
 * which take the model's methods as member pointers. Model calls that walk return a bool, and Walk
 * turns it into closing or refreshing the window. A timer also refreshes the visible window when
 * the session's walking changes.
 */
#include "dialogs/ui/walk_editor_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/pref_data.h"
#include "dialogs/model/editor_session.h"
#include "frame/frame_prompts.h"
#include "frame/parent_form.h"
#include "platform/cp1252.h"

namespace tessel {

namespace {

// Becomes null by itself when the dialog is destroyed, so Open can tell that it has to build a new
// one.
QPointer<WalkEditorDialog> instance;

using Page = WalkEditorModel::Page;

// Leaves a field alone when its text is already right, since setting it would move the caret to
// the end and drop the undo history while the user types.
void SetText(QLineEdit* edit, const std::string& text) {
  if (edit->text() != Q(text)) edit->setText(Q(text));
}

}  // namespace

WalkEditorDialog::WalkEditorDialog(TParentForm* frame)
    : ItemEditorWindow(frame, WalkEditorModel::kWindowCaption, WalkEditorModel::kTopKey,
                       WalkEditorModel::kPlacementSection, kAliasList | kDirectionList) {
  Build();
  // A slow walk the session ends by itself shows here too.
  auto* watch = new QTimer(this);
  // The end of a walk shows up to about half a second late. The timer runs on while the window is
  // hidden, but then isVisible() is false and the session is not asked.
  watch->setInterval(500);
  connect(watch, &QTimer::timeout, this, [this] {
    if (isVisible() && model_.FollowSession()) Refresh();
  });
  watch->start();
}

WalkEditorDialog* WalkEditorDialog::Instance() {
  return instance;
}

// Reuses the one window, binds it to the session given and tells the model which page to open on
// before the tab is switched.
WalkEditorDialog* WalkEditorDialog::Open(TParentForm& frame, TMUDForm& session, Page page) {
  WalkEditorDialog* d = instance;
  if (!d) {
    d = new WalkEditorDialog(&frame);
    instance = d;
  }
  d->Bind(session);
  d->model_.OpenOn(page);
  // Switching the tab emits currentChanged, whose handler would report the page to the model a
  // second time. The flag stops that, as OpenOn has already set it.
  d->refreshing_ = true;
  d->tabs_->setCurrentIndex(static_cast<int>(page));
  d->refreshing_ = false;
  // show() does nothing to a window that is already visible, so such a window is refreshed here to
  // take up the new session and page.
  if (d->isVisible()) d->Refresh();
  d->show();
  d->raise();
  d->activateWindow();
  return d;
}

// Builds the first tab: the stored paths on the left, the current path and its buttons on the
// right. tabs_ must exist already, as it is the page's parent.
QWidget* WalkEditorDialog::ActionsPage() {
  auto* page = new QWidget(tabs_);
  auto* body = new QHBoxLayout(page);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(tr("Paths store directions to locations on the MUD"), page));
  const StoredList stored =
      AddStoredList(page, left, "Stored Paths",
                    "Click on a path in this list to edit|Double-click to fast walk", "path");
  paths_ = stored.list;
  body->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  auto* form = new QFormLayout;
  pathName_ = new QLineEdit(page);
  pathName_->setAccessibleName(tr("Path name"));
  form->addRow(tr("Path name:"), pathName_);
  ahead_ = new QLineEdit(page);
  // At most 255 characters fit in the field, whether typed or set by code.
  ahead_->setMaxLength(255);
  ahead_->setAccessibleName(tr("Current Path ahead"));
  SetHint(ahead_,
          "Current Path ahead|Current directions stored in path or ahead of you in "
          "record buffer");
  form->addRow(tr("Current Path ahead:"), ahead_);
  behind_ = new QLineEdit(page);
  // Shows the model's state only: it is read-only and takes no focus, and it has no edit handler.
  behind_->setReadOnly(true);
  behind_->setFocusPolicy(Qt::NoFocus);
  behind_->setAccessibleName(tr("Current Path behind"));
  SetHint(behind_, "Current Path behind|Directions behind you in the record buffer");
  form->addRow(tr("Current Path behind:"), behind_);
  right->addLayout(form);
  auto* states = new QHBoxLayout;
  inherited_ = new QLabel(tr("Inherited from parent settings file"), page);
  inherited_->setStyleSheet(QStringLiteral("color: red"));
  recording_ = new QLabel(tr("RECORDING"), page);
  recording_->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
  slowLabel_ = new QLabel(tr("Slow Walking"), page);
  states->addWidget(inherited_);
  states->addWidget(recording_);
  states->addWidget(slowLabel_);
  states->addStretch(1);
  right->addLayout(states);

  auto* grid = new QGridLayout;
  // Creates a button in the given grid cell and returns it. The hint holds a short title before
  // the bar and the longer text after it.
  auto button = [&](const QString& caption, const char* hint, int row, int column) {
    auto* b = new QPushButton(caption, page);
    SetHint(b, QString::fromLatin1(hint));
    grid->addWidget(b, row, column);
    return b;
  };
  QPushButton* fast = button(tr("&Fast walk"), "Fast walk|Execute the current Path Ahead", 0, 0);
  fast->setDefault(true);
  slowBtn_ =
      button(tr("Slow &walk"), "Slow walk|Execute the current Path Ahead in Slow Walk mode", 0, 1);
  // Shares cell (0, 1) with the slow walk button, just as the two recording buttons share (3, 0).
  // Refresh shows exactly one of each pair, depending on SlowWalkingShown and RecordingShown.
  stopWalk_ = button(tr("STOP walk"), "STOP walk|Stop the current slow walking", 0, 1);
  QPushButton* reverse =
      button(tr("Re&verse"), "Reverse|Reverse and Execute the current Path Ahead", 1, 0);
  QPushButton* step =
      button(tr("&Step"), "Step|Take a single step forward in the Path ahead", 1, 1);
  QPushButton* backup =
      button(tr("&Backup"), "Backup|Backup a single step in the Path behind", 2, 0);
  QPushButton* turn = button(tr("&Turn around"),
                             "Turn around|Turn around.  Swaps Path ahead with Path behind", 2, 1);
  startBtn_ = button(tr("Start &Recording"),
                     "Start Recording|Mark current location and start recording a path", 3, 0);
  stopBtn_ = button(tr("Stop &Recording"), "Stop Recording|Stop record a path and save it", 3, 0);
  right->addLayout(grid);
  right->addStretch(1);
  body->addLayout(right, 1);

  // The first group holds the list operations in the order click, current row, new, copy, delete.
  // The second holds the extra entries of the context menu, each with the model method it runs.
  ConnectStoredList(
      stored,
      {&WalkEditorModel::ClickPath, &WalkEditorModel::CurIndex, &WalkEditorModel::NewPath,
       &WalkEditorModel::CopyPath, &WalkEditorModel::DeletePath},
      {{tr("Fast Walk"), &WalkEditorModel::FastWalk},
       {tr("Reverse"), &WalkEditorModel::Reverse},
       {tr("Slow Walk"), &WalkEditorModel::SlowWalk}});
  connect(paths_, &QListWidget::itemDoubleClicked, this, [this] { Walk(model_.FastWalk()); });
  // textEdited fires for typing only, not for text set by Refresh, so no refreshing_ check is
  // needed. Only the inherited label is updated, which spares a full refresh on each key.
  connect(pathName_, &QLineEdit::textEdited, this, [this](const QString& t) {
    model_.PathNameChanged(QStringToCp1252(t));
    inherited_->setVisible(model_.InheritedShown);
  });
  connect(ahead_, &QLineEdit::textEdited, this, [this](const QString& t) {
    model_.CurrentPathChanged(QStringToCp1252(t));
    inherited_->setVisible(model_.InheritedShown);
  });
  connect(fast, &QPushButton::clicked, this, [this] { Walk(model_.FastWalk()); });
  connect(slowBtn_, &QPushButton::clicked, this, [this] { Walk(model_.SlowWalk()); });
  connect(stopWalk_, &QPushButton::clicked, this, [this] { Walk(model_.StopWalkClick()); });
  connect(reverse, &QPushButton::clicked, this, [this] { Walk(model_.Reverse()); });
  connect(turn, &QPushButton::clicked, this, [this] {
    model_.TurnAround();
    Refresh();
  });
  // Step and Backup always pass false, so the window stays open and the next step can be taken
  // from it.
  connect(step, &QPushButton::clicked, this, [this] {
    model_.Step();
    Walk(false);
  });
  connect(backup, &QPushButton::clicked, this, [this] {
    model_.Backup();
    Walk(false);
  });
  // Both recording buttons run this one handler, and the model decides whether it starts or stops.
  // The name is asked through a callback, so the question appears only if the model calls for it.
  auto record = [this] {
    Walk(model_.RecordClick([this](const std::string& caption, const std::string& prompt) {
      return AskName(caption, prompt);
    }));
  };
  connect(startBtn_, &QPushButton::clicked, this, record);
  connect(stopBtn_, &QPushButton::clicked, this, record);
  return page;
}

// Builds the second tab. Its signals are connected after the widgets have been set up, so the
// set-up itself does not reach the model.
QWidget* WalkEditorDialog::SettingsPage() {
  auto* page = new QWidget(tabs_);
  auto* v = new QVBoxLayout(page);
  auto* moveRow = new QHBoxLayout;
  moveChar_ = new QLineEdit(page);
  moveChar_->setMaxLength(1);
  moveChar_->setFixedWidth(28);
  moveChar_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  moveChar_->setAccessibleName(tr("Speedwalking character"));
  SetHint(moveChar_, "Speedwalking character|Character to enter to prefix speedwalking paths");
  moveRow->addWidget(moveChar_);
  moveRow->addWidget(new QLabel(tr("This character is used to prefix speedwalking"), page), 1);
  v->addLayout(moveRow);
  sample_ = new QLabel(page);
  v->addWidget(sample_);
  slowTimeout_ = new QCheckBox(tr("Timeout aborts walk"), page);
  SetHint(slowTimeout_,
          "Timeout aborts walk|If checked, timeout stops walk, otherwise timeout "
          "continues slow walk");
  v->addWidget(slowTimeout_);
  auto* timeRow = new QHBoxLayout;
  timeRow->addWidget(new QLabel(tr("Timeout value (1000 = 1 sec) :"), page));
  slowTime_ = new QLineEdit(page);
  slowTime_->setAccessibleName(tr("Timeout value"));
  SetHint(slowTime_, "Timeout value|Value of slow walk timer");
  timeRow->addWidget(slowTime_);
  timeRow->addStretch(1);
  v->addLayout(timeRow);
  v->addWidget(new QLabel(tr("Strings to determine successful slow walk"), page));
  slowList_ = new QTableWidget(WalkEditorModel::kSlowRows, 1, page);
  slowList_->setAccessibleName(tr("Slow walk strings"));
  SetHint(slowList_, "Slow walk strings|Strings used to continue slow walk");
  slowList_->horizontalHeader()->hide();
  slowList_->verticalHeader()->hide();
  slowList_->setColumnWidth(0, 256);
  slowList_->horizontalHeader()->setStretchLastSection(true);
  v->addWidget(slowList_, 1);

  // A full refresh is needed here because the sample line on this page is text the model supplies
  // along with the character.
  connect(moveChar_, &QLineEdit::textEdited, this, [this](const QString& t) {
    model_.MoveCharChanged(QStringToCp1252(t));
    Refresh();
  });
  connect(slowTimeout_, &QCheckBox::toggled, this, [this](bool on) {
    if (!refreshing_) model_.SlowTimeout = on;
  });
  // The timeout is kept as the raw text; no number is checked or converted in this window.
  connect(slowTime_, &QLineEdit::textEdited, this,
          [this](const QString& t) { model_.SlowTimeText = QStringToCp1252(t); });
  // cellChanged also fires when Refresh fills the table, hence the flag. The row is checked
  // against kSlowRows before it indexes SlowList, and a cell without an item is stored as an empty
  // string.
  connect(slowList_, &QTableWidget::cellChanged, this, [this](int row, int) {
    if (refreshing_ || row < 0 || row >= WalkEditorModel::kSlowRows) return;
    QTableWidgetItem* item = slowList_->item(row, 0);
    model_.SlowList[static_cast<std::size_t>(row)] =
        item ? QStringToCp1252(item->text()) : std::string();
  });
  return page;
}

// Builds the third tab, with the same list and buttons as the paths but for single-character
// direction codes.
QWidget* WalkEditorDialog::DirectionsPage() {
  auto* page = new QWidget(tabs_);
  auto* body = new QHBoxLayout(page);
  auto* left = new QVBoxLayout;
  const StoredList stored =
      AddStoredList(page, left, "Stored Directions",
                    "Stored Directions|Click on a direction to edit", "direction code");
  dirs_ = stored.list;
  body->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  for (const char* line :
       {"Directions assign MUD commands to the single", "character codes used in speedwalking",
        "Each direction needs a single character code",
        "along with a code for the reverse direction",
        "and a list of MUD commands used to activate", "the direction seperated by a | character"})
    right->addWidget(new QLabel(QString::fromLatin1(line), page));
  auto* form = new QFormLayout;
  dirChar_ = new QLineEdit(page);
  dirChar_->setMaxLength(1);
  dirChar_->setAccessibleName(tr("Direction code"));
  SetHint(dirChar_, "Direction code|Single character code to assign command to");
  form->addRow(tr("Direction code:"), dirChar_);
  revChar_ = new QLineEdit(page);
  revChar_->setMaxLength(1);
  revChar_->setAccessibleName(tr("Reverse code"));
  SetHint(revChar_, "Reverse code|Direction code to use when reversing a direction");
  form->addRow(tr("Reverse code:"), revChar_);
  dirStr_ = new QLineEdit(page);
  dirStr_->setAccessibleName(tr("Commands"));
  SetHint(dirStr_, "Commands|Commands separated by bar(|) to assign to direction code");
  form->addRow(tr("Commands:"), dirStr_);
  mapDir_ = new QComboBox(page);
  // The position in the list is the value exchanged with the model: the handler passes the index
  // to MapDirChanged, and Refresh sets it from MapDir. The order of kMapDirections therefore
  // matters.
  for (const char* name : WalkEditorModel::kMapDirections)
    mapDir_->addItem(QString::fromLatin1(name));
  mapDir_->setAccessibleName(tr("Map direction"));
  SetHint(mapDir_,
          "Map direction|Physical direction to move in the automapper (None for no "
          "direction)");
  form->addRow(tr("Map direction:"), mapDir_);
  right->addLayout(form);
  inheritedDir_ = new QLabel(tr("Inherited from parent settings file"), page);
  inheritedDir_->setStyleSheet(QStringLiteral("color: red"));
  right->addWidget(inheritedDir_);
  right->addStretch(1);
  body->addLayout(right, 1);

  // The empty last group means directions get no walking entries, so their context menu starts
  // with New and has no separator.
  ConnectStoredList(
      stored,
      {&WalkEditorModel::ClickDir, &WalkEditorModel::DirIndex, &WalkEditorModel::NewDir,
       &WalkEditorModel::CopyDir, &WalkEditorModel::DeleteDir},
      {});
  connect(dirChar_, &QLineEdit::textEdited, this, [this](const QString& t) {
    model_.DirCharChanged(QStringToCp1252(t));
    inheritedDir_->setVisible(model_.InheritedDirShown);
  });
  connect(revChar_, &QLineEdit::textEdited, this, [this](const QString& t) {
    model_.RevCharChanged(QStringToCp1252(t));
    inheritedDir_->setVisible(model_.InheritedDirShown);
  });
  connect(dirStr_, &QLineEdit::textEdited, this, [this](const QString& t) {
    model_.DirStrChanged(QStringToCp1252(t));
    inheritedDir_->setVisible(model_.InheritedDirShown);
  });
  // Connected after the names were added, because adding the first entry selects index 0 and would
  // otherwise be reported as a choice. Later changes made by Refresh are stopped by the flag.
  connect(mapDir_, &QComboBox::currentIndexChanged, this, [this](int item) {
    if (!refreshing_) model_.MapDirChanged(item);
  });
  return page;
}

// Adds a captioned list with New, Copy and Delete buttons to a layout and returns the four
// widgets, which the page owns. Nothing is connected yet; the caller passes the result to
// ConnectStoredList. The last argument completes the hints: with "path", the copy hint ends in
// "currently selected path".
WalkEditorDialog::StoredList WalkEditorDialog::AddStoredList(QWidget* page, QVBoxLayout* into,
                                                             const char* caption, const char* hint,
                                                             const char* what) {
  StoredList stored;
  const QString name = QString::fromLatin1(caption);
  const QString entry = QString::fromLatin1(what);
  into->addWidget(new QLabel(name + ":", page));
  stored.list = new QListWidget(page);
  stored.list->setAccessibleName(name);
  SetHint(stored.list, QString::fromLatin1(hint));
  stored.list->setContextMenuPolicy(Qt::CustomContextMenu);
  into->addWidget(stored.list, 1);
  auto* buttons = new QHBoxLayout;
  stored.added = new QPushButton(tr("&New"), page);
  SetHint(stored.added, "New|Create a new " + entry);
  stored.copied = new QPushButton(tr("&Copy"), page);
  SetHint(stored.copied, "Copy|Make a copy of the currently selected " + entry);
  stored.deleted = new QPushButton(tr("Delete"), page);
  stored.deleted->setAccessibleName("Delete " + entry);
  SetHint(stored.deleted, "Delete|Delete " + entry);
  buttons->addWidget(stored.added);
  buttons->addWidget(stored.copied);
  buttons->addWidget(stored.deleted);
  into->addLayout(buttons);
  return stored;
}

// Wires one stored list to the model through member pointers, so paths and directions share the
// same behaviour. Row clicks, the context menu and the three buttons all lead to the methods named
// in ops.
void WalkEditorDialog::ConnectStoredList(
    const StoredList& stored, const ListOperations& ops,
    std::initializer_list<std::pair<QString, bool (WalkEditorModel::*)()>> walks) {
  QListWidget* list = stored.list;
  ConnectRowClicks(this, list, model_, ops.click, refreshing_);
  // The menu handler runs long after this call, when the array behind the initializer list is
  // gone, so the entries are copied into a vector. ops is captured by value for the same reason.
  std::vector<std::pair<QString, bool (WalkEditorModel::*)()>> walking(walks);
  connect(list, &QListWidget::customContextMenuRequested, this,
          [this, list, ops, walking](const QPoint& at) {
            // Over empty space itemAt gives null and the row is -1, so the menu then acts on the
            // row already selected. Over another row that row is selected first; with row 2
            // current, a right click on row 2 reloads nothing.
            const int row = list->row(list->itemAt(at));
            if (row >= 0 && row != model_.*ops.current) {
              (model_.*ops.click)(row);
              Refresh();
            }
            QMenu menu(this);
            std::vector<QAction*> walkActions;
            for (const auto& w : walking) walkActions.push_back(menu.addAction(w.first));
            if (!walking.empty()) menu.addSeparator();
            QAction* added = menu.addAction(tr("New"));
            QAction* copied = menu.addAction(tr("Copy"));
            QAction* deleted = menu.addAction(tr("Delete"));
            QAction* chosen = menu.exec(list->viewport()->mapToGlobal(at));
            // A dismissed menu leaves everything as it is, without a refresh.
            if (!chosen) return;
            // walkActions and walking run in parallel, so the index of the chosen action finds its
            // method. The return matters: Walk has then already closed or refreshed the window.
            for (std::size_t i = 0; i < walkActions.size(); ++i)
              if (chosen == walkActions[i]) return Walk((model_.*walking[i].second)());
            if (chosen == added) (model_.*ops.added)();
            if (chosen == copied) (model_.*ops.copied)();
            if (chosen == deleted) (model_.*ops.deleted)();
            Refresh();
          });
  ConnectModelActions(
      this, model_,
      {{stored.added, ops.added}, {stored.copied, ops.copied}, {stored.deleted, ops.deleted}});
}

// Puts the tabs, the list caption and the OK and Cancel buttons together. tabs_ is created before
// the page builders run because each uses it as parent.
void WalkEditorDialog::Build() {
  auto* root = new QVBoxLayout(this);
  root->addWidget(TopStrip());
  listCaption_ = new QLabel(this);
  root->addWidget(listCaption_);
  tabs_ = new QTabWidget(this);
  // The order of the tabs must match the values of Page, since tab indexes and Page are cast to
  // each other: the first tab is 0, the last 2.
  tabs_->addTab(ActionsPage(), tr("Actions"));
  tabs_->addTab(SettingsPage(), tr("Settings"));
  tabs_->addTab(DirectionsPage(), tr("Directions"));
  root->addWidget(tabs_, 1);
  // Connected only after the tabs were added, because adding the first one makes it current and
  // emits this signal.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int page) {
    if (refreshing_) return;
    model_.PageChanged(static_cast<Page>(page));
    Refresh();
  });
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  auto* ok = new QPushButton(tr("OK"), this);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  bottom->addWidget(ok);
  bottom->addWidget(cancel);
  root->addLayout(bottom);
  root->addWidget(HelpStrip());
  connect(ok, &QPushButton::clicked, this, [this] { close(); });
  // The fields are refreshed after Cancel() and before closing, since the same window may be shown
  // again later and should not come back with the abandoned text.
  connect(cancel, &QPushButton::clicked, this, [this] {
    model_.Cancel();
    Refresh();
    close();
  });
  resize(560, 400);
}

// Ends each walking action: true closes the window, false keeps it open and shows the state the
// model has now.
void WalkEditorDialog::Walk(bool closes) {
  if (closes)
    close();
  else
    Refresh();
}

// Asks for a name, through the frame's own questions if there is a frame and otherwise with Qt's
// input dialog. In the Qt case a cancelled question gives no value, whereas OK on an empty line
// gives an empty string; the two must be kept apart.
std::optional<std::string> WalkEditorDialog::AskName(const std::string& caption,
                                                     const std::string& prompt) {
  // The question takes the focus for a moment: that is no visit elsewhere.
  prompting_ = true;
  std::optional<std::string> answer;
  if (Frame()) {
    answer = Frame()->Questions().AskText(caption, prompt, std::string());
  } else {
    bool ok = false;
    // This call runs an event loop of its own, so the timer started in the constructor can still
    // refresh the window while the question is open.
    const QString text =
        QInputDialog::getText(this, Q(caption), Q(prompt), QLineEdit::Normal, QString(), &ok);
    if (ok) answer = QStringToCp1252(text);
  }
  // Reached from both branches; a return added above it would leave the flag set after the
  // question has gone.
  prompting_ = false;
  return answer;
}

// Copies the whole model into all three tabs, hidden ones included. There must be no early return,
// because refreshing_ would stay set and the guarded handlers would stop passing changes on.
void WalkEditorDialog::Refresh() {
  refreshing_ = true;
  listCaption_->setText(Q(model_.ListCaption()));
  // Moves the tab to the model's page before the focus is set at the end, and the flag keeps the
  // switch from being sent back as a page change.
  tabs_->setCurrentIndex(static_cast<int>(model_.CurrentPage));
  ShowListRows(paths_, model_.Paths.Texts(), model_.PathListRow);
  SetText(pathName_, model_.PathName);
  SetText(ahead_, model_.CurrentPath);
  SetText(behind_, model_.PBehind);
  inherited_->setVisible(model_.InheritedShown);
  recording_->setVisible(model_.RecordingShown);
  stopBtn_->setVisible(model_.RecordingShown);
  startBtn_->setVisible(!model_.RecordingShown);
  slowLabel_->setVisible(model_.SlowWalkingShown);
  stopWalk_->setVisible(model_.SlowWalkingShown);
  slowBtn_->setVisible(!model_.SlowWalkingShown);
  SetText(moveChar_, model_.MoveCharText);
  sample_->setText(Q(model_.SampleText));
  slowTimeout_->setChecked(model_.SlowTimeout);
  SetText(slowTime_, model_.SlowTimeText);
  // A cell has no item until one is set, so the first refresh creates the items, which the table
  // then owns. Later ones change the text only where it differs.
  for (int r = 0; r < WalkEditorModel::kSlowRows; ++r) {
    const QString text = Q(model_.SlowList[static_cast<std::size_t>(r)]);
    QTableWidgetItem* item = slowList_->item(r, 0);
    if (!item)
      slowList_->setItem(r, 0, new QTableWidgetItem(text));
    else if (item->text() != text)
      item->setText(text);
  }
  ShowListRows(dirs_, model_.Dirs.Texts(), model_.DirListRow);
  SetText(dirChar_, model_.DirChar);
  SetText(revChar_, model_.RevChar);
  SetText(dirStr_, model_.DirStr);
  mapDir_->setCurrentIndex(model_.MapDir);
  inheritedDir_->setVisible(model_.InheritedDirShown);
  // The path list takes the focus only when this window is active, whereas a request for a text
  // field is carried out in either case.
  switch (model_.FocusOn) {
    case WalkEditorModel::Focus::PathList:
      if (isActiveWindow()) paths_->setFocus();
      break;
    case WalkEditorModel::Focus::PathName:
      pathName_->setFocus();
      break;
    case WalkEditorModel::Focus::DirChar:
      dirChar_->setFocus();
      break;
    case WalkEditorModel::Focus::None:
      break;
  }
  // The request counts once. Left in place, it would pull the caret back on each later refresh,
  // the ones from the timer included.
  model_.FocusOn = WalkEditorModel::Focus::None;
  refreshing_ = false;
}

}  // namespace tessel
