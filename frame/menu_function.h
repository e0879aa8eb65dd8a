#pragma once

// The menu function: any item of the frame's or the session window's menus,
// run by its path in words, so that scripts can do everything the menus do
// ("file|print|buffer", "view|preferences|colors", "window|automapper").
//
// A path is a menu word and an item, and for items with a submenu a
// sub-item, separated by "|"; the words compare in lower case (A-Z only).
// A path without "|", a word the menus do not have, or an item with a
// submenu given without its sub-item does nothing. The items of the edit,
// view, settings and actions menus act on the current session window and do
// nothing without one.

#include <optional>
#include <string_view>

namespace tessel {

enum class MenuAction {
  // File
  ConnectionWizard,
  Connect,
  Reconnect,
  Disconnect,
  NewLog,
  AppendLog,
  ToggleLog,
  CloseLog,
  PrintSetup,
  PrintBuffer,
  PrintSelected,
  PrintScreen,
  PrintScrollback,
  PrintColor,
  Exit,
  // Edit (session)
  Cut,
  Copy,
  Paste,
  SelectAll,
  Clear,
  Find,
  // View (session)
  Preferences,
  Colors,
  Font,
  Sounds,
  SpecialCharacters,
  Memory,
  Directories,
  Aliases,
  Variables,
  Triggers,
  MacroKeys,
  Buttons,
  TabCompletion,
  SpeedMenu,
  Speedwalking,
  Directions,
  // Settings (session)
  NewSettings,
  LoadSettings,
  SaveSettings,
  SaveSettingsAs,
  ImportScript,
  ImportSettings,
  ImportTintin,
  Export,
  Parse,
  EnableTriggers,
  // Actions (session)
  MakeAlias,
  MakeTrigger,
  DefineMacroKey,
  MakeButton,
  AddTabWord,
  TickTimer,
  SyncTimer,
  DefineStatusBar,
  // Window
  Tile,
  Cascade,
  Arrange,
  NextWindow,
  PrevWindow,
  Split,
  Refresh,
  ClearWindow,
  EmptyWindow,
  History,
  Editor,
  Status,
  AutoMapper,
  // Help
  HelpContents,
  HelpSearch,
  HelpReference,
  HelpGettingStarted,
  CommandWizard,
  FunctionWizard,
  StartupScreen,
  SendFeedback,
  About,
};

struct MenuTarget {
  MenuAction action;
  // The item acts on the current session window.
  bool session = false;
};

// The item a path names, or none.
std::optional<MenuTarget> FindMenuItem(std::string_view path);

// The name of the menu handler that runs an action ("Buffer1Click").
const char* MenuHandlerName(MenuAction action);

// What runs the items.
class MenuHandlers {
 public:
  virtual ~MenuHandlers() = default;
  virtual bool HasCurrentSession() const = 0;
  virtual void RunMenuAction(MenuAction action) = 0;
};

// Runs the item of the path, if the path names one that can run now.
void MenuFunction(std::string_view path, MenuHandlers& handlers);

}  // namespace tessel
