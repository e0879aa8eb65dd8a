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

QPointer<WalkEditorDialog> instance;

using Page = WalkEditorModel::Page;

QString Q(const std::string& s) {
  return Cp1252ToQString(s);
}

void SetRows(QListWidget* list, const SortedRows& rows, int current) {
  QStringList texts;
  for (const std::string& t : rows.Texts()) texts << Q(t);
  QStringList shown;
  for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
  if (texts != shown) {
    list->clear();
    list->addItems(texts);
  }
  if (current < 0)
    list->setCurrentRow(-1, QItemSelectionModel::Clear);
  else
    list->setCurrentRow(current);
}

void SetText(QLineEdit* edit, const std::string& text) {
  if (edit->text() != Q(text)) edit->setText(Q(text));
}

}  // namespace

WalkEditorDialog::WalkEditorDialog(TParentForm* frame)
    : EditorWindow(frame, WalkEditorModel::kWindowCaption, WalkEditorModel::kTopKey,
                   WalkEditorModel::kPlacementSection) {
  Build();
  // A slow walk the session ends by itself shows here too.
  auto* watch = new QTimer(this);
  watch->setInterval(500);
  connect(watch, &QTimer::timeout, this, [this] {
    if (isVisible() && model_.FollowSession()) Refresh();
  });
  watch->start();
}

WalkEditorDialog* WalkEditorDialog::Instance() {
  return instance;
}

WalkEditorDialog* WalkEditorDialog::Open(TParentForm& frame, TMUDForm& session, Page page) {
  WalkEditorDialog* d = instance;
  if (!d) {
    d = new WalkEditorDialog(&frame);
    instance = d;
  }
  d->Bind(session);
  d->model_.OpenOn(page);
  d->refreshing_ = true;
  d->tabs_->setCurrentIndex(static_cast<int>(page));
  d->refreshing_ = false;
  if (d->isVisible()) d->Refresh();
  d->show();
  d->raise();
  d->activateWindow();
  return d;
}

