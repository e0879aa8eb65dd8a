#pragma once

// The map window's hand edits that need no window: moving the selected room
// a room step (merging it with a room already there), the scale that fits
// the map around the selection into a client area, and which element a
// link may lead to.

#include <functional>

#include "mapper/map.h"

namespace tessel {

// The selected room takes what the other room has and it lacks: every exit
// it has none (or an unexplored one) for, with the room behind such an exit
// led back to it where that room's reverse exit led to the other room; the
// other room's name and short name when not empty, its description, notes
// and enter command when present, its "Do not enter" flag, type, mark
// counts and cost. The other room is then deleted.
void MergeRooms(TMap& map, TRoom& keep, TRoom& other);

// Moves the selected element one room step in direction d (0-9). When a
// room or portal lies where it would land, ask("Merge with existing room ? ")
// answers 1 yes, 0 no, -1 cancel: cancel moves nothing, yes merges it into
// the selected room first. False when nothing moved.
bool MoveSelection(TMap& map, int d, const std::function<int(const std::string&)>& ask);

// The scale at which the map's extent around the selection fits a client
// area.
int FitScale(const TMap& map, int clientWidth, int clientHeight);

// What a link made by clicking a cell leads to: the room or portal there,
// none for an empty cell; a line cell cannot be the end of an exit (false).
bool LinkTargetAt(const TMap& map, int x, int y, int z, TRoom*& target);

}  // namespace tessel
