/*
 * Turns exit texts into room exits and back, and finds the cheapest walk across a map as a string
 * of speedwalk letters. Translations between words, directions and letters go through DirectionOf
 * and the caller's direction list, where the first matching entry wins, so the order of that list
 * matters. PathToRoom joins the pieces: FindPathTarget resolves a text to an element, and WalkPath
 * then walks from the map's current location to that element's coordinates. ParseExits changes the
 * room and may mark the map modified, while WalkPath overwrites the Distance of the map's
 * elements.
 */
#include "mapper/map_nav.h"

#include <limits>
#include <queue>
#include <utility>

#include "core/pref_data.h"
#include "core/strings.h"

namespace tessel {

namespace {

bool IsLower(char c) {
  return c >= 'a' && c <= 'z';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Profiles outside the range, -1 among them, count as whole-word mode instead of indexing
// ExitTypes out of bounds.
bool ProfileSingleChar(const TMap& map, int profile) {
  return profile >= 0 && profile < kParseProfiles && map.Parse.ExitTypes[profile] == 1;
}

bool IsCommandWord(std::string_view commands, std::string_view word) {
  std::size_t start = 0;
  // Without a further '|' the word runs to the end of the text; start then becomes size + 1 and
  // ends the loop. An empty list still yields one empty word, so a caller must rule out an empty
  // word first, as DirectionOf does.
  while (start <= commands.size()) {
    std::size_t end = commands.find('|', start);
    if (end == std::string_view::npos) end = commands.size();
    if (SameText(commands.substr(start, end - start), word)) return true;
    start = end + 1;
  }
  return false;
}

bool SameFirst255(std::string_view a, std::string_view b) {
  return a.substr(0, kShortTextMax) == b.substr(0, kShortTextMax);
}

}  // namespace

// The letters are for walks only: a word is compared with the command words, so ParseExits knows
// "ne" but not "p".
MapDirections StandardDirections() {
  return {{'n', "n|north", kDirNorth},
          {'s', "s|south", kDirSouth},
          {'e', "e|east", kDirEast},
          {'w', "w|west", kDirWest},
          {'u', "u|up", kDirUp},
          {'d', "d|down", kDirDown},
          {'p', "ne|northeast", kDirNorthEast},
          {'q', "nw|northwest", kDirNorthWest},
          {'m', "se|southeast", kDirSouthEast},
          {'z', "sw|southwest", kDirSouthWest}};
}

MapDirections DirectionsOf(const PrefData& settings) {
  MapDirections dirs;
  for (int i = 0; i < settings.Directions.Count(); ++i) {
    DirectionInfo info = settings.GetDirection(i);
    dirs.push_back({info.letter, info.commands, info.mapDirection});
  }
  return dirs;
}

// Each entry is tried in full before the next, so with both dir and word given, an earlier entry
// that matches by word beats a later one that matches by direction. A matched entry may itself
// have no map direction; the result is then kDirNone although letter was set.
int DirectionOf(const MapDirections& dirs, std::string_view word, int dir, char& letter) {
  for (const MapDirEntry& entry : dirs) {
    bool hit = false;
    if (dir != kDirNone && entry.mapDirection == dir)
      hit = true;
    else if (word.empty() && dir == kDirNone && entry.letter == letter)
      hit = true;
    else if (!word.empty() && IsCommandWord(entry.commands, word))
      hit = true;
    if (hit) {
      letter = entry.letter;
      return entry.mapDirection;
    }
  }
  return kDirNone;
}

void ParseExits(TMap& map, TRoom* room, int profile, std::string_view text,
                const MapDirections& dirs, bool keepExits) {
  if (!room) return;
  if (room->Name.empty() && !keepExits) room->Exits.fill(nullptr);
  const bool single = ProfileSingleChar(map, profile);
  std::string word;
  // Looks up the word gathered so far and starts a new one. It runs at every separator, so for
  // "north, up" the blank after the comma finds an empty word and does nothing.
  auto lookUp = [&] {
    if (word.empty()) return;
    char letter = 0;
    const int d = DirectionOf(dirs, word, kDirNone, letter);
    // Only an empty slot is filled, so a known exit is never replaced by the unexplored
    // placeholder, and Modified is set only on a real change.
    if (d >= 0 && d < kExitCount && !room->Exits[d]) {
      room->Exits[d] = map.UnexploredRoom();
      map.Modified = true;
    }
    word.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = LowerChar(text[i]);
    const bool letter = IsLower(c);
    if (letter && word.size() < 40) word += c;
    // A word ends at a non-letter, at the end of the text, or after each letter in
    // single-character mode, where "NSE" gives three lookups.
    if (!letter || i + 1 == text.size() || (single && letter)) lookUp();
  }
}

std::string ExitString(const TMap& map, const TRoom* room, int profile, const MapDirections& dirs) {
  if (!room) return {};
  const bool single = ProfileSingleChar(map, profile);
  std::string result;
  for (int d = 0; d < kExitCount; ++d) {
    if (!room->Exits[d]) continue;
    char letter = 0;
    if (DirectionOf(dirs, "", d, letter) == kDirNone) continue;
    const MapDirEntry* entry = nullptr;
    // The entry is found again by its letter, so when two entries share a letter, the words come
    // from the first of them.
    for (const MapDirEntry& e : dirs)
      if (LowerChar(e.letter) == LowerChar(letter)) {
        entry = &e;
        break;
      }
    if (!entry) continue;
    std::string best;
    std::string_view commands = entry->commands;
    std::size_t start = 0;
    while (start <= commands.size()) {
      std::size_t end = commands.find('|', start);
      if (end == std::string_view::npos) end = commands.size();
      std::string_view w = commands.substr(start, end - start);
      // In single-character mode "ne|northeast" has no word that fits, so a diagonal exit is left
      // out. Among words of equal length the first one stays.
      if (!w.empty() && (!single || w.size() == 1) && w.size() > best.size()) best = w;
      start = end + 1;
    }
    if (best.empty()) continue;
    if (!single && !result.empty()) result += ' ';
    result += best;
  }
  if (result.size() > kShortTextMax) result.resize(kShortTextMax);
  return result;
}

TRoom* FindRoomByName(const TMap& map, std::string_view text) {
  // An empty text would otherwise match the first room that has no short name.
  if (text.empty()) return nullptr;
  for (auto& r : map.Rooms())
    if (r && SameText(r->ShortName, text)) return r.get();
  for (auto& p : map.Portals())
    if (p && SameText(p->ShortName, text)) return p.get();
  return nullptr;
}

// The empty-text rules are not symmetric: an empty name counts as a wildcard on the parsed side,
// an empty description on the map's side. A parsed room with a description therefore does not
// match an element whose description differs, but does match one that has none.
TRoom* MatchRoom(const TMap& map, const TRoom& scratch) {
  auto agrees = [&](const TRoom& e) {
    return (scratch.Name.empty() || SameFirst255(e.Name, scratch.Name)) &&
           (e.Desc.empty() || SameFirst255(e.Desc, scratch.Desc));
  };
  for (auto& r : map.Rooms())
    if (r && agrees(*r)) return r.get();
  for (auto& p : map.Portals())
    if (p && agrees(*p)) return p.get();
  return nullptr;
}

std::string WalkPath(TMap& map, int x1, int y1, int z1, int x2, int y2, int z2,
                     const MapDirections& dirs) {
  // Rooms and portals get consecutive node numbers: rooms by slot, then
  // portals by slot.
  const auto& rooms = map.Rooms();
  const auto& portals = map.Portals();
  const std::size_t roomSlots = rooms.size();
  const std::size_t nodes = roomSlots + portals.size();
  // Relies on Index being the element's slot in its own list. With 10 room slots, the portal in
  // slot 2 is node 12, and roomOf turns 12 back into that portal.
  auto nodeOf = [&](const TRoom* r) {
    return r->IsPortal() ? roomSlots + r->Index : static_cast<std::size_t>(r->Index);
  };
  auto roomOf = [&](std::size_t n) -> TRoom* {
    return n < roomSlots ? rooms[n].get() : portals[n - roomSlots].get();
  };

  // Old labels are cleared before the cells are checked, so a call that finds no room still resets
  // them. Elements the search does not reach keep 0.
  for (auto& r : rooms)
    if (r) r->Distance = 0;
  for (auto& p : portals)
    if (p) p->Distance = 0;
  for (auto& l : map.Dirs())
    if (l) l->Distance = 0;

  TMapIcon* startCell = map.FindRoomAt(x1, y1, z1);
  TMapIcon* destCell = map.FindRoomAt(x2, y2, z2);
  if (!startCell || !destCell || !startCell->IsRoomLike() || !destCell->IsRoomLike()) return {};
  TRoom* start = static_cast<TRoom*>(startCell);
  TRoom* dest = static_cast<TRoom*>(destCell);

  constexpr std::uint32_t kBlockedCost = 999;
  constexpr std::uint32_t kNoLabel = std::numeric_limits<std::uint32_t>::max();
  auto blocked = [&](const TRoom* r) {
    const int type = r->GetRoomType();
    return r->IsCrossed() || (type == TRoom::kWater && !map.Swim) ||
           (type == TRoom::kFly && !map.Fly);
  };
  // The minimum of 1 makes labels fall strictly along a walk; rooms of cost 0 could let it go
  // round in a circle.
  auto cost = [&](const TRoom* r) -> std::uint32_t {
    return blocked(r) ? kBlockedCost : std::max<std::uint32_t>(1, r->Cost);
  };

  // Who leads where, turned around: the rooms with an exit into each room.
  std::vector<std::vector<std::uint32_t>> into(nodes);
  for (std::size_t n = 0; n < nodes; ++n) {
    const TRoom* r = roomOf(n);
    if (!r) continue;
    for (const TRoom* t : r->Exits)
      if (map.IsFollowed(t)) into[nodeOf(t)].push_back(static_cast<std::uint32_t>(n));
  }

  // A room's label is what it costs to enter it and walk on from it to the
  // destination.
  std::vector<std::uint32_t> label(nodes, kNoLabel);
  using Item = std::pair<std::uint32_t, std::uint32_t>;
  // Dijkstra's search run backwards from the destination over the reversed exits. With A leading
  // to B and B to the destination C, all of cost 1, the labels are C 1, B 2 and A 3.
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
  label[nodeOf(dest)] = cost(dest);
  queue.push({label[nodeOf(dest)], static_cast<std::uint32_t>(nodeOf(dest))});
  while (!queue.empty()) {
    auto [l, n] = queue.top();
    queue.pop();
    // The queue has no way to lower an entry, so a cheaper label is pushed again and the outdated
    // entry is skipped here.
    if (l != label[n]) continue;
    for (std::uint32_t from : into[n]) {
      const std::uint32_t through = l + cost(roomOf(from));
      if (through < label[from]) {
        label[from] = through;
        queue.push({through, from});
      }
    }
  }
  // Distance holds 16 bits, so larger labels are capped at 65535. The walk below reads the
  // uncapped labels.
  for (std::size_t n = 0; n < nodes; ++n)
    if (TRoom* r = roomOf(n); r && label[n] != kNoLabel)
      r->Distance = static_cast<std::uint16_t>(std::min<std::uint32_t>(label[n], 65535));

  std::string letters;
  TRoom* at = start;
  for (std::size_t steps = 0; at != dest && steps < nodes; ++steps) {
    int bestDir = -1;
    // Starting at kNoLabel with a strict comparison means a neighbour that cannot reach the
    // destination is never chosen.
    std::uint32_t best = kNoLabel;
    for (int d = 0; d < kExitCount; ++d) {
      const TRoom* t = at->Exits[d];
      if (!map.IsFollowed(t)) continue;
      const std::uint32_t l = label[nodeOf(t)];
      if (l < best) {
        best = l;
        bestDir = d;
      }
    }
    if (bestDir < 0) break;
    at = at->Exits[bestDir];
    // Blocked rooms carry labels too, so the walk may head for one when other ways cost more or do
    // not exist. It stops before the letter is added, leaving the walker in front of that room.
    // The starting room is not tested.
    if (blocked(at)) break;
    char letter = 0;
    if (DirectionOf(dirs, "", bestDir, letter) == kDirNone) break;
    letters += letter;
  }
  return letters;
}

TRoom* FindPathTarget(const TMap& map, std::string_view text, const ZoneNameLookup& zoneName) {
  // A text that begins like a portal reference is never tried as a short name, even when no portal
  // fits.
  if (text.size() >= 4 && text.substr(0, 2) == "[ ") {
    std::string_view inner = text.substr(2, text.size() - 4);
    std::size_t digits = inner.size();
    while (digits > 0 && IsDigit(inner[digits - 1])) --digits;
    const std::string_view number = inner.substr(digits);
    // For "[ Old Town 1234 ]" inner is "Old Town 1234", digits stops at 9 and the zone is the
    // first 8 characters, without the blank. Five digits at most keep stoi in range, and digits >
    // 0 keeps digits - 1 from wrapping.
    if (!number.empty() && number.size() <= 5 && digits > 0) {
      const int room = std::stoi(std::string(number));
      const std::string_view zone = inner.substr(0, digits - 1);
      for (auto& p : map.Portals()) {
        if (!p || p->ZoneRoom != room || !zoneName) continue;
        std::optional<std::string> name = zoneName(p->ZoneNum);
        if (name && *name == zone) return p.get();
      }
    }
    return nullptr;
  }
  return FindRoomByName(map, text);
}

// An empty result can also mean that the location already is the target.
std::string PathToRoom(TMap& map, std::string_view text, const MapDirections& dirs,
                       const ZoneNameLookup& zoneName) {
  TRoom* target = FindPathTarget(map, text, zoneName);
  if (!target) return {};
  return WalkPath(map, map.LocX, map.LocY, map.LocZ, target->X, target->Y, target->Z, dirs);
}

}  // namespace tessel
