/*
 * Builds test zones cell by cell and checks that a zone holds together. Grow places a room through
 * AddRoom and passes it to Connect, which sets the exits and draws the line between.
 * CheckInvariants first collects the elements of all three lists by pointer and by position, then
 * compares links, exits, selection and location with that collection, so the first pass must be
 * complete before the second begins.
 */
#include "tests/mapper/map_builders.h"

#include <map>
#include <set>
#include <tuple>

#include "mapper/map_dump.h"

namespace tessel::test {

TRoom* AddRoom(TMap& map, int x, int y, int z) {
  TMapIcon* e = map.PlaceElement(x, y, z, 256);
  return (e && e->IsRoomLike()) ? static_cast<TRoom*>(e) : nullptr;
}

void Connect(TMap& map, TRoom* a, int d, TRoom* b, bool both) {
  a->SetExit(d, b);
  if (both) b->SetExit(ReverseDir(d), a);
  if (d < 8) {
    const MapDirStep& s = kMapDirSteps[d];
    // From (4,4) with step (1,0), b must be at (6,4), and the line goes to (5,4). At any other
    // distance only the exits are set.
    if (b->X == a->X + 2 * s.dx && b->Y == a->Y + 2 * s.dy && b->Z == a->Z)
      map.PlaceElement(a->X + s.dx, a->Y + s.dy, a->Z, AxisBits(d));
  }
}

TRoom* Grow(TMap& map, TRoom* a, int d) {
  const MapDirStep& s = kMapDirSteps[d];
  TRoom* b = AddRoom(map, a->X + 2 * s.dx, a->Y + 2 * s.dy, a->Z + s.dz);
  Connect(map, a, d, b);
  return b;
}

std::string CheckInvariants(const TMap& map) {
  std::set<const TMapIcon*> live;
  std::map<std::tuple<int, int, int>, const TMapIcon*> cells;
  std::string problems;
  auto note = [&](const std::string& what) { problems += what + "\n"; };
  auto visit = [&](const TMapIcon* e, std::size_t slot) {
    live.insert(e);
    if (e->Index != static_cast<int>(slot)) note(ElementName(map, e) + " has the wrong index");
    // The first element keeps the cell; a later one at the same position is only reported.
    auto [it, fresh] = cells.emplace(std::make_tuple(e->X, e->Y, e->Z), e);
    if (!fresh) note(ElementName(map, e) + " shares a cell with " + ElementName(map, it->second));
  };
  for (std::size_t i = 0; i < map.Rooms().size(); ++i)
    if (map.Rooms()[i]) visit(map.Rooms()[i].get(), i);
  for (std::size_t i = 0; i < map.Portals().size(); ++i)
    if (map.Portals()[i]) visit(map.Portals()[i].get(), i);
  for (std::size_t i = 0; i < map.Dirs().size(); ++i)
    if (map.Dirs()[i]) visit(map.Dirs()[i].get(), i);

  for (const TMapIcon* e : live) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        if (dx == 0 && dy == 0) continue;
        const TMapIcon* n = e->Neighbour(dx, dy);
        auto at = cells.find(std::make_tuple(e->X + dx, e->Y + dy, e->Z));
        const TMapIcon* expected = at == cells.end() ? nullptr : at->second;
        if (n != expected)
          note(ElementName(map, e) + " links " + ElementName(map, n) + " at (" +
               std::to_string(dx) + "," + std::to_string(dy) + ") where " +
               ElementName(map, expected) + " is");
        // Membership is tested first, so Neighbour is called here only on a live element.
        if (n && (!live.count(n) || n->Neighbour(-dx, -dy) != e))
          note(ElementName(map, e) + " has a one-sided link");
      }
    if (e->IsRoomLike())
      for (const TRoom* t : static_cast<const TRoom*>(e)->Exits)
        if (t && t != map.UnexploredRoom() && !live.count(t))
          note(ElementName(map, e) + " has an exit to a dead element");
  }
  if (map.SelElement && !live.count(map.SelElement)) note("the selection is dead");
  if (map.LocElement && !live.count(map.LocElement)) note("the location is dead");
  return problems;
}

}  // namespace tessel::test
