/*
 * Checks how sound requests become device calls. A tag is parsed, looked up in the session's sound
 * list, resolved inside the sound folder and then passed to one of two fake devices, one for waves
 * and one for music. The fakes log each call as text, and Finish() plays the part of a sound
 * reaching its end, which is what triggers repeats and frees the priority. Tests therefore clear
 * the log before a step whose calls they compare exactly. The startup sound is tested separately
 * at the end.
 */
#include "frame/sound_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/char_db.h"
#include "core/pref_data.h"
#include "tests/doubles/session_harness.h"
#include "tests/frame/fake_sound_device.h"
#include "tests/support/tempdir.h"

namespace tessel {
namespace {

using test::FakeSoundDevice;
using Strings = std::vector<std::string>;

TEST(SoundRequest, ParsesTheTagParameters) {
  struct Case {
    int kind;
    const char* text;
    const char* file;
    int left, right, loops, priority;
    bool restart;
    const char* type;
  };
  // Kind 1 gets ".wav" and kind 2 ".mid" when the name has no extension. One volume serves both
  // sides, while "30,70" sets left and right. A folder in the name becomes the type unless T gives
  // one, and C=0 asks for a restart only with kind 2. An unclosed quote takes the rest of the
  // text, so the L=2 inside it is part of the name and loops stays 1.
  const Case cases[] = {
      {1, "rain V=50 P=60", "rain.wav", 50, 50, 1, 60, false, ""},
      {2, "'my song' L=-1", "my song.mid", 100, 100, -1, 50, false, ""},
      {2, "\"open end L=2", "open end L=2.mid", 100, 100, 1, 50, false, ""},
      {1, "weather/rain", "weather\\rain.wav", 100, 100, 1, 50, false, "weather"},
      {1, "x v=30,70 T=fx", "x.wav", 30, 70, 1, 50, false, "fx"},
      {1, "x.ogg l=3 p=7 c=0", "x.ogg", 100, 100, 3, 7, false, ""},
      {2, "theme C=0 P=90", "theme.mid", 100, 100, 1, 50, true, ""},
      {2, "theme c=1", "theme.mid", 100, 100, 1, 50, false, ""},
      {1, "OFF", "OFF", 100, 100, 1, 50, false, ""},
      {1, "x U=http://example.invalid/x.wav Q=1 V", "x.wav", 100, 100, 1, 50, false, ""},
      // Values read loosely; those that do not convert keep their defaults.
      {1, "x V=99999999999 L=- P=high", "x.wav", 100, 100, 1, 0, false, ""},
      {1, "x V=20, L=2x", "x.wav", 20, 0, 2, 50, false, ""},
      // Blanks around and between the parameters separate them once.
      {1, "  rain   V=40  ", "rain.wav", 40, 40, 1, 50, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto request = SoundPlayer::ParseSoundRequest(c.kind, c.text);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->file, c.file);
    EXPECT_EQ(request->left, c.left);
    EXPECT_EQ(request->right, c.right);
    EXPECT_EQ(request->loops, c.loops);
    EXPECT_EQ(request->priority, c.priority);
    EXPECT_EQ(request->restart, c.restart);
    EXPECT_EQ(request->type, c.type);
  }
  // An empty or blank text yields no request, so callers must test the result before using it.
  EXPECT_FALSE(SoundPlayer::ParseSoundRequest(1, ""));
  EXPECT_FALSE(SoundPlayer::ParseSoundRequest(1, "   "));
}

// A player over fake devices, with a sound folder of fixture files, and a
// headless session that asks for the sounds.
class SoundPlayerTest : public ::testing::Test {
 protected:
  // The devices are owned by the player, and the raw pointers are taken before the move so that
  // tests can still read the logs. They stay valid only as long as the player does.
  SoundPlayerTest() {
    for (const char* name :
         {"rain.wav", "thunder.wav", "bell.wav", "theme.mid", "other.mid", "song.mp3",
          "drops/drop1.wav", "drops/drop2.wav", "drops/drop3.wav", "drops/notes.txt"})
      sounds.write(name, "RIFF");
    auto w = std::make_unique<FakeSoundDevice>();
    auto m = std::make_unique<FakeSoundDevice>();
    wave = w.get();
    media = m.get();
    // Both fakes are given the sound folder as root, which is why the logs show short names such
    // as "rain.wav".
    wave->root = media->root = sounds.path();
    player =
        std::make_unique<SoundPlayer>(std::move(w), std::move(m), random,
                                      PathContext(program.path(), user.path(), current.path()));
    player->SetSoundFolder(2, sounds.path().string());
  }

