/*
 * Checks the list and word functions by name, mostly as table rows of arguments and expected text.
 * A list is one text with "|" between its items, while words are cut at a separator passed as the
 * last argument.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/session/function_rig.h"

namespace tessel {
namespace {

using FunctionsListTest = test::FunctionRig;

// Membership compares whole items, so "b" is not in "a|bc", while delitem cuts only the first
// match and takes a separator along when a whole item goes.
TEST_F(FunctionsListTest, AppendMemberAndRemove) {
  Check({
      {"additem", {"x", ""}, "x"},
      {"additem", {"x", "a"}, "a|x"},
      {"ismember", {"b", "a|b|c"}, "1"},
      {"ismember", {"b", "a|bc"}, "0"},
      {"ismember", {"a", "a"}, "1"},
      {"ismember", {"", "a||b"}, "1"},
      {"delitem", {"b", "a|b|c"}, "a|c"},
      {"delitem", {"a", "a|b"}, "b"},
      {"delitem", {"c", "a|b|c"}, "a|b"},
      {"delitem", {"b", "abc|b"}, "ac|b"},  // a plain substring, as scripts rely on
      {"delitem", {"z", "a|b"}, "a|b"},
      {"delitem", {"a", "a"}, ""},
  });
}

// A leading separator makes an empty word but a trailing one does not: " a" counts 2, "a " counts
// 1.
TEST_F(FunctionsListTest, WordsCountEmptyWordsBetweenSeparators) {
  Check({
      {"numwords", {"a b", ""}, "2"},
      {"numwords", {"a  b", ""}, "3"},
      {"numwords", {"a ", ""}, "1"},
      {"numwords", {" a", ""}, "2"},
      {"numwords", {"", ""}, "0"},
      {"numwords", {"a|b|c", "|"}, "3"},
      {"numwords", {"a--b", "--"}, "2"},
      {"word", {"a b c", "2", ""}, "b"},
      {"word", {"a b c", "0", ""}, "a"},
      {"word", {"a b c", "1", ""}, "a"},
      {"word", {"a b c", "3", ""}, "c"},
      {"word", {"a b c", "5", ""}, ""},
      {"word", {"a||c", "2", "|"}, ""},
      {"word", {"a||c", "3", "|"}, "c"},
      {"word", {"x--y--z", "1+1", "--"}, "y"},
  });
  // Without a separator argument at all, a blank serves and is stored.
  std::vector<std::string> args{"", "a b"};
  // Call works on its own copy of the arguments, so only a direct call can show the stored blank.
  EXPECT_EQ(EvalFunction(session, "numwords", args), "2");
  EXPECT_EQ(args, (std::vector<std::string>{"", "a b", " "}));
  EXPECT_EQ(Expand("%word(one two,2)"), "two");
}

}  // namespace
}  // namespace tessel
