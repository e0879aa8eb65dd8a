// The output interpreter: bytes in, buffer lines, attributes, cursor and
// events out.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "terminal/term_dump.h"
#include "terminal/term_model.h"
#include "tests/terminal/term_write_support.h"

namespace tessel {
namespace {

using test::WriteHarness;

std::string Spaces(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

struct Case {
  const char* name;
  std::string input;
  std::function<void(TermModel&)> setup;
  std::string expected;
};

// Expected results follow from the interpreter's rules as stated, not from
// running it: each row is one behaviour.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"sgr_runs",
       "a\x1b[1;31mb\x1b[mc\r",
       {},
       "L0 \"abc\" CR 0-0:0007 1-1:0084 2-2:0007\nL1 \"\" -\ncursor 0,1\ntextattr 0007\n"
       "newline \"abc\" cr=1\n"},
      {"cr_lf",
       "x\r\n",
       {},
       "L0 \"x\" CR 0-0:0007\nL1 \"\" LF\nL2 \"\" -\ncursor 0,2\ntextattr 0007\n"
       "newline \"x\" cr=1\n"},
      {"tab_at_7", "abcdefg\tX", {}, "L0 \"abcdefg X\" - 0-8:0007\ncursor 9,0\ntextattr 0007\n"},
      {"tab_at_131", "\x1b[131C\tX", [](TermModel& m) { m.SetWordWrap(0); },
       "L0 \"" + Spaces(132) + "X\" - 0-132:0007\ncursor 133,0\ntextattr 0007\n"},
      {"tab_at_140", "\x1b[140C\tX", [](TermModel& m) { m.SetWordWrap(0); },
       "L0 \"" + Spaces(141) + "X\" - 0-141:0007\ncursor 142,0\ntextattr 0007\n"},
      {"il_dl_without_count",
       "ab\x1b[L\x1b[Mcd",
       {},
       "L0 \"abcd\" - 0-3:0007\ncursor 4,0\ntextattr 0007\n"},
      {"dch_past_the_rest",
       "abcdef\x1b[4D\x1b[9P",
       {},
       "L0 \"ab\" - 0-1:0007\ncursor 2,0\ntextattr 0007\n"},
      {"sgr_table",
       "\x1b[1;31mA\x1b[26mB\x1b[31;mC\x1b[19mD\x1b[32mE\x1b[44mF\x1b[1m\x1b[22;39;90mG",
       {},
       "L0 \"ABCDEFG\" - 0-0:0084 1-1:0080 2-2:0007 3-3:0009 4-4:0002 5-5:0012 6-6:0092\n"
       "cursor 7,0\ntextattr 0092\n"},
      {"own_colour_escape",
       std::string("\x1b]\x10x\x1b]\x01y\x1b]\0z\x1b]\rw", 16),
       {},
       "L0 \"xyzw\" - 0-0:000f 1-1:0000 2-2:00ff 3-3:000c\ncursor 4,0\ntextattr 000c\n"},
      {"emulate_off", "\x1b[m\t\xff", [](TermModel& m) { m.SetEmulate(false); },
       "L0 \"<27>[m<9><255>\" - 0-13:0007\ncursor 14,0\ntextattr 0007\n"},
      {"answers",
       "\x1bZ\x1b[c\x1b[6nabc\x1b[6n",
       {},
       "L0 \"abc\" - 0-2:0007\ncursor 3,0\ntextattr 0007\n"
       "send 1b 5b 3f 31 3b 30 63\nsend 1b 5b 3f 31 3b 30 63\nsend 1b 5b 31 3b 31 52\n"
       "send 1b 5b 31 3b 34 52\n"},
      {"unknown_escapes_show_their_last_byte",
       "\x1b(B\x1b[>c",
       {},
       "L0 \"Bc\" - 0-1:0007\ncursor 2,0\ntextattr 0007\n"},
      {"backspace",
       "abc\bX\r\n\bY\r\nabcd\x1b[2D\bZ",
       {},
       "L0 \"abX\" CR 0-2:0007\nL1 \"\" LF\nL2 \"Y\" CR 0-0:0007\nL3 \"\" LF\n"
       "L4 \"aZd\" - 0-2:0007\ncursor 2,4\ntextattr 0007\nnewline \"abX\" cr=1\n"
       "newline \"Y\" cr=1\n"},
      {"erase_in_line",
       "abcdef\x1b[3D\x1b[K\r\nabcdef\x1b[3D\x1b[1KX\r\nabcdef\x1b[2KY",
       {},
       "L0 \"abc\" CR 0-2:0007\nL1 \"\" LF\nL2 \"Xf\" CR 0-1:0007\nL3 \"\" LF\n"
       "L4 \"Y\" - 0-0:0007\ncursor 1,4\ntextattr 0007\nnewline \"abc\" cr=1\n"
       "newline \"Xf\" cr=1\n"},
      {"insert_and_erase_chars",
       "abcdef\x1b[4D\x1b[2@Z\r\nabcdef\x1b[4D\x1b[X",
       {},
       "L0 \"ab  Zdef\" CR 0-7:0007\nL1 \"\" LF\nL2 \"abdef\" - 0-4:0007\ncursor 2,2\n"
       "textattr 0007\nnewline \"ab  Zdef\" cr=1\n"},
      {"insert_mode_switch",
       "abc\x1b[2D\x1b[4hX\x1b[4lY",
       {},
       "L0 \"aXYc\" - 0-3:0007\ncursor 3,0\ntextattr 0007\n"},
      {"mrterm_on",
       "\x0f"
       "31mX\x10\x25\x2aHY",
       [](TermModel& m) { m.SetMrTerm(true); },
       "L0 \"X\" - 0-0:0004\nL1 \"\" -\nL2 \"\" -\nL3 \"\" -\nL4 \"         Y\" - 0-9:0004\n"
       "cursor 10,4\ntextattr 0004\n"},
      {"mrterm_off", "\x0f\x10X", {}, "L0 \"\\x0f\\x10X\" - 0-2:0007\ncursor 3,0\ntextattr 0007\n"},
      {"double_quote_sequence",
       "\x1b[1\"qX",
       {},
       "L0 \"X\" - 0-0:0007\ncursor 1,0\ntextattr 0007\n"},
      {"cursor_forward_pads",
       "ab\x1b[3CX",
       {},
       "L0 \"ab   X\" - 0-5:0007\ncursor 6,0\ntextattr 0007\n"},
      {"cursor_position",
       "\x1b[3;5HX\x1b[2HY",
       {},
       "L0 \"\" -\nL1 \"Y\" - 0-0:0007\nL2 \"    X\" - 0-4:0007\ncursor 1,1\ntextattr 0007\n"},
      {"bell",
       "a\x07"
       "b",
       {},
       "L0 \"ab\" - 0-1:0007\ncursor 2,0\ntextattr 0007\nbell\n"},
      {"insert_mode_splits_the_line", "abcdef\x1b[3D\r", [](TermModel& m) { m.SetInsMode(true); },
       "L0 \"abc\" CR 0-2:0007\nL1 \"def\" - 0-2:0007\ncursor 0,1\ntextattr 0007\n"
       "newline \"abc\" cr=1\n"},
      {"overwrite_keeps_the_line",
       "abcdef\x1b[3D\r",
       {},
       "L0 \"abcdef\" CR 0-5:0007\nL1 \"\" -\ncursor 0,1\ntextattr 0007\n"
       "newline \"abcdef\" cr=1\n"},
      {"word_wrap", "hello world again\r", [](TermModel& m) { m.ResizeTerm(80, 24 * 16); },
       "L0 \"hello \" LF 0-5:0007\nL1 \"world \" LF 0-5:0007\nL2 \"again\" CR 0-4:0007\n"
       "L3 \"\" -\ncursor 0,3\ntextattr 0007\nnewline \"hello world again\" cr=1\n"},
      {"wrap_without_spaces", "abcdefghijklmnopqrstuvwxy",
       [](TermModel& m) { m.ResizeTerm(80, 24 * 16); },
       "L0 \"abcdefghij\" LF 0-9:0007\nL1 \"klmnopqrst\" LF 0-9:0007\n"
       "L2 \"uvwxy\" - 0-4:0007\ncursor 5,2\ntextattr 0007\n"},
  };
  return cases;
}

