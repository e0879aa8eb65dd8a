/*
 * Runs the whole frame against loopback servers and scripted answers to its questions. Typed lines
 * go in through the input line and are looked for in what a server received, while text sent by a
 * server is looked for on a session's screen. Other tests cover the life of session windows: tabs,
 * saving on close, disconnecting, and sub-windows that depend on a main window. Network results
 * are mostly awaited with WaitUntil, since they need the event loop to run. The settings folder is
 * the rig's temporary folder, so files written on close can be checked there.
 */
#include "frame/parent_form.h"

#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QTabBar>
#include <QTest>

#include "core/mud_file.h"
#include "frame/frame_icons.h"
#include "frame/input_line.h"
#include "frame/session_window.h"
#include "session/net/connection.h"
#include "terminal/view/tterm.h"
#include "tests/frame/frame_fixture.h"

namespace tessel {
namespace {

using test::FrameRig;
using test::kWaitMs;
using test::LoopbackServer;
using test::ScreenHas;
using test::WaitUntil;

// Replaces whatever the input line holds and presses Return, so a line goes through the same
// handling as one typed by the user.
void Type(TParentForm& f, const std::string& line) {
  f.UserIn().setText(QString::fromStdString(line));
  QTest::keyClick(&f.UserIn(), Qt::Key_Return);
}

TEST(ParentForm, ConnectsShowsTheGameAndSendsTypedLines) {
  FrameRig rig;
  TParentForm& f = *rig.frame;
  {
    // A trigger of the settings every session starts from answers the goblin.
    PrefData defaults;
    // Saved before ConnectTo, since the new session reads its triggers from these defaults.
    defaults.SetTrigger("A goblin arrives.", "kill goblin", "");
    defaults.FileName = "DEFAULT.MUD";
    SaveSettings(rig.paths.UserFolder(), defaults, rig.paths);
  }
  f.show();
  LoopbackServer server;
  SessionWindow* w = f.ConnectTo("127.0.0.1", server.Port());
  ASSERT_NE(w, nullptr);
  // Proves that the defaults were loaded; without the trigger, the goblin check further down would
  // just time out.
  ASSERT_EQ(w->Session().Prefs().Triggers.Count(), 1);
  // The server must have accepted the client before Send(0, ...) can address it, and the session
  // must know it is connected before a line is typed. The two ends may get there at different
  // moments, so both are awaited.
  ASSERT_TRUE(WaitUntil([&] { return server.clients.size() == 1; }, kWaitMs));
  ASSERT_TRUE(WaitUntil([&] { return w->Session().IsConnected(); }, kWaitMs));
  EXPECT_EQ(f.CurMUD(), &w->Session());

  // The colour codes split the line after "Hello". The screen is expected to hold the plain text
  // "Hello there" without them.
  server.Send(0, "\x1b[1;31mHello\x1b[0m there\r\n");
  ASSERT_TRUE(WaitUntil([&] { return ScreenHas(w->Session().UserOut(), "Hello there"); }, kWaitMs));

  Type(f, "look");
  ASSERT_TRUE(
      WaitUntil([&] { return server.received[0].find("look\r\n") != std::string::npos; }, kWaitMs));
  EXPECT_EQ(f.History().Entry(0), std::optional<std::string>("look"));

  server.Send(0, "A goblin arrives.\r\n");
  // Nobody typed this command, so its arrival shows that the trigger fired on the server's line.
  EXPECT_TRUE(WaitUntil(
      [&] { return server.received[0].find("kill goblin\r\n") != std::string::npos; }, kWaitMs));
  // Escape empties the input line.
  f.UserIn().setText("half typed");
  QTest::keyClick(&f.UserIn(), Qt::Key_Escape);
  // Polled instead of checked at once, which allows the line to be emptied after the key event has
  // returned.
  EXPECT_TRUE(WaitUntil([&] { return f.UserIn().text().isEmpty(); }, kWaitMs));
}

TEST(ParentForm, TwoSessionsShowTabsAndLinesReachTheSessionsTheyName) {
  FrameRig rig;
  TParentForm& f = *rig.frame;
  f.show();
  LoopbackServer first, second;
  SessionWindow* a = f.ConnectTo("127.0.0.1", first.Port());
  ASSERT_TRUE(WaitUntil([&] { return a->Session().IsConnected(); }, kWaitMs));
  // One session shows no tabs; the second one brings the tab row up with two.
  EXPECT_FALSE(f.WindowSet().isVisible());
  SessionWindow* b = f.ConnectTo("127.0.0.1", second.Port());
  ASSERT_TRUE(WaitUntil([&] { return b->Session().IsConnected(); }, kWaitMs));
  EXPECT_TRUE(f.WindowSet().isVisible());
  ASSERT_EQ(f.WindowSet().count(), 2);
  // The session connected last becomes the current one.
  EXPECT_EQ(f.CurMUD(), &b->Session());

  // The inactive session's text arrives in its own window.
  first.Send(0, "news\r\n");
  ASSERT_TRUE(WaitUntil([&] { return ScreenHas(a->Session().UserOut(), "news"); }, kWaitMs));
  // Checked after the text has reached the first window, so its absence here is not a matter of
  // too little time.
  EXPECT_FALSE(ScreenHas(b->Session().UserOut(), "news"));

  Type(f, "#all say hi");
  // The second session is current, yet the prefix "1:" sends this line to the first. It is typed
  // last, and one connection keeps its order, so once it has reached the first server "say hi" has
  // arrived there too.
  Type(f, "1:say only one");
  ASSERT_TRUE(WaitUntil(
      [&] { return first.received[0].find("say only one\r\n") != std::string::npos; }, kWaitMs));
  EXPECT_NE(first.received[0].find("say hi\r\n"), std::string::npos);
  EXPECT_NE(second.received[0].find("say hi\r\n"), std::string::npos);
  EXPECT_EQ(second.received[0].find("only one"), std::string::npos);

  // The server closing its side shows on the tab.
  second.clients[0]->disconnectFromHost();
  ASSERT_TRUE(WaitUntil([&] { return !b->Session().IsConnected(); }, kWaitMs));
  // Tabs count from 0, so 1 is the second session. State 3 goes together with the "[disconnected]"
  // hint.
  EXPECT_TRUE(WaitUntil([&] { return f.WindowSet().TabState(1) == 3; }, kWaitMs))
      << f.WindowSet().TabState(1);
  EXPECT_TRUE(f.TabHint(1).endsWith(" [disconnected]")) << f.TabHint(1).toStdString();
}

// Three offline windows with changed settings; the second one's save
// question is answered with the given answer.
struct CloseCase {
  FrameQuestions::SaveAnswer second;
  // What CloseAllSessions should return for that answer.
  bool allClosed;
};

TEST(ParentForm, TheCloseWalkStopsAtTheFirstSessionThatRefuses) {
  // With Cancel, "one" closes, "two" refuses and the walk ends: two questions asked, two windows
  // left. With No, the three windows are asked in turn and close.
  for (const CloseCase& c : {CloseCase{FrameQuestions::SaveAnswer::Cancel, false},
                             CloseCase{FrameQuestions::SaveAnswer::No, true}}) {
    FrameRig rig;
    TParentForm& f = *rig.frame;
    // With Autosave on, closing would write the changed settings without a question, and there
    // would be nothing to answer.
    f.Autosave = false;
    f.show();
    std::vector<SessionWindow*> windows;
    for (const char* name : {"one", "two", "three"}) {
      SessionWindow* w = f.NewWindow(name, "", "", "", nullptr, true, false);
      w->Session().Prefs().FileName = std::string(name) + ".mud";
      // Modified settings with a file name are what make the close ask about saving.
      w->Session().Prefs().Modified = true;
      windows.push_back(w);
    }
    // Taken in the order the questions come. In the Cancel round the third answer is left over.
    rig.questions->saveAnswers = {FrameQuestions::SaveAnswer::No, c.second,
                                  FrameQuestions::SaveAnswer::No};
    const bool closed = f.CloseAllSessions();
    EXPECT_EQ(closed, c.allClosed);
    if (!c.allClosed) {
      // The first went, the second refused, the third was never asked.
      ASSERT_EQ(f.WindowList().size(), 2u);
      EXPECT_EQ(f.WindowList()[0]->WindowName(), "two");
      EXPECT_EQ(f.WindowList()[1]->WindowName(), "three");
      EXPECT_EQ(rig.questions->asked.size(), 2u);
      EXPECT_EQ(f.CloseState, 0);
      // The program goes on: the clock runs again.
      EXPECT_FALSE(f.Closing());
      EXPECT_EQ(f.WindowSet().count(), 2);
    } else {
      EXPECT_TRUE(f.WindowList().empty());
      EXPECT_EQ(rig.questions->asked.size(), 3u);
      // No was answered: nothing was written.
      EXPECT_FALSE(std::filesystem::exists(rig.dir.path() / "two.mud"));
    }
  }
}

TEST(ParentForm, ClosingASessionWithAutosaveWritesItsSettingsWithoutAsking) {
  FrameRig rig;
  TParentForm& f = *rig.frame;
  f.Autosave = true;
  f.show();
  SessionWindow* w = f.NewWindow("one", "", "", "", nullptr, true, false);
  w->Session().Prefs().FileName = "one.mud";
  w->Session().Prefs().Modified = true;
  // The return value tells whether the close was accepted. The window leaves WindowList with it,
  // so w is not used after this line.
  ASSERT_TRUE(w->SubWindow()->close());
  EXPECT_TRUE(rig.questions->asked.empty());
  EXPECT_TRUE(f.WindowList().empty());
  // The settings folder is the current folder by default.
  EXPECT_TRUE(std::filesystem::exists(rig.dir.path() / "one.mud"));
}

TEST(ParentForm, DisconnectAsksAndClosesAWindowThatIsNotConnected) {
  FrameRig rig;
  TParentForm& f = *rig.frame;
  f.show();
  LoopbackServer server;
  SessionWindow* w = f.ConnectTo("127.0.0.1", server.Port());
  ASSERT_TRUE(WaitUntil([&] { return w->Session().IsConnected(); }, kWaitMs));
  // The answers are replaced before each of the two calls that ask. False keeps the connection;
  // true drops it but leaves the window open for the third call.
  rig.questions->confirmAnswers = {false};
  f.Disconnect1Click(w);
  ASSERT_EQ(rig.questions->asked.size(), 1u);
  // Searching backwards from position 0 can match at the very start only, so this tests for a
  // prefix.
  EXPECT_EQ(rig.questions->asked[0].rfind("confirm Disconnect from ", 0), 0u);
  EXPECT_TRUE(w->Session().IsConnected());
  rig.questions->confirmAnswers = {true};
  f.Disconnect1Click(w);
  EXPECT_FALSE(w->Session().IsConnected());
  ASSERT_EQ(f.WindowList().size(), 1u);
  // Not connected: the same menu item closes the window.
  f.Disconnect1Click(w);
  EXPECT_TRUE(f.WindowList().empty());
}

TEST(ParentForm, SubWindowsTakeTheirMainWindowsColoursAndGoWithIt) {
  FrameRig rig;
  TParentForm& f = *rig.frame;
  f.show();
  SessionWindow* main = f.NewWindow("main", "", "", "", nullptr, true, false);
  // Set before the sub-window is made, because its colours are checked right after NewWindow.
  // Entry 3 has to turn up in the sub-window's Foreground[3], and the kColorSetInfo entry in its
  // InfoColor.
  main->Session().Prefs().OwnColors[3] = 0x123456;
  main->Session().Prefs().OwnColors[kColorSetInfo] = 12;
  SessionWindow* sub = f.NewWindow("chat", "missing", "", "", main, false, true);
  EXPECT_EQ(sub->ParentSession(), main);
  EXPECT_EQ(sub->Session().Prefs().Foreground[3], 0x123456);
  EXPECT_EQ(sub->Session().Prefs().InfoColor, 12);
  // The main window's settings keep a list of its sub-windows, so "chat" is entered there as well.
  ASSERT_EQ(main->Session().Prefs().Windows.Count(), 1);
  EXPECT_EQ(main->Session().Prefs().Windows.Get(0)->Name, "chat");
  // Not activated: the main window stays current.
  EXPECT_EQ(f.CurMUD(), &main->Session());
  // A session is found by the beginning of its name or by its number counted from 1, so "ch" and
  // "2" both lead to "chat".
  EXPECT_EQ(f.FindMUD("ch"), &sub->Session());
  EXPECT_EQ(f.FindMUD("2"), &sub->Session());
  // Closing the main window takes the sub-window along; the list would otherwise still hold
  // "chat".
  main->SubWindow()->close();
  EXPECT_TRUE(f.WindowList().empty());
}

}  // namespace
}  // namespace tessel
