/*
 * Tests a substring search that jumps ahead by shifts taken from a table. The table must be built
 * from the same fragment before each search that uses it. An exact and two case-blind searches run
 * on random text, with std::string::find giving the expected position; the case-blind ones take a
 * fragment already in upper case.
 */
#include "core/text_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tessel {
namespace {

std::string Upper(std::string s) {
  for (auto& c : s) c = AnsiUpperChar(c);
  return s;
}

TEST(AnsiUpperChar, FoldsWindows1252Letters) {
  EXPECT_EQ(AnsiUpperChar('a'), 'A');
  EXPECT_EQ(AnsiUpperChar('z'), 'Z');
  EXPECT_EQ(AnsiUpperChar('\xe9'), '\xc9');  // e acute
  EXPECT_EQ(AnsiUpperChar('\xfe'), '\xde');  // thorn
  EXPECT_EQ(AnsiUpperChar('\x9a'), '\x8a');  // s caron
  EXPECT_EQ(AnsiUpperChar('\x9c'), '\x8c');  // oe
  EXPECT_EQ(AnsiUpperChar('\x9e'), '\x8e');  // z caron
  EXPECT_EQ(AnsiUpperChar('\xff'), '\x9f');  // y diaeresis
  // These have to come back unchanged. The division sign \xf7 lies among the small letters but is
  // none, and \xdf and \xb5 have no capital in Windows-1252.
  for (char c : {'\xf7', '\xdf', '\xb5', '@', '[', '{', '1', 'A', '\xc9'}) {
    EXPECT_EQ(AnsiUpperChar(c), c) << static_cast<int>(static_cast<unsigned char>(c));
  }
}

TEST(BuildSkipTable, CapsShiftsOfLongFragments) {
  SkipShifts table;
  BuildSkipTable("abcab", table);
  // A shift is the distance from a character's last place, the final character left out, to the
  // end. In "abcab" (last index 4) a is at 3 and gives 1, b at 1 gives 3, c at 2 gives 2; an
  // absent character gives the whole length, 5.
  EXPECT_EQ(table['a'], 1);
  EXPECT_EQ(table['b'], 3);
  EXPECT_EQ(table['c'], 2);
  EXPECT_EQ(table['z'], 5);
  BuildSkipTable(std::string(255, 'x') + "y", table);  // length 256 must not wrap to 0
  EXPECT_EQ(table['q'], 255);
  EXPECT_EQ(table['x'], 1);
  BuildSkipTable("y" + std::string(299, 'x'), table);
  // The y is 299 places from the end, capped at 255. Too short a shift only costs time, too long a
  // one could jump over a match.
  EXPECT_EQ(table['y'], 255);
}

TEST(SkipSearch, FindsLeftmostOccurrenceLikeFind) {
  std::mt19937 rng(1107);
  // A small alphabet gives many partial matches; the high letters check the
  // folding of the case-blind search.
  const std::string alphabet = "abAB\xe9\xc9\xff\x9f\xf7";
  // The bounds 0 to 8 match the nine characters of alphabet; change them together.
  auto pick = [&] { return alphabet[std::uniform_int_distribution<std::size_t>(0, 8)(rng)]; };
  for (std::size_t len : {1u, 2u, 3u, 7u, 255u, 256u, 300u}) {
    for (int round = 0; round < 300; ++round) {
      std::string frag(len, ' ');
      for (auto& c : frag) c = pick();
      std::string buffer(std::uniform_int_distribution<std::size_t>(0, 2 * len + 20)(rng), ' ');
      for (auto& c : buffer) c = pick();
      switch (round % 4) {
        case 0:
          buffer = frag + buffer;
          break;
        case 1:
          buffer.insert(buffer.size() / 2, frag);
          break;
        case 2:
          buffer += frag;  // at the very end
          break;
        default:
          break;  // usually absent
      }
      SCOPED_TRACE(::testing::Message() << "length " << len << " round " << round);
      SkipShifts table;
      BuildSkipTable(frag, table);
      // Beyond any possible match, as the longest buffer has 620 + 300 characters, so a hit that
      // leaves at unset shows up.
      std::size_t at = 12345;
      auto want = buffer.find(frag);
      bool found = SkipSearch(buffer.data(), buffer.size(), table, frag, at);
      ASSERT_EQ(found, want != std::string::npos);
      if (found) {
        ASSERT_EQ(at, want);
      }

      std::string upperFrag = Upper(frag);
      BuildSkipTable(upperFrag, table);
      want = Upper(buffer).find(upperFrag);
      found = SkipSearchNoCase(buffer.data(), buffer.size(), table, upperFrag, at);
      ASSERT_EQ(found, want != std::string::npos);
      if (found) {
        ASSERT_EQ(at, want);
      }

      BuildSkipTableNoCase(upperFrag, table);
      found = SkipSearchFolded(buffer.data(), buffer.size(), table, upperFrag, at);
      ASSERT_EQ(found, want != std::string::npos);
      if (found) {
        ASSERT_EQ(at, want);
      }
    }
  }
}

TEST(SkipSearch, EdgeCases) {
  SkipShifts table;
  std::size_t at = 99;
  // An empty fragment is never found, unlike with std::string::find, which would report position
  // 0.
  BuildSkipTable("", table);
  EXPECT_FALSE(SkipSearch("abc", 3, table, "", at));
  EXPECT_FALSE(SkipSearchNoCase("abc", 3, table, "", at));
  BuildSkipTable("gate", table);
  EXPECT_FALSE(SkipSearch("the south door", 14, table, "gate", at));
  EXPECT_TRUE(SkipSearch("the south gate", 14, table, "gate", at));
  EXPECT_EQ(at, 10u);
  EXPECT_FALSE(SkipSearch("gat", 3, table, "gate", at));
  // The length bounds the search, not a terminating zero.
  EXPECT_FALSE(SkipSearch("xgate", 4, table, "gate", at));
  BuildSkipTable("G", table);
  EXPECT_TRUE(SkipSearchNoCase("ag", 2, table, "G", at));
  EXPECT_EQ(at, 1u);
  EXPECT_FALSE(SkipSearchNoCase("ag", 1, table, "G", at));
}

}  // namespace
}  // namespace tessel