std::string RunWhole(const Case& c) {
  WriteHarness h(c.setup);
  h.m.WriteBuf(c.input);
  return h.Dump();
}

TEST(TermWrite, CasesGiveTheirStatedResult) {
  for (const Case& c : Cases()) {
    EXPECT_EQ(RunWhole(c), c.expected) << c.name;
  }
}

// The parser keeps its state in the terminal: however the bytes are cut
// into writes, the result is the same.
TEST(TermWrite, SplitWritesGiveTheSameResult) {
  for (const Case& c : Cases()) {
    std::string whole = RunWhole(c);
    for (std::size_t cut = 1; cut < c.input.size(); ++cut) {
      WriteHarness h(c.setup);
      h.m.WriteBuf(c.input.substr(0, cut));
      h.m.WriteBuf(c.input.substr(cut));
      ASSERT_EQ(h.Dump(), whole) << c.name << " split at " << cut;
    }
    WriteHarness h(c.setup);
    for (char ch : c.input) h.m.WriteBuf(std::string_view(&ch, 1));
    EXPECT_EQ(h.Dump(), whole) << c.name << " byte by byte";
  }
}

// The host's mode switches are reported at once, with the cursor where the
// sequence left it.
TEST(TermWrite, ModeSwitchesRaiseStatus) {
  WriteHarness h;
  std::vector<std::string> status;
  h.m.OnStatus = [&](int x, int y, bool ins, int) {
    status.push_back(std::to_string(x) + "," + std::to_string(y) + (ins ? " ins" : ""));
  };
  h.m.WriteBuf("abc\x1b[2D\x1b[4h");
  ASSERT_FALSE(status.empty());
  EXPECT_EQ(status.front(), "1,0 ins");
  EXPECT_TRUE(h.m.InsMode());
  status.clear();
  h.m.WriteBuf("\x1b=");
  EXPECT_EQ(status, (std::vector<std::string>{"1,0 ins"}));
  EXPECT_TRUE(h.m.Keypad());
  h.m.WriteBuf("\x1b>\x1b[?1h");
  EXPECT_FALSE(h.m.Keypad());
  EXPECT_TRUE(h.m.CursorMode());
  EXPECT_EQ(status.size(), 3u);
}

