// tessel-tool map-dump FILE.MAP
// Reads a zone map file of any version and prints the zone: the version it
// was read in, the display settings, the selection and location, and every
// slot of the three lists with its fields, exits and neighbours (the format
// of DumpZone). A file that cannot be read prints the reason on standard
// error and exits with status 1.

#include "mapper/map_dump.h"

#include <cstdio>
#include <string>
#include <vector>

#include "mapper/map.h"
#include "tools/tessel_tool/registry.h"

namespace {

int RunMapDump(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: tessel-tool map-dump FILE.MAP\n");
    return 2;
  }
  tessel::TMap map;
  try {
    if (!map.LoadMapFile(args[0])) {
      std::fprintf(stderr, "Cannot find map %s\n", args[0].c_str());
      return 1;
    }
  } catch (const tessel::MapFileError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  const std::string dump = tessel::DumpZone(map);
  std::fwrite(dump.data(), 1, dump.size(), stdout);
  return 0;
}

}  // namespace

TESSEL_SUBCOMMAND(map_dump, "map-dump", "FILE.MAP   zone map -> version, header, every slot",
                  RunMapDump);
