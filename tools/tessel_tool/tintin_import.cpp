// tessel-tool tintin-import FILE
// Imports a TinTin++ script into a session without a window: each translated
// command that runs is printed on standard output, one a line; the warnings
// ("Line n: ...") go to standard error; the offending lines are written to
// the error file beside the script (its name with ".ERR"). A missing file
// exits with status 1.

#include "dialogs/model/tintin_import.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/pref_data.h"
#include "session/headless/headless_session.h"
#include "session/language/com_defs.h"
#include "session/mud_form.h"
#include "tools/tessel_tool/registry.h"

namespace {

int RunTinTinImport(const std::vector<std::string>& args) {
  if (args.size() != 1 || args[0].starts_with("-")) {
    std::fprintf(stderr, "usage: tessel-tool tintin-import FILE\n");
    return 2;
  }
  tessel::HeadlessSession harness(tessel::FindComDefFile(tessel::ProgramFolder()));
  tessel::TMUDForm& form = *harness.form;
  // Each command is printed as it goes to the session.
  tessel::TinTinImport import(form.Prefs(), [&form](const std::string& line) {
    std::printf("%s\n", line.c_str());
    form.ExecuteCommand(line);
  });
  import.OnWarning = [](const std::string& w) { std::fprintf(stderr, "%s\n", w.c_str());
};
if (!import.ImportFile(args[0])) {
  std::fprintf(stderr, "Cannot open \"%s\".\n", args[0].c_str());
  return 1;
}
if (!import.WriteError().empty()) {
  std::fprintf(stderr, "%s\n", import.WriteError().c_str());
  return 1;
}
return 0;
}  // namespace

}  // namespace

TESSEL_SUBCOMMAND(tintin_import, "tintin-import",
                  "FILE   TinTin++ script -> the commands it runs; warnings on stderr; FILE.ERR",
                  RunTinTinImport);
