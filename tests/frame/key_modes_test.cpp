// The input line's less common keys: completion from the terminal's text,
// keys to the game while the terminal has the focus, paging keys, Ctrl+L,
// pasting several lines and the key-capture mode.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QMimeData>

#include "core/pref_data.h"
#include "frame/input_line.h"
#include "session/net/connection.h"
#include "terminal/view/tterm.h"
#include "tests/frame/keys_rig.h"

namespace tessel {
namespace {

using test::KeysRig;
using test::kWaitMs;
using test::WaitUntil;

TEST(InputLine, ShiftTabCompletesFromTheTerminalTextBackwards) {
  KeysRig k;
  ASSERT_TRUE(k.ok);
  k.server.Send(0, "You see a goblin and a gobbler.\r\n");
  ASSERT_TRUE(WaitUntil(
      [&] {
        return test::ScreenHas(k.window->Session().UserOut(), "You see a goblin and a gobbler.");
      },
      kWaitMs));
  k.In().clear();
  QTest::keyClicks(&k.In(), "kill gob");
  // The nearest word first, then the one before it, then nothing more: the
  // head alone.
  k.Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(k.In().text(), "kill gobbler");
  k.Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(k.In().text(), "kill goblin");
  k.Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(k.In().text(), "kill ");
  // A word the terminal does not hold leaves the head.
  k.In().clear();
  QTest::keyClicks(&k.In(), "say zzz");
  k.Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(k.In().text(), "say ");
  // Inside a word does not count: "oblin" is not the start of a word.
  k.In().clear();
  QTest::keyClicks(&k.In(), "oblin");
  k.Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(k.In().text(), "");
}

TEST(InputLine, KeysGoToTheGameWhileTheTerminalHasTheFocusInCharacterMode) {
  KeysRig k;
  ASSERT_TRUE(k.ok);
  k.window->Session().Prefs().CharMode = true;
  k.window->ApplySettings();
  TTerm& term = k.window->UserOut();
  term.setFocus();
  std::string& got = k.server.received[0];
  got.clear();
  auto keyToTerm = [&](int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(&term, static_cast<Qt::Key>(key), mods);
    QApplication::processEvents();
  };
  auto arrives = [&](const std::string& bytes) {
    const bool ok = WaitUntil([&] { return got == bytes; }, kWaitMs);
    got.clear();
    return ok;
  };
  QTest::keyClicks(&term, "abc");
  EXPECT_TRUE(arrives("abc"));
  keyToTerm(Qt::Key_Return);
  EXPECT_TRUE(arrives("\r\n"));
  // The line typed character by character is kept in the history.
  EXPECT_EQ(k.rig.frame->History().Entry(0).value_or(""), "abc");
  keyToTerm(Qt::Key_Tab);
  EXPECT_TRUE(arrives("\t"));
  keyToTerm(Qt::Key_Escape);
  EXPECT_TRUE(arrives("\x1b"));
  keyToTerm(Qt::Key_Up);
  EXPECT_TRUE(arrives("\x1b[A"));

  // With the terminal overriding keys, Up is the history key again.
  k.window->Session().UserOut().SetOverrideKey(true);
  k.In().clear();
  keyToTerm(Qt::Key_Up);
  EXPECT_EQ(k.In().text(), "abc");
  keyToTerm(Qt::Key_A);
  EXPECT_TRUE(arrives("a"));

  // Typed into the input line, keys are the input line's as always.
  k.window->Session().UserOut().SetOverrideKey(false);
  k.In().setFocus();
  k.TypeLine("look");
  EXPECT_TRUE(arrives("look\r\n"));
}

TEST(InputLine, PagingKeysOpenTheSplitViewAndCtrlLClearsTheScreen) {
  KeysRig k;
  ASSERT_TRUE(k.ok);
  TMUDForm& s = k.window->Session();
  for (int i = 0; i < 60; ++i) s.EchoText("line " + std::to_string(i), 7);
  ASSERT_EQ(s.UserOut().SplitPos(), 0);
  k.In().setText("ab");
  // Keypad 9 (NumLock on) pages like Page Up and types no digit.
  k.Key(Qt::Key_9, Qt::KeypadModifier);
  EXPECT_GT(s.UserOut().SplitPos(), 0);
  EXPECT_EQ(k.In().text(), "ab");
  k.window->SetSplitScreen(false);
  k.Key(Qt::Key_3, Qt::KeypadModifier);
  EXPECT_GT(s.UserOut().SplitPos(), 0);
  k.window->SetSplitScreen(false);
  k.Key(Qt::Key_PageUp);
  EXPECT_GT(s.UserOut().SplitPos(), 0);
  // A macro on Page Up wins over paging while the split view is closed.
  k.window->SetSplitScreen(false);
  s.Prefs().SetMacro(33, 0, "look");
  k.Key(Qt::Key_PageUp);
  EXPECT_EQ(s.UserOut().SplitPos(), 0);
  EXPECT_TRUE(k.Received("look\r\n"));

  const int before = s.UserOut().GetLineCount();
  k.Key(Qt::Key_L, Qt::ControlModifier);
  EXPECT_GT(s.UserOut().GetLineCount(), before);
  EXPECT_EQ(k.In().text(), "ab");
}

TEST(InputLine, EscapeStopsASlowWalk) {
  KeysRig k;
  ASSERT_TRUE(k.ok);
  TMUDForm& s = k.window->Session();
  s.Prefs().SetDirection('n', 's', "n|north", 0);
  s.PathAhead = "3n";
  s.SlowWalkStep();
  ASSERT_TRUE(s.SlowWalking);
  k.Key(Qt::Key_Escape);
  EXPECT_FALSE(s.SlowWalking);
  EXPECT_FALSE(s.StepOutstanding);
  EXPECT_TRUE(test::ScreenHas(s.UserOut(), "Slow walking aborted"));
  // The step under way counts as taken.
  EXPECT_EQ(s.PathAhead, "2n");
  EXPECT_TRUE(k.Received("n\r\n"));
}

TEST(JoinPastedLines, EveryLineEndBecomesTheSeparator) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"a\r\nb", "a;b"}, {"a\nb", "a;b"}, {"a\rb", "a;b"},    {"a\r\nb\r\n", "a;b"},
      {"one", "one"},    {"\r\n", ""},    {"a\n\nb", "a;;b"}, {"a\r\r\nb", "a;;b"},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinPastedLines(c.in, ';'), c.out) << c.in;
  EXPECT_EQ(JoinPastedLines("n\ne", '|'), "n|e");
}

