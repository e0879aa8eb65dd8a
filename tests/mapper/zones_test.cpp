/*
 * Checks the master map, the file that lists a character's zones, and the controller that loads,
 * switches, links and saves those zones. The byte-level tests hold writer and reader to one
 * hand-annotated image, while the controller tests work on real files in a temporary settings
 * folder. There the controller acts on one shared map, which it refills on a change of zone, and
 * puts its questions to a scripted user interface. Room pointers therefore last only until another
 * zone is loaded, and answers must be queued before the call that asks for them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <fstream>

#include "mapper/map.h"
#include "mapper/map_dump.h"
#include "mapper/master_map.h"
#include "mapper/zone_controller.h"
#include "mapper/zone_list.h"
#include "tests/mapper/map_builders.h"
#include "tests/mapper/map_fixtures.h"
#include "tests/support/tempdir.h"

namespace {

namespace fs = std::filesystem;
using tessel::MasterMap;
using tessel::TExit;
using tessel::TMap;
using tessel::TRoom;
using tessel::ZoneController;
using tessel::test::Grow;
using tessel::test::ReadFileBytes;
using tessel::test::TempDir;
using namespace std::string_literals;

// Answers the map's questions from a script; a question nobody expected
// fails the test.
class ScriptedUi : public tessel::MapUi {
 public:
  // Used up from the front, one for each question; a nullopt entry plays the user cancelling.
  std::deque<std::optional<std::string>> answers;
  std::vector<std::string> asked;
  std::vector<std::string> messages;

  // The question is logged before the queue is looked at, so asked.back() names it even when no
  // answer was left. That case marks the test failed but goes on as if the user had cancelled.
  std::optional<std::string> Next(const std::string& what) {
    asked.push_back(what);
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected question: " << what;
      return std::nullopt;
    }
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
  std::optional<std::string> Prompt(const std::string& caption, const std::string&,
                                    const std::string&) override {
    return Next(caption);
  }
  std::optional<std::string> OpenFile(const std::string& title, const fs::path&,
                                      const std::string&) override {
    return Next(title);
  }
  std::optional<std::string> SaveFile(const std::string& title, const fs::path&,
                                      const std::string&) override {
    return Next(title);
  }
  void Message(const std::string& text) override { messages.push_back(text); }
};

// The order of the members matters: settings is built from dir, and zones is given map, ui and
// settings, so these must exist first. Destruction runs the other way, so the controller goes
// before what it was given and the folder goes last. The constructor's callback holds this, so a
// copy would go on counting in the original.
struct Character {
  TempDir dir;
  fs::path settings = dir.path() / "chars" / "bob";
  TMap map;
  ScriptedUi ui;
  ZoneController zones{map, ui, settings};
  int replaced = 0;

  Character() {
    fs::create_directories(settings / "Maps");
    zones.OnZoneReplaced = [this] { ++replaced; };
  }
  fs::path Maps(const std::string& f) const { return settings / "Maps" / f; }
  // Builds the zone in a map of its own, so the character's map and its replaced count stay as
  // they are.
  void WriteZone(const std::string& file, void (*build)(TMap&)) {
    TMap m;
    build(m);
    m.SaveMapFile(Maps(file));
  }
};

// Turns annotated hex into bytes: digits are paired up, other characters are skipped, and
// everything from # to the end of the line is ignored. Without that, the 106 in "6A # version 106"
// would add digits of its own; as it is, the line gives the single byte 0x6A. A lone digit left at
// the end is dropped.
std::string Hex(const std::string& text) {
  std::string bytes, digits;
  bool comment = false;
  for (char c : text) {
    // The line end is tested before the skip below, or a comment would never end.
    if (c == '\n') comment = false;
    if (comment) continue;
    if (c == '#') comment = true;
    if (comment) continue;
    if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    if (digits.size() == 2) {
      bytes += static_cast<char>(std::stoi(digits, nullptr, 16));
      digits.clear();
    }
  }
  return bytes;
}

const std::string kMasterBytes =
    Hex("6A                  # version 106\n"
        "01 00 03 00         # StartZone 1, CurrentZone 3\n"
        "01 01 00            # StartLoc, Swim, not Fly\n"
        "03 00               # three zone slots\n"
        "00 00 08 00 75 6E 74 69 74 6C 65 64 00 00 00 00 00 # \"untitled\", no file, room 0\n"
        "01 00               # an empty slot\n"
        "00 00 06 00 43 61 73 74 6C 65 00                  # \"Castle\"\n"
        "0A 00 63 61 73 74 6C 65 2E 6D 61 70 00 FF FF      # \"castle.map\", room -1\n"
        "04 00 02 00         # LastRoom 4, StartRoom 2\n"
        "01 00 01            # Opened, no tool bar, view panel\n");

// Zone 1 comes with a new MasterMap. The bare emplace_back makes slot 2 an empty one, and AddZone
// appends behind it instead of filling it, so "Castle" becomes zone 3.
TEST(MasterMapFile, WrittenFieldByFieldAndReadBack) {
  MasterMap m;
  m.Zones.emplace_back();
  m.AddZone("Castle", "castle.map");
  m.Zone(3)->ZoneRoomNum = -1;
  m.StartZone = 1;
  m.CurrentZone = 3;
  m.StartLoc = true;
  m.Swim = true;
  m.LastRoom = 4;
  m.StartRoom = 2;
  m.ToolBar = false;
  EXPECT_EQ(m.FileBytes(), kMasterBytes);

  MasterMap read;
  read.LoadBytes(kMasterBytes, "m.vvv");
  EXPECT_EQ(read.LastZone, 3);
  EXPECT_EQ(read.Zone(2), nullptr);
  // The search by name ignores case and gives the zone's number, counted from 1 with empty slots
  // included.
  EXPECT_EQ(read.FindZone("CASTLE"), 3);
  EXPECT_EQ(read.ZoneName(2), "");
  EXPECT_EQ(read.FileBytes(), kMasterBytes);
}

// An older layout lacks some fields, and these must come out with usable defaults. The same object
// is then given damaged input, and each refusal must leave it exactly as the old file filled it.
TEST(MasterMapFile, Version100AndDamage) {
  MasterMap m;
  m.LoadBytes(Hex("64 02 00 01 00 00 # v100, StartZone 2, CurrentZone 1, no StartLoc\n"
                  "01 00 01 00 41 00 05 00 61 2E 6D 61 70 00 # one zone \"A\", \"a.map\"\n"),
              "old.vvv");
  EXPECT_EQ(m.StartZone, 1);  // taken from CurrentZone
  EXPECT_FALSE(m.Opened);
  EXPECT_TRUE(m.ToolBar);
  EXPECT_TRUE(m.ViewPanel);
  EXPECT_EQ(m.Zone(1)->ZoneRoomNum, 0);
  EXPECT_EQ(m.Zone(1)->ZoneFile, "a.map");

  const std::string before = tessel::DumpMasterMap(m);
  std::vector<std::string> bad;
  // Takes every proper prefix, from no bytes at all to all but the last one, so a file that breaks
  // off at any point must be refused.
  for (std::size_t cut = 0; cut < kMasterBytes.size(); ++cut)
    bad.push_back(kMasterBytes.substr(0, cut));
  std::string kind = kMasterBytes;
  kind[9] = 2;  // a slot flag that is neither present nor empty
  bad.push_back(kind);
  std::string count = kMasterBytes;
  count.replace(7, 2, "\xff\xff", 2);
  bad.push_back(count);
  // 0x6B is 107, one above the version written here, so a file from a newer layout is refused too.
  bad.push_back("\x6b" + kMasterBytes.substr(1));
  for (const std::string& b : bad) {
    EXPECT_THROW(m.LoadBytes(b, "bad.vvv"), tessel::MasterMapError) << b.size();
    // Loading is all or nothing: after the exception no field may hold a value from the bad bytes.
    EXPECT_EQ(tessel::DumpMasterMap(m), before);
  }
}

TEST(Zones, OpeningAZoneFileWrapsItIntoAMasterMap) {
  Character c;
  c.WriteZone("castle.map", tessel::test::BuildCastle);
  c.zones.OpenMapFile("castle.map");
  ASSERT_TRUE(fs::exists(c.settings / "castle.VVV"));
  EXPECT_EQ(c.zones.MasterFile(), "castle.VVV");
  EXPECT_EQ(c.zones.ZoneName(1), "untitled");
  // The zone's name is made from the file name without its extension, with a capital first. It
  // lands in slot 2 because the default "untitled" zone keeps slot 1.
  EXPECT_EQ(c.zones.ZoneName(2), "Castle");
  EXPECT_EQ(c.zones.CurrentZone(), 1);
  EXPECT_TRUE(c.zones.Master().StartLoc);

  // Opening the zone file again opens the master map made for it.
  TMap other;
  ScriptedUi ui;
  ZoneController again(other, ui, c.settings);
  // Emptied first, so the two slots found below can only have come from castle.VVV.
  again.Master().Zones.clear();
  again.OpenMapFile("castle.map");
  EXPECT_EQ(again.Master().SlotCount(), 2);
  EXPECT_EQ(again.ZoneName(2), "Castle");

  Character d;
  // No such file was written here, yet the zone is still added. The name is put in lower case
  // before its first character is raised, and a digit has no capital, so "1ST" becomes "1st".
  d.zones.OpenMapFile("1ST.MAP");
  EXPECT_EQ(d.zones.ZoneName(2), "1st");
}

TEST(Zones, AMasterMapReopensOnItsLastZoneAndRoom) {
  Character c;
  c.WriteZone("castle.map", tessel::test::BuildCastle);
  c.WriteZone("town.map", tessel::test::BuildTown);
  MasterMap& m = c.zones.Master();
  m.Zone(1)->ZoneName = "Castle";
  m.Zone(1)->ZoneFile = "castle.map";
  m.AddZone("Town", "town.map");
  c.zones.SwitchZone(1, 0);
  c.zones.SwitchZone(2, 2);  // the temple
  // The selection moves to room 1 while the location stays at room 2, so reopening tells which of
  // the two was saved.
  c.map.SelectElement(1);
  m.StartLoc = true;
  ASSERT_TRUE(c.zones.SaveMasterMap("bob"));
  EXPECT_TRUE(fs::exists(c.settings / "bob.VVV"));

  // A second character with copied files shares no memory with the first, so whatever it shows was
  // read from disk.
  Character later;
  fs::copy(c.settings, later.settings,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  ASSERT_TRUE(later.zones.OpenMasterMap("bob"));
  EXPECT_EQ(later.zones.CurrentZone(), 2);
  EXPECT_EQ(later.map.LocElement, later.map.RoomAt(2));  // LastRoom: the location
  EXPECT_EQ(later.map.RoomAt(2)->Name, "Temple");

  // A file that was never opened (Opened 0) starts at the start zone and room.
  MasterMap never;
  never.LoadFromFile(c.settings / "bob.VVV");
  never.Opened = false;
  never.StartZone = 1;
  never.StartRoom = 1;
  never.SaveToFile(c.settings / "fresh.VVV");
  Character first;
  fs::copy(c.settings, first.settings,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // The name is accepted with its extension here and without it above.
  ASSERT_TRUE(first.zones.OpenMasterMap("fresh.VVV"));
  EXPECT_EQ(first.zones.CurrentZone(), 1);
  EXPECT_EQ(first.map.LocElement, first.map.RoomAt(1));
  EXPECT_TRUE(first.zones.Master().Opened);
}

TEST(Zones, SwitchingZones) {
  Character c;
  c.WriteZone("castle.map", tessel::test::BuildCastle);
  c.WriteZone("town.map", tessel::test::BuildTown);
  MasterMap& m = c.zones.Master();
  m.Zone(1)->ZoneFile = "castle.map";
  m.Zones.emplace_back();
  m.AddZone("Town", "town.map");
  c.zones.SwitchZone(1, 0);
  // Counted from here, because the first switch has already replaced the map once.
  const int replaced = c.replaced;

  // Out of range, and an empty slot (which only remembers the room).
  c.map.SelectElement(3);
  c.zones.SwitchZone(0, 0);
  c.zones.SwitchZone(9, 0);
  c.zones.SwitchZone(2, 0);
  EXPECT_EQ(c.zones.CurrentZone(), 1);
  // Room 3 was selected when the switches were tried. It is stored for zone 1 even though none of
  // them led to another zone.
  EXPECT_EQ(m.Zone(1)->ZoneRoomNum, 3);
  EXPECT_EQ(c.replaced, replaced);

  // The zone shown: not read again, so what refers to its rooms stays valid.
  TRoom* tower = c.map.RoomAt(3);
  c.zones.SwitchZone(1, 1);
  EXPECT_EQ(c.replaced, replaced);
  EXPECT_EQ(c.map.RoomAt(3), tower);
  EXPECT_EQ(c.map.LocElement, c.map.RoomAt(1));

  // Another zone replaces the rooms; room -1 is the zone's remembered one,
  // which may be a portal.
  m.Zone(3)->ZoneRoomNum = -1;
  // The two -1 values differ in meaning. The argument asks for the remembered room, and the
  // remembered number is itself negative, which stands for a portal: -1 is PortalAt(0).
  c.zones.SwitchZone(3, -1);
  EXPECT_EQ(c.replaced, replaced + 1);
  EXPECT_EQ(c.zones.CurrentZone(), 3);
  EXPECT_EQ(c.map.SelElement, c.map.PortalAt(0));
  EXPECT_EQ(c.map.LocElement, c.map.PortalAt(0));
  EXPECT_TRUE(c.ui.asked.empty());
}

// A link is made in three steps: begin in the origin zone, switch, complete in the arrival zone.
// The switch replaces the map's rooms, so origin, north and south must not be used after it; the
// test looks up what it needs by number.
TEST(Zones, APortalLinkBuildsPortalsBothWays) {
  Character c;
  c.WriteZone("town.map", tessel::test::BuildTown);
  MasterMap& m = c.zones.Master();
  m.Zone(1)->ZoneFile = "origin.map";  // not there yet: a fresh zone
  m.AddZone("Town", "town.map");
  m.AddZone("Far", "far.map");
  c.zones.SwitchZone(1, 0);
  // The origin room: north a room, east unexplored, south a portal to zone 3.
  TRoom* origin = c.map.RoomAt(0);
  origin->Name = "Ferry";
  origin->Desc = "A boat.";
  TRoom* north = Grow(c.map, origin, tessel::kDirNorth);
  north->Name = "Pier";
  // This exit leads to no real room, so it must not replace the way east that the arrival room
  // already has.
  origin->SetExit(tessel::kDirEast, c.map.UnexploredRoom());
  TRoom* south = Grow(c.map, origin, tessel::kDirSouth);
  c.map.ConvertRoomToPortal(south, 3, 4);
  c.map.SetLocation(origin->X, origin->Y, origin->Z, origin);

  c.zones.BeginPortalLink();
  c.zones.SwitchZone(2, 1);  // arrive at the inn (west of the square)
  c.zones.CompletePortalLink();

  ASSERT_EQ(c.zones.CurrentZone(), 2);
  TRoom* arrival = c.map.RoomAt(1);
  EXPECT_EQ(arrival->Name, "Ferry");
  EXPECT_EQ(arrival->Desc, "A boat.");
  EXPECT_FALSE(arrival->Reload);
  EXPECT_EQ(arrival->GetExit(tessel::kDirEast), c.map.RoomAt(0));  // kept: the square
  // The cast tells a portal from an ordinary room: it gives null unless the exit leads to a TExit.
  auto* backNorth = dynamic_cast<TExit*>(arrival->GetExit(tessel::kDirNorth));
  auto* backSouth = dynamic_cast<TExit*>(arrival->GetExit(tessel::kDirSouth));
  ASSERT_NE(backNorth, nullptr);
  ASSERT_NE(backSouth, nullptr);
  EXPECT_EQ(backNorth->X, arrival->X);
  EXPECT_EQ(backNorth->Y, arrival->Y - 2);
  EXPECT_EQ(backSouth->X, arrival->X);
  EXPECT_EQ(backSouth->Y, arrival->Y + 2);
  EXPECT_EQ(backNorth->ZoneNum, 1);
  // The fresh zone began with room 0, so the first room grown from it, the pier, has number 1.
  EXPECT_EQ(backNorth->ZoneRoom, 1);  // the pier
  EXPECT_EQ(backNorth->Name, "Pier");
  // The origin's south exit was already a portal, so the new one takes over its target, zone 3
  // room 4, and does not point back at zone 1.
  EXPECT_EQ(backSouth->ZoneNum, 3);
  EXPECT_EQ(backSouth->ZoneRoom, 4);
  EXPECT_EQ(c.map.LocElement, arrival);
  EXPECT_EQ(tessel::test::CheckInvariants(c.map), "");

  // In the origin zone the room is now a portal to the arrival room.
  c.zones.SwitchZone(1, -1);
  ASSERT_FALSE(c.map.Portals().empty());
  const TExit* portal = nullptr;
  for (auto& p : c.map.Portals())
    if (p && p->Name == "Ferry") portal = p.get();
  ASSERT_NE(portal, nullptr);
  EXPECT_EQ(portal->ZoneNum, 2);
  EXPECT_EQ(portal->ZoneRoom, 1);
  // The converted room leaves an empty slot behind, so the pier is still room 1 and the portal
  // made to it stays right.
  EXPECT_EQ(c.map.RoomAt(0), nullptr);
}

// Zone numbers are lasting identities, since portals store them: deleting empties a slot and does
// not move the zones behind it.
TEST(Zones, DeletingRenamingAndNewZones) {
  Character c;
  c.WriteZone("castle.map", tessel::test::BuildCastle);
  c.WriteZone("town.map", tessel::test::BuildTown);
  MasterMap& m = c.zones.Master();
  m.Zone(1)->ZoneFile = "castle.map";
  m.AddZone("Town", "town.map");
  m.AddZone("Third", "castle.map");
  c.zones.SwitchZone(1, 0);
  c.zones.DeleteZone(1);
  EXPECT_EQ(c.zones.CurrentZone(), 2);
  EXPECT_EQ(m.Zone(1), nullptr);
  EXPECT_EQ(m.ZoneName(2), "Town");  // keeps its number
  // With slot 1 empty, deleting the current zone 3 goes to zone 2.
  c.zones.SwitchZone(3, 0);
  c.zones.DeleteZone(3);
  EXPECT_EQ(c.zones.CurrentZone(), 2);
  // The room's name shows that Town was really loaded, not just that the current number changed.
  EXPECT_EQ(c.map.RoomAt(0)->Name, "Market Square");

  c.ui.answers = {"Harbour"};
  EXPECT_TRUE(c.zones.RenameZone());
  EXPECT_EQ(m.ZoneName(2), "Harbour");
  c.ui.answers = {std::nullopt};
  EXPECT_FALSE(c.zones.NewZone());
  c.ui.answers = {"Woods"};
  const int before = c.replaced;
  EXPECT_TRUE(c.zones.NewZone());
  // Slots 1 and 3 are empty by now, but the new zone is appended as 4; the number of a deleted
  // zone is not given out again.
  EXPECT_EQ(c.zones.CurrentZone(), 4);
  EXPECT_EQ(c.map.Rooms().size(), 1u);
  EXPECT_TRUE(c.map.Modified);
  EXPECT_EQ(c.replaced, before + 1);
  // Saving it asks for its file.
  c.ui.answers = {c.Maps("woods.map").string()};
  EXPECT_TRUE(c.zones.SaveZone());
  EXPECT_EQ(c.ui.asked.back(), "Save map for zone: Woods");
  // A file chosen inside the Maps folder is recorded by its bare name, not by the full path that
  // was answered.
  EXPECT_EQ(m.Zone(4)->ZoneFile, "woods.map");
  EXPECT_TRUE(fs::exists(c.Maps("woods.map")));
}

TEST(Zones, ATemplateIsNeverOverwritten) {
  Character c;
  c.WriteZone("tmpl.map", tessel::test::BuildTown);
  const std::string original = ReadFileBytes(c.Maps("tmpl.map"));
  // Two questions are answered in this order: the template's file, then the name of the new zone.
  c.ui.answers = {c.Maps("tmpl.map").string(), "Copy"};
  ASSERT_TRUE(c.zones.LoadZone(true));
  EXPECT_EQ(c.zones.ZoneName(2), "Copy");
  for (auto& r : c.map.Rooms())
    if (r) EXPECT_TRUE(r->Reload);
  // The edit makes the map differ from the template, so writing to the wrong file would show in
  // the comparison of bytes.
  c.map.RoomAt(0)->Name = "Changed";
  c.ui.answers = {c.Maps("copy.map").string()};
  EXPECT_TRUE(c.zones.SaveZone());
  EXPECT_EQ(ReadFileBytes(c.Maps("tmpl.map")), original);
  EXPECT_EQ(c.zones.Master().Zone(2)->ZoneFile, "copy.map");
}

TEST(Zones, NamesFromAMasterMapStayInsideTheMapFolders) {
  Character c;
  const fs::path victim = c.dir.path() / "victim.map";
  std::ofstream(victim) << "keep";
  // The climbing names are counted from the Maps folder: three steps up pass bob and chars and
  // reach the temporary folder, where victim.map lies. The other two are an absolute path and one
  // with a drive letter.
  for (const std::string& name :
       {"..\\..\\..\\victim.map"s, "../../../victim.map"s, victim.string(), "C:\\victim.map"s}) {
    MasterMap shared;
    shared.Zone(1)->ZoneFile = name;
    shared.SaveToFile(c.settings / "shared.VVV");
    c.ui.messages.clear();
    // The round before leaves its edit unsaved, and this round must open its master map without
    // that pending change.
    c.map.Modified = false;
    ASSERT_TRUE(c.zones.OpenMasterMap("shared"));
    EXPECT_FALSE(c.ui.messages.empty()) << name;
    c.map.RoomAt(0)->Name = "edited";
    c.map.Modified = true;
    c.ui.answers = {std::nullopt};  // the zone has no file it may write: Save As is offered
    c.zones.SaveZone();
    EXPECT_EQ(ReadFileBytes(victim), "keep") << name;
  }
}

TEST(Zones, ClosingSavesAModifiedZoneAndAMissingZoneFileStartsEmpty) {
  Character c;
  c.zones.Master().Zone(1)->ZoneFile = "later.map";
  c.zones.SwitchZone(1, 0);
  EXPECT_EQ(c.map.Rooms().size(), 1u);
  EXPECT_FALSE(fs::exists(c.Maps("later.map")));
  Grow(c.map, c.map.RoomAt(0), tessel::kDirEast);
  // With the master map counted as unchanged, closing has only the zone to save, and that has a
  // file name already, so no question is due.
  c.zones.MasterModified = false;
  c.zones.SaveOnClose();
  EXPECT_TRUE(c.ui.asked.empty());
  TMap saved;
  ASSERT_TRUE(saved.LoadMapFile(c.Maps("later.map")));
  EXPECT_EQ(saved.Rooms().size(), 2u);
}

}  // namespace

namespace {

// The master map files of the fuzz corpus: program-written, in the current
// version and in each older layout.
TEST(MasterMapFile, CorpusFilesAreWhatTheProgramWrites) {
  const std::vector<std::pair<std::string, std::string>> files = {
      {"current", kMasterBytes},
      {"v100", Hex("64 02 00 01 00 00 01 00 01 00 41 00 05 00 61 2E 6D 61 70 00")},
      {"v103", Hex("67 01 00 02 00 01 02 00 00 00 01 00 41 00 00 00 01 00 03 00 00 00 01")},
  };
  const std::string corpus = std::string(TESSEL_SOURCE_DIR) + "/fuzz/corpus/mastermap/";
  // Setting the variable to any value rewrites the corpus from the table before comparing. The
  // stream below is a temporary, closed at the end of its statement, so the read that follows sees
  // the whole file.
  const bool write = std::getenv("TESSEL_WRITE_MAP_FIXTURES") != nullptr;
  for (const auto& [name, bytes] : files) {
    if (write) std::ofstream(corpus + name, std::ios::binary) << bytes;
    EXPECT_EQ(ReadFileBytes(corpus + name), bytes) << name;
    MasterMap m;
    EXPECT_NO_THROW(m.LoadBytes(bytes, name)) << name;
  }
}

}  // namespace

namespace {

TEST(ZoneDialog, RowsSortedByNameRenameAndDelete) {
  Character c;
  MasterMap& m = c.zones.Master();
  m.Zone(1)->ZoneName = "Town";
  m.AddZone("castle", "");
  m.AddZone("Abbey", "");
  m.AddZone("Town", "");
  c.zones.SwitchZone(1, 0);
  tessel::ZoneList list(c.zones);
  using Row = tessel::ZoneList::Row;
  // Case is ignored, as a plain comparison of bytes would put "castle" after "Town". Equal names
  // follow their zone numbers, 1 before 4.
  EXPECT_EQ(list.Rows(), (std::vector<Row>{{"Abbey", 3}, {"castle", 2}, {"Town", 1}, {"Town", 4}}));
  c.ui.answers = {"Keep"};
  ASSERT_TRUE(list.Rename(list.RowOfZone(4)));
  EXPECT_EQ(c.ui.asked.back(), "Rename zone");
  EXPECT_EQ(m.ZoneName(4), "Keep");
  // Rows count from 0 and are sorted again after the rename: Abbey, castle, Keep, Town.
  EXPECT_EQ(list.RowOfZone(4), 2);
  // Deleting the current zone 1 switches to zone 2 first.
  ASSERT_TRUE(list.Delete(list.RowOfZone(1)));
  EXPECT_EQ(c.zones.CurrentZone(), 2);
  EXPECT_EQ(m.Zone(1), nullptr);
  EXPECT_EQ(list.Rows().size(), 3u);
  // Pins the number itself, so reordering the enumerators fails here.
  EXPECT_EQ(static_cast<int>(tessel::ZoneDialogResult::NewZone), 6);
}

}  // namespace
