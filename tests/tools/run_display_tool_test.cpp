// tessel-tool run with the output and session commands: what a reviewer
// types to see gagging, colouring, substituting and the information
// commands, and a real game that asks for the password.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/char_db.h"
#include "tests/support/tempdir.h"
#include "tests/tools/run_tool.h"

namespace tessel::test {
namespace {

TEST(RunDisplayTool, GagColourSubstituteAndInformation) {
  TempDir dir;
  const std::string feed = dir.write("orc.txt", "an orc\r\na cat\r\n").string();

  ToolResult gag = RunTool({"run", "-e", "#gag {orc}", "--feed", feed});
  EXPECT_EQ(gag.status, 0) << gag.err;
  EXPECT_EQ(gag.out, "SHOW a cat\n");
  ToolResult trigger = RunTool({"run", "-e", "#trigger {orc} {#gag}", "--feed", feed});
  EXPECT_EQ(trigger.out, "SHOW a cat\n");

  ToolResult sub = RunTool({"run", "-e", "#sub {dog} {cat}", "--feed", feed});
  EXPECT_EQ(sub.out, "SHOW an orc\nSHOW a dog\n");

  // The colour of "cat" in the window's lines: red on the default background.
  ToolResult cw = RunTool({"run", "-e", "#cw red {cat}", "--feed", feed, "--termdump"});
  const std::size_t line = cw.out.find("L1 \"a cat\" CR 0-1:");
  ASSERT_NE(line, std::string::npos) << cw.out;
  const std::string runs = cw.out.substr(line, cw.out.find('\n', line) - line);
  EXPECT_EQ(runs.substr(runs.size() - 9), " 2-4:0004") << runs;

  ToolResult info = RunTool({"run", "-e", "#args a b", "-e", "#version", "--fn", "165"});
  EXPECT_EQ(info.out.find("SHOW 0: <a b> <>\nSHOW 1: <a> <a b>\nSHOW 2: <b> <b>\n"), 0u)
      << info.out;
  EXPECT_NE(info.out.find("SHOW Tessel Version: "), std::string::npos) << info.out;
  EXPECT_EQ(info.out.find("|"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("\nTuesday June 9, 2026 3:05:07 pm\n"), std::string::npos) << info.out;
}

// A game that asks for nothing and waits for a line; then it answers and
// closes.
TEST(RunDisplayTool, PasswordLogAndRawCaptureAgainstAGame) {
  TempDir home;
  TempDir work;
  LoopbackGame game;
  ASSERT_TRUE(game.Listening());
  const int port = game.Port();

  // The character, with its password, in the user folder's database.
  {
    CharDatabase db;
    db.LoadCharDatabase((home.path() / kCharDbFileName).string());
    db.NewCharRec();
    db.CurChar->Name = "hero";
    db.CurChar->CharName = "Hero";
    db.CurChar->Host = "127.0.0.1";
    db.CurChar->Port = static_cast<std::int16_t>(port);
    db.CurChar->Password = "sekrit";
    db.SaveCharDatabase();
  }

  const std::string answer = "Welcome, \x1b[1mHero\x1b[0m\r\n\xff\xfb\x01You are in.\r\n";
  game.Play("\r\n", answer);
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(work.path());
  setenv("TESSEL_HOME", home.path().c_str(), 1);
  ToolResult r =
      RunTool({"run", "--connect", "127.0.0.1:" + std::to_string(port), "--linger", "30000", "-e",
               "#log game", "-e", "#raw raw.bin", "-e", "#session hero", "-e", "#password"});
  unsetenv("TESSEL_HOME");
  std::filesystem::current_path(previous);

  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(game.Received(), "sekrit\r\n");
  // The window shows no echo of it (the SEND lines list what went out).
  std::size_t at = 0;
  while ((at = r.out.find("SHOW ", at)) != std::string::npos) {
    const std::string shown = r.out.substr(at, r.out.find('\n', at) - at);
    EXPECT_EQ(shown.find("sekrit"), std::string::npos) << shown;
    at += shown.size();
  }
  EXPECT_NE(r.out.find("SHOW You are in.\n"), std::string::npos) << r.out;
  const std::string log = ReadFileBytes(work.path() / "game.TXT");
  EXPECT_NE(log.find("You are in."), std::string::npos) << log;
  EXPECT_EQ(log.find("sekrit"), std::string::npos) << log;
  EXPECT_EQ(ReadFileBytes(work.path() / "raw.bin"), answer);
}

// Without --connect the session command connects to the host itself; the
// tool then stays until the game has closed.
TEST(RunDisplayTool, SessionCommandConnectsToAHost) {
  TempDir home;
  LoopbackGame game;
  ASSERT_TRUE(game.Listening());
  const std::string port = std::to_string(game.Port());
  game.Play("\r\n", "Hello yourself.\r\n");
  setenv("TESSEL_HOME", home.path().c_str(), 1);
  ToolResult r = RunTool(
      {"run", "--linger", "30000", "-e", "#session 127.0.0.1 " + port, "-e", "hello there"});
  unsetenv("TESSEL_HOME");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(game.Received(), "hello there\r\n");
  EXPECT_NE(r.out.find("SHOW Hello yourself.\n"), std::string::npos) << r.out;
  // The new entry is in the user's character database.
  CharDatabase db;
  db.LoadCharDatabase((home.path() / kCharDbFileName).string());
  ASSERT_EQ(db.CharList.Count(), 1);
  EXPECT_EQ(db.CharList.Get(0)->Host, "127.0.0.1");
  EXPECT_EQ(std::to_string(static_cast<std::uint16_t>(db.CharList.Get(0)->Port)), port);
}

}  // namespace
}  // namespace tessel::test
