/*
 * Asks the dialogshot subcommand for its dialogs, then has it draw each listed one into a PNG file
 * in a TempDir. The names come from the tool, so a newly listed dialog is drawn without a change
 * here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/tempdir.h"
#include "tests/tools/run_tool.h"

namespace {

using tessel::test::ReadFileBytes;
using tessel::test::RunTool;
using tessel::test::TempDir;

TEST(DialogShotTool, ListsItsDialogsAndDrawsEachIntoAPicture) {
  auto list = RunTool({"dialogshot", "--list"});
  ASSERT_EQ(list.status, 0) << list.err;
  std::vector<std::string> names;
  std::istringstream lines(list.out);
  for (std::string name; std::getline(lines, name);) names.push_back(name);
  // Without these names an empty list would pass, since the drawing loop below would have nothing
  // to do.
  for (const char* expected : {"question", "picklist", "prompt", "lostconnection", "about"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;

  TempDir dir;
  for (const std::string& name : names) {
    const std::string out = (dir.path() / (name + ".png")).string();
    auto shot = RunTool({"dialogshot", name, "--out", out});
    ASSERT_EQ(shot.status, 0) << name << ": " << shot.err;
    // Only the eight bytes of the PNG signature are compared, so what the picture shows is not
    // tested.
    EXPECT_EQ(ReadFileBytes(out).substr(0, 8), "\x89PNG\r\n\x1a\n") << name;
  }
  auto unknown = RunTool({"dialogshot", "nosuchdialog", "--out", (dir.path() / "x.png").string()});
  EXPECT_NE(unknown.status, 0);
  EXPECT_NE(unknown.err.find("no dialog named nosuchdialog"), std::string::npos);
}

}  // namespace
