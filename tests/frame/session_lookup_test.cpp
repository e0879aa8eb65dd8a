/*
 * Covers two small text helpers with literal tables and no window: finding a session from typed
 * text, by one-based number or by name prefix, and formatting an hour and minute as clock text.
 */
#include "frame/session_lookup.h"

#include <gtest/gtest.h>

namespace tessel {
namespace {

TEST(FindSessionIndex, ByNumberOrByTheBeginningOfTheName) {
  const std::vector<std::string> names = {"Alpha", "beta", "Alphabet", "7th"};
  struct Case {
    const char* text;
    int index;
  };
  // Typed numbers count from 1 and results from 0, so "2" gives 1, and so does "2x". Case is
  // ignored and the first match wins, so "al" gives 0 although "Alphabet" fits too.
  for (const Case& c : {Case{"2", 1}, Case{"1", 0}, Case{"4", 3}, Case{"0", -1}, Case{"5", -1},
                        Case{"99999999999999999999", -1}, Case{"2x", 1}, Case{"al", 0},
                        Case{"AL", 0}, Case{"alphab", 2}, Case{"bet", 1}, Case{"BETA", 1},
                        Case{"gamma", -1}, Case{"", -1}, Case{"betamax", -1},
                        // A name starting with a digit is reached by number only.
                        Case{"7th", -1}})
    EXPECT_EQ(FindSessionIndex(c.text, names), c.index) << c.text;
}

TEST(FindSessionIndex, NumbersShiftWhenAnEarlierWindowCloses) {
  std::vector<std::string> names = {"Alpha", "beta", "Alphabet"};
  EXPECT_EQ(FindSessionIndex("al", names), 0);
  names.erase(names.begin());
  EXPECT_EQ(FindSessionIndex("2", names), 1);
  EXPECT_EQ(names[FindSessionIndex("2", names)], "Alphabet");
  EXPECT_EQ(FindSessionIndex("al", names), 1);
}

// Hours 0 and 12 both show as 12, and three trailing blanks are part of the result.
TEST(ClockText, TwelveHourClockWithoutLeadingZero) {
  struct Case {
    int hour, minute;
    const char* text;
  };
  for (const Case& c :
       {Case{0, 5, "12:05a   "}, Case{9, 7, "9:07a   "}, Case{12, 0, "12:00p   "},
        Case{13, 45, "1:45p   "}, Case{23, 59, "11:59p   "}, Case{11, 30, "11:30a   "}})
    EXPECT_EQ(ClockText(c.hour, c.minute), c.text) << c.hour << ":" << c.minute;
}

}  // namespace
}  // namespace tessel