  TMUDForm& session() { return harness.session(); }
  // Feeds a tag straight to the player as the main session's request, with kind 1 for sounds and 2
  // for music.
  void Tag(int kind, const std::string& text) { player->HandleSound(&session(), kind, text); }
  // The lines of the session window that hold the text.
  int Shown(const std::string& text) {
    int n = 0;
    for (const std::string& line : harness.screen()) n += line.find(text) != line.npos ? 1 : 0;
    return n;
  }

  // Members are destroyed from the bottom up, so the player goes first, while the random source,
  // the session and the folders it was built on still exist.
  test::TempDir sounds, program, user, current;
  SessionHarness harness;
  // A fixed seed keeps the picks for patterns the same on every run.
  SeededRandom random{7};
  FakeSoundDevice* wave = nullptr;
  FakeSoundDevice* media = nullptr;
  std::unique_ptr<SoundPlayer> player;
};

TEST_F(SoundPlayerTest, ASoundPlaysOnlyAboveThePriorityOfTheOnePlaying) {
  Tag(1, "rain V=50 P=60");
  EXPECT_EQ(wave->calls, (Strings{"Open rain.wav", "Volume 50 50", "Play"}));
  EXPECT_EQ(player->SoundPriority, 60);
  EXPECT_EQ(player->CurrentSound, "rain.wav");

  wave->calls.clear();
  // Equal priority is not enough: 60 against 60 is dropped, and 61 gets through and stops the
  // current sound first.
  Tag(1, "thunder P=60");
  EXPECT_TRUE(wave->calls.empty());
  Tag(1, "thunder P=61");
  EXPECT_EQ(wave->calls, (Strings{"Stop", "Close", "Open thunder.wav", "Volume 100 100", "Play"}));
  EXPECT_EQ(player->SoundPriority, 61);

  // Once it has ended, any priority plays again.
  wave->Finish();
  EXPECT_EQ(player->SoundPriority, -1);
  wave->calls.clear();
  Tag(1, "bell P=10");
  // There is no "Stop" this time, because the device had already reached the end and only needed
  // closing.
  EXPECT_EQ(wave->calls, (Strings{"Close", "Open bell.wav", "Volume 100 100", "Play"}));
  EXPECT_TRUE(media->calls.empty());
}

TEST_F(SoundPlayerTest, LoopsCountThePlays) {
  struct Case {
    const char* tag;
    int plays;
  };
  for (const Case& c :
       {Case{"rain L=3", 3}, Case{"rain L=1", 1}, Case{"rain L=0", 1}, Case{"rain", 1}}) {
    SCOPED_TRACE(c.tag);
    // Ends whatever the previous case left behind; the log is cleared afterwards so that calls
    // made by stopping are not counted.
    player->StopAll();
    wave->calls.clear();
    Tag(1, c.tag);
    // Each Finish() ends one play and may start the next. The limit of 10 turns an endless loop
    // into a failed count instead of a hanging test.
    for (int i = 0; i < 10 && wave->IsPlaying(); ++i) wave->Finish();
    EXPECT_EQ(wave->Count("Play"), c.plays);
    EXPECT_FALSE(wave->IsPlaying());
    EXPECT_EQ(player->SoundPriority, -1);
  }
}

TEST_F(SoundPlayerTest, EndlessLoopsRunUntilOffAndOffFreesThePriority) {
  Tag(1, "rain L=-1 P=80");
  for (int i = 0; i < 25; ++i) wave->Finish();
  // One play from the tag itself and one more after each of the 25 endings.
  EXPECT_EQ(wave->Count("Play"), 26);
  EXPECT_TRUE(wave->IsPlaying());

  Tag(1, "off");
  EXPECT_FALSE(wave->IsPlaying());
  EXPECT_EQ(player->SoundPriority, -1);
  wave->calls.clear();
  // Priority 10 is far below the 80 of the stopped sound, so this plays only because "off" reset
  // the priority to -1.
  Tag(1, "bell P=10");
  EXPECT_EQ(wave->Count("Open bell.wav"), 1);
  EXPECT_TRUE(wave->IsPlaying());

  // Stopping everything frees it too.
  Tag(1, "rain P=90");
  player->StopAll();
  Tag(1, "thunder P=5");
  EXPECT_EQ(wave->Count("Open thunder.wav"), 1);
}

TEST_F(SoundPlayerTest, MusicGoesOnUnlessItChangesOrARestartIsAsked) {
  Tag(2, "theme V=70");
  EXPECT_EQ(media->calls, (Strings{"Open theme.mid", "Volume 70 70", "Play"}));
  EXPECT_EQ(player->CurrentMusic, "theme.mid");

  media->calls.clear();
  Tag(2, "theme V=40");
  EXPECT_EQ(media->calls, (Strings{"Volume 40 40"}));  // goes on, at the new volume
  // Names are compared without regard to case, and the missing extension was filled in earlier, so
  // this is the same music and the file is not opened again.
  Tag(2, "THEME.MID");
  EXPECT_EQ(media->Count("Open"), 0);

  // C=0 reopens the file even though the same music is still playing.
  Tag(2, "theme C=0");
  EXPECT_EQ(media->Count("Open theme.mid"), 1);
  Tag(2, "other");
  EXPECT_EQ(media->Count("Open other.mid"), 1);

  // Music that has ended starts again when asked for.
  media->Finish();
  // The last music is still remembered after it ends, so the check for unchanged music must also
  // ask whether it is playing.
  media->calls.clear();
  Tag(2, "other");
  EXPECT_EQ(media->Count("Open other.mid"), 1);
  Tag(2, "off");
  EXPECT_FALSE(media->IsPlaying());
  EXPECT_TRUE(wave->calls.empty());
}

TEST_F(SoundPlayerTest, APatternPicksAFileForEveryRepetition) {
  Tag(1, "drops/drop* L=30");
  // More endings than the 30 plays asked for, so the count also proves that the repeats stop.
  for (int i = 0; i < 40; ++i) wave->Finish();
  std::set<std::string> opened;
  for (const std::string& call : wave->calls)
    if (call.rfind("Open ", 0) == 0) opened.insert(call.substr(5));
  // Each repetition picks again and opens a file, unlike a plain name. The text file in the same
  // folder does not fit the pattern and must not turn up.
  EXPECT_EQ(wave->Count("Open"), 30);
  EXPECT_EQ(opened,
            (std::set<std::string>{"drops/drop1.wav", "drops/drop2.wav", "drops/drop3.wav"}));
  EXPECT_FALSE(wave->IsPlaying());

  // A pattern that matches nothing plays nothing.
  wave->calls.clear();
  Tag(1, "drops/none* P=99");
  EXPECT_EQ(wave->Count("Open"), 0);
}

TEST_F(SoundPlayerTest, TheSoundListRecordsRequestsAndDecidesWhatPlays) {
  PrefData& prefs = session().Prefs();
  // The list maps the requested name to another file, so asking for "bell" opens thunder.wav.
  prefs.SetSound("bell.wav", "thunder.wav", "", true);
  prefs.SetSound("rain.wav", "rain.wav", "", false);

  Tag(1, "bell");
  EXPECT_EQ(wave->Count("Open thunder.wav"), 1);
  wave->Finish();
  // The entry is disabled, and no priority, not even 99, may override that.
  for (int i = 0; i < 3; ++i) Tag(1, "rain P=99");
  EXPECT_EQ(wave->Count("Open rain.wav"), 0);

  // A name the game asks for first is added, enabled, with its folder as
  // its class, even when there is no such file.
  Tag(1, "weather/missing T=");
  // The entry is stored with a backslash and the added extension, so a lookup has to use that
  // form.
  auto added = prefs.FindSound("weather\\missing.wav");
  ASSERT_TRUE(added.item);
  EXPECT_EQ(added.item->FileName, "weather\\missing.wav");
  EXPECT_EQ(added.item->Class, "weather");
  EXPECT_TRUE(added.item->Enabled);
  // Still the one opening of thunder.wav: the missing file was listed but never opened.
  EXPECT_EQ(wave->Count("Open"), 1);
}

TEST_F(SoundPlayerTest, NamesFromOutsideStayInsideTheSoundFolder) {
  sounds.write("sub/inside.wav", "RIFF");
  // The list holds parent steps, drive letters, rooted paths and a web address. The last name
  // enters a folder and then climbs two levels, so looking only at how a name starts would not
  // catch it.
  const char* refused[] = {"../../etc/passwd",     "C:\\x.wav", "\\x.wav",
                           "/etc/hostname",        "D:",        "http://example.invalid/x.wav",
                           "sub\\..\\..\\rain.wav"};
  for (const char* name : refused) {
    SCOPED_TRACE(name);
    // The high priority makes sure that a refusal comes from the name and not from the priority
    // rule.
    Tag(1, std::string(name) + " P=99");
    Tag(2, name);
  }
  EXPECT_EQ(wave->Count("Open"), 0);
  EXPECT_EQ(media->Count("Open"), 0);

  // The same holds for a file name that a settings file maps a sound to.
  session().Prefs().SetSound("bell.wav", "../rain.wav", "", true);
  // The tag itself is harmless; it is the mapped file name that climbs out, so the check has to
  // come after the lookup in the list.
  Tag(1, "bell");
  EXPECT_EQ(wave->Count("Open"), 0);

  Tag(1, "sub/inside P=99");
  EXPECT_EQ(wave->Count("Open sub/inside.wav"), 1);
}

TEST_F(SoundPlayerTest, ARefusedNameIsReportedOnce) {
  Tag(1, "../../etc/passwd");
  // The priority differs but the name is the same, so no second message appears. The music tag
  // names another file and gets its own.
  Tag(1, "../../etc/passwd P=99");
  Tag(2, "C:\\x.wav");
  EXPECT_EQ(Shown("outside the sound folder: ..\\..\\etc\\passwd"), 1);
  EXPECT_EQ(Shown("outside the sound folder: C:\\x.wav"), 1);
}

TEST_F(SoundPlayerTest, PlayFollowsVolumeLoopAndRestartRules) {
  // The user's own names are looked up like every other file name.
  EXPECT_FALSE(player->Play(&session(), "missing.wav", 100, 100, 1, true));
  // A bare drive is turned down by a direct Play call as well, and neither call reaches the
  // device.
  EXPECT_FALSE(player->Play(&session(), "E:", 100, 100, 1, true));
  EXPECT_TRUE(wave->calls.empty());

  // A full path inside the sound folder is accepted, and volumes are limited to 0 through 100, so
  // 150 and -20 become 100 and 0.
  EXPECT_TRUE(player->Play(&session(), (sounds.path() / "rain.wav").string(), 150, -20, 2, false));
  EXPECT_EQ(wave->calls, (Strings{"Open rain.wav", "Volume 100 0", "Play"}));
  wave->calls.clear();
  // While it plays, no restart only changes the volume; a negative left
  // volume leaves it alone.
  EXPECT_TRUE(player->Play(&session(), "rain.wav", 30, 30, 2, false));
  // Still returns true, because the sound is playing, though the device receives no call.
  EXPECT_TRUE(player->Play(&session(), "rain.wav", -1, 30, 2, false));
  EXPECT_EQ(wave->calls, (Strings{"Volume 30 30"}));

  // MIDI gets volume and repeats, other media files play once.
  EXPECT_TRUE(player->Play(&session(), "theme.mid", 60, 80, 3, true));
  EXPECT_EQ(player->MidiLoops, 3);
  EXPECT_TRUE(player->Play(&session(), "song.mp3", 60, 80, 3, true));
  // The second file stops and closes the first, and it gets no "Volume" call although 60 and 80
  // were passed.
  EXPECT_EQ(media->calls, (Strings{"Open theme.mid", "Volume 60 80", "Play", "Stop", "Close",
                                   "Open song.mp3", "Play"}));
  media->Finish();
  EXPECT_FALSE(media->IsPlaying());
  // One play for each file: the 3 repeats asked for with song.mp3 are not carried out after it
  // ends.
  EXPECT_EQ(media->Count("Play"), 2);
}

TEST_F(SoundPlayerTest, APlayerThatCannotOpenTheFileReportsNoStart) {
  wave->openSucceeds = false;
  Tag(1, "rain P=70");
  // A failed start must not leave 70 behind, or later sounds would be blocked by one that never
  // played.
  EXPECT_EQ(player->SoundPriority, -1);
  EXPECT_FALSE(player->Play(&session(), "rain.wav", 100, 100, 1, true));
}

TEST_F(SoundPlayerTest, MediaVerbsDriveTheMusicPlayer) {
  Tag(2, "theme");
  media->calls.clear();
  for (const char* verb : {"PAU", "PLA", "STE", "BAC", "REW", "EJE", "XYZ", "STO"})
    player->MediaOperation(verb);
  // Eight verbs leave six device calls, so a verb need not reach the device. The step verbs move
  // by 1000 forwards or backwards.
  EXPECT_EQ(media->calls,
            (Strings{"Pause", "Resume", "SeekBy 1000", "SeekBy -1000", "SeekToStart", "Stop"}));
  EXPECT_TRUE(player->CurrentMusic.empty());
}

TEST_F(SoundPlayerTest, APatternIsResolvedInTheFolderOfTheSessionThatAskedForIt) {
  auto& other = harness.AddSession("other");
  other.Character().Folder = "fred";
  sounds.write("fred/Sounds/drop9.wav", "RIFF");
  // Called directly because Tag() speaks for the main session only. The file drop9.wav exists just
  // in the other session's "fred/Sounds", so opening it shows whose folder was searched.
  player->HandleSound(&other, 1, "drop* L=-1");
  EXPECT_EQ(wave->Count("Open fred/Sounds/drop9.wav"), 1);
  // The pattern is resolved again for every repetition, in the folder of
  // the session that asked for it.
  wave->Finish();
  EXPECT_EQ(wave->Count("Open fred/Sounds/drop9.wav"), 2);
}

}  // namespace
}  // namespace tessel

namespace tessel {
namespace {

TEST(StartupSound, TheIniValueNamesAFileOrABeep) {
  struct Case {
    const char* value;  // null: no such key
    bool soundOn;
    std::vector<std::string> calls;
  };
  // A missing key falls back to a default file, while an empty value means silence. A number,
  // negative ones included, becomes a beep, and with sound switched off nothing is called.
  const Case cases[] = {
      {nullptr, true, {"PlaySound \\windows\\media\\themic~1.wav 100 100 0 restart"}},
      {"hello.wav", true, {"PlaySound hello.wav 100 100 0 restart"}},
      {"-1", true, {"Beep -1"}},
      {"48", true, {"Beep 48"}},
      {"", true, {}},
      {"hello.wav", false, {}},
  };
  for (const Case& c : cases) {
    FakeSound sound;
    FakeIni ini;
    // A null value leaves the key unwritten, which keeps "no such key" apart from an empty value.
    if (c.value) ini.WriteString("Sounds", "Startup", c.value);
    PlayStartupSound(sound, &ini, c.soundOn, nullptr);
    EXPECT_EQ(sound.calls, c.calls) << (c.value ? c.value : "(none)");
  }
}

}  // namespace
}  // namespace tessel
