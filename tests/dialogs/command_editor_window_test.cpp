#include "dialogs/ui/command_editor_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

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

}  // namespace
}  // namespace tessel
