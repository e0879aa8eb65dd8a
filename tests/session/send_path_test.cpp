#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "session/net/receive.h"
#include "terminal/term_dump.h"
#include "tests/session/session_rig.h"

namespace tessel {
namespace {

using test::SessionRig;
using Lines = std::vector<std::string>;

class SendPath : public ::testing::Test {
 protected:
  static void TearDownTestSuite() { ProgramComDefs() = {}; }
  TMUDForm& s() { return rig.session(); }
  OfflineConnection& connection() { return rig.connection(); }
  std::string Shown() {
    std::string all;
    for (const auto& shown : rig.shown) all += shown.bytes;
    return all;
  }

  SessionRig rig;
};

TEST_F(SendPath, MessageLinesCarryTheColourEscape) {
  s().UserOut().SetTextAttr(0x1F);
  s().EchoPChar("hi", 6);
  EXPECT_EQ(Shown(), std::string("\x1b]\x07hi\x1b]\x20\r\n"));
  ASSERT_EQ(rig.shown.size(), 1u);
  EXPECT_FALSE(rig.shown[0].serverText);

  rig.shown.clear();
  s().EchoPChar("", 6);
  EXPECT_EQ(Shown(), "\r\n");

  // In the terminal: the text in the message's colour, and the terminal's
  // own colour after it.
  TermModel& out = s().UserOut();
  bool found = false;
  for (int line = 0; line < out.GetLineCount(); ++line) {
    if (out.GetLogicalLineText(line, false, false) != "hi") continue;
    found = true;
    EXPECT_EQ(out.GetAttrAt(TermPos{0, line}, false) & 0xFF, 6);
  }
  EXPECT_TRUE(found);
  EXPECT_EQ(out.TextAttr(), 0x1F);

  // Messages in DefaultColor count as text from the game.
  rig.shown.clear();
  s().EchoPChar("x", s().Prefs().DefaultColor);
  EXPECT_TRUE(rig.shown.at(0).serverText);

  // Information messages are kept back while EchoMessages is off.
  rig.shown.clear();
  s().Prefs().EchoMessages = false;
  s().EchoText("info", s().Prefs().InfoColor);
  s().EchoText("other", 2);
  EXPECT_EQ(rig.Messages(), Lines{"other"});

  // An attribute of 255 would wrap to a zero byte.
  rig.shown.clear();
  s().EchoPChar("x", 255);
  EXPECT_EQ(Shown()[2], '\xff');
}

TEST_F(SendPath, EchoOfCommandsSent) {
  rig.Run("look");
  EXPECT_EQ(Shown(), std::string("\x1b]\x04look\x1b]\x10\r\n"));
  // The password command clears EchoAllowed for one command.
  rig.shown.clear();
  s().EchoAllowed = false;
  rig.Run("secret;look");
  EXPECT_EQ(rig.Messages(), Lines{"look"});
  EXPECT_EQ(rig.Sent(), (Lines{"look", "secret", "look"}));
  // While the game echoes, typed lines are not echoed; lines from scripts are.
  rig.shown.clear();
  s().ServerEcho = true;
  rig.Typed("hunter2");
  rig.Run("wave");
  EXPECT_EQ(rig.Messages(), Lines{"wave"});
  // A line without line end is echoed without one, in the echo colour.
  rig.shown.clear();
  rig.Run("abc~");
  EXPECT_EQ(Shown(), "abc");
  EXPECT_EQ(rig.Bytes().substr(rig.Bytes().size() - 3), "abc");
}

TEST_F(SendPath, SpamProtection) {
  PrefData& p = s().Prefs();
  p.SpamCount = 3;
  p.SpamCommand = "look";
  rig.Run("kill;kill;kill;kill;kill");
  EXPECT_EQ(rig.Sent(), (Lines{"kill", "kill", "kill", "look", "kill", "kill"}));
  EXPECT_EQ(rig.Messages(), (Lines{"kill", "kill", "kill", "spam protect: look", "kill", "kill"}));

  rig.ClearSent();
  p.SpamLength = 4;  // "kill" is not longer: never counts
  rig.Run("#6 kill");
  EXPECT_EQ(rig.Sent(), Lines(6, "kill"));

  rig.ClearSent();
  p.SpamLength = 1;
  p.SpamCount = 0;
  rig.Run("#6 kill");
  EXPECT_EQ(rig.Sent(), Lines(6, "kill"));
}

TEST_F(SendPath, DirectionsMarksAndTheMap) {
  struct Case {
    std::string text;
    int direction;
  } cases[] = {{"n", 0}, {"N", 0}, {"north", 0}, {"nor", 10}, {"ne", 1}, {"look", 10}, {"", 10}};
  for (const Case& c : cases) {
    int direction = -1;
    EXPECT_TRUE(s().CheckDirection(c.text, direction));
    EXPECT_EQ(direction, c.direction) << c.text;
  }
  s().MarkMode = true;
  rig.Run("n;north;e;look");
  EXPECT_EQ(s().PathBehind, "2ne");

  FakeMapWindow map;
  s().SetMapWindow(&map);
  s().Prefs().MapperOn = true;
  map.allowMoves = false;
  rig.ClearSent();
  rig.Run("n;look");
  EXPECT_EQ(rig.Sent(), Lines{"look"});
  map.allowMoves = true;
  map.calls.clear();
  rig.Run("e");
  EXPECT_EQ(map.calls, (Lines{"MapMoveCommand 2 ", "MapMoveCommand 10 e", "MapCommandSent"}));
  s().SetMapWindow(nullptr);
}

TEST_F(SendPath, CollectModeSendsNothing) {
  s().CollectMode = true;
  rig.Run("n;say hi");
  EXPECT_EQ(s().CollectedText, "n|say hi");
  EXPECT_EQ(rig.Bytes(), "");
  EXPECT_TRUE(rig.shown.empty());
}

TEST_F(SendPath, OutputWaitsInOrderUntilTheConnectionTakesIt) {
  connection().accept = 3;
  rig.Run("look;east");
  EXPECT_EQ(connection().bytes, "loo");
  EXPECT_EQ(s().PendingOutput(), 9u);
  connection().accept = 4;
  s().MUDSockWrite();
  EXPECT_EQ(connection().bytes, "look\r\ne");
  connection().accept = -1;
  s().MUDSockWrite();
  EXPECT_EQ(connection().bytes, "look\r\neast\r\n");
  EXPECT_EQ(s().PendingOutput(), 0u);

  // Telnet replies and terminal reports go out as they are.
  connection().bytes.clear();
  s().SendRaw("\xff\xfb\x18");
  s().UserOut().OnSend("\xff\xfa\x1f");
  EXPECT_EQ(connection().bytes, "\xff\xfb\x18\xff\xfa\x1f");

  // Without a connection, bytes are dropped, not kept; the echo still shows.
  connection().bytes.clear();
  connection().connected = false;
  rig.shown.clear();
  rig.Run("look");
  EXPECT_EQ(connection().bytes, "");
  EXPECT_EQ(s().PendingOutput(), 0u);
  EXPECT_EQ(rig.Messages(), Lines{"look"});
}

TEST_F(SendPath, AGameThatStopsReadingClosesTheConnection) {
  connection().accept = 0;
  std::string chunk(64 * 1024, 'x');
  for (int i = 0; i < 17 && s().IsConnected(); ++i) s().SendRaw(chunk);
  EXPECT_TRUE(connection().closed);
  EXPECT_EQ(s().PendingOutput(), 0u);
  ASSERT_FALSE(rig.Messages().empty());
  EXPECT_EQ(rig.Messages().back(), "The game does not take what is sent: connection closed");
}

TEST_F(SendPath, TextFiles) {
  const std::string file = std::string(TESSEL_TEST_DATA) + "/session/lines.txt";
  s().Prefs().SetAlias("@hp", "5", AliasClass(""));
  s().ReadTextFile(file, "tell bob", "!", true, false);
  EXPECT_EQ(rig.Sent(), (Lines{"tell bob north !", "tell bob say hi there !", "tell bob say @hp !",
                               "tell bob last line !"}));
  rig.ClearSent();
  s().ReadTextFile(file, "", "", false, false);
  EXPECT_EQ(rig.Sent(), (Lines{"north", "say hi there", "say 5", "last line"}));
  EXPECT_TRUE(s().Prefs().EchoMessages);
  // Shown whole as text from the game.
  rig.ClearSent();
  s().ReadTextFile(file, "", "", true, true);
  EXPECT_EQ(rig.Bytes(), "");
  ASSERT_EQ(rig.shown.size(), 1u);
  EXPECT_TRUE(rig.shown[0].serverText);
  EXPECT_EQ(rig.shown[0].bytes.substr(0, 7), "north\r\n");
  // A file that is not there is no error.
  s().ReadTextFile(file + ".none", "", "", true, false);
}

TEST_F(SendPath, DirectionWordsAreWholeEntriesOfTheirListInAnyCase) {
  // The up direction (map direction 8) with a list of its own: mixed case,
  // a blank inside an entry, a letter outside ASCII.
  s().Prefs().DirCommands.Store(4, "Up|CLIMB|Ladder Up|\xc9tage");
  struct Case {
    std::string text;
    int direction;
  } cases[] = {
      {"climb", 8},
      {"CLIMB", 8},
      {"cLiMb", 8},
      {"up", 8},
      {"ladder up", 8},
      {"LADDER UP", 8},
      {"clim", 10},
      {"limb", 10},
      {"ladder", 10},
      {"climb ", 10},
      {" climb", 10},
      {"\xc9tage", 8},
      {"\xe9tage", 10},
      {"up|climb", 8},
      {"climb|ladder up", 8},
      {"Up|CLIMB|Ladder Up|\xc9tage", 8},
      {"Up|CLIMB|Ladder Up|\xc9tage|x", 10},
      {"p|c", 10},
      {"|", 10},
      {"||", 10},
      {"n|north", 0},
      {"north|s", 10},
      {"ne|northeast", 1},
      {"NORTHEAST", 1},
      {"northeastnortheast", 10},
  };
  for (const Case& c : cases) {
    int direction = -1;
    EXPECT_TRUE(s().CheckDirection(c.text, direction));
    EXPECT_EQ(direction, c.direction) << c.text;
  }
  // An entry may be empty: then "" and "|" runs find it.
  s().Prefs().DirCommands.Store(4, "up||climb");
  for (const Case& c : {Case{"", 8}, Case{"up|", 8}, Case{"|climb", 8}, Case{"up||climb", 8}}) {
    int direction = -1;
    EXPECT_TRUE(s().CheckDirection(c.text, direction));
    EXPECT_EQ(direction, c.direction) << c.text;
  }
}

TEST_F(SendPath, TelnetCommandBytesInACommandAreSentTwice) {
  struct Case {
    std::string line;
    std::string bytes;
  } cases[] = {
      {"say \xff", "say \xff\xff\r\n"},
      {"\xff\xff", "\xff\xff\xff\xff\r\n"},
      {"a\xff"
       "b\xff"
       "c",
       "a\xff\xff"
       "b\xff\xff"
       "c\r\n"},
      {"\xfe\xfd", "\xfe\xfd\r\n"},
      // The quote character at the end: no line end.
      {"a\xff~", "a\xff\xff"},
      {"\xff~", "\xff\xff"},
      {"look~", "look"},
      {"~", "\r\n"},
      {"a~b", "a~b\r\n"},
      {"say hi~~", "say hi~\r\n"},
  };
  // Taken at once, and waiting behind bytes the connection has not taken.
  for (bool waiting : {false, true}) {
    for (const Case& c : cases) {
      connection().bytes.clear();
      if (waiting) {
        connection().accept = 1;
        s().SendRaw("<");
        connection().accept = 0;
        s().SendRaw(">");
      }
      rig.Run(c.line);
      connection().accept = -1;
      s().MUDSockWrite();
      EXPECT_EQ(connection().bytes, (waiting ? "<>" : "") + c.bytes) << c.line;
      EXPECT_EQ(s().PendingOutput(), 0u);
    }
  }
}

TEST_F(SendPath, AMessageLineShowsAsTheReceivePathMakesOfItsBytes) {
  // A message is the receive path's own text: whatever it holds, the window
  // shows what the same bytes show when they come through there.
  const std::string nearCut(ReceivePath::kLineCut - 8, 'x');
  struct Case {
    std::string text;
    std::uint8_t color;
  } cases[] = {
      {"look", 3},
      {"", 3},
      {"two\rparts", 3},
      {"two\nlines", 3},
      {"nul\0byte", 3},
      {"a\x1b[31mred\x1b[0m", 3},
      {"own \x1b]\x05"
       "colour",
       3},
      {"ends in escape \x1b", 3},
      {"ends in escape \x1b]", 3},
      {"vt\x0bhere", 3},
      {"cr byte", 12},   // the colour byte is CR
      {"lf byte", 9},    // the colour byte is LF
      {"esc byte", 26},  // the colour byte is ESC
      {"high", 254},
      {"\xff\xfa"
       "bytes",
       255},
      {nearCut, 3},
      {nearCut + "x", 3},
      {nearCut + "xx", 3},
      {nearCut + std::string(100, 'y'), 3},
      {std::string(3 * ReceivePath::kLineCut, 'z'), 3},
  };
  cases[4].text = std::string("nul\0byte", 8);
  for (std::int16_t mode : {0, 1, 2, 3}) {
    for (const Case& c : cases) {
      SessionRig shown;
      SessionRig received;
      for (SessionRig* r : {&shown, &received}) {
        r->session().Prefs().CrLfMode = mode;
        r->session().UserOut().SetTextAttr(0x1F);
        r->session().EchoPChar("before", 3);
      }
      shown.shown.clear();
      shown.session().EchoPChar(c.text, c.color);
      ASSERT_EQ(shown.shown.size(), 1u) << c.text;
      received.session().ProcessIncoming(shown.shown[0].bytes, false);
      for (SessionRig* r : {&shown, &received}) r->session().EchoPChar("after", 3);
      const std::string name = QuoteBytes(c.text.substr(0, 40)) + " colour " +
                               std::to_string(c.color) + " mode " + std::to_string(mode);
      EXPECT_EQ(DumpLines(shown.session().UserOut()), DumpLines(received.session().UserOut()))
          << name;
      EXPECT_EQ(shown.session().UserOut().TextAttr(), received.session().UserOut().TextAttr())
          << name;
    }
  }
}

}  // namespace
}  // namespace tessel
