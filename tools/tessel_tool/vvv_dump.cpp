// tessel-tool vvv-dump FILE.VVV
// Reads a master map file of any version and prints it: the version, the
// start, current and last positions, the flags, and every zone slot with
// its name, file and remembered room (the format of DumpMasterMap). A file
// that cannot be read prints the reason on standard error and exits with
// status 1.

#include <cstdio>
#include <string>
#include <vector>

#include "mapper/master_map.h"
#include "tools/tessel_tool/registry.h"

namespace {

int RunVvvDump(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: tessel-tool vvv-dump FILE.VVV\n");
    return 2;
  }
  tessel::MasterMap master;
  try {
    master.LoadFromFile(args[0]);
  } catch (const tessel::MasterMapError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  const std::string dump = tessel::DumpMasterMap(master);
  std::fwrite(dump.data(), 1, dump.size(), stdout);
  return 0;
}

}  // namespace

TESSEL_SUBCOMMAND(vvv_dump, "vvv-dump", "FILE.VVV   master map -> positions, flags, zone slots",
                  RunVvvDump);
