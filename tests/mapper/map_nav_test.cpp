/*
 * Checks how direction words and exit texts are read, how rooms are looked up and how walks are
 * found. A walk comes back as a string with one direction letter for each step, empty when no step
 * can be taken, so whole routes compare as text. The path tests first use small maps whose best
 * route can be worked out by hand, then compare random maps with a separate search and time a long
 * corridor.
 */
#include "mapper/map_nav.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <random>

#include "mapper/map.h"
#include "mapper/map_dump.h"
#include "tests/mapper/map_builders.h"

namespace {

using tessel::MapDirections;
using tessel::TExit;
using tessel::TMap;
using tessel::TRoom;
using tessel::test::AddRoom;
using tessel::test::Connect;
using tessel::test::Grow;

const MapDirections kDirs = tessel::StandardDirections();

std::string Walk(TMap& map, const TRoom* from, const TRoom* to) {
  return tessel::WalkPath(map, from->X, from->Y, from->Z, to->X, to->Y, to->Z, kDirs);
}

TEST(DirectionWords, DirectionOf) {
  // An entry holds a letter, its words divided by bars, and a direction number. The letter 'p' is
  // none of its own entry's words, so the cases can tell letter and word apart.
  const MapDirections dirs = {{'n', "n|North", tessel::kDirNorth},
                              {'p', "ne|northeast", tessel::kDirNorthEast},
                              {'x', "n||x", tessel::kDirUp}};
  struct Case {
    std::string word;
    int dir;
    char letterIn;
    int expected;
    char letterOut;
  };
  // A word must match in full, ignoring case; "nort" leaves direction and letter as passed in. An
  // empty word switches to lookup by direction, where 1 gives 'p', and with direction 10 to lookup
  // by letter, where 'p' gives 1. It must not match the empty word in "n||x".
  for (const Case& c :
       {Case{"north", 10, 0, 0, 'n'}, Case{"NORTH", 10, 0, 0, 'n'},
        Case{"northeast", 10, 0, 1, 'p'}, Case{"nort", 10, '?', 10, '?'}, Case{"", 1, 0, 1, 'p'},
        Case{"", 10, 'p', 1, 'p'}, Case{"", 10, 'z', 10, 'z'}, Case{"x", 10, 0, 8, 'x'}}) {
    char letter = c.letterIn;
    EXPECT_EQ(tessel::DirectionOf(dirs, c.word, c.dir, letter), c.expected) << c.word;
    EXPECT_EQ(letter, c.letterOut) << c.word;
  }
}

TEST(DirectionWords, ParseExitsAndExitString) {
  TMap map;
  TRoom* room = map.RoomAt(0);
  room->Name = "Hall";
  // The text tells that an exit is there but not where it leads, so each named direction points to
  // the unexplored room.
  tessel::ParseExits(map, room, -1, "Exits: north, east and up.", kDirs);
  for (int d = 0; d < 10; ++d)
    EXPECT_EQ(room->GetExit(d) != nullptr, d == 0 || d == 2 || d == 8) << d;
  EXPECT_EQ(room->GetExit(0), map.UnexploredRoom());

  // The third argument of ParseExits and ExitString picks an entry here, and a value of 1 means
  // single letters. "NEU" is then north, east and up, with no north-east exit, while -1 works with
  // whole words.
  map.Parse.ExitTypes[1] = 1;
  TRoom single;
  single.Name = "x";
  tessel::ParseExits(map, &single, 1, "NEU", kDirs);
  for (int d = 0; d < 10; ++d) EXPECT_EQ(single.GetExit(d) != nullptr, d == 0 || d == 2 || d == 8);

  // Exits already set stay; a text names only what it names.
  TRoom* east = Grow(map, room, tessel::kDirEast);
  tessel::ParseExits(map, room, -1, "east south", kDirs);
  EXPECT_EQ(room->GetExit(tessel::kDirEast), east);
  EXPECT_EQ(room->GetExit(tessel::kDirSouth), map.UnexploredRoom());
  EXPECT_EQ(room->GetExit(tessel::kDirNorth), map.UnexploredRoom());

  // An empty command word matches nothing.
  TRoom blank;
  blank.Name = "x";
  tessel::ParseExits(map, &blank, -1, ", ,", {{'n', "n||north", 0}});
  for (int d = 0; d < 10; ++d) EXPECT_EQ(blank.GetExit(d), nullptr);

  TRoom two;
  two.SetExit(tessel::kDirNorth, map.UnexploredRoom());
  two.SetExit(tessel::kDirEast, map.UnexploredRoom());
  EXPECT_EQ(tessel::ExitString(map, &two, -1, kDirs), "north east");
  EXPECT_EQ(tessel::ExitString(map, &two, 1, kDirs), "ne");
}

TEST(RoomLookup, ByShortNameAndByParsedRoom) {
  TMap map;
  TRoom* a = map.RoomAt(0);
  TRoom* b = Grow(map, a, tessel::kDirEast);
  b->ShortName = "temple";
  EXPECT_EQ(tessel::FindRoomByName(map, "Temple"), b);
  // Room a has no short name, so an empty search has to be refused or it would find a.
  EXPECT_EQ(tessel::FindRoomByName(map, ""), nullptr);

  a->Name = "Square";
  a->Desc = std::string(255, 'x') + "tail one";
  b->Name = "Temple";
  TRoom scratch;
  scratch.Name = "Square";
  scratch.Desc = std::string(255, 'x') + "tail two";  // differs after 255 characters
  EXPECT_EQ(tessel::MatchRoom(map, scratch), a);
  // An empty name in the searched room is not compared, nor is an empty description on the map. So
  // b fits although it is called "Temple", while a is ruled out by its description.
  scratch.Name = "";
  scratch.Desc = "other";
  b->Desc = "";
  EXPECT_EQ(tessel::MatchRoom(map, scratch), b);  // empty name, empty description
  scratch.Name = "Nowhere";
  EXPECT_EQ(tessel::MatchRoom(map, scratch), nullptr);
}

TEST(PathFinding, WalkTable) {
  {  // equal labels: the lower direction wins
    TMap map;
    TRoom* s = map.RoomAt(0);
    TRoom* n = Grow(map, s, tessel::kDirNorth);
    TRoom* e = Grow(map, s, tessel::kDirEast);
    TRoom* ne = Grow(map, n, tessel::kDirEast);
    Connect(map, e, tessel::kDirNorth, ne);
    // Both ways take two steps. The result is the letters n and e, one for each step, not the
    // north-east direction.
    EXPECT_EQ(Walk(map, s, ne), "ne");
  }
  {  // a "Do not enter" room on the only path: the walk stops before it
    TMap map;
    TRoom* s = map.RoomAt(0);
    TRoom* a = Grow(map, s, tessel::kDirEast);
    TRoom* b = Grow(map, a, tessel::kDirEast);
    TRoom* t = Grow(map, b, tessel::kDirEast);
    b->SetCrossed(true);
    EXPECT_EQ(Walk(map, s, t), "e");
  }
  {  // water only with Swim
    TMap map;
    TRoom* s = map.RoomAt(0);
    TRoom* w = Grow(map, s, tessel::kDirEast);
    TRoom* t = Grow(map, w, tessel::kDirEast);
    w->SetRoomType(TRoom::kWater);
    EXPECT_EQ(Walk(map, s, t), "");
    map.Swim = true;
    EXPECT_EQ(Walk(map, s, t), "ee");
  }
  {  // a cheaper long way beats a costly short one; unexplored exits are no way
    TMap map;
    TRoom* s = map.RoomAt(0);
    TRoom* mid = Grow(map, s, tessel::kDirEast);
    TRoom* t = Grow(map, mid, tessel::kDirEast);
    // The room between now costs 10 against 3 for the three rooms of the detour, so the longer
    // walk wins. At a cost of 2, set further down, the short way is cheaper again.
    mid->Cost = 10;
    TRoom* a = Grow(map, s, tessel::kDirSouth);
    TRoom* b = Grow(map, a, tessel::kDirEast);
    TRoom* c = Grow(map, b, tessel::kDirEast);
    Connect(map, c, tessel::kDirNorth, t);
    s->SetExit(tessel::kDirNorth, map.UnexploredRoom());
    EXPECT_EQ(Walk(map, s, t), "seen");
    mid->Cost = 2;
    EXPECT_EQ(Walk(map, s, t), "ee");
  }
  {  // one-way passage, and a map with a cycle
    TMap map;
    TRoom* s = map.RoomAt(0);
    TRoom* a = AddRoom(map, 258, 256);
    TRoom* t = AddRoom(map, 260, 256);
    Connect(map, s, tessel::kDirEast, a, false);
    Connect(map, a, tessel::kDirEast, t, false);
    TRoom* u = Grow(map, t, tessel::kDirSouth);
    // u is not in line with s on the grid, yet its west exit leads there: walks follow exits, not
    // coordinates.
    Connect(map, u, tessel::kDirWest, s, false);
    EXPECT_EQ(Walk(map, s, t), "ee");
    EXPECT_EQ(Walk(map, t, s), "sw");
  }
  {  // a cost of 0 read from outside is taken as 1, so the walk ends
    TMap map;
    TRoom* s = map.RoomAt(0);
    TRoom* a = Grow(map, s, tessel::kDirEast);
    TRoom* t = Grow(map, a, tessel::kDirEast);
    // Writing the field directly bypasses SetCost, which would have raised 0 to 1.
    a->Cost = 0;
    t->Cost = 0;
    EXPECT_EQ(Walk(map, s, t), "ee");
  }
  {  // a step without a direction entry ends the walk there
    TMap map;
    TRoom* s = map.RoomAt(0);
    TRoom* a = Grow(map, s, tessel::kDirEast);
    TRoom* t = Grow(map, a, tessel::kDirUp);
    const MapDirections noUp = {{'e', "e|east", tessel::kDirEast}};
    EXPECT_EQ(tessel::WalkPath(map, s->X, s->Y, s->Z, t->X, t->Y, t->Z, noUp), "e");
  }
  {  // no room in a cell
    TMap map;
    EXPECT_EQ(tessel::WalkPath(map, 256, 256, 0, 0, 0, 0, kDirs), "");
  }
}

TEST(PathFinding, PortalReferencesAndNames) {
  TMap map;
  TRoom* s = map.RoomAt(0);
  TRoom* road = Grow(map, s, tessel::kDirEast);
  TExit* portal = map.ConvertRoomToPortal(road, 2, 12);
  TRoom* inn = Grow(map, s, tessel::kDirSouth);
  inn->ShortName = "inn";
  // PathToRoom starts from the location, so it has to be on s for the one-step answers below.
  map.SetLocation(s->X, s->Y, s->Z, s);
  auto zones = [](int z) -> std::optional<std::string> {
    if (z == 2) return "Castle";
    if (z == 3) return "Level 2";
    return std::nullopt;
  };
  EXPECT_EQ(tessel::FindPathTarget(map, "[ Castle 12 ]", zones), portal);
  EXPECT_EQ(tessel::PathToRoom(map, "[ Castle 12 ]", kDirs, zones), "e");
  EXPECT_EQ(tessel::FindPathTarget(map, "[ Castle -1 ]", zones), nullptr);
  EXPECT_EQ(tessel::FindPathTarget(map, "[ Castle 13 ]", zones), nullptr);
  portal->ZoneNum = 3;
  portal->ZoneRoom = 5;
  // Only the last number is the room; everything before it is the zone name, which here ends in a
  // number itself.
  EXPECT_EQ(tessel::FindPathTarget(map, "[ Level 2 5 ]", zones), portal);
  EXPECT_EQ(tessel::PathToRoom(map, "INN", kDirs, zones), "s");
  EXPECT_EQ(tessel::PathToRoom(map, "nowhere", kDirs, zones), "");
}

// A grid of rooms with random exits, walked by the map and by a plain
// breadth-first search from the destination over the same exits; with every
// room costing 1 both must agree letter for letter.
TEST(PathFinding, AgreesWithABreadthFirstSearch) {
  const int size = 7;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    std::mt19937 rng(seed);
    TMap map;
    map.DeleteElement(map.RoomAt(0), nullptr, false);
    std::vector<TRoom*> grid(size * size);
    // Cells are two apart as usual, but the exits are set directly and no lines are drawn, since
    // the walk needs only exits.
    for (int i = 0; i < size * size; ++i) grid[i] = AddRoom(map, 2 * (i % size), 2 * (i / size));
    // exits[i][d]: the room index exit d of room i leads to, or -1.
    std::vector<std::array<int, 10>> exits(size * size);
    for (auto& e : exits) e.fill(-1);
    for (int i = 0; i < size * size; ++i)
      for (int d = 0; d < 8; ++d) {
        const auto& s = tessel::kMapDirSteps[d];
        const int x = i % size + s.dx, y = i / size + s.dy;
        if (x < 0 || y < 0 || x >= size || y >= size || rng() % 3 != 0) continue;
        exits[i][d] = y * size + x;
        grid[i]->SetExit(d, grid[exits[i][d]]);
      }
    const int from = static_cast<int>(rng() % (size * size));
    const int to = static_cast<int>(rng() % (size * size));

    // dist[r] is the number of steps from room r to the destination, or -1 if it cannot be
    // reached. Exits may be one-way, so the search runs backwards, looking for rooms with an exit
    // into t.
    std::vector<int> dist(size * size, -1);
    std::deque<int> queue{to};
    dist[to] = 0;
    while (!queue.empty()) {
      const int t = queue.front();
      queue.pop_front();
      for (int r = 0; r < size * size; ++r)
        for (int d = 0; d < 10; ++d)
          if (exits[r][d] == t && dist[r] < 0) {
            dist[r] = dist[t] + 1;
            queue.push_back(r);
          }
    }
    std::string expected;
    // An unreachable start has -1 and gives an empty walk. Otherwise some exit leads to a room one
    // step nearer, so best is found each time and the loop ends.
    for (int at = from; at != to && dist[from] > 0;) {
      int best = -1;
      for (int d = 0; d < 10; ++d) {
        const int t = exits[at][d];
        // The strict comparison keeps the first of equal exits, the same lower-direction rule the
        // map's walk follows; with <= the letters would differ on ties.
        if (t >= 0 && dist[t] >= 0 && (best < 0 || dist[t] < dist[exits[at][best]])) best = d;
      }
      char letter = 0;
      tessel::DirectionOf(kDirs, "", best, letter);
      expected += letter;
      at = exits[at][best];
    }
    EXPECT_EQ(Walk(map, grid[from], grid[to]), expected) << "seed " << seed;
  }
}

TEST(PathFinding, LongCorridorsAnswerQuickly) {
  TMap map;
  TRoom* s = map.RoomAt(0);
  // Moves the start room from x 256 to -1744, so the corridor, two cells for each room, ends at
  // 2256.
  map.RenumberLevel(-2000, 0, 0);
  TRoom* at = s;
  for (int i = 0; i < 2000; ++i) at = Grow(map, at, tessel::kDirEast);
  // The clock starts after the corridor is built, so the limit covers the walk alone.
  const auto start = std::chrono::steady_clock::now();
  const std::string walk = Walk(map, s, at);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(walk, std::string(2000, 'e'));
}

}  // namespace
