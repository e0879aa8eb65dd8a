/*
 * Keeps a zone's rooms, portals and line cells on an integer grid and edits it. Three lists own
 * the elements by slot, and a hash map from packed position to elements answers cell lookups, so
 * an element leaves that index before its position changes and re-enters it after. Placing,
 * deleting, shifting and converting build on the same few steps: unlink neighbours, update index
 * and lists, link again. Rooms stand two cells apart with a line cell between them, while levels
 * are one apart. The listener hears of a removal while the element still exists.
 */
#include "mapper/map.h"

#include <algorithm>
#include <string>

namespace tessel {

namespace {

// Empty slots count towards this limit too. An Index is the list size at creation, so the highest
// one is 32766 and fits the 16-bit field.
constexpr int kMaxDirSlots = 32767;

// The order in which a moved line cell or room pulls along what it leads to.
constexpr int kShiftOrder[] = {kDirWest,      kDirNorth,     kDirSouth,     kDirEast,
                               kDirNorthWest, kDirSouthWest, kDirNorthEast, kDirSouthEast};

// CellKey keeps only the low 16 bits of a coordinate, so a larger value has to be turned away
// first: 65792 would otherwise find the element at 256.
bool FitsInt16(int v) {
  return v >= -32768 && v <= 32767;
}

// A lower rank wins when several elements share a cell; FindRoomAt settles equal ranks by the
// lower Index.
int KindRank(const TMapIcon* e) {
  switch (e->Kind()) {
    case ElementKind::Room:
      return 0;
    case ElementKind::Portal:
      return 1;
    case ElementKind::Dir:
      return 2;
  }
  return 3;
}

}  // namespace

// The unexplored room has to exist before ClearMap runs, because SetLocation compares against it.
// Its Index of -1 matches no list slot.
TMap::TMap() : unexplored_(std::make_unique<TRoom>()) {
  unexplored_->Name = "?";
  unexplored_->Index = -1;
  ClearMap();
}

TMap::~TMap() = default;

TRoom* TMap::RoomAt(int slot) const {
  return (slot >= 0 && slot < static_cast<int>(rooms_.size())) ? rooms_[slot].get() : nullptr;
}
TExit* TMap::PortalAt(int slot) const {
  return (slot >= 0 && slot < static_cast<int>(portals_.size())) ? portals_[slot].get() : nullptr;
}
TDir* TMap::DirAt(int slot) const {
  return (slot >= 0 && slot < static_cast<int>(dirs_.size())) ? dirs_[slot].get() : nullptr;
}

// Portals map to negative numbers so that slot 0 stays distinct from room 0: portal slot 4 gives
// -5, and RoomByNumber turns -5 back into -1 + 5 = 4. Rooms and line cells both give their plain
// Index, so the number alone does not tell those two apart.
int TMap::ElementIndex(const TMapIcon* e) {
  if (!e) return 0;
  return e->IsPortal() ? -1 - e->Index : e->Index;
}

// The unexplored room yields an empty reference, as null does, since it has no slot that Resolve
// could look up.
ElementRef TMap::RefOf(const TMapIcon* e) const {
  if (!e || e == unexplored_.get()) return {};
  return {e->Kind(), e->Index};
}

// New elements are appended and a deleted one leaves its slot empty, so until the lists are
// cleared or replaced a stale reference resolves to null and not to some other element.
TMapIcon* TMap::Resolve(const ElementRef& ref) const {
  if (ref.IsNone()) return nullptr;
  switch (ref.kind) {
    case ElementKind::Room:
      return RoomAt(ref.index);
    case ElementKind::Portal:
      return PortalAt(ref.index);
    case ElementKind::Dir:
      return DirAt(ref.index);
  }
  return nullptr;
}

TRoom* TMap::RoomByNumber(int number) const {
  return number < 0 ? PortalAt(-1 - number) : RoomAt(number);
}

// --- Cell index ---

std::uint64_t TMap::CellKey(int x, int y, int z) {
  // The cast to an unsigned 16-bit value comes before widening, so a negative coordinate does not
  // spread sign bits over the other fields: (-1, 0, 0) becomes 0xFFFF00000000.
  return (static_cast<std::uint64_t>(static_cast<std::uint16_t>(x)) << 32) |
         (static_cast<std::uint64_t>(static_cast<std::uint16_t>(y)) << 16) |
         static_cast<std::uint16_t>(z);
}

void TMap::IndexAdd(TMapIcon* e) {
  cells_[CellKey(e->X, e->Y, e->Z)].push_back(e);
}

// Finds the bucket by the element's present position, so call it before X, Y or Z change;
// otherwise the old cell keeps a pointer to the element.
void TMap::IndexRemove(TMapIcon* e) {
  auto it = cells_.find(CellKey(e->X, e->Y, e->Z));
  if (it == cells_.end()) return;
  auto& v = it->second;
  v.erase(std::remove(v.begin(), v.end(), e), v.end());
  if (v.empty()) cells_.erase(it);
}

void TMap::RebuildIndex() {
  cells_.clear();
  for (auto& r : rooms_)
    if (r) IndexAdd(r.get());
  for (auto& p : portals_)
    if (p) IndexAdd(p.get());
  for (auto& d : dirs_)
    if (d) IndexAdd(d.get());
}

TMapIcon* TMap::FindRoomAt(int x, int y, int z) const {
  if (!FitsInt16(x) || !FitsInt16(y) || !FitsInt16(z)) return nullptr;
  auto it = cells_.find(CellKey(x, y, z));
  if (it == cells_.end()) return nullptr;
  TMapIcon* best = nullptr;
  for (TMapIcon* e : it->second) {
    if (!best || KindRank(e) < KindRank(best) ||
        (KindRank(e) == KindRank(best) && e->Index < best->Index))
      best = e;
  }
  return best;
}

// --- Neighbours and extent ---

void TMap::LinkNeighbours(TMapIcon* e) {
  // Looks at the eight cells around e on its own level and sets both directions of each link. For
  // dx 1, dy 0, the neighbour goes into e's entry [2][1] and e into the neighbour's entry [0][1].
  // An empty cell stores null in e.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      if (dx == 0 && dy == 0) continue;
      TMapIcon* n = FindRoomAt(e->X + dx, e->Y + dy, e->Z);
      e->Neighbours[dx + 1][dy + 1] = n;
      if (n && n != e) n->Neighbours[1 - dx][1 - dy] = e;
    }
}

