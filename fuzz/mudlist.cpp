// Outside bytes as each of the three MUD lists. Every reader keeps to the
// lines it was given: no field is longer than the input, and the capped
// fields keep their caps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dialogs/model/mud_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (tessel::MUDListKind kind :
       {tessel::MUDListKind::Text, tessel::MUDListKind::Small, tessel::MUDListKind::Big}) {
    const tessel::MUDListContent content = tessel::ReadMUDListBytes(kind, bytes);
    if (content.status.size() > size + 16) std::abort();
    for (const tessel::MUDRec& m : content.muds) {
      for (const std::string* field : {&m.name, &m.host, &m.port, &m.address, &m.type, &m.web})
        if (field->size() > size) std::abort();
      if (kind == tessel::MUDListKind::Text &&
          (m.name.size() > 80 || m.host.size() > 80 || m.port.size() > 40 || m.type.size() > 40))
        std::abort();
      (void)tessel::MUDPassesFilter(m.type, "-Other-");
      (void)tessel::MUDPassesFilter(m.type, m.name);
    }
    (void)tessel::IsOpenableAddress(bytes.substr(0, 200));
  }
  return 0;
}
