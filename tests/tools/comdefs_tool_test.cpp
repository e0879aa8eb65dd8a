/*
 * Runs the comdefs subcommand, once without a path and once on a short damaged file, and checks
 * the table it prints. Lines splits that output so that rows can be picked by index.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/tempdir.h"
#include "tests/tools/run_tool.h"

namespace {

// getline drops the newline and adds no empty entry after the last one, so the size is the number
// of printed lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ComDefsTool, ListsTheDefinitionsBesideTheTool) {
  auto result = tessel::test::RunTool({"comdefs"});
  ASSERT_EQ(result.status, 0) << result.err;
  auto lines = Lines(result.out);
  // The header takes index 0, so a row's index equals its number. Stopping here on a wrong count
  // keeps the indexing below in range.
  ASSERT_EQ(lines.size(), 1u + 199u);
  EXPECT_EQ(lines[0], "number kind name arg1 arg2 arg3 exact preexpanded");
  EXPECT_EQ(lines[1], "1 1 abort 0 0 0 0 0");
  EXPECT_EQ(lines[6], "6 1 alias 19 4 0 0 0");
  EXPECT_EQ(lines[42], "42 0 - 0 0 0 0 0");
  EXPECT_EQ(lines[79], "79 1 killall 0 0 0 1 0");
  EXPECT_EQ(lines[199], "199 2 zonenum 6 0 0 0 0");
}

TEST(ComDefsTool, RefusesADamagedFile) {
  tessel::test::TempDir dir;
  auto file = dir.write("TESSEL.DAT", std::string("\x06\x17\x02\x00\x01", 5));
  auto result = tessel::test::RunTool({"comdefs", file.string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.out.empty());
  EXPECT_NE(result.err.find("missing or damaged"), std::string::npos);
}

}  // namespace