TEST(TermWrite, CrNulReturnsOnlyWithinOneText) {
  WriteHarness h;
  h.m.WriteBuf(std::string("ab\r\0c", 5));
  EXPECT_EQ(h.Dump(), "L0 \"cb\" - 0-1:0007\ncursor 1,0\ntextattr 0007\n");
  // Across two writes the CR has already ended the line; the NUL is ignored.
  WriteHarness split;
  split.m.WriteBuf("ab\r");
  split.m.WriteBuf(std::string("\0c", 2));
  EXPECT_EQ(split.Dump(),
            "L0 \"ab\" CR 0-1:0007\nL1 \"c\" - 0-0:0007\ncursor 1,1\ntextattr 0007\n"
            "newline \"ab\" cr=1\n");
}

TEST(TermWrite, WriteStopsAtNulWriteBufDoesNot) {
  WriteHarness h;
  h.m.Write(std::string_view("ab\0cd", 5));
  EXPECT_EQ(h.m.Line(0).Text(), "ab");
  h.m.WriteBuf(std::string_view("\0cd", 3));
  EXPECT_EQ(h.m.Line(0).Text(), "abcd");
}

TEST(TermWrite, FullBufferDropsTheOldestLineAndMarksFollow) {
  WriteHarness h([](TermModel& m) { m.SetMaxSize(3); });
  h.m.WriteBuf("l1\rl2\r");
  h.m.StartSelection({0, 0});
  h.m.ExtendSelection({1, 0});
  h.m.PushPosition({1, 1});
  h.m.WriteBuf("l3\rl4\rl5\r");
  EXPECT_EQ(DumpLines(h.m), "L0 \"l4\" CR 0-1:0007\nL1 \"l5\" CR 0-1:0007\nL2 \"\" -\n");
  EXPECT_EQ(h.m.Cursor(), (TermPos{0, 2}));
  EXPECT_FALSE(h.m.HasSelection());
  // The entry stood on "l2"; it left with it (kept on line 0, the oldest).
  EXPECT_EQ(h.m.PositionStack().back(), (TermPos{1, 0}));
  EXPECT_EQ(h.events.size(), 5u);
}

