/*
 * Finds a menu item by its path in a constant table and hands its action to the caller's
 * MenuHandlers. FindMenuItem splits and lowers the path and compares it with the rows;
 * MenuFunction adds the check for a current session and runs the action. MenuHandlerName reads the
 * same table the other way, from action to handler name. Nothing is changed or remembered between
 * calls.
 */
#include "frame/menu_function.h"

#include <string>

#include "core/strings.h"

namespace tessel {

namespace {

// One path and what it leads to. The words must be written in lower case, because the path is
// lowered before the comparison and a capital here would never match.
struct MenuRow {
  const char* menu;
  const char* item;
  const char* sub;  // "" for an item without a submenu
  // Several rows may share an action: "file|disconnect" and "file|close window" both give
  // Disconnect.
  MenuAction action;
  // Used only by MenuHandlerName, not to run the item. Rows with the same action need the same
  // name here, since the first one found is returned.
  const char* handler;
};

using A = MenuAction;

// Every item the menu function reaches, with the handler that runs it.
constexpr MenuRow kRows[] = {
    {"file", "connection wizard", "", A::ConnectionWizard, "ConnectionWizard1Click"},
    {"file", "another char", "", A::Connect, "Connect1Click"},
    {"file", "reconnect", "", A::Reconnect, "Reconnect1Click"},
    {"file", "disconnect", "", A::Disconnect, "Disconnect1Click"},
    {"file", "close window", "", A::Disconnect, "Disconnect1Click"},
    {"file", "new log", "", A::NewLog, "NewLog1Click"},
    {"file", "append log", "", A::AppendLog, "AppendLog1Click"},
    {"file", "log", "", A::ToggleLog, "ToggleLogClick"},
    {"file", "close log", "", A::CloseLog, "CloseLog1Click"},
    {"file", "print setup", "", A::PrintSetup, "PrintSetup1Click"},
    {"file", "print", "buffer", A::PrintBuffer, "Buffer1Click"},
    {"file", "print", "selected", A::PrintSelected, "Selected1Click"},
    {"file", "print", "screen", A::PrintScreen, "Screen1Click"},
    {"file", "print", "scrollback", A::PrintScrollback, "Scrollback1Click"},
    {"file", "print", "color", A::PrintColor, "Color1Click"},
    {"file", "exit", "", A::Exit, "Exit1Click"},

    {"edit", "cut", "", A::Cut, "Cut1Click"},
    {"edit", "copy", "", A::Copy, "Copy1Click"},
    {"edit", "paste", "", A::Paste, "Paste1Click"},
    {"edit", "all", "", A::SelectAll, "SelectAll1Click"},
    {"edit", "clear", "", A::Clear, "Clear1Click"},
    {"edit", "find", "", A::Find, "Find1Click"},

    {"view", "preferences", "general", A::Preferences, "Preferences1Click"},
    {"view", "preferences", "colors", A::Colors, "Colors1Click"},
    {"view", "preferences", "fonts", A::Font, "Font1Click"},
    {"view", "preferences", "sounds", A::Sounds, "Sounds1Click"},
    {"view", "preferences", "special characters", A::SpecialCharacters, "SpecialCharacters1Click"},
    {"view", "preferences", "memory", A::Memory, "Memory1Click"},
    {"view", "preferences", "directories", A::Directories, "Directories1Click"},
    {"view", "aliases", "", A::Aliases, "Aliases1Click"},
    {"view", "variables", "", A::Variables, "Variables1Click"},
    {"view", "triggers", "", A::Triggers, "Triggers1Click"},
    {"view", "macro keys", "", A::MacroKeys, "MacroKeys1Click"},
    {"view", "buttons", "", A::Buttons, "Buttons1Click"},
    {"view", "tab completion", "", A::TabCompletion, "TabCompletion1Click"},
    {"view", "speed menu", "", A::SpeedMenu, "SpeedMenu1Click"},
    {"view", "speed walking", "", A::Speedwalking, "Speedwalking1Click"},
    {"view", "directions", "", A::Directions, "Directions1Click"},

    {"settings", "new", "", A::NewSettings, "New2Click"},
    {"settings", "load", "", A::LoadSettings, "Load1Click"},
    {"settings", "save", "", A::SaveSettings, "Save2Click"},
    {"settings", "save as", "", A::SaveSettingsAs, "Save3Click"},
    {"settings", "import", "script", A::ImportScript, "ASCII1Click"},
    {"settings", "import", "ascii", A::ImportScript, "ASCII1Click"},
    {"settings", "import", "settings", A::ImportSettings, "Settings2Click"},
    {"settings", "import", "tintin", A::ImportTintin, "Tintin1Click"},
    {"settings", "export", "", A::Export, "Export1Click"},
    {"settings", "parse", "", A::Parse, "Parse1Click"},
    {"settings", "enable triggers", "", A::EnableTriggers, "EnableTriggers1Click"},

    {"actions", "make alias", "", A::MakeAlias, "MakeAlias1Click"},
    {"actions", "make trigger", "", A::MakeTrigger, "MakeTrigger1Click"},
    {"actions", "define macro key", "", A::DefineMacroKey, "Macros1Click"},
    {"actions", "make button", "", A::MakeButton, "MakeButton1Click"},
    {"actions", "add tab word", "", A::AddTabWord, "AddTabWord1Click"},
    {"actions", "speedwalking", "", A::Speedwalking, "Speedwalking1Click"},
    {"actions", "tick timer", "", A::TickTimer, "TickTimer1Click"},
    {"actions", "sync timer", "", A::SyncTimer, "TickStart1Click"},
    {"actions", "define status bar", "", A::DefineStatusBar, "DefineStatusBar1Click"},

    {"window", "tile", "", A::Tile, "Tile1Click"},
    {"window", "cascade", "", A::Cascade, "Cascade1Click"},
    {"window", "arrange", "", A::Arrange, "Arrange1Click"},
    {"window", "next", "", A::NextWindow, "Next1Click"},
    {"window", "prev", "", A::PrevWindow, "Prev1Click"},
    {"window", "split", "", A::Split, "Freeze1Click"},
    {"window", "refresh", "", A::Refresh, "Refresh1Click"},
    {"window", "clear", "", A::ClearWindow, "Clear1Click"},
    {"window", "empty", "", A::EmptyWindow, "Empty1Click"},
    {"window", "history", "", A::History, "History1Click"},
    {"window", "editor", "", A::Editor, "CommandBuffer2Click"},
    {"window", "status", "", A::Status, "Status1Click"},
    {"window", "automapper", "", A::AutoMapper, "AutoMapper1Click"},

    {"help", "contents", "", A::HelpContents, "Contents1Click"},
    {"help", "search", "", A::HelpSearch, "Search1Click"},
    {"help", "reference", "", A::HelpReference, "Reference1Click"},
    {"help", "getting started", "", A::HelpGettingStarted, "GettingStarted1Click"},
    {"help", "command wizard", "", A::CommandWizard, "CommandWizard1Click"},
    {"help", "function wizard", "", A::FunctionWizard, "FunctionWizard1Click"},
    {"help", "startup screen", "", A::StartupScreen, "StartupScreen1Click"},
    {"help", "send feedback", "", A::SendFeedback, "SendFeedback1Click"},
    {"help", "about", "", A::About, "About1Click"},
};

// The menu alone decides. "edit|clear" needs a session while "window|clear" does not, so
// MenuFunction passes on file, window and help items even when no session is current.
bool SessionMenu(std::string_view menu) {
  return menu == "edit" || menu == "view" || menu == "settings" || menu == "actions";
}

}  // namespace

// "File|Print|Buffer" becomes menu "file", item "print" and sub-item "buffer". Blanks are not
// trimmed, so "file| exit" finds nothing.
std::optional<MenuTarget> FindMenuItem(std::string_view path) {
  const std::size_t bar = path.find('|');
  if (bar == std::string_view::npos) return std::nullopt;
  const std::string menu = LowerAscii(path.substr(0, bar));
  std::string item = LowerAscii(path.substr(bar + 1));
  std::string sub;
  // Only the first two bars split the path; a third stays inside the sub-item, which then matches
  // no row.
  if (std::size_t second = item.find('|'); second != std::string::npos) {
    // The sub-item must be copied before the resize below cuts it off.
    sub = item.substr(second + 1);
    item.resize(second);
  }
  for (const MenuRow& row : kRows) {
    // All three words must agree. "file|print" fails because its sub-item is empty and the print
    // rows have one, while "file|exit|" still finds Exit, since nothing follows its second bar.
    if (menu == row.menu && item == row.item && sub == row.sub)
      return MenuTarget{row.action, SessionMenu(menu)};
  }
  return std::nullopt;
}

// Gives the name from the first row with the action, or an empty string when no row has it. The
// result points to constant text, so the caller does not free it and may keep it.
const char* MenuHandlerName(MenuAction action) {
  for (const MenuRow& row : kRows)
    if (row.action == action) return row.handler;
  return "";
}

void MenuFunction(std::string_view path, MenuHandlers& handlers) {
  std::optional<MenuTarget> target = FindMenuItem(path);
  // An unknown path and a missing session both end silently, and the caller is not told which. The
  // session is asked about only for items that need one.
  if (!target || (target->session && !handlers.HasCurrentSession())) return;
  handlers.RunMenuAction(target->action);
}

}  // namespace tessel
