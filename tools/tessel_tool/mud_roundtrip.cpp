// tessel-tool mud-roundtrip IN OUT
// Reads the settings file IN (any version) into new settings and writes them
// to OUT in the current version, every entry included and without a backup
// of OUT. A failure prints the reason on standard error and exits with
// status 1; OUT is then left as it was.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/mud_file.h"
#include "core/pref_data.h"
#include "tools/tessel_tool/registry.h"

namespace {

int RunMudRoundtrip(const std::vector<std::string>& args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: tessel-tool mud-roundtrip IN OUT\n");
    return 2;
  }
  tessel::PrefData settings;
  tessel::BackupFlag = false;
  try {
    tessel::LoadSettings(args[0], settings);
    // An absolute name is written where it says, whatever the file is
    // called; the folder argument then plays no part.
    std::filesystem::path out = std::filesystem::absolute(args[1]);
    tessel::SaveSettingsAs(out.parent_path(), out.string(), settings);
  } catch (const tessel::SettingsFileError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}

}  // namespace

TESSEL_SUBCOMMAND(mud_roundtrip, "mud-roundtrip", "IN OUT   settings file -> rewritten as v167",
                  RunMudRoundtrip);
