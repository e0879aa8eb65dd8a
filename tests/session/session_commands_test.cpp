/*
 * Runs command lines through a session and checks their effects on the output sent, the window,
 * the frame, the character database, and the log and capture files. Every test uses one fixture,
 * which works in a temporary folder so that relative file names land there. The character database
 * and the command definitions belong to the whole process, so the fixture empties them after each
 * test.
 */
#include "session/commands/session_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/char_db.h"
#include "core/sys_vars.h"
#include "session/language/com_defs.h"
#include "session/net/connection.h"
#include "session/session_log.h"
#include "tests/doubles/session_harness.h"
#include "tests/support/tempdir.h"

namespace tessel {
namespace {

using Lines = std::vector<std::string>;

// The definitions file comes from the build folder; without it the harness wouldn't know the "#"
// commands.
std::filesystem::path Definitions() {
  return std::filesystem::path(TESSEL_BINARY_DIR) / "frame" / "TESSEL.DAT";
}

// Matches a recorded call as a whole, arguments included.
bool Has(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Runs in a temporary folder, the current one for log and capture files.
class SessionCommands : public testing::Test {
 protected:
  // The old folder is stored before the body changes it, since members are initialised first. The
  // harness is also built before the change.
  SessionCommands() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir.path());
    pCharRec& rec = s().Character();
    rec.CharName = "Hero";
    rec.Host = "mud.example";
    rec.Password = "sekrit";
    rec.Name = "hero";
  }
  ~SessionCommands() override {
    // Members are destroyed after this body, so the temporary folder is no longer the current one
    // when its object goes.
    std::filesystem::current_path(previous_);
    CharDatabase::Process() = CharDatabase();
    ProgramComDefs() = {};
  }
  TMUDForm& s() { return h.session(); }

  test::TempDir dir;
  SessionHarness h{Definitions()};

