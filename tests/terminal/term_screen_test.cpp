#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/term_model.h"

namespace tessel {
namespace {

// The session's output terminal: insert mode off, a window of 80 x `rows`
// cells of 8 x 16 pixels (the emulated screen has its usual 24 rows), and a
// scroll-back of 100 lines so that the screen does not start at line 0.
struct Screen {
  explicit Screen(int rows = 30) {
    m.SetInsMode(false);
    m.SetDefColor(7);
    m.SetTextAttr(7);
    m.UpdateFontMetrics(FixedMetrics(8, 16));
    m.ResizeTerm(80 * 8, rows * 16);
    m.OnNewLine = [this](std::string_view, bool) { ++newLines; };
    m.OnSend = [this](std::string_view b) { sent.emplace_back(b); };
    for (int i = 0; i < 100; ++i) m.Write("line " + std::to_string(i) + "\r");
    newLines = 0;
  }
  // The cursor's 1-based screen position as the host sees it.
  TermPos Pos() const { return m.GetScreenPos(m.Cursor()); }

  TermModel m;
  int newLines = 0;
  std::vector<std::string> sent;
};

std::string Csi(int a, int b, char final) {
  return "\x1b[" + std::to_string(a) + ";" + std::to_string(b) + final;
}

TEST(ScreenPosition, EveryRowRoundTripsWithAndWithoutRegions) {
  struct Case {
    const char* name;
    const char* setup;
    int lastRow;  // rows past it are clamped to it
  };
  const Case cases[] = {
      {"one area", "", 24},
      {"region 5-20", "\x1b[5;20r", 24},
      {"top row only", "\x1b[5r", 24},
      {"origin mode in region 5-20", "\x1b[5;20r\x1b[?6h", 16},
      {"origin mode without region", "\x1b[?6h", 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen s;
    s.m.Write(c.setup);
    for (int row = 1; row <= 26; ++row) {
      for (int col : {1, 7, 80}) {
        s.m.Write(Csi(row, col, 'H'));
        TermPos want{col, std::min(row, c.lastRow)};
        ASSERT_EQ(s.Pos(), want) << "row " << row << " col " << col;
        // The model's own call lands on the same line.
        TermPos line = s.m.Cursor();
        s.m.SetScreenPos(col, row);
        ASSERT_EQ(s.m.Cursor(), line) << "row " << row;
      }
    }
    // Row and column 0 mean 1.
    s.m.Write("\x1b[0;0H");
    EXPECT_EQ(s.Pos(), (TermPos{1, 1}));
    // The host reads the same position back.
    s.sent.clear();
    s.m.Write("\x1b[3;9H\x1b[6n");
    ASSERT_EQ(s.sent.size(), 1u);
    EXPECT_EQ(s.sent[0], "\x1b[3;9R");
  }
}

TEST(ScreenPosition, RowsLandInTheirAreas) {
  Screen s;
  s.m.Write("\x1b[5;20r");
  int top = s.m.TopLine();
  struct Row {
    int row;
    int line;
  };
  // The fixed rows above and below the region have stores of their own; the
  // region's last row is the window's last visible row.
  const Row rows[] = {
      {1, -200},  {4, -197}, {5, top}, {19, top + 14}, {20, top + s.m.VisibleRows() - 1},
      {21, -100}, {24, -97}};
  for (const Row& r : rows) {
    s.m.Write(Csi(r.row, 3, 'H'));
    EXPECT_EQ(s.m.Cursor(), (TermPos{2, r.line})) << "row " << r.row;
  }
  // Without a region the screen's last row is the window's last row too.
  Screen w;
  w.m.Write("\x1b[24;1H");
  EXPECT_EQ(w.m.Cursor().line, w.m.TopLine() + 29);
  w.m.Write("\x1b[23;1H");
  EXPECT_EQ(w.m.Cursor().line, w.m.TopLine() + 22);
}

TEST(ScrollRegion, FixedAreasHoldTheirTextAndTheRegionScrolls) {
  Screen s;
  s.m.Write("\x1b[5;20r\x1b[1;1HTOP\x1b[24;1HBOT");
  EXPECT_EQ(s.m.TopRows(), 4);
  EXPECT_EQ(s.m.BottomRows(), 4);
  EXPECT_EQ(s.m.VisibleRows(), 22);
  EXPECT_EQ(s.m.Line(-200).Text(), "TOP");
  EXPECT_EQ(s.m.Line(-97).Text(), "BOT");
  // Text in the region goes into the scroll-back as ever.
  int count = s.m.GetLineCount();
  s.m.Write("\x1b[20;1Hmore\rand more\r");
  EXPECT_EQ(s.m.GetLineCount(), count + 2);
  EXPECT_EQ(s.m.Line(-200).Text(), "TOP");
  // Back to one area: the fixed rows are gone, the cursor on the last line.
  s.m.Write("\x1b[r");
  EXPECT_EQ(s.m.TopRows(), 0);
  EXPECT_EQ(s.m.BottomRows(), 0);
  EXPECT_EQ(s.m.VisibleRows(), 30);
  EXPECT_TRUE(s.m.Line(-200).Empty());
  EXPECT_EQ(s.m.Cursor(), (TermPos{0, s.m.GetLineCount() - 1}));
}

TEST(ScrollRegion, AnyRegionLeavesARowToScroll) {
  struct Case {
    const char* name;
    int windowRows;
    int screenRows;  // 0: the usual 24 of a resize, else reported to the host
    std::string seq;
    int topRows, bottomRows;  // -1: only the bounds are checked
  };
  const Case cases[] = {
      {"inverted", 30, 0, "\x1b[20;5r", 0, 0},
      {"one row", 30, 0, "\x1b[5;5r", 0, 0},
      {"zero top", 30, 0, "\x1b[0;20r", 0, 4},
      {"oversized bottom", 30, 0, "\x1b[0;300r", 0, 0},
      {"all oversized", 30, 0, "\x1b[200;300r", 0, 0},
      {"whole screen", 30, 0, "\x1b[1;24r", 0, 0},
      {"top only", 30, 0, "\x1b[5r", 4, 0},
      {"last two rows", 30, 0, "\x1b[23;24r", 22, 0},
      {"taller than the window", 5, 0, "\x1b[10;20r", -1, -1},
      {"deeper than the stores", 210, 210, "\x1b[150;205r", -1, -1},
      {"bottom deeper than the stores", 210, 210, "\x1b[2;50r", -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen s(c.windowRows);
    if (c.screenRows) {
      s.m.SetNawsOn(true);
      s.m.SendWindowSize();
      ASSERT_EQ(s.m.ScreenRows(), c.screenRows);
    }
    s.m.Write(c.seq);
    if (c.topRows >= 0) {
      EXPECT_EQ(s.m.TopRows(), c.topRows);
      EXPECT_EQ(s.m.BottomRows(), c.bottomRows);
    }
    EXPECT_GE(s.m.VisibleRows(), 1);
    EXPECT_LE(s.m.TopRows(), 100);
    EXPECT_LE(s.m.BottomRows(), 100);
    EXPECT_LE(s.m.TopRows() + s.m.BottomRows() + s.m.VisibleRows(), c.windowRows);
    // Every row of the screen is somewhere text can go and be read back.
    for (int row = 1; row <= s.m.ScreenRows(); ++row) {
      s.m.Write(Csi(row, 1, 'H') + "x");
      TermPos p = s.m.Cursor();
      EXPECT_TRUE(p.line >= 0
                      ? p.line < s.m.MaxSize()
                      : (p.line >= -200 && p.line < -200 + 100) || (p.line >= -100 && p.line < 0))
          << "row " << row << " line " << p.line;
      EXPECT_EQ(s.m.Line(p.line).Text().substr(0, 1), "x") << "row " << row;
    }
  }
}

TEST(ScreenEdits, EraseInsertAndDeleteStayOnTheScreen) {
  // Erasing below the cursor stops at the last visible line, keeping its end
  // (the last line has none yet).
  Screen s;
  int top = s.m.TopLine();
  ASSERT_EQ(top + s.m.VisibleRows() - 1, 100);
  s.m.Write("\x1b[20;3H\x1b[J");
  EXPECT_EQ(s.m.Cursor(), (TermPos{2, top + 19}));
  EXPECT_EQ(s.m.GetLineCount(), top + 20);
  EXPECT_EQ(s.m.Line(top + 19).Text(), "li");
  EXPECT_EQ(s.m.Line(top + 18).Text(), "line " + std::to_string(top + 18) + "\r");

  // Erasing above the cursor takes the screen from its top through the cursor.
  Screen a;
  a.m.Write("\x1b[3;2H\x1b[1J");
  EXPECT_EQ(a.m.Line(top).Text(), "ne " + std::to_string(top + 2) + "\r");
  EXPECT_EQ(a.m.Line(top - 1).Text(), "line " + std::to_string(top - 1) + "\r");

  // A host cannot make one sequence raise more line ends than there are rows
  // below the cursor, nor delete lines above the screen.
  Screen l;
  l.m.Write("\x1b[20;1H\x1b[999L");
  EXPECT_GT(l.newLines, 0);
  EXPECT_LE(l.newLines, l.m.VisibleRows() - 19);
  Screen d;
  for (int i = 0; i < 3; ++i) {  // each sequence takes a screenful: 71, 41, 11
    int screenTop = d.m.TopLine();
    ASSERT_GT(screenTop, 0);
    std::string above(d.m.Line(screenTop - 1).Text());
    d.m.Write("\x1b[H\x1b[999M");
    EXPECT_EQ(d.m.Line(screenTop - 1).Text(), above) << i;
  }
}

TEST(ScreenEdits, IndexAndReverseIndexAtTheScreenEdges) {
  Screen s;
  int count = s.m.GetLineCount();
  // At the bottom row an index goes on to a new line beyond the buffer.
  s.m.Write(
      "\x1b[24;5H\x1b"
      "D");
  EXPECT_EQ(s.m.Cursor().line, count);
  EXPECT_EQ(s.m.Cursor().col, 4);
  // Elsewhere it moves down one row; ESC E also returns to column 0.
  s.m.Write(
      "\x1b[3;5H\x1b"
      "E");
  EXPECT_EQ(s.Pos(), (TermPos{1, 4}));
  // A reverse index at the top row goes up one buffer line.
  int top = s.m.TopLine();
  s.m.Write("\x1b[1;1H\x1bM");
  EXPECT_EQ(s.m.Cursor().line, top - 1);
  s.m.Write("\x1b[5;5H\x1bM");
  EXPECT_EQ(s.Pos(), (TermPos{5, 4}));
  // Saved and restored positions are screen positions.
  s.m.Write(
      "\x1b[7;9H\x1b"
      "7\x1b[1;1H\x1b"
      "8");
  EXPECT_EQ(s.Pos(), (TermPos{9, 7}));
  s.m.Write("\x1b[8;10H\x1b[s\x1b[H\x1b[u");
  EXPECT_EQ(s.Pos(), (TermPos{10, 8}));
}

TEST(ScrollRegion, LinesEndedInAFixedAreaAreTheirOwn) {
  // A status line below the region, ended and gagged by a handler that acts
  // on the current line as the trigger loop does.
  Screen s;
  s.m.Write("\x1b[5;20r");
  std::vector<std::string> seen;
  s.m.OnNewLine = [&](std::string_view text, bool) {
    seen.emplace_back(text);
    s.m.DeleteLine(s.m.GetCurrentLine(), true);
  };
  std::string first(s.m.Line(0).Text());
  int count = s.m.GetLineCount();
  s.m.Write("\x1b[22;1HHP 20/30\r\x1b[2;1HRoom: hall\r");
  EXPECT_EQ(seen, (std::vector<std::string>{"HP 20/30", "Room: hall"}));
  EXPECT_EQ(s.m.GetLineCount(), count);
  EXPECT_EQ(s.m.Line(0).Text(), first);

  // So does a prompt there.
  seen.clear();
  s.m.OnNewLine = [&](std::string_view text, bool) { seen.emplace_back(text); };
  s.m.Write("\x1b[23;1HEnter> ");
  s.m.FlushPromptLine();
  EXPECT_EQ(seen, (std::vector<std::string>{"Enter> "}));
}

}  // namespace
}  // namespace tessel
