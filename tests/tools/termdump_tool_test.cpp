#include <gtest/gtest.h>

#include <string>

#include "tests/support/tempdir.h"
#include "tests/tools/run_tool.h"

using tessel::test::RunTool;

TEST(TermdumpTool, DumpsLinesRunsCursorSelectionAndEvents) {
  auto r = RunTool({"termdump", "--script", std::string(TESSEL_TEST_DATA) + "/terminal/exits.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "L0 \"The hall.\" CR 0-3:0007 4-7:000c 8-8:0007\n"
            "L1 \"Obvious EXITS: north \" LF 0-6:0004 7-20:0007\n"
            "L2 \"and south\" CR 0-8:0007\n"
            "L3 \"> \" - 0-1:0007\n"
            "cursor 0,0\n"
            "textattr 0007\n"
            "selection 8,1-13,1\n"
            "view top=3 split=67 splittop=0\n"
            "rows window=6 screen=24 top=0 bottom=0 visible=1 split=4\n"
            "find 8,1\n"
            "text \"\\x1b[31mObvious\\x1b[0m EXITS: north and south\"\n");
}

TEST(TermdumpTool, RunsEditsFromStandardInput) {
  auto r = RunTool({"termdump", "--script"},
                   "line \"abcdef\" CR\nline \"ghij\" CR\nline \"op\" -\ncursor 3 1\n"
                   "delete 4 0 2 1\nattr 0 0 2 0 84 8000\ngag 1\nword 1 0\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "L0 \"abcdij\" CR 0-1:0084 2-5:0007\n"
            "cursor 5,0\n"
            "textattr 0007\n"
            "selection none\n"
            "view top=1 split=0 splittop=0\n"
            "word \"abcdij\"\n");
}

TEST(TermdumpTool, RefusesABadDescription) {
  for (const char* input : {"frobnicate 1\n", "line \"x\" XX\n", "line \"abc\" CR 2-9:0004\n",
                            "cursor one 2\n", "line \"open\n"}) {
    auto r = RunTool({"termdump", "--script"}, input);
    EXPECT_EQ(r.status, 2) << input;
    EXPECT_NE(r.err.find("line 1"), std::string::npos) << input;
  }
}

TEST(TermdumpTool, FeedsBytesThroughTheInterpreter) {
  auto colours = RunTool({"termdump", "--defcolor", "7"}, "a\x1b[1;31mb\x1b[mc\r");
  ASSERT_EQ(colours.status, 0) << colours.err;
  EXPECT_EQ(colours.out,
            "L0 \"abc\" CR 0-0:0007 1-1:0084 2-2:0007\n"
            "L1 \"\" -\n"
            "cursor 0,1\n"
            "textattr 0007\n"
            "selection none\n"
            "view top=0 split=0 splittop=0\n"
            "newline \"abc\" cr=1\n");
  // The device attributes answer twice, then the cursor position, as bytes.
  auto answers = RunTool({"termdump"}, "\x1bZ\x1b[c\x1b[6n");
  ASSERT_EQ(answers.status, 0) << answers.err;
  EXPECT_NE(answers.out.find("send 1b 5b 3f 31 3b 30 63\n"
                             "send 1b 5b 3f 31 3b 30 63\n"
                             "send 1b 5b 31 3b 31 52\n"),
            std::string::npos)
      << answers.out;
  // A prompt without a line end is reported as the session reports it.
  auto prompt = RunTool({"termdump", "--switch", "emulate=0"}, "\x1b[mName: ");
  ASSERT_EQ(prompt.status, 0) << prompt.err;
  EXPECT_NE(prompt.out.find("L0 \"<27>[mName: \" -"), std::string::npos) << prompt.out;
  EXPECT_NE(prompt.out.find("newline \"<27>[mName: \" cr=0"), std::string::npos) << prompt.out;
  EXPECT_EQ(RunTool({"termdump", "--switch", "bogus=1"}).status, 2);
}

TEST(TermdumpTool, ReceivedBytesGoThroughTheSessionsReceivePath) {
  // A capture as a game sends it: CR LF line ends, a colour, and a prompt
  // with a telnet go-ahead. Straight into the terminal, each CR LF makes an
  // empty line and the go-ahead shows as two characters; through the
  // receive path the lines come out single-spaced and the go-ahead is gone.
  const std::string capture = "one\r\ntwo \x1b[1;31mred\x1b[0m\r\n> \xff\xf9";
  auto raw = RunTool({"termdump"}, capture);
  ASSERT_EQ(raw.status, 0) << raw.err;
  EXPECT_NE(raw.out.find("L1 \"\" LF"), std::string::npos) << raw.out;
  auto received = RunTool({"termdump", "--receive"}, capture);
  ASSERT_EQ(received.status, 0) << received.err;
  EXPECT_EQ(received.out.substr(0, received.out.find("cursor")),
            "L0 \"one\" CR 0-2:0007\n"
            "L1 \"two red\" CR 0-3:0007 4-6:0084\n"
            "L2 \"> \" - 0-1:0007\n");
}
