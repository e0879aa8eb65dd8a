// Outside bytes as a zone map file, read into a map that already holds a
// zone. A file is either refused, leaving the zone exactly as it was, or
// read; what was read must survive being walked, edited, written and read
// again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "mapper/map.h"
#include "mapper/map_dump.h"
#include "mapper/map_nav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Longer inputs only repeat what shorter ones reach, more slowly.
  if (size > 65536) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  tessel::TMap map;
  map.RoomAt(0)->Name = "before";
  map.PlaceElement(258, 256, 0, 256);
  const std::string before = tessel::DumpZone(map);
  try {
    map.LoadMapBytes(bytes, "fuzz.map", size % 2);
  } catch (const tessel::MapFileError&) {
    if (tessel::DumpZone(map) != before) std::abort();
    return 0;
  }
  const std::string saved = map.MapFileBytes();
  tessel::TMap again;
  again.LoadMapBytes(saved, "again.map");
  if (again.MapFileBytes() != saved) std::abort();

  // Walk from the first element to the last, then edit around them.
  const tessel::MapDirections dirs = tessel::StandardDirections();
  const tessel::TMapIcon* first = nullptr;
  const tessel::TMapIcon* last = nullptr;
  for (auto& r : map.Rooms())
    if (r) (first ? last : first) = r.get();
  for (auto& p : map.Portals())
    if (p) (first ? last : first) = p.get();
  if (first && last) {
    tessel::WalkPath(map, first->X, first->Y, first->Z, last->X, last->Y, last->Z, dirs);
    map.ShiftMap(first->X, first->Y, first->Z, 1, 0, 0, 0x44);
    map.DeleteElement(map.FindRoomAt(last->X, last->Y, last->Z), map.UnexploredRoom(), true);
  }
  if (!map.Dirs().empty() && map.Dirs().front()) {
    const tessel::TDir* d = map.Dirs().front().get();
    map.PlaceDir(d->X + 1, d->Y, d->Z, -1);
  }
  map.RecomputeMap();
  map.MapFileBytes();
  return 0;
}
