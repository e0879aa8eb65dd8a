/*
 * Searches a buffer for a literal fragment, exactly or ignoring Windows-1252 letter case, and
 * provides a bigram test that can rule a fragment out before any search. The caller first builds a
 * shift table from the fragment and then passes both to the search; SkipSearchFolded needs the
 * table from BuildSkipTableNoCase. The case-blind searches and the bigram codes fold through the
 * same compile-time table, so the bigram test cannot reject a text over a case difference the
 * search would accept.
 */
#include "core/text_search.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace tessel {

namespace {

constexpr std::array<unsigned char, 256> MakeUpperTable() {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c);
  for (int c = 'a'; c <= 'z'; ++c) t[c] = static_cast<unsigned char>(c - 32);
  for (int c = 0xE0; c <= 0xFE; ++c) {
    // 0xF7 less 32 is 0xD7, the multiplication sign, so folding it would make two different signs
    // match.
    if (c != 0xF7) t[c] = static_cast<unsigned char>(c - 32);
  }
  t[0x9A] = 0x8A;  // s caron
  t[0x9C] = 0x8C;  // oe
  t[0x9E] = 0x8E;  // z caron
  // Needs its own entry: 32 less would be 0xDF, the sharp s.
  t[0xFF] = 0x9F;  // y diaeresis
  return t;
}

constexpr std::array<unsigned char, 256> kUpper = MakeUpperTable();

// For each capital the small letter that folds to it (itself when none).
constexpr std::array<unsigned char, 256> MakeSmallTable() {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c);
  for (int c = 0; c < 256; ++c) {
    // Inverts kUpper. One small letter per capital is enough, since no two small letters fold to
    // the same capital.
    if (kUpper[c] != c) t[kUpper[c]] = static_cast<unsigned char>(c);
  }
  return t;
}

constexpr std::array<unsigned char, 256> kSmall = MakeSmallTable();

inline unsigned char Up(char c) {
  // Plain char may be signed, so without the cast bytes from 0x80 up could give a negative index.
  return kUpper[static_cast<unsigned char>(c)];
}

// First byte in [from, end) equal to a or b.
const char* FindEither(const char* from, const char* end, char a, char b) {
  auto n = static_cast<std::size_t>(end - from);
  auto* pa = static_cast<const char*>(std::memchr(from, a, n));
  if (a == b) return pa;
  // Scans only the bytes before the first hit, so a hit for b is the earlier one and wins; without
  // a hit for a, the whole range is scanned.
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
  // A byte that does not occur in the fragment lets the window move by the fragment's full length.
  table.fill(cap(fragment.size()));
  // Must precede the next line, where size() - 1 would wrap around for an empty fragment.
  if (fragment.empty()) return;
  std::size_t last = fragment.size() - 1;
  // Leaves out the last character, whose shift would be 0 and stall the search. Later occurrences
  // overwrite earlier ones, keeping the smallest shift: "abcb" gives a 3, b 2, c 1 and all other
  // bytes 4.
  for (std::size_t i = 0; i < last; ++i) {
    table[static_cast<unsigned char>(fragment[i])] = cap(last - i);
  }
}

