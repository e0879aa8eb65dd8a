// tessel-tool chardb-dump FILE [--show-passwords]
// Reads a character database of any version and prints what it holds, one
// "field=value" line each (see CharDbDump). Passwords show only as "(set)"
// or "(none)" unless --show-passwords is given. The file is only read. A file
// that is missing or damaged prints the reason on standard error and exits
// with status 1.

#include <cstdio>
#include <string>
#include <vector>

#include "core/char_db.h"
#include "core/file_io.h"
#include "tools/tessel_tool/registry.h"

namespace {

int RunCharDbDump(const std::vector<std::string>& args) {
  std::string file;
  bool showPasswords = false;
  for (const std::string& arg : args) {
    if (arg == "--show-passwords") {
      showPasswords = true;
    } else if (file.empty() && !arg.starts_with("-")) {
      file = arg;
    } else {
      file.clear();
      break;
    }
  }
  if (file.empty()) {
    std::fprintf(stderr, "usage: tessel-tool chardb-dump FILE [--show-passwords]\n");
    return 2;
  }
  std::optional<std::string> bytes = tessel::ReadWholeFile(file);
  if (!bytes) {
    std::fprintf(stderr, "Cannot open character database \"%s\".\n", file.c_str());
    return 1;
  }
  try {
    std::string dump =
        tessel::CharDbDump(tessel::ReadCharDatabaseBytes(*bytes, file), showPasswords);
    std::fwrite(dump.data(), 1, dump.size(), stdout);
  } catch (const tessel::CharDbError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}

}  // namespace

TESSEL_SUBCOMMAND(chardb_dump, "chardb-dump",
                  "FILE [--show-passwords]   character database -> one field=value line per field",
                  RunCharDbDump);
