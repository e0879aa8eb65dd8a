/*
 * Runs menu items by their path, as words joined by bars, and checks which of them act with a
 * session and without one. DialogLog puts its own handlers in place of the named dialogs, so a
 * path that should open a dialog leaves a line of text instead. The paths are given both straight
 * to the frame and through a session's #menu command, and both must end at the same items.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/frame/frame_fixture.h"

namespace tessel {
namespace {

using test::FrameRig;
using test::ScreenHas;

// The dialogs the frame opened, as "name index page (session)".
struct DialogLog {
  // The handlers keep a pointer to this object, so it must stay where it is for as long as the
  // frame may open one of these dialogs.
  void Watch(TParentForm& frame, const std::vector<std::string>& names) {
    for (const std::string& name : names)
      frame.Dialogs().Register(
          name, [this, name](TParentForm&, TMUDForm* session, const DialogRequest& r) {
            opened.push_back(name + " " + std::to_string(r.index) + " " + r.page +
                             (session ? " (session)" : ""));
          });
  }
  std::vector<std::string> opened;
};

TEST(FrameMenus, MenuPathsRunTheItemsOfTheCurrentSession) {
  FrameRig rig;
  rig.frame->show();
  SessionWindow* window = rig.frame->NewWindow("Bob", "", "", "", nullptr, true, false);
  ASSERT_NE(window, nullptr);
  DialogLog log;
  log.Watch(*rig.frame, {"Colors", "Preferences", "Buttons", "Paths"});

  rig.frame->MenuFunction("view|preferences|colors");
  rig.frame->MenuFunction("VIEW|Preferences|Memory");
  rig.frame->MenuFunction("actions|make button");
  rig.frame->MenuFunction("actions|speedwalking");
  rig.frame->MenuFunction("view|speed walking");
  // The command language reaches the same items.
  window->Session().ExecuteCommand("#menu {view|preferences|general}");
  // An empty page leaves two spaces in a row, as in "Colors -1  (session)". The index is -1 except
  // for "make button", which asks for 0. Both spellings of speed walking lead to the same page.
  EXPECT_EQ(log.opened, (std::vector<std::string>{
                            "Colors -1  (session)", "Preferences -1 Memory (session)",
                            "Buttons 0  (session)", "Paths -1 Actions (session)",
                            "Paths -1 Actions (session)", "Preferences -1 General (session)"}));

  const bool parsing = window->ParseChecked();
  // This path flips a setting and opens no dialog, so the new state is compared with the one read
  // before.
  rig.frame->MenuFunction("settings|parse");
  EXPECT_NE(window->ParseChecked(), parsing);

  // Words the menus do not have do nothing.
  log.opened.clear();
  // Some of these stop at a menu or submenu and others name no item; none may open a dialog.
  for (const char* path : {"file", "view|nonsense", "file|print", "view|preferences"})
    rig.frame->MenuFunction(path);
  EXPECT_TRUE(log.opened.empty());
  EXPECT_FALSE(ScreenHas(window->Session().UserOut(), "Menu file: not available yet"));
  rig.frame->MenuFunction("window|automapper");
  EXPECT_NE(window->MapWindow(), nullptr);
}

TEST(FrameMenus, WithoutASessionOnlyTheFramesOwnItemsRun) {
  FrameRig rig;
  rig.frame->show();
  DialogLog log;
  log.Watch(*rig.frame, {"Colors", "Preferences"});
  // "Colors" has a handler here, so an empty log means that the frame held the item back for lack
  // of a session.
  rig.frame->MenuFunction("view|preferences|colors");
  rig.frame->MenuFunction("edit|copy");
  EXPECT_TRUE(log.opened.empty());

  rig.frame->MenuFunction("FILE|EXIT");
  // The window need not be gone when the call returns, so the test waits for it to disappear.
  EXPECT_TRUE(test::WaitUntil([&] { return !rig.frame->isVisible(); }, test::kWaitMs));
}

}  // namespace
}  // namespace tessel
