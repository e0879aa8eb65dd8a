// The Command History window's Edit button opens the command-list editor the
// program registers with its dialogs.

#include <gtest/gtest.h>

#include <QToolButton>
#include <string>

#include "dialogs/ui/editor_window.h"
#include "dialogs/ui/settings_editors.h"
#include "frame/history_window.h"
#include "frame/input_line.h"
#include "tests/dialogs/command_list_answer.h"
#include "tests/frame/frame_fixture.h"

namespace tessel {
namespace {

// Presses Edit and answers the editor that opens.
std::string EditThroughTheEditor(THistory& form, const QString& newLines, bool accept) {
  return test::AnswerCommandListEditor([&] { form.EditBtn().click(); }, newLines, accept);
}

TEST(HistoryEdit, EditOpensTheRegisteredCommandListEditor) {
  test::FrameRig rig;
  TParentForm& f = *rig.frame;
  RegisterSettingsEditors(f.Dialogs());
  f.show();
  ASSERT_NE(f.NewWindow("one", "", "", "", nullptr, true, false), nullptr);
  f.History1Click();
  THistory* form = f.HistoryForm();
  ASSERT_NE(form, nullptr);

  form->OutStr().setText(QStringLiteral("north;open door;enter"));
  EXPECT_EQ(EditThroughTheEditor(*form, QStringLiteral("north;\nunlock door;\nopen door"), true),
            "north;\nopen door;\nenter");
  EXPECT_EQ(form->OutStr().text(), QStringLiteral("north;unlock door;open door"));

  // Cancel leaves the line as it was.
  EXPECT_EQ(EditThroughTheEditor(*form, QStringLiteral("gone"), false),
            "north;\nunlock door;\nopen door");
  EXPECT_EQ(form->OutStr().text(), QStringLiteral("north;unlock door;open door"));
}

}  // namespace
}  // namespace tessel
