// Writing and reading back settings files of the current version: the exact
// bytes, what a file keeps, backups, failed saves and damaged files.

#include "core/mud_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

#include "core/file_io.h"
#include "core/pref_data.h"
#include "core/session_hooks.h"
#include "tests/core/mud_bytes.h"
#include "tests/core/mud_rich.h"
#include "tests/core/settings_fakes.h"
#include "tests/support/tempdir.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::FillRich;
using test::ReadFileBytes;
using test::TempDir;

// The folders a test saves into: the user folder holds "default.mud", the
// settings folder the character's files.
struct Folders {
  // Must stay the first member: the initialisers of context and sets call dir.path(), and members
  // are built in declaration order. It is also destroyed last.
  TempDir dir;
  PathContext context{dir.path() / "prog", dir.path() / "user", dir.path()};
  fs::path sets = dir.path() / "sets";
  Folders() {
    fs::create_directories(dir.path() / "prog");
    fs::create_directories(sets);
    // The result is dropped on purpose. The call is made for its effect on the user folder, before
    // any test saves into it.
    context.UserFolder();
  }
};

// Restores the global backup switch after a test.
struct BackupSwitch {
  // Default member initialisers run before the constructor body, so this holds the switch as it
  // was before the body overwrites it.
  bool saved = BackupFlag;
  explicit BackupSwitch(bool on) { BackupFlag = on; }
  // A destructor restores the switch even when an ASSERT or a skip returns from the test early.
  ~BackupSwitch() { BackupFlag = saved; }
};

// Only the start of the output is compared, up to the second foreground colour. The first byte,
// 0xa7, is version 167. Changing a default or the order of these items breaks the test.
TEST(MudFile, DefaultSettingsBeginWithTheKnownBytes) {
  PrefData p(nullptr, nullptr);
  std::string bytes = WriteSettingsBytes(p, true);
  const std::string golden = Bytes()
                                 .u8(0xa7)         // 1 version
                                 .chars("#;@!%.")  // 2, 3
                                 .chars("~")       // 4
                                 .i16(0)
                                 .i16(1)            // 5
                                 .i16(0)            // 6 nil
                                 .u8(1)             // 7
                                 .i16(-1)           // 8
                                 .u8(1)             // 9
                                 .i32(60)           // 10
                                 .i16(0)            // 11
                                 .text8("Courier")  // 12 short text
                                 .i16(10)           // 13
                                 .u8(0)             // 14
                                 .i16(0)            // 15 macros end
                                 .i16(0)            // 16 aliases end
                                 .i16(0)            // 17 triggers end
                                 .u8(0)             // 18 directions end
                                 .i16(0)            // 19 tab words
                                 .i16(0)            // 20 buttons
                                 .i16(0)            // 21 windows
                                 .i32(0x808080)     // 22 foreground 0, dark grey
                                 .i32(0xFF0000)     //    foreground 1, bright blue
                                 .str();
  // substr cuts silently at the end of a short string, so the length is checked first to give a
  // clearer failure than a byte mismatch.
  ASSERT_GE(bytes.size(), golden.size());
  EXPECT_EQ(bytes.substr(0, golden.size()), golden);
  // Where char is signed, byte 0xa7 reads as -89, so it is widened through unsigned char before
  // the comparison with 167.
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xa7);
}