QWidget* WalkEditorDialog::ActionsPage() {
  auto* page = new QWidget(tabs_);
  auto* body = new QHBoxLayout(page);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(tr("Paths store directions to locations on the MUD"), page));
  left->addWidget(new QLabel(tr("Stored Paths:"), page));
  paths_ = new QListWidget(page);
  paths_->setAccessibleName(tr("Stored Paths"));
  SetHint(paths_, "Click on a path in this list to edit|Double-click to fast walk");
  paths_->setContextMenuPolicy(Qt::CustomContextMenu);
  left->addWidget(paths_, 1);
  auto* listButtons = new QHBoxLayout;
  auto* newBtn = new QPushButton(tr("&New"), page);
  SetHint(newBtn, "New|Create a new path");
  auto* copyBtn = new QPushButton(tr("&Copy"), page);
  SetHint(copyBtn, "Copy|Make a copy of the currently selected path");
  auto* delBtn = new QPushButton(tr("Delete"), page);
  delBtn->setAccessibleName(tr("Delete path"));
  SetHint(delBtn, "Delete|Delete path");
  listButtons->addWidget(newBtn);
  listButtons->addWidget(copyBtn);
  listButtons->addWidget(delBtn);
  left->addLayout(listButtons);
  body->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  auto* form = new QFormLayout;
  pathName_ = new QLineEdit(page);
  pathName_->setAccessibleName(tr("Path name"));
  form->addRow(tr("Path name:"), pathName_);
  ahead_ = new QLineEdit(page);
  ahead_->setMaxLength(255);
  ahead_->setAccessibleName(tr("Current Path ahead"));
  SetHint(ahead_,
          "Current Path ahead|Current directions stored in path or ahead of you in "
          "record buffer");
  form->addRow(tr("Current Path ahead:"), ahead_);
  behind_ = new QLineEdit(page);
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

  connect(paths_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (refreshing_ || row < 0) return;
    model_.ClickPath(row);
    Refresh();
  });
  connect(paths_, &QListWidget::itemDoubleClicked, this, [this] { Walk(model_.FastWalk()); });
  connect(paths_, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const int row = paths_->row(paths_->itemAt(at));
    if (row >= 0 && row != model_.CurIndex) {
      model_.ClickPath(row);
      Refresh();
    }
    QMenu menu(this);
    QAction* fastWalk = menu.addAction(tr("Fast Walk"));
    QAction* reverseWalk = menu.addAction(tr("Reverse"));
    QAction* slowWalk = menu.addAction(tr("Slow Walk"));
    menu.addSeparator();
    QAction* added = menu.addAction(tr("New"));
    QAction* copied = menu.addAction(tr("Copy"));
    QAction* deleted = menu.addAction(tr("Delete"));
    QAction* chosen = menu.exec(paths_->viewport()->mapToGlobal(at));
    if (!chosen) return;
    if (chosen == fastWalk) return Walk(model_.FastWalk());
    if (chosen == reverseWalk) return Walk(model_.Reverse());
    if (chosen == slowWalk) return Walk(model_.SlowWalk());
    if (chosen == added) model_.NewPath();
    if (chosen == copied) model_.CopyPath();
    if (chosen == deleted) model_.DeletePath();
    Refresh();
  });
  connect(newBtn, &QPushButton::clicked, this, [this] {
    model_.NewPath();
    Refresh();
  });
  connect(copyBtn, &QPushButton::clicked, this, [this] {
    model_.CopyPath();
    Refresh();
  });
  connect(delBtn, &QPushButton::clicked, this, [this] {
    model_.DeletePath();
    Refresh();
  });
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
  connect(step, &QPushButton::clicked, this, [this] {
    model_.Step();
    Walk(false);
  });
  connect(backup, &QPushButton::clicked, this, [this] {
    model_.Backup();
    Walk(false);
  });
  auto record = [this] {
    Walk(model_.RecordClick([this](const std::string& caption, const std::string& prompt) {
      return AskName(caption, prompt);
    }));
  };
  connect(startBtn_, &QPushButton::clicked, this, record);
  connect(stopBtn_, &QPushButton::clicked, this, record);
  return page;
}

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

  connect(moveChar_, &QLineEdit::textEdited, this, [this](const QString& t) {
    model_.MoveCharChanged(QStringToCp1252(t));
    Refresh();
  });
  connect(slowTimeout_, &QCheckBox::toggled, this, [this](bool on) {
    if (!refreshing_) model_.SlowTimeout = on;
  });
  connect(slowTime_, &QLineEdit::textEdited, this,
          [this](const QString& t) { model_.SlowTimeText = QStringToCp1252(t); });
  connect(slowList_, &QTableWidget::cellChanged, this, [this](int row, int) {
    if (refreshing_ || row < 0 || row >= WalkEditorModel::kSlowRows) return;
    QTableWidgetItem* item = slowList_->item(row, 0);
    model_.SlowList[static_cast<std::size_t>(row)] =
        item ? QStringToCp1252(item->text()) : std::string();
  });
  return page;
}

QWidget* WalkEditorDialog::DirectionsPage() {
  auto* page = new QWidget(tabs_);
  auto* body = new QHBoxLayout(page);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(tr("Stored Directions:"), page));
  dirs_ = new QListWidget(page);
  dirs_->setAccessibleName(tr("Stored Directions"));
  SetHint(dirs_, "Stored Directions|Click on a direction to edit");
  dirs_->setContextMenuPolicy(Qt::CustomContextMenu);
  left->addWidget(dirs_, 1);
  auto* listButtons = new QHBoxLayout;
  auto* newBtn = new QPushButton(tr("&New"), page);
  SetHint(newBtn, "New|Create a new direction code");
  auto* copyBtn = new QPushButton(tr("&Copy"), page);
  SetHint(copyBtn, "Copy|Make a copy of the currently selected direction code");
  auto* delBtn = new QPushButton(tr("Delete"), page);
  delBtn->setAccessibleName(tr("Delete direction code"));
  SetHint(delBtn, "Delete|Delete direction code");
  listButtons->addWidget(newBtn);
  listButtons->addWidget(copyBtn);
  listButtons->addWidget(delBtn);
  left->addLayout(listButtons);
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

  connect(dirs_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (refreshing_ || row < 0) return;
    model_.ClickDir(row);
    Refresh();
  });
  connect(dirs_, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const int row = dirs_->row(dirs_->itemAt(at));
    if (row >= 0 && row != model_.DirIndex) {
      model_.ClickDir(row);
      Refresh();
    }
    QMenu menu(this);
    QAction* added = menu.addAction(tr("New"));
    QAction* copied = menu.addAction(tr("Copy"));
    QAction* deleted = menu.addAction(tr("Delete"));
    QAction* chosen = menu.exec(dirs_->viewport()->mapToGlobal(at));
    if (chosen == added) model_.NewDir();
    if (chosen == copied) model_.CopyDir();
    if (chosen == deleted) model_.DeleteDir();
    Refresh();
  });
  connect(newBtn, &QPushButton::clicked, this, [this] {
    model_.NewDir();
    Refresh();
  });
  connect(copyBtn, &QPushButton::clicked, this, [this] {
    model_.CopyDir();
    Refresh();
  });
  connect(delBtn, &QPushButton::clicked, this, [this] {
    model_.DeleteDir();
    Refresh();
  });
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
  connect(mapDir_, &QComboBox::currentIndexChanged, this, [this](int item) {
    if (!refreshing_) model_.MapDirChanged(item);
  });
  return page;
}

