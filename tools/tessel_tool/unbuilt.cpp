// tessel-tool unbuilt: the command and function rows of the definitions table
// that have no behaviour yet, one a line:
//   command NUMBER NAME      (running it says "NAME: not available yet")
//   function NUMBER NAME     (a call of it stays as written)

#include <cstdio>

#include "session/commands/dispatch.h"
#include "session/functions/functions.h"
#include "session/language/definition_rows.h"
#include "tools/tessel_tool/registry.h"

namespace {

int RunUnbuilt(const std::vector<std::string>& args) {
  if (!args.empty()) {
    std::fprintf(stderr, "usage: tessel-tool unbuilt\n");
    return 2;
  }
  for (const tessel::DefinitionRow& row : tessel::BuiltInDefinitionRows()) {
    if (row.kind == 'C' && !tessel::ProgramCommands().Find(row.number))
      std::printf("command %d %s\n", row.number, row.name);
    else if (row.kind == 'F' && !tessel::ProgramFunctions().Find(row.number))
      std::printf("function %d %s\n", row.number, row.name);
  }
  return 0;
}

}  // namespace

TESSEL_SUBCOMMAND(unbuilt, "unbuilt", "  the commands and functions that have no behaviour yet",
                  RunUnbuilt);
