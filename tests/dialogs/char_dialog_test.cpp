#include "dialogs/model/char_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "core/char_db.h"
#include "core/mud_file.h"
#include "core/pref_data.h"
#include "dialogs/ui/char_database_dialog.h"
#include "mapper/master_map.h"
#include "tests/support/tempdir.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

DateTime At(int y, int mo, int d, int h, int mi) {
  return DateTimeFromDate(y, mo, d) + (h * 60 + mi) / 1440.0;
}

// A database file in a temporary user folder, with the settings folder
// "sets" below it.
struct DbRig {
  TempDir dir;
  PathContext paths{dir.path() / "prog", dir.path() / "home", dir.path() / "cwd"};
  CharDatabase db;
  CharFolders folders;

  DbRig() {
    fs::create_directories(dir.path() / "home" / "sets");
    fs::create_directories(dir.path() / "cwd");
    fs::create_directories(dir.path() / "prog");
    db.LoadCharDatabase((dir.path() / "home" / kCharDbFileName).string());
    folders.context = &paths;
    folders.setLoc = 2;
    folders.setDir = (dir.path() / "home" / "sets").string();
  }
  fs::path Sets() const { return dir.path() / "home" / "sets"; }
  pCharRec& Add(const std::string& id, const std::string& name, const std::string& title,
                DateTime last) {
    auto e = std::make_unique<pCharRec>();
    e->Name = id;
    e->CharName = name;
    e->Title = title;
    e->Host = "127.0.0.1";
    e->LastTime = last;
    return *db.CharList.Add(std::move(e));
  }
  // The IDs as the grid shows them, top row first.
  std::vector<std::string> Ids(const CharDialogModel& m) const {
    std::vector<std::string> ids;
    for (int r = 0; r < m.EntryCount(); ++r) ids.push_back(m.EntryAt(r)->Name);
    return ids;
  }
  // The database as a fresh load of the file gives it.
  std::vector<std::string> IdsOnDisk() const {
    CharDatabase again;
    again.LoadCharDatabase(db.CharDbFile);
    std::vector<std::string> ids;
    for (int i = 0; i < again.CharList.Count(); ++i)
      if (const pCharRec* e = again.CharList.Get(i)) ids.push_back(e->Name);
    return ids;
  }
};

TEST(CharDialogText, TimesAsTheFieldsShowThem) {
  const std::pair<std::int32_t, const char*> totals[] = {
      {0, "0:00"}, {59, "0:59"}, {60, "0  0:01:00"}, {3600, "0  1:00:00"}, {90061, "1  1:01:01"}};
  for (const auto& [seconds, text] : totals) EXPECT_EQ(FormatTotalSec(seconds), text) << seconds;
  EXPECT_EQ(FormatLastTime(At(2025, 3, 7, 21, 5)), "3/7/25 9:05 pm");
  EXPECT_EQ(FormatLastTime(At(2025, 12, 31, 0, 0)), "12/31/25 12:00 am");
  EXPECT_EQ(FormatLastTime(At(2001, 1, 2, 12, 30)), "1/2/01 12:30 pm");
}

TEST(CharDialogText, WizardIdsKeepLettersAndDigits) {
  EXPECT_EQ(WizardCharId("Dark & Stormy 2", 5), "DarkStormy2");
  EXPECT_EQ(WizardCharId("", 5), "5");
  EXPECT_EQ(WizardCharId("&& !", 0), "0");
}