// Must run while e still has its old position, since the cells to search are worked out from it.
void TMap::UnlinkNeighbours(TMapIcon* e) {
  auto clearIn = [e](TMapIcon* n) {
    for (auto& column : n->Neighbours)
      for (TMapIcon*& entry : column)
        if (entry == e) entry = nullptr;
  };
  // Whatever links to e lies in a cell next to it: look at every element
  // there, not only the ones e links to, so two elements in one cell (a
  // damaged file can hold them) never leave a link behind.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      if (dx == 0 && dy == 0) continue;
      TMapIcon* linked = e->Neighbours[dx + 1][dy + 1];
      if (linked) clearIn(linked);
      if (!FitsInt16(e->X + dx) || !FitsInt16(e->Y + dy)) continue;
      auto it = cells_.find(CellKey(e->X + dx, e->Y + dy, e->Z));
      if (it != cells_.end())
        for (TMapIcon* n : it->second) clearIn(n);
    }
  for (auto& column : e->Neighbours)
    for (TMapIcon*& entry : column) entry = nullptr;
}

// The extent only widens here; moving or deleting elements does not shrink it. RenumberLevel
// passes rescale as false so that the listener is told once at the end and not per element.
void TMap::GrowExtent(int x, int y, bool rescale) {
  MinX = std::min(MinX, x);
  MaxX = std::max(MaxX, x);
  MinY = std::min(MinY, y);
  MaxY = std::max(MaxY, y);
  if (rescale && listener_) listener_->ExtentChanged();
}