// Goes round twice: save, load into fresh settings, compare the dumps, then save the loaded
// settings and compare bytes. The second save also catches a difference that the dump might not
// list.
TEST(MudFile, RichSettingsSurviveSaveAndLoadByteForByte) {
  Folders f;
  PrefData rich(nullptr, nullptr);
  FillRich(rich);
  SaveSettingsAs(f.sets, "rich.mud", rich, f.context);
  const std::string first = ReadFileBytes(f.sets / "rich.mud");
  // An empty file would pass the password check below without proving anything.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.find("s3cr3t-pw"), std::string::npos) << "the password must never be stored";

  PrefData loaded(nullptr, nullptr);
  LoadSettings((f.sets / "rich.mud").string(), loaded);
  EXPECT_EQ(test::DumpDiff(MudDump(loaded), MudDump(rich)), "");
  // After a load the name is the whole path given to LoadSettings, not just the last part.
  EXPECT_EQ(loaded.FileName, (f.sets / "rich.mud").string());
  EXPECT_FALSE(loaded.Modified);
  for (const TriggerRec* t : loaded.Triggers) EXPECT_EQ(t->Cache.Lines, -1);

  // Saving what was loaded must give the same bytes, so no item may be changed, reordered or lost
  // on the way in.
  SaveSettingsAs(f.sets, "again.mud", loaded, f.context);
  EXPECT_EQ(ReadFileBytes(f.sets / "again.mud"), first);

  // The file's own characters, colours and font are now in effect.
  EXPECT_EQ(loaded.GetSpecialChars(), "$|&?^/=`");
  EXPECT_EQ(loaded.InfoColor, 0x2E);
  EXPECT_EQ(loaded.OutputFont, "Lucida Console");
  // Loading puts the file's own characters in effect but leaves the inherited set at the defaults.
  EXPECT_EQ(loaded.InheritedChars, kDefaultSpecialChars);
}

// Tries each length from 0 to one byte short of the whole. The same settings object takes all the
// cuts, so a partial change made by one of them would show in the dump comparison that follows it.
// Reading therefore has to finish before anything is handed over to the settings.
TEST(MudFile, EveryCutOfAFileIsRefusedAndChangesNothing) {
  PrefData rich(nullptr, nullptr);
  FillRich(rich);
  const std::string bytes = WriteSettingsBytes(rich, true);

  PrefData p(nullptr, nullptr);
  p.SetAlias("keep", "me", AliasClass(""));
  p.FileName = "before.mud";
  p.Modified = true;
  const std::string before = MudDump(p);
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    try {
      ReadSettingsBytes(bytes.substr(0, n), p, "cut.mud", nullptr);
      // ADD_FAILURE does not return, so the comparison below still runs and the loop goes on to
      // the other lengths.
      ADD_FAILURE() << "a file cut to " << n << " bytes was read";
    } catch (const SettingsFileError& error) {
      EXPECT_EQ(error.kind(), SettingsFileError::ReadError);
      EXPECT_NE(std::string(error.what()).find("cut.mud"), std::string::npos) << error.what();
    }
    // This one does stop the test: once the settings have changed, the later cuts would repeat the
    // same failure.
    ASSERT_EQ(MudDump(p), before) << "cut to " << n;
  }
  // The name and the modified flag are checked directly, so the test does not depend on the dump
  // listing them.
  EXPECT_EQ(p.FileName, "before.mud");
  EXPECT_TRUE(p.Modified);
  EXPECT_EQ(p.Aliases.Count(), 1);
}

// The first case announces 60000 characters and then ends; as a signed 16-bit number that length
// would be -5536, so a reader that mixes up the sign is caught too. The last case starts with '#',
// both version byte and command character, and its length byte promises 5 characters where only 4
// follow.
TEST(MudFile, LengthsAndCountsPastTheEndAreRefused) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"text longer than the file",
       Bytes().u8(167).chars("#;@!%.~").i16(0).i16(1).i16(60000).str()},
      {"tab word count past the end",
       [] {
         test::MudParts parts;
         // The count is valid as a 16-bit number, but only one of the 30000 words is there, so the
         // read has to fail at the missing second word.
         parts.tabWords = Bytes().i16(30000).text16("only one").str();
         std::string file = test::BuildMud(parts);
         return file;
       }()},
      {"an old fixed block cut short",
       Bytes().u8('#').chars(";@!%.").i16(0).i16(1).chars("\x05spam").str()},
  };
  for (const Case& c : cases) {
    PrefData p(nullptr, nullptr);
    const std::string before = MudDump(p);
    EXPECT_THROW(ReadSettingsBytes(c.bytes, p, "bad.mud", nullptr), SettingsFileError) << c.what;
    EXPECT_EQ(MudDump(p), before) << c.what;
  }
}

