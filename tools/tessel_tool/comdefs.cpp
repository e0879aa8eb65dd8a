// tessel-tool comdefs [FILE]: one line per definition of a definitions file
// (the one beside the tool when no file is named):
//   number kind name type1 type2 type3 exact pre
// separated by single blanks; an empty name is written "-".

#include <cstdio>

#include "session/language/com_defs.h"
#include "tools/tessel_tool/registry.h"

namespace {

int RunComDefs(const std::vector<std::string>& args) {
  if (args.size() > 1) {
    std::fprintf(stderr, "usage: tessel-tool comdefs [FILE]\n");
    return 2;
  }
  auto file = args.empty() ? tessel::FindComDefFile(tessel::ProgramFolder())
                           : std::filesystem::path(args[0]);
  tessel::ComDefList list = tessel::LoadComDefFile(file);
  if (list.level == 0) {
    std::fprintf(stderr, "tessel-tool comdefs: %s is missing or damaged\n", file.c_str());
    return 1;
  }
  std::printf("number kind name arg1 arg2 arg3 exact preexpanded\n");
  int number = 0;
  for (const auto& def : list.defs) {
    ++number;
    std::printf("%d %d %s %d %d %d %d %d\n", number, def.DefKind,
                def.DefName.empty() ? "-" : def.DefName.c_str(), def.ArgType[0], def.ArgType[1],
                def.ArgType[2], def.ExactName, def.PreExpanded);
  }
  return 0;
}

}  // namespace

TESSEL_SUBCOMMAND(comdefs, "comdefs", "[FILE]  list the command definitions of a TESSEL.DAT",
                  RunComDefs);