// The amounts are in cells, so one room step is passed as 2. Unlinking and index removal rely on
// the old position, and adding and linking on the new one, which fixes the order of the steps.
void TMap::MoveIcon(TMapIcon* e, int dx, int dy, int dz) {
  UnlinkNeighbours(e);
  IndexRemove(e);
  e->X = static_cast<std::int16_t>(e->X + dx);
  e->Y = static_cast<std::int16_t>(e->Y + dy);
  e->Z = static_cast<std::int16_t>(e->Z + dz);
  IndexAdd(e);
  GrowExtent(e->X, e->Y, true);
  LinkNeighbours(e);
}

// --- Placing ---

TRoom* TMap::NewRoom(int x, int y, int z) {
  // Tests the slot count, not the number of living rooms, because the new Index is the list size
  // and deleted slots are not filled again.
  if (static_cast<int>(rooms_.size()) >= kMaxRoomSlots) return nullptr;
  auto room = std::make_unique<TRoom>();
  room->Index = static_cast<std::int16_t>(rooms_.size());
  room->X = static_cast<std::int16_t>(x);
  room->Y = static_cast<std::int16_t>(y);
  room->Z = static_cast<std::int16_t>(z);
  ++RoomCounter;
  // Rooms made while exploring water stay water rooms; only the type is
  // taken over, so a "Do not enter" room does not pass its mark on to every
  // room explored from it.
  if (SelElement && SelElement->IsRoomLike())
    room->Flags = static_cast<TRoom*>(SelElement)->Flags & TRoom::kTypeBits;
  TRoom* result = room.get();
  rooms_.push_back(std::move(room));
  IndexAdd(result);
  LinkNeighbours(result);
  return result;
}

TDir* TMap::NewDir(int x, int y, int z, std::uint16_t bits) {
  if (static_cast<int>(dirs_.size()) >= kMaxDirSlots) return nullptr;
  auto dir = std::make_unique<TDir>();
  dir->Index = static_cast<std::int16_t>(dirs_.size());
  dir->Lines = bits;
  dir->X = static_cast<std::int16_t>(x);
  dir->Y = static_cast<std::int16_t>(y);
  dir->Z = static_cast<std::int16_t>(z);
  TDir* result = dir.get();
  dirs_.push_back(std::move(dir));
  IndexAdd(result);
  LinkNeighbours(result);
  return result;
}

// An existing room or portal is left as it is whatever bits says, and a line cell is either
// replaced by a room or given the new bits. With bits 0 nothing is placed and the call just
// returns what the cell holds, though the extent still grows and the map counts as modified.
TMapIcon* TMap::PlaceElement(int x, int y, int z, int bits) {
  if (!FitsInt16(x) || !FitsInt16(y) || !FitsInt16(z)) return nullptr;
  GrowExtent(x, y, true);
  TMapIcon* e = FindRoomAt(x, y, z);
  Modified = true;
  if (!e) {
    if (bits >= 256)
      NewRoom(x, y, z);
    else if (bits > 0)
      NewDir(x, y, z, static_cast<std::uint16_t>(bits));
  } else if (e->IsDir()) {
    if (bits >= 256) {
      // Checked before the line is deleted, so a full room list leaves the line in place.
      if (static_cast<int>(rooms_.size()) < kMaxRoomSlots) {
        DeleteElement(e, nullptr, true);
        NewRoom(x, y, z);
      }
    } else if (bits > 0) {
      static_cast<TDir*>(e)->Lines = static_cast<std::uint16_t>(bits);
    }
  }
  return FindRoomAt(x, y, z);
}