TEST(MudFile, NewerVersionIsRefusedAndTheNameKept) {
  Folders f;
  // Only the version byte is replaced, by 168, one above the current 167. The rest stays a
  // well-formed file, so the version alone must cause the refusal.
  fs::path file = f.dir.write("future.mud", test::BuildMud({}).replace(0, 1, 1, char(168)));
  PrefData p(nullptr, nullptr);
  p.FileName = "mine.mud";
  try {
    LoadSettings(file.string(), p);
    FAIL() << "version 168 was read";
  } catch (const SettingsFileError& error) {
    EXPECT_EQ(error.kind(), SettingsFileError::ReadError);
    EXPECT_NE(std::string(error.what()).find("168"), std::string::npos) << error.what();
  }
  EXPECT_EQ(p.FileName, "mine.mud");

  // A file that cannot be opened is told apart from one that cannot be read by the error kind; in
  // both cases the old name stays.
  try {
    LoadSettings((f.dir.path() / "missing.mud").string(), p);
    FAIL() << "a missing file was read";
  } catch (const SettingsFileError& error) {
    EXPECT_EQ(error.kind(), SettingsFileError::OpenError);
  }
  EXPECT_EQ(p.FileName, "mine.mud");
}

// Five entries in every list that a character's file shares with the
// default file, the first three of them inherited.
void FillInherited(PrefData& p) {
  for (int i = 0; i < 5; ++i) {
    std::string n = std::to_string(i);
    p.SetAlias("a" + n, "v" + n, AliasClass(""));
    p.SetMacro(1136 + i, 32, "m" + n);
    p.SetTrigger("t" + n, "c" + n, "");
    p.SetDirection(static_cast<char>('a' + i), 'z', "d" + n, 10);
    auto b = std::make_unique<ButtonRec>();
    b->OffCaption = "b" + n;
    p.Buttons.Add(std::move(b));
  }
  // Inherited entries sit at the front of a list and the count marks where they end: with 3 of 5,
  // indexes 0 to 2 are inherited and 3 and 4 are the character's own.
  p.InheritedAliases = p.InheritedMacros = p.InheritedTriggers = 3;
  p.InheritedDirections = p.InheritedButtons = 3;
}

// A character's file gets 5 - 3 = 2 entries from each list, the default file all 5. The default
// file also lands in the user folder, although the settings folder is passed in for all three
// names.
TEST(MudFile, OnlyTheDefaultFileStoresInheritedEntries) {
  Folders f;
  struct Case {
    const char* name;
    fs::path where;
    int entries;
  } cases[] = {
      {"bob.mud", f.sets / "bob.mud", 2},
      // Only the file's own name makes it the default file.
      {"nodefault.mud", f.sets / "nodefault.mud", 2},
      {"DEFAULT.MUD", f.dir.path() / "user" / "DEFAULT.MUD", 5},
  };
  for (const Case& c : cases) {
    PrefData p(nullptr, nullptr);
    FillInherited(p);
    SaveSettingsAs(f.sets, c.name, p, f.context);
    ASSERT_TRUE(fs::exists(c.where)) << c.name;
    PrefData back(nullptr, nullptr);
    LoadSettings(c.where.string(), back);
    EXPECT_EQ(back.Aliases.Count(), c.entries) << c.name;
    EXPECT_EQ(back.MacroKeys.Count(), c.entries) << c.name;
    EXPECT_EQ(back.Triggers.Count(), c.entries) << c.name;
    EXPECT_EQ(back.Directions.Count(), c.entries) << c.name;
    EXPECT_EQ(back.Buttons.Count(), c.entries) << c.name;
    // Inherited entries are left out from the front, so the last entry is "a4" whether 2 or 5 were
    // stored.
    EXPECT_EQ(back.Aliases.Get(back.Aliases.Count() - 1)->Name, "a4") << c.name;
    EXPECT_EQ(back.Buttons.Get(0)->OffCaption, c.entries == 5 ? "b0" : "b3") << c.name;
  }
}