TEST(TermWrite, InsertModeCarriesMarksOntoTheNewLine) {
  WriteHarness h([](TermModel& m) { m.SetInsMode(true); });
  h.m.WriteBuf("abcdef");
  h.m.PushPosition({4, 0});  // on "e"
  h.m.PushPosition({1, 0});  // on "b"
  h.m.WriteBuf("\x1b[3D\r");
  EXPECT_EQ(h.m.PositionStack()[0], (TermPos{1, 1}));
  EXPECT_EQ(h.m.PositionStack()[1], (TermPos{1, 0}));
  // Typing in the middle pushes a later mark right.
  h.m.WriteBuf("X");
  EXPECT_EQ(h.m.Line(1).Text(), "Xdef");
  EXPECT_EQ(h.m.PositionStack()[0], (TermPos{2, 1}));
}

// A handler (the trigger loop) gags the line just ended and writes an echo in
// its place; the text that follows in the same write goes on the next line.
TEST(TermWrite, NewLineHandlerMayDeleteTheLineAndWrite) {
  WriteHarness h;
  h.m.OnNewLine = [&](std::string_view text, bool) {
    h.events.push_back(std::string("newline ") + std::string(text));
    if (text != "trigger") return;
    h.m.DeleteLine(h.m.GetCurrentLine(), true);
    // The echo leaves a sequence open; that must not swallow the outer text.
    h.m.Write("echo\r\x1b[1");
  };
  h.m.WriteBuf("trigger\rnext\x1b[31m!");
  EXPECT_EQ(DumpLines(h.m), "L0 \"echo\" CR 0-3:0007\nL1 \"next!\" - 0-3:0007 4-4:0004\n");
  EXPECT_EQ(h.events, (std::vector<std::string>{"newline trigger", "newline echo"}));
  EXPECT_EQ(h.m.Cursor(), (TermPos{5, 1}));
}

// The session restores its own parser state around received text and saves
// it afterwards, so local messages in between start in the ground state and
// a server sequence split across chunks still completes.
TEST(TermWrite, SavedParserStateSurvivesLocalText) {
  WriteHarness h;
  h.m.WriteBuf("\x1b[3");
  TermParserState server = h.m.SaveParserState();
  h.m.Write("msg\x1b[1mx\r");
  h.m.RestoreParserState(server);
  h.m.WriteBuf("1mred\x1b]");
  server = h.m.SaveParserState();
  h.m.Write("z\r");
  h.m.RestoreParserState(server);
  h.m.WriteBuf("\x03w");
  // "red" has no bold although the local text left the text attribute bold.
  EXPECT_EQ(DumpLines(h.m),
            "L0 \"msgx\" CR 0-2:0007 3-3:0087\nL1 \"redz\" CR 0-3:0004\n"
            "L2 \"w\" - 0-0:0002\n");
}

// A write that goes on where the last one left an empty continuation line
// wraps with the indent in force when it runs, not the one the line was
// first reached with (in a full buffer, where that line is the empty slot
// the oldest line left).
TEST(TermWrite, AWriteAfterAnIndentChangeWrapsWithTheNewIndent) {
  struct Change {
    const char* name;
    std::function<void(TermModel&)> before, after;
  };
  // Each change narrows the continuation line from 20 columns to 15 or 17.
  const Change changes[] = {
      {"wrap indent", [](TermModel& m) { m.SetWrapIndent(0); },
       [](TermModel& m) { m.SetWrapIndent(5); }},
      {"horizontal offset",
       [](TermModel& m) {
         m.SetWrapIndent(3);
         m.SetHOffset(3);
       },
       [](TermModel& m) { m.SetHOffset(0); }},
  };
  const std::string text = "one two three four\r";
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    auto setup = [&](TermModel& m) {
      m.SetMaxSize(4);
      m.SetWordWrap(20);
      c.before(m);
      m.WriteBuf("1\r2\r3\r4\r");
    };
    WriteHarness late(setup);
    late.m.WriteBuf("ab\n");  // a wrap break: the next line continues this one
    c.after(late.m);
    late.m.WriteBuf(text);
    WriteHarness early(setup);
    c.after(early.m);
    early.m.WriteBuf("ab\n");
    early.m.WriteBuf(text);
    EXPECT_EQ(DumpLines(late.m), DumpLines(early.m));
    EXPECT_EQ(late.events, early.events);
  }
}

