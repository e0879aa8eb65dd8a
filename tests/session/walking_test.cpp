/*
 * Drives one session through the rig and checks the commands sent and the paths kept behind and
 * ahead. Typed lines walk at once, while a slow walk sends one step and holds the next until that
 * one is confirmed. The tests play the game's part by calling PauseSlowWalk, AfterGameText and
 * StepTimerTimer by hand, so the order of these calls matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/session/session_rig.h"

namespace tessel {
namespace {

using test::SessionRig;
using Lines = std::vector<std::string>;

class Walking : public ::testing::Test {
 protected:
  // Runs once, after the last test of the suite; the fixture does not empty ProgramComDefs()
  // between tests.
  static void TearDownTestSuite() { ProgramComDefs() = {}; }
  TMUDForm& s() { return rig.session(); }

  SessionRig rig;
};

TEST_F(Walking, Speedwalks) {
  struct Case {
    std::string line;
    Lines sent;
    std::string behind;
  } cases[] = {
      {".3n2e", {"n", "n", "n", "e", "e"}, "3n2e"},
      // Back along the path walked.
      {"..", {"w", "w", "s", "s", "s"}, "2w3s"},
      {"..3n2e", {"w", "w", "s", "s", "s"}, "2w3s"},
      {".pq", {"ne", "nw"}, "pq"},
      {".u1d", {"u", "d"}, "ud"},
      // A letter that is no direction: nothing is walked at all.
      {".3nx2e", {}, ""},
      {".3n2", {}, ""},
      {".", {"."}, ""},
  };
  for (const Case& c : cases) {
    rig.ClearSent();
    // The ".." case walks back the 3n2e left by the case before it, so these two must stay
    // adjacent and in order.
    if (c.line != "..") s().PathBehind.clear();
    rig.Run(c.line);
    EXPECT_EQ(rig.Sent(), c.sent) << c.line;
    EXPECT_EQ(s().PathBehind, c.behind) << c.line;
    EXPECT_EQ(s().PathAhead, "") << c.line;
  }
}

TEST_F(Walking, NamedPathsAndTheirWayBack) {
  rig.Run("#alias .home .2nu");
  s().PathBehind = "e";
  rig.Run(".home");
  EXPECT_EQ(rig.Sent(), (Lines{"n", "n", "u"}));
  // The named path replaces the "e" behind instead of extending it.
  EXPECT_EQ(s().PathBehind, "2nu");
  rig.ClearSent();
  rig.Run("..home");
  EXPECT_EQ(rig.Sent(), (Lines{"d", "s", "s"}));
}

TEST_F(Walking, SteppingBackAndMarks) {
  s().PathBehind = "2n";
  s().StepBack(s().PathBehind);
  EXPECT_EQ(rig.Sent(), Lines{"s"});
  EXPECT_EQ(s().PathBehind, "n");
  EXPECT_EQ(s().PathAhead, "n");
  // With a mark set, the command sent records the step, once.
  s().MarkMode = true;
  s().PathAhead = "2e";
  s().StepForward(s().PathAhead);
  // Behind goes from "n" to "ne"; a step recorded twice would show as "n2e".
  EXPECT_EQ(s().PathBehind, "ne");
  s().StepBack(s().PathBehind);
  EXPECT_EQ(s().PathBehind, "n");
  EXPECT_EQ(rig.Sent(), (Lines{"s", "e", "w"}));
}

TEST_F(Walking, SlowWalkConfirmedByTheGame) {
  s().PathAhead = "2ne";
  s().SlowWalkStep();
  EXPECT_EQ(rig.Sent(), Lines{"n"});
  EXPECT_TRUE(s().SlowWalking && s().StepOutstanding && s().StepTimer.Enabled());
  EXPECT_EQ(s().PathAhead, "2ne");
  // Text from the game before the step is confirmed sends nothing.
  s().AfterGameText();
  EXPECT_EQ(rig.Sent().size(), 1u);
  // Confirms the outstanding step: only now does one n move from ahead to behind, and the timer
  // stops.
  s().PauseSlowWalk();
  EXPECT_EQ(s().PathAhead, "ne");
  EXPECT_EQ(s().PathBehind, "n");
  EXPECT_FALSE(s().StepTimer.Enabled());
  s().AfterGameText();
  s().PauseSlowWalk();
  s().AfterGameText();
  s().PauseSlowWalk();
  EXPECT_EQ(rig.Sent(), (Lines{"n", "n", "e"}));
  EXPECT_EQ(s().PathBehind, "2ne");
  EXPECT_TRUE(s().SlowWalking);
  // Nothing is left ahead, yet the walk ends only with this next text.
  s().AfterGameText();
  EXPECT_FALSE(s().SlowWalking);
}

TEST_F(Walking, SlowWalkTimeOuts) {
  // Aborting on the time-out.
  s().PathAhead = "2n";
  s().SlowWalkStep();
  s().StepTimerTimer();
  EXPECT_FALSE(s().SlowWalking || s().StepOutstanding);
  EXPECT_EQ(rig.Messages().back(), "Slow walking aborted");
  EXPECT_EQ(s().PathAhead, "2n");

  // Walking on without an answer: one step per time-out.
  rig.ClearSent();
  s().Prefs().AbortOnTimeout = false;
  // Starts on the "2n" the abort left. This call sends the first n, the first time-out counts it
  // as walked and sends the second, and the second time-out only counts.
  s().SlowWalkStep();
  s().StepTimerTimer();
  s().StepTimerTimer();
  EXPECT_EQ(rig.Sent(), (Lines{"n", "n"}));
  EXPECT_EQ(s().PathAhead, "");
  EXPECT_EQ(s().PathBehind, "2n");
  s().AfterGameText();
  EXPECT_FALSE(s().SlowWalking);
}

TEST_F(Walking, AFailedStepEndsTheWalk) {
  s().PathAhead = "x2n";
  s().SlowWalkStep();
  EXPECT_EQ(rig.Sent(), Lines{});
  EXPECT_FALSE(s().SlowWalking || s().StepOutstanding || s().StepTimer.Enabled());
  // Unlike a time-out, a bad direction drops the whole path, the good 2n included.
  EXPECT_EQ(s().PathAhead, "");
  EXPECT_EQ(rig.Messages(), Lines{"Slow walking aborted: no direction x"});
  // A speedwalk stops a slow walk.
  s().PathAhead = "3n";
  s().SlowWalkStep();
  rig.Run(".e");
  EXPECT_FALSE(s().SlowWalking || s().StepTimer.Enabled());
}

}  // namespace
}  // namespace tessel
