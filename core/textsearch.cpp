/*
 * Folds Windows-1252 letters through tables built at compile time and finds a literal fragment in
 * a buffer. BuildSkipTable turns the fragment into shifts once; both searches then look at the
 * buffer byte under the fragment's last character, compare the rest if it agrees, and move on by
 * that byte's shift when there is no match. One-byte fragments go to memchr and leave the table
 * unread. The position is written on a hit and left alone otherwise.
 */
#include "core/textsearch.h"

#include <algorithm>
#include <cstring>

namespace tessel {

namespace {

constexpr std::array<unsigned char, 256> MakeUpperTable() {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c);
  for (int c = 'a'; c <= 'z'; ++c) t[c] = static_cast<unsigned char>(c - 32);
  for (int c = 0xE0; c <= 0xFE; ++c) {
    if (c != 0xF7) t[c] = static_cast<unsigned char>(c - 32);
  }
  t[0x9A] = 0x8A;  // s caron
  t[0x9C] = 0x8C;  // oe
  t[0x9E] = 0x8E;  // z caron
  t[0xFF] = 0x9F;  // y diaeresis
  return t;
}

constexpr std::array<unsigned char, 256> kUpper = MakeUpperTable();

// For each capital the small letter that folds to it (itself when none).
constexpr std::array<unsigned char, 256> MakeSmallTable() {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c);
  for (int c = 0; c < 256; ++c) {
    // No two small letters share a capital, so no entry is overwritten by a second one.
    if (kUpper[c] != c) t[kUpper[c]] = static_cast<unsigned char>(c);
  }
  return t;
}

constexpr std::array<unsigned char, 256> kSmall = MakeSmallTable();

// The cast comes first because char may be signed: byte 0xE4 would otherwise index as -28.
inline unsigned char Up(char c) {
  return kUpper[static_cast<unsigned char>(c)];
}

// First byte in [from, end) equal to a or b.
const char* FindEither(const char* from, const char* end, char a, char b) {
  auto n = static_cast<std::size_t>(end - from);
  auto* pa = static_cast<const char*>(std::memchr(from, a, n));
  if (a == b) return pa;
  // The second scan stops at the first hit for a, so whatever it finds lies further left and wins.
  auto* pb =
      static_cast<const char*>(std::memchr(from, b, pa ? static_cast<std::size_t>(pa - from) : n));
  return pb ? pb : pa;
}

}  // namespace

char AnsiUpperChar(char c) {
  return static_cast<char>(Up(c));
}

const std::array<unsigned char, 256>& AnsiUpperTable() {
  return kUpper;
}

void BuildSkipTable(std::string_view fragment, SkipShifts& table) {
  auto cap = [](std::size_t v) { return static_cast<std::uint8_t>(std::min<std::size_t>(v, 255)); };
  table.fill(cap(fragment.size()));
  if (fragment.empty()) return;
  // The last character is left out of the loop, as its own position would give a shift of 0 and
  // stall the search. "abca" gives b 2, c 1, a 3 and other bytes 4; a repeated character keeps its
  // rightmost, smallest shift.
  std::size_t last = fragment.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    table[static_cast<unsigned char>(fragment[i])] = cap(last - i);
  }
}

bool SkipSearch(const char* buffer, std::size_t length, const SkipShifts& table,
                std::string_view fragment, std::size_t& position) {
  std::size_t m = fragment.size();
  if (m == 0 || m > length) return false;
  if (m == 1) {
    auto* hit = static_cast<const char*>(std::memchr(buffer, fragment[0], length));
    if (!hit) return false;
    position = static_cast<std::size_t>(hit - buffer);
    return true;
  }
  std::size_t last = m - 1;
  char lastChar = fragment[last];
  const char* frag = fragment.data();
  // Searching "abc" in "xxabc" reads 'a' at index 2, shifts by 2, then reads 'c' at index 4 and
  // reports 2.
  for (std::size_t i = 0; i + last < length;) {
    char c = buffer[i + last];
    if (c == lastChar && std::memcmp(buffer + i, frag, last) == 0) {
      position = i;
      return true;
    }
    i += table[static_cast<unsigned char>(c)];
  }
  return false;
}

bool SkipSearchNoCase(const char* buffer, std::size_t length, const SkipShifts& table,
                      std::string_view fragment, std::size_t& position) {
  std::size_t m = fragment.size();
  if (m == 0 || m > length) return false;
  const char* end = buffer + length;
  if (m == 1) {
    // A byte upper-cases to the fragment byte when it is that byte or its one
    // small letter; two memchr scans beat folding every byte. A fragment byte
    // that is not upper case is the fold of nothing.
    char target = fragment[0];
    if (Up(target) != static_cast<unsigned char>(target)) return false;
    char small = static_cast<char>(kSmall[static_cast<unsigned char>(target)]);
    const char* hit = FindEither(buffer, end, target, small);
    if (!hit) return false;
    position = static_cast<std::size_t>(hit - buffer);
    return true;
  }
  std::size_t last = m - 1;
  auto lastChar = static_cast<unsigned char>(fragment[last]);
  const char* frag = fragment.data();
  for (std::size_t i = 0; i + last < length;) {
    unsigned char c = Up(buffer[i + last]);
    if (c == lastChar) {
      std::size_t j = last;
      while (j > 0 && Up(buffer[i + j - 1]) == static_cast<unsigned char>(frag[j - 1])) --j;
      if (j == 0) {
        position = i;
        return true;
      }
    }
    // c is already folded, which suits a table built from an upper-case fragment; a raw small
    // letter could take the full shift and jump over a match.
    i += table[c];
  }
  return false;
}

}  // namespace tessel
