/*
 * Drives a real frame through its history menu, its timed message bar and its session lookup. Each
 * test builds its own FrameRig and shows the frame first, so no history, bar or session carries
 * over from another test. The bar's seconds are stepped by calling ClockTick by hand.
 */
#include <gtest/gtest.h>

#include <QMenu>

#include "frame/input_line.h"
#include "frame/parent_form.h"
#include "frame/small_windows.h"
#include "tests/frame/frame_fixture.h"

namespace tessel {
namespace {

using test::FrameRig;

TEST(HistoryPopup, ListsTheOldestFirstAndRecallsTheEntryClicked) {
  FrameRig rig;
  TParentForm& f = *rig.frame;
  f.show();
  for (const char* line : {"north", "say hello", "score"}) f.History().Add(line, 20);
  f.ShowHistoryMenu();
  QMenu* menu = f.HistoryMenu();
  ASSERT_NE(menu, nullptr);
  const QList<QAction*> items = menu->actions();
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[0]->text(), "north");
  EXPECT_EQ(items[2]->text(), "score");
  items[0]->trigger();
  EXPECT_EQ(f.UserIn().text(), "north");
  // Index counts back from the newest entry: score is 0, say hello is 1 and north is 2, the
  // reverse of the menu's order.
  EXPECT_EQ(f.History().Index, 2);
  menu->close();
}

TEST(MessageBar, ShowsTheTextAndClosesWhenItsSecondsAreUp) {
  FrameRig rig;
  TParentForm& f = *rig.frame;
  f.show();
  f.ShowMessageWindow(2, "The tick is coming!");
  ASSERT_NE(f.MessForm(), nullptr);
  EXPECT_TRUE(f.MessForm()->isVisible());
  EXPECT_EQ(f.MessForm()->Message(), "The tick is coming!");
  f.ClockTick();
  EXPECT_TRUE(f.MessForm()->isVisible());
  f.ClockTick();
  // The second tick uses up the two seconds. The bar may be gone or merely hidden, so the null
  // test comes first.
  EXPECT_TRUE(
      test::WaitUntil([&] { return !f.MessForm() || !f.MessForm()->isVisible(); }, test::kWaitMs));
  // A bar without seconds stays.
  f.ShowMessageWindow(0, "stays");
  for (int i = 0; i < 5; ++i) f.ClockTick();
  ASSERT_NE(f.MessForm(), nullptr);
  EXPECT_TRUE(f.MessForm()->isVisible());
}

}  // namespace
}  // namespace tessel

namespace tessel {
namespace {

TEST(ParentForm, FindMUDByNumberNameOrAVariablesValue) {
  test::FrameRig rig;
  TParentForm& f = *rig.frame;
  f.show();
  std::vector<TMUDForm*> s;
  for (const char* name : {"Alpha", "beta", "Alphabet"})
    s.push_back(&f.NewWindow(name, "", "", "", nullptr, true, false)->Session());
  ASSERT_EQ(f.CurMUD(), s[2]);
  s[2]->ExecuteCommand("#var w beta");
  struct Case {
    const char* text;
    int index;  // -1: none
  };
  // Numbers count from 1, so "2" gives index 1. Names match by prefix in either case and the
  // earliest window wins: "al" fits Alpha and Alphabet and gives 0.
  for (const Case& c :
       {Case{"2", 1}, Case{"0", -1}, Case{"4", -1}, Case{"99999999999", -1}, Case{"al", 0},
        Case{"AL", 0}, Case{"bet", 1}, Case{"@w", 1}, Case{"", -1}}) {
    TMUDForm* found = f.FindMUD(c.text);
    EXPECT_EQ(found, c.index < 0 ? nullptr : s[c.index]) << c.text;
  }
}

}  // namespace
}  // namespace tessel
