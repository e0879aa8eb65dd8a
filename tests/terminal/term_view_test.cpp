#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/term_model.h"
#include "tests/terminal/term_fixture.h"

namespace tessel {
namespace {

using test::Runs;
using test::SetBuffer;
using Code = TermModel::ScrollCode;

void FillLines(TermModel& m, int n) {
  std::vector<LineBuffer> lines;
  for (int i = 0; i < n; ++i) lines.push_back(Runs({{"line" + std::to_string(i) + "\r", 7}}));
  SetBuffer(m, lines);
  m.UpdateScrollPos();
}

// A read-only output window of 80 x 30 cells of 8 x 16 pixels.
void Window(TermModel& m, int cols = 80, int rows = 30) {
  m.UpdateFontMetrics(FixedMetrics(8, 16));
  m.ResizeTerm(cols * 8, rows * 16);
}

std::string Hex(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    static const char* kDigits = "0123456789abcdef";
    if (!out.empty()) out += ' ';
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

// ---- the vertical scroll bar

TEST(ScrollBar, PageUpOpensTheSplitOnThePageAboveTheScreen) {
  TermModel m;
  Window(m);
  FillLines(m, 200);
  ASSERT_EQ(m.TopLine(), 170);
  TermModel::ScrollState s = m.VScrollState();
  EXPECT_EQ(s.max, 170);
  EXPECT_EQ(s.pos, 170);
  ASSERT_EQ(s.page, 30);

  int statusCalls = 0;
  m.OnStatus = [&](int, int, bool, int) { ++statusCalls; };
  int shown = m.VScrollEvent(Code::kPageUp, s.pos - s.page);
  EXPECT_EQ(m.SplitRows(), 21);
  // The history pane ends just above the lines that were on the screen.
  EXPECT_EQ(m.SplitTop(), 170 - 21);
  EXPECT_EQ(shown, 149);
  EXPECT_EQ(m.VScrollState(), (TermModel::ScrollState{200 - 21, 149, 21}));
  EXPECT_EQ(m.TopLine(), 192);  // the live pane still shows the end
  EXPECT_GE(statusCalls, 1);

  // Once open, the bar moves the pane.
  m.VScrollEvent(Code::kPageUp, 149 - 21);
  EXPECT_EQ(m.SplitTop(), 128);
  m.VScrollEvent(Code::kTrack, 500);
  EXPECT_EQ(m.SplitTop(), 179);  // not past the end
}

TEST(ScrollBar, AnEndOfScrollAtTheBottomClosesTheSplit) {
  TermModel m;
  Window(m);
  FillLines(m, 200);
  m.VScrollEvent(Code::kLineUp, 169);
  ASSERT_GT(m.SplitPos(), 0);
  EXPECT_EQ(m.SplitTop(), 169);

  // Ending a scroll anywhere else leaves the pane open.
  m.VScrollEvent(Code::kEndScroll, 169);
  EXPECT_GT(m.SplitPos(), 0);
  int max = m.VScrollState().max;
  m.VScrollEvent(Code::kLineDown, max);
  EXPECT_GT(m.SplitPos(), 0);
  int shown = m.VScrollEvent(Code::kEndScroll, max);
  EXPECT_EQ(m.SplitPos(), 0);
  EXPECT_EQ(m.VisibleRows(), 30);
  EXPECT_EQ(shown, 170);
  // With the split closed an end of scroll is no scrolling.
  m.VScrollEvent(Code::kEndScroll, 0);
  EXPECT_EQ(m.SplitPos(), 0);
}

TEST(ScrollBar, WithoutSplittingTheBarMovesTheView) {
  TermModel m;
  m.SetAllowSplit(false);
  Window(m);
  FillLines(m, 200);
  m.VScrollEvent(Code::kPageUp, 140);
  EXPECT_EQ(m.SplitPos(), 0);
  EXPECT_EQ(m.TopLine(), 140);
  EXPECT_EQ(m.VScrollState().pos, 140);
  m.VScrollEvent(Code::kTrack, 999);
  EXPECT_EQ(m.TopLine(), 170);
  m.VScrollEvent(Code::kTrack, -5);
  EXPECT_EQ(m.TopLine(), 0);
}

// ---- the split pane

TEST(SplitView, SurvivesWindowsTooSmallForItsArithmetic) {
  TermModel m;
  m.UpdateFontMetrics(FixedMetrics(8, 16));
  m.ResizeTerm(640, 10);  // shorter than one line
  FillLines(m, 20);
  ASSERT_EQ(m.Rows(), 0);
  m.SetSplitPos(-1);
  EXPECT_EQ(m.SplitRows(), 0);
  EXPECT_EQ(m.VisibleRows(), 0);
  m.SetSplitPos(48);  // pixels: the share cannot be computed and stays
  EXPECT_EQ(m.SplitPercent(), 70);

  // An impossible share falls back to the usual one.
  TermModel n;
  Window(n);
  n.SetSplitPercent(150);
  n.SetSplitPos(-1);
  EXPECT_EQ(n.SplitPercent(), 70);
  EXPECT_EQ(n.SplitRows(), 21);
}

TEST(SplitView, AResizeKeepsTheOpenPaneAndGivesTheRestToTheLivePane) {
  TermModel m;
  Window(m);
  FillLines(m, 100);
  m.SetSplitPos(-1);
  ASSERT_EQ(m.SplitRows(), 21);
  m.ResizeTerm(80 * 8, 40 * 16);
  EXPECT_EQ(m.SplitRows(), 21);
  EXPECT_EQ(m.VisibleRows(), 40 - 21 - 1);
  EXPECT_EQ(m.VScrollState().page, 21);
  m.SetSplitPos(0);
  EXPECT_EQ(m.VisibleRows(), 40);
}

// ---- the frozen view

TEST(FrozenView, KeepsShowingTheSameTextWhileOutputGoesOn) {
  TermModel m;
  Window(m);
  m.SetMaxSize(100);
  FillLines(m, 100);
  ASSERT_EQ(m.TopLine(), 70);
  m.FreezeView();
  std::string shown(m.Line(m.ViewTop()).Text());

  // Lines arrive; the full buffer drops its oldest one each time.
  for (int i = 0; i < 5; ++i) {
    m.StoreLine(100, Runs({{"new\r", 7}}));
    m.UpdateScrollPos();
  }
  EXPECT_EQ(std::string(m.Line(m.ViewTop()).Text()), shown);
  EXPECT_EQ(m.VScrollState().pos, m.ViewTop());

  m.ThawView();
  EXPECT_FALSE(m.ViewFrozen());
  EXPECT_EQ(m.ViewTop(), m.TopLine());
  EXPECT_EQ(m.TopLine(), 100 - 30);
}

// ---- the window-size report

TEST(WindowSize, ReportsColumnsAndRowsWithA255Doubled) {
  struct Case {
    int cols, rows;
    const char* bytes;
  };
  const Case cases[] = {
      {80, 24, "ff fa 1f 00 50 00 18 ff f0"},
      {255, 24, "ff fa 1f 00 ff ff 00 18 ff f0"},
      {300, 255, "ff fa 1f 01 2c 00 ff ff ff f0"},
      {1, 1, "ff fa 1f 00 01 00 01 ff f0"},
  };
  for (const Case& c : cases) {
    TermModel m;
    m.UpdateFontMetrics(FixedMetrics(8, 16));
    std::vector<std::string> sent;
    m.OnSend = [&](std::string_view b) { sent.emplace_back(b); };
    m.SetNawsOn(true);
    m.ResizeTerm(c.cols * 8, c.rows * 16);
    ASSERT_EQ(sent.size(), 1u) << c.cols;
    EXPECT_EQ(Hex(sent[0]), c.bytes);
    // From the report on, the emulated screen is the window.
    EXPECT_EQ(m.ScreenRows(), c.rows);
  }
}

TEST(WindowSize, EveryResizeIsReportedOnlyOnceTheHostAgreed) {
  TermModel m;
  m.UpdateFontMetrics(FixedMetrics(1, 1));
  int reports = 0;
  std::string last;
  m.OnSend = [&](std::string_view b) {
    ++reports;
    last = b;
  };
  m.ResizeTerm(100, 40);
  m.SendWindowSize();
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(m.ScreenRows(), 24);

  m.SetNawsOn(true);  // keys still go as plain text: Telnet stays off
  m.ResizeTerm(70000, 40);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(Hex(last), "ff fa 1f ff ff ff ff 00 28 ff f0");  // clamped to 16 bits
  m.ResizeTerm(100, 50);
  EXPECT_EQ(reports, 2);
  EXPECT_EQ(m.ScreenRows(), 50);
}

// ---- the status event

TEST(StatusEvent, IsRaisedWhenTheViewMovesAndNotOtherwise) {
  TermModel m;
  Window(m);
  FillLines(m, 50);
  std::vector<int> splits;
  m.OnStatus = [&](int, int, bool, int split) { splits.push_back(split); };
  m.UpdateScrollPos();
  EXPECT_TRUE(splits.empty());  // nothing changed

  m.StoreLine(50, Runs({{"more\r", 7}}));
  m.UpdateScrollPos();  // the view follows the new line
  EXPECT_EQ(splits.size(), 1u);
  m.VScrollEvent(Code::kLineUp, m.TopLine() - 1);
  ASSERT_GE(splits.size(), 2u);
  EXPECT_EQ(splits.back(), m.SplitPos());
  std::size_t before = splits.size();
  m.ResizeTerm(80 * 8, 30 * 16);  // the same size: nothing moves
  EXPECT_EQ(splits.size(), before);
}

// ---- the cursor in view

TEST(CursorInView, TheColumnOfAContinuationLineCountsItsIndent) {
  TermModel m;
  m.SetReadOnly(false);
  m.SetWrapIndent(3);
  m.UpdateFontMetrics(FixedMetrics(8, 16));
  m.ResizeTerm(80 * 8, 10 * 16);
  SetBuffer(m, std::vector<LineBuffer>{Runs({{std::string(79, 'a') + "\n", 7}}),
                                       Runs({{std::string(79, 'b') + "\r", 7}})});
  m.SetCursorPos(78, 0);  // a line of its own: column 78 is in view
  EXPECT_EQ(m.HOffset(), 0);
  m.SetCursorPos(78, 1);  // shown 3 columns further right
  EXPECT_EQ(m.HOffset(), 2);
  m.SetCursorPos(0, 1);
  EXPECT_EQ(m.HOffset(), 2);  // the indent keeps column 0 of it in view
  m.SetCursorPos(0, 0);
  EXPECT_EQ(m.HOffset(), 0);
}

TEST(StatusEvent, ClearingTheBufferClosesTheSplitAndSaysSo) {
  TermModel m;
  Window(m);
  FillLines(m, 100);
  m.SetSplitPos(-1);
  std::vector<int> splits;
  m.OnStatus = [&](int, int, bool, int split) { splits.push_back(split); };
  m.ClearBuffer();
  EXPECT_EQ(splits, std::vector<int>{0});
  EXPECT_EQ(m.VScrollState(), (TermModel::ScrollState{0, 0, 30}));
}

}  // namespace
}  // namespace tessel
