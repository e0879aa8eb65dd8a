/*
 * Pins how TermModel keeps its marks, its view and its measured widths right while the text
 * changes. The marks are tested by table: kKinds tells how to set and read each kind, kShiftCases
 * gives the line expected for each, and one test runs every pair on a fresh model. The tests after
 * it cover the size limit, logical lines, clearing, the split view and scrolling, and the last
 * ones check pixel widths. Where a window is needed, the font metrics are set before the size in
 * pixels.
 */
#include "terminal/term_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/terminal/term_fixture.h"

namespace tessel {
namespace {

using test::Runs;
using test::SetBuffer;
using test::Texts;

// Each line ends in \r and is therefore a logical line of its own, and each is long enough for the
// columns 2 and 3 that the marks use.
void FillLines(TermModel& m, int n) {
  std::vector<LineBuffer> lines;
  for (int i = 0; i < n; ++i) lines.push_back(Runs({{"line" + std::to_string(i) + "\r", 7}}));
  SetBuffer(m, lines);
}

// ---- the marks that follow the text

enum class Mode { kDeleted, kDropped, kInserted };

// set places one mark on a line of a filled model and get reads the line it is on after the
// change.
struct MarkKind {
  const char* name;
  std::function<void(TermModel&, int line)> set;
  std::function<int(const TermModel&)> get;  // -1: the mark is gone
};

const MarkKind kKinds[] = {
    {"cursor", [](TermModel& m, int l) { m.SetCursorPos(2, l); },
     [](const TermModel& m) { return m.Cursor().line; }},
    {"wrap anchor",
     [](TermModel& m, int l) {
       m.SetWrapAnchor({2, l});
     },
     [](const TermModel& m) { return m.WrapAnchor().line; }},
    {"right click",
     [](TermModel& m, int l) {
       m.SetRightClickPos({2, l});
     },
     [](const TermModel& m) { return m.RightClickPos().line; }},
    {"stack entry",
     [](TermModel& m, int l) {
       // An entry further down lies under the one tested; get reads the entry pushed last.
       m.PushPosition({2, 15});
       m.PushPosition({2, l});
     },
     [](const TermModel& m) { return m.PositionStack().back().line; }},
    {"anchor",
     [](TermModel& m, int l) {
       m.StartSelection({2, l});
     },
     [](const TermModel& m) { return m.SelAnchor().line; }},
    {"SelStart",
     [](TermModel& m, int l) {
       m.StartSelection({2, l});
       m.ExtendSelection({3, 15});
     },
     [](const TermModel& m) { return m.HasSelection() ? m.SelStart().line : -1; }},
    {"SelEnd",
     [](TermModel& m, int l) {
       m.StartSelection({0, l < 1 ? l : 1});
       m.ExtendSelection({3, l});
     },
     [](const TermModel& m) { return m.HasSelection() ? m.SelEnd().line : -1; }},
    {"TopLine", [](TermModel& m, int l) { m.SetTopLine(l); },
     [](const TermModel& m) { return m.TopLine(); }},
    {"SplitTop", [](TermModel& m, int l) { m.SetSplitTop(l); },
     [](const TermModel& m) { return m.SplitTop(); }},
};

// The expected lines are matched to kKinds by position alone. A new kind needs a column in every
// row, and the 9 raised both here and in the test's loop.
struct ShiftCase {
  Mode mode;
  int line;
  int mark;
  // Expected line of the mark after the shift, for the kinds in kKinds order.
  int expect[9];
};

// Line 5 with the mark above (4), on (5) and below (6) it, and line 0.
const ShiftCase kShiftCases[] = {
    //                          cur wrap rc stk anc sst sen top spl
    {Mode::kDeleted, 5, 4, {4, 4, 4, 4, 4, 4, 4, 4, 4}},
    {Mode::kDeleted, 5, 5, {5, 5, 5, 5, 5, 5, 5, 5, 5}},
    {Mode::kDeleted, 5, 6, {5, 5, 5, 5, 5, 5, 5, 5, 5}},
    {Mode::kDeleted, 5, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {Mode::kDeleted, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {Mode::kDeleted, 0, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    // The oldest line left while line 5 was added: what stood before 5 moves
    // up; TopLine and SplitTop also when they stand on 5; a selection that
    // reached line 0 is gone.
    {Mode::kDropped, 5, 4, {3, 3, 3, 3, 3, 3, 3, 3, 3}},
    {Mode::kDropped, 5, 5, {5, 5, 5, 5, 5, 5, 5, 4, 4}},
    {Mode::kDropped, 5, 6, {6, 6, 6, 6, 6, 6, 6, 6, 6}},
    {Mode::kDropped, 5, 0, {0, 0, 0, 0, 0, -1, -1, 0, 0}},
    {Mode::kDropped, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {Mode::kDropped, 0, 1, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
    // A line inserted at 5: what stands on it or after moves down; the view
    // marks stay (with AllowSplit off).
    {Mode::kInserted, 5, 4, {4, 4, 4, 4, 4, 4, 4, 4, 4}},
    {Mode::kInserted, 5, 5, {6, 6, 6, 6, 6, 6, 6, 5, 5}},
    {Mode::kInserted, 5, 6, {7, 7, 7, 7, 7, 7, 7, 6, 6}},
    {Mode::kInserted, 5, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {Mode::kInserted, 0, 0, {1, 1, 1, 1, 1, 1, 1, 0, 0}},
    {Mode::kInserted, 0, 1, {2, 2, 2, 2, 2, 2, 2, 1, 1}},
};

TEST(ShiftMarkers, EveryMarkKindInEveryMode) {
  const char* modeNames[] = {"deleted", "dropped", "inserted"};
  for (const auto& c : kShiftCases) {
    for (int k = 0; k < 9; ++k) {
      TermModel m;
      // With a split allowed the view follows the end of the buffer, which would hide how TopLine
      // is shifted.
      m.SetAllowSplit(false);
      m.SetMaxSize(c.mode == Mode::kDropped ? 20 : 1000);
      FillLines(m, 20);
      kKinds[k].set(m, c.mark);
      int line = c.line;
      switch (c.mode) {
        case Mode::kDeleted:
          m.DeleteLine(line, false);
          break;
        case Mode::kDropped:
          // Called directly, so only the marks move and the text stays; the limit of 20 has the
          // buffer exactly full.
          m.ShiftMarkers(line, false, false);
          break;
        case Mode::kInserted:
          m.InsertLine(line);
          break;
      }
      EXPECT_EQ(kKinds[k].get(m), c.expect[k]) << kKinds[k].name << ", " << modeNames[int(c.mode)]
                                               << " at " << c.line << ", mark on " << c.mark;
    }
  }
}

TEST(ShiftMarkers, WithSplitAllowedTheViewFollowsTheEnd) {
  TermModel m;
  m.UpdateFontMetrics(FixedMetrics(8, 16));
  m.ResizeTerm(80 * 8, 10 * 16);
  FillLines(m, 30);
  m.SetTopLine(3);
  m.DeleteLine(10, false);
  // The top line of 3 is given up: 29 lines are left, and the last 10 start at 19.
  EXPECT_EQ(m.TopLine(), 29 - 10);
  int at = 5;
  m.InsertLine(at);
  // With 30 lines again the last 10 start at 20, but after an insertion the top line is one
  // further, at 21.
  EXPECT_EQ(m.TopLine(), 30 - 10 + 1);
}

TEST(ShiftMarkers, AMarkRegisteredByAnOperationFollowsTheText) {
  TermModel m;
  FillLines(m, 10);
  TermPos record{1, 6};
  {
    // The guard ties record to the model for this block only. record is declared outside it, so it
    // outlives the guard and can be checked once more afterwards.
    TermModel::MarkerGuard guard(m, record);
    m.DeleteLine(2, false);
    EXPECT_EQ(record.line, 5);
  }
  m.DeleteLine(2, false);
  EXPECT_EQ(record.line, 5);  // no longer registered
}

// ---- the buffer

TEST(TermModel, MaxSizeIsClampedAndDropsTheOldestLineWhenStoring) {
  TermModel m;
  // The limit is kept between 2 and 16384: 0 and 1 are raised, 99999 is cut, and values between
  // stay.
  for (auto [given, kept] : {std::pair{0, 2}, {1, 2}, {3, 3}, {16384, 16384}, {99999, 16384}}) {
    m.SetMaxSize(given);
    EXPECT_EQ(m.MaxSize(), kept) << given;
  }
  m.SetMaxSize(3);
  m.SetCursorPos(0, 2);
  for (int i = 0; i < 4; ++i) m.StoreLine(i, Runs({{"t" + std::to_string(i) + "\r", 7}}));
  EXPECT_EQ(Texts(m), (std::vector<std::string>{"t1\r", "t2\r", "t3\r"}));
  EXPECT_EQ(m.Cursor().line, 1);  // moved up with its text
}

TEST(TermModel, CurrentLineIsTheLastOutputLine) {
  TermModel m;
  FillLines(m, 5);
  for (auto [col, line, current] : {std::tuple{0, 0, 0}, {0, 3, 2}, {4, 3, 3}}) {
    m.SetCursorPos(col, line);
    EXPECT_EQ(m.GetCurrentLine(), current) << col << "," << line;
  }
}

TEST(TermModel, DeleteLineWholeTakesTheLogicalLine) {
  TermModel m;
  SetBuffer(m, {"one\r", "two \n", "wrapped\n", "end\r", "last"});
  m.SetCursorPos(2, 4);
  m.DeleteLine(2, true);
  EXPECT_EQ(Texts(m), (std::vector<std::string>{"one\r", "last"}));
  EXPECT_EQ(m.Cursor(), (TermPos{2, 1}));
}

TEST(TermModel, PositionStackPopsInReverseAndGivesOriginWhenEmpty) {
  TermModel m;
  EXPECT_EQ(m.PopPosition(), (TermPos{0, 0}));
  m.PushPosition({1, 2});
  m.PushPosition({3, 4});
  EXPECT_EQ(m.PopPosition(), (TermPos{3, 4}));
  EXPECT_EQ(m.PopPosition(), (TermPos{1, 2}));
  EXPECT_EQ(m.PopPosition(), (TermPos{0, 0}));
}

TEST(TermModel, ClearBufferResetsTheBufferButKeepsTheParser) {
  TermModel m;
  m.SetDefColor(7);
  m.SetTextAttr(0x1F);
  FillLines(m, 5);
  m.SetCursorPos(3, 4);
  m.StartSelection({0, 1});
  m.ExtendSelection({2, 2});
  m.SetScrollRegion(2, 10);
  // Stands for a sequence that has been read halfway; clearing the text must not cut it off.
  m.Parser().state = TermParserState::kInSequence;
  m.ClearBuffer();
  EXPECT_EQ(m.GetLineCount(), 0);
  EXPECT_EQ(m.TextAttr(), 7);
  EXPECT_EQ(m.Cursor(), (TermPos{0, 0}));
  EXPECT_FALSE(m.HasSelection());
  EXPECT_EQ(m.ScrollTop(), 0);
  EXPECT_EQ(m.Parser().state, TermParserState::kInSequence);
}

TEST(TermModel, SplitViewOpensAtItsShareOfTheWindow) {
  TermModel m;
  m.UpdateFontMetrics(FixedMetrics(8, 16));
  m.ResizeTerm(80 * 8, 30 * 16);
  FillLines(m, 100);
  ASSERT_EQ(m.Rows(), 30);
  int statusSplit = -1;
  m.OnStatus = [&](int, int, bool, int split) { statusSplit = split; };
  // -1 opens the pane at its own share, here 21 of 30 rows. The separator takes one and 8 stay
  // live, so the live view starts at 100 - 8 = 92 and the pane at 100 - 21 = 79.
  m.SetSplitPos(-1);
  EXPECT_EQ(m.SplitRows(), 21);
  EXPECT_EQ(m.VisibleRows(), 8);  // one row for the separator
  EXPECT_EQ(m.TopLine(), 92);
  EXPECT_EQ(m.SplitTop(), 79);
  // The status gets the split in pixels, not in rows.
  EXPECT_EQ(statusSplit, 21 * 16);
  m.SetSplitPos(0);
  EXPECT_EQ(m.VisibleRows(), 30);
  m.SetAllowSplit(false);
  m.SetSplitPos(-1);
  EXPECT_EQ(m.SplitPos(), 0);
}

TEST(TermModel, SetCursorPosKeepsTheCursorInView) {
  TermModel m;
  m.UpdateFontMetrics(FixedMetrics(8, 16));
  m.ResizeTerm(80 * 8, 10 * 16);
  m.SetReadOnly(false);
  FillLines(m, 50);
  m.SetCursorPos(0, 30);
  EXPECT_EQ(m.TopLine(), 21);
  m.SetCursorPos(0, 5);
  EXPECT_EQ(m.TopLine(), 5);
  m.SetCursorPos(100, 5);
  // The same holds sideways, even past the end of the text: columns 21 to 100 are the 80 that are
  // shown.
  EXPECT_EQ(m.HOffset(), 21);
  m.SetCursorPos(3, 5);
  EXPECT_EQ(m.HOffset(), 3);
}

TEST(TermModel, ContinuationLinesAreIndentedOnlyAfterAWrapBreakInTheirOwnArea) {
  TermModel m;
  m.UpdateFontMetrics(FixedMetrics(8, 16));
  m.ResizeTerm(10 * 8, 10 * 16);
  m.SetWrapIndent(3);
  SetBuffer(m, {"abcdefghi\n", "jklmnopqr\r"});
  LineBuffer fixed = Runs({{"bottom\n", 7}});
  m.StoreLine(-1, fixed);  // the last fixed row below a region, ending in a wrap break
  EXPECT_FALSE(m.IsContinuation(0));
  EXPECT_TRUE(m.IsContinuation(1));
  EXPECT_EQ(m.IndentOf(1), 3);
  m.SetCursorPos(8, 0);
  EXPECT_EQ(m.HOffset(), 0);
  m.SetCursorPos(8, 1);  // 8 plus the indent of 3 lies past 10 columns
  // The cursor is drawn at column 8 + 3 = 11, which is the last of the columns 2 to 11.
  EXPECT_EQ(m.HOffset(), 2);
}

// ---- widths

TEST(TermModel, PixelWidthsFollowTheFontAndTheBoldFaceEffect) {
  TermModel m;
  m.UpdateFontMetrics(FixedMetrics(8, 16));
  EXPECT_EQ(m.TextPixelWidth("abc\r", nullptr), 24);  // the line end takes no room
  EXPECT_EQ(m.CharPixelWidth('\n', 7), 0);

  m.UpdateFontMetrics(PropMetrics());
  // The attributes run parallel to the text, one for each character.
  const Attr bold[] = {kAttrBold | 7, kAttrBold | 7, kAttrBold | 7};
  const Attr under[] = {kAttrUnderline, kAttrUnderline, kAttrUnderline};
  // The letters m, i and l take 11, 3 and 3 pixels, and one more each in the bold face, so 17
  // becomes 20.
  EXPECT_EQ(m.TextPixelWidth("mil", nullptr), 11 + 3 + 3);
  EXPECT_EQ(m.TextPixelWidth("mil", bold), 12 + 4 + 4);
  m.SetEffects(1, 3, 5, 6);  // bold shown as a colour, underline in the bold face
  EXPECT_EQ(m.TextPixelWidth("mil", bold), 17);
  // The same attributes now measure the other way round, because the width follows the face a
  // character is drawn in and not its bold bit.
  EXPECT_EQ(m.TextPixelWidth("mil", under), 20);
}

TEST(TermModel, CachedLineWidthsAreDroppedWhenTheFontOrEffectsChange) {
  TermModel m;
  m.UpdateFontMetrics(PropMetrics());
  SetBuffer(m, std::vector<LineBuffer>{Runs({{"mmm", kAttrBold | 7}})});
  // Each width is read before the next change, so that an old value is there to be dropped: 3 *
  // 12, then 3 * 11 without the bold face, then 3 * 10 in the new font.
  EXPECT_EQ(m.LinePixelWidth(0), 36);
  m.SetEffects(1, 4, 5, 6);
  EXPECT_EQ(m.LinePixelWidth(0), 33);
  m.UpdateFontMetrics(FixedMetrics(10, 20));
  EXPECT_EQ(m.LinePixelWidth(0), 30);
  m.SetVertSpace(2);
  EXPECT_EQ(m.LineHeight(), 22);
}

}  // namespace
}  // namespace tessel
