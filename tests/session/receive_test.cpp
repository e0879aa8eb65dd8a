#include "session/net/receive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sys_vars.h"
#include "session/net/telnet.h"
#include "session/session_log.h"
#include "tests/doubles/session_harness.h"
#include "tests/support/tempdir.h"

namespace tessel {
namespace {

using Lines = std::vector<std::string>;

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

TEST(ReceivePath, LineEndModes) {
  struct Case {
    int mode;
    std::string bytes;
    Lines screen;
  };
  const std::vector<Case> cases = {
      {1, std::string("a\rb\n"), {"ab"}},
      {0, std::string("a\r\nb\r"), {"a", "b"}},
      {3, std::string("a\rb\n"), {"ab"}},
      {2, std::string("a\n\rb\r"), {"a", "b"}},
      // NUL and VT are dropped; CR NUL returns to the line's start.
      {1, std::string("x\0y\vz\n", 6), {"xyz"}},
      {1, std::string("abc\r\0d\n", 7), {"dbc"}},
  };
  for (const Case& c : cases) {
    SessionHarness h;
    h.session().Prefs().CrLfMode = static_cast<std::int16_t>(c.mode);
    h.feed(c.bytes);
    EXPECT_EQ(h.screen(), c.screen) << "mode " << c.mode << ": " << Hex(c.bytes);
  }
}

TEST(ReceivePath, TelnetNegotiation) {
  struct Case {
    std::string in;
    bool telnetOptions;
    std::string reply;
  };
  const std::string ttypeAsk = "\xff\xfa\x18\x01\xff\xf0";
  const std::string ttypeReply("\xff\xfa\x18\x00vt100\xff\xf0", 11);
  const std::vector<Case> cases = {
      {"\xff\xfd\x18", true, "\xff\xfb\x18"},
      {"\xff\xfd\x18" + ttypeAsk, true, "\xff\xfb\x18" + ttypeReply},
      // Answered once per connection.
      {ttypeAsk + ttypeAsk, true, ttypeReply},
      {ttypeAsk + "\xff\xfd\x18", true, ttypeReply + "\xff\xfc\x18"},
      {"\xff\xfd\x03", true, "\xff\xfc\x03"},
      {"\xff\xfd\x01", true, "\xff\xfb\x01"},
      {"\xff\xfd\x01", false, "\xff\xfc\x01"},
      {"\xff\xfe\x01", true, "\xff\xfc\x01"},
      {"\xff\xfb\x01\xff\xfc\x01\xff\xff\xff\xf1", true, ""},
      // IAC SE ends a subnegotiation, an empty one too; a doubled IAC inside
      // one is a data byte.
      {"\xff\xfa\xff\xf0", true, ""},
      {"\xff\xfa\xf0", true, ""},
      {"\xff\xfa\xc9\xff\xff\xf0\x01\xff\xf0", true, ""},
  };
  for (const Case& c : cases) {
    SessionHarness h;
    h.session().Prefs().TelnetOptions = c.telnetOptions;
    h.feed("a" + c.in + "b\n");
    EXPECT_EQ(Hex(h.connection().bytes), Hex(c.reply)) << Hex(c.in);
    EXPECT_EQ(h.screen(), Lines{"ab"}) << Hex(c.in);
  }
}

TEST(ReceivePath, LongSubnegotiationsAreSkippedWholeHoweverTheyArrive) {
  // Longer than the receive buffer, with line ends, doubled IACs and text
  // that would act were it shown.
  std::string inner;
  while (inner.size() < 36015) inner += "#quit\nx;y\r\n\xff\xff\xf0 ";
  inner.resize(36015);
  const std::string sb = "\xff\xfa\xc9" + inner + "\xff\xf0";
  const std::string bytes = "before\n" + sb + "end\n";
  const std::size_t seAt = 7 + sb.size() - 1;  // between the closing IAC and SE
  for (std::size_t cut : {std::size_t{8}, std::size_t{9}, std::size_t{600}, std::size_t{32006},
                          seAt - 1, seAt, seAt + 1}) {
    SessionHarness h;
    h.feed(bytes.substr(0, cut));
    h.feed(bytes.substr(cut));
    EXPECT_EQ(h.screen(), (Lines{"before", "end"})) << "cut at " << cut;
    EXPECT_TRUE(h.connection().bytes.empty()) << "cut at " << cut;
  }
  // Many small reads.
  SessionHarness h;
  for (std::size_t at = 0; at < bytes.size(); at += 1000) h.feed(bytes.substr(at, 1000));
  EXPECT_EQ(h.screen(), (Lines{"before", "end"}));
  // A short one split across reads still gets its answer.
  SessionHarness t;
  t.feed("a\xff\xfa\x18");
  t.feed(
      "\x01\xff\xf0"
      "b\n");
  EXPECT_EQ(Hex(t.connection().bytes), "FF FA 18 00 76 74 31 30 30 FF F0");
  EXPECT_EQ(t.screen(), Lines{"ab"});
}

TEST(ReceivePath, ServerEchoFollowsWillAndWontEcho) {
  SessionHarness h;
  TMUDForm& s = h.session();
  h.feed("Password: \xff\xfb\x01");
  EXPECT_TRUE(s.ServerEcho);
  h.feed("\xff\xfc\x01\nWelcome\n");
  EXPECT_FALSE(s.ServerEcho);
  EXPECT_TRUE(h.connection().bytes.empty());
}

TEST(ReceivePath, WindowSizeIsReportedOnceAgreed) {
  SessionHarness h;
  TermModel& term = h.session().UserOut();
  EXPECT_FALSE(term.NawsOn());
  h.feed("\xff\xfd\x1f");
  EXPECT_TRUE(term.NawsOn());
  // WILL NAWS, then the first report (the size of a window never laid out).
  EXPECT_EQ(Hex(h.connection().bytes), "FF FB 1F FF FA 1F 00 00 00 00 FF F0");
}

TEST(ReceivePath, TelnetCommandsSplitAcrossReadsAreCompleted) {
  const std::string bytes = "x\xff\xfd\x18\xff\xfa\x18\x01\xff\xf0y\n";
  for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
    SessionHarness h;
    h.feed(bytes.substr(0, cut));
    h.feed(bytes.substr(cut));
    EXPECT_EQ(Hex(h.connection().bytes), "FF FB 18 FF FA 18 00 76 74 31 30 30 FF F0")
        << "cut at " << cut;
    EXPECT_EQ(h.screen(), Lines{"xy"}) << "cut at " << cut;
  }
}

TEST(ReceivePath, SoundTags) {
  struct Case {
    std::string bytes;
    bool show;
    std::vector<std::string> sounds;
    Lines screen;
  };
  const std::vector<Case> cases = {
      {"!!SOUND(boom.wav)\nnext\n", false, {"HandleSound 1 boom.wav"}, {"next"}},
      {"before !!MUSIC(tune.mid L=2) after\n",
       false,
       {"HandleSound 2 tune.mid L=2"},
       {"before  after"}},
      {"!!SOUND(boom.wav)\n", true, {"HandleSound 1 boom.wav"}, {"!!SOUND(boom.wav)"}},
      // A tag ends with its line: one still open there is text, and the
      // next line is not lost to it.
      {"!!MUSIC(a\nb)\nc\n", false, {}, {"!!MUSIC(a", "b)", "c"}},
      {"!!SOUND(../../etc/passwd\nnext line\n",
       false,
       {},
       {"!!SOUND(../../etc/passwd", "next line"}},
      {"!!SOUND(x\r\nnext)\n", true, {}, {"!!SOUND(x", "next)"}},
      // Text that only begins like a tag shows as it came.
      {"!!x!\n", false, {}, {"!!x!"}},
      {"wow!! !!SOUNX( !!MUSE\n", false, {}, {"wow!! !!SOUNX( !!MUSE"}},
      {"!!SOUND\n", false, {}, {"!!SOUND"}},
      {"ab !!SOUNX(\n", true, {}, {"ab !!SOUNX("}},
  };
  for (const Case& c : cases) {
    // The same bytes in two reads, cut anywhere, give the same result.
    for (std::size_t cut = 0; cut < c.bytes.size(); ++cut) {
      SessionHarness h;
      h.session().Prefs().MspShow = c.show;
      if (cut > 0) h.feed(c.bytes.substr(0, cut));
      h.feed(c.bytes.substr(cut));
      EXPECT_EQ(h.sound.calls, c.sounds) << c.bytes << " cut at " << cut;
      // A cut line shows as a prompt followed by its rest, which the
      // terminal joins into one line.
      EXPECT_EQ(h.screen(), c.screen) << c.bytes << " cut at " << cut;
    }
  }
}

TEST(ReceivePath, SoundTagsAreOnlyForServerTextWithTheProtocolOn) {
  SessionHarness h;
  h.session().Prefs().MspOn = false;
  h.feed("!!SOUND(a.wav)\n");
  h.session().Prefs().MspOn = true;
  h.session().ProcessIncoming("!!SOUND(b.wav)\r\n", false);
  EXPECT_TRUE(h.sound.calls.empty());
  EXPECT_EQ(h.screen(), (Lines{"!!SOUND(a.wav)", "!!SOUND(b.wav)"}));
}

TEST(ReceivePath, ATagThatNeverClosesShowsAsItCame) {
  SessionHarness h;
  const std::string args(300, 'a');
  h.feed("!!SOUND(" + args + "\nnext\n");
  EXPECT_TRUE(h.sound.calls.empty());
  EXPECT_EQ(h.screen(), (Lines{"!!SOUND(" + args, "next"}));
}

TEST(ReceivePath, LongLinesAreShownInPieces) {
  SessionHarness h;
  TMUDForm& s = h.session();
  ReceivePath& r = s.Receive();
  h.connection().incoming = std::string(3000, 'x');
  s.MUDSockRead();
  // One piece per pass over the buffer: 2049 bytes, then the rest.
  r.ProcessIncoming(nullptr, 0, true);
  ASSERT_EQ(h.screen().size(), 1u);
  EXPECT_EQ(h.screen()[0].size(), 2049u);
  EXPECT_TRUE(r.HasWork());
  r.ProcessIncoming(nullptr, 0, true);
  EXPECT_EQ(h.screen()[0].size(), 3000u);
  EXPECT_FALSE(r.HasWork());
}

TEST(ReceivePath, AMessageTakesLinesInTurnAndReadsResumeAfterAFullBuffer) {
  SessionHarness h;
  TMUDForm& s = h.session();
  std::string burst;
  for (int i = 0; i < 1000; ++i) {
    std::string n = std::to_string(1000 + i);
    burst += "line " + n + " of a burst of forty thousand bytes\n";
  }
  ASSERT_GT(burst.size(), 40000u);
  h.connection().incoming = burst;
  s.MUDSockRead();
  // The buffer takes at most 31999 bytes; the socket keeps the rest.
  EXPECT_EQ(s.Receive().Unread(), ReceivePath::kReceiveBufferSize - 1);
  // A pass over the buffer completes one line; a message goes on with the
  // next ones while its time slice lasts.
  s.Receive().ProcessIncoming(nullptr, 0, true);
  EXPECT_EQ(h.screen().size(), 1u);
  s.Receive().ProcessLineMessage();
  EXPECT_GE(h.screen().size(), 2u);
  h.feed("");
  EXPECT_TRUE(h.connection().incoming.empty());
  EXPECT_EQ(h.screen().back(), "line 1999 of a burst of forty thousand bytes");
}

TEST(ReceivePath, ColourEscapeTakesItsByteUnexamined) {
  SessionHarness h;
  h.session().Prefs().CrLfMode = 0;
  // The colour byte is 13, a CR: it does not end the line.
  h.feed("a\x1b]\rb\rc\r");
  EXPECT_EQ(h.screen(), (Lines{"ab", "c"}));
  const TermModel& term = h.session().UserOut();
  EXPECT_EQ(term.GetAttrAt({1, 0}, true), 12);
}

// Every byte value inside a line of text, as the session's own text, as
// text from the game and as text from the game with sound tags looked for:
// a byte the receive path does not act on reaches the terminal as it came,
// exactly as if it had been written there directly.
TEST(ReceivePath, BytesItDoesNotActOnPassToTheTerminalUntouched) {
  enum Kind { kOwn, kGame, kGameWithSounds };
  for (Kind kind : {kOwn, kGame, kGameWithSounds}) {
    for (int b = 0; b < 256; ++b) {
      const std::string text = std::string("ab") + static_cast<char>(b) + "cd";
      SessionHarness h;
      TMUDForm& s = h.session();
      s.Prefs().CrLfMode = 1;
      s.Prefs().MspOn = kind == kGameWithSounds;
      s.ProcessIncoming(text + "\n", kind != kOwn);
      Lines expected;
      std::vector<std::string> sounds;  // a bell beeps
      if (b == 0 || b == '\v' || b == '\r') {
        expected = {"abcd"};  // dropped
      } else if (b == '\n') {
        expected = {"ab", "cd"};
      } else if (b == telnet::kIac && kind != kOwn) {
        expected = {"abd"};  // IAC and the byte after it: a telnet command
      } else {
        SessionHarness direct;
        direct.session().UserOut().WriteBuf(text + "\r");
        expected = direct.screen();
        sounds = direct.sound.calls;
      }
      EXPECT_EQ(h.screen(), expected) << "kind " << kind << ", byte " << b;
      EXPECT_EQ(h.sound.calls, sounds) << "kind " << kind << ", byte " << b;
    }
  }
}

TEST(ReceivePath, LinesWithThePasswordAreHidden) {
  for (bool gag : {true, false}) {
    SessionHarness h;
    PrefData& prefs = h.session().Prefs();
    prefs.GagPassword = gag;
    prefs.SysVarValues[kSysPass] = "hunter2";
    h.feed("Your password is hunter2.\nok\n");
    const Lines expected = gag ? Lines{"ok"} : Lines{"Your password is hunter2.", "ok"};
    EXPECT_EQ(h.screen(), expected);
  }
}

TEST(ReceivePath, APasswordSplitAcrossReadsIsHiddenToo) {
  const std::string bytes = "before\nYour password is hunter2.\nafter\n";
  for (std::size_t cut = 8; cut < 33; ++cut) {
    SessionHarness h;
    h.session().Prefs().SysVarValues[kSysPass] = "hunter2";
    h.feed(bytes.substr(0, cut));
    h.feed(bytes.substr(cut));
    EXPECT_EQ(h.screen(), (Lines{"before", "after"})) << "cut at " << cut;
  }
}

TEST(ReceivePath, ScreenIsRefreshedEveryRefreshLinesLines) {
  SessionHarness h;
  h.session().Prefs().RefreshLines = 3;
  std::vector<bool> updates;
  for (int i = 0; i < 6; ++i) {
    h.feed("line\n");
    updates.push_back(h.session().UserOut().UpdateScreen());
  }
  EXPECT_EQ(updates, (std::vector<bool>{false, false, true, false, false, true}));
  h.session().Prefs().RefreshLines = 0;
  h.feed("line\n");
  EXPECT_FALSE(h.session().UserOut().UpdateScreen());
}

TEST(ReceivePath, PendingCommandRunsAfterTheNextTextFromTheGame) {
  SessionHarness h;
  TMUDForm& s = h.session();
  s.Receive().PendingCommand = "look";
  s.EchoText("a message", s.Prefs().InfoColor);
  EXPECT_TRUE(h.sent().empty());
  h.feed("You arrive.\n");
  EXPECT_EQ(h.sent(), Lines{"look"});
  EXPECT_TRUE(s.Receive().PendingCommand.empty());
}

TEST(ReceivePath, RawCaptureHoldsTheBytesAsReceived) {
  test::TempDir dir;
  SessionHarness h;
  SessionLog& log = h.session().Log();
  const auto file = dir.path() / "raw.cap";
  ASSERT_TRUE(log.OpenRawCapture(file.string()));
  const std::string bytes = "\xff\xfd\x18hello\r\n!!SOUND(x.wav)\x1b[31mred\n";
  h.feed(bytes.substr(0, 9));
  h.feed(bytes.substr(9));
  log.CloseRawCapture();
  EXPECT_EQ(test::ReadFileBytes(file), bytes);
}

TEST(ReceivePath, LogTakesServerTextAndOwnTextWithLogCommands) {
  for (bool afterTriggers : {false, true}) {
    for (bool logCommands : {false, true}) {
      test::TempDir dir;
      SessionHarness h;
      TMUDForm& s = h.session();
      s.Prefs().LogAfterTriggers = afterTriggers;
      s.Prefs().LogCommands = logCommands;
      const auto file = dir.path() / "game";
      EXPECT_FALSE(s.Log().OpenLog(file.string(), true));
      h.feed("from the game\n");
      s.EchoText("own text", s.Prefs().InfoColor);
      h.feed("a prompt> ");
      s.Log().CloseLog();
      const std::string expected =
          logCommands ? "from the game\nown text\n" : std::string("from the game\n");
      EXPECT_EQ(test::ReadFileBytes(dir.path() / "game.TXT"), expected)
          << "after triggers " << afterTriggers << ", commands " << logCommands;
    }
  }
}

TEST(ReceivePath, LogOpensForAppendOrAnew) {
  test::TempDir dir;
  SessionHarness h;
  SessionLog& log = h.session().Log();
  const auto file = dir.path() / "play.log";
  EXPECT_FALSE(log.OpenLog(file.string(), true));
  h.feed("one\n");
  EXPECT_TRUE(log.OpenLog(file.string(), true));
  h.feed("two\n");
  log.CloseLog();
  EXPECT_EQ(test::ReadFileBytes(file), "one\ntwo\n");
  EXPECT_FALSE(log.OpenLog(file.string(), false));
  h.feed("three\n");
  log.SetLogging(false);
  EXPECT_FALSE(log.LogOn);
  EXPECT_EQ(test::ReadFileBytes(file), "three\n");
  log.SetLogging(true);
  h.feed("four\n");
  log.CloseLog();
  EXPECT_EQ(test::ReadFileBytes(file), "three\nfour\n");
}

}  // namespace
}  // namespace tessel
