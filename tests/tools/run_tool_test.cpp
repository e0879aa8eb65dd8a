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
  EXPECT_EQ(result.out,
            "SHOW Welcome!\n"
            "SEND gandalf\n"
            "SEND look\n"
            "SHOW By what name are you known? \n");
  EXPECT_EQ(result.err, "");
}

TEST(RunTool, ReportsMissingDefinitionsAndBadArguments) {
  tessel::test::TempDir dir;
  auto bad = dir.write("bad.dat", "\x06");
  auto result = RunTool({"run", "--dat", bad.string(), "-e", "north"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "SEND north\n");
  EXPECT_NE(result.err.find("no command definitions"), std::string::npos);

  EXPECT_EQ(RunTool({"run", "-e"}).status, 2);
  EXPECT_EQ(RunTool({"run", "--bogus", "x"}).status, 2);
  EXPECT_EQ(RunTool({"run", "--feed", (dir.path() / "absent").string()}).status, 1);
}

}  // namespace
