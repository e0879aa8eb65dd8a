/*
 * Feeds raw terminal bytes and window options to termdump and compares chosen output lines with
 * exact text. LinesStartingWith picks those lines by prefix, so a test is not tied to the rest of
 * the dump.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/run_tool.h"

using tessel::test::RunTool;

namespace {

// The lines of the output that start with prefix.
std::string LinesStartingWith(const std::string& out, const std::string& prefix) {
  // Matching is case-sensitive, so "T" does not pick up a "textattr" line.
  std::string found;
  std::size_t at = 0;
  while (at < out.size()) {
    std::size_t end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    std::string line = out.substr(at, end - at);
    if (line.compare(0, prefix.size(), prefix) == 0) found += line + "\n";
    // After an unended last line this steps past out.size(), which ends the loop.
    at = end + 1;
  }
  return found;
}

}  // namespace

TEST(TermdumpTool, ShowsTheFixedAreasOfAScrollRegion) {
  auto r = RunTool({"termdump", "--rows", "30"}, "\x1b[5;20r\x1b[1;1HTOP\x1b[24;1HBOT");
  ASSERT_EQ(r.status, 0) << r.err;
  // Region 5 to 20 of 24 rows fixes four rows above and four below. Row 24 is the fourth of the
  // lower ones, hence B3, and 30 - 8 leaves 22 visible.
  EXPECT_EQ(LinesStartingWith(r.out, "T"), "T0 \"TOP\" - 0-2:0007\n");
  EXPECT_EQ(LinesStartingWith(r.out, "B"), "B3 \"BOT\" - 0-2:0007\n");
  EXPECT_EQ(LinesStartingWith(r.out, "rows"),
            "rows window=30 screen=24 top=4 bottom=4 visible=22 split=0\n");

  // Resetting the region leaves one scrolling area again.
  r = RunTool({"termdump", "--rows", "30"}, "\x1b[5;20r\x1b[1;1HTOP\x1b[r");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(LinesStartingWith(r.out, "T"), "");
  EXPECT_EQ(LinesStartingWith(r.out, "rows"), "");
}

TEST(TermdumpTool, ReportsTheWindowSizeToTheHost) {
  auto r = RunTool({"termdump", "--cols", "80", "--rows", "24", "--naws"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Telnet window size: 80 is 00 50 and 24 is 00 18.
  EXPECT_EQ(LinesStartingWith(r.out, "send"), "send ff fa 1f 00 50 00 18 ff f0\n");
  r = RunTool({"termdump", "--cols", "255", "--rows", "24", "--naws"});
  ASSERT_EQ(r.status, 0) << r.err;
  // A data byte ff is doubled, since a single ff starts a Telnet command.
  EXPECT_EQ(LinesStartingWith(r.out, "send"), "send ff fa 1f 00 ff ff 00 18 ff f0\n");
}

TEST(TermdumpTool, OpensTheSplitViewAtAShare) {
  std::string lines;
  for (int i = 0; i < 60; ++i) lines += "line " + std::to_string(i) + "\r";
  auto r = RunTool({"termdump", "--rows", "30", "--split", "70"}, lines);
  ASSERT_EQ(r.status, 0) << r.err;
  // 70 percent of 30 rows is 21, and 21 rows of 16 pixels give split=336 below.
  EXPECT_EQ(LinesStartingWith(r.out, "rows"),
            "rows window=30 screen=24 top=0 bottom=0 visible=8 split=21\n");
  EXPECT_EQ(LinesStartingWith(r.out, "view"), "view top=53 split=336 splittop=40\n");
  EXPECT_NE(RunTool({"termdump", "--split", "x"}).status, 0);
}
