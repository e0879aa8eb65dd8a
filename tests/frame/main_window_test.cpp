/*
 * Shows a parent form and checks its window title and visibility.
 */
#include "frame/main_window.h"

#include <gtest/gtest.h>

TEST(ParentForm, ShowsTheProgramTitle) {
  tessel::TParentForm frame;
  frame.show();
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("Tessel"));
  EXPECT_TRUE(frame.isVisible());
}