TEST(MudFile, FilesAreSavedInTheirOwnFolder) {
  // Same-named files in the program's folder (the defaults it ships) and in
  // the current folder stay as they are; an existing file of the right
  // folder is found ignoring letter case.
  Folders f;
  f.dir.write("prog/Default.mud", "shipped");
  f.dir.write("bob.mud", "current");
  f.dir.write("sets/Ann.MUD", "old");
  for (const char* name : {"DEFAULT.MUD", "bob.mud", "ann.mud"}) {
    PrefData p(nullptr, nullptr);
    SaveSettingsAs(f.sets, name, p, f.context);
  }
  PrefData p(nullptr, nullptr);
  // All three saves used untouched settings, so one set of bytes is the expected content for each
  // of them.
  const std::string fresh = WriteSettingsBytes(p, true);
  EXPECT_EQ(ReadFileBytes(f.dir.path() / "prog" / "Default.mud"), "shipped");
  EXPECT_EQ(ReadFileBytes(f.dir.path() / "bob.mud"), "current");
  EXPECT_EQ(ReadFileBytes(f.dir.path() / "user" / "DEFAULT.MUD"), fresh);
  EXPECT_EQ(ReadFileBytes(f.sets / "bob.mud"), fresh);
  EXPECT_EQ(ReadFileBytes(f.sets / "Ann.MUD"), fresh);
  // Saving "ann.mud" must write into the existing "Ann.MUD" and keep its spelling. This check
  // relies on a file system that tells letter case apart.
  EXPECT_FALSE(fs::exists(f.sets / "ann.mud"));
}

TEST(MudFile, EntriesThatCannotBeStoredAreSkipped) {
  PrefData p(nullptr, nullptr);
  // Keys and commands are two parallel lists paired by index, so both must grow together. Adding
  // to them directly puts in an entry that the normal setter might not accept.
  p.MacroKeys.Add("0");  // a key text that reads as no key
  p.MacroCommands.Add("never");
  p.MacroKeys.Add("1136");
  p.MacroCommands.Add("kept");
  p.AddAlias("");
  p.SetAlias("go", "north", AliasClass(""));
  p.AddTrigger("");
  p.SetTrigger("hungry", "eat", "");
  p.Directions.Add("");
  p.DirCommands.Add("none");
  p.SetDirection('n', 's', "north", 0);
  p.AddMenuItem("");
  p.SetMenuItem("Look", "look");
  p.Buttons.Add(nullptr);  // a free slot: written as an absent record
  auto b = std::make_unique<ButtonRec>();
  b->OffCaption = "Go";
  p.Buttons.Add(std::move(b));

  PrefData back(nullptr, nullptr);
  ReadSettingsBytes(WriteSettingsBytes(p, true), back, "t.mud", nullptr);
  const std::string dump = MudDump(back);
  // A skipped entry must drop both halves. If only the key "0" were left out, "1136" would be
  // paired with "never" instead of "kept".
  EXPECT_NE(dump.find("Macro[0]=\"1136\",\"kept\"\n"), std::string::npos) << dump;
  EXPECT_EQ(back.MacroKeys.Count(), 1);
  EXPECT_EQ(back.Aliases.Count(), 1);
  EXPECT_EQ(back.Triggers.Count(), 1);
  EXPECT_EQ(back.Directions.Count(), 1);
  EXPECT_EQ(back.MenuCaptions.Count(), 1);
  // The empty slot does not come back as a button, so "Go", saved at index 1, is now at index 0.
  ASSERT_EQ(back.Buttons.Count(), 1);
  EXPECT_EQ(back.Buttons.Get(0)->OffCaption, "Go");
}

TEST(MudFile, BackupKeepsThePreviousFile) {
  Folders f;
  BackupSwitch backup(true);
  PrefData p(nullptr, nullptr);
  SaveSettingsAs(f.sets, "abc.mud", p, f.context);
  const std::string old = ReadFileBytes(f.sets / "abc.mud");
  // The settings must differ between the saves; otherwise the backup and the new file would be
  // equal and the test could not tell them apart.
  p.SetAlias("new", "entry", AliasClass(""));
  SaveSettings(f.sets, p, f.context);
  EXPECT_EQ(ReadFileBytes(f.sets / "abc.bak"), old);
  EXPECT_NE(ReadFileBytes(f.sets / "abc.mud"), old);

  // Written directly, since the guard above still restores the value from before the test.
  BackupFlag = false;
  p.SetAlias("more", "x", AliasClass(""));
  SaveSettings(f.sets, p, f.context);
  EXPECT_EQ(ReadFileBytes(f.sets / "abc.bak"), old) << "no backup while the switch is off";
}

