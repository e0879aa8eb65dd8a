/*
 * Makes any byte string printable on one line.
 */
#include "core/dump_text.h"

#include <cstdio>

namespace tessel {

std::string DumpQuoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u >= 0x7F) {
      // Holds a backslash, x, two digits and the terminator: byte 0x0a becomes \x0a.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", u);
      out += hex;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace tessel
