#pragma once

#include <string>
#include <vector>

namespace tessel::tool {

// A subcommand gets its arguments (without the tool and subcommand names) and
// returns the exit status. Output formats are stable: tests rely on them.
using SubcommandFn = int (*)(const std::vector<std::string>& args);

struct Subcommand {
  const char* name;
  const char* usage;  // one line, shown by "tessel-tool help"
  SubcommandFn run;
};

// Registers at static initialisation; the tool's sources are linked straight
// into the executable, so every registrar runs.
struct Registrar {
  explicit Registrar(Subcommand command);
};

std::vector<Subcommand>& Subcommands();

}  // namespace tessel::tool

#define TESSEL_SUBCOMMAND(ident, name, usage, fn) \
  static ::tessel::tool::Registrar ident##_registrar({name, usage, fn})
