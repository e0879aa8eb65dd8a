// tessel-tool ksc-export FILE
// Reads a binary settings file and prints it as the command script the
// settings export writes (every kind, every entry, CR LF line ends). Entries
// the export leaves out are named on standard error. A file that is missing
// or damaged prints the reason on standard error and exits with status 1.

#include <cstdio>
#include <string>
#include <vector>

#include "core/mud_file.h"
#include "core/pref_data.h"
#include "core/script_export.h"
#include "tools/tessel_tool/registry.h"

namespace {

int RunKscExport(const std::vector<std::string>& args) {
  if (args.size() != 1 || args[0].starts_with("-")) {
    std::fprintf(stderr, "usage: tessel-tool ksc-export FILE\n");
    return 2;
  }
  tessel::PrefData settings(nullptr, nullptr);
  try {
    tessel::LoadSettings(args[0], settings);
  } catch (const tessel::SettingsFileError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  tessel::ScriptExportKinds kinds;
  kinds.aliases = kinds.paths = kinds.variables = kinds.triggers = kinds.macros = kinds.buttons =
      true;
  const std::string text = tessel::ExportScriptText(settings, true, kinds);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}

}  // namespace

TESSEL_SUBCOMMAND(ksc_export, "ksc-export",
                  "FILE   settings file -> the command script it exports as", RunKscExport);
