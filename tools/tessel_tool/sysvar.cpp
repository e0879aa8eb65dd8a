// tessel-tool sysvar NAME
// Prints the number of a system variable ("%line" and "line" are 9); 38 when
// the name is none. The parameter character is the default one.

#include <cstdio>
#include <string>
#include <vector>

#include "core/pref_data.h"
#include "core/sys_vars.h"
#include "tools/tessel_tool/registry.h"

namespace {

int RunSysVar(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: tessel-tool sysvar NAME\n");
    return 2;
  }
  tessel::PrefData settings(nullptr, nullptr);
  std::printf("%d\n", tessel::SysVarIndex(args[0], settings));
  return 0;
}

}  // namespace

TESSEL_SUBCOMMAND(sysvar, "sysvar", "NAME   system variable -> its number (38: none)", RunSysVar);
