#include <gtest/gtest.h>

#include <QTest>

#include "core/char_db.h"
#include "core/file_io.h"
#include "frame/input_line.h"
#include "frame/login_capture.h"
#include "frame/parent_form.h"
#include "frame/session_window.h"
#include "tests/frame/frame_fixture.h"

namespace tessel {
namespace {

using test::FrameRig;
using test::kWaitMs;
using test::LoopbackServer;
using test::WaitUntil;

TEST(LoginCapture, ShortAnswersNameAndPasswordWithTheirPrompts) {
  LoginCapture c;
  EXPECT_FALSE(c.Capture("y", "Are you new? ", ';'));
  EXPECT_FALSE(c.Capture("", "", ';'));
  EXPECT_FALSE(c.Capture("Bob", "By what name? ", ';'));
  EXPECT_EQ(c.Step, 1);
  EXPECT_TRUE(c.Capture("secret", "Password: ", ';'));
  EXPECT_EQ(c.Fields.initial, "y;#CR");
  EXPECT_EQ(c.Fields.namePrompt, "By what name? ");
  EXPECT_EQ(c.Fields.name, "Bob");
  EXPECT_EQ(c.Fields.passPrompt, "Password: ");
  EXPECT_EQ(c.Fields.password, "secret");

  // Name and password on one line skip the password step.
  LoginCapture one;
  EXPECT_TRUE(one.Capture("connect Bob secret", "", ';'));
  one.SplitLoginName(';');
  EXPECT_EQ(one.Fields.initial, "connect");
  EXPECT_EQ(one.Fields.name, "Bob");
  EXPECT_EQ(one.Fields.password, "secret");
}

TEST(LoginCapture, ALoginTypedByHandLogsInByItselfNextTime) {
  FrameRig rig;
  TParentForm& f = *rig.frame;
  f.show();
  rig.questions->autologinAnswers = {1};
  LoopbackServer server;
  SessionWindow* w = f.ConnectTo("127.0.0.1", server.Port());
  ASSERT_TRUE(WaitUntil([&] { return w->Session().IsConnected(); }, kWaitMs));
  auto type = [&](const char* text) {
    f.UserIn().setText(text);
    QTest::keyClick(&f.UserIn(), Qt::Key_Return);
  };
  server.Send(0, "By what name? ");
  ASSERT_TRUE(
      WaitUntil([&] { return CurrentPromptLine(w->Session()) == "By what name? "; }, kWaitMs));
  type("Bob");
  ASSERT_TRUE(
      WaitUntil([&] { return server.received[0].find("Bob\r\n") != std::string::npos; }, kWaitMs));
  server.Send(0, "\r\nPassword: ");
  ASSERT_TRUE(WaitUntil([&] { return CurrentPromptLine(w->Session()) == "Password: "; }, kWaitMs));
  type("secret");
  ASSERT_TRUE(WaitUntil([&] { return server.received[0].find("secret\r\n") != std::string::npos; },
                        kWaitMs));

  ASSERT_EQ(
      std::count(rig.questions->asked.begin(), rig.questions->asked.end(), "autologin Bob secret"),
      1);
  const PrefData& prefs = w->Session().Prefs();
  ASSERT_EQ(prefs.Triggers.Count(), 2);
  EXPECT_EQ(prefs.Triggers.Get(0)->Pattern, "By what name? ");
  EXPECT_EQ(prefs.Triggers.Get(0)->Class, " autolog");
  EXPECT_TRUE(prefs.Triggers.Get(1)->OnPrompt);
  EXPECT_EQ(w->Session().Character().CharName, "Bob");
  // The character database file holds the entry with its name.
  const auto bytes = ReadWholeFile(CharDatabase::Process().CharDbFile);
  ASSERT_TRUE(bytes);
  CharDbContent content = ReadCharDatabaseBytes(*bytes);
  bool found = false;
  for (int i = 0; i < content.Entries.Count(); ++i)
    if (const pCharRec* r = content.Entries.Get(i); r && r->CharName == "Bob") found = true;
  EXPECT_TRUE(found);

  // The next connection answers both prompts by itself.
  f.Reconnect1Click(w);
  ASSERT_TRUE(WaitUntil([&] { return server.clients.size() == 2; }, kWaitMs));
  ASSERT_TRUE(WaitUntil([&] { return w->Session().IsConnected(); }, kWaitMs));
  server.Send(1, "By what name? ");
  ASSERT_TRUE(
      WaitUntil([&] { return server.received[1].find("Bob\r\n") != std::string::npos; }, kWaitMs));
  server.Send(1, "\r\nPassword: ");
  EXPECT_TRUE(WaitUntil([&] { return server.received[1].find("secret\r\n") != std::string::npos; },
                        kWaitMs));
  // The wizard is not offered again for a character with a name.
  EXPECT_EQ(std::count_if(rig.questions->asked.begin(), rig.questions->asked.end(),
                          [](const std::string& q) { return q.rfind("autologin", 0) == 0; }),
            1);
}

// Commands typed for the program before the login are not taken for it.
TEST(LoginCapture, CommandsForTheProgramAreNoLoginAnswers) {
  FrameRig rig;
  TParentForm& f = *rig.frame;
  f.show();
  rig.questions->autologinAnswers = {2};
  LoopbackServer server;
  SessionWindow* w = f.ConnectTo("127.0.0.1", server.Port());
  ASSERT_TRUE(WaitUntil([&] { return w->Session().IsConnected(); }, kWaitMs));
  server.Send(0, "By what name? ");
  ASSERT_TRUE(
      WaitUntil([&] { return CurrentPromptLine(w->Session()) == "By what name? "; }, kWaitMs));
  auto type = [&](const char* text) {
    f.UserIn().setText(text);
    QTest::keyClick(&f.UserIn(), Qt::Key_Return);
  };
  type("#statwin {HP: 42 of 50}");
  type("#echo {one two three}");
  EXPECT_EQ(w->Login.Step, 0);
  type("Bob");
  type("secret");
  EXPECT_EQ(
      std::count(rig.questions->asked.begin(), rig.questions->asked.end(), "autologin Bob secret"),
      1);
}

// A login typed as one line at a prompt that the game shows after every
// answer ("> "): next time the name and password go out once, not at every
// prompt that follows.
TEST(LoginCapture, ALoginOnOneLineAtARepeatedPromptIsSentOnce) {
  FrameRig rig;
  TParentForm& f = *rig.frame;
  f.show();
  rig.questions->autologinAnswers = {1};
  LoopbackServer server;
  SessionWindow* w = f.ConnectTo("127.0.0.1", server.Port());
  ASSERT_TRUE(WaitUntil([&] { return w->Session().IsConnected(); }, kWaitMs));
  server.Send(0, "> ");
  ASSERT_TRUE(WaitUntil([&] { return CurrentPromptLine(w->Session()) == "> "; }, kWaitMs));
  f.UserIn().setText("connect Bob secret");
  QTest::keyClick(&f.UserIn(), Qt::Key_Return);
  ASSERT_TRUE(WaitUntil(
      [&] { return server.received[0].find("connect Bob secret\r\n") != std::string::npos; },
      kWaitMs));
  ASSERT_EQ(w->Session().Character().CharName, "Bob");

  f.Reconnect1Click(w);
  ASSERT_TRUE(WaitUntil([&] { return server.clients.size() == 2; }, kWaitMs));
  ASSERT_TRUE(WaitUntil([&] { return w->Session().IsConnected(); }, kWaitMs));
  server.Send(1, "> ");
  ASSERT_TRUE(WaitUntil(
      [&] { return server.received[1].find("Bob secret\r\n") != std::string::npos; }, kWaitMs));
  // The game shows its prompt again, twice, and then a last line that
  // comes back to us once everything before it has been handled.
  server.Send(1, "\r\nHuh?\r\n> ");
  server.Send(1, "\r\nHuh?\r\n> ");
  server.Send(1, "\r\nthe end\r\n");
  ASSERT_TRUE(
      WaitUntil([&] { return test::ScreenHas(w->Session().UserOut(), "the end"); }, kWaitMs));
  std::size_t sent = 0;
  for (std::size_t at = 0; (at = server.received[1].find("Bob", at)) != std::string::npos; ++at)
    ++sent;
  EXPECT_EQ(sent, 1u) << server.received[1];
}

}  // namespace
}  // namespace tessel
