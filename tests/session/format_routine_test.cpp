#include "session/functions/format_routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessel {
namespace {

struct FormatCase {
  const char* format;
  std::vector<FormatValue> values;
  std::optional<std::string> expected;
};

TEST(FormatRoutine, DirectivesAgainstTheirValues) {
  const std::vector<FormatCase> cases = {
      {"%s has %.0f", {std::string("orc"), 3.0}, "orc has 3"},
      {"%f", {3.0}, "3.00"},
      {"%5.1f|", {3.0}, "  3.0|"},
      {"%-5s|", {std::string("ab")}, "ab   |"},
      {"%.1s", {std::string("abc")}, "a"},
      {"%e", {3.0}, "3.00000000000000E+000"},
      {"%.3e", {-1234.0}, "-1.23E+003"},
      {"%g", {3.0}, "3"},
      {"%g", {-2147483648.0}, "-2147483648"},
      {"%n", {1234.0}, "1,234.00"},
      {"%.0n", {-1234567.0}, "-1,234,567"},
      {"%m", {1234.0}, "$1,234.00"},
      {"%m", {-5.0}, "($5.00)"},
      {"100%% %S", {std::string("sure")}, "100% sure"},
      {"%1:s %0:s %s", {std::string("a"), std::string("b")}, "b a b"},
      {"no directives", {}, "no directives"},
      // Numbers never print with the integer types, texts only with s.
      {"%d", {3.0}, std::nullopt},
      {"%x", {3.0}, std::nullopt},
      {"%s", {3.0}, std::nullopt},
      {"%f", {std::string("3")}, std::nullopt},
      // Missing values, "*" fields, unknown and cut-off directives.
      {"%s %s", {std::string("a")}, std::nullopt},
      {"%2:s", {std::string("a"), std::string("b")}, std::nullopt},
      {"%*s", {std::string("a")}, std::nullopt},
      {"%.*f", {3.0}, std::nullopt},
      {"%q", {3.0}, std::nullopt},
      {"ends in %", {}, std::nullopt},
      {"%5", {3.0}, std::nullopt},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FormatRoutine(c.format, c.values), c.expected) << c.format;
  }
}

TEST(FormatRoutine, HugeWidthsAndPrecisionsStayBounded) {
  // A format from the game must not be able to make a large text.
  auto wide = FormatRoutine("%100000s", {std::string("x")});
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->size(), 255u);
  EXPECT_EQ(wide->back(), 'x');
  auto precise = FormatRoutine("%.99999f", {1.0});
  ASSERT_TRUE(precise);
  EXPECT_LE(precise->size(), 256u);
  EXPECT_EQ(precise->substr(0, 6), "1.0000");

  std::string many;
  for (int i = 0; i < 2000; ++i) many += "%0:255s";
  auto repeated = FormatRoutine(many, {std::string("y")});
  ASSERT_TRUE(repeated);
  EXPECT_LE(repeated->size(), 512u);
  // A fault after the text is long still spoils the whole format.
  EXPECT_FALSE(FormatRoutine(many + "%d", {std::string("y")}));
}

}  // namespace
}  // namespace tessel
