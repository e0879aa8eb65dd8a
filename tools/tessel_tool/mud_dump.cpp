// tessel-tool mud-dump FILE
// Reads a settings file of any version into new settings and prints every
// field and list entry it stores, one "field=value" line each, in the file's
// order. Texts are quoted with \" \\ and \xHH escapes. A file that cannot be
// read prints the reason on standard error and exits with status 1.

#include <cstdio>
#include <string>
#include <vector>

#include "core/mud_file.h"
#include "core/pref_data.h"
#include "tools/tessel_tool/registry.h"

namespace {

int RunMudDump(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: tessel-tool mud-dump FILE\n");
    return 2;
  }
  tessel::PrefData settings;
  try {
    tessel::LoadSettings(args[0], settings);
  } catch (const tessel::SettingsFileError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  std::string dump = tessel::MudDump(settings);
  std::fwrite(dump.data(), 1, dump.size(), stdout);
  return 0;
}

}  // namespace

TESSEL_SUBCOMMAND(mud_dump, "mud-dump", "FILE   settings file -> one field=value line per field",
                  RunMudDump);
