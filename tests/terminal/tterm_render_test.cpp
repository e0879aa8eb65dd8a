/*
 * Checks how the terminal looks, first as computed styles and then as pixels. The ResolveStyle
 * tests feed attribute words and options to the function and compare the resulting colours and
 * flags. The painting tests write to a model, take a picture of the window with Shot, and count
 * pixels of a palette colour, or of anything but that colour, inside a cell or strip. The last
 * tests follow the scroll bar and the middle button as they open and close the split. Colour
 * indexes follow the attribute word, not ANSI: 31 gives index 4 and 44 gives 1.
 */
#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

#include "terminal/view/term_style.h"
#include "terminal/view/tterm.h"
#include "tests/terminal/term_fixture.h"
#include "tests/terminal/tterm_support.h"

namespace tessel {
namespace {

using test::Bg;
using test::Cell;
using test::CountColor;
using test::CountOther;
using test::Fg;
using test::MakeTerm;
using test::Shot;

// ---- colours of an attribute word

StyleOptions Screen() {
  // A temporary model is used only for its default palettes. Default colour 7 means light grey on
  // black.
  TermModel m;
  StyleOptions o;
  o.fgPalette = m.FgPalette();
  o.bgPalette = m.BgPalette();
  o.defColor = 7;
  return o;
}

TEST(ResolveStyle, EffectsSwitchesAndPrintColours) {
  const StyleOptions base = Screen();
  const auto& fg = base.fgPalette;
  const auto& bg = base.bgPalette;
  // In the attribute word the low four bits are the foreground and the next three the background;
  // 0x80 is bold, 0x100 underline, 0x200 blink and 0x400 reverse. So 0x414 is reversed colour 4 on
  // 1. The wanted style lists the two colours, whether a background is painted, then bold,
  // underline and blink.
  struct Case {
    const char* name;
    Attr attr;
    std::function<void(StyleOptions&)> setup;
    CellStyle want;
  };
  auto effects = [](int b, int u, int bl, int r) {
    // The numbers say how bold, underline, blink and reverse are shown, in that order: 1 is a
    // bright colour, 2 the other brightness, 3 a bold face, 7 nothing. The values are captured by
    // copy because the returned function runs after this one has ended.
    return [=](StyleOptions& o) { o.effects = {b, u, bl, r}; };
  };
  auto none = [](StyleOptions&) {};
  const Case cases[] = {
      {"plain red on blue", 0x14, none, {fg[4], bg[1], true}},
      {"bold face by default", 0x84, none, {fg[4], bg[0], true, true}},
      {"bold as bright colour, regular face", 0x84, effects(1, 4, 5, 6), {fg[12], bg[0], true}},
      {"bright colour of a bright colour stays", 0x8C, effects(1, 4, 5, 6), {fg[12], bg[0], true}},
      {"other brightness", 0x8C, effects(2, 4, 5, 6), {fg[4], bg[0], true}},
      {"effect 7 shows nothing", 0x84, effects(7, 4, 5, 6), {fg[4], bg[0], true}},
      {"underline", 0x102, none, {fg[2], bg[0], true, false, true}},
      {"underline drawn bold", 0x102, effects(3, 3, 5, 6), {fg[2], bg[0], true, true}},
      {"blink", 0x202, none, {fg[2], bg[0], true, false, false, true}},
      {"reverse swaps", 0x414, none, {bg[1], fg[4], true}},
      {"reverse as bright", 0x414, effects(3, 4, 5, 1), {fg[12], bg[1], true}},
      {"lock background",
       0x14,
       [](StyleOptions& o) {
         // The attribute asks for background 1, but the lock takes the 2 from the default colour
         // 0x27.
         o.lockBackground = true;
         o.defColor = 0x27;
       },
       {fg[4], bg[2], true}},
      {"lock background not in the selection",
       0x14,
       [](StyleOptions& o) {
         o.lockBackground = true;
         o.highlighted = true;
         o.defColor = 0x27;
       },
       {fg[4], bg[1], true}},
      {"no backgrounds",
       0x14,
       [](StyleOptions& o) { o.enableBackground = false; },
       {fg[4], 0, false}},
      {"selection keeps its background",
       0x14,
       [](StyleOptions& o) {
         o.enableBackground = false;
         o.highlighted = true;
       },
       {fg[4], bg[1], true}},
      {"reverse without backgrounds swaps with the window's",
       0x414,
       [](StyleOptions& o) {
         // Reverse needs a background to swap with, so it takes the 1 from 0x17. The swapped
         // background is painted even though backgrounds are off.
         o.enableBackground = false;
         o.defColor = 0x17;
       },
       {bg[1], fg[4], true}},
  };
  for (const Case& c : cases) {
    // Each case changes its own copy, so no option carries over to the next one.
    StyleOptions o = base;
    c.setup(o);
    EXPECT_EQ(ResolveStyle(c.attr, o), c.want) << c.name;
  }
}

TEST(ResolveStyle, PrintingReadsOnPaper) {
  StyleOptions o = Screen();
  o.printing = true;
  o.defColor = 0x07;
  // The colour values have red in the lowest byte: attribute 0x14, red on blue, prints as
  // 0x00000080 on 0x00800000.
  const std::uint32_t black = 0, paper = o.paper;
  struct Case {
    Attr attr;
    bool mono;
    std::uint32_t fore, back;
  };
  const Case cases[] = {
      {0x07, false, black, paper},       // the default colour: black on paper
      {0x0F, false, black, paper},       // white
      {0x08, false, 0x00C0C0C0, paper},  // dark grey prints light
      {0x17, false, black, 0x00800000},  // light grey is DefColor's foreground
      {0x14, false, 0x00000080, 0x00800000}, {0x14, true, black, paper},
      {0x204, false, 0x00000080, paper},  // blink is not kept
  };
  for (const Case& c : cases) {
    // The options object is shared by the whole loop, so this has to be set for every case.
    o.monochrome = c.mono;
    CellStyle s = ResolveStyle(c.attr, o);
    EXPECT_EQ(s.fore, c.fore) << std::hex << c.attr;
    EXPECT_EQ(s.back, c.back) << std::hex << c.attr;
    EXPECT_FALSE(s.blink);
  }
  // Light grey that is not the default colour prints dark.
  o.defColor = 0x02;
  o.monochrome = false;
  EXPECT_EQ(ResolveStyle(0x07, o).fore, 0x00808080u);
}

// ---- painting

TEST(TTermPaint, RunsColoursSelectionAndControlCharacters) {
  auto t = MakeTerm();
  TermModel& m = t->Model();
  // "ab" red on blue, "cd" default; a line of control bytes only.
  m.Write("\x1b[31;44mab\x1b[0mcd\r\x01\x02\r");
  QImage img = Shot(*t);
  for (int col : {0, 1}) {
    QRect c = Cell(*t, col, 0);
    // How many pixels a letter covers depends on the font, so these checks only ask that the
    // colour occurs.
    EXPECT_GT(CountColor(img, c, Bg(*t, 1)), 0) << col;
    EXPECT_GT(CountColor(img, c, Fg(*t, 4)), 0) << col;
  }
  EXPECT_EQ(CountColor(img, Cell(*t, 2, 0), Bg(*t, 1)), 0);
  EXPECT_GT(CountColor(img, Cell(*t, 2, 0), Fg(*t, 7)), 0);
  // Stored control characters take no room and draw nothing.
  QRect row2(0, m.LineHeight(), t->width(), m.LineHeight());
  EXPECT_EQ(CountOther(img, row2, Bg(*t, 0)), 0);

  // The selection shows in the highlight colours (112: black on light grey).
  m.StartSelection({1, 0});
  // The selection covers "b" and "c", one cell from each colour run, so both have to lose their
  // own colours.
  m.ExtendSelection({3, 0});
  img = Shot(*t);
  EXPECT_GT(CountColor(img, Cell(*t, 0, 0), Bg(*t, 1)), 0);
  int area = m.CharWidth() * m.LineHeight();
  for (int col : {1, 2}) {
    // Highlight background and default text are the same light grey. More than half the cell in
    // that colour means a filled background, while the unselected "d" below has only the pixels of
    // its letter.
    EXPECT_GT(CountColor(img, Cell(*t, col, 0), Bg(*t, 7)), area / 2) << col;
    EXPECT_EQ(CountColor(img, Cell(*t, col, 0), Bg(*t, 1)), 0) << col;
  }
  EXPECT_LT(CountColor(img, Cell(*t, 3, 0), Bg(*t, 7)), area / 2);
}

TEST(TTermPaint, ContinuationIndentIsFilledWithTheDefaultBackground) {
  auto t = MakeTerm();
  TermModel& m = t->Model();
  m.SetDefColor(0x17);  // light grey on blue
  m.SetWrapIndent(3);
  m.SetMargin(4);
  // The LF at the end of the first row makes the second one its continuation; 0x20 is black on
  // green.
  test::SetBuffer(m, {test::Runs({{"aaaa\n", 0x20}}), test::Runs({{"bb\r", 0x20}})});
  QImage img = Shot(*t);
  int lh = m.LineHeight(), cw = m.CharWidth();
  // The indent strip of the continuation line and the margin: the window's blue.
  QRect strip(0, lh, 4 + 3 * cw, lh);
  EXPECT_EQ(CountOther(img, strip, Bg(*t, 1)), 0);
  // Its text starts after the indent, in its own green background.
  EXPECT_GT(CountColor(img, QRect(4 + 3 * cw, lh, cw, lh), Bg(*t, 2)), 0);
  // The first row is not a continuation, so its green starts right after the margin of 4 pixels.
  EXPECT_GT(CountColor(img, QRect(4, 0, cw, lh), Bg(*t, 2)), 0);
}

TEST(TTermPaint, SplitSeparatorIsDrawnAtSplitPos) {
  auto t = MakeTerm(40, 20);
  TermModel& m = t->Model();
  for (int i = 0; i < 60; ++i) m.Write("line\r");
  m.SetSplitPos(-1);
  ASSERT_GT(m.SplitPos(), 0);
  QImage img = Shot(*t);
  QColor face = t->palette().color(QPalette::Button);
  // The strip starts one pixel below SplitPos and must be the button colour over the full width.
  EXPECT_EQ(CountOther(img, QRect(0, m.SplitPos() + 1, t->width(), 2), face), 0);
  // The row under the bar shows the live pane's text again.
  int live = (m.SplitRows() + 1) * m.LineHeight();
  EXPECT_GT(CountColor(img, QRect(0, live, t->width(), m.LineHeight()), Fg(*t, 7)), 0);
}

TEST(TTermPaint, VertSpaceMakesRowsTaller) {
  auto t = MakeTerm(40, 12);
  TermModel& m = t->Model();
  int before = m.LineHeight();
  t->SetVertSpace(2);
  EXPECT_EQ(m.LineHeight(), before + 2);
  // The window keeps its height, so taller rows mean that fewer of them fit.
  EXPECT_EQ(m.Rows(), t->height() / (before + 2));
  // The second row's text starts at the new height.
  m.Write("\r\x1b[41m \x1b[0m");
  QImage img = Shot(*t);
  // Row 0 takes pixels 0 to before + 1, so this is its last pixel line. Were the extra space left
  // out, the red cell of row 1 would already show here.
  EXPECT_EQ(CountColor(img, QRect(0, before + 1, m.CharWidth(), 1), Bg(*t, 4)), 0);
  // The count is the whole cell, so the two added pixel lines have to be filled with the
  // background as well.
  EXPECT_EQ(CountColor(img, QRect(0, before + 2, m.CharWidth(), before + 2), Bg(*t, 4)),
            m.CharWidth() * (before + 2));
}

TEST(TTermPaint, FontChangeMeasuresAgain) {
  auto t = MakeTerm();
  TermModel& m = t->Model();
  int before = m.CharWidth();
  QFont f = t->font();
  f.setPointSize(f.pointSize() * 2);
  t->setFont(f);
  EXPECT_GT(m.CharWidth(), before);
  EXPECT_EQ(m.CharWidth(), t->Metrics().AverageWidth(false));
  // The column count has to follow the new character width although the window was not resized.
  EXPECT_EQ(m.Cols(), (t->width() - m.Margin()) / m.CharWidth());
}

TEST(TTermPaint, BlinkingRunsHideAndShowAndMoveWithTheText) {
  auto t = MakeTerm(40, 6);
  TermModel& m = t->Model();
  m.Write("x\x1b[5mB\x1b[0m");
  QImage img = Shot(*t);
  QRect cell = Cell(*t, 1, 0);
  ASSERT_GT(CountColor(img, cell, Fg(*t, 7)), 0);
  // The list of blinking runs is checked after a Shot, when painting has caught up with the
  // buffer.
  ASSERT_EQ(t->BlinkRuns().size(), 1u);

  // A single tick hides blinking text.
  t->BlinkTick();
  img = Shot(*t);
  EXPECT_EQ(CountOther(img, cell, Bg(*t, 0)), 0);
  EXPECT_GT(CountColor(img, Cell(*t, 0, 0), Fg(*t, 7)), 0);  // plain text stays
  t->BlinkTick();
  img = Shot(*t);
  EXPECT_GT(CountColor(img, cell, Fg(*t, 7)), 0);

  // Scrolled out of the window, the run is gone.
  for (int i = 0; i < 6; ++i) m.Write("\rline");
  Shot(*t);
  EXPECT_TRUE(t->BlinkRuns().empty());

  auto u = MakeTerm(40, 6);
  TermModel& n = u->Model();
  for (int i = 0; i < 4; ++i) n.Write("line\r");
  n.Write("x\x1b[5mB\x1b[0m");
  Shot(*u);
  ASSERT_EQ(u->BlinkRuns().size(), 1u);
  int y0 = u->BlinkRuns()[0].rect.y();
  int top0 = n.TopLine();
  // The run stands on the fifth line. Three more lines make eight for six rows, so the top line
  // goes from 0 to 2 and the run has to move up by two rows.
  for (int i = 0; i < 3; ++i) n.Write("\rmore");
  Shot(*u);
  ASSERT_EQ(u->BlinkRuns().size(), 1u);
  int y1 = u->BlinkRuns()[0].rect.y();
  ASSERT_GT(n.TopLine(), top0);
  EXPECT_EQ(y1, y0 - (n.TopLine() - top0) * n.LineHeight());
  // The tick has to erase the letter at its new place; a rectangle kept from before the scroll
  // would leave it visible.
  u->BlinkTick();
  img = Shot(*u);
  QRect at(n.CharWidth(), y1, n.CharWidth(), n.LineHeight());
  EXPECT_EQ(CountOther(img, at, Bg(*u, 0)), 0);
  u->BlinkTick();
  img = Shot(*u);
  EXPECT_GT(CountColor(img, at, Fg(*u, 7)), 0);
}

// Incremental painting (rows moved by the lazy scroll, single rows drawn)
// must end with the same picture as drawing everything at once.
TEST(TTermPaint, ScrolledPaintingMatchesAFullRepaint) {
  auto t = MakeTerm(30, 8);
  t->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(t.get()));
  TermModel& m = t->Model();
  for (int i = 0; i < 40; ++i) {
    m.Write("\x1b[3" + std::to_string(i % 7 + 1) + "mline " + std::to_string(i));
    // Events are handled at uneven steps, sometimes in the middle of a line and sometimes after
    // its end, so that part-drawn rows and scrolled rows mix.
    if (i % 3 == 0) QApplication::processEvents();
    m.Write("\x1b[0m\r");
    if (i % 5 == 0) QApplication::processEvents();
  }
  QApplication::processEvents();
  QImage incremental = Shot(*t);
  t->update();
  m.SetDefColor(m.DefColor());  // repaints everything
  QImage full = Shot(*t);
  EXPECT_EQ(incremental, full);
  EXPECT_GT(CountColor(full, QRect(0, 0, t->width(), t->height()), Fg(*t, 1)), 0);
}

// Counts paint events and leaves the drawing to TTerm, so a test can tell whether a repaint really
// took place.
class CountingTerm : public TTerm {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent* e) override {
    ++paints;
    TTerm::paintEvent(e);
  }
};

