/*
 * Feeds menu paths, words joined by "|", to MenuFunction and checks by name which handler they
 * reach. A recording MenuHandlers tells MenuFunction whether a session is current and notes the
 * actions it is asked to run, so no real window is involved. Runs wraps one such call and turns
 * the record into a single string, empty when nothing ran. The first test walks a table of paths
 * with a session present; the second takes the session away and shows which menus stop working and
 * which do not.
 */
#include "frame/menu_function.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessel {
namespace {

// Records the handlers the menu function runs.
class RecordingMenus : public MenuHandlers {
 public:
  // What HasCurrentSession answers. It has to be set before MenuFunction is called, as Runs does.
  bool session = true;
  std::vector<std::string> ran;
  bool HasCurrentSession() const override { return session; }
  // Stores the handler's name instead of the enum value, so the tables can hold plain text and a
  // failed comparison prints something readable.
  void RunMenuAction(MenuAction action) override { ran.push_back(MenuHandlerName(action)); }
};

// The handler a path runs: "" when it runs none.
std::string Runs(const std::string& path, bool session) {
  // A fresh recorder for one path, so nothing left from an earlier path can be taken for its
  // result.
  RecordingMenus menus;
  menus.session = session;
  MenuFunction(path, menus);
  // A path may run one handler at most. This is an EXPECT because gtest's fatal ASSERT macros need
  // a function returning void; after a failure the first handler is still returned.
  EXPECT_LE(menus.ran.size(), 1u) << path;
  return menus.ran.empty() ? "" : menus.ran.front();
}

// Letter case in a path does not matter: "FILE|EXIT" and "File|Print|Buffer" are found like their
// lower-case neighbours. Blanks do count, so "file| exit" finds nothing.
TEST(MenuFunction, PathsReachTheirHandlers) {
  struct Case {
    const char* path;
    const char* handler;
  };
  // Different paths may share a handler. "file|disconnect" and "file|close window" both give
  // Disconnect1Click, and "edit|clear" and "window|clear" both give Clear1Click. An item with a
  // submenu needs a third word: "file|print" runs nothing while "file|print|buffer" runs
  // Buffer1Click. An item without one refuses a third word, as "file|exit|now" shows.
  const Case cases[] = {
      {"file|connection wizard", "ConnectionWizard1Click"},
      {"file|another char", "Connect1Click"},
      {"file|reconnect", "Reconnect1Click"},
      {"file|disconnect", "Disconnect1Click"},
      {"file|close window", "Disconnect1Click"},
      {"file|new log", "NewLog1Click"},
      {"file|append log", "AppendLog1Click"},
      {"file|log", "ToggleLogClick"},
      {"file|close log", "CloseLog1Click"},
      {"file|print setup", "PrintSetup1Click"},
      {"File|Print|Buffer", "Buffer1Click"},
      {"file|print|selected", "Selected1Click"},
      {"file|print|screen", "Screen1Click"},
      {"file|print|scrollback", "Scrollback1Click"},
      {"file|print|color", "Color1Click"},
      {"FILE|EXIT", "Exit1Click"},
      {"edit|cut", "Cut1Click"},
      {"edit|copy", "Copy1Click"},
      {"edit|paste", "Paste1Click"},
      {"edit|all", "SelectAll1Click"},
      {"edit|clear", "Clear1Click"},
      {"edit|find", "Find1Click"},
      {"view|preferences|general", "Preferences1Click"},
      {"view|preferences|colors", "Colors1Click"},
      {"view|preferences|fonts", "Font1Click"},
      {"view|preferences|sounds", "Sounds1Click"},
      {"view|preferences|special characters", "SpecialCharacters1Click"},
      {"view|preferences|memory", "Memory1Click"},
      {"view|preferences|directories", "Directories1Click"},
      {"view|aliases", "Aliases1Click"},
      {"view|variables", "Variables1Click"},
      {"view|triggers", "Triggers1Click"},
      {"view|macro keys", "MacroKeys1Click"},
      {"view|buttons", "Buttons1Click"},
      {"view|tab completion", "TabCompletion1Click"},
      {"view|speed menu", "SpeedMenu1Click"},
      {"view|speed walking", "Speedwalking1Click"},
      {"view|directions", "Directions1Click"},
      {"settings|new", "New2Click"},
      {"settings|load", "Load1Click"},
      {"settings|save", "Save2Click"},
      {"settings|save as", "Save3Click"},
      {"settings|import|script", "ASCII1Click"},
      {"settings|import|ASCII", "ASCII1Click"},
      {"settings|import|settings", "Settings2Click"},
      {"settings|import|tintin", "Tintin1Click"},
      {"settings|export", "Export1Click"},
      {"settings|parse", "Parse1Click"},
      {"settings|enable triggers", "EnableTriggers1Click"},
      {"actions|make alias", "MakeAlias1Click"},
      {"actions|make trigger", "MakeTrigger1Click"},
      {"actions|define macro key", "Macros1Click"},
      {"actions|make button", "MakeButton1Click"},
      {"actions|add tab word", "AddTabWord1Click"},
      {"actions|speedwalking", "Speedwalking1Click"},
      {"actions|tick timer", "TickTimer1Click"},
      {"actions|sync timer", "TickStart1Click"},
      {"actions|define status bar", "DefineStatusBar1Click"},
      {"window|tile", "Tile1Click"},
      {"window|cascade", "Cascade1Click"},
      {"window|arrange", "Arrange1Click"},
      {"window|next", "Next1Click"},
      {"window|prev", "Prev1Click"},
      {"window|split", "Freeze1Click"},
      {"window|refresh", "Refresh1Click"},
      {"window|clear", "Clear1Click"},
      {"window|empty", "Empty1Click"},
      {"window|history", "History1Click"},
      {"window|editor", "CommandBuffer2Click"},
      {"window|status", "Status1Click"},
      {"Window|AutoMapper", "AutoMapper1Click"},
      {"help|contents", "Contents1Click"},
      {"help|search", "Search1Click"},
      {"help|reference", "Reference1Click"},
      {"help|getting started", "GettingStarted1Click"},
      {"help|command wizard", "CommandWizard1Click"},
      {"help|function wizard", "FunctionWizard1Click"},
      {"help|startup screen", "StartupScreen1Click"},
      {"help|send feedback", "SendFeedback1Click"},
      {"help|about", "About1Click"},
      // Nothing for a menu alone, a word not in the menus, an item with a
      // submenu but no sub-item, a sub-item it does not have, or blanks
      // around the words.
      {"file", ""},
      {"file|", ""},
      {"view|nonsense", ""},
      {"nonsense|exit", ""},
      {"file|print", ""},
      {"view|preferences", ""},
      {"file|print|everything", ""},
      {"file|exit|now", ""},
      {"file| exit", ""},
      {"", ""},
  };
  // The session is present for the whole table, so an empty result comes from the path itself and
  // not from a missing session.
  for (const Case& c : cases) EXPECT_EQ(Runs(c.path, true), c.handler) << c.path;
}

TEST(MenuFunction, SessionMenusNeedACurrentSession) {
  // These five paths have handlers in the table above, so an empty result here is due to the
  // missing session. They cover items of the edit, view, settings and actions menus.
  for (const char* path : {"edit|copy", "view|preferences|colors", "settings|save",
                           "actions|make alias", "view|speed walking"})
    EXPECT_EQ(Runs(path, false), "") << path;
  // The frame's own menus run without one.
  EXPECT_EQ(Runs("window|tile", false), "Tile1Click");
  EXPECT_EQ(Runs("file|exit", false), "Exit1Click");
  EXPECT_EQ(Runs("help|about", false), "About1Click");
}

}  // namespace
}  // namespace tessel