TEST(InputLine, PasteJoinsLinesAndConvertsTheColourForm) {
  KeysRig k;
  ASSERT_TRUE(k.ok);
  QClipboard* clip = QGuiApplication::clipboard();
  clip->setText("north\nsouth\n");
  k.In().setText("go ");
  k.In().end(false);
  k.Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(k.In().text(), "go north;south");

  // The colour form wins over plain text; the input line drops colours.
  auto data = std::make_unique<QMimeData>();
  data->setData("CF_ANSI", QByteArray("\x1b[1;31mred\x1b[0m\rline"));
  data->setText("plain");
  clip->setMimeData(data.release());
  k.In().clear();
  k.Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(k.In().text(), "red;line");
  // A field that keeps colours gets them as the session's colour escapes.
  k.In().DoColor = true;
  k.In().clear();
  k.In().PasteText();
  EXPECT_EQ(k.In().text(), "%e[1;31mred%e[0m;line");
  k.In().DoColor = false;
}

TEST(TMyEdit, CaptureKeysRecordsKeysWithoutActingOnThem) {
  TMyEdit edit;
  std::vector<std::pair<int, int>> keys;
  edit.OnCaptureKey = [&](int key, int shift) { keys.emplace_back(key, shift); };
  edit.CaptureKeys = true;
  QTest::keyClick(&edit, Qt::Key_F10);
  QTest::keyClick(&edit, Qt::Key_Return);
  QTest::keyClick(&edit, Qt::Key_X, Qt::AltModifier);
  QTest::keyClick(&edit, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
  const std::vector<std::pair<int, int>> want = {{121, 0}, {13, 0}, {'X', 2}, {116, 5}};
  EXPECT_EQ(keys, want);
  EXPECT_TRUE(edit.text().isEmpty());
  EXPECT_EQ(edit.LastKey, 116);
  EXPECT_EQ(edit.LastShift, 5);
  // Without capture a plain key types as usual.
  edit.CaptureKeys = false;
  QTest::keyClick(&edit, Qt::Key_Y);
  EXPECT_EQ(edit.text(), "y");
}

}  // namespace
}  // namespace tessel