TEST(TermWrite, PromptReachesTheHandlerAndLastLine) {
  WriteHarness h;
  h.m.FlushPromptLine();
  EXPECT_TRUE(h.events.empty());
  h.m.WriteBuf("Welcome\r\nName: ");
  EXPECT_EQ(h.m.LastLine(), "Name: ");
  h.m.FlushPromptLine();
  EXPECT_EQ(h.events.back(), "newline \"Name: \" cr=0");
  h.m.WriteBuf("Bob\r");
  EXPECT_EQ(h.m.LastLine(), "");
}

TEST(TermWrite, ClearLineCutsTheLineAtTheCursorAndEndsIt) {
  WriteHarness h;
  h.m.WriteBuf("partial\x1b[4D");
  h.m.SetVt100(false);
  h.m.ClearLine();
  EXPECT_EQ(DumpLines(h.m), "L0 \"par\" CR 0-2:0007\nL1 \"\" -\n");
  EXPECT_FALSE(h.m.Vt100());
  EXPECT_EQ(h.events, (std::vector<std::string>{"newline \"par\" cr=1"}));
}

TEST(TermWrite, InsertTextCountsWithinTheLogicalLine) {
  WriteHarness h([](TermModel& m) { m.ResizeTerm(80, 24 * 16); });
  h.m.WriteBuf("aaaa bbbb cccc\r");
  ASSERT_EQ(h.m.Line(1).Text(), "cccc\r");
  h.m.InsertText("XY", {12, 0}, true);
  EXPECT_EQ(h.m.GetLogicalLineText(0, false, true), "aaaa bbbb ccXYcc");
  EXPECT_FALSE(h.m.InsMode());
  EXPECT_EQ(h.m.Cursor(), (TermPos{0, 2}));
}

// Text inserted into a line without a line end that then runs past the wrap
// limit breaks it as writing the whole text would have, whether the insert
// position stays on the first piece or goes on to the second.
TEST(TermWrite, InsertingPastTheWrapLimitBreaksTheLineAsWritingItWould) {
  auto setup = [](TermModel& m) { m.SetWordWrap(20); };
  for (int col : {2, 18}) {
    SCOPED_TRACE(col);
    WriteHarness inserted(setup);
    inserted.m.WriteBuf("aaaa bbbb cccc dddd");
    inserted.m.InsertText("XY", {col, 0}, false);
    std::string whole = "aaaa bbbb cccc dddd";
    whole.insert(static_cast<std::size_t>(col), "XY");
    WriteHarness written(setup);
    written.m.WriteBuf(whole);
    ASSERT_EQ(written.m.GetLineCount(), 2);
    EXPECT_EQ(DumpLines(inserted.m), DumpLines(written.m));
    EXPECT_EQ(inserted.m.Cursor(), written.m.Cursor());
  }
}

TEST(TermWrite, ScreenClearPushesTheScreenIntoTheScrollBack) {
  WriteHarness h([](TermModel& m) { m.ResizeTerm(80, 4 * 16); });
  h.m.WriteBuf("one\r\ntwo\x1b[2J");
  // Four visible rows: the cut line and four empty ones, each reported.
  EXPECT_EQ(h.events.size(), 6u);
  EXPECT_EQ(h.events[1], "newline \"two\" cr=1");
  EXPECT_EQ(h.m.Line(2).Text(), "two\r");
  EXPECT_EQ(h.m.Cursor(), (TermPos{0, h.m.TopLine()}));
  EXPECT_EQ(h.m.TopLine(), h.m.GetLineCount() - 4);
}

TEST(TermWrite, CaptureCopiesLogicalLinesWithColours) {
  WriteHarness src([](TermModel& m) { m.ResizeTerm(80, 24 * 16); });
  src.m.WriteBuf("skip\r\x1b[31mred\x1b[m\raaaa bbbb cccc dddd eeee ffff\r");
  ASSERT_EQ(src.m.Line(4).Text(), "eeee ffff\r");
  WriteHarness dst;
  dst.m.CaptureLines(src.m, 2);
  EXPECT_EQ(DumpLines(dst.m),
            "L0 \"red\" CR 0-2:0004\nL1 \"aaaa bbbb cccc dddd eeee ffff\" CR "
            "0-28:0007\nL2 \"\" -\n");
  WriteHarness all;
  all.m.CaptureLines(src.m, -1);
  EXPECT_EQ(all.m.GetLineCount(), 4);
  WriteHarness off([](TermModel& m) { m.SetCaptureOn(false); });
  off.m.CaptureLines(src.m, 2);
  EXPECT_EQ(off.m.GetLineCount(), 0);
}