// The most recently connected character is on top; within one minute the
// rest of the order line (name, title, index) decides, descending; a year
// of the last century sorts as older.
TEST(CharDialogGrid, MostRecentFirst) {
  DbRig rig;
  rig.Add("old", "Zed", "A", At(1999, 12, 31, 23, 59));
  rig.Add("new", "Amy", "B", At(2025, 1, 1, 10, 0));
  rig.Add("same1", "Bob", "T", At(2024, 6, 1, 8, 30) + 1.0 / 86400);
  rig.Add("same2", "Cid", "T", At(2024, 6, 1, 8, 30) + 20.0 / 86400);
  rig.Add("same3", "Bob", "S", At(2024, 6, 1, 8, 30));
  CharDialogModel m(rig.db, rig.folders);
  m.Show();
  EXPECT_EQ(rig.Ids(m), (std::vector<std::string>{"new", "same2", "same1", "same3", "old"}));
  EXPECT_EQ(m.CurRow(), 0);
  EXPECT_EQ(m.Fields.Name, "new");
}

TEST(CharDialogGrid, OldEntriesByTheirWarningDays) {
  pCharRec e;
  const DateTime now = At(2025, 5, 20, 12, 0);
  e.LastTime = now - 11;
  e.WarnDays = 10;
  EXPECT_TRUE(CharIsOld(e, now));
  e.WarnDays = 0;
  EXPECT_FALSE(CharIsOld(e, now));
  e.WarnDays = 10;
  e.LastTime = now - 9;
  EXPECT_FALSE(CharIsOld(e, now));
}

