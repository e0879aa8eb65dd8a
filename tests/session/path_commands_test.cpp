/*
 * Drives the commands for walking and timing: marking and storing paths, retracing, slow walking
 * and the tick timer. Steps move between two strings, PathBehind for what was walked and PathAhead
 * for what is still to come. A test types directions or sets these strings directly, then checks
 * them along with the lines sent. Slow walking also needs text from the game, which GameText
 * supplies.
 */
#include "session/commands/path_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/clock/session_clock.h"
#include "tests/session/session_rig.h"

namespace tessel {
namespace {

using test::SessionRig;
using Lines = std::vector<std::string>;

class PathCommands : public ::testing::Test {
 protected:
  static void TearDownTestSuite() { ProgramComDefs() = {}; }
  TMUDForm& s() { return rig.session(); }
  PrefData& p() { return s().Prefs(); }
  Lines Said() {
    Lines out = rig.Messages();
    rig.ClearSent();
    return out;
  }
  void GameText() { s().ProcessIncoming("You walk.\r\n", true); }

  SessionRig rig;
};

TEST_F(PathCommands, MarkRecordAndStorePaths) {
  rig.Run("#mark");
  rig.Typed("n");
  rig.Typed("n");
  rig.Typed("e");
  rig.Run("#track w");  // recorded, not sent
  EXPECT_EQ(rig.Sent(), (Lines{"n", "n", "e"}));
  EXPECT_EQ(Said(), (Lines{"Beginning of path set", "n", "n", "e"}));
  // The walked steps n, n, e and the tracked w are stored as 2new. Saving under a name also ends
  // mark mode, which is checked after the listing.
  rig.Run("#path home");
  rig.Run("#path x 2n3e");
  rig.Run("#path .y s");
  rig.Run("#path");
  EXPECT_EQ(Said(),
            (Lines{"Path behind assigned to .home", ".2n3e assigned to .x", ".s assigned to .y",
                   ".home               .2new", ".x                  .2n3e",
                   ".y                  .s", "Path Ahead:  <empty>", "Path Behind: 2new"}));
  EXPECT_FALSE(s().MarkMode);
  // Without a mark, direction words are not recorded by track.
  s().PathBehind.clear();
  rig.Run("#track n");
  EXPECT_EQ(s().PathBehind, "");
}

TEST_F(PathCommands, RetraceAndStepBack) {
  rig.Run("#mark");
  rig.Typed("n");
  rig.Typed("e");
  rig.ClearSent();
  rig.Run("#retrace");
  EXPECT_EQ(rig.Sent(), (Lines{"w", "s"}));
  EXPECT_EQ(s().PathAhead, "");
  rig.ClearSent();
  // A stored path is walked back; a name of no path leaves the walked path.
  rig.Run("#path far 2n3e");
  rig.Run("#retrace far");
  EXPECT_EQ(rig.Sent(), (Lines{"w", "w", "w", "s", "s"}));
  rig.ClearSent();
  // Stepping back takes e off the end of PathBehind, sends its reverse w and puts e at the front
  // of PathAhead. #step then undoes this by sending e and moving it behind again.
  s().PathBehind = "ne";
  s().MarkMode = false;
  rig.Run("#back");
  EXPECT_EQ(rig.Sent(), Lines{"w"});
  EXPECT_EQ(s().PathAhead, "e");
  EXPECT_EQ(s().PathBehind, "n");
  rig.ClearSent();
  rig.Run("#step");
  EXPECT_EQ(rig.Sent(), Lines{"e"});
  EXPECT_EQ(s().PathBehind, "ne");
}

TEST_F(PathCommands, SlowWalkOneStepPerConfirmation) {
  rig.Run("#path home 2ne");
  rig.Run("#slowwalk home");
  EXPECT_EQ(rig.Sent(), Lines{"n"});
  GameText();  // not confirmed yet: nothing more goes out
  EXPECT_EQ(rig.Sent(), Lines{"n"});
  // One step goes out for each #ok followed by game text. The path 2ne has three steps, the first
  // sent at the start, so the third pair finds nothing left and only ends the walk.
  rig.Run("#ok");
  GameText();
  EXPECT_EQ(rig.Sent(), (Lines{"n", "n"}));
  rig.Run("#ok");
  GameText();
  rig.Run("#ok");
  GameText();
  EXPECT_EQ(rig.Sent(), (Lines{"n", "n", "e"}));
  EXPECT_FALSE(s().SlowWalking);
  EXPECT_EQ(s().PathBehind, "2ne");
  rig.ClearSent();
  // A text that names no path is walked as it stands; stop ends the walk at
  // once, and no step follows the next text from the game.
  rig.Run("#slowwalk 3s");
  rig.Run("#stop");
  GameText();
  EXPECT_EQ(rig.Sent(), Lines{"s"});
  EXPECT_FALSE(s().SlowWalking);
  EXPECT_EQ(Said(), (Lines{"s", "Slow walking aborted"}));
  rig.Run("#stop");  // not walking: no message
  EXPECT_EQ(Said(), Lines{});
  rig.Run("#slowwalk");
  EXPECT_TRUE(rig.Sent().empty());
}

TEST_F(PathCommands, TickTimer) {
  SessionClock& clock = s().Clock();
  // At 10 of 60 seconds the tick is taken to have come late, so the interval grows to 70. At 40 it
  // becomes 40, and exactly half, 30, already counts this way. A number given with the command
  // wins over the counter.
  struct Case {
    int interval;
    int counter;
    const char* line;
    int newInterval;
  } cases[] = {{60, 10, "#tickset", 70},
               {60, 40, "#tickset", 40},
               {60, 30, "#tickset", 30},
               {60, 12, "#tickset 75", 75}};
  for (const Case& c : cases) {
    p().TickInterval = c.interval;
    clock.TickCounter = c.counter;
    rig.Run(c.line);
    EXPECT_EQ(p().TickInterval, c.newInterval) << c.line << " at " << c.counter;
    EXPECT_EQ(clock.TickCounter, 0);
    EXPECT_EQ(Said(), Lines{"Timer now at " + std::to_string(c.newInterval) + " secs."});
  }
  EXPECT_TRUE(clock.TickRunning);
  EXPECT_TRUE(p().TickOn);
  // The interval is still 75 from the last case, so 20 seconds in leaves 55. #tickreset zeroes the
  // counter but keeps the interval.
  clock.TickCounter = 20;
  rig.Run("#tick");
  rig.Run("#tickreset");
  rig.Run("#tick");
  EXPECT_EQ(Said(), (Lines{"Tick in 55 secs", "Timer now at 75 secs.", "Tick in 75 secs"}));
  // A bare #tickon switches the running timer off; with an argument, the value of the expression
  // decides.
  rig.Run("#tickon");
  EXPECT_FALSE(clock.TickRunning);
  EXPECT_FALSE(p().TickOn);
  rig.Run("#tickon {1 > 0}");
  EXPECT_TRUE(clock.TickRunning);
  rig.Run("#tickon 0");
  EXPECT_EQ(Said(), (Lines{"Tick timer disabled.", "Tick timer enabled.", "Tick timer disabled."}));
  EXPECT_FALSE(p().TickOn);
}

}  // namespace
}  // namespace tessel
