/*
 * Edits character records through a grid and a form, while CharDialogModel holds the working
 * values and the rules. The usual path of an action is Gather, which copies the controls into the
 * model's Fields, then a model call, then Flush, which redraws both views and shows the messages
 * the model left. While the views are being filled, refreshing_ is set so that signals from the
 * controls don't send half-loaded values back. The address lookup runs beside this: it is
 * asynchronous, is bounded by a timer, and writes its result into the address control, from where
 * the next Gather picks it up.
 */
#include "dialogs/ui/char_database_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/file_names.h"
#include "dialogs/ui/folder_chooser_dialog.h"
#include "frame/parent_form.h"
#include "platform/cp1252.h"

namespace tessel {

namespace {

// The static is built on the first call, so a factory can be set from any start-up code without
// depending on the order in which globals are initialised.
MudPickerFactory& PickerFactory() {
  static MudPickerFactory factory;
  return factory;
}

}  // namespace

// Replaces the factory for later MakeMudPicker calls; pickers already made are not changed. An
// empty factory brings back the fallback.
void SetMudPickerFactory(MudPickerFactory factory) {
  PickerFactory() = std::move(factory);
}

// The fallback keeps a reference to the frame, so the frame must outlive the picker. It leaves the
// MudPick untouched and returns 2, the same value as kCancel.
MudPicker MakeMudPicker(TParentForm& frame) {
  if (PickerFactory()) return PickerFactory()(frame);
  return [&frame](const std::string&, MudPick&) {
    frame.Note("MUD Connector: not available yet");
    return 2;
  };
}

// The result holds a pointer into the frame's settings for the context, so it must not be used
// after the frame is gone.
CharFolders FrameCharFolders(TParentForm& frame) {
  CharFolders f;
  f.context = &frame.Ini().Context();
  f.setLoc = frame.Ini().Dirs.SetLoc;
  f.setDir = frame.Ini().Dirs.SetDir;
  return f;
}

// ------------------------------------------------------------------ dialog

CharDatabaseDialog::CharDatabaseDialog(CharDatabase& db, CharFolders folders, QWidget* parent)
    : QDialog(parent), db_(db), model_(db, std::move(folders)) {
  setWindowTitle(QStringLiteral("Character Database"));
  // Both callbacks are set before Build and may be replaced by the owner afterwards. The default
  // Picker looks up ShowMessage when it runs, so it also uses a replacement.
  ShowMessage = [this](const std::string& text) {
    QMessageBox::information(this, QStringLiteral("Character Database"), Q(text));
  };
  Picker = [this](const std::string&, MudPick&) {
    ShowMessage("MUD Connector: not available yet");
    return 2;
  };
  // One shot per attempt: a lookup that has to be tried again arms the timer anew through Lookup.
  lookupTimer_.setSingleShot(true);
  connect(&lookupTimer_, &QTimer::timeout, this, [this] { LookupTimeout(); });
  Build();
}

// The override cursor belongs to the whole application, so closing during a lookup has to take it
// back or the wait cursor would stay on the other windows. The database is held by reference and
// is saved here, so it must outlive the dialog. The catch keeps a failed save from leaving the
// destructor as an exception, which would end the program.
CharDatabaseDialog::~CharDatabaseDialog() {
  if (lookup_.Busy) QApplication::restoreOverrideCursor();
  if (lookupId_ >= 0) QHostInfo::abortHostLookup(lookupId_);
  try {
    db_.SaveCharDatabase();
  } catch (const CharDbError&) {
    // Told when the change was saved; nothing more to say on the way out.
  }
}

// Creates the controls and their connections only; they stay empty until the first showEvent loads
// the model. It must run once, before anything that uses the control pointers.
void CharDatabaseDialog::Build() {
  auto* root = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  root->addLayout(top, 1);

  auto* left = new QVBoxLayout;
  top->addLayout(left, 1);
  grid_ = new QTableWidget(this);
  grid_->setAccessibleName(QStringLiteral("CharGrid"));
  grid_->setColumnCount(3);
  grid_->setHorizontalHeaderLabels(
      {QStringLiteral("ID"), QStringLiteral("Char"), QStringLiteral("Title")});
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  grid_->setMinimumWidth(260);
  left->addWidget(grid_, 1);
  auto* legend = new QHBoxLayout;
  auto* red = new QLabel(QStringLiteral("Red"), this);
  red->setStyleSheet(QStringLiteral("color: red"));
  legend->addWidget(red);
  legend->addWidget(new QLabel(QStringLiteral("characters are getting old"), this));
  legend->addStretch(1);
  left->addLayout(legend);

  pages_ = new QTabWidget(this);
  top->addWidget(pages_, 1);
  auto line = [this](const char* accessible) {
    auto* e = new QLineEdit(this);
    e->setAccessibleName(QString::fromLatin1(accessible));
    return e;
  };

  auto* connection = new QWidget(pages_);
  auto* cf = new QFormLayout(connection);
  name_ = line("Name");
  title_ = line("Title");
  host_ = line("Host");
  port_ = line("Port");
  addr_ = line("Addr");
  // Typing is blocked here: the text comes from the model or from Lookup. Gather still reads it,
  // which is how a looked-up address reaches the model.
  addr_->setReadOnly(true);
  use_ = new QPushButton(QStringLiteral("Use"), connection);
  use_->setCheckable(true);
  use_->setToolTip(QStringLiteral("Connect to the address instead of the host name"));
  auto* lookupBtn = new QToolButton(connection);
  lookupBtn->setText(QStringLiteral("Compute IP Address"));
  mudType_ = new QComboBox(connection);
  // Editable, so that a type missing from MudTypeNames can be typed and is shown again by Refresh.
  mudType_->setEditable(true);
  for (const std::string& t : MudTypeNames()) mudType_->addItem(Q(t));
  charName_ = line("CharName");
  password_ = line("Password");
  password_->setEchoMode(QLineEdit::Password);
  comments_ = line("Comments");
  lastTime_ = new QLabel(connection);
  totalSec_ = new QLabel(connection);
  cf->addRow(QStringLiteral("ID:"), name_);
  cf->addRow(QStringLiteral("Title:"), title_);
  cf->addRow(QStringLiteral("Host:"), host_);
  cf->addRow(QStringLiteral("Port:"), port_);
  auto* addrRow = new QHBoxLayout;
  addrRow->addWidget(addr_, 1);
  addrRow->addWidget(lookupBtn);
  addrRow->addWidget(use_);
  cf->addRow(QStringLiteral("Address:"), addrRow);
  cf->addRow(QStringLiteral("MUD Type:"), mudType_);
  cf->addRow(QStringLiteral("Character:"), charName_);
  cf->addRow(QStringLiteral("Password:"), password_);
  cf->addRow(QStringLiteral("Comments:"), comments_);
  cf->addRow(QStringLiteral("Last connected:"), lastTime_);
  cf->addRow(QStringLiteral("Total time:"), totalSec_);
  pages_->addTab(connection, QStringLiteral("Connection"));

  auto* files = new QWidget(pages_);
  auto* ff = new QFormLayout(files);
  fileName_ = line("FileName");
  parent_ = line("Parent");
  folder_ = line("Folder");
  warnDays_ = line("WarnDays");
  // The helper captures locals by reference, so it may only be called inside Build. The click
  // handler is moved into the connection and lives on, so handlers passed in capture just the
  // dialog.
  auto fileRow = [&](QLineEdit* field, const char* tip, std::function<void()> onClick) {
    auto* row = new QHBoxLayout;
    row->addWidget(field, 1);
    auto* b = new QToolButton(files);
    b->setText(QStringLiteral("..."));
    b->setToolTip(QString::fromLatin1(tip));
    connect(b, &QToolButton::clicked, this, std::move(onClick));
    row->addWidget(b);
    return row;
  };
  ff->addRow(QStringLiteral("Primary Settings:"),
             fileRow(fileName_, "Choose the settings file", [this] { ChooseFile(fileName_); }));
  ff->addRow(
      QStringLiteral("Inherited Settings:"),
      fileRow(parent_, "Choose the inherited settings file", [this] { ChooseFile(parent_); }));
  ff->addRow(QStringLiteral("Settings Folder:"),
             fileRow(folder_, "Choose the settings folder", [this] { ChooseFolder(); }));
  ff->addRow(QStringLiteral("Days till warning:"), warnDays_);
  pages_->addTab(files, QStringLiteral("Files"));

  notes_ = new QPlainTextEdit(pages_);
  notes_->setAccessibleName(QStringLiteral("Notes"));
  pages_->addTab(notes_, QStringLiteral("Notes"));

  auto* buttons = new QHBoxLayout;
  root->addLayout(buttons);
  auto button = [&](const char* text, const char* tip, std::function<void()> onClick) {
    auto* b = new QPushButton(QString::fromLatin1(text), this);
    // Dialog buttons are auto-default in Qt, so Enter would press whichever one has the focus.
    // With this off, Enter goes to the one button made default below, Connect.
    b->setAutoDefault(false);
    if (tip) b->setToolTip(QString::fromLatin1(tip));
    connect(b, &QPushButton::clicked, this, std::move(onClick));
    buttons->addWidget(b);
    return b;
  };
  // Gather comes first so that what was typed for the current entry reaches the model before it
  // moves to a new one. The ID field takes the focus last, because changing the page hands the
  // focus to the grid.
  button("&New", nullptr, [this] {
    Gather();
    model_.NewClick();
    Flush();
    pages_->setCurrentIndex(0);
    name_->setFocus();
  });
  button("Copy", nullptr, [this] {
    model_.CopyClick();
    Flush();
  });
  // Text not yet gathered is dropped here, since Flush loads the controls from the model again.
  button("Delete", "Delete character", [this] {
    model_.DeleteClick();
    Flush();
    grid_->setFocus();
  });
  button("Connection Wizard", "Create a new character with the Connection Wizard", [this] {
    Gather();
    model_.WizardClick(Picker);
    Flush();
  });
  buttons->addStretch(1);
  button("Blank", "Open a blank window", [this] { Finish(kBlankWindow); });
  button("Connect", nullptr, [this] { Finish(kConnect); })->setDefault(true);
  button("&Offline", nullptr, [this] { Finish(kOffline); });
  button("&Save", nullptr, [this] {
    Gather();
    model_.SaveCurrent();
    Flush();
  });
  button("Cancel", nullptr, [this] { Finish(kCancel); });
  button("Help", nullptr, [this] {
    if (ShowHelp) ShowHelp(160);
  });

  // The form still shows the old row at this point, so its values are gathered before the model
  // changes rows. The row may also be the extra blank one at the end, which is passed to the model
  // like the others.
  connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) {
    if (refreshing_) return;
    Gather();
    model_.Click(row);
    Flush();
  });
  // The first click of the pair has already made this row current through cellClicked, so Finish
  // acts on the row under the mouse.
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { Finish(kConnect); });
  connect(grid_, &QTableWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { GridPopup(at); });
  // The shown_ test keeps page changes during construction from moving the focus; a change made by
  // code after that does move it to the grid.
  connect(pages_, &QTabWidget::currentChanged, this, [this](int) {
    if (!refreshing_ && shown_) grid_->setFocus();
  });
  connect(lookupBtn, &QToolButton::clicked, this, [this] { Lookup(); });
  resize(720, 420);
}

