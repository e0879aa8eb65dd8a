/*
 * Drives a terminal window with synthetic mouse, key and clipboard input and checks what reaches
 * the buffer, the selection, the clipboard or the send handler. Each test builds its own window
 * with MakeTerm and fills the model either through Write, which interprets escape sequences, or
 * through test::SetBuffer, which is given the rows with their line ends. Mouse tests turn cells
 * into pixels with At. The clipboard is state that the tests share, so a test has to fill it or
 * copy to it before reading it.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <string>
#include <vector>

#include "core/key_names.h"
#include "terminal/term_keys.h"
#include "terminal/view/term_clipboard.h"
#include "terminal/view/tterm.h"
#include "tests/terminal/term_fixture.h"
#include "tests/terminal/tterm_support.h"

namespace tessel {
namespace {

using test::MakeTerm;
using test::Texts;

// The pixel at the middle of a cell of the scrolling area (no split).
QPoint At(const TTerm& t, int col, int row) {
  // Only the column is centred: vertically the point lies 2 pixels below the row's top edge. A
  // wrap indent is not added, so on an indented row the column would come out too low.
  const TermModel& m = t.Model();
  return {m.Margin() + col * m.CharWidth() + m.CharWidth() / 2, row * m.LineHeight() + 2};
}

// The size is passed explicitly so that a zero byte in the data would not cut the string short. A
// clipboard without this format gives an empty string.
std::string ClipAnsi() {
  QByteArray b = QGuiApplication::clipboard()->mimeData()->data(kAnsiMimeType);
  return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

std::string ClipText() {
  return QGuiApplication::clipboard()->text().toStdString();
}

// The pointer jumps to the target in one move event. The modifiers go with the press and the
// release only.
void Drag(TTerm& t, QPoint from, QPoint to, Qt::KeyboardModifiers mods = {}) {
  QTest::mousePress(&t, Qt::LeftButton, mods, from);
  QTest::mouseMove(&t, to);
  QTest::mouseRelease(&t, Qt::LeftButton, mods, to);
}

TEST(TTermMouse, DragSelectsAndCopiesBothForms) {
  auto t = MakeTerm();
  TermModel& m = t->Model();
  // The selection below starts at the "d" inside the red run, so the coloured copy has to open
  // with the colour again although its sequence stands before the selected text.
  m.Write("\x1b[31mred\x1b[0m one\rtwo\rthree four\r");
  Drag(*t, At(*t, 2, 0), At(*t, 3, 2));
  ASSERT_TRUE(m.HasSelection());
  EXPECT_EQ(m.SelStart(), (TermPos{2, 0}));
  EXPECT_EQ(m.SelEnd(), (TermPos{3, 2}));
  // The coloured form ends lines with CR alone; the plain one with LF.
  EXPECT_EQ(ClipAnsi(), "\x1b[31md\x1b[0m one\rtwo\rthr");
  EXPECT_EQ(ClipText(), "d one\ntwo\nthr");

  // Pasted into an editable terminal the colours come back.
  auto ed = MakeTerm();
  TermModel& e = ed->Model();
  e.SetReadOnly(false);
  ed->PasteFromClipboard();
  EXPECT_EQ(Texts(e), (std::vector<std::string>{"d one\r", "two\r", "thr"}));
  // ANSI numbers its colours in another bit order than the attribute word: red is 31 in the
  // sequence but 4 here. The space after "d" follows the reset and has the default 7.
  EXPECT_EQ(e.GetAttrAt({0, 0}, false), 4);
  EXPECT_EQ(e.GetAttrAt({1, 0}, false), 7);
}

TEST(TTermMouse, AClickThatHardlyMovesSelectsAndCopiesNothing) {
  auto t = MakeTerm();
  TermModel& m = t->Model();
  m.Write("some text here\r");
  // A known text on the clipboard makes an unwanted copy visible.
  QGuiApplication::clipboard()->setText("keep");
  Drag(*t, At(*t, 2, 0), At(*t, 2, 0) + QPoint(3, 3));
  EXPECT_FALSE(m.HasSelection());
  EXPECT_EQ(ClipText(), "keep");
  // One pixel further it is a drag.
  Drag(*t, At(*t, 2, 0), At(*t, 2, 0) + QPoint(4, 0));
  EXPECT_TRUE(m.HasSelection());
  // Four pixels right of the middle of column 2 reach column 3. The end of a selection is
  // exclusive, so only the character in column 2 is copied.
  EXPECT_EQ(ClipText(), "m");
}

TEST(TTermMouse, MarginShiftAndDoubleClickSelections) {
  auto t = MakeTerm();
  TermModel& m = t->Model();
  m.SetMargin(6);
  // A row ending in LF is a soft wrap and goes on in the next row; CR ends the logical line. Rows
  // 1 and 2 are therefore one line, and the click on row 2 has to reach back to row 1.
  test::SetBuffer(m, {"first\r", "wrapped \n", "line\r", "foo_bar2, baz\r"});
  // A click in the margin takes the whole logical line, wrap included.
  QTest::mouseClick(t.get(), Qt::LeftButton, {}, QPoint(2, m.LineHeight() * 2 + 3));
  EXPECT_EQ(m.GetSelText(), "wrapped line\r\n");
  // Shift+click extends from where the selection began.
  QTest::mouseClick(t.get(), Qt::LeftButton, {}, At(*t, 1, 0));
  // The plain click before this selects nothing visible but sets the anchor at column 1. Extending
  // to column 3 takes columns 1 and 2 of "first".
  QTest::mouseClick(t.get(), Qt::LeftButton, Qt::ShiftModifier, At(*t, 3, 0));
  EXPECT_EQ(m.GetSelText(), "ir");
  // A double click takes the word of letters, digits and "_".
  QTest::mouseDClick(t.get(), Qt::LeftButton, {}, At(*t, 4, 3));
  QTest::mouseRelease(t.get(), Qt::LeftButton, {}, At(*t, 4, 3));
  EXPECT_EQ(m.GetSelText(), "foo_bar2");
  EXPECT_EQ(ClipText(), "foo_bar2");
}

TEST(TTermMouse, RightClickRemembersThePositionAndRightDoubleClickIsRaised) {
  auto t = MakeTerm();
  TermModel& m = t->Model();
  m.Write("abc\rdef\r");
  int raised = 0;
  t->OnRDblClick = [&] { ++raised; };
  QTest::mouseClick(t.get(), Qt::RightButton, {}, At(*t, 2, 1));
  EXPECT_EQ(m.RightClickPos(), (TermPos{2, 1}));
  QTest::mouseDClick(t.get(), Qt::RightButton, {}, At(*t, 1, 0));
  QTest::mouseRelease(t.get(), Qt::RightButton, {}, At(*t, 1, 0));
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(m.HasSelection());
}

TEST(TTermMouse, SeparatorDragStaysInsideTheWindow) {
  auto t = MakeTerm(40, 20);
  TermModel& m = t->Model();
  for (int i = 0; i < 60; ++i) m.Write("line\r");
  // Passing -1 opens the split at a place the model chooses; passing 0 closes it.
  m.SetSplitPos(-1);
  QPoint grip(10, m.SplitPos() + 1);
  QTest::mousePress(t.get(), Qt::LeftButton, {}, grip);
  QTest::mouseMove(t.get(), QPoint(10, t->height() + 50));
  // The separator follows the pointer but stops 6 pixels above the bottom edge. At the top it
  // stops at 1, because 0 would mean that there is no split.
  EXPECT_EQ(m.SplitPos(), t->height() - 6);
  QTest::mouseMove(t.get(), QPoint(10, -20));
  EXPECT_EQ(m.SplitPos(), 1);
  QTest::mouseMove(t.get(), QPoint(10, 5 * m.LineHeight()));
  QTest::mouseRelease(t.get(), Qt::LeftButton, {}, QPoint(10, 5 * m.LineHeight()));
  EXPECT_EQ(m.SplitPos(), 5 * m.LineHeight());
  EXPECT_FALSE(m.HasSelection());
}

TEST(TTermMouse, SelectingInTheLivePaneHoldsTheViewUntilRelease) {
  auto t = MakeTerm(40, 10);
  TermModel& m = t->Model();
  for (int i = 0; i < 30; ++i) m.Write("line " + std::to_string(i) + "\r");
  m.UpdateScrollPos();
  // The 30 writes leave 31 lines, the last one empty, so with 10 rows the top line is 21.
  int top = m.TopLine();
  QTest::mousePress(t.get(), Qt::LeftButton, {}, At(*t, 1, 2));
  for (int i = 0; i < 5; ++i) m.Write("more\r");
  // New output moves the model's TopLine at once, while ShownTop, the line really drawn first,
  // stays put as long as the button is down.
  EXPECT_EQ(t->ShownTop(), top);
  EXPECT_GT(m.TopLine(), top);
  // Extending still finds the text that is on the screen.
  QTest::mouseMove(t.get(), At(*t, 3, 4));
  EXPECT_EQ(m.GetSelText(),
            "ine " + std::to_string(top + 2) + "\r\nline " + std::to_string(top + 3) + "\r\nlin");
  QTest::mouseRelease(t.get(), Qt::LeftButton, {}, At(*t, 3, 4));
  EXPECT_EQ(t->ShownTop(), m.TopLine());
  EXPECT_EQ(m.TopLine(), m.GetLineCount() - m.VisibleRows());
}

TEST(TTermMouse, PositionsInPanesAndProportionalText) {
  auto t = MakeTerm(40, 20);
  TermModel& m = t->Model();
  for (int i = 0; i < 60; ++i) m.Write("line\r");
  m.SetSplitPos(-1);
  int lh = m.LineHeight();
  EXPECT_EQ(t->PosAt({0, 0}).line, m.SplitTop());
  // Below the whole rows of the history pane one more row height still maps to history, and the
  // live pane begins a full row further down.
  EXPECT_EQ(t->PosAt({0, lh * m.SplitRows() + 1}).line, m.SplitTop() + m.SplitRows());
  EXPECT_EQ(t->PosAt({0, lh * (m.SplitRows() + 1) + 1}).line, m.TopLine());
  m.SetSplitPos(0);

  // A continuation line's columns start after its indent.
  m.SetWrapIndent(2);
  test::SetBuffer(m, {"abcdef\n", "ghij\r"});
  // The pixel lies in the fourth cell, index 3; less the indent of 2 that is column 1.
  EXPECT_EQ(t->PosAt({m.CharWidth() * 3 + 1, lh + 1}), (TermPos{1, 1}));

  // With a proportional face the nearest character boundary is taken.
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPointSize(12);
  t->setFont(f);
  ASSERT_FALSE(m.FixedPitch());
  m.SetWrapIndent(0);
  test::SetBuffer(m, {"Wil\r"});
  int w0 = m.CharPixelWidth('W', 7), w1 = m.CharPixelWidth('i', 7);
  ASSERT_NE(w0, w1);
  // The middle of the "i" is at w0 + w1 / 2. One pixel left of it gives the boundary before the
  // letter, one pixel right the boundary after it.
  EXPECT_EQ(t->PosAt({w0 + w1 / 2 - 1, 1}).col, 1);
  EXPECT_EQ(t->PosAt({w0 + w1 / 2 + 1, 1}).col, 2);
  EXPECT_EQ(t->PosAt({w0 / 2 - 1, 1}).col, 0);
}

// ---- paste

TEST(TTermPaste, LineEndsColoursAndReadOnly) {
  struct Case {
    const char* name;
    bool ansi;
    std::string data;
    std::vector<std::string> lines;
  };
  // Whatever ends a line on the clipboard, the buffer stores CR. The last case ends in CR, so an
  // empty line follows it.
  const Case cases[] = {
      {"CR LF", false, "a\r\nb", {"a\r", "b"}},
      {"LF alone", false, "a\nb", {"a\r", "b"}},
      {"CR alone", false, "a\rb", {"a\r", "b"}},
      {"coloured", true, "\x1b[32mg\x1b[0mx\r", {"gx\r", ""}},
  };
  for (const Case& c : cases) {
    auto t = MakeTerm();
    TermModel& m = t->Model();
    m.SetReadOnly(false);
    if (c.ansi) {
      // Both forms are offered here, and the coloured one has to win over the plain text.
      PutAnsiAndText(c.data, "ignored");
    } else {
      QGuiApplication::clipboard()->setText(QString::fromStdString(c.data));
    }
    t->PasteFromClipboard();
    EXPECT_EQ(Texts(m), c.lines) << c.name;
    if (c.ansi) {
      EXPECT_EQ(m.GetAttrAt({0, 0}, false), 2) << c.name;
    }
  }

  auto t = MakeTerm();
  TermModel& m = t->Model();
  QGuiApplication::clipboard()->setText("text");
  t->PasteFromClipboard();  // read-only: nothing
  EXPECT_EQ(m.GetLineCount(), 0);

  // A paste is shown, never answered.
  m.SetReadOnly(false);
  std::string sent;
  m.OnSend = [&](std::string_view b) { sent += b; };
  // ESC[6n asks a terminal for its cursor position. From a paste the request is swallowed without
  // a reply, and only "x" and "y" reach the buffer.
  QGuiApplication::clipboard()->setText("x\x1b[6ny");
  t->PasteFromClipboard();
  EXPECT_EQ(sent, "");
  EXPECT_EQ(Texts(m), (std::vector<std::string>{"xy"}));
  m.Write("\x1b[6n");
  EXPECT_FALSE(sent.empty());  // the handler is back
}

TEST(TTermPaste, CutRemovesTheSelectionOnlyWhenEditable) {
  auto t = MakeTerm();
  TermModel& m = t->Model();
  m.Write("hello world\r");
  m.StartSelection({0, 0});
  m.ExtendSelection({6, 0});
  t->CutToClipboard();
  EXPECT_EQ(ClipText(), "hello ");
  // In a read-only window a cut still copies but leaves the text. The selection survives it, so
  // the second cut needs no new one.
  EXPECT_EQ(Texts(m)[0], "hello world\r");
  m.SetReadOnly(false);
  t->CutToClipboard();
  EXPECT_EQ(Texts(m)[0], "world\r");
}

// ---- keys through the window

TEST(TTermKeys, KeyDownHandlerThatTakesTheKeyIsNotSentTwice) {
  auto t = MakeTerm();
  TermModel& m = t->Model();
  m.SetTelnet(true);
  std::string sent;
  m.OnSend = [&](std::string_view b) { sent += b; };
  // The frame's handler forwards keys to the terminal itself and takes them.
  t->OnKeyDown = [&](int& key, int shift) { t->HandleKey(key, shift); };
  QTest::keyClick(t.get(), Qt::Key_Up);
  // The comparison is exact, so a key sent by both the handler and the window would show up as a
  // doubled sequence.
  EXPECT_EQ(sent, "\x1b[A");
  sent.clear();
  QTest::keyClick(t.get(), Qt::Key_5, Qt::KeypadModifier);
  EXPECT_EQ(sent, "5");
  // ESC= switches the keypad to application mode, where its 5 is sent as ESC O u instead of the
  // digit.
  m.Write("\x1b=");
  sent.clear();
  QTest::keyClick(t.get(), Qt::Key_5, Qt::KeypadModifier);
  EXPECT_EQ(sent, "\x1bOu");
  sent.clear();
  QTest::keyClick(t.get(), Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(sent, "\x1bOR");
}

TEST(TTermKeys, EditableWindowTypesAndShowsTheCaretForItsMode) {
  auto t = MakeTerm();
  TermModel& m = t->Model();
  m.SetReadOnly(false);
  m.SetCursorOn(true);
  t->activateWindow();
  t->setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(t.get()));
  QTest::keyClicks(t.get(), "ab");
  QTest::keyClick(t.get(), Qt::Key_Left);
  QTest::keyClick(t.get(), Qt::Key_Return);
  // Left puts the caret between "a" and "b", so Return splits the line there and leaves the caret
  // before "b".
  EXPECT_EQ(Texts(m), (std::vector<std::string>{"a\r", "b"}));
  EXPECT_EQ(t->CaretRect().width(), 2);
  QTest::keyClick(t.get(), Qt::Key_Insert);
  EXPECT_FALSE(m.InsMode());
  EXPECT_EQ(t->CaretRect().width(), m.CharWidth());
  EXPECT_EQ(t->CaretRect().topLeft(), QPoint(0, m.LineHeight()));
  // In overwrite mode the "X" replaces the "b"; in insert mode the row would read "Xb".
  QTest::keyClicks(t.get(), "X");
  EXPECT_EQ(Texts(m), (std::vector<std::string>{"a\r", "X"}));

  // The caret blinks with every other tick of the blink timer, and shows at
  // once when it moves.
  ASSERT_TRUE(t->CaretShown());
  t->BlinkTick();
  EXPECT_TRUE(t->CaretShown());
  t->BlinkTick();
  EXPECT_FALSE(t->CaretShown());
  // This picture without the caret is kept to prove that the caret is really drawn later, not just
  // reported as shown.
  const QImage hidden = t->grab().toImage();
  t->BlinkTick();
  t->BlinkTick();
  EXPECT_TRUE(t->CaretShown());
  EXPECT_NE(t->grab().toImage(), hidden);
  t->BlinkTick();
  t->BlinkTick();
  EXPECT_FALSE(t->CaretShown());
  // The caret is in its hidden phase here, so only the move can bring it back.
  QTest::keyClick(t.get(), Qt::Key_Left);
  EXPECT_TRUE(t->CaretShown());
}

}  // namespace
}  // namespace tessel
