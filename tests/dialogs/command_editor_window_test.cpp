#include "dialogs/ui/command_editor_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "core/char_db.h"
#include "core/colors.h"
#include "dialogs/model/color_prefs.h"
#include "dialogs/ui/dialog_groups.h"
#include "frame/session_window.h"
#include "terminal/view/tterm.h"
#include "tests/frame/frame_fixture.h"

namespace tessel {
namespace {

// Ctrl+Enter sends the editor's lines to the current session as commands;
// Esc closes the editor and keeps the prefix list in the INI file.
TEST(CommandEditorWindowTest, ShortcutsSendAndClose) {
  test::FrameRig rig;
  rig.frame->show();
  SessionWindow* w = rig.frame->NewWindow("", "", "", "", nullptr, true, false);
  ASSERT_NE(w, nullptr);
  CommandEditorWindow* editor = CommandEditorWindow::Open(*rig.frame);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(editor, 10000));
  EXPECT_EQ(CommandEditorWindow::Open(*rig.frame), editor);
  editor->Text().Write("#echo from the editor\r#echo second line");
  editor->SetPrefixText("say ");
  QTest::keyClick(&editor->Term(), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_TRUE(test::WaitUntil(
      [&] {
        return test::ScreenHas(w->Session().UserOut(), "from the editor") &&
               test::ScreenHas(w->Session().UserOut(), "second line");
      },
      test::kWaitMs));
  QTest::keyClick(&editor->Term(), Qt::Key_Escape);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(rig.frame->Ini().ReadString("Settings", "PrefixStr", ""), "\"say \"");
  delete editor;
}

// "#capture" without a window name opens the command editor and copies the
// game's lines into it until "#endcapture".
TEST(CommandEditorWindowTest, CaptureFromTheGameGoesIntoTheEditor) {
  test::FrameRig rig;
  RegisterWizardDialogs(rig.frame->Dialogs());
  rig.frame->show();
  test::LoopbackServer server;
  CharDatabase& db = CharDatabase::Process();
  db.NewCharRec();
  db.CurChar->Host = "127.0.0.1";
  db.CurChar->Port = static_cast<std::int16_t>(server.Port());
  SessionWindow* w = rig.frame->NewMUD(true);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(test::WaitUntil([&] { return !server.clients.empty() && w->Session().IsConnected(); },
                              test::kWaitMs));
  w->Session().ExecuteCommand("#capture");
  CommandEditorWindow* editor = CommandEditorWindow::Instance();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->isVisible());
  server.Send(0, "first\r\nsecond\r\n");
  const auto editorText = [&] {
    TermModel& t = editor->Text();
    return t.GetRangeText({0, 0}, {-1, t.GetLineCount() - 1}, false);
  };
  ASSERT_TRUE(test::WaitUntil([&] { return editorText().find("second") != std::string::npos; },
                              test::kWaitMs));
  EXPECT_NE(editorText().find("first"), std::string::npos);
  w->Session().ExecuteCommand("#endcapture");
  server.Send(0, "third\r\n");
  ASSERT_TRUE(test::WaitUntil([&] { return test::ScreenHas(w->Session().UserOut(), "third"); },
                              test::kWaitMs));
  EXPECT_EQ(editorText().find("third"), std::string::npos);
  delete editor;
}

// "Color...": the picker starts from the editor's palette and the attribute
// at the selection's start (or the typing attribute) and its choice goes onto
// the selection, or becomes the typing attribute; Cancel changes nothing.
TEST(CommandEditorWindowTest, ColorGoesOntoTheSelectionOrTheTypingAttribute) {
  test::FrameRig rig;
  rig.frame->show();
  CommandEditorWindow* editor = CommandEditorWindow::Open(*rig.frame);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(editor, 10000));
  TermModel& t = editor->Text();
  t.FgPalette()[2] = 0x00123456;
  t.BgPalette()[3] = 0x00654321;
  std::vector<AnsiColorModel> shown;
  std::optional<int> answer;
  editor->PickColor = [&](const AnsiColorModel& m) {
    shown.push_back(m);
    return answer;
  };
  t.Write("plain gold rest");
  const Attr before = t.GetAttrAt({0, 0}, true);
  const auto attrs = [&] {
    std::vector<Attr> out;
    for (int c = 0; c < 15; ++c) out.push_back(t.GetAttrAt({c, 0}, true));
    return out;
  };

  // Cancel leaves the text and the selection as they were.
  t.StartSelection({6, 0});
  t.ExtendSelection({10, 0});
  editor->ColorClick();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Attr, before);
  EXPECT_EQ(shown[0].Palette[2], 0x00123456);
  EXPECT_EQ(shown[0].Palette[16 + 3], 0x00654321);
  EXPECT_TRUE(shown[0].ShowOptions);
  EXPECT_EQ(attrs(), std::vector<Attr>(15, before));
  EXPECT_TRUE(t.HasSelection());

  // OK: the four letters of "gold" take the whole attribute; the selection goes.
  const Attr chosen = static_cast<Attr>(0x14 | kAttrUnderline);
  answer = chosen;
  editor->ColorClick();
  std::vector<Attr> expected(15, before);
  for (int c = 6; c < 10; ++c) expected[static_cast<std::size_t>(c)] = chosen;
  EXPECT_EQ(attrs(), expected);
  EXPECT_FALSE(t.HasSelection());

  // The next pick over that text starts from its colour.
  t.StartSelection({7, 0});
  t.ExtendSelection({8, 0});
  answer.reset();
  editor->ColorClick();
  EXPECT_EQ(shown.back().Attr, chosen);
  t.ClearSelection();

  // Without a selection the choice is what is typed next.
  const Attr typing = static_cast<Attr>(0x3E | kAttrBold);
  answer = typing;
  editor->ColorClick();
  EXPECT_EQ(shown.back().Attr, before);
  EXPECT_EQ(t.TextAttr(), typing);
  t.SetCursorPos(15, 0);
  QTest::keyClicks(&editor->Term(), "z");
  ASSERT_EQ(t.GetLineText({0, 0}), "plain gold restz");
  EXPECT_EQ(t.GetAttrAt({15, 0}, true), typing);
  EXPECT_EQ(t.GetAttrAt({14, 0}, true), before);
  delete editor;
}

}  // namespace
}  // namespace tessel
