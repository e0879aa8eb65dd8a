/*
 * Carries out edits on the selected room and answers two questions about the map. MoveSelection
 * looks at the landing cell, lets the callback decide about a room found there, has MergeRooms
 * absorb it if wanted, and only then shifts the map. FitScale and LinkTargetAt leave the map as it
 * is.
 */
#include "mapper/map_edit.h"

#include <algorithm>

namespace tessel {

void MergeRooms(TMap& map, TRoom& keep, TRoom& other) {
  if (&keep == &other) return;
  for (int d = 0; d < kExitCount; ++d) {
    if (map.IsFollowed(keep.Exits[d])) continue;
    TRoom* target = other.Exits[d];
    if (!target) continue;
    // An exit of the other room that loops to itself becomes a loop on the kept room; otherwise it
    // would point at the room deleted below.
    if (target == &other) target = &keep;
    keep.Exits[d] = target;
    if (map.IsFollowed(target)) {
      const int back = ReverseDir(d);
      if (target->Exits[back] == &other) target->Exits[back] = &keep;
    }
  }
  if (!other.Name.empty()) keep.Name = other.Name;
  if (!other.ShortName.empty()) keep.ShortName = other.ShortName;
  if (!other.Desc.empty()) keep.Desc = other.Desc;
  if (!other.Notes.empty()) keep.Notes = other.Notes;
  if (!other.EnterCom.empty()) keep.EnterCom = other.EnterCom;
  keep.SetCrossed(other.IsCrossed());
  keep.SetRoomType(other.GetRoomType());
  keep.MobCount = other.MobCount;
  keep.ObjCount = other.ObjCount;
  keep.Cost = other.Cost;
  map.DeleteElement(&other, nullptr, true);
  map.Modified = true;
}

bool MoveSelection(TMap& map, int d, const std::function<int(const std::string&)>& ask) {
  if (d < 0 || d >= kExitCount) return false;
  const MapDirStep& s = DirStep(d);
  // The line along the move is taken out where the room lands.
  const std::uint16_t axis = (d == kDirNorth || d == kDirSouth) ? 0x11
                             : (d == kDirEast || d == kDirWest) ? 0x44
                                                                : 0;
  // A room step is two cells across but one level up or down: from (256,256,0), east looks at
  // (258,256,0) and up at (256,256,1).
  TMapIcon* there = map.FindRoomAt(map.SelX + 2 * s.dx, map.SelY + 2 * s.dy, map.SelZ + s.dz);
  if (there && there->IsRoomLike()) {
    // Without a callback an occupied cell counts as cancel. Answer 0 passes both tests and still
    // shifts, without merging.
    const int answer = ask ? ask("Merge with existing room ? ") : -1;
    if (answer < 0) return false;
    TMapIcon* self = map.FindRoomAt(map.SelX, map.SelY, map.SelZ);
    if (answer == 1 && self && self->IsRoomLike())
      MergeRooms(map, *static_cast<TRoom*>(self), *static_cast<TRoom*>(there));
  }
  map.ShiftMap(map.SelX, map.SelY, map.SelZ, s.dx, s.dy, s.dz, axis);
  map.SetSelection(map.SelX, map.SelY, map.SelZ, nullptr);
  return true;
}

int FitScale(const TMap& map, int clientWidth, int clientHeight) {
  // The farther side counts, as the selection sits in the middle. With the selection at 256 and an
  // extent of 250 to 260, across is 6 + 2 = 8; a width of 640 gives 640 / 8 / 4 = 20.
  const int across = std::max(map.MaxX - map.SelX, map.SelX - map.MinX) + 2;
  const int down = std::max(map.MaxY - map.SelY, map.SelY - map.MinY) + 2;
  return std::min(clientWidth / across, clientHeight / down) / 4;
}

bool LinkTargetAt(const TMap& map, int x, int y, int z, TRoom*& target) {
  TMapIcon* e = map.FindRoomAt(x, y, z);
  // Line cells leave before the cast, which holds only for rooms and portals, and target keeps its
  // old value.
  if (e && e->IsDir()) return false;
  target = static_cast<TRoom*>(e);
  return true;
}

}  // namespace tessel
