#include "core/strings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tessel {
namespace {

TEST(NumberParsing, LooseIntegerAndItsNonThrowingForm) {
  struct Case {
    std::string text;
    std::optional<std::int32_t> value;  // none: the conversion fails
  };
  const std::vector<Case> cases = {
      {"-12abc", -12},
      {"12-3", 12},
      {"abc", 0},
      {"", 0},
      {" 12", 0},  // a leading blank ends the number part before it starts
      {"-", std::nullopt},
      {"-x", std::nullopt},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"-2147483648", INT32_MIN},
      {"-2147483649", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"00000000000000000000042", 42},
      {"-0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    if (c.value) {
      EXPECT_EQ(StrToIntLoose(c.text), *c.value);
    } else {
      EXPECT_THROW(StrToIntLoose(c.text), ConversionError);
    }
    EXPECT_EQ(TryStrToIntLoose(c.text), c.value);
    EXPECT_EQ(StrToIntLooseOr(c.text, 77), c.value.value_or(77));
  }
}

TEST(NumberParsing, PCharToIntLooksAtTheFirst255Characters) {
  EXPECT_EQ(PCharToInt(""), 0);
  EXPECT_THROW(PCharToInt("-"), ConversionError);
  // Leading zeros up to the cut, then digits that are no longer seen.
  std::string text(255, '0');
  text += "99";
  EXPECT_EQ(PCharToInt(text), 0);
  EXPECT_EQ(PCharToInt("7" + std::string(254, 'x') + "5"), 7);
}

TEST(NumberParsing, HexToInt) {
  struct Case {
    std::string text;
    std::int32_t value;
  };
  const std::vector<Case> cases = {
      {"ff", 255},
      {"FF", 255},
      {"1G", 15},     // G is no hex digit and counts -1
      {"-1", -15},    // a leading "-" counts -1 as well
      {"1-1", 0x11},  // a "-" elsewhere is dropped
      {"12 ab", 0x12ab},
      {"", 0},
      {"$%", 0},
      {"7fffffff", INT32_MAX},
      {"ffffffff", -1},
      {"ffffffffff", -1},  // wraps around in 32 bits
      {"123456789", 0x23456789},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    EXPECT_EQ(HexToInt(c.text), c.value);
  }
}

TEST(NumberParsing, IsNumberAcceptsMinusSignsAnywhere) {
  EXPECT_TRUE(IsNumber("123"));
  EXPECT_TRUE(IsNumber("-"));
  EXPECT_TRUE(IsNumber("1-2"));
  EXPECT_FALSE(IsNumber(""));
  EXPECT_FALSE(IsNumber("1 2"));
  EXPECT_FALSE(IsNumber("+1"));
}

TEST(TextEdits, InsertDeleteAndCopyRangeAtTheirPositionRules) {
  struct Insert {
    std::string text, target;
    int position;
    std::string result;
  };
  for (const Insert& c : std::vector<Insert>{
           {"XY", "abc", 9, "abcXY"},
           {"XY", "abc", 4, "abcXY"},
           {"XY", "abc", 1, "XYabc"},
           {"XY", "abc", 2, "aXYbc"},
           {"XY", "abc", 0, "abc"},
           {"XY", "abc", -3, "abc"},
           {"XY", "", 1, "XY"},
           {"", "abc", 2, "abc"},
       }) {
    SCOPED_TRACE("insert at " + std::to_string(c.position));
    std::string target = c.target;
    StrInsertAt(c.text, target, c.position);
    EXPECT_EQ(target, c.result);
  }

  struct Delete {
    std::string text;
    int position, count;
    std::string result;
  };
  for (const Delete& c : std::vector<Delete>{
           {"abcdef", 3, 2, "abef"},
           {"abcdef", 5, 9, "abcd"},  // reaching the end cuts at the position
           {"abcdef", 1, 6, ""},
           {"abcdef", 6, 1, "abcde"},
           {"abcdef", 7, 1, "abcdef"},  // past the end
           {"abcdef", 0, 2, "abcdef"},
           {"abcdef", 2, 0, "abcdef"},
           {"", 1, 1, ""},
       }) {
    SCOPED_TRACE("delete " + std::to_string(c.count) + " at " + std::to_string(c.position));
    std::string text = c.text;
    StrDeleteAt(text, c.position, c.count);
    EXPECT_EQ(text, c.result);
  }

  struct Copy {
    std::string text;
    int position, count;
    std::string result;
  };
  for (const Copy& c : std::vector<Copy>{
           {"abcdef", 2, 3, "bcd"},
           {"abcdef", 5, 10, "ef"},
           {"abcdef", 1, 0, ""},
           {"abcdef", 1, -1, ""},
           {"abcdef", 7, 1, ""},
       }) {
    SCOPED_TRACE("copy " + std::to_string(c.count) + " at " + std::to_string(c.position));
    EXPECT_EQ(StrCopyRange(c.text, c.position, c.count), c.result);
  }
}