TMapIcon* TMap::PlaceDir(int x, int y, int z, int bits) {
  if (bits < 0) {
    int computed = 0;
    for (int d = 0; d < 8; ++d) {
      const MapDirStep& s = kMapDirSteps[d];
      TMapIcon* n = FindRoomAt(x + s.dx, y + s.dy, z);
      if (!n) continue;
      const std::uint16_t mask = AxisBits(d);
      bool counts = n->IsRoomLike();
      if (n->IsDir()) {
        TDir* line = static_cast<TDir*>(n);
        // A neighbouring line counts only if all its bits lie on the axis towards this cell. It is
        // then widened to both halves so that it joins the new line; one that also bends or
        // branches elsewhere is left alone.
        if ((line->Lines & mask) != 0 && (line->Lines & ~mask) == 0) {
          line->Lines = mask;
          counts = true;
        }
      }
      if (counts) computed |= LineBit(d);
    }
    // With nothing around to connect to, the bits worked out last time are used again.
    if (computed == 0) computed = LastLines;
    LastLines = static_cast<std::uint16_t>(computed);
    bits = computed;
  }
  TMapIcon* e = PlaceElement(x, y, z, bits);
  // Placing may have swapped the object in the selected cell, so the selection has to take the new
  // pointer.
  if (e && x == SelX && y == SelY && z == SelZ) SelElement = e;
  return e;
}

// --- Deleting ---

void TMap::DeleteElement(TMapIcon* e, TRoom* replacement, bool clearEnds) {
  // Removes every link to e before destroying it. For a room or portal that means the exits of all
  // rooms and portals; for a line cell, with clearEnds, the exits of the rooms at its ends.
  if (!e || e == unexplored_.get()) return;
  Modified = true;
  if (SelElement == e) SelElement = nullptr;
  if (LocElement == e) LocElement = nullptr;
  UnlinkNeighbours(e);
  if (e->IsRoomLike()) {
    auto clearExitsTo = [&](TRoom* r) {
      for (int d = 0; d < kExitCount; ++d) {
        if (r->Exits[d] != e) continue;
        if (d < 8) {
          const MapDirStep& s = kMapDirSteps[d];
          TMapIcon* line = FindRoomAt(r->X + s.dx, r->Y + s.dy, r->Z);
          // A compass exit is drawn by the line cell beside its room, so that cell goes too. The
          // nested call takes the line branch, which deletes nothing further, so the recursion
          // stops there. Slots are emptied and not erased, so the loops over the lists stay valid.
          if (line && line->IsDir()) DeleteElement(line, replacement, clearEnds);
        }
        r->Exits[d] = replacement;
      }
    };
    for (std::size_t i = 0; i < rooms_.size(); ++i)
      if (rooms_[i]) clearExitsTo(rooms_[i].get());
    for (std::size_t i = 0; i < portals_.size(); ++i)
      if (portals_[i]) clearExitsTo(portals_[i].get());
  } else if (clearEnds) {
    const TDir* line = static_cast<const TDir*>(e);
    for (int d = 0; d < 8; ++d) {
      if ((line->Lines & LineBit(d)) == 0) continue;
      const MapDirStep& s = kMapDirSteps[d];
      TMapIcon* end = FindRoomAt(e->X + s.dx, e->Y + s.dy, e->Z);
      if (!end || !end->IsRoomLike()) continue;
      TRoom* room = static_cast<TRoom*>(end);
      // The exit that runs back through the line is the reverse one: for an east bit, the west
      // exit of the room to the east. An exit that was not set stays unset.
      if (room->Exits[s.reverse]) room->Exits[s.reverse] = replacement;
    }
  }
  if (listener_) listener_->ElementRemoved(*e);
  IndexRemove(e);
  // The slot is copied because e is gone after the reset. Emptying the slot without erasing it
  // keeps the Index of all other elements correct.
  const int slot = e->Index;
  switch (e->Kind()) {
    case ElementKind::Room:
      rooms_[slot].reset();
      break;
    case ElementKind::Portal:
      portals_[slot].reset();
      break;
    case ElementKind::Dir:
      dirs_[slot].reset();
      break;
  }
}