// The position is in viewport coordinates, which suits both rowAt and the mapping to the screen.
// There is no menu below the last row, where rowAt gives -1, or on the blank extra row: with 3
// entries, rows 0 to 2 pass and row 3 is refused. The clicked row is made current first, so that
// the menu's actions work on it.
void CharDatabaseDialog::GridPopup(const QPoint& at) {
  const int row = grid_->rowAt(at.y());
  if (row < 0 || row >= model_.EntryCount()) return;
  Gather();
  model_.Click(row);
  Flush();
  QMenu menu(this);
  menu.addAction(QStringLiteral("Connect"), this, [this] { Finish(kConnect); });
  menu.addAction(QStringLiteral("Offline"), this, [this] { Finish(kOffline); });
  menu.addSeparator();
  menu.addAction(QStringLiteral("New"), this, [this] {
    Gather();
    model_.NewClick();
    Flush();
  });
  menu.addAction(QStringLiteral("Delete"), this, [this] {
    model_.DeleteClick();
    Flush();
  });
  menu.addAction(QStringLiteral("Copy"), this, [this] {
    model_.CopyClick();
    Flush();
  });
  menu.exec(grid_->viewport()->mapToGlobal(at));
}

// The model is loaded on the first show only; hiding and showing the window again keeps the
// current entry and what was typed.
void CharDatabaseDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shown_) return;
  shown_ = true;
  model_.Show();
  Flush();
  if (model_.NewEntryShown) {
    pages_->setCurrentIndex(0);
    name_->setFocus();
  } else {
    grid_->setFocus();
  }
}

