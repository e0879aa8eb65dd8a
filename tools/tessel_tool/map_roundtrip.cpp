// tessel-tool map-roundtrip IN OUT
// Reads the zone map file IN (any version) and writes it to OUT in the
// current version. A file the program wrote comes out byte for byte the
// same. A failure prints the reason on standard error and exits with status
// 1; OUT is then left as it was.

#include <cstdio>
#include <string>
#include <vector>

#include "mapper/map.h"
#include "tools/tessel_tool/registry.h"

namespace {

int RunMapRoundtrip(const std::vector<std::string>& args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: tessel-tool map-roundtrip IN OUT\n");
    return 2;
  }
  tessel::TMap map;
  try {
    if (!map.LoadMapFile(args[0])) {
      std::fprintf(stderr, "Cannot find map %s\n", args[0].c_str());
      return 1;
    }
    map.SaveMapFile(args[1]);
  } catch (const tessel::MapFileError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}

}  // namespace

TESSEL_SUBCOMMAND(map_roundtrip, "map-roundtrip", "IN OUT   zone map -> rewritten as v120",
                  RunMapRoundtrip);
