/*
 * Sends keys through TermKeyboard and checks what they do to the model and what goes out through
 * OnSend. HandleKey sees a key first and takes it by reference: a key it uses returns true and
 * comes back as 0, any other is left as it was. KeyPress then gets the character, and refuses it
 * when the key before it was used. The first tests act as a remote terminal and a scroll-back
 * view, the later ones as an editable buffer through Editor.
 */
#include "terminal/term_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/key_names.h"
#include "terminal/term_model.h"
#include "tests/terminal/term_fixture.h"

namespace tessel {
namespace {

using test::SetBuffer;
using test::Texts;

// An 80 x 30 window of 8 x 16 cells.
void Window(TermModel& m) {
  // The window size is given in pixels, 640 by 480, and only means 80 columns and 30 rows against
  // the cell size set first.
  m.UpdateFontMetrics(FixedMetrics(8, 16));
  m.ResizeTerm(80 * 8, 30 * 16);
}

TEST(TermKeys, TerminalKeysFollowTheSwitches) {
  struct Case {
    const char* name;
    bool telnet, cursorMode, keypad, overrideKey;
    int key, shift;
    std::string sent;  // empty: nothing sent and the key left alone
  };
  // Cursor mode changes the middle of the sequence, from ESC [ to ESC O. In keypad mode a digit is
  // sent as ESC O and a letter counted from p, so 0 gives p and 5 gives u.
  const Case cases[] = {
      {"up", true, false, false, false, vk::kUp, 0, "\x1b[A"},
      {"left in cursor mode", true, true, false, false, vk::kLeft, 0, "\x1bOD"},
      {"down, right", true, false, false, false, vk::kDown, 0, "\x1b[B"},
      {"ctrl+up is no terminal key", true, false, false, false, vk::kUp, kModCtrl, ""},
      {"shift+F3", true, false, false, false, vk::kF1 + 2, kModShift, "\x1bOR"},
      {"ctrl+F1", true, false, false, false, vk::kF1, kModCtrl, "\x1bOP"},
      {"F3 alone is the program's", true, false, false, false, vk::kF1 + 2, 0, ""},
      {"keypad 5", true, false, false, false, vk::kNumpad0 + 5, 0, "5"},
      {"keypad 5 in keypad mode", true, false, true, false, vk::kNumpad0 + 5, 0, "\x1bOu"},
      {"keypad 0 in keypad mode", true, false, true, false, vk::kNumpad0, 0, "\x1bOp"},
      {"keypad *", true, false, false, false, vk::kMultiply, 0, "*"},
      {"keypad +", true, false, true, false, vk::kAdd, 0, "\x1bOl"},
      {"keypad -", true, false, false, false, vk::kSubtract, 0, "-"},
      {"keypad - in keypad mode", true, false, true, false, vk::kSubtract, 0, "\x1bOm"},
      {"keypad .", true, false, true, false, vk::kDecimal, 0, "\x1bOn"},
      {"keypad / is not one", true, false, true, false, vk::kDivide, 0, ""},
      {"shift+keypad 5", true, false, true, false, vk::kNumpad0 + 5, kModShift, ""},
      {"keys are not translated", true, false, false, true, vk::kUp, 0, ""},
      {"not a remote terminal", false, false, true, false, vk::kUp, 0, ""},
  };
  for (const Case& c : cases) {
    TermModel m;
    Window(m);
    m.SetTelnet(c.telnet);
    m.SetCursorMode(c.cursorMode);
    m.SetKeypad(c.keypad);
    m.SetOverrideKey(c.overrideKey);
    std::string sent;
    // Appends, so that the comparison covers everything sent, however many calls it comes in.
    m.OnSend = [&](std::string_view b) { sent += b; };
    TermKeyboard k(m);
    // A copy, since HandleKey writes to the key and the case is constant.
    int key = c.key;
    bool used = k.HandleKey(key, c.shift);
    EXPECT_EQ(sent, c.sent) << c.name;
    EXPECT_EQ(used, !c.sent.empty()) << c.name;
    EXPECT_EQ(key, c.sent.empty() ? c.key : 0) << c.name;
  }
}

TEST(TermKeys, HostSwitchesCursorAndKeypadModes) {
  TermModel m;
  Window(m);
  m.SetTelnet(true);
  std::string sent;
  m.OnSend = [&](std::string_view b) { sent += b; };
  TermKeyboard k(m);
  // The modes come from the host's output here instead of the setters: ESC [?1h switches the
  // cursor keys and ESC = the keypad.
  m.Write("\x1b[?1h\x1b=");
  int up = vk::kUp, five = vk::kNumpad0 + 5;
  k.HandleKey(up, 0);
  k.HandleKey(five, 0);
  EXPECT_EQ(sent, "\x1bOA\x1bOu");
}

TEST(TermKeys, HistoryKeysMoveThroughTheScrollBack) {
  TermModel m;
  Window(m);
  for (int i = 0; i < 200; ++i) m.Write("line " + std::to_string(i) + "\r");
  m.UpdateScrollPos();
  ASSERT_EQ(m.TopLine(), m.GetLineCount() - 30);
  TermKeyboard k(m);

  // Without a scroll bar the keys do nothing.
  int key = vk::kPrior;
  EXPECT_FALSE(k.HandleKey(key, 0));
  EXPECT_EQ(m.SplitPos(), 0);

  k.hasScrollBar = true;
  // Read before the key is handled, because the opened pane leaves the live view fewer rows and
  // moves its top line.
  int top = m.TopLine();
  key = vk::kPrior;
  EXPECT_TRUE(k.HandleKey(key, 0));
  ASSERT_GT(m.SplitPos(), 0);
  // The history pane shows the page just above what was on the screen.
  EXPECT_EQ(m.SplitTop(), top - m.SplitRows());
  // The key is set anew before each call, as a used one has come back as 0.
  key = vk::kUp;
  k.HandleKey(key, 0);
  EXPECT_EQ(m.SplitTop(), top - m.SplitRows() - 1);
  // A modifier leaves the key to the rest of the program.
  key = vk::kDown;
  EXPECT_FALSE(k.HandleKey(key, kModCtrl));
  // Down to the end closes the pane again.
  key = vk::kNext;
  // The pane stands a page and a line above where it would close, so two pages down are sent.
  k.HandleKey(key, 0);
  key = vk::kNext;
  k.HandleKey(key, 0);
  EXPECT_EQ(m.SplitPos(), 0);
}

// An editable terminal, as the command editor uses it.
struct Editor {
  TermModel m;
  // Built from m, which must therefore be declared before it.
  TermKeyboard k{m};
  std::string pasted;
  // The strings are stored as they are, so each line but the last has to bring its own \r.
  Editor(std::initializer_list<std::string> lines) {
    Window(m);
    m.SetReadOnly(false);
    m.SetInsMode(true);
    m.SetAllowSplit(false);
    SetBuffer(m, lines);
    // The callback holds this, so an Editor has to stay where it was built and must not be copied.
    k.Paste = [this] { pasted += "paste"; };
  }
  // Takes the key by value, so constants can be passed; the change to 0 is not seen by the caller.
  bool Key(int key, int shift = 0) { return k.HandleKey(key, shift); }
  void At(int col, int line) { m.SetCursorPos(col, line); }
};

TEST(TermKeys, EditorCursorAndSelectionKeys) {
  Editor e{"one two\r", "three\r", "four five"};
  e.At(3, 0);
  e.Key(vk::kDown, kModShift);
  EXPECT_EQ(e.m.Cursor(), (TermPos{3, 1}));
  // The text runs from column 3 of one line to column 3 of the next, and the stored \r comes out
  // as \r\n.
  EXPECT_EQ(e.m.GetRangeText(e.m.SelStart(), e.m.SelEnd(), false), " two\r\nthr");
  e.Key(vk::kRight, kModShift);
  EXPECT_EQ(e.m.SelEnd(), (TermPos{4, 1}));
  EXPECT_EQ(e.m.SelStart(), (TermPos{3, 0}));  // the anchor stays
  e.Key(vk::kRight);
  EXPECT_FALSE(e.m.HasSelection());

  struct Move {
    TermPos from;
    int key, shift;
    TermPos to;
  };
  // The lines hold 7, 5 and 9 characters of text. Ctrl+Right from the start lands on "two" at
  // column 4, and ctrl+Left from column 6 of the last line on "five" at column 5.
  const Move moves[] = {
      {{0, 0}, vk::kRight, kModCtrl, {4, 0}},
      {{4, 0}, vk::kRight, kModCtrl, {0, 1}},  // on to the next line's first word
      {{0, 1}, vk::kLeft, kModCtrl, {7, 0}},   // back to the end of the line before
      {{7, 0}, vk::kLeft, kModCtrl, {4, 0}},
      {{6, 2}, vk::kLeft, kModCtrl, {5, 2}},
      {{0, 1}, vk::kLeft, 0, {7, 0}},   // past the start of a line
      {{5, 1}, vk::kRight, 0, {0, 2}},  // past its end
      {{9, 2}, vk::kRight, 0, {9, 2}},  // the end of the buffer
      {{6, 0}, vk::kDown, 0, {5, 1}},   // kept inside the shorter line
      {{2, 2}, vk::kHome, 0, {0, 2}},
      {{0, 1}, vk::kEnd, 0, {5, 1}},
      {{2, 2}, vk::kHome, kModCtrl, {0, 0}},
      {{0, 0}, vk::kNext, kModCtrl, {9, 2}},
      {{1, 2}, vk::kPrior, 0, {1, 0}},
  };
  for (const Move& mv : moves) {
    e.At(mv.from.col, mv.from.line);
    // A key that cannot move the cursor, such as Right at the end of the buffer, still counts as
    // used.
    EXPECT_TRUE(e.Key(mv.key, mv.shift));
    EXPECT_EQ(e.m.Cursor(), mv.to) << mv.key << " from " << mv.from.col << "," << mv.from.line;
  }
}

TEST(TermKeys, EditorDeletingKeys) {
  {
    Editor e{"abc\r", "def"};
    e.At(2, 0);
    e.Key(vk::kBack);
    EXPECT_EQ(Texts(e.m), (std::vector<std::string>{"ac\r", "def"}));
    EXPECT_EQ(e.m.Cursor(), (TermPos{1, 0}));
    e.At(0, 1);
    e.Key(vk::kBack);  // joins the lines
    EXPECT_EQ(Texts(e.m), (std::vector<std::string>{"acdef"}));
    // The cursor stands where the two lines met, behind the two characters of "ac".
    EXPECT_EQ(e.m.Cursor(), (TermPos{2, 0}));
    e.At(0, 0);
    e.Key(vk::kBack);  // nothing before the start
    EXPECT_EQ(Texts(e.m), (std::vector<std::string>{"acdef"}));
  }
  {
    Editor e{"abc\r", "def"};
    e.At(3, 0);
    e.Key(vk::kDelete);  // at the end of a line: joins
    EXPECT_EQ(Texts(e.m), (std::vector<std::string>{"abcdef"}));
    e.At(1, 0);
    e.Key(vk::kDelete);
    EXPECT_EQ(Texts(e.m), (std::vector<std::string>{"acdef"}));
  }
  {
    Editor e{"abc\r", "def"};
    e.m.StartSelection({1, 0});
    e.m.ExtendSelection({1, 1});
    // The cursor is moved off the selection's end after selecting, so the result shows that the
    // selection decides what goes: "bc", the line end and "d".
    e.At(3, 1);
    e.Key(vk::kBack);  // the selection goes, the cursor to its start
    EXPECT_EQ(Texts(e.m), (std::vector<std::string>{"aef"}));
    EXPECT_EQ(e.m.Cursor(), (TermPos{1, 0}));
    EXPECT_FALSE(e.m.HasSelection());
    e.m.StartSelection({0, 0});
    e.m.ExtendSelection({2, 0});
    e.Key(vk::kDelete);
    EXPECT_EQ(Texts(e.m), (std::vector<std::string>{"f"}));
  }
  {
    Editor e{"abc\r", "def"};
    e.Key(vk::kBack, kModCtrl);
    // The whole buffer is emptied, down to no line at all rather than one empty line.
    EXPECT_EQ(e.m.GetLineCount(), 0);
  }
}

TEST(TermKeys, InsertTogglesModeAndShiftInsertPastes) {
  Editor e{"abc"};
  ASSERT_TRUE(e.m.InsMode());
  e.Key(vk::kInsert);
  EXPECT_FALSE(e.m.InsMode());
  e.Key(vk::kInsert, kModShift);
  EXPECT_EQ(e.pasted, "paste");
  // The paste must not toggle the mode a second time.
  EXPECT_FALSE(e.m.InsMode());
}

TEST(TermKeys, TypedCharacters) {
  Editor e{"abcd"};
  e.At(2, 0);
  // A typed character takes two calls in this order, as KeyPress depends on what HandleKey did
  // with the key before it.
  auto type = [&](unsigned char c, int shift = 0) {
    int key = 'A';  // any key that the handler leaves alone
    e.k.HandleKey(key, shift);
    return e.k.KeyPress(c, shift);
  };
  EXPECT_TRUE(type('\r'));  // splits the line at the cursor
  EXPECT_EQ(Texts(e.m), (std::vector<std::string>{"ab\r", "cd"}));
  EXPECT_TRUE(type('X'));
  // Tab, character 255 and shift+Enter are refused, and the text compared afterwards shows that
  // they left no trace.
  EXPECT_FALSE(type('\t'));
  EXPECT_FALSE(type(255));
  EXPECT_FALSE(type('\r', kModShift));
  EXPECT_EQ(Texts(e.m), (std::vector<std::string>{"ab\r", "Xcd"}));
  // The character of a key the handler used is not typed.
  int left = vk::kLeft;
  e.k.HandleKey(left, 0);
  EXPECT_FALSE(e.k.KeyPress('Y', 0));
  // Typing replaces the selection.
  e.m.StartSelection({0, 1});
  e.m.ExtendSelection({2, 1});
  // The selection covers "Xc" of "Xcd", so Z takes their place and "Zd" is left.
  type('Z');
  EXPECT_EQ(Texts(e.m), (std::vector<std::string>{"ab\r", "Zd"}));

  e.m.SetReadOnly(true);
  EXPECT_FALSE(type('Q'));
  EXPECT_EQ(Texts(e.m), (std::vector<std::string>{"ab\r", "Zd"}));
}

}  // namespace
}  // namespace tessel
