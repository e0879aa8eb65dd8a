/*
 * Runs command lines and one piece of game text through a session rig whose sound double keeps its
 * calls as strings, and compares them with the strings expected. CallsOf empties the record before
 * it runs a line, so its result holds the calls of that line alone. Variables and ini entries last
 * through a test, though, and later lines in it lean on them.
 */
#include "session/commands/sound_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/session/session_rig.h"

namespace tessel {
namespace {

using test::SessionRig;
using Calls = std::vector<std::string>;

class SoundCommands : public ::testing::Test {
 protected:
  static void TearDownTestSuite() { ProgramComDefs() = {}; }

  Calls CallsOf(const std::string& line) {
    rig.harness.sound.calls.clear();
    rig.Run(line);
    return rig.harness.sound.calls;
  }

  SessionRig rig;
};

TEST_F(SoundCommands, BeepPlayAndMediaReachThePlayers) {
  rig.Run("#variable tune {theme.mid}");
  struct Case {
    const char* line;
    Calls calls;
  };
  // A single number after the file fills both places, so 40 gives 40 40 and 10+20 is worked out to
  // 30 30. With none, #play passes -1 -1 but a file under #beep gets 100 100.
  const Case cases[] = {
      {"#beep", {"Beep 0"}},
      {"#beep 3", {"Beep 3"}},
      {"#beep -1", {"Beep -1"}},
      {"#beep bell.wav", {"PlaySound bell.wav 100 100 0 restart"}},
      {"#play rain.wav", {"PlaySound rain.wav -1 -1 0 restart"}},
      {"#play \"my rain.wav\" 40", {"PlaySound my rain.wav 40 40 0 restart"}},
      {"#play rain.wav 40 60 3", {"PlaySound rain.wav 40 60 3 restart"}},
      {"#play rain.wav 10+20", {"PlaySound rain.wav 30 30 0 restart"}},
      {"#play @tune 50 50 -1", {"PlaySound theme.mid 50 50 -1 restart"}},
      {"#play OFF", {"StopAll"}},
      {"#play", {"Media PLA"}},
      {"#media pause", {"Media PAU"}},
      {"#media STOP", {"Media STO"}},
      {"#media stereo", {"Media STE"}},
      {"#media rewind", {"Media REW"}},
      {"#media louder", {}},
      {"#media", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(CallsOf(c.line), c.calls) << c.line;
}

TEST_F(SoundCommands, TheBeepSoundComesFromTheIniFile) {
  rig.harness.ini.WriteString("Sounds", "Beep", "ding.wav");
  EXPECT_EQ(CallsOf("#beep"), (Calls{"PlaySound ding.wav 100 100 0 restart"}));
  rig.harness.ini.WriteString("Sounds", "Beep", "");
  EXPECT_EQ(CallsOf("#beep"), (Calls{"Beep 0"}));
  rig.harness.ini.WriteString("Sounds", "Beep", "48");
  EXPECT_EQ(CallsOf("#beep"), (Calls{"Beep 48"}));
}

TEST_F(SoundCommands, NothingSoundsWhileSoundIsOff) {
  // Even #play off, which otherwise records StopAll, must leave no call.
  rig.frame.soundOn = false;
  for (const char* line : {"#beep", "#beep 2", "#play rain.wav", "#play off", "#media play"})
    EXPECT_EQ(CallsOf(line), Calls{}) << line;
}

TEST_F(SoundCommands, ABellFromTheGameBeeps) {
  rig.harness.sound.calls.clear();
  // The space after the bell byte ends the hex escape; a d right after 07 would be read as one
  // more digit.
  rig.harness.feed("ding\x07 dong\r\n");
  EXPECT_EQ(rig.harness.sound.calls, (Calls{"Beep 0"}));
}

}  // namespace
}  // namespace tessel