// --- Shifting ---

void TMap::ClearDistances() {
  // ShiftStep uses Distance as its visited mark, so a leftover non-zero value would pin that
  // element in place.
  for (auto& r : rooms_)
    if (r) r->Distance = 0;
  for (auto& p : portals_)
    if (p) p->Distance = 0;
  for (auto& d : dirs_)
    if (d) d->Distance = 0;
}

// Selection and location coordinates follow only when they are on the starting cell. Elements
// dragged along from other cells do not update them, so a caller has to read its position again,
// as LinkNewRoom does.
void TMap::ShiftMap(int x, int y, int z, int dx, int dy, int dz, std::uint16_t axisBits) {
  ClearDistances();
  ShiftStep(nullptr, x, y, z, dx, dy, dz, axisBits);
  if (SelX == x && SelY == y && SelZ == z) {
    SelX += 2 * dx;
    SelY += 2 * dy;
    SelZ += dz;
  }
  if (LocX == x && LocY == y && LocZ == z) {
    LocX += 2 * dx;
    LocY += 2 * dy;
    LocZ += dz;
  }
  Modified = true;
  if (listener_) listener_->ExtentChanged();
}

// Elements further along may be deleted (a line along the shift is taken out
// where the block lands) while this step waits for them, so the step holds
// references and looks its elements up again after each nested step.
void TMap::ShiftStep(TMapIcon* e, int cx, int cy, int cz, int dx, int dy, int dz,
                     std::uint16_t axisBits) {
  if (!e || e == unexplored_.get()) e = FindRoomAt(cx, cy, cz);
  if (!e || e->Distance != 0) return;
  // Marked before any nested step, so a loop of exits ends when it comes back here.
  e->Distance = 1;
  const ElementRef self = RefOf(e);
  const bool horizontal = dx != 0 || dy != 0;
  const int destX = e->X + 2 * dx, destY = e->Y + 2 * dy, destZ = e->Z + dz;

  if (horizontal) {
    TMapIcon* dest = FindRoomAt(destX, destY, destZ);
    TMapIcon* between = FindRoomAt(e->X + dx, e->Y + dy, e->Z);
    // A line along the shift is simply consumed. With room A at x 256, lines at 257 to 259 and
    // room B at 260, shifting A by dx 1 deletes 258 and 257; A lands on 258, still joined to B by
    // the line at 259. Exits stay, as clearEnds is false.
    if (dest && dest->IsDir() && axisBits != 0 &&
        (static_cast<TDir*>(dest)->Lines & axisBits) == axisBits) {
      DeleteElement(dest, nullptr, false);
      if (between && between->IsDir()) DeleteElement(between, nullptr, false);
    } else if (dest) {
      ElementRef betweenRef;
      if (between) {
        // Marking the cell between keeps the nested step from moving it. For rooms at 256 and 258
        // with a line at 257, the far room goes to 260 first, then the line to 259, and last this
        // room to 258.
        between->Distance = 1;
        betweenRef = RefOf(between);
      }
      ShiftStep(dest, destX, destY, destZ, dx, dy, dz, axisBits);
      if (TMapIcon* b = Resolve(betweenRef))
        if (!FindRoomAt(b->X + 2 * dx, b->Y + 2 * dy, b->Z)) MoveIcon(b, 2 * dx, 2 * dy, 0);
    }
  } else {
    TMapIcon* dest = FindRoomAt(destX, destY, destZ);
    if (dest) ShiftStep(dest, destX, destY, destZ, dx, dy, dz, axisBits);
  }

  e = Resolve(self);
  if (!e) return;
  // A line along the shift is lengthened, not moved, so what lies behind it stays put. If a room
  // went from 256 to 258, the line at 255 adds cells at 257 and 256. Both are marked as visited so
  // that later steps do not shift them again.
  if (e->IsDir() && axisBits != 0 && (static_cast<TDir*>(e)->Lines & axisBits) == axisBits) {
    const int ex = e->X, ey = e->Y, ez = e->Z;
    if (TMapIcon* placed = PlaceElement(ex + 2 * dx, ey + 2 * dy, ez + dz, axisBits))
      placed->Distance = 1;
    if (horizontal)
      if (TMapIcon* placed = PlaceElement(ex + dx, ey + dy, ez, axisBits)) placed->Distance = 1;
    return;
  }

  // Attached elements are found relative to the old position, which MoveIcon is about to
  // overwrite.
  const int ox = e->X, oy = e->Y, oz = e->Z;
  // What stands at the destination has been shifted first; when it could
  // not move (it was reached before, round a loop of the map), e stays too,
  // so that no two elements ever share a cell.
  if (FindRoomAt(destX, destY, destZ)) return;
  MoveIcon(e, 2 * dx, 2 * dy, dz);

  if (e->IsDir()) {
    for (int d : kShiftOrder) {
      TDir* line = static_cast<TDir*>(Resolve(self));
      if (!line) return;
      if ((line->Lines & LineBit(d)) == 0) continue;
      const MapDirStep& s = kMapDirSteps[d];
      ShiftStep(nullptr, ox + s.dx, oy + s.dy, oz, dx, dy, dz, axisBits);
    }
    return;
  }

  std::vector<int> order(std::begin(kShiftOrder), std::end(kShiftOrder));
  // A shift within a level follows both the up and the down exit; a level shift follows only the
  // one that matches the sign of dz.
  if (dz >= 0) order.push_back(kDirUp);
  if (dz <= 0) order.push_back(kDirDown);
  for (int d : order) {
    TRoom* room = static_cast<TRoom*>(Resolve(self));
    if (!room) return;
    TRoom* target = room->Exits[d];
    if (!target) continue;
    const MapDirStep& s = kMapDirSteps[d];
    if (TMapIcon* adjacent = FindRoomAt(ox + s.dx, oy + s.dy, oz + s.dz)) {
      // Without an adjacent element, a target is pulled along only if it stands exactly one room
      // step from the old position. Exits to anywhere else on the grid keep their pointer and do
      // not move their target.
      ShiftStep(adjacent, ox + s.dx, oy + s.dy, oz + s.dz, dx, dy, dz, axisBits);
    } else if (IsFollowed(target) && target->X == ox + 2 * s.dx && target->Y == oy + 2 * s.dy &&
               target->Z == oz + s.dz) {
      ShiftStep(target, target->X, target->Y, target->Z, dx, dy, dz, axisBits);
    }
  }
}

