#include "tests/tools/run_tool.h"

#include <gtest/gtest.h>

#include "tests/support/tempdir.h"

namespace {

using tessel::test::RunTool;

TEST(RunTool, PrintsWhatIsSentAndShownInOrder) {
  tessel::test::TempDir dir;
  auto feed = dir.write("feed", "Welcome!\r\nBy what name are you known? ");
  auto result = RunTool({"run", "--feed", feed.string(), "-t", "gandalf", "-e", "look", "-e",
                         "#nosuchword hello", "-e", "#killal"});
  ASSERT_EQ(result.status, 0) << result.err;
  // Each command sent is echoed in the window, the typed name after the
  // prompt it answers.
  EXPECT_EQ(result.out,
            "SHOW Welcome!\n"
            "SEND gandalf\n"
            "SHOW By what name are you known? gandalf\n"
            "SEND look\n"
            "SHOW look\n");
  EXPECT_EQ(result.err, "");
}

TEST(RunTool, ReportsMissingDefinitionsAndBadArguments) {
  tessel::test::TempDir dir;
  auto bad = dir.write("bad.dat", "\x06");
  auto result = RunTool({"run", "--dat", bad.string(), "-e", "north"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "SEND north\nSHOW north\n");
  EXPECT_NE(result.err.find("no command definitions"), std::string::npos);

  EXPECT_EQ(RunTool({"run", "-e"}).status, 2);
  EXPECT_EQ(RunTool({"run", "--bogus", "x"}).status, 2);
  EXPECT_EQ(RunTool({"run", "--feed", (dir.path() / "absent").string()}).status, 1);
}

TEST(RunTool, PrintsExpansionsAndValuesAfterTheSetupLines) {
  auto result = RunTool({"run", "-e", "#var hp 10", "--eval", "@hp*2+1", "--expand", "hp=@hp",
                         "--eval", "5/0", "--expand", "%e[1;31m"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "21\nhp=10\n5/0\n\x1b[1;31m\n");
}

TEST(RunTool, SelfReferencesEndWithTheBudgetMessages) {
  auto result = RunTool({"run", "-e", "#var x @x+1", "--eval", "@x", "-e", "#var y <@y>",
                         "--expand", "@y", "--eval", "1+2"});
  ASSERT_EQ(result.status, 0) << result.err;
  std::vector<std::string> lines;
  for (std::size_t p = 0, e; (e = result.out.find('\n', p)) != std::string::npos; p = e + 1) {
    lines.push_back(result.out.substr(p, e - p));
  }
  ASSERT_EQ(lines.size(), 5u) << result.out;
  EXPECT_EQ(lines[0], "SHOW infinite loop in expression detected");
  EXPECT_EQ(lines[2], "SHOW infinite loop in text expansion detected");
  EXPECT_EQ(lines[4], "3");  // each text is a line of its own, with its budget again
}

}  // namespace
