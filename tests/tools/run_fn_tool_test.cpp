/*
 * Calls the tool's numbered functions with run --fn and checks the one line each call prints. The
 * second test shows that setup lines given with -e take effect before the function arguments are
 * expanded.
 */
#include <gtest/gtest.h>

#include "tests/tools/run_tool.h"

namespace {

using tessel::test::RunTool;

TEST(RunTool, CallsFunctionsByNumber) {
  // Requests and output lines pair up in order. Function 59 formats "3" with %.0f but prints an
  // empty line for %d, and --expand turns %len(ab) into 2 while leaving %say(1) as typed.
  auto result = RunTool({"run",
                         "--fn",
                         "59",
                         "%s has %.0f",
                         "orc",
                         "3",
                         "--fn",
                         "59",
                         "%d",
                         "3",
                         "--fn",
                         "129",
                         "aXbX",
                         "X",
                         "YY",
                         "--fn",
                         "44",
                         "b",
                         "a|b|c",
                         "--fn",
                         "99",
                         "-7",
                         "3",
                         "--",
                         "--fn",
                         "6",
                         "x",
                         "--fn",
                         "82",
                         "--expand",
                         "%say(1) %len(ab)"});
  ASSERT_EQ(result.status, 0) << result.err;
  // A "-" word is an argument; "--" ends a list; a command's number (6) has
  // no function; no arguments at all is allowed.
  EXPECT_EQ(result.out, "orc has 3\n\naYYbYY\na|c\n-1\n_error\n0\n%say(1) 2\n");
}

TEST(RunTool, FunctionArgumentsArePreparedAfterTheSetupLines) {
  auto result =
      RunTool({"run", "-e", "#var hp 41", "--fn", "2", "1-@hp", "--fn", "80", "@hp", "1"});
  ASSERT_EQ(result.status, 0) << result.err;
  // With hp at 41 the argument 1-@hp comes to -40, for which function 2 prints 40; function 80
  // receives 41 and 1 and prints 4.
  EXPECT_EQ(result.out, "40\n4\n");
  EXPECT_EQ(RunTool({"run", "--fn"}).status, 2);
  EXPECT_EQ(RunTool({"run", "--fn", "x"}).status, 2);
}

}  // namespace
