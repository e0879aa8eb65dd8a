/*
 * Checks the conversion between Windows-1252 bytes and UTF-16 in both directions, for single
 * characters and for whole strings. One test runs through all byte values, one pins chosen entries
 * between 0x80 and 0x9F, and one covers characters that have no byte.
 */
#include "platform/cp1252.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tessel {
namespace {

TEST(Cp1252, EveryByteRoundTripsAndMapsToADistinctCharacter) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  QString text = Cp1252ToQString(all);
  // One byte gives one UTF-16 unit, and the zero byte at the front does not end the text.
  ASSERT_EQ(text.size(), 256);
  std::set<char16_t> seen;
  for (int b = 0; b < 256; ++b) {
    char16_t u = text.at(b).unicode();
    EXPECT_EQ(u, Cp1252ToUnicode(static_cast<unsigned char>(b))) << b;
    EXPECT_EQ(UnicodeToCp1252(u), b) << b;
    seen.insert(u);
    if (b < 0x80 || b >= 0xA0) {
      EXPECT_EQ(u, b) << "Latin-1 range " << b;
    }
  }
  // No two bytes share a character, which is what makes the way back unambiguous.
  EXPECT_EQ(seen.size(), 256u);
  EXPECT_EQ(QStringToCp1252(text), all);
}

TEST(Cp1252, HighControlRangeFollowsTheCodePage) {
  struct Case {
    unsigned char byte;
    char16_t unicode;
  } cases[] = {
      {0x80, 0x20AC},
      {0x82, 0x201A},
      {0x85, 0x2026},
      {0x8A, 0x0160},
      {0x8C, 0x0152},
      {0x8E, 0x017D},
      {0x91, 0x2018},
      {0x93, 0x201C},
      {0x96, 0x2013},
      {0x97, 0x2014},
      {0x99, 0x2122},
      {0x9C, 0x0153},
      {0x9F, 0x0178},
      // Undefined in the code page: kept as the C1 control of the same number.
      {0x81, 0x0081},
      {0x8D, 0x008D},
      {0x8F, 0x008F},
      {0x90, 0x0090},
      {0x9D, 0x009D},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1252ToUnicode(c.byte), c.unicode) << int(c.byte);
    EXPECT_EQ(UnicodeToCp1252(c.unicode), c.byte) << int(c.byte);
  }
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  // The C1 controls that 1252 replaced with printable characters have no byte.
  EXPECT_EQ(UnicodeToCp1252(0x0080), -1);
  EXPECT_EQ(UnicodeToCp1252(0x009F), -1);
  EXPECT_EQ(UnicodeToCp1252(0x0100), -1);
  // The emoji is a surrogate pair, two units in the QString, but becomes one question mark, so the
  // result has six bytes.
  QString mixed = QString::fromUtf8("a\u20ac\u0100b\U0001F600c");
  EXPECT_EQ(QStringToCp1252(mixed), std::string("a\x80?b?c"));
}

}  // namespace
}  // namespace tessel
