// The Command History window, the numbered history and the status window.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QToolButton>

#include "frame/history_window.h"
#include "frame/status_window.h"
#include "platform/ini_file.h"
#include "terminal/view/tterm.h"
#include "tests/frame/keys_rig.h"

namespace tessel {
namespace {

using test::FrameRig;
using test::KeysRig;
using test::kWaitMs;
using test::WaitUntil;

TEST(NumberedHistory, NumbersCountFromTheNewestAndTheNineOldestGetABlankMore) {
  EXPECT_EQ(NumberedHistory({"a", "b", "c"}), (std::vector<std::string>{"3  a", "2  b", "1  c"}));
  std::vector<std::string> twelve;
  for (int i = 1; i <= 12; ++i) twelve.push_back("e" + std::to_string(i));
  const std::vector<std::string> lines = NumberedHistory(twelve);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "12  e1");
  EXPECT_EQ(lines[8], "4  e9");
  EXPECT_EQ(lines[9], "3 e10");
  EXPECT_EQ(lines[11], "1 e12");
  EXPECT_TRUE(NumberedHistory({}).empty());
}

TEST(CommandHistoryWindow, ListsNewestFirstAndSendsWhatIsChosen) {
  KeysRig k;
  ASSERT_TRUE(k.ok);
  for (const char* line : {"first", "second", "third"}) k.TypeLine(line);
  ASSERT_TRUE(k.Received("third\r\n"));
  k.rig.frame->History1Click();
  THistory* form = k.rig.frame->HistoryForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "Command History");
  QListWidget& list = form->HistList();
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.item(0)->text(), "third");
  EXPECT_EQ(list.item(2)->text(), "first");

  // A click copies the entry; Enter runs it at once and closes the window.
  const QRect row = list.visualItemRect(list.item(2));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row.center());
  EXPECT_EQ(form->OutStr().text(), "first");
  QTest::keyClick(&form->OutStr(), Qt::Key_Return);
  EXPECT_TRUE(k.Received("third\r\nfirst\r\n"));
  EXPECT_FALSE(form->isVisible());

  // Send runs the edit line and keeps the window; the right button closes it.
  k.rig.frame->History1Click();
  form->OutStr().setText("look");
  form->SendBtn().click();
  EXPECT_TRUE(k.Received("first\r\nlook\r\n"));
  EXPECT_TRUE(form->isVisible());
  QTest::mouseClick(list.viewport(), Qt::RightButton, {}, row.center());
  EXPECT_FALSE(form->isVisible());

  // The numbered listing goes into the session in order, oldest first.
  k.rig.frame->ShowHistory();
  EXPECT_TRUE(test::ScreenHas(k.window->Session().UserOut(), "3  first"));
  EXPECT_TRUE(test::ScreenHas(k.window->Session().UserOut(), "1  third"));
  // So does a right double click on the session window outside its
  // terminal.
  k.window->Session().UserOut().ClearBuffer();
  QTest::mouseDClick(k.window, Qt::RightButton, {}, QPoint(1, 1));
  EXPECT_TRUE(test::ScreenHas(k.window->Session().UserOut(), "3  first"));
  EXPECT_TRUE(test::ScreenHas(k.window->Session().UserOut(), "2  second"));
}

TEST(StatusHitTest, CornersAndEdgesSizeAndTheRestDrags) {
  const struct {
    int x, y;
    StatusRegion region;
  } cases[] = {
      {3, 50, StatusRegion::kLeft},       {195, 50, StatusRegion::kRight},
      {100, 98, StatusRegion::kBottom},   {100, 1, StatusRegion::kTop},
      {3, 3, StatusRegion::kTopLeft},     {197, 3, StatusRegion::kTopRight},
      {3, 97, StatusRegion::kBottomLeft}, {197, 97, StatusRegion::kBottomRight},
      {100, 50, StatusRegion::kCaption},  {100, 5, StatusRegion::kCaption},
      {11, 11, StatusRegion::kTopLeft},   {20, 50, StatusRegion::kCaption},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StatusHitTest(c.x, c.y, 200, 100), c.region) << c.x << "," << c.y;
}

TEST(StatusWindow, ShowsTheExpandedDefinitionAndKeepsTheSessionsColour) {
  KeysRig k;
  ASSERT_TRUE(k.ok);
  TMUDForm& s = k.window->Session();
  s.ExecuteCommand("#var hp 42");
  const std::uint8_t colour = s.Prefs().DefaultColor;
  s.Prefs().StatusWindowDef = "HP: @hp";
  TParentForm& frame = *k.rig.frame;
  ASSERT_FALSE(frame.StatusWindowOpen());
  frame.Status1Click();
  ASSERT_TRUE(frame.StatusWindowOpen());
  EXPECT_TRUE(frame.Ini().File().ReadBool("Settings", "StatWindow", false));
  TermModel& term = frame.StatForm()->StatOut().Model();
  EXPECT_TRUE(test::ScreenHas(term, "HP: 42"));
  EXPECT_EQ(s.Prefs().DefaultColor, colour);

  // The command that sets the definition redraws the open window.
  s.ExecuteCommand("#statwin {Gold: @gold}");
  s.ExecuteCommand("#var gold 7");
  frame.UpdateStatusWindow(s.Prefs().StatusWindowDef);
  EXPECT_TRUE(test::ScreenHas(term, "Gold: 7"));
  EXPECT_FALSE(test::ScreenHas(term, "HP: 42"));

  // Without a session the text shows as written.
  TStatForm& form = *frame.StatForm();
  form.SetStatusText("plain @hp");
  form.UpdateStatusWindow(nullptr);
  EXPECT_TRUE(test::ScreenHas(term, "plain @hp"));

  // Off again: the window goes and keeps its place.
  form.move(30, 40);
  frame.Status1Click();
  EXPECT_FALSE(frame.StatusWindowOpen());
  EXPECT_FALSE(frame.Ini().File().ReadBool("Settings", "StatWindow", true));
  EXPECT_EQ(frame.Ini().File().ReadInteger("Status", "Left", 0), 30);
}

TEST(StatusWindow, TheStatusCommandOpensItWhenItIsClosed) {
  FrameRig rig;
  rig.frame->show();
  SessionWindow* w = rig.frame->NewWindow("Bob", "", "", "", nullptr, true, false);
  w->Session().ExecuteCommand("#statwin {Here}");
  ASSERT_TRUE(rig.frame->StatusWindowOpen());
  EXPECT_TRUE(test::ScreenHas(rig.frame->StatForm()->StatOut().Model(), "Here"));

  // Its Define Status asks for the definition dialog as opened from the
  // status window (which then starts in the window's part).
  std::vector<std::string> pages;
  rig.frame->Dialogs().Register(
      "StatusDefinition",
      [&pages](TParentForm&, TMUDForm*, const DialogRequest& r) { pages.push_back(r.page); });
  ASSERT_TRUE(rig.frame->StatForm()->OnDefineStatus);
  rig.frame->StatForm()->OnDefineStatus();
  EXPECT_EQ(pages, std::vector<std::string>{"StatusWindow"});
}

}  // namespace
}  // namespace tessel
