#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tessel {

// What the pattern matcher works out about a trigger's pattern the first time
// it meets it. Nothing of it is stored in settings files; Invalidate() makes
// the matcher compile the pattern again, which every change of the pattern
// needs.
struct TriggerCache {
  bool HasWildcards = false;  // the pattern needs the full matcher
  std::int16_t Lines = -1;    // lines the pattern spans; -1 = not compiled yet
  bool AnchorStart = false;
  bool AnchorEnd = false;
  bool HasVars = false;  // the expanded pattern is rebuilt for every line
  std::string Literal;   // longest literal fragment; empty = not computed
  // Skip table of the literal fragment; a first byte of 0 means not built.
  std::array<std::uint8_t, 256> SkipTable{};

  bool Compiled() const { return Lines >= 0; }
  void Invalidate() { *this = TriggerCache{}; }
  void clearSkipTable() { SkipTable[0] = 0; }
};

}  // namespace tessel