// Every element moves by the same amount, so neighbour links remain correct, but all cell keys
// change and the index is rebuilt as a whole.
void TMap::RenumberLevel(int dx, int dy, int dz) {
  auto move = [&](TMapIcon* e) {
    e->X = static_cast<std::int16_t>(e->X + dx);
    e->Y = static_cast<std::int16_t>(e->Y + dy);
    e->Z = static_cast<std::int16_t>(e->Z + dz);
    GrowExtent(e->X, e->Y, false);
  };
  for (auto& r : rooms_)
    if (r) move(r.get());
  for (auto& p : portals_)
    if (p) move(p.get());
  for (auto& d : dirs_)
    if (d) move(d.get());
  SelX += dx;
  SelY += dy;
  SelZ += dz;
  LocX += dx;
  LocY += dy;
  LocZ += dz;
  RebuildIndex();
  Modified = true;
  if (listener_) listener_->ExtentChanged();
}

// --- Converting ---

void TMap::RepointExits(const TRoom* from, TRoom* to) {
  for (auto& r : rooms_)
    if (r)
      for (TRoom*& exit : r->Exits)
        if (exit == from) exit = to;
  for (auto& p : portals_)
    if (p)
      for (TRoom*& exit : p->Exits)
        if (exit == from) exit = to;
}

