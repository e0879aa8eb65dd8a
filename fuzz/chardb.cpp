// Outside bytes as a character database. A file is either refused or read;
// what was read must write and read back to the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/char_db.h"

namespace {

std::string EntriesPart(const std::string& dump) {
  return dump.substr(dump.find("Count="));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Longer inputs only repeat what shorter ones reach, more slowly.
  if (size > 65536) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  tessel::CharDbContent read;
  try {
    read = tessel::ReadCharDatabaseBytes(bytes, "fuzz.dat");
  } catch (const tessel::CharDbError&) {
    return 0;
  }
  const std::string written =
      tessel::WriteCharDatabaseBytes(read.Entries, read.Stamp, [] { return std::uint8_t{0x80}; });
  tessel::CharDbContent again = tessel::ReadCharDatabaseBytes(written, "again.dat");
  if (again.Stamp != read.Stamp ||
      EntriesPart(tessel::CharDbDump(again, true)) != EntriesPart(tessel::CharDbDump(read, true)))
    std::abort();
  return 0;
}
