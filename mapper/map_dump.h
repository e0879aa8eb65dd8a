#pragma once

// A zone as readable text, for the tools and for test failure messages.
// The format is stable; tests and reviewers rely on it:
//
//   version=120
//   display Scale=5 LineWidth=1 RoomWidth=1 RoomColor=0xFFFFFF ...
//   BriefMode=0 ConfirmRoom=1 RoomCounter=2
//   selection=(256,256,0) R0
//   location=(256,256,0) R0
//   R0 (256,256,0) name="Temple" short="" flags=0x0000 cost=1 reload=1 mobs=0 objs=0 dist=0
//     desc="..."                 (only when not empty; also notes= and enter=)
//     exits E:R1 N:?             (only the set exits, in direction order)
//     neighbours E:L0            (only the linked cells)
//   P0 ... zone=2 zoneroom=5
//   L0 (257,256,0) lines=0x44 dist=0
//   R5 empty
//
// Elements are named R (room), P (portal) and L (line cell) with their slot;
// "?" is the unexplored room.

#include <string>

#include "mapper/map.h"

namespace tessel {

// "R3", "P0", "L7", "?"; "-" for none.
std::string ElementName(const TMap& map, const TMapIcon* e);
std::string DumpZone(const TMap& map);

}  // namespace tessel
