// tessel-tool colors TEXT [DEFAULT]
// Prints "attr=XXXX flags=XXXX ansi=HH HH ..." for a colour text: the word and
// flags of the name parser and the bytes of the SGR text applied to DEFAULT.

#include "core/colors.h"

#include <cstdio>
#include <string>
#include <vector>

#include "tools/tessel_tool/registry.h"

namespace {

bool ParseAttrArgument(const std::string& s, tessel::Attr& out) {
  if (s.empty() || s.size() > 5) return false;
  unsigned value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value > 0xFFFF) return false;
  out = static_cast<tessel::Attr>(value);
  return true;
}

int RunColors(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 2) {
    std::fprintf(stderr, "usage: tessel-tool colors TEXT [DEFAULT]\n");
    return 2;
  }
  tessel::Attr current = 7;
  if (args.size() == 2 && !ParseAttrArgument(args[1], current)) {
    std::fprintf(stderr, "tessel-tool colors: DEFAULT must be a number 0-65535\n");
    return 2;
  }
  std::uint16_t flags = 0;
  tessel::Attr attr = tessel::ParseColorNames(args[0], current, flags);
  std::string ansi = tessel::ColorToAnsi(args[0], current);
  std::printf("attr=%04x flags=%04x ansi=", attr, flags);
  for (std::size_t i = 0; i < ansi.size(); ++i) {
    std::printf(i ? " %02x" : "%02x", static_cast<unsigned char>(ansi[i]));
  }
  std::printf("\n");
  return 0;
}

}  // namespace

TESSEL_SUBCOMMAND(colors, "colors", "TEXT [DEFAULT]   colour names -> attribute, flags, SGR bytes",
                  RunColors);
