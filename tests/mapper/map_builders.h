#pragma once

// Small helpers for building zones in tests, and the invariants every zone
// keeps whatever was done to it.

#include <string>

#include "mapper/map.h"

namespace tessel::test {

// The room now at the cell (placing one when the cell is empty).
TRoom* AddRoom(TMap& map, int x, int y, int z = 0);
// a's exit d leads to b; with both, b's reverse exit leads back. For a
// compass step between rooms one room step apart, the line cell between
// them is drawn too.
void Connect(TMap& map, TRoom* a, int d, TRoom* b, bool both = true);
// A room one room step from a in direction d, connected both ways.
TRoom* Grow(TMap& map, TRoom* a, int d);

// Empty when the zone holds together; else what is wrong:
// - no two elements share a cell, and every element's Index is its slot;
// - the neighbour links are symmetric and equal what the positions give;
// - every exit leads to a live element of the zone or the unexplored room;
// - the selection and location elements are live or none.
std::string CheckInvariants(const TMap& map);

}  // namespace tessel::test
