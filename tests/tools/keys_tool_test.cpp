/*
 * Runs the keyname, keycode and sysvar subcommands, which turn key codes into names, names into
 * codes and system variable names into numbers. A key without a name or code still ends with
 * status 0; malformed arguments give 2.
 */
#include <gtest/gtest.h>

#include "tests/tools/run_tool.h"

using tessel::test::RunTool;

TEST(KeyAndSysVarTools, PrintNamesAndNumbers) {
  // ^F1 is another spelling of what is printed as CTRL-F1, both 1136. The unknown F25 gives 0, and
  // sysvar takes a name with or without its percent sign.
  struct Case {
    std::vector<std::string> args;
    const char* out;
  } cases[] = {
      {{"keyname", "1136"}, "CTRL-F1\n"}, {{"keyname", "0"}, "\n"},
      {{"keyname", "250"}, "250\n"},      {{"keycode", "^F1"}, "1136\n"},
      {{"keycode", "RIGHT-A"}, "65\n"},   {{"keycode", "F25"}, "0\n"},
      {{"sysvar", "%LINE"}, "9\n"},       {{"sysvar", "pass"}, "30\n"},
      {{"sysvar", "lines"}, "38\n"},
  };
  for (const auto& c : cases) {
    auto r = RunTool(c.args);
    EXPECT_EQ(r.status, 0) << c.args[0] << " " << c.args[1] << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[0] << " " << c.args[1];
  }
}

TEST(KeyAndSysVarTools, RefuseBadArguments) {
  for (auto args : {std::vector<std::string>{"keyname"},
                    {"keyname", "x1"},
                    {"keyname", "70000"},
                    {"keycode"},
                    {"sysvar", "a", "b"}}) {
    auto r = RunTool(args);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_TRUE(r.out.empty()) << args[0];
  }
}
