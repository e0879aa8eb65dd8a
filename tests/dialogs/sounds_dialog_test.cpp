#include "dialogs/model/sounds_dialog.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/pref_data.h"
#include "core/records.h"
#include "session/services.h"
#include "tests/doubles/map_ini.h"
#include "tests/support/tempdir.h"

namespace tessel {
namespace {

using test::MapIni;

// A session of character folder "bob" whose sound folder choice is the
// folder "snd" (choice 2), all inside a temporary tree.
class SoundsRig : public SoundsHost {
 public:
  test::TempDir tmp;
  PathContext context{tmp.path() / "prog", tmp.path() / "user", tmp.path() / "cur"};
  PrefData prefs;
  MapIni ini;
  bool soundOn = true;
  std::vector<std::string> played;
  std::vector<int> beeps;

  SoundsRig() {
    for (const char* d : {"prog", "user", "cur", "snd/bob/Sounds"})
      std::filesystem::create_directories(tmp.path() / d);
  }
  std::string Dir() const { return (tmp.path() / "snd").string(); }

  PrefData& Prefs() override { return prefs; }
  std::string Caption() const override { return "Bob"; }
  std::string SettingsFolder() const override { return "bob"; }
  int SoundLoc() const override { return 2; }
  std::string SoundDir() const override { return Dir(); }
  const PathContext& Context() const override { return context; }
  bool SoundOn() const override { return soundOn; }
  void SetSoundOn(bool on) override { soundOn = on; }
  IniServices& Ini() override { return ini; }
  void PlaySound(const std::string& file) override { played.push_back(file); }
  void Beep(int type) override { beeps.push_back(type); }

  void Sound(const std::string& name, const std::string& file, const std::string& cls,
             bool enabled = true) {
    prefs.SetSound(name, file, cls, enabled);
  }
};

SoundsDialogModel Open(SoundsRig& rig) {
  SoundsDialogModel m;
  m.ChangeMUD(&rig);
  m.FormActivate();
  return m;
}

std::vector<std::string> Names(const SoundsDialogModel& m) {
  return m.SoundList.Texts();
}

TEST(SoundsDialog, ASessionWithoutSoundsShowsAnEmptyGridAndOnlyAllClasses) {
  SoundsRig rig;
  SoundsDialogModel m = Open(rig);
  EXPECT_EQ(m.Caption, "Sounds for Bob");
  EXPECT_EQ(m.GridRowCount(), 1);
  EXPECT_EQ(m.ClassItems, std::vector<std::string>{"-All-"});
  EXPECT_EQ(m.Filter, "-All-");
  EXPECT_TRUE(m.SoundName.empty());
  EXPECT_FALSE(m.Enable);
  // Nothing to act on: no crash, nothing changes.
  m.GridClick(3);
  m.GridDblClick();
  m.DelBtnClick();
  EXPECT_EQ(rig.prefs.Sounds.Count(), 0);
}

TEST(SoundsDialog, ClassesDifferingInCaseAreOneItemAndTheFilterMatchesBoth) {
  SoundsRig rig;
  rig.Sound("sword", "sword.wav", "Combat");
  rig.Sound("rain", "rain.wav", "weather");
  rig.Sound("axe", "axe.wav", "combat");
  rig.Sound("bell", "bell.wav", "");
  SoundsDialogModel m = Open(rig);
  EXPECT_EQ(m.ClassItems, (std::vector<std::string>{"-All-", "Combat", "weather"}));
  EXPECT_EQ(Names(m), (std::vector<std::string>{"axe", "bell", "rain", "sword"}));
  EXPECT_EQ(m.GridRowCount(), 5);
  EXPECT_EQ(m.SoundName, "axe");

  m.ApplyFilter("COMBAT");
  EXPECT_EQ(Names(m), (std::vector<std::string>{"axe", "sword"}));
  // The class items stay as they were.
  EXPECT_EQ(m.ClassItems.size(), 3u);
  m.GridClick(1);
  EXPECT_EQ(m.SoundName, "sword");
  EXPECT_EQ(m.SoundClass, "Combat");
}

TEST(SoundsDialog, ClassButtonsActOnTheFilteredClassOnly) {
  SoundsRig rig;
  rig.Sound("sword", "sword.wav", "Combat");
  rig.Sound("axe", "axe.wav", "combat");
  rig.Sound("rain", "rain.wav", "weather");
  SoundsDialogModel m = Open(rig);
  auto enabled = [&rig] {
    std::vector<bool> out;
    for (int i = 0; i < rig.prefs.Sounds.Count(); ++i)
      out.push_back(rig.prefs.Sounds.Get(i)->Enabled);
    return out;
  };
  m.DisableClassBtnClick();  // "-All-": no sound has that class
  EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true}));
  m.ApplyFilter("combat");
  m.DisableClassBtnClick();
  EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true}));
  EXPECT_FALSE(m.Enable);  // the current sound shows it
  m.EnableClassBtnClick();
  EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true}));
}