// An empty database opens on a new entry; cancelling with its ID still
// empty deletes it again. The file is the owner's alone.
TEST(CharDialogEntries, EmptyDatabaseOpensOnNewEntry) {
  DbRig rig;
  CharDialogModel m(rig.db, rig.folders);
  m.Show();
  EXPECT_TRUE(m.NewEntryShown);
  EXPECT_EQ(m.EntryCount(), 1);
  EXPECT_EQ(m.CurRow(), 0);
  EXPECT_EQ(m.Fields.Name, "");
  EXPECT_EQ(m.Fields.Port, "23");
  EXPECT_EQ(m.Fields.WarnDays, "10");
  struct stat st {};
  ASSERT_EQ(stat(rig.db.CharDbFile.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  m.CancelClick();
  EXPECT_EQ(m.EntryCount(), 0);
  EXPECT_EQ(m.CurRow(), -1);
  EXPECT_TRUE(rig.IdsOnDisk().empty());
}

TEST(CharDialogEntries, SaveCopyDeleteAndClicks) {
  DbRig rig;
  rig.Add("a", "Ann", "Alpha", At(2025, 1, 3, 0, 0));
  rig.Add("b", "Ben", "Beta", At(2025, 1, 2, 0, 0));
  rig.Add("c", "Cy", "Gamma", At(2025, 1, 1, 0, 0));
  CharDialogModel m(rig.db, rig.folders);
  m.Show();

  // A click saves the edits of the entry being left; numbers that are not
  // numbers are stored as 0.
  m.Fields.Title = "Alpha Two";
  m.Fields.Port = "-";
  m.Fields.WarnDays = "x";
  m.Click(1);
  EXPECT_EQ(m.Fields.Name, "b");
  EXPECT_EQ(rig.db.CharList.Get(0)->Title, "Alpha Two");
  EXPECT_EQ(rig.db.CharList.Get(0)->Port, 0);
  EXPECT_EQ(rig.db.CharList.Get(0)->WarnDays, 0);

  // The empty row under the last entry selects the last entry.
  m.Click(7);
  EXPECT_EQ(m.CurRow(), 2);
  EXPECT_EQ(m.Fields.Name, "c");

  // Copy takes the entry as stored: edits not saved are replaced by the copy.
  m.Fields.Title = "unsaved";
  m.CopyClick();
  EXPECT_EQ(m.EntryCount(), 4);
  EXPECT_EQ(m.CurRow(), 0);  // just connected: on top
  EXPECT_EQ(m.Fields.Title, "Gamma");
  EXPECT_EQ(m.Fields.TotalSec, "0:00");
  EXPECT_EQ(rig.db.CharList.Get(2)->Title, "Gamma");
  EXPECT_EQ(rig.IdsOnDisk(), (std::vector<std::string>{"a", "b", "c", "c"}));

  // Deleting a middle row keeps the display position; the last row leaves
  // the new last row selected.
  m.Click(1);  // "a"
  m.DeleteClick();
  EXPECT_EQ(m.CurRow(), 1);
  EXPECT_EQ(m.Fields.Name, "b");
  m.Click(2);
  EXPECT_EQ(m.Fields.Name, "c");
  m.DeleteClick();
  EXPECT_EQ(m.CurRow(), 1);
  EXPECT_EQ(m.Fields.Name, "b");
  EXPECT_EQ(rig.IdsOnDisk(), (std::vector<std::string>{"b", "c"}));

  // An emptied ID deletes the entry on the next save; the clicked entry is
  // still the one loaded although the rows moved up.
  m.Click(0);  // the copy of "c"
  m.Fields.Name.clear();
  m.Click(1);
  EXPECT_EQ(m.EntryCount(), 1);
  EXPECT_EQ(m.Fields.Name, "b");
  EXPECT_EQ(rig.IdsOnDisk(), (std::vector<std::string>{"b"}));
}

// Ports are kept as the file's 16-bit field holds them: every port up to
// 65535 comes back as typed (the connection reads the field unsigned).
TEST(CharDialogEntries, PortsUpTo65535ComeBackAsTyped) {
  const struct {
    const char* typed;
    int connectsTo;
    const char* shown;
  } cases[] = {
      {"23", 23, "23"},
      {"32767", 32767, "32767"},
      {"40000", 40000, "40000"},
      {"65535", 65535, "65535"},
      {"70000", 65535, "65535"},
      {"4000x", 4000, "4000"},
      {"", 0, "0"},
  };
  for (const auto& c : cases) {
    DbRig rig;
    rig.Add("a", "Ann", "Alpha", At(2025, 1, 1, 10, 0));
    CharDialogModel m(rig.db, rig.folders);
    m.Show();
    m.Fields.Port = c.typed;
    m.SaveCurrent();
    CharDatabase again;
    again.LoadCharDatabase(rig.db.CharDbFile);
    ASSERT_EQ(again.CharList.Count(), 1) << c.typed;
    EXPECT_EQ(static_cast<std::uint16_t>(again.CharList.Get(0)->Port), c.connectsTo) << c.typed;
    m.Load(0);
    EXPECT_EQ(m.Fields.Port, c.shown) << c.typed;
  }
}

TEST(CharDialogEntries, ConnectMakesTheRowCurrent) {
  DbRig rig;
  rig.Add("a", "Ann", "Alpha", At(2025, 1, 3, 0, 0));
  rig.Add("b", "Ben", "Beta", At(2025, 1, 4, 0, 0));
  CharDialogModel m(rig.db, rig.folders);
  m.Show();
  m.Fields.Host = "game.example";
  m.ChooseCurrent();
  EXPECT_EQ(rig.db.CurCharIndex, 1);
  ASSERT_NE(rig.db.CurChar, nullptr);
  EXPECT_EQ(rig.db.CurChar->Host, "game.example");
  // With no valid row a new record outside the list becomes current.
  m.Fields.Name.clear();
  m.ChooseCurrent();
  EXPECT_EQ(rig.db.CurCharIndex, -1);
  ASSERT_NE(rig.db.CurChar, nullptr);
  EXPECT_EQ(rig.db.CharList.IndexOf(rig.db.CurChar), -1);
  EXPECT_EQ(rig.db.CharList.Count(), 1);
}

// A primary file with a folder in it and no Folder is shown and stored as
// folder and bare file; loading it again shows the same and moves nothing.
TEST(CharDialogEntries, FolderSplitOfThePrimaryFile) {
  DbRig rig;
  pCharRec& win = rig.Add("w", "Ann", "Arctic", At(2025, 1, 2, 0, 0));
  win.SetFile = "C:\\MUDS\\ARCTIC\\ARCTIC.MUD";
  pCharRec& inside = rig.Add("i", "Ben", "Inside", At(2025, 1, 1, 0, 0));
  inside.SetFile = (rig.Sets() / "arctic" / "ARCTIC.MUD").string();
  CharDialogModel m(rig.db, rig.folders);
  m.Show();
  EXPECT_EQ(m.Fields.Folder, "C:\\MUDS\\ARCTIC");
  EXPECT_EQ(m.Fields.FileName, "ARCTIC.MUD");
  m.Click(1);
  EXPECT_EQ(rig.db.CharList.Get(0)->Folder, "C:\\MUDS\\ARCTIC");
  EXPECT_EQ(rig.db.CharList.Get(0)->SetFile, "ARCTIC.MUD");
  EXPECT_EQ(m.Fields.Folder, "arctic");
  EXPECT_EQ(m.Fields.FileName, "ARCTIC.MUD");
  m.Click(0);
  EXPECT_EQ(rig.db.CharList.Get(1)->Folder, "arctic");
  EXPECT_EQ(m.Fields.Folder, "C:\\MUDS\\ARCTIC");
  EXPECT_EQ(m.Fields.FileName, "ARCTIC.MUD");
  EXPECT_TRUE(m.Messages.empty());
  EXPECT_FALSE(fs::exists(rig.Sets() / "arctic"));
}

TEST(CharDialogWizard, NewEntriesFromThePicker) {
  DbRig rig;
  std::vector<std::string> captions;
  std::vector<int> answers = {0, 1};
  MudPicker picker = [&](const std::string& caption, MudPick& pick) {
    captions.push_back(caption);
    pick.Name = "Dark & Stormy 2";
    pick.Host = "storm.example";
    pick.Port = "4000x";
    pick.MudType = "Diku";
    pick.UseAddr = true;
    const int a = answers.front();
    answers.erase(answers.begin());
    return a;
  };
  ASSERT_TRUE(RunConnectionWizard(rig.db, true, picker));
  EXPECT_EQ(captions, (std::vector<std::string>{"&Connect", "&Connect"}));
  ASSERT_EQ(rig.db.CurCharIndex, 0);
  EXPECT_EQ(rig.db.CurChar->Name, "DarkStormy2");
  EXPECT_EQ(rig.db.CurChar->Port, 4000);
  EXPECT_TRUE(rig.db.CurChar->UseAddr);
  EXPECT_EQ(rig.IdsOnDisk(), (std::vector<std::string>{"DarkStormy2"}));

  // From the dialog's button: the new entry is selected; a cancelled run
  // deletes an entry whose ID was emptied and adds nothing.
  CharDialogModel m(rig.db, rig.folders);
  m.Show();
  captions.clear();
  MudPicker untitled = [&](const std::string& caption, MudPick& pick) {
    captions.push_back(caption);
    pick = MudPick{};
    pick.Host = "h";
    return 1;
  };
  m.WizardClick(untitled);
  EXPECT_EQ(captions, (std::vector<std::string>{"OK"}));
  EXPECT_EQ(m.Fields.Name, "1");
  EXPECT_EQ(rig.IdsOnDisk(), (std::vector<std::string>{"DarkStormy2", "1"}));
  m.Fields.Name.clear();
  m.WizardClick([](const std::string&, MudPick&) { return 2; });
  EXPECT_EQ(rig.IdsOnDisk(), (std::vector<std::string>{"DarkStormy2"}));
  EXPECT_EQ(m.CurRow(), -1);
}

TEST(CharDialogLookup, DottedAtOnceOthersClimbToSixSeconds) {
  HostLookup lookup;
  std::string address;
  EXPECT_EQ(lookup.Start("", address), HostLookup::kNothing);
  EXPECT_EQ(lookup.Start("127.0.0.1", address), HostLookup::kAnswered);
  EXPECT_EQ(address, "127.0.0.1");
  EXPECT_FALSE(lookup.Busy);
  EXPECT_EQ(lookup.Start("never.invalid", address), HostLookup::kStarted);
  std::vector<int> timeouts;
  while (lookup.TimedOut() == HostLookup::kRetry) {
    timeouts.push_back(lookup.TimeOut);
    lookup.Start("never.invalid", address);
  }
  EXPECT_EQ(timeouts, (std::vector<int>{2, 3, 4, 5, 6}));
  EXPECT_FALSE(lookup.Busy);  // the busy cursor ends
  EXPECT_EQ(lookup.Start("never.invalid", address), HostLookup::kStarted);
  EXPECT_EQ(lookup.TimedOut(), HostLookup::kGiveUp);
  EXPECT_EQ(address, "127.0.0.1");
}

// --- Moving a character's files ---

struct MoveRig : DbRig {
  // A character in "old": settings naming a master map with two zones (one
  // named to lead out of the maps folder), a sounds folder.
  void MakeCharacter(const std::string& folder) {
    const fs::path old = Sets() / folder;
    fs::create_directories(old / "Maps");
    fs::create_directories(old / "Sounds");
    dir.write("home/sets/" + folder + "/Sounds/bell.wav", "RIFF");
    PrefData p;
    p.MasterMapFile = "ARCTIC.VVV";
    dir.write("home/sets/" + folder + "/ARCTIC.MUD", WriteSettingsBytes(p, true));
    MasterMap master;
    master.AddZone("Castle", "castle.map");
    master.AddZone("Escape", "../escape.map");
    master.SaveToFile(old / "ARCTIC.VVV");
    dir.write("home/sets/" + folder + "/Maps/castle.map", "zone");
    dir.write("home/sets/escape.map", "outside");
  }
};

TEST(CharFolderMove, MovesSettingsMapsAndSounds) {
  MoveRig rig;
  rig.MakeCharacter("old");
  const FolderMoveResult r = MoveCharFolder("ARCTIC.MUD", "new", "old", rig.folders);
  EXPECT_EQ(r.kind, FolderMoveResult::kMoved);
  const fs::path n = rig.Sets() / "new";
  for (const fs::path& p :
       {n / "ARCTIC.MUD", n / "ARCTIC.VVV", n / "Maps" / "castle.map", n / "Sounds" / "bell.wav"})
    EXPECT_TRUE(fs::exists(p)) << p;
  // The zone named out of its folder stays where it is, and is told.
  EXPECT_TRUE(fs::exists(rig.Sets() / "escape.map"));
  EXPECT_FALSE(fs::exists(n / "escape.map"));
  EXPECT_NE(r.message.find("../escape.map"), std::string::npos) << r.message;
  EXPECT_FALSE(fs::exists(rig.Sets() / "old"));
}

TEST(CharFolderMove, WhenNothingCanMove) {
  {
    // The new folder already holds a settings file of that name.
    MoveRig rig;
    rig.MakeCharacter("old");
    rig.dir.write("home/sets/new/arctic.mud", "theirs");
    const FolderMoveResult r = MoveCharFolder("ARCTIC.MUD", "new", "old", rig.folders);
    EXPECT_EQ(r.kind, FolderMoveResult::kTargetExists);
    EXPECT_FALSE(r.message.empty());
    EXPECT_TRUE(fs::exists(rig.Sets() / "old" / "ARCTIC.MUD"));
    EXPECT_TRUE(fs::exists(rig.Sets() / "old" / "Maps" / "castle.map"));
    EXPECT_EQ(test::ReadFileBytes(rig.Sets() / "new" / "arctic.mud"), "theirs");
  }
  {
    // A new character: only the folders are made.
    MoveRig rig;
    const FolderMoveResult r = MoveCharFolder("NEW.MUD", "fresh", "", rig.folders);
    EXPECT_EQ(r.kind, FolderMoveResult::kNothingToMove);
    EXPECT_TRUE(fs::is_directory(rig.Sets() / "fresh" / "Maps"));
  }
  {
    // A zone that cannot be renamed: everything moved so far goes back.
    MoveRig rig;
    rig.MakeCharacter("old");
    rig.dir.write("home/sets/new/Maps/castle.map/blocker", "x");
    const FolderMoveResult r = MoveCharFolder("ARCTIC.MUD", "new", "old", rig.folders);
    EXPECT_EQ(r.kind, FolderMoveResult::kFailed);
    EXPECT_TRUE(fs::exists(rig.Sets() / "old" / "ARCTIC.MUD"));
    EXPECT_TRUE(fs::exists(rig.Sets() / "old" / "ARCTIC.VVV"));
    EXPECT_TRUE(fs::exists(rig.Sets() / "old" / "Maps" / "castle.map"));
    EXPECT_FALSE(fs::exists(rig.Sets() / "new" / "ARCTIC.MUD"));
  }
}

// Saving an entry with a changed folder moves its files; a move that fails
// keeps the entry on the folder that still has them.
TEST(CharFolderMove, SavingTheEntryMovesItsFiles) {
  MoveRig rig;
  rig.MakeCharacter("old");
  pCharRec& e = rig.Add("a", "Ann", "Arctic", At(2025, 1, 1, 0, 0));
  e.SetFile = "ARCTIC.MUD";
  e.Folder = "old";
  CharDialogModel m(rig.db, rig.folders);
  m.Show();
  rig.dir.write("home/sets/new/Maps/castle.map/blocker", "x");
  m.Fields.Folder = "new";
  m.SaveCurrent();
  EXPECT_EQ(rig.db.CharList.Get(0)->Folder, "old");
  ASSERT_EQ(m.Messages.size(), 1u);
  m.Messages.clear();
  fs::remove_all(rig.Sets() / "new");
  m.Fields.Folder = "new";
  m.SaveCurrent();
  EXPECT_EQ(rig.db.CharList.Get(0)->Folder, "new");
  EXPECT_TRUE(fs::exists(rig.Sets() / "new" / "ARCTIC.MUD"));
  // Saving again moves nothing more.
  m.SaveCurrent();
  EXPECT_TRUE(fs::exists(rig.Sets() / "new" / "ARCTIC.MUD"));
}

// The window: an empty database opens on the connection page with the ID
// focused; what is typed there is the entry Connect makes current. The grid
// has one empty row under the entries and paints old entries red.
TEST(CharDialogWindow, NewEntryTypedAndConnected) {
  DbRig rig;
  {
    CharDatabaseDialog d(rig.db, rig.folders);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d, 10000));
    QApplication::processEvents();
    EXPECT_EQ(d.Pages()->currentIndex(), 0);
    EXPECT_EQ(d.focusWidget(), d.IdField());
    EXPECT_EQ(d.Grid()->rowCount(), 2);
    QTest::keyClicks(d.IdField(), "Hero");
    d.Finish(CharDatabaseDialog::kConnect);
    EXPECT_EQ(d.result(), CharDatabaseDialog::kConnect);
  }
  ASSERT_NE(rig.db.CurChar, nullptr);
  EXPECT_EQ(rig.db.CurChar->Name, "Hero");
  EXPECT_EQ(rig.IdsOnDisk(), (std::vector<std::string>{"Hero"}));

  rig.db.CurChar->LastTime = DateTimeNow() - 30;
  CharDatabaseDialog d(rig.db, rig.folders);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d, 10000));
  EXPECT_EQ(d.focusWidget(), d.Grid());
  EXPECT_EQ(d.Grid()->item(0, 0)->text(), QStringLiteral("Hero"));
  EXPECT_EQ(d.Grid()->item(0, 0)->foreground().color(), QColor(Qt::red));
}

}  // namespace
}  // namespace tessel
