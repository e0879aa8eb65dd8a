#include "mapper/map_script.h"

#include <gtest/gtest.h>

#include "tests/mapper/map_builders.h"
#include "tests/support/tempdir.h"

namespace {

namespace fs = std::filesystem;
using tessel::TMap;
using tessel::TRoom;

// Answers all questions with nullopt, as a cancelled dialog would, so that the zone controller can
// run with no user present.
class NoUi : public tessel::MapUi {
 public:
  std::optional<std::string> Prompt(const std::string&, const std::string&,
                                    const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> OpenFile(const std::string&, const fs::path&,
                                      const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> SaveFile(const std::string&, const fs::path&,
                                      const std::string&) override {
    return std::nullopt;
  }
  void Message(const std::string&) override {}
};

// The controller is built from map, ui and dir, so these have to be declared before it. Zone 1
// exists from the start, which makes Castle zone 2 and Town zone 3.
struct Rig {
  tessel::test::TempDir dir;
  TMap map;
  NoUi ui;
  tessel::ZoneController zones{map, ui, dir.path()};
  tessel::MapDirections dirs = tessel::StandardDirections();
  TRoom* start;
  TRoom* east;
  Rig() {
    zones.Master().AddZone("Castle", "");
    zones.Master().AddZone("Town", "");
    zones.SwitchZone(1, 0);
    start = map.RoomAt(0);
    start->Name = "Start";
    east = tessel::test::Grow(map, start, tessel::kDirEast);
    east->Name = "East";
    east->ShortName = "gate";
    // Calls with an empty room argument act on this room.
    map.SetLocation(start->X, start->Y, start->Z, start);
    map.Modified = false;
  }
  // The script arguments count from 1, so an empty entry is put at index 0 before the call.
  std::string Room(int number, std::vector<std::string> args) {
    args.insert(args.begin(), "");
    auto r = tessel::MapRoomFunction(map, zones, dirs, number, args);
    return r ? *r : "<none>";
  }
  std::string Zone(int number, std::vector<std::string> args) {
    args.insert(args.begin(), "");
    auto r = tessel::MapZoneFunction(zones, number, args);
    return r ? *r : "<none>";
  }
};

// The rows share one Rig and build on each other: "north" is set to -2 (unexplored) and "up" is
// first linked to room 1, then removed with -1. Numbers are forced into range: for 134, 0 gives 1
// and 300 gives 255, while text that is no number, or too large for 32 bits, gives 1. A type of 63
// (0x3F) loses its upper two bits and becomes 15, but 129 (0x81) keeps the 0x80 bit.
TEST(MapScript, RoomFunctionTable) {
  struct Case {
    int number;
    std::vector<std::string> args;
    std::string result;
  };
  const Case cases[] = {
      {140, {""}, "Start"},  // the location
      {140, {"0"}, "Start"},
      {140, {"1"}, "East"},
      {140, {"gate"}, "East"},
      {140, {"GATE", "Gatehouse"}, "Gatehouse"},
      {140, {"7"}, "<none>"},
      {140, {"nowhere"}, "<none>"},
      {139, {"", "63"}, "15"},    // the type keeps its four bits
      {139, {"", "129"}, "129"},  // water, "Do not enter"
      {134, {"", "0"}, "1"},      // a cost of 0 would break the walk
      {134, {"", "300"}, "255"},
      {134, {"", "-"}, "1"},
      {134, {"", "99999999999"}, "1"},
      {134, {"", "7"}, "7"},
      {142, {"", "300"}, "255"},
      {145, {"", "-4"}, "0"},
      {137, {"", "1"}, "1"},
      {137, {"", "0"}, "0"},
      {133, {"", "open door"}, "open door"},
      {138, {"1"}, "gate"},
      {144, {"gate"}, "1"},
      {141, {"", "e"}, "1"},
      {141, {"", "north", "-2"}, "-2"},
      {141, {"", "up", "gate"}, "1"},
      {141, {"", "up", "-1"}, "-1"},
      {141, {"", "sideways"}, "<none>"},
      {188, {"gate"}, "e"},
      {188, {""}, ""},
      {146, {"", "nowhere", "1"}, "0 0"},
      {999, {""}, "<none>"},
  };
  Rig r;
  for (const Case& c : cases) EXPECT_EQ(r.Room(c.number, c.args), c.result) << c.number;
  EXPECT_TRUE(r.map.Modified);
  EXPECT_TRUE(r.start->IsCrossed());
  // The -2 written by the table is stored as a link to the map's shared unexplored room, not as a
  // number.
  EXPECT_EQ(r.start->GetExit(tessel::kDirNorth), r.map.UnexploredRoom());
}

TEST(MapScript, LinksToPortalsExitsAndTeleports) {
  Rig r;
  r.start->SetExit(tessel::kDirUp, r.map.UnexploredRoom());
  // The list follows the order of the directions, not the order in which the exits were added.
  EXPECT_EQ(r.Room(136, {""}), "e|u");
  // A room without a name keeps its exits when more are added.
  TRoom* bare = tessel::test::Grow(r.map, r.east, tessel::kDirEast);
  EXPECT_EQ(r.Room(136, {"2", "north"}), "n|w");

  // Links to the first and second portal read like no exit and unexplored.
  TRoom* p0 = tessel::test::Grow(r.map, r.start, tessel::kDirSouth);
  TRoom* p1 = tessel::test::Grow(r.map, r.start, tessel::kDirWest);
  r.map.ConvertRoomToPortal(p0, 2, 0);
  r.map.ConvertRoomToPortal(p1, 2, 1);
  EXPECT_EQ(r.Room(141, {"", "s"}), "-1");
  EXPECT_EQ(r.Room(141, {"", "w"}), "-2");
  (void)bare;

  // Teleport entries: set by room number or short name, zone given or the
  // current one; a portal's negative number is refused.
  r.start->SetTeleportName(0, "recall");
  // The reply is room number, then zone. The command is found regardless of case, and without a
  // zone argument the current zone 1 is used.
  EXPECT_EQ(r.Room(146, {"", "RECALL", "1", "2"}), "2 1");
  EXPECT_EQ(r.Room(146, {"", "recall", "gate"}), "1 1");
  // Portals count downwards from -1, so this names the first portal, p0.
  r.map.RoomByNumber(-1)->ShortName = "dock";
  std::vector<std::string> args = {"", "", "recall", "dock"};
  std::string message;
  // Called directly because the Rig's helper does not pass the message argument. The refused link
  // leaves the entry at the "1 1" set before.
  auto res = tessel::MapRoomFunction(r.map, r.zones, r.dirs, 146, args, &message);
  ASSERT_TRUE(res);
  EXPECT_EQ(*res, "1 1");
  EXPECT_FALSE(message.empty());
}

// Zone numbers start at 1, so both 0 and 9 are out of range and give no result. An empty argument
// means the current zone.
TEST(MapScript, ZoneFunctions) {
  Rig r;
  EXPECT_EQ(r.Zone(198, {""}), "untitled");
  EXPECT_EQ(r.Zone(199, {""}), "1");
  EXPECT_EQ(r.Zone(198, {"3"}), "Town");
  EXPECT_EQ(r.Zone(198, {"9"}), "<none>");
  EXPECT_EQ(r.Zone(198, {"0"}), "<none>");
  // Reset so that the check below shows the rename itself marking the master map as changed.
  r.zones.MasterModified = false;
  EXPECT_EQ(r.Zone(198, {"2", "Keep"}), "Keep");
  EXPECT_TRUE(r.zones.MasterModified);
  EXPECT_EQ(r.zones.FindZone("keep"), 2);
}

}  // namespace