// ------------------------------------------------------------ bounds

// Counts and positions come from the server: every one is clamped so that
// no line outgrows the line limit and nothing lands outside the buffer.
TEST(TermWrite, HostileCountsStayInBounds) {
  struct Directed {
    const char* name;
    std::string input;
    int line;
    int length;  // of that line, line end included
    TermPos cursor;
  };
  const std::string longLine(20000, 'a');
  const std::vector<Directed> cases = {
      {"insert_65535", "x\x1b[65535@y\r", 0, kMaxLineLength, {0, 1}},
      {"forward_30000", "\x1b[30000Cz", 0, kMaxLineLength - 1, {kMaxLineLength - 1, 0}},
      {"position_9999", "\x1b[9999;9999Hq", 23, 9999, {9999, 23}},
      {"no_line_end", longLine, 0, kMaxLineLength - 1, {kMaxLineLength - 1, 0}},
      {"no_line_end_then_cr", longLine + "\r", 0, kMaxLineLength, {0, 1}},
      {"back_40000", "abc\x1b[40000Dz", 0, 3, {1, 0}},
  };
  for (const auto& c : cases) {
    WriteHarness h([](TermModel& m) { m.SetWordWrap(0); });
    h.m.WriteBuf(c.input);
    EXPECT_EQ(h.m.Line(c.line).Length(), c.length) << c.name;
    EXPECT_EQ(h.m.Cursor(), c.cursor) << c.name;
    EXPECT_EQ(CheckBounds(h.m), "") << c.name;
  }
}

// Random bytes, weighted towards the interpreter's own, through small
// buffers, every wrap setting and random re-entrant handlers.
TEST(TermWrite, RandomBytesSoak) {
  static const char kAlphabet[] =
      "\x1b\x1b\x1b[[[;;;0123456789??\"]\r\r\n\n\b\t\f\x07\x0f\x10\0 abcdefghmABCDHJKLMPXfrsuchln@"
      "=>78EZ ...  xyz\xe9\xff";
  const std::size_t alphabetSize = sizeof kAlphabet - 1;
  struct Config {
    int wordWrap;
    int clientWidth;
    bool insMode;
    bool handler;
  };
  const Config configs[] = {
      {0, 640, false, false}, {1, 640, true, true},  {-1, 640, false, true},
      {-1, 0, true, false},   {20, 64, false, true}, {-1, 64, true, true},
  };
  std::mt19937 rng(20261218);
  for (const Config& cfg : configs) {
    WriteHarness h([&](TermModel& m) {
      m.SetMaxSize(50);
      m.SetWordWrap(cfg.wordWrap);
      m.SetInsMode(cfg.insMode);
      m.SetWrapIndent(3);
      m.SetMrTerm(true);
      m.ResizeTerm(cfg.clientWidth, 10 * 16);
    });
    int depth = 0;
    if (cfg.handler) {
      h.m.OnNewLine = [&](std::string_view, bool) {
        if (depth > 0) return;
        ++depth;
        switch (rng() % 4) {
          case 0:
            h.m.DeleteLine(h.m.GetCurrentLine(), true);
            break;
          case 1:
            h.m.Write(
                "\x1b]\x05"
                "echo\x1b]\x08\r\n");
            break;
          case 2:
            h.m.InsertText("ins", {2, h.m.GetCurrentLine()}, true);
            break;
          default:
            break;
        }
        --depth;
      };
    }
    std::string chunk;
    for (int written = 0; written < 200000;) {
      chunk.clear();
      std::size_t n = 1 + rng() % 64;
      for (std::size_t i = 0; i < n; ++i) chunk += kAlphabet[rng() % alphabetSize];
      if (rng() % 50 == 0) chunk += std::to_string(rng() % 70000);
      h.m.WriteBuf(chunk);
      written += static_cast<int>(chunk.size());
      std::string problem = CheckBounds(h.m);
      ASSERT_EQ(problem, "") << "after " << written << " bytes, wrap " << cfg.wordWrap << ": "
                             << QuoteBytes(chunk);
    }
  }
}

}  // namespace
}  // namespace tessel
