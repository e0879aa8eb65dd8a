#include "dialogs/ui/command_editor_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "core/char_db.h"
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

}  // namespace
}  // namespace tessel
