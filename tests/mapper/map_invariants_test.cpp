// Random edits of a zone, checked after every step against the invariants a
// zone keeps, and against a save and reload.

#include <gtest/gtest.h>

#include <random>

#include "mapper/map.h"
#include "mapper/map_dump.h"
#include "tests/mapper/map_builders.h"

namespace {

using tessel::TMap;
using tessel::TMapIcon;
using tessel::TRoom;
using tessel::test::CheckInvariants;

// Gathers the filled slots of all three lists and picks one with equal chance.
TMapIcon* RandomElement(TMap& map, std::mt19937& rng) {
  std::vector<TMapIcon*> all;
  for (auto& r : map.Rooms())
    if (r) all.push_back(r.get());
  for (auto& p : map.Portals())
    if (p) all.push_back(p.get());
  for (auto& d : map.Dirs())
    if (d) all.push_back(d.get());
  // For an empty vector size() - 1 would wrap around to the largest size_t.
  if (all.empty()) return nullptr;
  return all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(rng)];
}

// Draws until a room or portal turns up. Null after 20 draws can be bad luck as well as a zone
// without rooms, so callers take it as nothing to do.
TRoom* RandomRoom(TMap& map, std::mt19937& rng) {
  for (int tries = 0; tries < 20; ++tries) {
    TMapIcon* e = RandomElement(map, rng);
    if (e && e->IsRoomLike()) return static_cast<TRoom*>(e);
  }
  return nullptr;
}

// One random edit; returns what it did, for the failure message.
std::string RandomEdit(TMap& map, std::mt19937& rng) {
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  // A block of 13 by 13 cells on three levels around the first room at (256, 256, 0), small enough
  // for edits to meet each other.
  const int x = 250 + pick(13), y = 250 + pick(13), z = pick(3) - 1;
  switch (pick(9)) {
    case 0:
    case 1: {
      TRoom* from = RandomRoom(map, rng);
      if (!from) return "nothing";
      const int d = pick(10);
      const auto& s = tessel::kMapDirSteps[d];
      // Rooms stand two cells apart on a level, which leaves a cell for the line, but only one
      // apart between levels. The target cell may already hold something other than a room, hence
      // the test before connecting.
      TMapIcon* to = map.PlaceElement(from->X + 2 * s.dx, from->Y + 2 * s.dy, from->Z + s.dz, 256);
      if (to && to->IsRoomLike()) tessel::test::Connect(map, from, d, static_cast<TRoom*>(to));
      return "grow " + std::to_string(d);
    }
    case 2:
      map.PlaceDir(x, y, z, pick(2) ? -1 : 1 + pick(255));
      return "line";
    case 3: {
      TMapIcon* e = RandomElement(map, rng);
      map.DeleteElement(e, pick(2) ? map.UnexploredRoom() : nullptr, pick(2) == 1);
      return "delete";
    }
    case 4:
    case 5: {
      TMapIcon* e = RandomElement(map, rng);
      if (!e) return "nothing";
      const int d = pick(10);
      const auto& s = tessel::kMapDirSteps[d];
      map.ShiftMap(e->X, e->Y, e->Z, s.dx, s.dy, s.dz, tessel::AxisBits(d));
      return "shift " + std::to_string(d);
    }
    case 6: {
      TRoom* r = RandomRoom(map, rng);
      if (!r) return "nothing";
      if (r->IsPortal())
        map.ConvertPortalToRoom(static_cast<tessel::TExit*>(r));
      else
        map.ConvertRoomToPortal(r, pick(3), pick(5));
      return "convert";
    }
    case 7:
      map.RenumberLevel(pick(3) - 1, pick(3) - 1, pick(3) - 1);
      return "renumber";
    default:
      map.SetLocation(x, y, z, nullptr);
      return "locate";
  }
}

TEST(MapInvariants, HoldAfterRandomEditsAndSurviveASaveAndReload) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::mt19937 rng(seed);
    TMap map;
    std::string history;
    for (int step = 0; step < 150; ++step) {
      history += RandomEdit(map, rng) + "; ";
      // Checking after each edit makes the last entry of history the one that broke a rule.
      const std::string problems = CheckInvariants(map);
      ASSERT_EQ(problems, "") << "seed " << seed << " after " << history << "\n"
                              << tessel::DumpZone(map);
    }
    const std::string bytes = map.MapFileBytes();
    TMap reread;
    reread.LoadMapBytes(bytes, "random");
    ASSERT_EQ(CheckInvariants(reread), "") << "seed " << seed;
    EXPECT_EQ(reread.MapFileBytes(), bytes) << "seed " << seed;
  }
}

TEST(MapInvariants, ALongCorridorShiftsInOnePiece) {
  TMap map;
  TRoom* at = map.RoomAt(0);
  map.RenumberLevel(-20000, 0, 0);
  // The last room ends up at -19744 + 2 * 9999 = 254.
  for (int i = 1; i < 10000; ++i) at = tessel::test::Grow(map, at, tessel::kDirEast);
  TRoom* first = map.RoomAt(0);
  const int lastX = at->X;
  // 0x44 stands for east and west, bits 2 and 6. One step moves rooms by two cells, their spacing,
  // so the first goes from -19744 to -19742. The last is joined to it through 9998 other rooms and
  // must move just as far.
  map.ShiftMap(first->X, first->Y, first->Z, 1, 0, 0, 0x44);
  EXPECT_EQ(at->X, lastX + 2);
  EXPECT_EQ(first->X, -20000 + 256 + 2);
  EXPECT_EQ(CheckInvariants(map), "");
}

}  // namespace
