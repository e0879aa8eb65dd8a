/*
 * Runs the colors subcommand and compares its whole output line, an attribute, flags and the bytes
 * of an ANSI sequence in hex, with literals. Bad arguments must give status 2 and nothing on
 * standard output.
 */
#include <gtest/gtest.h>

#include "tests/tools/run_tool.h"

using tessel::test::RunTool;

TEST(ColorsTool, PrintsAttributeFlagsAndSgrBytes) {
  // In the third case 20 is hex 14: the low digit 4 becomes SGR 31 and the high digit 1 becomes
  // 44, so the bytes spell ESC[0;31;44m. In the last, 12abc counts as 12.
  struct Case {
    std::vector<std::string> args;
    const char* out;
  } cases[] = {
      {{"colors", "hi,yellow"}, "attr=000e flags=8000 ansi=1b 5b 30 3b 33 33 3b 34 30 6d\n"},
      {{"colors", "bold,blue", "7"},
       "attr=0081 flags=8000 ansi=1b 5b 30 3b 33 34 3b 34 30 3b 31 6d\n"},
      {{"colors", "def", "20"}, "attr=0014 flags=2000 ansi=1b 5b 30 3b 33 31 3b 34 34 6d\n"},
      {{"colors", "12abc"}, "attr=000c flags=2000 ansi=1b 5b 30 3b 33 31 3b 34 30 6d\n"},
  };
  for (const auto& c : cases) {
    auto r = RunTool(c.args);
    EXPECT_EQ(r.status, 0) << c.args[1] << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[1];
  }
}

TEST(ColorsTool, RefusesBadArguments) {
  // A missing colour, a number with a letter in front and one above 65535 are refused.
  for (auto args :
       {std::vector<std::string>{"colors"}, {"colors", "red", "x7"}, {"colors", "red", "70000"}}) {
    auto r = RunTool(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
  }
}
