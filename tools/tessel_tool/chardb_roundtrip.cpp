// tessel-tool chardb-roundtrip IN OUT [--key=HEX]
// Loads the character database IN (any version) the way the program loads it
// (so IN, too, ends up readable by its owner alone) and saves it as OUT in
// version 10 the way the program saves: atomically and owner-only. --key fixes the password
// scramble key (a hexadecimal byte; the high bit is always set), so the output can be compared byte
// for byte. A missing or damaged IN, or an OUT that cannot be written, prints the reason on
// standard error and exits with status 1; OUT is then left as it was.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/char_db.h"
#include "tools/tessel_tool/registry.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: tessel-tool chardb-roundtrip IN OUT [--key=HEX]\n");
  return 2;
}

int RunCharDbRoundtrip(const std::vector<std::string>& args) {
  std::vector<std::string> files;
  tessel::ScrambleKeySource keys;
  for (const std::string& arg : args) {
    if (arg.starts_with("--key=")) {
      char* end = nullptr;
      const unsigned long key = std::strtoul(arg.c_str() + 6, &end, 16);
      if (end == arg.c_str() + 6 || *end != '\0' || key > 0xFF) return Usage();
      keys = [key] { return static_cast<std::uint8_t>(key); };
    } else {
      files.push_back(arg);
    }
  }
  if (files.size() != 2) return Usage();
  std::error_code code;
  if (!std::filesystem::exists(files[0], code)) {
    std::fprintf(stderr, "Cannot open character database \"%s\".\n", files[0].c_str());
    return 1;
  }
  tessel::CharDatabase database;
  database.SetKeySource(keys);
  try {
    database.LoadCharDatabase(files[0]);
    database.CharDbFile = files[1];
    database.SaveCharDatabase();
  } catch (const tessel::CharDbError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}

}  // namespace

TESSEL_SUBCOMMAND(chardb_roundtrip, "chardb-roundtrip",
                  "IN OUT [--key=HEX]   character database -> rewritten as version 10",
                  RunCharDbRoundtrip);
