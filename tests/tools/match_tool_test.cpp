/*
 * Runs the tool's match command with RunTool and compares its output and exit status with fixed
 * expectations. A table covers the ordinary patterns and options, a separate test gives a pattern
 * that is costly to reject, and the last one passes wrong arguments, which must end with status 2.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "tests/tools/run_tool.h"

namespace tessel::test {
namespace {

TEST(MatchTool, PrintsColumnEndCountAndParameters) {
  struct Row {
    std::vector<std::string> args;
    std::string out;
    int status;
  };
  // Columns count from 1 and the end is inclusive: ok$ in "ok, ok" takes characters 5 and 6.
  // Status 1 goes with col=0; end=0 alone is no failure, since "hp {^full}" succeeds at column 7,
  // one past the six characters of "hp low".
  const std::vector<Row> rows = {
      {{"%1 tells you %2", "Bob tells you hi"}, "col=1 end=16 count=2 p1=Bob p2=hi\n", 0},
      // The fast path and the full matcher agree on an anchored end.
      {{"ok$", "ok, ok"}, "col=5 end=6 count=0\n", 0},
      {{"-f", "ok$", "ok, ok"}, "col=5 end=6 count=0\n", 0},
      {{"hp {^full}", "hp low"}, "col=7 end=0 count=0\n", 0},
      {{"BOB", "bob"}, "col=1 end=3 count=0\n", 0},
      {{"-c", "BOB", "bob"}, "col=0 end=0 count=0\n", 1},
      {{"%1 says %2", "Bob says @x"}, "col=0 end=0 count=0\n", 1},
      {{"-x", "", "%1 says %2", "Bob says @x"}, "col=1 end=11 count=2 p1=Bob p2=@x\n", 0},
      {{"-q", "!", "!*x", "a*x"}, "col=2 end=3 count=0\n", 0},
      {{"-e", "a$b", "a\\rb"}, "col=1 end=3 count=0\n", 0},
      {{"-e", "\\e[1m%0", "\\e[1mred"}, "col=1 end=7 count=0 p0=red\n", 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.args.back());
    auto args = r.args;
    args.insert(args.begin(), "match");
    auto result = RunTool(args);
    EXPECT_EQ(result.out, r.out);
    EXPECT_EQ(result.status, r.status);
  }
}

TEST(MatchTool, RunawayPatternEndsQuicklyWithAWarning) {
  auto started = std::chrono::steady_clock::now();
  auto result = RunTool({"match", "*a*a*a*a*a*a*b", std::string(32000, 'a')});
  // A hang guard only; the warning shows the step budget ended the match.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
  // The output is the same as for an ordinary mismatch, so only the warning on stderr tells the
  // two apart.
  EXPECT_EQ(result.out, "col=0 end=0 count=0\n");
  EXPECT_NE(result.err.find("too complex"), std::string::npos);
}

TEST(MatchTool, RefusesWrongArguments) {
  EXPECT_EQ(RunTool({"match", "only-a-pattern"}).status, 2);
  EXPECT_EQ(RunTool({"match", "-z", "p", "t"}).status, 2);
}

}  // namespace
}  // namespace tessel::test