TEST(TextEdits, NilRulesOfTheSmallHelpers) {
  EXPECT_EQ(StrCompareNil("", ""), 0);
  EXPECT_EQ(StrCompareNil("", "a"), -1);
  EXPECT_EQ(StrCompareNil("a", ""), -1);  // not symmetric: only one given is always -1
  EXPECT_EQ(StrCompareNil("a", "b"), -1);
  EXPECT_EQ(StrCompareNil("b", "a"), 1);
  EXPECT_EQ(StrCompareNil("\xE9", "z"), 1);  // bytes compare unsigned

  EXPECT_EQ(StrPosition("cd", "abcdcd"), 3);
  EXPECT_EQ(StrPosition("x", "abc"), 0);
  EXPECT_EQ(StrPosition("", "abc"), 0);

  EXPECT_EQ(PrefixChar('@', ""), "");
  EXPECT_EQ(PrefixChar('@', "@hp"), "@hp");
  EXPECT_EQ(PrefixChar('@', "hp"), "@hp");

  EXPECT_EQ(StrConcatFree("", "ab"), "ab");
  EXPECT_EQ(StrBufSizeSafe(""), 0);
  EXPECT_EQ(StrBufSizeSafe("abc"), 4);

  EXPECT_EQ(PCharToString(std::string(300, 'x')).size(), 255u);
  EXPECT_EQ(BufToString(nullptr, 10), "");
  EXPECT_EQ(BufToString("abcdef", 3), "abc");

  std::string blanks = "  a b \t ";
  TrimSpaces(blanks);
  EXPECT_EQ(blanks, "a b \t");  // only the space character is trimmed
}

TEST(TextEdits, CaseFoldingTouchesOnlyAsciiLetters) {
  EXPECT_EQ(StrUpperNew("abz[\xE4\xFF]"), "ABZ[\xE4\xFF]");
  EXPECT_EQ(StrLowerNew("ABZ@\xC4\xDE"), "abz@\xC4\xDE");
  EXPECT_TRUE(SameText("North", "nORTH"));
  EXPECT_FALSE(SameText("\xC4", "\xE4"));
  EXPECT_EQ(CompareText("abc", "ABD"), -1);
  EXPECT_EQ(CompareText("ab", "AB"), 0);
  EXPECT_EQ(CompareText("abc", "AB"), 1);
  EXPECT_EQ(FindText("C:\\Prog\\Sets\\a", "prog\\sets"), 3u);
  EXPECT_EQ(FindText("abc", ""), std::string::npos);
}

TEST(Quotes, EachStripperKnowsItsPairs) {
  struct Case {
    std::string text;
    std::string quotes, quotesOrBraces, braces;  // results of the three strippers
  };
  const std::vector<Case> cases = {
      {"{abc}", "abc", "abc", "abc"},
      {"'abc'", "abc", "abc", "'abc'"},
      {"\"abc\"", "abc", "abc", "\"abc\""},
      {"[abc]", "abc", "[abc]", "[abc]"},
      {"(abc)", "abc", "(abc)", "(abc)"},
      {"{abc)", "{abc)", "{abc)", "{abc)"},
      {"'abc\"", "'abc\"", "'abc\"", "'abc\""},
      {"{}", "", "", ""},
      {"x", "x", "x", "x"},
      {"'", "'", "'", "'"},
      {"{{a}}", "{a}", "{a}", "{a}"},  // one pair only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text " + c.text);
    std::string a = c.text, b = c.text, d = c.text, e = c.text;
    StripQuotes(a);
    StripQuotesStr(e);
    StripQuotesOrBraces(b);
    StripBraces(d);
    EXPECT_EQ(a, c.quotes);
    EXPECT_EQ(e, c.quotes);
    EXPECT_EQ(b, c.quotesOrBraces);
    EXPECT_EQ(d, c.braces);
  }
}

TEST(Brackets, SkipToMatchingBracketHonoursQuotes) {
  struct Case {
    std::string text;
    int start;
    char open, close;
    bool found;
    int end;  // the position afterwards
  };
  const std::vector<Case> cases = {
      // The ")" inside the double quotes does not count; the scan stops just
      // after the ")" that follows d.
      {"a(b)\"c)\"d) e", 1, '(', ')', true, 11},
      {"abc)", 1, '(', ')', true, 5},
      {"abc)", 4, '(', ')', true, 5},
      {"(a(b)", 2, '(', ')', false, 6},
      {"no close", 1, '(', ')', false, 9},
      {"", 1, '{', '}', false, 1},
      // Every apostrophe opens a quoted section: an English contraction hides
      // the closing brace.
      {"say it's done}", 1, '{', '}', false, 15},
      {"say it's done'}", 1, '{', '}', true, 16},
      // Inside a double-quoted section an apostrophe switches to a single-
      // quoted section and the next double quote switches back, so the
      // brace after the "closing" double quote is still quoted.
      {"\"it's\" }", 1, '{', '}', false, 9},
      {"{a}b}c", 1, '{', '}', true, 6},
      // Brackets of other kinds are plain text to a search.
      {"b(c]d", 1, '[', ']', true, 5},
      {"{x(}y)", 1, '(', ')', false, 7},
      {"a<b>\"c>\">", 1, '<', '>', true, 10},
      // Any two characters can be the pair.
      {"x/y\\z\\", 1, '/', '\\', true, 7},
      {"x*(y)*", 1, '*', '*', false, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text " + c.text);
    int position = c.start;
    EXPECT_EQ(SkipToMatchingBracket(position, c.text, c.open, c.close), c.found);
    EXPECT_EQ(position, c.end);
  }
}

}  // namespace
}  // namespace tessel
