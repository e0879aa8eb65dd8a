/*
 * Checks how a session repeats a command body over a number range, a list or a map path. Each loop
 * puts its current value into the body and runs it, and the tests compare the lines sent to the
 * game. The command table is process-wide, so a replaced handler must be put back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sys_vars.h"
#include "session/commands/dispatch.h"
#include "tests/session/session_rig.h"

namespace tessel {
namespace {

using test::SessionRig;
using Lines = std::vector<std::string>;

class Loops : public ::testing::Test {
 protected:
  static void TearDownTestSuite() { ProgramComDefs() = {}; }
  TMUDForm& s() { return rig.session(); }

  SessionRig rig;
};

TEST_F(Loops, Ranges) {
  // A single positive number counts from 1, a negative one counts up to 0, and reversed bounds are
  // swapped, so "3,1" runs 1 to 3.
  struct Case {
    std::string range;
    Lines sent;
  } cases[] = {
      {"2,4", {"say 2", "say 3", "say 4"}},  {"3", {"say 1", "say 2", "say 3"}},
      {"3,1", {"say 1", "say 2", "say 3"}},  {"0", {"say 0"}},
      {"-2", {"say -2", "say -1", "say 0"}}, {"'1,2'", {"say 1", "say 2"}},
  };
  for (const Case& c : cases) {
    rig.ClearSent();
    s().LoopRange(c.range, "say %i");
    EXPECT_EQ(rig.Sent(), c.sent) << c.range;
    EXPECT_FALSE(s().Prefs().InLoop);
  }
}

TEST_F(Loops, ListsAndAbort) {
  s().TypedInput = true;
  s().LoopList("orc|goblin||rat", "\"kill %repeatnum\"");
  EXPECT_EQ(rig.Sent(), (Lines{"kill orc", "kill goblin", "kill ", "kill rat"}));
  EXPECT_TRUE(s().TypedInput);
  // Abort from the body stops the loop.
  rig.ClearSent();
  // Set returns the handler it replaces, kept for restoring below. The body sends its line before
  // aborting, so 2 still goes out.
  CommandHandler previous = ProgramCommands().Set("abort", [](CommandContext& c) {
    if (GetSysVar(kSysRepeatNum, c.session.Prefs()) == "2") c.session.Frame().SetAbort(true);
  });
  s().LoopRange("1,5", "say %i;#abort");
  EXPECT_EQ(rig.Sent(), (Lines{"say 1", "say 2"}));
  EXPECT_FALSE(rig.frame.abort);
  ProgramCommands().Set("abort", previous);
}

TEST_F(Loops, AlongAMapPath) {
  FakeMapWindow map;
  // 1 -north-> 2 -north-> 3 -east-> 4; nothing east of 2.
  map.map[1].links[0] = 2;
  map.map[2].links[0] = 3;
  map.map[3].links[2] = 4;
  for (int r = 1; r <= 4; ++r) map.map[r].element = 10 * r;
  map.currentRoom = 1;
  s().SetMapWindow(&map);
  s().LoopMapPath("2ne", "say %i");
  EXPECT_EQ(rig.Sent(), Lines{});  // only while the mapper is on
  s().Prefs().MapperOn = true;
  s().LoopMapPath("2ne", "say %i");
  EXPECT_EQ(rig.Sent(), (Lines{"say 20", "say 30", "say 40"}));
  rig.ClearSent();
  // East of room 2 there is no link, so the walk ends after 20. It starts from room 1 again
  // because the earlier loop left the current room alone.
  s().LoopMapPath("ne", "say %i");
  EXPECT_EQ(rig.Sent(), (Lines{"say 20"}));
  s().SetMapWindow(nullptr);
}

}  // namespace
}  // namespace tessel
