#pragma once

// Escaped special characters. While a command line is parsed, QuoteChar
// followed by a special character is carried as one control byte, the
// character's code 1..26, so that the character no longer acts: a "~;" does
// not split the line, a "~@" names no variable. The codes are internal: they
// are decoded before text is sent or shown, and written out again as QuoteChar
// and the character where text is stored or becomes a pattern.
//
// Codes 1..18 are the command language's characters. Codes 19..26 are the
// pattern matcher's own (* ? ( ) | ^ $ %): a pattern reads QuoteChar and such a
// character as the character itself, so text that was escaped when it was
// captured (server text) matches only itself in a pattern built from it,
// while everywhere else it decodes to the plain character.

#include <array>
#include <string>

#include "core/pref_data.h"

namespace tessel {

inline constexpr int kEscapeCodeCount = 26;

// The character a code stands for when it is decoded (10 is the line feed,
// 13 the carriage return); 0 outside 1..26.
char EscapeCodeChar(int code, const SpecialChars& chars);

// The code that encodes the character, the first position of the table that
// holds it; 0 when the character cannot be escaped. Line feed and carriage
// return are never encoded: those bytes stand for themselves.
int EscapeCodeOf(char c, const SpecialChars& chars);
// EscapeCodeOf for every byte at once (0 where there is no code).
std::array<char, 256> CodeTable(const SpecialChars& chars);

// Replaces every escape character followed by an encodable character by that
// character's code, in place. Scanning goes on after the code, so an escaped
// escape character ("~~") protects nothing after it.
void EncodeEscapes(std::string& text, const SpecialChars& chars, char escape);
inline void EncodeEscapes(std::string& text, const SpecialChars& chars) {
  EncodeEscapes(text, chars, chars[kQuoteChar]);
}

// Turns every byte 1..26 back into its character, in place. Returns true when
// the text ended with a real QuoteChar (before decoding): the command asks to
// be sent without a line end.
bool DecodeEscapes(std::string& text, const SpecialChars& chars);

// Encodes every character that has a code, in place, as if each carried the
// escape character: the text is taken literally by everything that parses
// it afterwards, and reads as it was once decoded. Codes already in the text
// stay as they are.
void EncodeLiteral(std::string& text, const SpecialChars& chars);

// A copy in which every code is written out again as QuoteChar and its
// character, so that an encoded argument keeps its escapes when it is parsed
// once more. Line feed and carriage return stay as they are: encoding never
// makes them, so they are the real bytes. endsWithQuote tells the same as
// DecodeEscapes's result.
std::string RestoreEscapes(const std::string& text, const SpecialChars& chars,
                           bool* endsWithQuote = nullptr);

}  // namespace tessel
