/*
 * Runs termshot and termprint with a temporary folder for their output, then checks exit status,
 * reported counts and the leading bytes of the files written.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/tempdir.h"
#include "tests/tools/run_tool.h"

using tessel::test::ReadFileBytes;
using tessel::test::RunTool;
using tessel::test::TempDir;

TEST(TermshotTool, WritesAPictureOfTheWindow) {
  TempDir dir;
  std::string out = (dir.path() / "colours.png").string();
  auto r = RunTool({"termshot", "--cols", "70", "--rows", "12", "--split", "50", "--out", out,
                    std::string(TESSEL_TEST_DATA) + "/terminal/colours.ans"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The eight-byte signature that starts a PNG file.
  EXPECT_EQ(ReadFileBytes(out).substr(0, 8), "\x89PNG\r\n\x1a\n");
  // A window of zero rows is refused with status 2.
  EXPECT_EQ(RunTool({"termshot", "--rows", "0", "--out", out}).status, 2);
}

TEST(TermprintTool, PrintsEveryLineOnPagesOfAPdf) {
  TempDir dir;
  std::string pdf = (dir.path() / "out.pdf").string();
  std::string text;
  for (int i = 1; i <= 150; ++i) text += std::to_string(i) + "\r";
  auto r = RunTool({"termprint", "--title", "Long", "--pdf", pdf}, text);
  ASSERT_EQ(r.status, 0) << r.err;
  // 151 buffer lines (the last one empty) at about 64 lines a page.
  EXPECT_EQ(r.out, "pages 3\nlines 151\n");
  EXPECT_EQ(ReadFileBytes(pdf).substr(0, 5), "%PDF-");
  // The folder does not exist, so the PDF cannot be written, which gives status 1 and not 2.
  r = RunTool({"termprint", "--pdf", "/nonexistent-folder/out.pdf"}, "x\r");
  EXPECT_EQ(r.status, 1);
}
