// Outside bytes as a master map (zone list) file, read over a master map
// that already holds zones. A file is either refused, leaving the master map
// exactly as it was, or read; what was read must write and read back the
// same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "mapper/master_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Longer inputs only repeat what shorter ones reach, more slowly.
  if (size > 65536) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  tessel::MasterMap master;
  master.AddZone("Castle", "castle.map");
  const std::string before = tessel::DumpMasterMap(master);
  try {
    master.LoadBytes(bytes, "fuzz.vvv");
  } catch (const tessel::MasterMapError&) {
    if (tessel::DumpMasterMap(master) != before) std::abort();
    return 0;
  }
  std::string saved;
  try {
    saved = master.FileBytes();
  } catch (const tessel::MasterMapError&) {
    return 0;
  }
  tessel::MasterMap again;
  again.LoadBytes(saved, "again.vvv");
  if (again.FileBytes() != saved) std::abort();
  for (int n = 0; n <= master.SlotCount() + 1; ++n) master.ZoneName(n);
  master.FindZone("castle");
  return 0;
}
