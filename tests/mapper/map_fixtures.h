#pragma once

// The fixture zones kept as files under tests/data/mapper/. They are built
// here and written by the program; a test checks that the files are still
// exactly what the program writes. With TESSEL_WRITE_MAP_FIXTURES=1 in the
// environment that test writes them (and the fuzz corpus) afresh instead.

#include <string>
#include <vector>

#include "mapper/map.h"

namespace tessel::test {

// A castle zone: rooms of every type, a crossed room, exits in every
// direction, a one-way exit, unexplored exits, a portal into zone 2, a
// teleport entry, every text field, and an empty room and line slot.
void BuildCastle(TMap& map);
// A town zone with a portal back into room 0 of zone 1.
void BuildTown(TMap& map);
// Gate House, east to Road, east to Bridge, north to Tower ("tower").
void BuildRoad(TMap& map);

struct MapFixture {
  std::string file;  // under tests/data/mapper/
  void (*build)(TMap&);
};
const std::vector<MapFixture>& MapFixtures();
std::string MapFixturePath(const std::string& file);

}  // namespace tessel::test
