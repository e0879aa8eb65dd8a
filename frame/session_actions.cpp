// The session window's menus: Edit, Settings and Actions, and the speed menu
// of the output terminal.

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include "core/char_db.h"
#include "core/file_names.h"
#include "core/load_order.h"
#include "core/mud_file.h"
#include "frame/input_line.h"
#include "frame/parent_form.h"
#include "frame/session_menus.h"
#include "frame/session_window.h"
#include "platform/cp1252.h"
#include "session/clock/session_clock.h"
#include "session/settings_changes.h"
#include "session/trigger_loop.h"
#include "terminal/view/tterm.h"

namespace tessel {

// ------------------------------------------------------------------- Edit

namespace {

// Null when nothing has the focus or the focused widget is not a line edit.
QLineEdit* FocusedLineEdit() {
  return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

}  // namespace

// The number must be the value of an EditCommand. EditTargetFor picks the target from the focus
// and the terminal's selection, and each case below then carries out the command on it.
void SessionWindow::EditAction(int commandNumber) {
  const auto command = static_cast<EditCommand>(commandNumber);
  QWidget* focus = QApplication::focusWidget();
  TMyEdit& input = frame_.UserIn();
  // No focused widget at all counts as the input line, so focus is not null in the FocusedControl
  // case.
  const bool inputFocused = focus == &input || !focus;
  switch (EditTargetFor(command, inputFocused, session_->UserOut().HasSelection())) {
    case EditTarget::TerminalSelection:
      if (command == EditCommand::Cut)
        userOut_->CutToClipboard();
      else
        userOut_->CopyToClipboard(false);
      return;
    case EditTarget::InputLine:
      switch (command) {
        case EditCommand::Cut:
          input.cut();
          break;
        case EditCommand::Copy:
          input.copy();
          break;
        case EditCommand::Paste:
          input.PasteText();
          break;
        case EditCommand::SelectAll:
          input.selectAll();
          break;
        case EditCommand::Clear:
          // del() without a selection would remove just one character, so the whole text is
          // selected first; an existing selection is deleted alone.
          if (!input.hasSelectedText()) input.selectAll();
          input.del();
          break;
      }
      return;
    case EditTarget::FocusedControl:
      // A terminal takes only Cut, Copy and Paste here. Select All and Clear do nothing in it, and
      // a focused widget that is neither a terminal nor a line edit ignores every command.
      if (auto* term = qobject_cast<TTerm*>(focus)) {
        if (command == EditCommand::Cut) term->CutToClipboard();
        if (command == EditCommand::Copy) term->CopyToClipboard(false);
        if (command == EditCommand::Paste) term->PasteFromClipboard();
      } else if (QLineEdit* edit = FocusedLineEdit()) {
        if (command == EditCommand::Cut) edit->cut();
        if (command == EditCommand::Copy) edit->copy();
        if (command == EditCommand::Paste) edit->paste();
        if (command == EditCommand::SelectAll) edit->selectAll();
        if (command == EditCommand::Clear) {
          if (!edit->hasSelectedText()) edit->selectAll();
          edit->del();
        }
      }
      return;
  }
}

void SessionWindow::Find1Click() {
  std::optional<std::string> text = frame_.Questions().AskText("Find", "Find what:", lastFindText_);
  // Cancelling or entering nothing keeps the previous search text for the next prompt.
  if (!text || text->empty()) return;
  lastFindText_ = *text;
  TermModel& term = session_->UserOut();
  // From one line past the last place found, else from the end backwards.
  TermPos start{-1, -1};
  if (lastFound_) start = TermPos{0, lastFound_->line - 1};
  std::optional<TermPos> found = term.FindText(start, false, *text, false, true);
  if (!found) {
    frame_.Questions().ShowMessage(*text + " not found");
    return;
  }
  lastFound_ = found;
  SetSplitScreen(true);
}

// --------------------------------------------------------------- Settings

std::string SessionWindow::ChooseSettingsFile(bool save) {
  PrefData& prefs = session_->Prefs();
  std::string start = prefs.FileName;
  // The stored name is resolved to a full path through the settings folder choice so that the
  // dialog can start at the current file. Settings without a name pass an empty start.
  if (!start.empty()) {
    std::string name = start;
    start = ResolveFileName(name, frame_.Ini().Dirs.SetLoc, session_->Character().Folder, "",
                            frame_.Ini().Dirs.SetDir, frame_.Ini().Context());
  }
  std::optional<std::string> chosen =
      save ? frame_.Questions().ChooseSaveFile(start)
           : frame_.Questions().ChooseOpenFile("MUD Files (*.mud *.MUD);;All Files (*)", start);
  // An empty result means the dialog was cancelled, and callers must stop on it.
  return chosen ? *chosen : std::string();
}

// Callers pass ask as true after a load and false after a save. After a load, a character without
// a settings file takes the name unasked, while one that has a different file is changed only if
// it has a CharName and the user agrees. After a save the name is taken without a question,
// provided Host is set.
void SessionWindow::UpdateCharacterFile(const std::string& file, bool ask) {
  pCharRec& rec = session_->Character();
  const std::string name = FileNameOfPath(file);
  if (rec.SetFile == name) return;
  if (!rec.SetFile.empty() && ask) {
    if (rec.CharName.empty()) return;
    if (!frame_.Questions().Confirm("Confirm",
                                    "Use " + name + " as new settings for " + rec.CharName + " ?"))
      return;
  } else if (!ask && rec.Host.empty()) {
    return;
  }
  rec.SetFile = name;
  // A sub window changes the record in memory but does not store it.
  if (!IsSubWindow()) session_->StoreCharacter();
}

void SessionWindow::New2Click() {
  // old owns the replaced settings until the function returns, so they are still alive while
  // ApplySettings and Changed run.
  std::unique_ptr<PrefData> old = session_->ReplacePrefs(nullptr);
  const DirectoryChoices& d = frame_.Ini().Dirs;
  LoadSessionSettings("", "", session_->Character().Folder, session_->Prefs(),
                      SettingsDirectory{d.SetLoc, d.SetDir}, frame_.Ini().Context(), &frame_.Ini());
  ApplySettings();
  UpdateButtonBar();
  session_->ListChanges().Changed(kAllSettingsLists);
  frame_.OpenDialog("Preferences", {-1, "", "General"});
}

QMenu* SessionWindow::OpenSpeedMenu() const {
  return lastSpeedMenu_.data();
}

void SessionWindow::LoadSettingsFile(const std::string& file) {
  // The old settings are kept here because their InheritedFile is needed for the load below.
  std::unique_ptr<PrefData> old = session_->ReplacePrefs(nullptr);
  const DirectoryChoices& d = frame_.Ini().Dirs;
  try {
    LoadSessionSettings(file, old ? old->InheritedFile : std::string(),
                        session_->Character().Folder, session_->Prefs(),
                        SettingsDirectory{d.SetLoc, d.SetDir}, frame_.Ini().Context(),
                        &frame_.Ini());
  } catch (const std::exception& error) {
    // A failed load does not return: the old settings have already been replaced, so the window
    // and the lists must still be brought in line with the ones now in place.
    frame_.Questions().ShowMessage(error.what());
  }
  UpdateCharacterFile(file, true);
  ApplySettings();
  UpdateButtonBar();
  session_->ListChanges().Changed(kAllSettingsLists);
}

void SessionWindow::Load1Click() {
  const std::string file = ChooseSettingsFile(false);
  if (!file.empty()) LoadSettingsFile(file);
}

// Returns true only when the settings were written. Settings without a file name go through
// Save3Click, where cancelling the dialog gives false.
bool SessionWindow::Save2Click() {
  PrefData& prefs = session_->Prefs();
  if (prefs.FileName.empty()) return Save3Click();
  StoreWindowSettings();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    SaveSettings(SettingsFolder(), prefs, frame_.Ini().Context());
  } catch (const std::exception& error) {
    // The cursor is restored before the message, so the box does not appear under a wait cursor.
    // Qt stacks override cursors, so each way out must restore exactly once.
    QApplication::restoreOverrideCursor();
    frame_.Questions().ShowMessage(error.what());
    return false;
  }
  QApplication::restoreOverrideCursor();
  UpdateCharacterFile(prefs.FileName, false);
  return true;
}

bool SessionWindow::Save3Click() {
  const std::string file = ChooseSettingsFile(true);
  if (file.empty()) return false;
  StoreWindowSettings();
  try {
    SaveSettingsAs(SettingsFolder(), file, session_->Prefs(), frame_.Ini().Context());
  } catch (const std::exception& error) {
    frame_.Questions().ShowMessage(error.what());
    return false;
  }
  UpdateCharacterFile(file, false);
  return true;
}

void SessionWindow::ASCII1Click() {
  std::optional<std::string> file =
      frame_.Questions().ChooseOpenFile("Script Files (*.ksc *.KSC);;All Files (*)", std::string());
  if (!file) return;
  try {
    RunScriptFile(*file, session_->Prefs());
  } catch (const std::exception& error) {
    frame_.Questions().ShowMessage(error.what());
  }
  // Runs after a failure too, because a script may have changed some settings before it threw.
  ApplySettings();
  UpdateButtonBar();
}

void SessionWindow::Parse1Click() {
  session_->Prefs().ParseCommands = !session_->Prefs().ParseCommands;
}

void SessionWindow::EnableTriggers1Click() {
  // The stored flag means off, so TriggersChecked negates it for the menu's check mark.
  session_->Triggers().TriggersOff = !session_->Triggers().TriggersOff;
}

bool SessionWindow::ParseChecked() const {
  return session_->Prefs().ParseCommands;
}

bool SessionWindow::TriggersChecked() const {
  return !session_->Triggers().TriggersOff;
}

bool SessionWindow::TickChecked() const {
  return session_->Clock().TickRunning;
}

// ---------------------------------------------------------------- Actions

std::string SessionWindow::TextAtHand() const {
  // The terminal's selection comes first, then the input line's selection, then the whole input
  // line. The result can be empty, which AddTabWord1Click checks for.
  if (session_->UserOut().HasSelection()) return session_->UserOut().GetSelText();
  const std::string selected = frame_.UserIn().SelectedBytes();
  if (!selected.empty()) return selected;
  return frame_.UserIn().TextBytes();
}

void SessionWindow::MakeAlias1Click() {
  frame_.OpenDialog("Aliases", {0, TextAtHand(), ""});
}

void SessionWindow::MakeTrigger1Click() {
  const TermModel& term = session_->UserOut();
  // Only the terminal's selection is offered here; unlike for an alias, text in the input line is
  // not used.
  frame_.OpenDialog("Triggers", {0, term.HasSelection() ? term.GetSelText() : "", ""});
}

void SessionWindow::AddTabWord1Click() {
  const std::string text = TextAtHand();
  if (text.empty()) return;
  const std::string word = LastWordOf(text);
  session_->Prefs().AddTabWord(word);
  session_->EchoText(word + " added to tab completion list", session_->Prefs().InfoColor);
  // Without this the same selection would stay the first choice of TextAtHand for the next
  // command.
  session_->UserOut().ClearSelection();
}

// ------------------------------------------------------------- speed menu

void SessionWindow::UserOutRightPress() {
  speedMenuCancelled_ = false;
  // The 200 ms wait gives UserOutRDblClick time to cancel the menu. A further press during the
  // wait neither restarts it nor moves the menu from the place of the first press.
  if (speedMenuTimer_.isActive()) return;
  speedMenuAt_ = QCursor::pos();
  speedMenuTimer_.start(200);
}

void SessionWindow::ShowSpeedMenu() {
  // Backs up the stop() in UserOutRDblClick: once a double click has set the flag, no menu opens
  // even if this is still called.
  if (speedMenuCancelled_) return;
  QMenu* menu = new QMenu(this);
  // The window is the menu's parent, so without this each menu would stay in memory until the
  // window is destroyed.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (const SpeedMenuItem& item : SpeedMenuItems(*session_)) {
    if (item.tag == SpeedMenuItem::kSeparator) {
      menu->addSeparator();
      continue;
    }
    // The action's lambda outlives the loop and its temporary list, so it captures a copy of the
    // tag, not a reference to item.
    const int tag = item.tag;
    menu->addAction(Cp1252ToQString(item.caption), this, [this, tag] { SpeedMenuClick(tag); });
  }
  lastSpeedMenu_ = menu;
  // popup() returns at once, unlike exec(), and the choice arrives later through SpeedMenuClick.
  menu->popup(speedMenuAt_);
}

void SessionWindow::SpeedMenuClick(int tag) {
  if (tag == SpeedMenuItem::kEditMenu) {
    frame_.OpenDialog("SpeedMenu");
    return;
  }
  std::optional<std::string> command = SpeedMenuCommand(*session_, tag);
  // A caption without a matching command sends nothing: with 5 captions and 3 commands, tags 3 and
  // 4 end here.
  if (!command) return;
  // The chosen item becomes the one that UserOutRDblClick sends.
  if (session_->Prefs().RememberMenuItem)
    session_->Prefs().DblClickItem = static_cast<std::int16_t>(tag);
  frame_.SendCommandLine(*session_, *command);
}

void SessionWindow::UserOutRDblClick() {
  speedMenuCancelled_ = true;
  speedMenuTimer_.stop();
  // DblClickItem may be out of range for the current command list; SpeedMenuCommand then gives
  // none and nothing is sent.
  if (std::optional<std::string> command =
          SpeedMenuCommand(*session_, session_->Prefs().DblClickItem))
    frame_.SendCommandLine(*session_, *command);
}

}  // namespace tessel
