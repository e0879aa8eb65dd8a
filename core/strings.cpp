/*
 * Text helpers for the core: letter case, editing by position, loose number reading, quote
 * stripping and bracket search. The Str functions and the bracket search count positions from 1,
 * and StrPosition gives 0 for not found, while FindText works with offsets from 0 and gives npos.
 * The number readers share ParseLoose and differ only in what they do with a failure: throw,
 * return none or use a fallback. The stripping functions share StripPair and differ in the pairs
 * they pass.
 */
#include "core/strings.h"

#include <algorithm>
#include <array>

namespace tessel {

// --- Letter case ---

std::string UpperAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = UpperChar(c);
  return result;
}

std::string LowerAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = LowerChar(c);
  return result;
}

bool SameText(std::string_view a, std::string_view b) {
  // Letter case is folded byte by byte, so texts of different length can never match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerChar(a[i]) != LowerChar(b[i])) return false;
  }
  return true;
}

int CompareText(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Compared as unsigned, so that bytes above 127 sort after ASCII even where char is signed.
    auto x = static_cast<unsigned char>(LowerChar(a[i]));
    auto y = static_cast<unsigned char>(LowerChar(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  // All shared characters match here, so the shorter text sorts first: "ab" before "ABC".
  return a.size() < b.size() ? -1 : 1;
}

std::size_t FindText(std::string_view haystack, std::string_view needle, std::size_t from) {
  // Unlike string_view::find, an empty needle is not found anywhere.
  if (needle.empty() || needle.size() > haystack.size()) return std::string_view::npos;
  for (std::size_t i = from; i + needle.size() <= haystack.size(); ++i) {
    if (SameText(haystack.substr(i, needle.size()), needle)) return i;
  }
  return std::string_view::npos;
}

// --- Heap texts ---

void StrDisposeRef(std::string& text) {
  // Swapping with a temporary gives the memory back, which clear() would usually keep for reuse.
  std::string().swap(text);
}

void ReplacePChar(std::string& text, std::string newText) {
  text = std::move(newText);
}

std::string StrCopyNew(std::string_view text) {
  return std::string(text);
}

std::string StringToPChar(std::string_view shortText) {
  return std::string(shortText);
}

// Cuts the text silently at kShortTextMax, which StringToPChar does not do.
std::string PCharToString(std::string_view text) {
  return std::string(text.substr(0, kShortTextMax));
}

std::string BufToString(const char* buffer, std::size_t length) {
  // A string must not be built from a null pointer. The length is explicit, so NUL bytes inside
  // the buffer are kept.
  if (!buffer) return std::string();
  return std::string(buffer, std::min(length, kShortTextMax));
}

std::string CharToPChar(char c) {
  return std::string(1, c);
}

// Applying it twice does no harm: with '@', "hp" becomes "@hp" and "@hp" stays as it is. An empty
// text stays empty instead of becoming a lone prefix.
std::string PrefixChar(char c, std::string_view text) {
  if (text.empty()) return std::string();
  if (text.front() == c) return std::string(text);
  std::string result(1, c);
  result += text;
  return result;
}

bool StrIsEmpty(std::string_view text) {
  return text.empty();
}

int StrLength(std::string_view text) {
  return static_cast<int>(text.size());
}

// Counts the closing NUL, so "abc" needs 4, but an empty text needs 0 and not 1.
int StrBufSizeSafe(std::string_view text) {
  return text.empty() ? 0 : static_cast<int>(text.size()) + 1;
}

std::string StrConcatFree(std::string first, std::string_view second) {
  first += second;
  return first;
}

std::string StrLowerNew(std::string_view text) {
  return LowerAscii(text);
}

std::string StrUpperNew(std::string_view text) {
  return UpperAscii(text);
}

void StrInsertAt(std::string_view text, std::string& target, int position) {
  if (position <= 0 || text.empty()) return;
  // A position past the end appends: in "abc", position 2 inserts before 'b', while position 9 is
  // pulled back to offset 3.
  auto at = std::min(static_cast<std::size_t>(position - 1), target.size());
  target.insert(at, text);
}

void StrDeleteAt(std::string& text, int position, int count) {
  if (position <= 0 || count <= 0 || text.empty()) return;
  auto at = static_cast<std::size_t>(position - 1);
  if (at >= text.size()) return;
  // erase stops at the end of the text, so a count that is too large removes just the rest.
  text.erase(at, static_cast<std::size_t>(count));
}

std::string StrCopyRange(std::string_view text, int position, int count) {
  if (count < 1) return std::string();
  // A position below 1 is taken as 1 with the count unchanged, so ("abc", -2, 2) gives "ab";
  // StrInsertAt and StrDeleteAt do nothing for such a position.
  auto at = static_cast<std::size_t>(std::max(position, 1) - 1);
  if (at >= text.size()) return std::string();
  return std::string(text.substr(at, static_cast<std::size_t>(count)));
}

int StrCompareNil(std::string_view a, std::string_view b) {
  if (a.empty() && b.empty()) return 0;
  // The result is -1 whichever side is the empty one, so for such a pair it tells only that they
  // differ, not which sorts first.
  if (a.empty() || b.empty()) return -1;
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int StrPosition(std::string_view sub, std::string_view text) {
  if (sub.empty() || text.empty()) return 0;
  std::size_t at = text.find(sub);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

std::string IntToPChar(std::int32_t n) {
  return std::to_string(n);
}

// Reads the leading number, so "12ab" gives 12, and throws ConversionError where StrToIntLoose
// does.
std::int32_t PCharToInt(std::string_view text) {
  if (text.empty()) return 0;
  return StrToIntLoose(text.substr(0, kShortTextMax));
}

std::string BoolToPChar(bool b) {
  return b ? "1" : "0";
}

// --- Short texts and numbers ---

void TrimSpaces(std::string& text) {
  std::size_t first = text.find_first_not_of(' ');
  // A text of blanks only has no first character to keep; past this test the search from the end
  // must succeed. Tabs are not trimmed.
  if (first == std::string::npos) {
    text.clear();
    return;
  }
  std::size_t last = text.find_last_not_of(' ');
  text = text.substr(first, last - first + 1);
}

bool IsNumber(std::string_view text) {
  if (text.empty()) return false;
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c == '-' || (c >= '0' && c <= '9'); });
}

namespace {

enum class Loose { kValue, kFailed };

// Splits off the leading "-digits" part and converts it; fails for a lone
// "-" and for values outside 32 bits.

Loose ParseLoose(std::string_view text, std::int32_t& value, std::string& part) {
  std::size_t end = (!text.empty() && text.front() == '-') ? 1 : 0;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  part = std::string(text.substr(0, end));
  value = 0;
  // Nothing numeric at the start counts as 0 and not as a failure: "abc" and " 5" both give 0.
  if (part.empty()) return Loose::kValue;
  bool negative = part.front() == '-';
  if (negative && part.size() == 1) return Loose::kFailed;
  // Accumulate as a negative magnitude so that -2147483648 fits.
  const std::int64_t limit = negative ? -(std::int64_t{1} << 31) : -((std::int64_t{1} << 31) - 1);
  std::int64_t acc = 0;
  for (std::size_t i = negative ? 1 : 0; i < part.size(); ++i) {
    acc = acc * 10 - (part[i] - '0');
    // Tested after each digit, so the 64-bit sum cannot overflow however long the text is. For
    // "2147483648" the last digit takes acc to -2147483648, below the positive limit of
    // -2147483647, and the text fails; with a '-' in front the limit is one lower and it passes.
    if (acc < limit) return Loose::kFailed;
  }
  value = static_cast<std::int32_t>(negative ? acc : -acc);
  return Loose::kValue;
}

}  // namespace

std::int32_t StrToIntLoose(std::string_view text) {
  // Needs no initial value: ParseLoose sets it to 0 before it first returns.
  std::int32_t value;
  std::string part;
  if (ParseLoose(text, value, part) == Loose::kFailed)
    throw ConversionError("'" + part + "' is not a valid integer value");
  return value;
}

std::optional<std::int32_t> TryStrToIntLoose(std::string_view text) {
  std::int32_t value;
  std::string part;
  if (ParseLoose(text, value, part) == Loose::kFailed) return std::nullopt;
  return value;
}

std::int32_t StrToIntLooseOr(std::string_view text, std::int32_t fallback) {
  return TryStrToIntLoose(text).value_or(fallback);
}

std::int32_t HexToInt(std::string_view text) {
  static constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = UpperChar(text[i]);
    bool kept = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c == '-' && i == 0);
    // Other characters are skipped without shifting the value, so "$1F" and "1 F" both give 31.
    if (!kept) continue;
    std::size_t digit = kDigits.find(c);
    // Unsigned arithmetic: a long text wraps around instead of overflowing.
    std::uint32_t contribution =
        digit == std::string_view::npos ? 0xFFFFFFFFu : static_cast<std::uint32_t>(digit);
    value = value * 16u + contribution;
  }
  // Eight digits fill all 32 bits, so "FFFFFFFF" comes back as -1.
  return static_cast<std::int32_t>(value);
}

