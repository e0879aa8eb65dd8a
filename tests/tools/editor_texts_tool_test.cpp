/*
 * Runs sample-pattern, cmdlist-split and cmdlist-join and compares their whole output with
 * literals.
 */
#include <gtest/gtest.h>

#include "tests/tools/run_tool.h"

using tessel::test::RunTool;

TEST(EditorTextTools, SamplePatternAndCommandLists) {
  // Splitting leaves the separator on each command but the last, and joining accepts that form
  // without doubling it: "north;" and "open door;" and "enter" give north;open door;enter.
  struct Case {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"sample-pattern", "You see * here"}, "You see abc 123 xyz here\n"},
      {{"sample-pattern", "{^ab}"}, "bc\n"},
      {{"sample-pattern", "--alarm", "*:30"}, "12:30\n"},
      {{"sample-pattern", "--expression", "1"}, "\n"},
      {{"cmdlist-split", ";", "north;open door;enter"}, "north;\nopen door;\nenter\n"},
      {{"cmdlist-join", ";", "north;", "open door;", "enter"}, "north;open door;enter\n"},
  };
  for (const Case& c : cases) {
    auto r = RunTool(c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out) << c.args.back();
  }
  // With no commands as arguments, the join reads them from standard input, one per line, and puts
  // in the missing separator.
  auto piped = RunTool({"cmdlist-join", ";"}, "say hi\nbow\n");
  EXPECT_EQ(piped.out, "say hi;bow\n");
  EXPECT_EQ(RunTool({"cmdlist-split", "ab", "x"}).status, 2);
  EXPECT_EQ(RunTool({"sample-pattern"}).status, 2);
}
