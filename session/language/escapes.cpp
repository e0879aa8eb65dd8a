/*
 * Translates between characters and their one-byte codes. EscapeCodeChar defines the mapping, and
 * CodeTable inverts it for the two encoders, while decoding and restoring ask EscapeCodeChar
 * directly. Text has to be decoded with the same SpecialChars it was encoded with, or its lowest
 * codes come back as other characters.
 */
#include "session/language/escapes.h"

#include <array>

namespace tessel {

namespace {

constexpr bool IsLineEndCode(int code) {
  return code == 10 || code == 13;
}

// CodeTable for the characters, kept for the next call: the characters seldom
// change, and encoding runs on every value an expansion inserts.
const std::array<char, 256>& CachedCodeTable(const SpecialChars& chars) {
  // Kept per thread, so no lock is needed. The returned reference shows new contents once this
  // thread calls again with other characters.
  thread_local bool built = false;
  thread_local SpecialChars builtFor{};
  thread_local std::array<char, 256> codes{};
  if (!built || builtFor != chars) {
    codes = CodeTable(chars);
    builtFor = chars;
    built = true;
  }
  return codes;
}

}  // namespace

std::array<char, 256> CodeTable(const SpecialChars& chars) {
  std::array<char, 256> codes{};
  for (int code = 1; code <= kEscapeCodeCount; ++code) {
    if (IsLineEndCode(code)) continue;
    const auto c = static_cast<unsigned char>(EscapeCodeChar(code, chars));
    // The lowest code wins when two positions hold the same character, which keeps the table in
    // step with EscapeCodeOf.
    if (codes[c] == 0) codes[c] = static_cast<char>(code);
  }
  return codes;
}

char EscapeCodeChar(int code, const SpecialChars& chars) {
  if (code < 1 || code > kEscapeCodeCount) return 0;
  if (code <= kSpecialCharCount) return chars[static_cast<std::size_t>(code - 1)];
  static constexpr char kFixed[] = {'\'', '\n', '"', '{', '\r', '}', '[', ']', '<',
                                    '>',  '*',  '?', '(', ')',  '|', '^', '$', '%'};
  // The order of kFixed sets the codes: with 8 special characters, code 10 reads index 1, the line
  // feed, and code 13 index 4, the carriage return.
  return kFixed[code - kSpecialCharCount - 1];
}

int EscapeCodeOf(char c, const SpecialChars& chars) {
  for (int code = 1; code <= kEscapeCodeCount; ++code)
    if (!IsLineEndCode(code) && EscapeCodeChar(code, chars) == c) return code;
  return 0;
}

void EncodeEscapes(std::string& text, const SpecialChars& chars, char escape) {
  // Most texts hold no escape character at all.
  if (text.find(escape) == std::string::npos) return;
  const std::array<char, 256>& codes = CachedCodeTable(chars);
  // One pass: each escape and its character become the code, the rest moves
  // up behind them.
  std::size_t out = 0;
  // out never passes i, so only bytes already read are overwritten. With '~' as escape and ';'
  // encodable, "a~;b" ends with i at 4 and out at 3, and the resize cuts the leftover byte.
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    if (text[i] == escape && i + 1 < n) {
      const char code = codes[static_cast<unsigned char>(text[i + 1])];
      if (code != 0) {
        text[out++] = code;
        i += 2;
        continue;
      }
    }
    text[out++] = text[i++];
  }
  text.resize(out);
}

void EncodeLiteral(std::string& text, const SpecialChars& chars) {
  const std::array<char, 256>& codes = CachedCodeTable(chars);
  for (char& c : text) {
    const char code = codes[static_cast<unsigned char>(c)];
    // The test of c matters when a special character is set to 0, since codes[0] then holds a
    // code.
    if (code != 0 && c != 0) c = code;  // a zero byte stays as it is
  }
}

bool DecodeEscapes(std::string& text, const SpecialChars& chars) {
  // Read before the loop, because a decoded quote code would look like a real QuoteChar at the
  // end.
  bool endsWithQuote = !text.empty() && text.back() == chars[kQuoteChar];
  for (char& c : text) {
    int code = static_cast<unsigned char>(c);
    if (code >= 1 && code <= kEscapeCodeCount) c = EscapeCodeChar(code, chars);
  }
  return endsWithQuote;
}

std::string RestoreEscapes(const std::string& text, const SpecialChars& chars,
                           bool* endsWithQuote) {
  if (endsWithQuote) *endsWithQuote = !text.empty() && text.back() == chars[kQuoteChar];
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    int code = static_cast<unsigned char>(c);
    if (code >= 1 && code <= kEscapeCodeCount && !IsLineEndCode(code)) {
      out += chars[kQuoteChar];
      out += EscapeCodeChar(code, chars);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace tessel
