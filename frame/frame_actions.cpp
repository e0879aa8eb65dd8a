// The frame's own menus (File, Window, Help) and what their items do: the
// log items, printing, the window items, help and the wizards. The session's
// menus (Edit, View, Settings, Actions) are built in parent_form.cpp.

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "core/char_db.h"
#include "frame/frame_icons.h"
#include "frame/input_line.h"
#include "frame/parent_form.h"
#include "frame/print_progress.h"
#include "frame/session_window.h"
#include "platform/cp1252.h"
#include "session/net/connection.h"
#include "session/session_log.h"
#include "terminal/view/tterm.h"

namespace tessel {

std::optional<std::pair<TermPos, TermPos>> PrintRangeFor(PrintKind kind, const TermModel& term) {
  switch (kind) {
    case PrintKind::kBuffer:
      // The last line is count - 1: the buffer holds count lines.
      return std::make_pair(TermPos{0, 0}, TermPos{kEndOfLine, term.GetLineCount() - 1});
    case PrintKind::kSelected:
      if (!term.HasSelection()) return std::nullopt;
      return std::make_pair(term.SelStart(), term.SelEnd());
    case PrintKind::kScreen:
      return std::make_pair(TermPos{0, -1}, TermPos{kEndOfLine, -1});
    case PrintKind::kScrollback:
      // Without a split there is no separate scrollback part, and without rows the end would lie
      // before the start.
      if (term.SplitPos() == 0 || term.SplitRows() <= 0) return std::nullopt;
      return std::make_pair(TermPos{0, term.SplitTop()},
                            TermPos{kEndOfLine, term.SplitTop() + term.SplitRows() - 1});
  }
  return std::nullopt;
}

namespace {

struct ItemRow {
  MenuAction action;
  const char* caption;
  const char* shortcut;
  const char* hint;
};

}  // namespace

// Creates an item, routes its click to RunFrameAction and files it under its action, where
// FrameAction and UpdateMenus find it. The frame is the parent and so deletes it.
QAction* TParentForm::AddFrameItem(QMenu* menu, MenuAction action, const char* caption,
                                   const char* shortcut, const char* hint) {
  QAction* a = new QAction(QString::fromLatin1(caption), this);
  // An empty shortcut is treated like a null one, so most callers pass "" and the item gets no
  // key.
  if (shortcut && *shortcut) {
    a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    // The key works while the frame's window is active, whichever child has the focus.
    a->setShortcutContext(Qt::WindowShortcut);
  }
  a->setStatusTip(QString::fromLatin1(hint));
  connect(a, &QAction::triggered, this, [this, action] { RunFrameAction(action); });
  if (menu)
    menu->addAction(a);
  else
    addAction(a);  // a hidden item: only its shortcut reaches it
  // The map holds one item per action; adding the same action twice would leave the earlier item
  // in its menu but out of reach of UpdateMenus.
  frameActions_[action] = a;
  return a;
}

// Builds the menu bar from left to right and ends by setting the state of the items. UpdateMenus
// uses the items it looks up without a null test, so an item it names must be added here.
void TParentForm::BuildMenus() {
  using A = MenuAction;
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->menuAction()->setStatusTip(QStringLiteral("File menu"));
  AddFrameItem(file, A::ConnectionWizard, "Connection &Wizard...", "",
               "Select a MUD to connect to from the master list");
  file->addSeparator();
  AddFrameItem(file, A::Connect, "Another &Char...", "",
               "Open another character from the database in a new window");
  AddFrameItem(file, A::Reconnect, "&Reconnect", "", "Reconnect to the current MUD character");
  AddFrameItem(file, A::Disconnect, "&Disconnect", "", "Disconnect from the current MUD character");
  file->addSeparator();
  AddFrameItem(file, A::NewLog, "&New Log...", "", "Open a new log file");
  AddFrameItem(file, A::AppendLog, "&Append Log...", "", "Append to an existing log file");
  // Checkable, so that UpdateMenus can show with the mark whether logging is on.
  AddFrameItem(file, A::ToggleLog, "&Log", "", "Toggle the logging to a file")->setCheckable(true);
  AddFrameItem(nullptr, A::CloseLog, "Close Log", "", "Close the log file");
  file->addSeparator();
  AddFrameItem(file, A::PrintSetup, "Print &Setup...", "", "Select a printer");
  QMenu* print = file->addMenu(QStringLiteral("&Print"));
  print->menuAction()->setStatusTip(QStringLiteral("Print"));
  AddFrameItem(print, A::PrintBuffer, "&Buffer", "", "Print entire scrollback buffer");
  AddFrameItem(print, A::PrintSelected, "&Selected", "", "Print selected portion of buffer");
  AddFrameItem(print, A::PrintScreen, "Scree&n", "", "Print current screen");
  AddFrameItem(print, A::PrintScrollback, "Scro&llback", "", "");
  AddFrameItem(print, A::PrintColor, "Color", "", "Toggle color vs black/white printing")
      ->setCheckable(true);
  // Ctrl+P asks for the range with the print dialog.
  QAction* printScreen = new QAction(QStringLiteral("PrintScreen"), this);
  printScreen->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
  printScreen->setStatusTip(QStringLiteral("Print the screen"));
  connect(printScreen, &QAction::triggered, this, [this] { PrintScreen1Click(); });
  // A shortcut works only once its action belongs to a widget, and this one is in no menu. It is
  // not in frameActions_ either, so UpdateMenus leaves it alone.
  addAction(printScreen);
  file->addSeparator();
  AddFrameItem(file, A::Exit, "E&xit", "", "Leave Tessel");
  // Connection and log state may have changed since the menu was last open, so the items are
  // refreshed just before it shows.
  connect(file, &QMenu::aboutToShow, this, [this] { UpdateMenus(); });

  // Menus appear in the order they are added, so the session's menus stand between File and
  // Window.
  BuildSessionMenus();

  windowMenu_ = menuBar()->addMenu(QStringLiteral("&Window"));
  QMenu* window = windowMenu_;
  window->menuAction()->setStatusTip(QStringLiteral("Window menu"));
  AddFrameItem(window, A::Tile, "&Tile", "", "Tile all windows");
  AddFrameItem(window, A::Cascade, "&Cascade", "", "Cascade all windows");
  AddFrameItem(window, A::Arrange, "&Arrange", "", "Arrange minimized window icons");
  AddFrameItem(nullptr, A::NextWindow, "Next", "Ctrl+N", "Select next window");
  AddFrameItem(nullptr, A::PrevWindow, "Prev", "", "Select previous window");
  window->addSeparator();
  AddFrameItem(window, A::Split, "S&plit", "Ctrl+Z", "Freeze or un-freeze the window scrolling")
      ->setCheckable(true);
  AddFrameItem(window, A::Refresh, "&Refresh", "", "Refresh the current window display");
  AddFrameItem(window, A::ClearWindow, "C&lear", "Ctrl+L", "Clear the screen by scrolling");
  AddFrameItem(window, A::EmptyWindow, "Empty", "",
               "Clear the current window and its scrollback buffer");
  window->addSeparator();
  AddFrameItem(window, A::History, "&History...", "", "Display the command history window");
  AddFrameItem(window, A::Editor, "&Editor...", "Ctrl+Return",
               "Display the multi-line command buffer editor");
  AddFrameItem(window, A::Status, "&Status", "", "Display the status window")->setCheckable(true);
  AddFrameItem(window, A::AutoMapper, "Auto&Mapper", "", "Display the automapper module")
      ->setCheckable(true);
  // Marks the end of the fixed items. FillWindowList deletes whatever follows it, so a new fixed
  // item must go above this line.
  windowListStart_ = window->addSeparator();
  connect(window, &QMenu::aboutToShow, this, [this] {
    UpdateMenus();
    FillWindowList();
  });

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  help->menuAction()->setStatusTip(QStringLiteral("Help menu"));
  AddFrameItem(help, A::HelpContents, "Con&tents", "", "Display the contents of the help file");
  AddFrameItem(help, A::HelpSearch, "&Search", "", "Search the online help file");
  AddFrameItem(help, A::HelpReference, "&Reference", "",
               "Display the command reference page of the help file");
  AddFrameItem(help, A::HelpGettingStarted, "&Getting Started", "",
               "Display the Getting Started section of the help file");
  help->addSeparator();
  AddFrameItem(help, A::CommandWizard, "&Command Wizard...", "", "Get help on a tessel command");
  AddFrameItem(help, A::FunctionWizard, "&Function Wizard...", "", "Get help on a Tessel function");
  help->addSeparator();
  AddFrameItem(help, A::StartupScreen, "Startup Screen...", "",
               "Display the initial startup screen");
  AddFrameItem(help, A::SendFeedback, "Send &Feedback...", "",
               "Send a bug report or suggestion to the makers of Tessel");
  AddFrameItem(help, A::About, "&About...", "", "Show the version of Tessel and its makers");

  // The hint of the item under the mouse goes into the caption.
  for (QMenu* m : menuBar()->findChildren<QMenu*>())
    connect(m, &QMenu::hovered, this, [this](QAction* a) { DisplayHint(a->statusTip()); });
  connect(menuBar(), &QMenuBar::hovered, this, [this](QAction* a) { DisplayHint(a->statusTip()); });
  // findChildren also reaches nested menus such as Print, but only those that exist by now, so
  // these loops must follow the building of the menus. An empty hint on closing brings the plain
  // title back.
  for (QMenu* m : menuBar()->findChildren<QMenu*>())
    connect(m, &QMenu::aboutToHide, this, [this] { DisplayHint(QString()); });
  UpdateMenus();
}

// Null for an action that was never added through AddFrameItem.
QAction* TParentForm::FrameAction(MenuAction action) const {
  auto it = frameActions_.find(action);
  return it == frameActions_.end() ? nullptr : it->second;
}

// An empty or blank hint restores the plain title even while HintsOn is false, so a hint shown
// before the switch was turned off does not stay in the caption.
void TParentForm::DisplayHint(const QString& hint) {
  const QString text = hint.trimmed();
  if (text.isEmpty())
    setWindowTitle(QStringLiteral("Tessel"));
  else if (HintsOn)
    setWindowTitle(QStringLiteral("Tessel - ") + text);
}

// Sets texts, check marks and enabled states from the current session and the frame's settings. It
// only reads that state, so it can be called after any change.
void TParentForm::UpdateMenus() {
  using A = MenuAction;
  TMUDForm* s = CurMUD();
  SessionWindow* w = CurWindow();
  auto item = [this](A a) { return FrameAction(a); };
  // Before the menus are built there is nothing to update, and the lookups below would give null.
  if (frameActions_.empty()) return;
  item(A::CommandWizard)->setEnabled(s != nullptr);
  item(A::FunctionWizard)->setEnabled(s != nullptr);
  QAction* disconnect = item(A::Disconnect);
  disconnect->setEnabled(s != nullptr);
  // One item serves two purposes: with a session that is offline it offers to close the window,
  // otherwise it reads as Disconnect and is disabled when no session exists.
  disconnect->setText(s && !s->IsConnected() ? QStringLiteral("Cl&ose window")
                                             : QStringLiteral("&Disconnect"));
  // The flag is stored the other way round from the item: black and white off means Color is
  // checked. setChecked does not emit triggered, so no command runs from here.
  item(A::PrintColor)->setChecked(!PrintBlackWhite);
  if (!s) item(A::AutoMapper)->setChecked(false);
  windowMenu_->menuAction()->setEnabled(s != nullptr);
  for (A a : {A::NewLog, A::AppendLog, A::Reconnect}) item(a)->setEnabled(s != nullptr);
  QAction* log = item(A::ToggleLog);
  const std::string logName = s ? s->Log().LogName : std::string();
  // The log can be switched on and off only once a file name is known, which the item's text then
  // shows.
  log->setEnabled(!logName.empty());
  log->setText(logName.empty() ? QStringLiteral("&Log")
                               : QStringLiteral("Log: ") + Cp1252ToQString(logName));
  log->setChecked(s && s->Log().LogOn);
  // A click flips a checkable item by itself, so the mark is set again from the real split
  // position.
  item(A::Split)->setChecked(s && s->UserOut().SplitPos() > 0);
  item(A::Status)->setChecked(StatWindow);
  item(A::AutoMapper)->setChecked(s && s->Prefs().MapperOn);
  (void)w;
}

void TParentForm::FillWindowList() {
  // The open windows after the last separator, the active one checked.
  QList<QAction*> actions = windowMenu_->actions();
  // The separator has to be in the menu: if it were not found, start would be -1 and the loop
  // would delete every item.
  const int start = static_cast<int>(actions.indexOf(windowListStart_));
  // The list is a copy of the menu's actions, so removing items does not shift the positions still
  // to come.
  for (int i = start + 1; i < actions.size(); ++i) {
    windowMenu_->removeAction(actions[i]);
    delete actions[i];
  }
  SessionWindow* current = CurWindow();
  int n = 1;
  for (SessionWindow* w : windowList_) {
    QString caption = w->SubWindow() ? w->SubWindow()->windowTitle() : QString();
    // The number is filled in before the title is appended, so a "%1" in a title stays as it is.
    // The first window gets "&1 ", which makes 1 its key in the open menu.
    QAction* a = windowMenu_->addAction(QStringLiteral("&%1 ").arg(n++) + caption);
    a->setCheckable(true);
    a->setChecked(w == current);
    // The window may be gone by the time its entry is clicked; the guarded pointer is null then
    // and the click does nothing.
    QPointer<SessionWindow> target = w;
    connect(a, &QAction::triggered, this, [this, target] {
      if (target && target->SubWindow()) mdi_->setActiveSubWindow(target->SubWindow());
    });
  }
  // With no window open the separator would stand at the end of the menu with nothing below it.
  windowListStart_->setVisible(!windowList_.empty());
}

// Carries out one frame item for the current window and returns true when the action has a case
// here, even if no window was open to act on. False tells the caller that the action is not one of
// the frame's.
bool TParentForm::RunFrameAction(MenuAction action) {
  using A = MenuAction;
  SessionWindow* w = CurWindow();
  switch (action) {
    case A::ConnectionWizard:
      ConnectionWizard1Click();
      return true;
    case A::Connect:
      Connect1Click();
      return true;
    case A::Reconnect:
      Reconnect1Click(w);
      return true;
    case A::Disconnect:
      Disconnect1Click(w);
      return true;
    case A::NewLog:
      NewLog1Click(false);
      return true;
    case A::AppendLog:
      NewLog1Click(true);
      return true;
    case A::ToggleLog:
      if (w) w->Session().Log().SetLogging(!w->Session().Log().LogOn);
      // Called without a window too, so the icons follow the log state in either case.
      UpdateIconBox();
      return true;
    case A::CloseLog:
      if (w) w->Session().Log().CloseLog();
      UpdateIconBox();
      return true;
    case A::PrintSetup:
      PrintSetup1Click();
      return true;
    case A::PrintBuffer:
      PrintKindClick(PrintKind::kBuffer);
      return true;
    case A::PrintSelected:
      PrintKindClick(PrintKind::kSelected);
      return true;
    case A::PrintScreen:
      PrintKindClick(PrintKind::kScreen);
      return true;
    case A::PrintScrollback:
      PrintKindClick(PrintKind::kScrollback);
      return true;
    case A::PrintColor:
      Color1Click();
      return true;
    case A::Exit:
      Exit1Click();
      return true;
    case A::Tile:
      mdi_->tileSubWindows();
      return true;
    case A::Cascade:
      mdi_->cascadeSubWindows();
      return true;
    case A::Arrange:
      Arrange1Click();
      return true;
    case A::NextWindow:
      mdi_->activateNextSubWindow();
      return true;
    case A::PrevWindow:
      mdi_->activatePreviousSubWindow();
      return true;
    case A::Split:
      // Toggles: a split position of 0 means no split, so true is passed and the split opens; any
      // other position closes it.
      if (w) w->SetSplitScreen(w->Session().UserOut().SplitPos() == 0);
      return true;
    case A::Refresh:
      if (w) w->Session().UserOut().UpdateScrollPos();
      return true;
    case A::ClearWindow:
      Clear1Click();
      return true;
    case A::EmptyWindow:
      if (w) w->Session().UserOut().ClearBuffer();
      return true;
    case A::History:
      History1Click();
      return true;
    case A::Editor:
      OpenDialog("CommandEditor");
      return true;
    case A::Status:
      Status1Click();
      return true;
    case A::AutoMapper:
      if (w) w->OpenMapWindow();
      // The click has already flipped the item's mark, so it is set again from the session's
      // MapperOn.
      UpdateMenus();
      return true;
    case A::HelpContents:
      HelpItem("Contents", "");
      return true;
    case A::HelpSearch:
      if (HelpServices* help = setup_.help.get())
        help->ShowSearch("");
      else
        Note("Help Search: not available yet");
      return true;
    case A::HelpReference:
      HelpItem("Reference", "Reference");
      return true;
    case A::HelpGettingStarted:
      HelpItem("Getting Started", "getting_started");
      return true;
    case A::CommandWizard:
      CommandWizard1Click(1);
      return true;
    case A::FunctionWizard:
      CommandWizard1Click(2);
      return true;
    case A::StartupScreen:
      StartupScreen(true);
      return true;
    case A::SendFeedback:
      OpenDialog("Feedback");
      return true;
    case A::About:
      About1Click();
      return true;
    default:
      return false;
  }
}

void TParentForm::ConnectionWizard1Click() {
  OpenDialog("ConnectionWizard");
  UpdateMenus();
}

void TParentForm::CommandWizard1Click(int mode) {
  TMUDForm* s = CurMUD();
  if (!s) return;
  // The mode goes in the request's index, 1 for the command wizard and 2 for the function wizard,
  // and the text now in the input line goes with it.
  OpenDialog("CommandWizard", {mode, userIn_->TextBytes(), ""});
}

// An empty topic opens the contents page. The name is used only in the note shown when there is no
// help service.
void TParentForm::HelpItem(const std::string& name, const std::string& topic) {
  HelpServices* help = setup_.help.get();
  if (!help) {
    Note("Help " + name + ": not available yet");
    return;
  }
  if (topic.empty())
    help->ShowContents();
  else
    help->ShowTopic(topic);
}

void TParentForm::NewLog1Click(bool append) {
  SessionWindow* w = CurWindow();
  if (!w) return;
  // The dialog starts in the folder used last, or in the working directory the first time.
  std::string folder = logFolder_.empty() ? QDir::currentPath().toStdString() : logFolder_;
  std::optional<std::string> file =
      questions_->ChooseLogFile(append ? "Append to log" : "Open new log", append, folder);
  // The folder the dialog was left in is remembered, also on Cancel.
  logFolder_ = folder;
  if (file) {
    SessionLog& log = w->Session().Log();
    log.OpenLog(*file, append);
    // OpenLog's outcome is read from LogOpen, so a file that cannot be opened ends in a note.
    if (!log.LogOpen) Note("Cannot open log file " + *file);
  }
  UpdateIconBox();
  UpdateMenus();
}

// Made on first use and then kept, so the choices in the page setup and print dialogs still hold
// for later prints.
QPrinter& TParentForm::Printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

void TParentForm::PrintSetup1Click() {
  QPageSetupDialog dialog(&Printer(), this);
  dialog.exec();
}

// Prints one kind of range to a given printer, without asking anything, and returns the report for
// the caller to act on.
PrintReport TParentForm::PrintKindTo(SessionWindow& window, PrintKind kind, QPrinter& printer,
                                     PrintProgress* progress) {
  window.UpdateCaption();
  // Set before PrintRange runs, so the output follows the present colour choice even if this
  // window was not current when it was made.
  window.UserOut().SetMonochromePrint(PrintBlackWhite);
  const std::optional<std::pair<TermPos, TermPos>> range =
      PrintRangeFor(kind, window.Session().UserOut());
  // An empty range counts as printed, so the caller does not take it for a printer failure.
  if (!range) return PrintReport{PrintStatus::kPrinted, 0, {}};
  return PrintRange(window.UserOut(), range->first, range->second, printer, progress);
}

void TParentForm::PrintKindClick(PrintKind kind) {
  SessionWindow* w = CurWindow();
  if (!w) return;
  // Checked before the progress box is created, so it does not flash up when, for example, nothing
  // is selected.
  if (!PrintRangeFor(kind, w->Session().UserOut())) return;
  TAbortDlg progress(this);
  // Shown with show and not exec, which would wait for the user before any printing began.
  progress.show();
  const PrintReport report = PrintKindTo(*w, kind, Printer(), &progress);
  if (report.status == PrintStatus::kFailed) Note("The printer could not be opened");
}

// Asks with the print dialog and maps its choice to a kind: Selection prints the selected text, a
// page range the current screen, and anything else the whole buffer.
void TParentForm::PrintScreen1Click() {
  SessionWindow* w = CurWindow();
  if (!w) return;
  QPrintDialog dialog(&Printer(), this);
  dialog.setMinMax(1, 1);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  // The dialog works on the printer that PrintKindClick uses next, so the settings chosen in it
  // apply to that print.
  if (dialog.exec() != QDialog::Accepted) return;
  switch (dialog.printRange()) {
    case QAbstractPrintDialog::Selection:
      PrintKindClick(PrintKind::kSelected);
      break;
    case QAbstractPrintDialog::PageRange:
      PrintKindClick(PrintKind::kScreen);
      break;
    default:
      PrintKindClick(PrintKind::kBuffer);
      break;
  }
}

void TParentForm::Color1Click() {
  PrintBlackWhite = !PrintBlackWhite;
  if (SessionWindow* w = CurWindow()) w->UserOut().SetMonochromePrint(PrintBlackWhite);
  // The setting is saved as "colour on", the opposite of the flag: switching to black and white
  // writes false.
  ini_.File().WriteBool("Settings", "PrintColor", !PrintBlackWhite);
  UpdateMenus();
}

void TParentForm::Arrange1Click() {
  // The minimised windows in a row along the bottom of the area.
  int x = 0;
  // Windows come in the order they were created, and those not minimised are skipped without
  // leaving a gap.
  for (QMdiSubWindow* sub : mdi_->subWindowList()) {
    if (!sub->isMinimized()) continue;
    const QSize size = sub->size();
    // In an area 600 high an icon 30 high is put at 570; with widths of 160 the first stands at x
    // 0 and the second at 160.
    sub->move(x, mdi_->viewport()->height() - size.height());
    x += size.width();
  }
}

}  // namespace tessel
