/*
 * Runs commands through the run subcommand and checks what is sent to the game and in which order.
 * SentAndWaited cuts the output down to its SEND and WAITED lines, so other output does not
 * disturb the comparison.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/run_tool.h"

namespace {

using tessel::test::RunTool;

// Only the lines sent to the game, and the wait line.
std::string SentAndWaited(const std::string& out, long* waited = nullptr) {
  std::string kept;
  std::size_t start = 0;
  while (start < out.size()) {
    std::size_t end = out.find('\n', start);
    // A last line without a newline still counts; start then passes the end and the loop stops.
    if (end == std::string::npos) end = out.size();
    std::string line = out.substr(start, end - start);
    if (line.rfind("SEND ", 0) == 0) kept += line + "\n";
    if (line.rfind("WAITED ", 0) == 0) {
      // The measured time differs from run to run, so the kept text has the bare word and the
      // number goes out through waited.
      kept += "WAITED\n";
      if (waited) *waited = std::stol(line.substr(7));
    }
    start = end + 1;
  }
  return kept;
}

TEST(RunTool, ConditionsAndLoops) {
  auto result = RunTool({"run", "-e", "#if {1} {say yes} {say no}", "-e", "hp=3", "-e",
                         "#while {@hp > 0} {say @hp;hp=[@hp-1]}"});
  ASSERT_EQ(result.status, 0) << result.err;
  // Each pass sends before it lowers hp, so 3, 2 and 1 are said and 0 ends the loop.
  EXPECT_EQ(SentAndWaited(result.out), "SEND say yes\nSEND say 3\nSEND say 2\nSEND say 1\n");
}

TEST(RunTool, WaitDefersTheRestOfTheLine) {
  auto result = RunTool({"run", "-e", "#wait 300;look", "-e", "say now"});
  ASSERT_EQ(result.status, 0) << result.err;
  long waited = 0;
  // The second -e runs while the first is still waiting, so its command is sent before look.
  EXPECT_EQ(SentAndWaited(result.out, &waited), "SEND say now\nWAITED\nSEND look\n");
  EXPECT_GE(waited, 250);
}

}  // namespace
