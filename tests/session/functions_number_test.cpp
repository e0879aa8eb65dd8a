/*
 * Checks the number functions through the rig: fixed tables for arithmetic and for max and min,
 * repeated draws for random. Results come back as text, so the draws are converted to integers
 * before their range is judged.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/strings.h"
#include "tests/session/function_rig.h"

namespace tessel {
namespace {

using FunctionsNumberTest = test::FunctionRig;

// The sign of mod follows the first operand (-7 mod 3 is -1, 7 mod -3 is 1), and a zero divisor
// gives 0. int keeps the leading digits and gives 0 when there are none.
TEST_F(FunctionsNumberTest, WholeNumberArithmetic) {
  Check({
      {"abs", {"-5"}, "5"},
      {"abs", {"2*3-12"}, "6"},
      {"abs", {"-2147483647-1"}, "-2147483648"},  // wraps like all arithmetic
      {"mod", {"7", "3"}, "1"},
      {"mod", {"-7", "3"}, "-1"},
      {"mod", {"7", "-3"}, "1"},
      {"mod", {"7", "0"}, "0"},
      {"mod", {"-2147483647-1", "-1"}, "0"},
      {"int", {"12abc"}, "12"},
      {"int", {"-"}, "0"},
      {"int", {"abc"}, "0"},
      {"int", {"-0012"}, "-12"},
      {"isnumber", {"-12"}, "1"},
      {"isnumber", {"1-2"}, "1"},
      {"isnumber", {""}, "0"},
      {"isnumber", {"1a"}, "0"},
  });
}

TEST_F(FunctionsNumberTest, MaximumAndMinimumByValueOrByText) {
  Check({
      {"max", {"3", "10", "2"}, "10"},
      {"min", {"3", "10", "-2"}, "-2"},
      {"max", {"10", "9a"}, "9a"},   // not all numbers: byte order
      {"min", {"b", "", "a"}, "a"},  // an empty later value is skipped
      {"min", {"", "b"}, ""},
      {"max", {"abc", "abd", "ab"}, "abd"},
      // Compared as 32-bit values, not cut to 16 bits.
      {"max", {"40000", "1"}, "40000"},
      {"min", {"-70000", "1"}, "-70000"},
  });
}

TEST_F(FunctionsNumberTest, RandomNumbersIncludeBothEnds) {
  struct Range {
    std::vector<std::string> args;
    int low, high;
  };
  for (const Range& r : {Range{{}, 0, 100}, Range{{"5"}, 0, 5}, Range{{"3", "6"}, 3, 6},
                         Range{{"-2", "-2"}, -2, -2}}) {
    // The set is ordered, so its first and last entries are the smallest and largest draws.
    // Comparing both with the ends proves that each end is reached and that nothing falls outside.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const std::string value = Call("random", r.args);
      // Stops on text that is no number before the conversion could turn it into a plausible
      // value.
      ASSERT_TRUE(IsNumber(value)) << value;
      seen.insert(PCharToInt(value));
    }
    EXPECT_EQ(*seen.begin(), r.low) << r.args.size();
    EXPECT_EQ(*seen.rbegin(), r.high) << r.args.size();
  }
  // A high end below the low one wraps the count: still bounded.
  for (int i = 0; i < 200; ++i) {
    const int v = PCharToInt(Call("random", {"10", "5"}));
    // Only the span 10 to 65544 is required here, not a particular value.
    EXPECT_GE(v, 10);
    EXPECT_LE(v, 10 + 65534);
  }
}

// EvalFunction writes the assumed ends back into the caller's vector. A lone argument is the high
// end, so "7" moves to entry 2 and "0" takes entry 1.
TEST_F(FunctionsNumberTest, RandomStoresTheEndsItAssumed) {
  std::vector<std::string> args{""};
  EvalFunction(session, "random", args);
  EXPECT_EQ(args, (std::vector<std::string>{"", "0", "100"}));
  args = {"", "7"};
  EvalFunction(session, "random", args);
  EXPECT_EQ(args, (std::vector<std::string>{"", "0", "7"}));
}

}  // namespace
}  // namespace tessel
