// tessel-tool keycode TEXT
// Prints the macro key code of a key name ("^F1" is 1136); 0 when it names no key.

#include <cstdio>
#include <string>
#include <vector>

#include "core/key_names.h"
#include "tools/tessel_tool/registry.h"

namespace {

int RunKeyCode(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: tessel-tool keycode TEXT\n");
    return 2;
  }
  std::printf("%d\n", tessel::KeyCode(args[0]));
  return 0;
}

}  // namespace

TESSEL_SUBCOMMAND(keycode, "keycode", "TEXT   key name -> macro key code (0: no key)", RunKeyCode);