// Qt calls this for Esc and for the window's close box. Both therefore follow the Cancel button
// and return kCancel (2), not QDialog's own rejected value of 0.
void CharDatabaseDialog::reject() {
  Finish(kCancel);
}

// Every way of closing ends here. Values are gathered for Cancel too, so CancelClick sees what was
// typed. Other results, such as kOffline (4), go through ChooseCurrent and are then returned
// unchanged by done. Flush runs before done so that the model's last messages appear while the
// dialog is still open.
void CharDatabaseDialog::Finish(int result) {
  if (result == kCancel) {
    Gather();
    model_.CancelClick();
  } else {
    Gather();
    model_.ChooseCurrent();
  }
  Flush();
  done(result);
}

// The last connection and the total time are labels that can't be edited, so they are not read
// back. A new editable field needs a line both here and in Refresh, or its value is lost at the
// next Flush.
void CharDatabaseDialog::Gather() {
  if (refreshing_) return;
  CharFields& f = model_.Fields;
  f.Name = S(name_->text());
  f.Title = S(title_->text());
  f.Host = S(host_->text());
  f.Port = S(port_->text());
  f.Addr = S(addr_->text());
  f.UseAddr = use_->isChecked();
  f.MudType = S(mudType_->currentText());
  f.CharName = S(charName_->text());
  f.Password = S(password_->text());
  f.Comments = S(comments_->text());
  f.FileName = S(fileName_->text());
  f.Parent = S(parent_->text());
  f.Folder = S(folder_->text());
  f.WarnDays = S(warnDays_->text());
  f.Notes = S(notes_->toPlainText());
}