// The new room is in its list and index before the exits are repointed, so its own exits are
// covered as well. The portal leaves the index before the room links up, or neighbours could be
// linked to the wrong one of the two.
TRoom* TMap::ConvertPortalToRoom(TExit* p) {
  Modified = true;
  if (!p || !p->IsPortal() || PortalAt(p->Index) != p) return nullptr;
  if (static_cast<int>(rooms_.size()) >= kMaxRoomSlots) return nullptr;
  auto room = std::make_unique<TRoom>();
  room->CopyRoomData(*p);
  room->X = p->X;
  room->Y = p->Y;
  room->Z = p->Z;
  room->Distance = p->Distance;
  room->Index = static_cast<std::int16_t>(rooms_.size());
  TRoom* result = room.get();
  UnlinkNeighbours(p);
  IndexRemove(p);
  rooms_.push_back(std::move(room));
  IndexAdd(result);
  RepointExits(p, result);
  LinkNeighbours(result);
  if (SelElement == p) SelElement = result;
  if (LocElement == p) LocElement = result;
  if (listener_) listener_->ElementRemoved(*p);
  portals_[p->Index].reset();
  return result;
}

TExit* TMap::ConvertRoomToPortal(TRoom* r, int zone, int zoneRoom) {
  Modified = true;
  // Tests the exact kind because portals are room-like too, and requires r to be the very object
  // held in its slot.
  if (!r || r->Kind() != ElementKind::Room || RoomAt(r->Index) != r) return nullptr;
  if (static_cast<int>(portals_.size()) >= kMaxPortalSlots) return nullptr;
  auto portal = std::make_unique<TExit>();
  portal->CopyRoomData(*r);
  portal->X = r->X;
  portal->Y = r->Y;
  portal->Z = r->Z;
  portal->Distance = r->Distance;
  portal->ZoneNum = static_cast<std::int16_t>(zone);
  portal->ZoneRoom = static_cast<std::int16_t>(zoneRoom);
  portal->Index = static_cast<std::int16_t>(portals_.size());
  TExit* result = portal.get();
  UnlinkNeighbours(r);
  IndexRemove(r);
  portals_.push_back(std::move(portal));
  IndexAdd(result);
  RepointExits(r, result);
  LinkNeighbours(result);
  if (SelElement == r) SelElement = result;
  if (LocElement == r) LocElement = result;
  if (listener_) listener_->ElementRemoved(*r);
  rooms_[r->Index].reset();
  return result;
}

// --- Selection, location, clearing ---

void TMap::SetSelection(int x, int y, int z, TMapIcon* e) {
  SelX = x;
  SelY = y;
  SelZ = z;
  // The unexplored room has no place on the grid, so it is treated like null and the cell decides
  // what is selected.
  SelElement = (e && e != unexplored_.get()) ? e : FindRoomAt(x, y, z);
}

void TMap::SetLocation(int x, int y, int z, TMapIcon* e) {
  LocX = x;
  LocY = y;
  LocZ = z;
  LocElement = (e && e != unexplored_.get()) ? e : FindRoomAt(x, y, z);
  // The selection follows every change of location; selecting something does not move the
  // location.
  SetSelection(x, y, z, e);
}

void TMap::SelectElement(int number) {
  TMapIcon* e = RoomByNumber(number);
  if (e) SetSelection(e->X, e->Y, e->Z, e);
}