void WalkEditorDialog::Build() {
  auto* root = new QVBoxLayout(this);
  root->addWidget(TopStrip());
  listCaption_ = new QLabel(this);
  root->addWidget(listCaption_);
  tabs_ = new QTabWidget(this);
  tabs_->addTab(ActionsPage(), tr("Actions"));
  tabs_->addTab(SettingsPage(), tr("Settings"));
  tabs_->addTab(DirectionsPage(), tr("Directions"));
  root->addWidget(tabs_, 1);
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
  connect(cancel, &QPushButton::clicked, this, [this] {
    model_.Cancel();
    Refresh();
    close();
  });
  resize(560, 400);
}

void WalkEditorDialog::Walk(bool closes) {
  if (closes)
    close();
  else
    Refresh();
}

std::optional<std::string> WalkEditorDialog::AskName(const std::string& caption,
                                                     const std::string& prompt) {
  // The question takes the focus for a moment: that is no visit elsewhere.
  prompting_ = true;
  std::optional<std::string> answer;
  if (Frame()) {
    answer = Frame()->Questions().AskText(caption, prompt, std::string());
  } else {
    bool ok = false;
    const QString text =
        QInputDialog::getText(this, Q(caption), Q(prompt), QLineEdit::Normal, QString(), &ok);
    if (ok) answer = QStringToCp1252(text);
  }
  prompting_ = false;
  return answer;
}

void WalkEditorDialog::Refresh() {
  refreshing_ = true;
  listCaption_->setText(Q(model_.ListCaption()));
  tabs_->setCurrentIndex(static_cast<int>(model_.CurrentPage));
  SetRows(paths_, model_.Paths, model_.PathListRow);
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
  for (int r = 0; r < WalkEditorModel::kSlowRows; ++r) {
    const QString text = Q(model_.SlowList[static_cast<std::size_t>(r)]);
    QTableWidgetItem* item = slowList_->item(r, 0);
    if (!item)
      slowList_->setItem(r, 0, new QTableWidgetItem(text));
    else if (item->text() != text)
      item->setText(text);
  }
  SetRows(dirs_, model_.Dirs, model_.DirListRow);
  SetText(dirChar_, model_.DirChar);
  SetText(revChar_, model_.RevChar);
  SetText(dirStr_, model_.DirStr);
  mapDir_->setCurrentIndex(model_.MapDir);
  inheritedDir_->setVisible(model_.InheritedDirShown);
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
  model_.FocusOn = WalkEditorModel::Focus::None;
  refreshing_ = false;
}

void WalkEditorDialog::Rebound() {
  model_.ChangeMUD(Session());
  if (isVisible()) {
    model_.Reload();
    Refresh();
  }
}

void WalkEditorDialog::showEvent(QShowEvent* event) {
  EditorWindow::showEvent(event);
  model_.FormShow();
  Refresh();
}

void WalkEditorDialog::Activated() {
  if (prompting_) return;
  model_.FormActivate();
  Refresh();
}

void WalkEditorDialog::Deactivated() {
  if (prompting_) return;
  model_.FormDeactivate();
  if (isVisible()) Refresh();
}

}  // namespace tessel