// --- Quotes and brackets ---

namespace {

// Reads pairs two characters at a time, opening then closing, and takes off one layer at most:
// "{{a}}" becomes "{a}". The size test keeps a single quote character from matching as both ends.
void StripPair(std::string& text, std::string_view pairs) {
  if (text.size() < 2) return;
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    if (text.front() == pairs[i] && text.back() == pairs[i + 1]) {
      text = text.substr(1, text.size() - 2);
      return;
    }
  }
}

}  // namespace

void StripQuotes(std::string& text) {
  StripPair(text, "''\"\"{}[]()");
}

void StripQuotesStr(std::string& text) {
  StripQuotes(text);
}

// Leaves square brackets and parentheses in place, which StripQuotes removes.
void StripQuotesOrBraces(std::string& text) {
  StripPair(text, "''\"\"{}");
}

void StripBraces(std::string& text) {
  StripPair(text, "{}");
}

namespace {

// SkipToMatchingBracket with the table of the bytes that matter to it (the
// quotes, open and close), so that the rest are passed over with one test
// each: bracket searches run over the same text many times.
bool SkipToMatchingWith(const StopTable& stops, int& position, std::string_view text, char open,
                        char close) {
  // Starts at 1 because the opening bracket counts as already read, so position must lie just
  // after it. In "(a(b)c)d" with position 2, depth goes 2, 1, 0 and position ends at 8, on the 'd'
  // after the closing bracket.
  int depth = 1;
  char quote = 0;
  std::size_t i = static_cast<std::size_t>(std::max(position, 1) - 1);
  while ((i = SkipPlain(text, i, stops)) < text.size()) {
    const char c = text[i++];
    if (c == '"' || c == '\'') {
      quote = (quote == c) ? 0 : c;
    } else if (quote == 0) {
      if (c == open) {
        ++depth;
      } else if (c == close && --depth == 0) {
        position = static_cast<int>(i) + 1;
        return true;
      }
    }
  }
  // Without a match, position ends one past the last character.
  position = static_cast<int>(text.size()) + 1;
  return false;
}

}  // namespace

bool SkipToMatchingBracket(int& position, std::string_view text, char open, char close) {
  // The quotes and the usual brackets have one table for all searches (a
  // bracket of another kind is passed over after its test); any other
  // bracket character gets a table of its own.
  static constexpr StopTable kUsual = StopTable::Of("\"'()[]{}<>");
  if (kUsual.Has(open) && kUsual.Has(close))
    return SkipToMatchingWith(kUsual, position, text, open, close);
  // The quotes belong in this table too; otherwise the scan would pass over them and count
  // brackets inside quoted text.
  StopTable own = StopTable::Of("\"'");
  own.Add(open);
  own.Add(close);
  return SkipToMatchingWith(own, position, text, open, close);
}

}  // namespace tessel
