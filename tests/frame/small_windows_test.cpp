/*
 * Exercises the frame's small dialogs without a user: buttons are found by their text and clicked,
 * and timer ticks are called by hand. Helpers that prepare buttons, lists and countdown text are
 * also checked on their own. The last test renders each sample dialog to an image.
 */
#include "frame/small_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "frame/dialog_samples.h"
#include "frame/print_progress.h"

namespace tessel {
namespace {

TEST(TYesNo, ButtonsFromCaptionsWithTheStarredOneAsDefault) {
  TYesNo box("Which?", {"&One", "*&Two", "T&hree"});
  std::vector<QPushButton*> buttons;
  // The button labelled "X" is left out because it is not made from a caption.
  for (QPushButton* b : box.findChildren<QPushButton*>())
    if (b->text() != "X") buttons.push_back(b);
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[1]->text(), "&Two");
  EXPECT_TRUE(buttons[1]->isDefault());
  EXPECT_FALSE(buttons[0]->isDefault());
  buttons[1]->click();
  // Choice counts captions from 1, so the second button gives 2, while the dialog's result is 1
  // whichever number was chosen.
  EXPECT_EQ(box.Choice, 2);
  EXPECT_EQ(box.result(), 1);

  // Without captions there are two buttons, with the values 1 and 0, and the first is the default.
  const std::vector<QuestionButton> plain = QuestionButtons({});
  ASSERT_EQ(plain.size(), 2u);
  EXPECT_EQ(plain[0].value, 1);
  EXPECT_TRUE(plain[0].isDefault);
  EXPECT_EQ(plain[1].value, 0);
}

TEST(TChoose, PromptAndSingleSelectionFromMarkers) {
  // Entries starting with "p:" and "o:" are settings, not rows, so five strings leave three rows.
  // The star is a marker too, and preselects "b" at row 1.
  TChoose box({"p:Pick one", "o:1", "a", "*b", "c"});
  EXPECT_EQ(box.Prompt().text(), "Pick one");
  EXPECT_TRUE(box.Prompt().font().bold());
  EXPECT_EQ(box.ChooseList().selectionMode(), QAbstractItemView::SingleSelection);
  ASSERT_EQ(box.ChooseList().count(), 3);
  EXPECT_EQ(box.Selected(), std::vector<int>{1});

  const PickListSetup multi = PreparePickList({"x", "*y", "*z"});
  EXPECT_FALSE(multi.single);
  EXPECT_EQ(multi.prompt, "You can click on multiple items to select them");
  EXPECT_EQ(multi.preselected, (std::vector<int>{1, 2}));
  // "o:1" before any prompt empties the prompt.
  EXPECT_EQ(PreparePickList({"o:1", "x"}).prompt, "");
}

TEST(TLostDialog, CountsDownAndReconnectsOnTheThirdTick) {
  TLostDialog box("Lost Connection", "Bob on Realm", 3);
  box.show();
  // The slot is called directly, so the test does not wait for real seconds. Starting at 3, the
  // ticks show 2, then 1, and the third closes the dialog.
  box.ConnectTimerTimer();
  EXPECT_EQ(box.TimeoutText(), "2");
  box.ConnectTimerTimer();
  EXPECT_EQ(box.TimeoutText(), "1");
  EXPECT_TRUE(box.isVisible());
  box.ConnectTimerTimer();
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(box.result(), TLostDialog::kReconnect);

  struct Case {
    const char* before;
    const char* after;
    bool reconnect;
  };
  // A tick at "1" or "0" reconnects and leaves the text as it is; text that is not a number is
  // ignored, so such a dialog never reconnects by itself.
  for (const Case& c : {Case{"10", "9", false}, Case{"1", "1", true}, Case{"0", "0", true},
                        Case{"-", "-", false}, Case{"", "", false}}) {
    std::string t = c.before;
    EXPECT_EQ(LostCountdownTick(t), c.reconnect) << c.before;
    EXPECT_EQ(t, c.after);
  }
}

TEST(TAbortDlg, ShowsThePageAndStopsTheJob) {
  TAbortDlg box;
  box.show();
  box.SetPage(4);
  EXPECT_EQ(box.PageText(), "4");
  EXPECT_FALSE(box.Aborted());
  // The button is found by its caption, so changing that text leaves the job running and fails the
  // last check.
  for (QPushButton* b : box.findChildren<QPushButton*>())
    if (b->text() == "Abort Printing") b->click();
  EXPECT_TRUE(box.Aborted());
}

// The about box's button flips between the notice and the credits and says
// which page it leads to; a click on the mail address asks for "mailto:".
TEST(TAboutBox, TogglesPagesAndOpensItsAddresses) {
  TAboutBox box("1.2|Jan 1 2027");
  std::vector<std::string> opened;
  box.OpenAddress = [&](const std::string& a) { opened.push_back(a); };
  box.show();
  // The box must really be on screen before mouse events are sent to its labels.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box, 10000));
  QPushButton* toggle = nullptr;
  for (QPushButton* b : box.findChildren<QPushButton*>())
    if (b->text() == "Credits") toggle = b;
  ASSERT_NE(toggle, nullptr);
  EXPECT_FALSE(box.ShowsCredits());
  toggle->click();
  EXPECT_TRUE(box.ShowsCredits());
  EXPECT_EQ(toggle->text(), "Notice");
  toggle->click();
  EXPECT_FALSE(box.ShowsCredits());
  EXPECT_EQ(toggle->text(), "Credits");
  for (QLabel* l : box.findChildren<QLabel*>()) {
    // The click lands 4 pixels from the left edge, on the text itself, since a label can be wider
    // than its address.
    if (l->text() == QLatin1String(TAboutBox::MailAddress()))
      QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(4, l->height() / 2));
    if (l->text() == QLatin1String(TAboutBox::WebAddress()))
      QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(4, l->height() / 2));
  }
  // The order of the labels is not fixed by this test, so the addresses are sorted before being
  // compared.
  std::sort(opened.begin(), opened.end());
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], TAboutBox::WebAddress());
  EXPECT_EQ(opened[1], std::string("mailto:") + TAboutBox::MailAddress());
}

TEST(DialogSamples, EveryDialogDrawsWithItsSampleContent) {
  const std::vector<DialogSample> samples = FrameDialogSamples();
  ASSERT_GE(samples.size(), 8u);
  // The image sizes are only lower bounds that catch an empty or collapsed dialog; looks are not
  // compared.
  for (const DialogSample& s : samples) {
    std::unique_ptr<QWidget> w = s.make();
    w->adjustSize();
    const QImage image = w->grab().toImage();
    EXPECT_GT(image.width(), 50) << s.name;
    EXPECT_GT(image.height(), 20) << s.name;
  }
}

}  // namespace
}  // namespace tessel
