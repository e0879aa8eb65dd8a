// Outside bytes as a command definitions file. A file is either refused
// (level 0, no definitions) or read whole; what was read must write back in
// its own version's layout and read back the same, and lookups must not fail.
// (A file whose level byte is 0 is read, and its level is 0 all the same.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "session/language/com_defs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Longer inputs only repeat what shorter ones reach, more slowly.
  if (size > 65536) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  tessel::ComDefList list = tessel::ParseComDefs(bytes);
  if (list.level == 0 && list.defs.empty()) return 0;
  const int version = static_cast<unsigned char>(bytes[0]);
  tessel::ComDefList again =
      tessel::ParseComDefs(tessel::WriteComDefs(version, list.level, list.defs));
  if (again.level != list.level || again.defs != list.defs) std::abort();
  for (const auto& def : list.defs) {
    int found = list.FindComDef(def.DefKind, def.DefName).number;
    if (found < 0 || found > static_cast<int>(list.defs.size())) std::abort();
  }
  return 0;
}