TEST(SoundsDialog, RowOperationsKeepTheirRowAndSaveTheEditedSound) {
  SoundsRig rig;
  for (const char* n : {"a", "b", "c"}) rig.Sound(n, std::string(n) + ".wav", "");
  SoundsDialogModel m = Open(rig);

  // Edits of the current sound are kept when another row is clicked.
  m.SoundFile = "other.wav";
  m.Enable = false;
  m.GridClick(2);
  EXPECT_EQ(rig.prefs.FindSound("a").item->FileName, "other.wav");
  EXPECT_FALSE(rig.prefs.FindSound("a").item->Enabled);
  EXPECT_EQ(m.SoundName, "c");

  // A double click flips the mark of the current sound.
  m.GridDblClick();
  EXPECT_FALSE(rig.prefs.FindSound("c").item->Enabled);
  EXPECT_FALSE(m.Enable);

  // A click past the last sound selects the last.
  m.GridClick(7);
  EXPECT_EQ(m.CurRow, 2);

  // Deleting the last sound leaves the new last one selected; deleting a
  // middle one keeps the row, now showing the next sound.
  m.DelBtnClick();
  EXPECT_EQ(Names(m), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(m.CurRow, 1);
  EXPECT_EQ(m.SoundName, "b");
  rig.Sound("c", "c.wav", "");
  m.LoadList();
  m.GridClick(1);
  m.DelBtnClick();
  EXPECT_EQ(Names(m), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(m.SoundName, "c");
  m.DelBtnClick();
  m.DelBtnClick();
  EXPECT_EQ(rig.prefs.Sounds.Count(), 0);
  EXPECT_TRUE(m.SoundName.empty());
}

// A sound is found in any of the sound folders, in the order the player
// looks; a name that leads outside them is never found, even when the file
// is there.
TEST(SoundsDialog, FoundOnDiskFollowsTheSoundFoldersAndRefusesNamesLeadingOut) {
  SoundsRig rig;
  const std::filesystem::path root = rig.tmp.path();
  struct Case {
    std::string lies;  // where the file is made, relative to the tree
    std::string name;  // what the sound names
    bool found;
  } cases[] = {
      {"snd/bob/Sounds/a.wav", "a.wav", true},
      {"snd/bob/b.wav", "b.wav", true},
      {"snd/c.wav", "c.wav", true},
      {"cur/d.wav", "d.wav", true},
      {"user/e.wav", "e.wav", true},
      {"snd/bob/Sounds/weather/rain.wav", "weather\\RAIN.WAV", true},
      {"snd/bob/Sounds/hit3.wav", "hit*.wav", true},
      {"", "missing.wav", false},
      {"", "", false},
      {"outside.wav", "../../../outside.wav", false},
      {"outside2.wav", (root / "outside2.wav").string(), false},
      {"outside3.wav", "C:\\outside3.wav", false},
  };
  for (const Case& c : cases) {
    if (!c.lies.empty()) rig.tmp.write(c.lies, "RIFF");
    rig.Sound("s" + c.name, c.name, "");
  }
  SoundsDialogModel m = Open(rig);
  for (const Case& c : cases) {
    const SoundRec* s = rig.prefs.FindSound("s" + c.name).item;
    ASSERT_NE(s, nullptr) << c.name;
    EXPECT_EQ(s->Found, c.found) << c.name;
  }
}

TEST(SoundsDialog, TestButtonsPlayOrBeepAndNeverPlayANameLeadingOut) {
  SoundsRig rig;
  rig.tmp.write("snd/bob/Sounds/hit.wav", "RIFF");
  rig.tmp.write("snd/x.wav", "RIFF");
  rig.Sound("hit", "hit.wav", "");
  rig.Sound("out", "../x.wav", "");
  SoundsDialogModel m = Open(rig);
  m.TestEventSound("3");
  m.TestEventSound("-1");
  m.TestEventSound("/sounds/ding.wav");
  m.TestEventSound("");
  EXPECT_EQ(rig.beeps, (std::vector<int>{3, -1}));
  ASSERT_EQ(rig.played.size(), 1u);
  EXPECT_EQ(rig.played[0], "/sounds/ding.wav");

  m.GridClick(0);  // hit
  m.TestSoundFile();
  ASSERT_EQ(rig.played.size(), 2u);
  EXPECT_EQ(std::filesystem::path(rig.played[1]),
            rig.tmp.path() / "snd" / "bob" / "Sounds" / "hit.wav");
  m.GridClick(1);  // out
  m.TestSoundFile();
  EXPECT_EQ(rig.played.size(), 2u);
}

TEST(SoundsDialog, AChosenFileIsStoredRelativeToTheSoundFolderHoldingIt) {
  SoundsRig rig;
  rig.Sound("hit", "hit.wav", "");
  SoundsDialogModel m = Open(rig);
  const std::filesystem::path root = rig.tmp.path();
  rig.tmp.write("snd/bob/Sounds/new/boom.wav", "RIFF");
  m.SoundFileChosen((root / "snd" / "bob" / "Sounds" / "new" / "boom.wav").string());
  EXPECT_EQ(m.SoundFile, "new/boom.wav");
  m.GridClick(0);
  EXPECT_TRUE(rig.prefs.FindSound("hit").item->Found);
  EXPECT_EQ(rig.prefs.FindSound("hit").item->FileName, "new/boom.wav");
}

// Control -> INI key or settings field -> control, and Cancel writes none of
// it (only list changes made on the way stay).
TEST(SoundsDialog, OkWritesTheEventSoundsTheSwitchAndTheProtocolOptions) {
  SoundsRig rig;
  rig.prefs.MspOn = true;
  rig.prefs.MspShow = false;
  rig.Sound("hit", "hit.wav", "");
  {
    SoundsDialogModel m = Open(rig);
    EXPECT_EQ(m.EventFiles[0], "0");
    EXPECT_EQ(m.EventFiles[3], "\\windows\\media\\chimes.wav");
    EXPECT_TRUE(m.EnableSound);
    m.EventFiles[0] = "2";
    m.EnableSound = false;
    m.EnableMSP = false;
    m.GridDblClick();  // a list change: stays after Cancel
    // Cancel: nothing of the controls is written.
  }
  EXPECT_TRUE(rig.ini.values.empty());
  EXPECT_TRUE(rig.prefs.MspOn);
  EXPECT_TRUE(rig.soundOn);
  EXPECT_FALSE(rig.prefs.FindSound("hit").item->Enabled);

  SoundsDialogModel m = Open(rig);
  m.EnableSound = false;
  const char* files[] = {"5", "start.wav", "hello.wav", "bye.wav"};
  for (int i = 0; i < 4; ++i) m.EventFiles[i] = files[i];
  m.EnableMSP = false;
  m.EchoMSP = true;
  m.SoundFile = "hit2.wav";
  m.OKBtnClick();
  const std::map<std::string, std::string> expected = {
      {"Settings/Sound", "0"},          {"Sounds/Beep", "5"},
      {"Sounds/Startup", "start.wav"},  {"Sounds/Connect", "hello.wav"},
      {"Sounds/Disconnect", "bye.wav"},
  };
  EXPECT_EQ(rig.ini.values, expected);
  EXPECT_FALSE(rig.soundOn);
  EXPECT_FALSE(rig.prefs.MspOn);
  EXPECT_TRUE(rig.prefs.MspShow);
  EXPECT_EQ(rig.prefs.FindSound("hit").item->FileName, "hit2.wav");

  // And back into the controls.
  SoundsDialogModel again = Open(rig);
  EXPECT_FALSE(again.EnableSound);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(again.EventFiles[i], files[i]);
  EXPECT_FALSE(again.EnableMSP);
  EXPECT_TRUE(again.EchoMSP);
}

}  // namespace
}  // namespace tessel
