// tessel-tool map-dump FILE.MAP
// tessel-tool map-dump FILE.VVV
// Reads a zone map file of any version and prints the zone: the version it
// was read in, the display settings, the selection and location, and every
// slot of the three lists with its fields, exits and neighbours (the format
// of DumpZone). For a master map it prints the master map (as vvv-dump
// does), then "zone=N" and the zone the program reopens it on, with the
// location it reopens at. A file that cannot be read prints the reason on
// standard error and exits with status 1.

#include "mapper/map_dump.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/strings.h"
#include "mapper/map.h"
#include "mapper/zone_controller.h"
#include "tools/tessel_tool/registry.h"

namespace {

// Nothing is asked and nothing written; messages go to standard error.
class QuietUi : public tessel::MapUi {
 public:
  std::optional<std::string> Prompt(const std::string&, const std::string&,
                                    const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> OpenFile(const std::string&, const std::filesystem::path&,
                                      const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> SaveFile(const std::string&, const std::filesystem::path&,
                                      const std::string&) override {
    return std::nullopt;
  }
  void Message(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

int DumpMaster(const std::string& file) {
  const std::filesystem::path path = std::filesystem::absolute(file);
  tessel::TMap map;
  QuietUi ui;
  tessel::ZoneController zones(map, ui, path.parent_path());
  if (!zones.OpenMasterMap(path.filename().string())) {
    std::fprintf(stderr, "Cannot open master map %s\n", file.c_str());
    return 1;
  }
  std::string dump = tessel::DumpMasterMap(zones.Master());
  dump += "zone=" + std::to_string(zones.CurrentZone()) + "\n" + tessel::DumpZone(map);
  std::fwrite(dump.data(), 1, dump.size(), stdout);
  return 0;
}

int RunMapDump(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: tessel-tool map-dump FILE.MAP\n");
    return 2;
  }
  if (tessel::LowerAscii(std::filesystem::path(args[0]).extension().string()) == ".vvv")
    return DumpMaster(args[0]);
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
