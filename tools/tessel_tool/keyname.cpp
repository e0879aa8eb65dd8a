// tessel-tool keyname CODE
// Prints the name of a macro key code, as macro listings show it ("CTRL-F1").

#include <cstdio>
#include <string>
#include <vector>

#include "core/key_names.h"
#include "tools/tessel_tool/registry.h"

namespace {

bool ParseCode(const std::string& s, int& out) {
  if (s.empty() || s.size() > 5) return false;
  int value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > 0xFFFF) return false;
  out = value;
  return true;
}

int RunKeyName(const std::vector<std::string>& args) {
  int code = 0;
  if (args.size() != 1 || !ParseCode(args[0], code)) {
    std::fprintf(stderr, "usage: tessel-tool keyname CODE (0-65535)\n");
    return 2;
  }
  std::printf("%s\n", tessel::KeyName(code).c_str());
  return 0;
}

}  // namespace

TESSEL_SUBCOMMAND(keyname, "keyname", "CODE   macro key code -> key name", RunKeyName);