// Without a name a save does nothing and does not throw. The modified flag has to stay set,
// because the changes are still unsaved.
TEST(MudFile, NothingIsSavedWithoutAFileName) {
  Folders f;
  PrefData p(nullptr, nullptr);
  p.Modified = true;
  SaveSettings(f.sets, p, f.context);
  EXPECT_TRUE(p.Modified);
  EXPECT_TRUE(fs::is_empty(f.sets));
}

// Makes a folder refuse new files, as root too (which ignores the mode):
// with the immutable attribute where the file system has it.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(fs::path folder) : folder_(std::move(folder)) {
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    if (geteuid() != 0) {
      ok_ = true;
      return;
    }
    // The descriptor is kept open so that the destructor can undo the attribute on the same
    // folder.
    fd_ = open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    if (fd_ >= 0 && ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
      // Adds one bit to the flags just read, because setting them replaces the whole set. If the
      // call fails, ok() stays false and the test is skipped.
      flags |= FS_IMMUTABLE_FL;
      ok_ = ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
    }
  }
  ~ReadOnlyFolder() {
    if (fd_ >= 0) {
      int flags = 0;
      if (ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
        // The attribute has to go before the mode is restored, because Linux refuses to change the
        // mode of an immutable folder. Both must be undone before the temporary folder can be
        // emptied.
        flags &= ~FS_IMMUTABLE_FL;
        ioctl(fd_, FS_IOC_SETFLAGS, &flags);
      }
      close(fd_);
    }
    fs::permissions(folder_, fs::perms::owner_all);
  }
  bool ok() const { return ok_; }

 private:
  fs::path folder_;
  int fd_ = -1;
  bool ok_ = false;
};

