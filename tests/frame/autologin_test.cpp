#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <cstddef>

#include "core/char_db.h"
#include "core/file_io.h"
#include "frame/input_line.h"
#include "frame/login_capture.h"
#include "frame/parent_form.h"
#include "frame/session_window.h"
#include "tests/frame/frame_fixture.h"
#include "tests/frame/keys_rig.h"

namespace tessel {
namespace {

using test::KeysRig;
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

// A frame connected to a game server on loopback, with what the login
// tests do to them: show a prompt, type a line, wait for what the game gets,
// connect again.
class AutoLogin : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(keys.ok); }
  // The answer the Auto-login Wizard question will get.
  void WizardAnswers(int answer) { keys.rig.questions->autologinAnswers = {answer}; }
  // The game sends the bytes of a prompt; true once the session shows it.
  bool Prompt(const std::string& bytes, const std::string& prompt) {
    server.Send(0, bytes);
    return WaitUntil([&] { return CurrentPromptLine(w->Session()) == prompt; }, kWaitMs);
  }
  void Type(const char* text) {
    f.UserIn().setText(text);
    QTest::keyClick(&f.UserIn(), Qt::Key_Return);
  }
  bool Received(std::size_t client, const std::string& text) { return keys.Received(text, client); }
  // Connects again; true once the second connection is up.
  bool Reconnect() {
    f.Reconnect1Click(w);
    return WaitUntil([&] { return server.clients.size() == 2; }, kWaitMs) &&
           WaitUntil([&] { return w->Session().IsConnected(); }, kWaitMs);
  }
  const std::vector<std::string>& Asked() const { return keys.rig.questions->asked; }
  std::ptrdiff_t WizardOffers(const std::string& question) const {
    return std::count(Asked().begin(), Asked().end(), question);
  }

  KeysRig keys;
  TParentForm& f = *keys.rig.frame;
  SessionWindow* w = keys.window;
  LoopbackServer& server = keys.server;
};

TEST_F(AutoLogin, ALoginTypedByHandLogsInByItselfNextTime) {
  WizardAnswers(1);
  ASSERT_TRUE(Prompt("By what name? ", "By what name? "));
  Type("Bob");
  ASSERT_TRUE(Received(0, "Bob\r\n"));
  ASSERT_TRUE(Prompt("\r\nPassword: ", "Password: "));
  Type("secret");
  ASSERT_TRUE(Received(0, "secret\r\n"));

  ASSERT_EQ(WizardOffers("autologin Bob secret"), 1);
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
  ASSERT_TRUE(Reconnect());
  server.Send(1, "By what name? ");
  ASSERT_TRUE(Received(1, "Bob\r\n"));
  server.Send(1, "\r\nPassword: ");
  EXPECT_TRUE(Received(1, "secret\r\n"));
  // The wizard is not offered again for a character with a name.
  EXPECT_EQ(std::count_if(Asked().begin(), Asked().end(),
                          [](const std::string& q) { return q.rfind("autologin", 0) == 0; }),
            1);
}

// Commands typed for the program before the login are not taken for it.
TEST_F(AutoLogin, CommandsForTheProgramAreNoLoginAnswers) {
  WizardAnswers(2);
  ASSERT_TRUE(Prompt("By what name? ", "By what name? "));
  Type("#statwin {HP: 42 of 50}");
  Type("#echo {one two three}");
  EXPECT_EQ(w->Login.Step, 0);
  Type("Bob");
  Type("secret");
  EXPECT_EQ(WizardOffers("autologin Bob secret"), 1);
}

// A login typed as one line at a prompt that the game shows after every
// answer ("> "): next time the name and password go out once, not at every
// prompt that follows.
TEST_F(AutoLogin, ALoginOnOneLineAtARepeatedPromptIsSentOnce) {
  WizardAnswers(1);
  ASSERT_TRUE(Prompt("> ", "> "));
  Type("connect Bob secret");
  ASSERT_TRUE(Received(0, "connect Bob secret\r\n"));
  ASSERT_EQ(w->Session().Character().CharName, "Bob");

  ASSERT_TRUE(Reconnect());
  server.Send(1, "> ");
  ASSERT_TRUE(Received(1, "Bob secret\r\n"));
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
