// The zone map file: written in version 120, read in every version from 100
// on. Zone files are shared between players, so every count, code and index
// read is checked against what was read before it; a file that is cut short
// or does not hold together is refused whole and the zone in memory stays as
// it was.

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "core/bin_stream.h"
#include "core/file_io.h"
#include "mapper/map.h"

namespace tessel {

namespace {

constexpr std::uint8_t kMapVersion = 120;
constexpr std::uint8_t kOldestMapVersion = 100;

// Exit codes share one 16-bit range: 0 is no exit, 1 to 19999 a room slot plus 1, 20000 to 64999 a
// portal slot counted from 0, and 65000 the unexplored room. Room slot 4 is code 5, portal slot 4
// is code 20004.
constexpr std::uint16_t kPortalCodeBase = 20000;
constexpr std::uint16_t kUnexploredCode = 65000;

// The neighbour link order of the file.
constexpr int kLinkOrder[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                  {0, 1},   {1, -1}, {1, 0},  {1, 1}};

// Marks contents that contradict themselves. LoadMapBytes passes its text on, while any other
// StreamError is reported as a file cut short.
class Damaged : public StreamError {
 public:
  explicit Damaged(const std::string& what) : StreamError(what) {}
};

// What a zone file holds, read apart from the map it goes into.
struct ReadZone {
  std::uint8_t version = 0;
  MapDisplay display;
  bool briefMode = false;
  bool confirmRoom = true;
  // Set only for versions up to 111, which store a position after the header.
  std::optional<std::array<int, 3>> selection;
  ZoneLists lists;
  // Starts inverted. If no element calls Grow, minX stays above maxX, and LoadMapBytes reads that
  // as a zone without an extent.
  int minX = 999, maxX = -999, minY = 999, maxY = -999;