TRoom* TMap::LinkNewRoom(int d, bool linkExisting) {
  if (d < 0 || d >= kExitCount) return nullptr;
  const MapDirStep& s = kMapDirSteps[d];
  // Evaluated anew at each call, because the shift below can change LocX, LocY and LocZ.
  auto target = [&] { return FindRoomAt(LocX + 2 * s.dx, LocY + 2 * s.dy, LocZ + s.dz); };
  TMapIcon* there = target();
  if (there && there->IsRoomLike() && !linkExisting) {
    const ElementRef here = RefOf(LocElement);
    ShiftMap(LocX + 2 * s.dx, LocY + 2 * s.dy, LocZ + s.dz, s.dx, s.dy, s.dz,
             d < 8 ? AxisBits(d) : 0);
    // The shift can carry the location room along with what hangs on it.
    if (TMapIcon* loc = Resolve(here)) {
      LocX = loc->X;
      LocY = loc->Y;
      LocZ = loc->Z;
    }
    there = nullptr;
  }
  if (!there || !there->IsRoomLike())
    PlaceElement(LocX + 2 * s.dx, LocY + 2 * s.dy, LocZ + s.dz, 256);
  there = target();
  // Reached when the room list is full or the cell lies outside the 16-bit range; the location
  // then does not move to a new room.
  if (!there || !there->IsRoomLike()) return nullptr;
  TRoom* room = static_cast<TRoom*>(there);
  if (LocElement && LocElement->IsRoomLike()) {
    TRoom* from = static_cast<TRoom*>(LocElement);
    room->Exits[s.reverse] = from;
    from->Exits[d] = room;
  }
  Modified = true;
  // Drawn before SetLocation, since it is placed from the old location. With the location at x 256
  // and a step of dx 1, the room stands at 258 and the line at 257. Other directions draw none.
  if (d < 8) PlaceElement(LocX + s.dx, LocY + s.dy, LocZ, AxisBits(d));
  SetLocation(room->X, room->Y, room->Z, room);
  return room;
}

// Pointers into the lists are dropped before the elements they refer to are destroyed. No
// ElementRemoved is sent from here.
void TMap::ClearLists() {
  SelElement = nullptr;
  LocElement = nullptr;
  cells_.clear();
  rooms_.clear();
  portals_.clear();
  dirs_.clear();
}

// The extent is reset before the first room is placed, because placing can only widen it. Modified
// is cleared last, as PlaceElement sets it. The result is a map with one room at (256, 256, 0),
// which is both location and selection.
void TMap::ClearMap() {
  Ready = false;
  ClearLists();
  RoomCounter = 0;
  MapName.clear();
  MapFolder.clear();
  MinX = MaxX = MinY = MaxY = 256;
  if (listener_) listener_->ExtentChanged();
  TMapIcon* first = PlaceElement(256, 256, 0, 256);
  SetLocation(256, 256, 0, first);
  Ready = true;
  Modified = false;
  LoadedVersion = 120;
  if (listener_) listener_->ContentReplaced();
}

void TMap::RelinkAll(bool progress) {
  std::vector<TMapIcon*> all;
  for (auto& r : rooms_)
    if (r) all.push_back(r.get());
  for (auto& p : portals_)
    if (p) all.push_back(p.get());
  for (auto& d : dirs_)
    if (d) all.push_back(d.get());
  // All links are cleared before the first is made, because LinkNeighbours also writes into the
  // neighbours; clearing one element at a time would wipe links just set.
  for (TMapIcon* e : all)
    for (auto& column : e->Neighbours)
      for (TMapIcon*& entry : column) entry = nullptr;
  const std::size_t total = rooms_.size() + portals_.size() + dirs_.size();
  for (std::size_t i = 0; i < all.size(); ++i) {
    LinkNeighbours(all[i]);
    if (progress && listener_ && i % 10 == 0 && total > 0)
      listener_->StatusText(" Converting map: " + std::to_string(i * 100 / total) + "% done");
  }
  if (progress && listener_) listener_->StatusText(std::string());
}

void TMap::RecomputeMap() {
  RelinkAll(true);
  Modified = true;
}

// Restores only the lists and the cell index. Selection and location elements are null afterwards,
// and neighbour links have to be built separately with RelinkAll.
void TMap::TakeLists(ZoneLists&& lists) {
  ClearLists();
  rooms_ = std::move(lists.rooms);
  portals_ = std::move(lists.portals);
  dirs_ = std::move(lists.dirs);
  RebuildIndex();
}

}  // namespace tessel