TEST(MudFile, FailedSaveKeepsTheOldFileAndModified) {
  Folders f;
  BackupSwitch backup(true);
  PrefData p(nullptr, nullptr);
  SaveSettingsAs(f.sets, "ro.mud", p, f.context);
  const std::string old = ReadFileBytes(f.sets / "ro.mud");
  // A save that reset the version before it failed would show 167 here instead of 140.
  p.Version = 140;  // as if read from an old file
  p.SetAlias("unsaved", "change", AliasClass(""));
  ASSERT_TRUE(p.Modified);
  {
    // The inner block ends the read-only state, so the retry after it works on the same folder and
    // must then clear the flag and raise the version to 167.
    ReadOnlyFolder readOnly(f.sets);
    if (!readOnly.ok()) GTEST_SKIP() << "cannot make a folder read-only here";
    try {
      SaveSettings(f.sets, p, f.context);
      ADD_FAILURE() << "saving into a read-only folder succeeded";
    } catch (const SettingsFileError& error) {
      EXPECT_EQ(error.kind(), SettingsFileError::CreateError);
      EXPECT_NE(std::string(error.what()).find("ro.mud"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(p.Modified);
    EXPECT_EQ(p.Version, 140);
  }
  EXPECT_EQ(ReadFileBytes(f.sets / "ro.mud"), old);
  SaveSettings(f.sets, p, f.context);
  EXPECT_FALSE(p.Modified);
  EXPECT_EQ(p.Version, 167);
}

TEST(MudFile, TooLongAListIsRefusedBeforeAnythingIsWritten) {
  Folders f;
  PrefData p(nullptr, nullptr);
  // 32768 is one more than a signed 16-bit count can hold. The check must come before the file is
  // created, as no file may be left behind.
  for (int i = 0; i < 32768; ++i) p.MapBlocked.Add("x");
  p.Modified = true;
  EXPECT_THROW(SaveSettingsAs(f.sets, "long.mud", p, f.context), SettingsFileError);
  EXPECT_TRUE(p.Modified);
  EXPECT_FALSE(fs::exists(f.sets / "long.mud"));
}

// An owner whose stored windows are open at a known place.
struct PlacingOwner : test::FakeOwner {
  // Answers the same for any record, so the closed window below keeps its own numbers only if the
  // owner's answer is not used for windows without a form.
  std::optional<WindowGeometry> CurrentGeometry(const WindowRec&) override {
    return WindowGeometry{101, 102, 103, 104};
  }
};

TEST(MudFile, OpenWindowsAreStoredWhereTheyAreNow) {
  PlacingOwner owner;
  // The record holds a plain pointer to this form, and the settings one to the owner, so both are
  // declared before the settings and outlive them.
  StoredWindowForm form;
  PrefData p(&owner, nullptr);
  for (bool open : {true, false}) {
    auto w = std::make_unique<WindowRec>();
    w->Name = open ? "open" : "closed";
    // Four different numbers, with top before left, so that two swapped fields would show: the
    // closed window reads back as left 2, top 1.
    w->Top = 1;
    w->Left = 2;
    w->Width = 3;
    w->Height = 4;
    if (open) w->Form = &form;
    p.Windows.Add(std::move(w));
  }
  PrefData back(nullptr, nullptr);
  ReadSettingsBytes(WriteSettingsBytes(p, true), back, "t.mud", nullptr);
  const WindowRec* open = back.Windows.Get(0);
  const WindowRec* closed = back.Windows.Get(1);
  ASSERT_TRUE(open && closed);
  EXPECT_EQ(std::vector<int>({open->Left, open->Top, open->Width, open->Height}),
            std::vector<int>({101, 102, 103, 104}));
  EXPECT_EQ(std::vector<int>({closed->Left, closed->Top, closed->Width, closed->Height}),
            std::vector<int>({2, 1, 3, 4}));
}

// A default file and a character file read one after the other, as the load
// order does, with the character file saved after each round.
TEST(MudFile, FilesReadOnTopOfEachOtherMerge) {
  Folders f;
  PrefData defaults(nullptr, nullptr);
  defaults.SetAlias("go", "north", AliasClass(""));
  defaults.SetAlias("stay", "here", AliasClass(""));
  defaults.AddTabWord("kick");
  defaults.AddTabWord("kill");
  defaults.SetSound("bell", "bell.wav", "", true);
  defaults.MapBlocked.Add("door");
  SaveSettingsAs(f.sets, "DEFAULT.MUD", defaults, f.context);
  const fs::path defaultFile = f.dir.path() / "user" / "DEFAULT.MUD";

  // Overlaps the defaults on purpose: the alias "go" has another value, while "KICK" and "BELL"
  // differ from the default entries only in letter case.
  PrefData character(nullptr, nullptr);
  character.SetAlias("go", "south", AliasClass(""));
  character.AddTabWord("KICK");
  character.AddTabWord("look");
  character.SetSound("BELL", "other.wav", "", false);
  character.MapBlocked.Add("gate");
  SaveSettingsAs(f.sets, "bob.mud", character, f.context);
  const fs::path bobFile = f.sets / "bob.mud";

  // Each round saves over the character's file, so the next one reads what this one wrote. Entries
  // that piled up would show from the second round on.
  for (int round = 0; round < 3; ++round) {
    PrefData p(nullptr, nullptr);
    LoadSettings(defaultFile.string(), p);
    // Must be set between the two loads: it marks all aliases read so far as inherited, before the
    // character's file is laid over them.
    p.InheritedAliases = static_cast<std::int16_t>(p.Aliases.Count());
    LoadSettings(bobFile.string(), p);
    // The character's "go" replaced the inherited one and is its own now.
    ASSERT_EQ(p.Aliases.Count(), 2) << round;
    // Falls from 2 to 1, as "go" left the inherited front part and was added behind it. "stay" is
    // now at index 0 and the character's "go" at index 1.
    EXPECT_EQ(p.InheritedAliases, 1) << round;
    EXPECT_EQ(p.Aliases.Get(0)->Name, "stay");
    EXPECT_EQ(p.Aliases.Get(1)->Value, "south");
    // Unlike tab words, this list is replaced by the later file, so "door" is gone.
    EXPECT_EQ(p.MapBlocked.Count(), 1);
    EXPECT_EQ(p.MapBlocked.Get(0), "gate");
    // Neither tab words nor sounds grow from round to round.
    ASSERT_EQ(p.TabWords.Count(), 3) << round;
    EXPECT_EQ(p.TabWords.Get(2), "look");
    ASSERT_EQ(p.Sounds.Count(), 1) << round;
    EXPECT_EQ(p.Sounds.Get(0)->FileName, "other.wav");
    SaveSettings(f.sets, p, f.context);
  }
}

}  // namespace
}  // namespace tessel
