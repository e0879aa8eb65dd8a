#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tessel {

// What the pattern matcher works out about a trigger's pattern the first time
// it meets it, so that most lines are decided by a search for the literal
// fragment. Nothing of it is stored in settings files; Invalidate() makes the
// matcher compile the pattern again, which every change of the pattern needs.
// A change of the quote character or of the case flag is noticed by the
// matcher itself.
struct TriggerCache {
  // What every line reads comes first, within one cache line: a trigger that
  // the line's letter pairs rule out touches nothing else.
  bool HasWildcards = false;  // the pattern needs the full matcher
  std::int16_t Lines = -1;    // lines the pattern spans; -1 = not compiled yet
  bool AnchorStart = false;
  bool AnchorEnd = false;
  bool HasVars = false;  // the expanded pattern is rebuilt for every line
  // The key the pattern was compiled under, and whether the cache holds a
  // verbatim pattern (plain text with ^ and $ as its only anchors).
  char compiledQuote = 0;
  bool compiledCaseSensitive = false;
  bool verbatim = false;
  bool skipTableBuilt = false;  // SkipTable and probes are valid
  std::uint8_t probeCount = 0;
  // The literal's telling letter pairs (BigramProbes), padded to eight.
  std::array<std::uint16_t, 8> probes{};
  std::string Literal;  // longest literal fragment; empty when there is none
  // Horspool shifts of the literal fragment.
  std::array<std::uint8_t, 256> SkipTable{};

  bool Compiled() const { return Lines >= 0; }
  void Invalidate() { *this = TriggerCache{}; }
  void ClearSkipTable() {
    SkipTable[0] = 0;
    skipTableBuilt = false;
  }
};

}  // namespace tessel