// Here f refers to the live model fields, not to a copy. A Gather started by a signal halfway
// through would overwrite the fields not yet shown with the old contents of their controls, so
// refreshing_ blocks it.
void CharDatabaseDialog::Refresh() {
  refreshing_ = true;
  const CharFields& f = model_.Fields;
  name_->setText(Q(f.Name));
  title_->setText(Q(f.Title));
  host_->setText(Q(f.Host));
  port_->setText(Q(f.Port));
  addr_->setText(Q(f.Addr));
  use_->setChecked(f.UseAddr);
  mudType_->setCurrentText(Q(f.MudType));
  charName_->setText(Q(f.CharName));
  password_->setText(Q(f.Password));
  comments_->setText(Q(f.Comments));
  lastTime_->setText(Q(f.LastTime));
  totalSec_->setText(Q(f.TotalSec));
  fileName_->setText(Q(f.FileName));
  parent_->setText(Q(f.Parent));
  folder_->setText(Q(f.Folder));
  warnDays_->setText(Q(f.WarnDays));
  notes_->setPlainText(Q(f.Notes));
  refreshing_ = false;
}

void CharDatabaseDialog::RefreshGrid() {
  refreshing_ = true;
  const int count = model_.EntryCount();
  // One row more than there are entries: with 3 entries the grid has rows 0 to 3. A row for which
  // EntryAt gives null gets three blank cells and is never red.
  grid_->setRowCount(count + 1);
  // Taken once, so that all rows are judged old or not at the same moment.
  const DateTime now = DateTimeNow();
  for (int r = 0; r <= count; ++r) {
    const pCharRec* e = model_.EntryAt(r);
    const std::string texts[3] = {e ? e->Name : "", e ? e->CharName : "", e ? e->Title : ""};
    const bool old = e && CharIsOld(*e, now);
    for (int c = 0; c < 3; ++c) {
      auto* item = new QTableWidgetItem(Q(texts[c]));
      if (old) item->setForeground(Qt::red);
      // The table owns the item and deletes the one that was in the cell before.
      grid_->setItem(r, c, item);
    }
  }
  grid_->clearSelection();
  // The model decides which row is current, and the grid only follows it. When that row isn't
  // valid, nothing stays selected.
  if (model_.ValidRow(model_.CurRow())) {
    grid_->selectRow(model_.CurRow());
    grid_->scrollToItem(grid_->item(model_.CurRow(), 0));
  }
  refreshing_ = false;
}

void CharDatabaseDialog::Flush() {
  RefreshGrid();
  Refresh();
  std::vector<std::string> messages;
  // The messages are taken out of the model before they are shown. A message box runs its own
  // event loop, so a nested Flush could otherwise show them twice or change the list during the
  // loop. The views are already up to date behind the box.
  messages.swap(model_.Messages);
  for (const std::string& m : messages)
    if (ShowMessage) ShowMessage(m);
}

