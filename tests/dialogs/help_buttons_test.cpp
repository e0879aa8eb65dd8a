// The Help buttons of the tool dialogs open their topics in the frame's help
// window.

#include <gtest/gtest.h>

#include <QPushButton>

#include "dialogs/ui/feedback_dialog.h"
#include "dialogs/ui/select_mud_dialog.h"
#include "frame/help_window.h"
#include "platform/winsock.h"
#include "tests/frame/frame_fixture.h"

namespace tessel {
namespace {

// Finds the button by its label, ampersand included, and gives nullptr if the dialog has none;
// callers check that before clicking.
QPushButton* HelpButton(QWidget& dialog) {
  for (QPushButton* b : dialog.findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("&Help")) return b;
  return nullptr;
}

TEST(HelpButtons, TheMudListAndFeedbackDialogsOpenTheirTopics) {
  test::FrameRig rig;
  TParentForm& f = *rig.frame;
  std::unique_ptr<TSelectMUD> picker = TSelectMUD::ForFrame(f);
  QPushButton* help = HelpButton(*picker);
  ASSERT_NE(help, nullptr);
  help->click();
  ASSERT_NE(f.OwnHelp()->Window(), nullptr);
  // The page's key and its found flag are both checked, since a topic can be asked for without
  // being there.
  const HelpPage& page = f.OwnHelp()->Window()->Page();
  EXPECT_EQ(page.key, "mud_lists");
  EXPECT_TRUE(page.found);

  TWinSock winSock{TWinSock::Options{0, {}, false}};
  TFeedbackDialog feedback(f.Ini(), winSock, FeedbackSystemInfo{});
  // This dialog is built without the frame, so its help request has to be wired up here; the
  // picker got its link through ForFrame.
  feedback.ShowHelp = [&f](const std::string& topic) { f.ShowHelp(topic); };
  ASSERT_NE(HelpButton(feedback), nullptr);
  HelpButton(feedback)->click();
  EXPECT_EQ(f.OwnHelp()->Window()->Page().title, "Feedback");
  EXPECT_TRUE(f.OwnHelp()->Window()->Page().found);
}

}  // namespace
}  // namespace tessel
