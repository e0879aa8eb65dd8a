// The frame's menu function: a menu item's path in words runs the item.

#include <QMdiArea>
#include <string>

#include "frame/menu_function.h"
#include "frame/parent_form.h"
#include "frame/session_menus.h"
#include "frame/session_window.h"
#include "session/clock/session_clock.h"

namespace tessel {

namespace {

// The receiver that the menu function calls back for one path. It holds references to the frame
// and the path, so it must not outlive either; MenuFunction below keeps it on the stack for a
// single call.
class FrameMenus : public MenuHandlers {
 public:
  FrameMenus(TParentForm& frame, const std::string& path) : frame_(frame), path_(path) {}

  bool HasCurrentSession() const override { return frame_.CurMUD() != nullptr; }

  // Offers the action to the frame, the current window and the dialog table in turn, stopping at
  // the first that returns true. An action known to two of them therefore runs only in the earlier
  // one.
  void RunMenuAction(MenuAction action) override {
    if (RunFrameItem(action)) return;
    // Without a window this step is skipped: Cut then finds no dialog row either and, unless the
    // frame took it, ends as the note below.
    if (SessionWindow* w = frame_.CurWindow(); w && RunSessionItem(action, *w)) return;
    if (OpenItemDialog(action)) return;
    frame_.Note("Menu " + path_ + ": not available yet");
  }

 private:
  // The frame's own items.
  bool RunFrameItem(MenuAction action) { return frame_.RunFrameAction(action); }

  // The items of the session window's menus that the window runs itself.
  static bool RunSessionItem(MenuAction action, SessionWindow& w) {
    // EditAction takes a plain number, so the enum value is cast in one place.
    auto edit = [&w](EditCommand c) { w.EditAction(static_cast<int>(c)); };
    switch (action) {
      case MenuAction::Cut:
        edit(EditCommand::Cut);
        return true;
      case MenuAction::Copy:
        edit(EditCommand::Copy);
        return true;
      case MenuAction::Paste:
        edit(EditCommand::Paste);
        return true;
      case MenuAction::SelectAll:
        edit(EditCommand::SelectAll);
        return true;
      case MenuAction::Clear:
        edit(EditCommand::Clear);
        return true;
      case MenuAction::Find:
        w.Find1Click();
        return true;
      case MenuAction::NewSettings:
        w.New2Click();
        return true;
      case MenuAction::LoadSettings:
        w.Load1Click();
        return true;
      case MenuAction::SaveSettings:
        w.Save2Click();
        return true;
      case MenuAction::SaveSettingsAs:
        w.Save3Click();
        return true;
      case MenuAction::ImportScript:
        w.ASCII1Click();
        return true;
      case MenuAction::Parse:
        w.Parse1Click();
        return true;
      case MenuAction::EnableTriggers:
        w.EnableTriggers1Click();
        return true;
      case MenuAction::MakeAlias:
        w.MakeAlias1Click();
        return true;
      case MenuAction::MakeTrigger:
        w.MakeTrigger1Click();
        return true;
      case MenuAction::AddTabWord:
        w.AddTabWord1Click();
        return true;
      case MenuAction::SyncTimer:
        // The timer belongs to the session's clock, so this call goes past the window to its
        // session.
        w.Session().Clock().TickStart1Click();
        return true;
      default:
        // False hands the action on to the dialog table. A case added above must return true, or
        // the search would go on after it ran.
        return false;
    }
  }

  // The items that open a dialog, as the menus open it.
  bool OpenItemDialog(MenuAction action) {
    struct Row {
      MenuAction action;
      const char* dialog;
      int index;
      const char* page;
    };
    // Rows may share a dialog and differ in the rest: Memory passes "Preferences", -1 and
    // "Memory", while Buttons and MakeButton differ in the index, 1 against 0.
    static constexpr Row kDialogs[] = {
        {MenuAction::Preferences, "Preferences", -1, "General"},
        {MenuAction::SpecialCharacters, "Preferences", -1, "Characters"},
        {MenuAction::Memory, "Preferences", -1, "Memory"},
        {MenuAction::Directories, "Preferences", -1, "Directories"},
        {MenuAction::Colors, "Colors", -1, ""},
        {MenuAction::Font, "Fonts", -1, ""},
        {MenuAction::Sounds, "Sounds", -1, ""},
        {MenuAction::Aliases, "Aliases", -1, ""},
        {MenuAction::Variables, "Variables", -1, ""},
        {MenuAction::Triggers, "Triggers", -1, ""},
        {MenuAction::MacroKeys, "MacroKeys", -1, ""},
        {MenuAction::Buttons, "Buttons", 1, ""},
        {MenuAction::TabCompletion, "TabWords", -1, ""},
        {MenuAction::SpeedMenu, "SpeedMenu", -1, ""},
        {MenuAction::Speedwalking, "Paths", -1, "Actions"},
        {MenuAction::Directions, "Directions", -1, ""},
        {MenuAction::ImportSettings, "ImportSettings", -1, ""},
        {MenuAction::ImportTintin, "ImportTintin", -1, ""},
        {MenuAction::Export, "Export", -1, ""},
        {MenuAction::DefineMacroKey, "KeyCapture", -1, ""},
        {MenuAction::MakeButton, "Buttons", 0, ""},
        {MenuAction::TickTimer, "TickTimer", -1, ""},
        {MenuAction::ConnectionWizard, "ConnectionWizard", -1, ""},
        {MenuAction::DefineStatusBar, "StatusDefinition", -1, ""},
    };
    for (const Row& row : kDialogs) {
      // The first matching row wins, so a second row for the same action would never be reached.
      if (row.action != action) continue;
      frame_.OpenDialog(row.dialog, {row.index, "", row.page});
      return true;
    }
    return false;
  }

  TParentForm& frame_;
  const std::string& path_;
};

}  // namespace

void TParentForm::MenuFunction(const std::string& itemPath) {
  FrameMenus menus(*this, itemPath);
  // The tessel:: is needed: inside this member the bare name would find the member itself, which
  // takes one argument, and not the free function.
  tessel::MenuFunction(itemPath, menus);
}

}  // namespace tessel
