/*
 * Checks that a shown parent form is visible and titled Tessel.
 */
#include <gtest/gtest.h>

#include "frame/mainwindow.h"

TEST(ParentForm, ShowsTheProgramTitle) {
  tessel::TParentForm frame;
  frame.show();
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("Tessel"));
  EXPECT_TRUE(frame.isVisible());
}
