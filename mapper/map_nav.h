#pragma once

// Between the map's directions and the words and speedwalk letters of the
// game and the user: the session's direction list, exit lines of the game,
// the exit text of a room, finding rooms, and the shortest walk between two
// rooms as speedwalk letters.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mapper/map.h"

namespace tessel {

class PrefData;

// One entry of the session's direction list: the speedwalk letter, the map
// direction (0-9, 10 for none) and the command words ("n|north").
struct MapDirEntry {
  char letter = 0;
  std::string commands;
  int mapDirection = kDirNone;
};
using MapDirections = std::vector<MapDirEntry>;

// The direction list a new session starts with (n s e w u d, and p q m z
// for the diagonals).
MapDirections StandardDirections();
MapDirections DirectionsOf(const PrefData& settings);

// The map direction of the first entry that matches, its letter in letter;
// kDirNone when none matches (letter is then left as it was). An entry
// matches when dir is not kDirNone and equals its map direction; or, for an
// empty word and kDirNone, when its letter equals letter; or when the word
// (not empty) is one of its command words, ignoring letter case.
int DirectionOf(const MapDirections& dirs, std::string_view word, int dir, char& letter);

// Adds unexplored exits for the directions an exit text names. profile -1
// reads whole words, 0-2 the parse profile's exit type. Exits already set
// never change. A room without a name loses all its exits first, unless
// keepExits.
void ParseExits(TMap& map, TRoom* room, int profile, std::string_view text,
                const MapDirections& dirs, bool keepExits = false);
// The room's exits as the game would show them: the longest command word of
// each set exit, joined by blanks ("north east"), or the one-character words
// joined by nothing ("ne") in single-character mode. At most 255 characters.
std::string ExitString(const TMap& map, const TRoom* room, int profile, const MapDirections& dirs);

// The first room, else the first portal, whose short name equals the text
// ignoring letter case; none for an empty text.
TRoom* FindRoomByName(const TMap& map, std::string_view text);
// The first room, else the first portal, that agrees with a parsed room: the
// names are equal (or the parsed name is empty) and the descriptions are
// equal (or the element's is empty), comparing the first 255 characters.
TRoom* MatchRoom(const TMap& map, const TRoom& scratch);

// The shortest walk from the room in the first cell to the room in the
// second, as speedwalk letters; empty when either cell holds no room or no
// step can be made. Each room costs its Cost to enter; a "Do not enter"
// room, a water room without Swim and a fly room without Fly cost 999 and
// end the walk before them. Between equally short walks the lower direction
// number wins at each step. One-way exits are followed. The labels are left
// in the elements' Distance. A step whose direction has no entry in the list
// ends the walk there.
std::string WalkPath(TMap& map, int x1, int y1, int z1, int x2, int y2, int z2,
                     const MapDirections& dirs);

// The zone name of a master map zone number; none when there is no such
// zone.
using ZoneNameLookup = std::function<std::optional<std::string>(int zone)>;

// The walk from the location to a room named by its short name, or by a
// portal reference "[ zone-name room-number ]" (the portal that leads to
// that room of that zone). Empty when there is no such room or no walk.
std::string PathToRoom(TMap& map, std::string_view text, const MapDirections& dirs,
                       const ZoneNameLookup& zoneName);
// The element a PathToRoom text names; none when there is none.
TRoom* FindPathTarget(const TMap& map, std::string_view text, const ZoneNameLookup& zoneName);

}  // namespace tessel