void BuildSkipTableNoCase(std::string_view fragment, SkipShifts& table) {
  BuildSkipTable(fragment, table);
  // Safe in place, because a capital folds to itself and so keeps its entry. For "AB" the entry of
  // a drops from 2 to the 1 of A.
  for (int c = 0; c < 256; ++c) table[c] = table[kUpper[c]];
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
  // i is the window's start and the byte under its end decides the shift, match or not. Searching
  // "xxabc" for "abc", the first window ends on a, which shifts by 2; the next ends on c and
  // matches at 2. On failure position is left untouched.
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

namespace {

// The case-blind search; Folded says whether the table may be indexed with
// the byte as it stands.
template <bool Folded>
bool SearchNoCase(const char* buffer, std::size_t length, const SkipShifts& table,
                  std::string_view fragment, std::size_t& position) {
  std::size_t m = fragment.size();
  if (m == 0 || m > length) return false;
  if (m == 1) {
    // A byte upper-cases to the fragment byte when it is that byte or its one
    // small letter; two memchr scans beat folding every byte. A fragment byte
    // that is not upper case is the fold of nothing.
    char target = fragment[0];
    if (Up(target) != static_cast<unsigned char>(target)) return false;
    char small = static_cast<char>(kSmall[static_cast<unsigned char>(target)]);
    const char* hit = FindEither(buffer, buffer + length, target, small);
    if (!hit) return false;
    position = static_cast<std::size_t>(hit - buffer);
    return true;
  }
  std::size_t last = m - 1;
  auto lastChar = static_cast<unsigned char>(fragment[last]);
  const char* frag = fragment.data();
  for (std::size_t i = 0; i + last < length;) {
    auto raw = static_cast<unsigned char>(buffer[i + last]);
    unsigned char c = kUpper[raw];
    if (c == lastChar) {
      // Compares backwards from the byte before the last, which has already matched; j reaches 0
      // only when the whole fragment agrees.
      std::size_t j = last;
      while (j > 0 && Up(buffer[i + j - 1]) == static_cast<unsigned char>(frag[j - 1])) --j;
      if (j == 0) {
        position = i;
        return true;
      }
    }
    // With a plain BuildSkipTable table the folded byte must be used: a raw small letter would
    // have the full-length shift there and could jump over a match.
    i += table[Folded ? raw : c];
  }
  return false;
}

}  // namespace

bool SkipSearchNoCase(const char* buffer, std::size_t length, const SkipShifts& table,
                      std::string_view fragment, std::size_t& position) {
  return SearchNoCase<false>(buffer, length, table, fragment, position);
}

bool SkipSearchFolded(const char* buffer, std::size_t length, const SkipShifts& table,
                      std::string_view fragment, std::size_t& position) {
  return SearchNoCase<true>(buffer, length, table, fragment, position);
}

namespace {

// A character's place in this string, counted from 1, is its code; 0 is left for all bytes not
// listed. Rarity turns codes back into characters through the same string.
constexpr const char* kOwnCodes =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 \r.,'\"!?:;-()[]<>/*+=_@#%&";

constexpr std::array<std::uint8_t, 256> MakeBigramCodes() {
  std::array<std::uint8_t, 256> codes{};
  std::uint8_t next = 1;
  for (const char* p = kOwnCodes; *p; ++p) codes[static_cast<unsigned char>(*p)] = next++;
  std::array<std::uint8_t, 256> folded{};
  // Gives small letters their capital's code, so "a" and "A" are both 1.
  for (int c = 0; c < 256; ++c) folded[c] = codes[kUpper[c]];
  return folded;
}

constexpr std::array<std::uint8_t, 256> kBigramCode = MakeBigramCodes();
// Codes must fit in six bits, or the two halves of a key would overlap.
static_assert(std::char_traits<char>::length(kOwnCodes) < 64);

// How seldom a code turns up in game text: the letters by their frequency in
// English, the blank and the common punctuation as the most frequent.
int Rarity(std::uint8_t code) {
  static constexpr const char* kByFrequency = "ETAOINSHRDLCUMWFGYPBVKJXQZ";
  // The shared code ranks level with V, the letter at index 20 of the frequency list.
  if (code == 0) return 20;
  char c = kOwnCodes[code - 1];
  if (c >= 'A' && c <= 'Z') {
    return static_cast<int>(std::strchr(kByFrequency, c) - kByFrequency);
  }
  if (c >= '0' && c <= '9') return 10;
  if (c == ' ' || c == '.' || c == ',') return 0;
  return 15;
}

}  // namespace

std::uint16_t BigramSet::Key(char first, char second) {
  // The first code fills the upper six bits and the second the lower six: "AB" is 1 * 64 + 2 = 66,
  // which Add stores as bit 2 of word 1.
  return static_cast<std::uint16_t>(kBigramCode[static_cast<unsigned char>(first)] << 6 |
                                    kBigramCode[static_cast<unsigned char>(second)]);
}

void BigramSet::Add(std::string_view text) {
  // Bits are only ever set, so repeated calls accumulate, but a pair spanning the end of one text
  // and the start of the next is not recorded.
  for (std::size_t i = 1; i < text.size(); ++i) {
    std::uint16_t key = Key(text[i - 1], text[i]);
    bits_[key >> 6] |= std::uint64_t{1} << (key & 63);
  }
}

int BigramProbes(std::string_view fragment, std::array<std::uint16_t, 8>& keys) {
  std::vector<std::pair<int, std::uint16_t>> pairs;  // (rarity, key)
  for (std::size_t i = 1; i < fragment.size(); ++i) {
    std::uint16_t key = BigramSet::Key(fragment[i - 1], fragment[i]);
    bool seen = false;
    for (const auto& p : pairs) seen = seen || p.second == key;
    // A repeated pair would use up one of the eight places without testing anything new.
    if (seen) continue;
    pairs.emplace_back(
        Rarity(static_cast<std::uint8_t>(key >> 6)) + Rarity(static_cast<std::uint8_t>(key & 63)),
        key);
  }
  // For "QUIZ" the sums are QU 36, UI 16 and IZ 29, giving the order QU, IZ, UI. Pairs of equal
  // rarity stay in fragment order.
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  int n = static_cast<int>(std::min<std::size_t>(pairs.size(), keys.size()));
  for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
    // Unused places repeat the rarest key, so testing all eight gives the same answer as testing
    // the first n. When n is 0 they hold key 0, which is itself a real pair of two unlisted bytes,
    // so the caller must heed the returned count.
    keys[i] = n > 0 ? pairs[i < n ? i : 0].second : 0;
  }
  return n;
}

}  // namespace tessel
