#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pref_data.h"
#include "core/sys_vars.h"
#include "frame/sound_player.h"
#include "session/headless/headless_session.h"
#include "tests/doubles/fake_services.h"
#include "tests/frame/fake_sound_device.h"
#include "tests/frame/loopback_game.h"
#include "tests/support/tempdir.h"

namespace tessel {
namespace {

using Strings = std::vector<std::string>;

// Sound tags from a game on loopback reach the players through the
// session's receive path; names that lead out of the sound folder open
// nothing.
TEST(SoundOverSocket, TagsFromTheGamePlayOnlyInsideTheSoundFolder) {
  test::TempDir sounds, program, user, current;
  sounds.write("rain.wav", "RIFF");
  auto wave = std::make_unique<test::FakeSoundDevice>();
  auto media = std::make_unique<test::FakeSoundDevice>();
  test::FakeSoundDevice& wavePlayer = *wave;
  test::FakeSoundDevice& mediaPlayer = *media;
  wave->root = media->root = sounds.path();
  SeededRandom random{3};
  SoundPlayer player(std::move(wave), std::move(media), random,
                     PathContext(program.path(), user.path(), current.path()));
  player.SetSoundFolder(2, sounds.path().string());

  FakeFrame frame;
  FakePrompts prompts;
  EngineServices services;
  services.frame = &frame;
  services.prompts = &prompts;
  services.sound = &player;
  test::LoopbackGame game(services);
  ASSERT_TRUE(game.Connect());
  const PrefData& prefs = game.Session().Prefs();
  ASSERT_TRUE(prefs.MspOn);

  game.Send(
      "It starts to rain.\r\n!!SOUND(rain V=50 P=60)\r\n"
      "!!SOUND(../../etc/passwd P=99)\r\n!!MUSIC(C:\\x.wav)\r\n!!SOUND(C:\\x.wav P=99)\r\n"
      "prompt> ");
  ASSERT_TRUE(test::WaitUntil([&] { return prefs.SysVarValues[kSysLine] == "prompt> "; }, 30000));

  EXPECT_EQ(wavePlayer.calls, (Strings{"Open rain.wav", "Volume 50 50", "Play"}));
  EXPECT_TRUE(mediaPlayer.calls.empty());
  // The refusals are told once each, between the game's lines; the lines
  // that held only a tag are gone.
  EXPECT_EQ(ScreenLines(game.Session().UserOut()),
            (Strings{"It starts to rain.",
                     "Sound not played, its name leads outside the sound folder: "
                     "..\\..\\etc\\passwd",
                     "Sound not played, its name leads outside the sound folder: C:\\x.wav",
                     "prompt> "}));
  // Every request is in the session's sound list, the refused ones too.
  for (const char* name : {"rain.wav", "..\\..\\etc\\passwd", "C:\\x.wav"})
    EXPECT_TRUE(prefs.FindSound(name).item) << name;
}

}  // namespace
}  // namespace tessel