  void Grow(int x, int y) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
};

// The count becomes a loop bound and its index a slot number, so a negative or oversized one is
// refused before anything is built from it.
int CheckedCount(BinStream& s, const char* what, int limit) {
  const int n = s.ReadI16();
  if (n < 0) throw Damaged(std::string("negative count of ") + what);
  if (n > limit) throw Damaged(std::string("too many ") + what);
  return n;
}

void ReadIcon(BinStream& s, TMapIcon& e) {
  e.X = s.ReadI16();
  e.Y = s.ReadI16();
  e.Z = s.ReadI16();
  e.Distance = s.ReadU16();
}

// The version alone decides which fields follow, as nothing in the record marks where a field
// begins. One read too many or too few shifts everything after it, so the order must match
// WriteRoomRecord.
void ReadRoomRecord(BinStream& s, std::uint8_t v, TRoom& r) {
  ReadIcon(s, r);
  r.Name = s.ReadText();
  r.Desc = s.ReadText();
  r.Notes = s.ReadText();
  if (v >= 101) {
    r.SetCost(s.ReadU8());
    r.Flags = s.ReadU16();
  } else {
    r.Cost = 1;
    r.Flags = 0;
  }
  // Older files give false although a new TRoom starts with true; the reload argument of
  // LoadMapBytes can switch it on again for rooms.
  r.Reload = v >= 108 ? s.ReadU8() != 0 : false;
  if (v >= 110) r.ShortName = s.ReadText();
  if (v >= 113) {
    r.MobCount = s.ReadU8();
    r.ObjCount = s.ReadU8();
  }
  if (v >= 115) r.EnterCom = s.ReadText();
  for (std::int16_t& word : r.ExitReserve) word = s.ReadI16();
  if (v >= 119) {
    const int n = s.ReadI16();
    if (n < 0) throw Damaged("negative count of teleport entries");
    // Each entry takes at least its two length bytes, so the count cannot
    // ask for more entries than the file has room for.
    if (static_cast<std::size_t>(n) * 2 > s.Remaining())
      throw Damaged("teleport entries cut short");
    for (int i = 0; i < n; ++i) r.Teleports.push_back(s.ReadText());
  }
}

// Needs both lists complete. A code whose slot is empty or past the end becomes no exit and does
// not fail the load: code 3 looks at rooms[2], code 20003 at portals[3].
TRoom* ResolveExitCode(std::uint16_t code, const ZoneLists& lists, TRoom* unexplored) {
  if (code == 0) return nullptr;
  if (code == kUnexploredCode) return unexplored;
  if (code < kPortalCodeBase) {
    const std::size_t slot = code - 1u;
    return slot < lists.rooms.size() ? lists.rooms[slot].get() : nullptr;
  }
  if (code < kUnexploredCode) {
    const std::size_t slot = code - kPortalCodeBase;
    return slot < lists.portals.size() ? lists.portals[slot].get() : nullptr;
  }
  return nullptr;
}

// Collects everything in a local ReadZone, so a throw at any point leaves the map untouched. Exits
// follow the element lists in the file because a room may lead to a later slot or to a portal,
// which has to exist before its pointer can be stored.
ReadZone ParseZone(BinStream& s, const MapDisplay& current, TRoom* unexplored) {
  ReadZone z;
  const std::uint8_t v = s.ReadU8();
  if (v < kOldestMapVersion || v > kMapVersion)
    throw Damaged("not a zone map (version byte " + std::to_string(v) + ")");
  z.version = v;
  MapDisplay& d = z.display;
  // Colours an old version lacks keep the map's present values: a version 103 file leaves
  // ZoneColor and Background alone. MobColor and ObjColor are the exception and get fixed defaults
  // below.
  d = current;
  d.Scale = s.ReadI16();
  d.LineWidth = s.ReadI16();
  d.RoomWidth = s.ReadI16();
  d.RoomColor = s.ReadU32();
  d.BorderColor = s.ReadU32();
  d.LineColor = s.ReadU32();
  d.CurColor = s.ReadU32();
  if (v >= 103) {
    d.WaterColor = s.ReadU32();
    d.FlyColor = s.ReadU32();
    d.TrapColor = s.ReadU32();
  }
  if (v >= 104) d.ZoneColor = s.ReadU32();
  if (v >= 120) d.Background = s.ReadU32();
  std::uint8_t brief = 0;
  if (v >= 109) brief = s.ReadU8();
  z.confirmRoom = v >= 113 ? s.ReadU8() != 0 : true;
  d.MobColor = 0x0000FF;
  d.ObjColor = 0x008000;
  if (v >= 114) {
    d.MobColor = s.ReadU32();
    d.ObjColor = s.ReadU32();
  }
  if (brief > 1) {
    // A header that lost its place: take the later fields' defaults.
    brief = 0;
    d.MobColor = 0x0000FF;
    d.ObjColor = 0x008000;
    z.confirmRoom = true;
  }
  z.briefMode = brief == 1;
  if (v <= 111) {
    std::array<int, 3> sel{};
    for (int& c : sel) c = s.ReadI16();
    z.selection = sel;
  }

  const int lineCount = CheckedCount(s, "line cells", 32767);
  for (int i = 0; i < lineCount; ++i) {
    // Before version 117 every listed line cell is present and no flag is stored.
    const bool present = v >= 117 ? s.ReadI16() != 0 : true;
    if (!present) {
      z.lists.dirs.emplace_back();
      continue;
    }
    auto line = std::make_unique<TDir>();
    ReadIcon(s, *line);
    line->Lines = s.ReadU16();
    line->Index = static_cast<std::int16_t>(i);
    z.Grow(line->X, line->Y);
    z.lists.dirs.push_back(std::move(line));
  }

  const int roomCount = CheckedCount(s, "rooms", TMap::kMaxRoomSlots);
  for (int i = 0; i < roomCount; ++i) {
    const bool present = v >= 102 ? s.ReadI16() != 0 : true;
    if (!present) {
      // The empty slot stays in the list because exit codes count slots: with slot 1 empty, code 3
      // must still find slot 2.
      z.lists.rooms.emplace_back();
      continue;
    }
    auto room = std::make_unique<TRoom>();
    ReadRoomRecord(s, v, *room);
    room->Index = static_cast<std::int16_t>(i);
    z.Grow(room->X, room->Y);
    z.lists.rooms.push_back(std::move(room));
  }

  if (v >= 105) {
    const int portalCount = CheckedCount(s, "portals", TMap::kMaxPortalSlots);
    for (int i = 0; i < portalCount; ++i) {
      if (s.ReadI16() == 0) {
        z.lists.portals.emplace_back();
        continue;
      }
      auto portal = std::make_unique<TExit>();
      ReadRoomRecord(s, v, *portal);
      portal->ZoneNum = s.ReadI16();
      portal->ZoneRoom = v >= 107 ? s.ReadI16() : 0;
      portal->Index = static_cast<std::int16_t>(i);
      z.Grow(portal->X, portal->Y);
      z.lists.portals.push_back(std::move(portal));
    }
  }

  auto readExits = [&](TRoom& r) {
    for (TRoom*& exit : r.Exits) exit = ResolveExitCode(s.ReadU16(), z.lists, unexplored);
  };
  for (auto& r : z.lists.rooms)
    if (r) readExits(*r);
  // Portals exist from version 105 but store exits only from 106; in a 105 file theirs stay null.
  if (v >= 106)
    for (auto& p : z.lists.portals)
      if (p) readExits(*p);

  if (v >= 111) {
    // The links are read to keep our place in the file and checked; the map
    // builds its own from the positions, so a link that disagrees with them
    // can never leave a dangling reference behind.
    auto skipLinks = [&](const TMapIcon&) {
      for (int k = 0; k < 8; ++k) {
        const std::uint8_t kind = s.ReadU8();
        if (kind > 3) throw Damaged("neighbour link of unknown kind " + std::to_string(kind));
        // Kind 0 is a lone byte; the other kinds are followed by a two-byte slot, which must be
        // consumed to reach the next link.
        if (kind != 0) s.ReadI16();
      }
    };
    for (auto& r : z.lists.rooms)
      if (r) skipLinks(*r);
    for (auto& p : z.lists.portals)
      if (p) skipLinks(*p);
    for (auto& l : z.lists.dirs)
      if (l) skipLinks(*l);
  }
  return z;
}

void WriteIcon(BinStream& s, const TMapIcon& e) {
  s.WriteI16(e.X);
  s.WriteI16(e.Y);
  s.WriteI16(e.Z);
  s.WriteU16(e.Distance);
}

// Writes what ReadRoomRecord reads when all its version tests pass. A field added here needs a new
// version and a matching test there.
void WriteRoomRecord(BinStream& s, const TRoom& r) {
  WriteIcon(s, r);
  s.WriteText(r.Name);
  s.WriteText(r.Desc);
  s.WriteText(r.Notes);
  s.WriteU8(r.Cost);
  s.WriteU16(r.Flags);
  s.WriteU8(r.Reload ? 1 : 0);
  s.WriteText(r.ShortName);
  s.WriteU8(r.MobCount);
  s.WriteU8(r.ObjCount);
  s.WriteText(r.EnterCom);
  for (std::int16_t word : r.ExitReserve) s.WriteI16(word);
  // The count is stored signed: 32768 would turn negative, which the reader refuses. The throw
  // reaches SaveMapFile before the file is touched.
  if (r.Teleports.size() > 32767) throw StreamError("too many teleport entries");
  s.WriteI16(static_cast<std::int16_t>(r.Teleports.size()));
  for (const std::string& entry : r.Teleports) s.WriteText(entry);
}

}  // namespace

// Builds the whole file in memory, in the section order ParseZone expects: header, line cells,
// rooms, portals, exits, links. Empty slots are written as a 0 flag, so slot numbers survive a
// save and load.
std::string TMap::MapFileBytes() const {
  BinStream s;
  s.WriteU8(kMapVersion);
  const MapDisplay& d = Display;
  s.WriteI16(d.Scale);
  s.WriteI16(d.LineWidth);
  s.WriteI16(d.RoomWidth);
  for (std::uint32_t c : {d.RoomColor, d.BorderColor, d.LineColor, d.CurColor, d.WaterColor,
                          d.FlyColor, d.TrapColor, d.ZoneColor, d.Background})
    s.WriteU32(c);
  s.WriteU8(BriefMode ? 1 : 0);
  s.WriteU8(ConfirmRoom ? 1 : 0);
  s.WriteU32(d.MobColor);
  s.WriteU32(d.ObjColor);

  s.WriteI16(static_cast<std::int16_t>(dirs_.size()));
  for (auto& l : dirs_) {
    s.WriteI16(l ? 1 : 0);
    if (!l) continue;
    WriteIcon(s, *l);
    s.WriteU16(l->Lines);
  }
  s.WriteI16(static_cast<std::int16_t>(rooms_.size()));
  for (auto& r : rooms_) {
    s.WriteI16(r ? 1 : 0);
    if (r) WriteRoomRecord(s, *r);
  }
  s.WriteI16(static_cast<std::int16_t>(portals_.size()));
  for (auto& p : portals_) {
    s.WriteI16(p ? 1 : 0);
    if (!p) continue;
    WriteRoomRecord(s, *p);
    s.WriteI16(p->ZoneNum);
    s.WriteI16(p->ZoneRoom);
  }

  // The reverse of ResolveExitCode. The unexplored room is tested first, having a code of its own.
  // A target that is not the element in its slot is written as no exit, or the code would lead to
  // whatever holds that slot.
  auto exitCode = [this](const TRoom* target) -> std::uint16_t {
    if (!target) return 0;
    if (target == unexplored_.get()) return kUnexploredCode;
    if (target->IsPortal()) {
      if (PortalAt(target->Index) != target) return 0;
      return static_cast<std::uint16_t>(kPortalCodeBase + target->Index);
    }
    if (RoomAt(target->Index) != target) return 0;
    return static_cast<std::uint16_t>(target->Index + 1);
  };
  for (auto& r : rooms_)
    if (r)
      for (const TRoom* exit : r->Exits) s.WriteU16(exitCode(exit));
  for (auto& p : portals_)
    if (p)
      for (const TRoom* exit : p->Exits) s.WriteU16(exitCode(exit));

  auto writeLinks = [&s](const TMapIcon& e) {
    // Eight links in fixed order without the centre; an unlinked cell still takes its 0 byte, so
    // the reader can count to eight.
    for (const auto& [dx, dy] : kLinkOrder) {
      const TMapIcon* n = e.Neighbour(dx, dy);
      if (!n) {
        s.WriteU8(0);
        continue;
      }
      s.WriteU8(static_cast<std::uint8_t>(n->Kind()));
      s.WriteI16(n->Index);
    }
  };
  for (auto& r : rooms_)
    if (r) writeLinks(*r);
  for (auto& p : portals_)
    if (p) writeLinks(*p);
  for (auto& l : dirs_)
    if (l) writeLinks(*l);
  return s.Bytes();
}

// Parses first and changes the map only after that succeeded. The unexplored room is handed in so
// that exits read from the file can point to it directly.
void TMap::LoadMapBytes(const std::string& bytes, const std::string& source, std::uint8_t reload) {
  BinStream s(bytes);
  ReadZone z;
  try {
    z = ParseZone(s, Display, unexplored_.get());
  } catch (const StreamError& error) {
    const bool cut = dynamic_cast<const Damaged*>(&error) == nullptr;
    throw MapFileError("Cannot read map " + source + ": " +
                       (cut ? std::string("the file is cut short") : std::string(error.what())));
  }

  // Ready stays false while lists, extent and links do not yet agree, and is true again before the
  // listener is called.
  Ready = false;
  // The move hands over ownership while the elements stay at their addresses, so the exit pointers
  // set during parsing remain valid.
  TakeLists(std::move(z.lists));
  Display = z.display;
  BriefMode = z.briefMode;
  ConfirmRoom = z.confirmRoom;
  LoadedVersion = z.version;
  // Counts slots, not rooms: five slots of which two are empty give 5.
  RoomCounter = static_cast<int>(rooms_.size());
  MinX = z.minX;
  MaxX = z.maxX;
  MinY = z.minY;
  MaxY = z.maxY;
  if (z.selection) {
    SelX = LocX = (*z.selection)[0];
    SelY = LocY = (*z.selection)[1];
    SelZ = LocZ = (*z.selection)[2];
    // The stored position may lie outside the elements read, so the extent is widened to take it
    // in.
    GrowExtent(SelX, SelY, false);
  }
  // Still inverted, so nothing gave the zone a range; it starts from the cell (256,256).
  if (MinX > MaxX) GrowExtent(256, 256, false);
  // Marks rooms only; portals keep the value read from the file.
  if (reload != 0)
    for (auto& r : rooms_)
      if (r) r->Reload = true;
  // Zones of versions 111 to 116 are relinked as converted and count as modified straight after
  // loading.
  const bool converted = z.version >= 111 && z.version <= 116;
  // The links in the file were skipped, so the neighbours come from the positions here.
  RelinkAll(converted);
  Modified = converted;
  if (TRoom* first = RoomAt(0)) {
    SetLocation(first->X, first->Y, first->Z, first);
  } else {
    // With slot 0 empty there is no room to stand on, and the old pointers would refer to elements
    // of the replaced lists.
    SelElement = nullptr;
    LocElement = nullptr;
  }
  Ready = true;
  if (listener_) {
    listener_->ExtentChanged();
    listener_->ContentReplaced();
  }
}

// False means there is no such file and the map was cleared; a file that exists but cannot be read
// or parsed throws.
bool TMap::LoadMapFile(const std::filesystem::path& file, std::uint8_t reload) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    // A zone without its file yet starts empty; its first save makes it.
    ClearMap();
    MapName = file.filename().string();
    MapFolder = file.parent_path().string();
    FilePath = file;
    return false;
  }
  std::optional<std::string> bytes = ReadWholeFile(file);
  if (!bytes) throw MapFileError("Cannot read map " + file.string());
  LoadMapBytes(*bytes, file.string(), reload);
  // Set only after the load succeeded, so a refused file leaves the old zone together with its own
  // name and path.
  MapName = file.filename().string();
  MapFolder = file.parent_path().string();
  FilePath = file;
  return true;
}

// Bytes are complete before the write starts. Name, path and the cleared Modified flag come last,
// so after a failed save the zone still counts as changed and keeps its former path.
void TMap::SaveMapFile(const std::filesystem::path& file) {
  std::string bytes;
  try {
    bytes = MapFileBytes();
  } catch (const StreamError& error) {
    throw MapFileError("Cannot write map " + file.string() + ": " + error.what());
  }
  std::string why;
  if (!WriteFileAtomic(file, bytes, false, &why))
    throw MapFileError("Cannot write map " + file.string() + (why.empty() ? "" : ": " + why));
  MapName = file.filename().string();
  MapFolder = file.parent_path().string();
  FilePath = file;
  Modified = false;
}

}  // namespace tessel
