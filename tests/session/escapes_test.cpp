#include "session/language/escapes.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace tessel {
namespace {

std::string Encoded(std::string text, const SpecialChars& chars = kDefaultSpecialChars) {
  EncodeEscapes(text, chars);
  return text;
}

TEST(Escapes, EveryEscapableCharacterRoundTrips) {
  // The table order is the code: the eight special characters first, the
  // matcher's own characters last.
  const std::string chars = "#;@!%.:~'\"{}[]<>*?()|^$";
  const int codes[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 14,
                       15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
  for (std::size_t i = 0; i < chars.size(); ++i) {
    SCOPED_TRACE(std::string("char ") + chars[i]);
    std::string escaped = std::string("a~") + chars[i] + "b";
    std::string encoded = Encoded(escaped);
    ASSERT_EQ(encoded, std::string("a") + static_cast<char>(codes[i]) + "b");
    EXPECT_EQ(RestoreEscapes(encoded, kDefaultSpecialChars), escaped);
    EXPECT_EQ(Encoded(RestoreEscapes(encoded, kDefaultSpecialChars)), encoded);
    std::string decoded = encoded;
    EXPECT_FALSE(DecodeEscapes(decoded, kDefaultSpecialChars));
    EXPECT_EQ(decoded, std::string("a") + chars[i] + "b");
  }
}

TEST(Escapes, EncodingCases) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"say a~;b",
       "say a\x02"
       "b"},
      // An escaped escape character protects nothing after it.
      {"~~;", "\x08;"},
      {"~~~;", std::string("\x08\x02")},
      // Only the characters of the table can be escaped.
      {"~x~", "~x~"},
      {"~", "~"},
      // Line ends are never encoded.
      {"~\n~\r", "~\n~\r"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Encoded(c.in), c.out) << c.in;

  // Many escapes in one text: each pair becomes its code, every other byte
  // keeps its place in the order.
  std::string in;
  std::string out;
  for (int i = 0; i < 500; ++i) {
    in += "a~;~x~~b";
    out +=
        "a\x02~x\x08"
        "b";
  }
  EXPECT_EQ(Encoded(in), out);
}

TEST(Escapes, CodeTableGivesEveryBytesCode) {
  SpecialChars moved = kDefaultSpecialChars;
  moved[kSepChar] = '|';
  moved[kVarChar] = '$';
  moved[kQuoteChar] = '\\';
  for (const SpecialChars& chars : {kDefaultSpecialChars, moved}) {
    const std::array<char, 256> codes = CodeTable(chars);
    for (int c = 0; c < 256; ++c) {
      EXPECT_EQ(codes[static_cast<std::size_t>(c)], EscapeCodeOf(static_cast<char>(c), chars))
          << "byte " << c;
    }
  }
}

// Sessions with different characters take turns: each text is encoded with
// its own session's codes.
TEST(Escapes, SessionsWithOtherCharactersTakeTurns) {
  SpecialChars moved = kDefaultSpecialChars;
  moved[kSepChar] = '|';
  moved[kQuoteChar] = '\\';
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(Encoded("a~;b\\|", kDefaultSpecialChars),
              "a\x02"
              "b\\|");
    EXPECT_EQ(Encoded("a~;b\\|", moved), "a~;b\x02");
    std::string literal = ";|~\\";
    EncodeLiteral(literal, kDefaultSpecialChars);
    EXPECT_EQ(literal, "\x02\x17\x08\\");  // "|" is one of the matcher's characters
    literal = ";|~\\";
    EncodeLiteral(literal, moved);
    EXPECT_EQ(literal, ";\x02~\x08");
  }
}

TEST(Escapes, TrailingQuoteAsksForNoLineEnd) {
  std::string text = "say hi~";
  EXPECT_TRUE(DecodeEscapes(text, kDefaultSpecialChars));
  // An escaped QuoteChar at the end is a real character to send.
  text = Encoded("say hi~~");
  EXPECT_FALSE(DecodeEscapes(text, kDefaultSpecialChars));
  EXPECT_EQ(text, "say hi~");
  bool endsWithQuote = false;
  EXPECT_EQ(RestoreEscapes("x~", kDefaultSpecialChars, &endsWithQuote), "x~");
  EXPECT_TRUE(endsWithQuote);
}

TEST(Escapes, FollowTheSessionsCharacters) {
  SpecialChars chars = kDefaultSpecialChars;
  chars[kSepChar] = '|';
  chars[kQuoteChar] = '\\';
  EXPECT_EQ(Encoded("a\\|b~;c", chars),
            "a\x02"
            "b~;c");
  std::string text = "\x02\x08";
  DecodeEscapes(text, chars);
  EXPECT_EQ(text, "|\\");
  // Decoding maps the line-end codes to the line ends themselves.
  text = "a\nb\rc";
  DecodeEscapes(text, chars);
  EXPECT_EQ(text, "a\nb\rc");
  EXPECT_EQ(RestoreEscapes("a\nb", chars), "a\nb");
  // The matcher's "%" has a code of its own when it is no special character.
  chars[kParamChar] = '&';
  EXPECT_EQ(Encoded("\\%\\&", chars), "\x1a\x05");
  text = "\x1a\x05";
  DecodeEscapes(text, chars);
  EXPECT_EQ(text, "%&");
  EXPECT_EQ(RestoreEscapes("\x1a", chars), "\\%");
}

}  // namespace
}  // namespace tessel
