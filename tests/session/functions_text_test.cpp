/*
 * Checks the text functions: searching, cutting, changing case, replacing, formatting, character
 * codes and the functions that expand their result again. Most cases are table rows run through
 * Call, which hands arguments over directly. Cases that depend on how a call is read from a line
 * go through Expand instead, with variables set first. Positions count from 1, and bad positions
 * or counts give a defined text rather than an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/session/function_rig.h"

namespace tessel {
namespace {

using FunctionsTextTest = test::FunctionRig;

// An empty search text never matches: begins, ends and pos all answer 0, which for pos also means
// not found.
TEST_F(FunctionsTextTest, TestsAndSearches) {
  Check({
      {"begins", {"abc", "ab"}, "1"},
      {"begins", {"abab", "b"}, "0"},
      {"begins", {"abc", ""}, "0"},
      {"ends", {"abab", "ab"}, "1"},
      {"ends", {"abc", ""}, "0"},
      {"ends", {"b", "ab"}, "0"},
      {"pos", {"b", "abcb"}, "2"},
      {"pos", {"", "abc"}, "0"},
      {"pos", {"x", "abc"}, "0"},
      {"isempty", {""}, "1"},
      {"isempty", {" "}, "0"},
      {"len", {"a\tb"}, "3"},
  });
}

// Out-of-range positions differ by function. copy treats start -3 as 1 and still takes its full
// count, giving "ab"; delete leaves the text alone for start 0 or 7. insert drops the new text at
// 0 but appends it at -1 or past the end. remove takes out the first match only.
TEST_F(FunctionsTextTest, PartsOfATextNeverReachOutsideIt) {
  Check({
      {"copy", {"abcdef", "2", "3"}, "bcd"},
      {"copy", {"abcdef", "5", "10"}, "ef"},
      {"copy", {"abcdef", "7", "1"}, ""},
      {"copy", {"abcdef", "-3", "2"}, "ab"},
      {"copy", {"abcdef", "2", "0"}, ""},
      {"left", {"abc", "0"}, ""},
      {"left", {"abc", "1"}, "a"},
      {"left", {"abc", "3"}, "abc"},
      {"left", {"abc", "4"}, "abc"},
      {"right", {"abc", "0"}, ""},
      {"right", {"abc", "2"}, "bc"},
      {"right", {"abc", "4"}, "abc"},
      {"butlast", {"abc", "1"}, "ab"},
      {"butlast", {"abc", "3"}, ""},
      {"butlast", {"abc", "0"}, "abc"},
      {"butlast", {"abc", "-5"}, "abc"},
      {"butfirst", {"abc", "1"}, "bc"},
      {"butfirst", {"abc", "3"}, ""},
      {"butfirst", {"abc", "0"}, "abc"},
      {"butfirst", {"abc", "-5"}, "abc"},
      {"delete", {"abcdef", "2", "2"}, "adef"},
      {"delete", {"abcdef", "0", "2"}, "abcdef"},
      {"delete", {"abcdef", "2", "0"}, "abcdef"},
      {"delete", {"abcdef", "7", "1"}, "abcdef"},
      {"delete", {"abcdef", "4", "99"}, "abc"},
      {"delete", {"abcdef", "2", "-1"}, "abcdef"},
      {"insert", {"X", "abc", "2"}, "aXbc"},
      {"insert", {"X", "abc", "1"}, "Xabc"},
      {"insert", {"X", "abc", "0"}, "abc"},
      {"insert", {"X", "abc", "4"}, "abcX"},
      {"insert", {"X", "abc", "9"}, "abcX"},
      {"insert", {"X", "abc", "-1"}, "abcX"},
      {"remove", {"b", "abcb"}, "acb"},
      {"remove", {"x", "abc"}, "abc"},
      {"remove", {"", "abc"}, "abc"},
  });
}

// Only ASCII letters change case, so the bytes 0xE9 and 0xC9 stay as they are. Trimming removes
// blanks but not tabs, and a tab at the edge protects the blank behind it.
TEST_F(FunctionsTextTest, CaseTrimAndJoinWorkOnBytes) {
  Check({
      {"upper", {"a\xe9z"}, "A\xe9Z"},
      {"lower", {"A\xc9Z"}, "a\xc9z"},
      {"capital", {"hELLO"}, "Hello"},
      {"capital", {"1abc"}, "1abc"},
      {"trim", {"  a b  "}, "a b"},
      {"trim", {"\ta \t"}, "\ta \t"},
      {"trimleft", {"  a  "}, "a  "},
      {"trimright", {"  a  "}, "  a"},
      {"trim", {"   "}, ""},
      {"concat", {"a", "b", "c", "d"}, "abcd"},
      {"value", {"x"}, "x"},
      {"str", {"y"}, "y"},
  });
}

// Replaced text is not searched again: "aa" with "a" turned into "aa" stops at "aaaa" instead of
// growing on. An empty search text changes nothing.
TEST_F(FunctionsTextTest, ReplaceAndRepeat) {
  Check({
      {"replace", {"aXbX", "X", "YY"}, "aYYbYY"},
      {"replace", {"aa", "a", "aa"}, "aaaa"},
      {"replace", {"abc", "", "z"}, "abc"},
      {"replace", {"abab", "ab", ""}, ""},
      {"repeat", {"ab", "3"}, "ababab"},
      {"repeat", {"ab", "0"}, ""},
      {"repeat", {"ab", "-2"}, ""},
  });
  // Counts from outside cannot make a text without bound.
  EXPECT_EQ(Call("repeat", {"x", "2000000000"}).size(), kExpandTextLimit);
  // Doubling 20000 letters would give 40000, which is past the limit, so the result is cut to
  // exactly that size.
  std::string big(20000, 'a');
  EXPECT_EQ(Call("replace", {big, "a", "bb"}).size(), kExpandTextLimit);
}

// A numeric value fits only floating-point formats, so "%d" and "%s" fail on "3". A mismatch or a
// missing value empties the whole result, not just its own place.
TEST_F(FunctionsTextTest, FormatTakesNumbersAsFloatingPointValues) {
  Check({
      {"format", {"%s has %.0f", "orc", "3"}, "orc has 3"},
      {"format", {"%d", "3"}, ""},
      {"format", {"%s", "3"}, ""},
      {"format", {"%s and %s", "a"}, ""},
      {"format", {"%.0f", "-"}, "0"},
  });
  // The format text is not expanded ("%e" would be the escape character),
  // the values are.
  Var("n", "12");
  // The exponent form has 15 significant digits and a three-digit exponent.
  EXPECT_EQ(Expand("%format(%e|%s,@n,x)"), "1.20000000000000E+001|x");
  // The result is cut at 255 bytes.
  EXPECT_EQ(Call("format", {std::string(300, 'z')}).size(), 255u);
}

// The session's characters are set to differ from the signs asked for, so returning the sign
// itself would fail. Numbers are evaluated first and reduced to a byte: 321 - 256 = 65, "A". Code
// 0 gives an empty text.
TEST_F(FunctionsTextTest, CharacterGivesCodesAndTheSessionsOwnCharacters) {
  PrefData& p = session.Prefs();
  p.ComChar = '/';
  p.VarChar = '$';
  p.SepChar = '&';
  p.FocusChar = '>';
  Check({
      {"char", {"65"}, "A"},
      {"char", {"321"}, "A"},  // the low 8 bits
      {"char", {"0"}, ""},
      {"char", {"60+5"}, "A"},
      {"char", {"'66'"}, "B"},
      {"char", {"#"}, "/"},
      {"char", {"@"}, "$"},
      {"char", {";"}, "&"},
      {"char", {":"}, ">"},
      {"char", {"!"}, "!"},
      {"char", {"%"}, "%"},
      {"char", {"."}, "."},
      {"char", {"x"}, "x"},
      {"char", {""}, ""},
  });
}

// Choices count from 1, and a number outside them gives an empty value.
TEST_F(FunctionsTextTest, ChoiceAndExpandExpandTheirValueAgain) {
  Var("hp", "12");
  Var("ref", "@hp");
  EXPECT_EQ(Expand("[%choose(2,x,@hp)]"), "12");
  EXPECT_EQ(Expand("<%choose(3,x,y)>"), "");
  EXPECT_EQ(Expand("<%choose(0,x,y)>"), "");
  EXPECT_EQ(Expand("%choose(1+1,x,y)"), "y");
  EXPECT_EQ(Expand("%if(@hp > 10,big @hp,small)"), "big 12");
  EXPECT_EQ(Expand("%if(@hp < 10,big,small @hp)"), "small 12");
  // Mode 1 inserts a variable's value as it is; mode 0 expands it fully.
  EXPECT_EQ(Expand("%expand(@ref,1)"), "@hp");
  // Full expansion follows the chain from @ref to "@hp" to "12".
  EXPECT_EQ(Expand("%expand(@ref,0)"), "12");

  // Expanding again inside a value is bounded by the chain's budgets.
  for (const char* body : {"%expand(@self,0)", "%choose(1,@self)", "%if(1,@self,x)"}) {
    // Each body names the variable that holds it, so every expansion meets itself again.
    Var("self", body);
    // The exact leftover text is left open; the expansion must return and stay short.
    EXPECT_LT(Expand("@self").size(), 100u) << body;
  }
}

}  // namespace
}  // namespace tessel
