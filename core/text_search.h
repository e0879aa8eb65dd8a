#pragma once

// Horspool search for the literal fragment of a trigger pattern. Every received
// line meets every enabled trigger, so the fragment search is what decides most
// lines: a trigger whose fragment does not occur never reaches the matcher.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tessel {

// Shift per buffer byte. Entries are capped at 255: a shorter shift than the
// ideal one only costs a comparison, while a wrapped one would skip matches.
using SkipShifts = std::array<std::uint8_t, 256>;

// Windows-1252 upper case: a-z, the accented small letters 0xE0-0xFE (but not
// the division sign 0xF7), and the four letters whose capitals sit in 0x80-0x9F.
char AnsiUpperChar(char c);
// The whole table, for loops that fold byte by byte.
const std::array<unsigned char, 256>& AnsiUpperTable();

void BuildSkipTable(std::string_view fragment, SkipShifts& table);

// The table of an upper-case fragment with each capital's shift also entered
// for its small letter, so that a case-blind search can look up the byte as
// it stands (SkipSearchFolded).
void BuildSkipTableNoCase(std::string_view fragment, SkipShifts& table);

// Leftmost occurrence of the fragment in buffer[0, length), its 0-based start
// in position. An empty fragment is never found. The table must have been
// built from the fragment.
bool SkipSearch(const char* buffer, std::size_t length, const SkipShifts& table,
                std::string_view fragment, std::size_t& position);

// As SkipSearch with every buffer byte upper-cased (AnsiUpperChar) before it is
// compared or looked up; the fragment and its table must be upper case.
bool SkipSearchNoCase(const char* buffer, std::size_t length, const SkipShifts& table,
                      std::string_view fragment, std::size_t& position);

// SkipSearchNoCase with a table from BuildSkipTableNoCase: one lookup less on
// every step, which is what the trigger loop spends its time on.
bool SkipSearchFolded(const char* buffer, std::size_t length, const SkipShifts& table,
                      std::string_view fragment, std::size_t& position);

// Which pairs of neighbouring bytes a text holds, each byte upper-cased
// (AnsiUpperChar) and reduced to one of 64 codes: the letters, digits, blank,
// CR and the common punctuation have codes of their own, everything else
// shares one. A fragment can only occur in a text that holds each of its
// pairs, so a set built once per received line lets the trigger loop turn most
// triggers away with a few bit tests instead of a search.
class BigramSet {
 public:
  BigramSet() = default;
  explicit BigramSet(std::string_view text) { Add(text); }
  void Add(std::string_view text);
  bool Has(std::uint16_t key) const { return (bits_[key >> 6] >> (key & 63)) & 1; }

  static std::uint16_t Key(char first, char second);

 private:
  std::array<std::uint64_t, 64> bits_{};
};

// The pairs of a fragment worth testing: up to eight keys, those of rare
// letters first (a pair of common letters is in almost every line). Returns
// how many it wrote; a fragment shorter than two has none.
int BigramProbes(std::string_view fragment, std::array<std::uint16_t, 8>& keys);

}  // namespace tessel
