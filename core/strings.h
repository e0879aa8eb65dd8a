#pragma once

// Text helpers used all over the engine.
//
// Engine text is a std::string of Windows-1252 bytes. The "nil" text of the
// settings model and the empty text are the same value, so every helper below
// treats an empty argument as nil. Positions in texts are 1-based, as the
// command language counts them; 0 means "nowhere". Letter case is folded for
// A-Z/a-z only, never through the locale.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/errors.h"

namespace tessel {

// Short texts (names, interface texts, fixed fields) hold at most this many
// characters; converting a longer text keeps its start.
inline constexpr std::size_t kShortTextMax = 255;

// --- Letter case (A-Z/a-z only) ---

constexpr char UpperChar(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}
constexpr char LowerChar(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}
std::string UpperAscii(std::string_view text);
std::string LowerAscii(std::string_view text);
bool SameText(std::string_view a, std::string_view b);
// -1, 0 or 1, comparing byte by byte after folding A-Z to a-z.
int CompareText(std::string_view a, std::string_view b);
// 0-based index of the first occurrence of needle at or after from, ignoring
// letter case; npos when absent (and for an empty needle).
std::size_t FindText(std::string_view haystack, std::string_view needle, std::size_t from = 0);

// --- Heap texts ---

// Empties the text.
void StrDisposeRef(std::string& text);
// The variable takes the new text.
void ReplacePChar(std::string& text, std::string newText);
std::string StrCopyNew(std::string_view text);
std::string StringToPChar(std::string_view shortText);
// The first 255 characters.
std::string PCharToString(std::string_view text);
// The first min(length, 255) characters of the buffer; empty for no buffer.
std::string BufToString(const char* buffer, std::size_t length);
std::string CharToPChar(char c);
// Empty for an empty text; the text itself when it already begins with c;
// else c followed by the text.
std::string PrefixChar(char c, std::string_view text);
bool StrIsEmpty(std::string_view text);
int StrLength(std::string_view text);
// What the text would occupy with its terminating zero; 0 for an empty text.
int StrBufSizeSafe(std::string_view text);
std::string StrConcatFree(std::string first, std::string_view second);
std::string StrLowerNew(std::string_view text);
std::string StrUpperNew(std::string_view text);
// Inserts text into target before the given position: 0 (or less) does
// nothing, 1 inserts at the start, past the end appends.
void StrInsertAt(std::string_view text, std::string& target, int position);
// Deletes count characters from the position on. Nothing happens when count
// or position is 0 or less, or the position lies past the end; a deletion
// reaching the end cuts the text at the position.
void StrDeleteAt(std::string& text, int position, int count);
// Up to count characters from the position on; empty for count < 1 or a
// position past the end (a position below 1 counts as 1).
std::string StrCopyRange(std::string_view text, int position, int count);
// 0 when both are empty; -1 when exactly one is empty (whichever it is);
// otherwise -1, 0 or 1 by byte comparison. Not a sort order.
int StrCompareNil(std::string_view a, std::string_view b);
// 1-based position of sub in text; 0 when absent or either is empty.
int StrPosition(std::string_view sub, std::string_view text);
std::string IntToPChar(std::int32_t n);
// StrToIntLoose of the first 255 characters; 0 for an empty text. Throws
// ConversionError like StrToIntLoose.
std::int32_t PCharToInt(std::string_view text);
std::string BoolToPChar(bool b);

// --- Short texts and numbers ---

// Removes blanks (the space character only) at both ends.
void TrimSpaces(std::string& text);
// True for a non-empty text made only of "-" and the digits 0-9 (so "-" and
// "1-2" count as numbers, as the command language has it).
bool IsNumber(std::string_view text);
// The value of the leading part of the text made of an optional "-" at the
// start and the digits after it: "-12abc" is -12, "12-3" is 12, "abc" is 0.
// Throws ConversionError for a lone "-" and for values outside 32 bits.
std::int32_t StrToIntLoose(std::string_view text);
// The same conversion for text from outside: no value instead of an error.
std::optional<std::int32_t> TryStrToIntLoose(std::string_view text);
// The same conversion with a fallback value instead of an error.
std::int32_t StrToIntLooseOr(std::string_view text, std::int32_t fallback = 0);
// Upper-cases the text and keeps only 0-9, A-Z and a "-" at the start. Each
// kept character adds its digit value, or -1 for anything that is not a
// hexadecimal digit: value = value * 16 + digit. "ff" is 255, "1G" is 15,
// "-1" is -15. Long texts wrap around in 32 bits.
std::int32_t HexToInt(std::string_view text);
constexpr std::int32_t MaxInt2(std::int32_t a, std::int32_t b) {
  return a > b ? a : b;
}
constexpr std::int32_t MinInt2(std::int32_t a, std::int32_t b) {
  return a < b ? a : b;
}

// --- Scanning for a few bytes ---

// A set of bytes, for scans that pass over every other byte with one test.
struct StopTable {
  bool stops[256] = {};

  constexpr void Add(char c) { stops[static_cast<unsigned char>(c)] = true; }
  constexpr bool Has(char c) const { return stops[static_cast<unsigned char>(c)]; }
  static constexpr StopTable Of(std::string_view chars) {
    StopTable table;
    for (char c : chars) table.Add(c);
    return table;
  }
};

// The first position at or after from whose byte is in the table; the size
// of the text when there is none.
inline std::size_t SkipPlain(std::string_view text, std::size_t from, const StopTable& table) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  while (from < size && !table.stops[static_cast<unsigned char>(data[from])]) ++from;
  return from;
}

// --- Quotes and brackets of the command language ---

// When the text has at least 2 characters and its first and last form one
// of the pairs '' "" {} [] (), both are removed.
void StripQuotes(std::string& text);
void StripQuotesStr(std::string& text);
// The same for the pairs '' "" {} only.
void StripQuotesOrBraces(std::string& text);
// The same for {} only.
void StripBraces(std::string& text);

// Finds the bracket that closes an open one. position (1-based) is just after
// the opening bracket; the depth starts at 1. A double or a single quote
// starts a quoted section that ends at the same quote character; inside a
// section the other quote character switches to a section of its kind. Only
// outside quoted sections do open and close change the depth. Every
// apostrophe counts as a quote, so "{say it's done}" has no closing brace.
// Returns true when the depth reaches 0, with position just after the closing
// bracket; otherwise false with position just past the end of the text.
bool SkipToMatchingBracket(int& position, std::string_view text, char open, char close);

}  // namespace tessel