 private:
  std::filesystem::path previous_;
};

TEST_F(SessionCommands, StoredTextsAndThePasswordNeverShown) {
  s().Log().OpenLog("game", false);
  h.run("#cr");
  h.run("#char");
  h.run("#host");
  h.run("#password");
  h.run("look");
  EXPECT_EQ(h.sent(), (Lines{"", "Hero", "mud.example", "sekrit", "look"}));
  // Everything else was echoed, so the next command is echoed again.
  EXPECT_EQ(h.screen(), (Lines{"", "Hero", "mud.example", "look"}));
  s().Log().CloseLog();
  const std::string log = test::ReadFileBytes(dir.path() / "game.TXT");
  // Finding "Hero" proves that the log was written; otherwise an empty file would pass the
  // password check below.
  EXPECT_NE(log.find("Hero"), std::string::npos);
  EXPECT_EQ(log.find("sekrit"), std::string::npos);
}

TEST_F(SessionCommands, FrameActions) {
  h.run("#connect");
  h.settle();
  h.run("#empty");
  h.run("#disconnect");
  // The fake frame records a message as its offset from WM_USER, so the expected text is built by
  // the same subtraction.
  EXPECT_TRUE(Has(h.frame.calls, "Message " + std::to_string(FrameMsg::Reconnect - WM_USER)));
  EXPECT_TRUE(Has(h.frame.calls, "EmptyWindow"));
  EXPECT_TRUE(Has(h.frame.calls, "DisconnectSession 1"));
  EXPECT_FALSE(s().ConfirmDisconnect);
}

TEST_F(SessionCommands, NewSessionForAHostOrACharacter) {
  CharDatabase& db = CharDatabase::Process();
  const auto file = dir.path() / "MUDCHAR.DAT";
  db.LoadCharDatabase(file.string());
  int opened = 0;
  // Counts the sessions opened; the value is above zero after each call, so it reports success
  // every time.
  h.frame.newMUD = [&opened] { return ++opened > 0; };

  h.run("#session 127.0.0.1 4000");
  ASSERT_EQ(db.CharList.Count(), 1);
  EXPECT_EQ(db.CurChar->Host, "127.0.0.1");
  EXPECT_EQ(db.CurChar->Port, 4000);
  // The entry is in the file.
  CharDatabase reread;
  reread.LoadCharDatabase(file.string());
  ASSERT_EQ(reread.CharList.Count(), 1);
  EXPECT_EQ(reread.CharList.Get(0)->Port, 4000);

  // The same game again is the same entry; no port is the usual one.
  h.run("#session 127.0.0.1 4000");
  h.run("#session mud.example");
  ASSERT_EQ(db.CharList.Count(), 2);
  EXPECT_EQ(db.CurChar->Port, 23);

  db.CharList.Get(0)->Name = "hero";
  h.run("#session HERO");
  EXPECT_EQ(db.CurCharIndex, 0);
  h.run("#session nobody");
  EXPECT_EQ(opened, 4);

  // No frame to open sessions yet: it says so.
  h.frame.newMUD = nullptr;
  h.run("#session hero");
  EXPECT_EQ(h.screen().back(), "session: not available yet");
}

TEST_F(SessionCommands, WindowsByName) {
  TMUDForm& other = h.AddSession("other");
  h.run("#window other {say hi}");
  EXPECT_EQ(h.sent(1), Lines{"say hi"});
  EXPECT_TRUE(h.view(1).calls.empty() ||
              !Has(h.view(1).calls, "ShowAndRaise"));  // left in the background
  EXPECT_EQ(h.frame.current, &s());

  h.run("#window notes");
  // No session is called "notes", so the command makes a third one, shows it and ties it to the
  // session that asked.
  ASSERT_EQ(h.frame.sessions.size(), 3u);
  EXPECT_TRUE(Has(h.frame.calls, "NewWindow notes 1"));
  EXPECT_EQ(h.frame.current, h.frame.sessions[2]);
  EXPECT_EQ(h.session(2).MainWindow, &s());

  // In a window of its own, an empty name shows the session it belongs to.
  h.run("#window", 2);
  EXPECT_TRUE(Has(h.view(0).calls, "ShowAndRaise"));
  // The reference is otherwise unused, and the cast keeps the compiler from warning about it.
  static_cast<void>(other);
}

TEST_F(SessionCommands, NamingTheSession) {
  h.run("#name");
  EXPECT_EQ(h.screen(), Lines{"hero"});
  h.run("#name Brave");
  EXPECT_EQ(s().Character().Name, "Brave");
  EXPECT_TRUE(Has(h.frame.calls, "NameTab Brave"));
  EXPECT_EQ(GetSysVar(kSysWindow, s().Prefs()), "Brave");
  ASSERT_FALSE(h.characters.calls.empty());
  // Naming gives the session a place in the character list, and the index last handed to the
  // character service must be the same one.
  EXPECT_GE(s().CharIndex, 0);
  EXPECT_EQ(*h.characters.lastIndex, s().CharIndex);

  // Not the active session: the window variable stays.
  TMUDForm& other = h.AddSession("other");
  h.run("#name Second", 1);
  EXPECT_EQ(other.Character().Name, "Second");
  EXPECT_EQ(GetSysVar(kSysWindow, other.Prefs()), "");
}

TEST_F(SessionCommands, LogMessagesStayOutOfTheLog) {
  h.run("#log game");
  h.feed("from the game\r\n");
  h.run("#log");
  h.run("#log");
  h.feed("more\r\n");
  h.run("#log game");
  h.run("#log");
  // Bare "#log" switches the log off, then on again under the last name, and that reopening
  // appends. Naming the log while it is open gives the "Appending" message with no "Log is off"
  // before it.
  EXPECT_EQ(h.screen(),
            (Lines{"Log is on: game.TXT", "from the game", "Log is off", "Log is on: game.TXT",
                   "more", "Appending to log: game.TXT", "Log is off"}));
  EXPECT_EQ(test::ReadFileBytes(dir.path() / "game.TXT"), "from the game\nmore\n");
  h.run("#log no/such/folder/x.log");
  EXPECT_EQ(h.screen().back(), "Cannot open log: no/such/folder/x.log");
}

TEST_F(SessionCommands, RawCaptureHoldsTheBytesAsReceived) {
  // Nothing runs: nothing to stop.
  h.run("#raw");
  EXPECT_TRUE(h.screen().empty());
  // Holds what a cleaned-up capture would lose: telnet codes, colour escapes and a last line with
  // no line end.
  const std::string bytes = "\xff\xfb\x01line\r\n\x1b[31mred\x1b[0m\r\nno end";
  h.run("#raw capture.bin");
  h.feed(bytes);
  h.run("#raw");
  h.feed("after\r\n");
  EXPECT_EQ(test::ReadFileBytes(dir.path() / "capture.bin"), bytes);

  // Showing a file as received text ends the capture.
  const auto shown = dir.write("shown.txt", "from a file\r\n");
  h.run("#raw second.bin");
  h.feed("game\r\n");
  s().ReadTextFile(shown.string(), "", "", false, true);
  h.feed("later\r\n");
  EXPECT_FALSE(s().Log().RawCapture());
  EXPECT_EQ(test::ReadFileBytes(dir.path() / "second.bin"), "game\r\n");
}

TEST_F(SessionCommands, TelnetRepliesQueueBehindWaitingOutput) {
  OfflineConnection& c = h.connection();
  // With accept at 0 the connection takes no bytes, so the command stays queued; -1 lifts the
  // limit.
  c.accept = 0;
  h.run("say first");
  // Telnet DO for the terminal type option, which the session answers with WILL (0xFB). The answer
  // has to wait its turn, or it could land inside a command that is only partly written.
  h.feed("\xff\xfd\x18");
  EXPECT_TRUE(c.bytes.empty());
  c.accept = -1;
  s().MUDSockWrite();
  EXPECT_EQ(c.bytes, "say first\r\n\xff\xfb\x18");
}

}  // namespace
}  // namespace tessel