TEST(TTermPaint, HeldRepaintsArePaintedWhenSwitchedOn) {
  CountingTerm t;
  // MakeTerm is not used because the counting subclass is needed, so the font, colours and size
  // are set by hand. The font comes first, since the size is worked out from its cell measures.
  t.setFont(test::TestFont());
  TermModel& m = t.Model();
  m.SetDefColor(7);
  m.SetTextAttr(7);
  t.resize(m.CharWidth() * 30, m.LineHeight() * 8);
  t.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
  // Paints still pending from showing the window are handled now, or they would be counted against
  // the held period below.
  QApplication::processEvents();
  m.SetUpdateScreen(false);
  int before = t.paints;
  for (int i = 0; i < 50; ++i) m.Write("\x1b[33mtext " + std::to_string(i) + "\r");
  QApplication::processEvents();
  // The event loop has just run, so an unchanged count means that the repaints were held back, not
  // merely waiting in the queue.
  EXPECT_EQ(t.paints, before);
  m.SetUpdateScreen(true);  // paints at once, without waiting for the loop
  EXPECT_GT(t.paints, before);
  QImage img = Shot(t);
  EXPECT_GT(CountColor(img, QRect(0, 0, t.width(), t.height()), Fg(t, 6)), 0);
}

TEST(TTermScrollBar, RangeFollowsTheBufferAndTheSplit) {
  auto t = MakeTerm(40, 24);
  TermModel& m = t->Model();
  QScrollBar bar(Qt::Vertical);
  t->SetVScroll(&bar);
  for (int i = 0; i < 100; ++i) m.Write("line\r");  // 100 lines, the last one empty
  ASSERT_EQ(m.GetLineCount(), 101);
  Shot(*t);
  // The maximum is the highest possible top line: 101 lines less 24 rows gives 77, and the bar
  // stands there while the end is shown.
  EXPECT_EQ(bar.maximum(), 101 - 24);
  EXPECT_EQ(bar.value(), 101 - 24);
  EXPECT_EQ(bar.pageStep(), 24);

  // Paging up through the bar opens the history pane on the page above.
  bar.triggerAction(QAbstractSlider::SliderPageStepSub);
  ASSERT_GT(m.SplitPos(), 0);
  Shot(*t);
  // With the split open the bar describes the history pane. That pane has fewer rows than the
  // window, so the maximum rises above 77.
  EXPECT_EQ(bar.maximum(), 101 - m.SplitRows());
  EXPECT_EQ(bar.value(), m.SplitTop());
  EXPECT_EQ(bar.pageStep(), m.SplitRows());
  // Back down to the end closes it again.
  bar.triggerAction(QAbstractSlider::SliderToMaximum);
  // The bar's largest value means the end of the buffer, which the live pane already shows, so the
  // history pane goes away.
  EXPECT_EQ(m.SplitPos(), 0);
}

TEST(TTermMouse, MiddleButtonTogglesTheSplitUnlessSplittingIsOff) {
  auto t = MakeTerm(40, 20);
  TermModel& m = t->Model();
  for (int i = 0; i < 50; ++i) m.Write("line\r");
  QTest::mouseClick(t.get(), Qt::MiddleButton, {}, QPoint(5, 5));
  EXPECT_GT(m.SplitPos(), 0);
  QTest::mouseClick(t.get(), Qt::MiddleButton, {}, QPoint(5, 5));
  EXPECT_EQ(m.SplitPos(), 0);
  m.SetAllowSplit(false);
  QTest::mouseClick(t.get(), Qt::MiddleButton, {}, QPoint(5, 5));
  // The split was closed before this click, so the check shows that the button cannot open it.
  EXPECT_EQ(m.SplitPos(), 0);
}

}  // namespace
}  // namespace tessel