void CharDatabaseDialog::Lookup() {
  std::string address;
  // Read before Start, which may change Busy. Override cursors stack, so the wait cursor is set
  // only when no lookup was running, and a single restore then balances it.
  const bool wasBusy = lookup_.Busy;
  const HostLookup::Step step = lookup_.Start(S(host_->text()), address);
  // The address is known at once, so no query is sent.
  if (step == HostLookup::kAnswered) {
    addr_->setText(Q(address));
    if (wasBusy) QApplication::restoreOverrideCursor();
    return;
  }
  if (step != HostLookup::kStarted) return;
  if (!wasBusy) QApplication::setOverrideCursor(Qt::WaitCursor);
  // At most one query is pending, and lookupId_ is -1 when there is none.
  if (lookupId_ >= 0) QHostInfo::abortHostLookup(lookupId_);
  // The dialog is the receiver, so the answer arrives through its event loop and is not delivered
  // after its destruction.
  lookupId_ = QHostInfo::lookupHost(host_->text(), this, [this](const QHostInfo& info) {
    lookupId_ = -1;
    if (!lookup_.Busy) return;
    for (const QHostAddress& a : info.addresses()) {
      // The first IPv4 address is taken. With an IPv6 address followed by two IPv4 ones, the
      // second of the three is shown; with IPv6 alone the field keeps its text.
      if (a.protocol() != QAbstractSocket::IPv4Protocol) continue;
      addr_->setText(a.toString());
      break;
    }
    // A failed lookup leaves the address as it was.
    lookup_.Answered();
    lookupTimer_.stop();
    QApplication::restoreOverrideCursor();
  });
  // TimeOut is in seconds and the timer takes milliseconds, so 2 becomes 2000.
  lookupTimer_.start(lookup_.TimeOut * 1000);
}

// For a retry, Busy is cleared and the cursor restored before Lookup, which then starts as if
// fresh and sets the cursor again; otherwise sets and restores would not match. Lookup reads the
// host field again, so a name edited in the meantime is used. Giving up leaves the address as it
// was.
void CharDatabaseDialog::LookupTimeout() {
  const HostLookup::Step step = lookup_.TimedOut();
  if (step == HostLookup::kRetry) {
    if (lookupId_ >= 0) QHostInfo::abortHostLookup(lookupId_);
    lookupId_ = -1;
    lookup_.Busy = false;
    QApplication::restoreOverrideCursor();
    Lookup();
  } else if (step == HostLookup::kGiveUp) {
    if (lookupId_ >= 0) QHostInfo::abortHostLookup(lookupId_);
    lookupId_ = -1;
    QApplication::restoreOverrideCursor();
  }
}

// Opens at the file already named, resolved through the folder settings, or at the settings folder
// when the field is empty. The choice goes into the controls only and reaches the model with the
// next Gather.
void CharDatabaseDialog::ChooseFile(QLineEdit* field) {
  const CharFolders& folders = model_.Folders();
  std::string name = S(field->text());
  std::string start = name.empty() ? folders.FolderPath(S(folder_->text())).string()
                                   : ResolveFileName(name, folders.setLoc, S(folder_->text()), "",
                                                     folders.setDir, folders.Context());
  const QString chosen =
      QFileDialog::getOpenFileName(this, QStringLiteral("Settings File"), Q(start),
                                   QStringLiteral("MUD Files (*.mud *.MUD);;All files (*)"));
  if (chosen.isEmpty()) return;
  std::string picked = S(chosen);
  const std::string relative = folders.RelativeFolder(picked);
  // With no settings folder given yet, a relative name is split at its last separator of either
  // kind: "games\main.mud" puts "games" in the folder field and "main.mud" in the file field. When
  // a folder is already set it is kept, and the whole relative name goes into the file field.
  if (folder_->text().isEmpty() && relative.find_last_of("\\/") != std::string::npos) {
    const std::size_t cut = relative.find_last_of("\\/");
    folder_->setText(Q(relative.substr(0, cut)));
    field->setText(Q(relative.substr(cut + 1)));
  } else {
    field->setText(Q(relative));
  }
}

void CharDatabaseDialog::ChooseFolder() {
  const CharFolders& folders = model_.Folders();
  std::filesystem::path start = folders.FolderPath(S(folder_->text()));
  std::error_code ec;
  // A folder that doesn't exist yet would be no place to start, so the chooser opens one level up.
  // The error_code form doesn't throw; an error counts as not existing.
  if (!std::filesystem::exists(start, ec)) start = start.parent_path();
  const std::string chosen =
      FolderChooserDialog::Choose(this, start.string(), QStringLiteral("Settings Folder"));
  if (chosen.empty()) return;
  folder_->setText(Q(folders.RelativeFolder(chosen)));
}

}  // namespace tessel
