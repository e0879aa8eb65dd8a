/*
 * Runs the handler whose registered name equals the first argument and returns its result as the
 * exit status; Registrar constructors fill the table that main searches.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "tools/tessel_tool/registry.h"

namespace tessel::tool {

// The local static is built on first use, so a Registrar constructed during static initialisation
// finds a live vector whatever the order of the source files.
std::vector<Subcommand>& Subcommands() {
  static std::vector<Subcommand> all;
  return all;
}

Registrar::Registrar(Subcommand command) {
  Subcommands().push_back(command);
}

}  // namespace tessel::tool

namespace {

int Usage(FILE* out) {
  auto list = tessel::tool::Subcommands();
  std::sort(list.begin(), list.end(),
            [](const auto& a, const auto& b) { return std::strcmp(a.name, b.name) < 0; });
  std::fprintf(out, "usage: tessel-tool SUBCOMMAND [ARGS...]\n");
  for (const auto& c : list) std::fprintf(out, "  %s %s\n", c.name, c.usage);
  // Help that was asked for succeeds; usage shown after a mistake returns 2.
  return out == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage(stderr);
  std::string name = argv[1];
  if (name == "help" || name == "--help" || name == "-h") return Usage(stdout);
  for (const auto& c : tessel::tool::Subcommands()) {
    if (name == c.name) return c.run(std::vector<std::string>(argv + 2, argv + argc));
  }
  std::fprintf(stderr, "tessel-tool: unknown subcommand \"%s\"\n", name.c_str());
  return Usage(stderr);
}
