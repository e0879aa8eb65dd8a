/*
 * Checks which lines the run command sends to the game and which it shows in the window, first
 * with no connection and then against a LoopbackGame on a thread of this process. The SEND and
 * SHOW lines of the tool's output are compared with what the game itself received.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/run_tool.h"

namespace tessel::test {
namespace {

TEST(RunTool, LinesToTheGameAndTheWindow) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"-e", "#alias k {kill %1}", "-t", "k orc"}, "SEND kill orc\nSHOW kill orc\n"},
      {{"-e", "#alias k {kill %1}", "-e", "k orc"}, "SEND kill orc\nSHOW kill orc\n"},
      {{"-e", "n;;s"}, "SEND n;s\nSHOW n;s\n"},
      {{"-e", "hp = 7", "-e", "say @hp~"}, "SHOW say 7\nPART say 7\n"},
      {{"-e", "say \xff\\"}, "SEND say \\xff\\xff\\\\\nSHOW say \xff\\\n"},
      {{"-e", ".2nq"}, "SEND n\nSEND n\nSEND nw\nSHOW n\nSHOW n\nSHOW nw\n"},
      {{"-e", "#alias a a", "-e", "a;look"},
       "SEND look\nSHOW look\nSHOW Infinite loop detected in command parsing\n"},
  };
  // Some cases turn on small details: ;; sends a single semicolon, .2nq walks n, n and nw, and a
  // byte 0xff goes out doubled, as telnet requires, but is shown once. An alias that calls itself
  // is stopped with a message, and the look after it is still sent.
  for (const Case& c : cases) {
    ToolResult r = RunTool([&] {
      std::vector<std::string> a{"run"};
      a.insert(a.end(), c.args.begin(), c.args.end());
      return a;
    }());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out) << c.args.back();
  }
  EXPECT_EQ(RunTool({"run", "-x", "y"}).status, 2);
  EXPECT_EQ(RunTool({"run", "-e"}).status, 2);
}

TEST(RunTool, SendsThroughARealConnection) {
  LoopbackGame game;
  ASSERT_TRUE(game.Listening());
  const std::string target = game.Target();

  // With an empty marker the game reads until the tool closes, so Received() holds everything that
  // was sent.
  game.Play("", "");
  ToolResult r = RunTool({"run", "--connect", target, "-t", "look;say hi"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "SEND look\nSEND say hi\nSHOW look\nSHOW say hi\n");
  // Received() also waits for the game's thread, so the listener is no longer in use when Close()
  // shuts it.
  EXPECT_EQ(game.Received(), "look\r\nsay hi\r\n");
  game.Close();

  // Nobody listens there any more: the error says why.
  ToolResult refused = RunTool({"run", "--connect", target, "-e", "look"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find(target + ": cannot connect: Connection refused"), std::string::npos)
      << refused.err;
}

TEST(RunTool, ShowsWhatTheGameSends) {
  LoopbackGame game;
  ASSERT_TRUE(game.Listening());
  const std::string target = game.Target();

  // A game that greets (with a colour and a go-ahead), answers one command
  // and closes; the tool stays until it has closed.
  game.Play("\r\n", "\r\nYou see a room.\r\nBye.\r\n",
            "Welcome to \x1b[1;31mTest\x1b[0m\r\nName: \xff\xf9");
  // The line end after "look" completes the marker, so the game answers and closes while the tool
  // is still waiting for it.
  ToolResult r = RunTool({"run", "--connect", target, "--linger", "30000", "-t", "look"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(game.Received(), "look\r\n");
  // The typed line is echoed into the unfinished prompt line, as in a window.
  EXPECT_NE(r.out.find("SEND look\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("SHOW Welcome to Test\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("SHOW You see a room.\nSHOW Bye.\n"), std::string::npos) << r.out;
  // The go-ahead is the two bytes ff f9; neither a telnet command nor a colour code may reach the
  // shown text.
  EXPECT_EQ(r.out.find('\xff'), std::string::npos) << r.out;
}

}  // namespace
}  // namespace tessel::test
