#include "core/time_match.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tessel {
namespace {

struct TimeRow {
  const char* pattern;
  TimeOfDay time;
  bool matches;
  std::vector<std::string> params;  // p1..p<count>
};

TEST(MatchTime, TableOfPatterns) {
  const std::vector<TimeRow> rows = {
      {"*5", {10, 0, 15}, true, {}},
      {"*5", {10, 0, 17}, false, {}},
      {"*5", {10, 0, 0}, true, {}},
      {"*0", {10, 0, 17}, true, {}},  // *0 never divides by zero: it matches
      {"*", {10, 0, 17}, true, {}},
      {"", {3, 4, 5}, true, {}},
      {"30:*", {10, 30, 7}, true, {}},
      {"30:*", {10, 31, 7}, false, {}},
      {"11:*:*", {10, 30, 7}, false, {}},
      {"(*):00", {10, 42, 0}, true, {"42"}},
      {"(*):00", {10, 42, 1}, false, {}},
      {"10:(*):(*5)", {10, 20, 30}, true, {"20", "30"}},
      {"1:2:3:4", {1, 2, 3}, false, {}},
      {"5|10", {0, 0, 10}, true, {}},
      {"5|10", {0, 0, 7}, false, {}},
      {"[5|10]", {0, 0, 5}, true, {}},
      {"'15'", {0, 0, 15}, true, {}},
      {"-5", {0, 0, 5}, true, {}},
      {"x", {0, 0, 0}, true, {}},  // no digits reads as 0
      {"x", {0, 0, 1}, false, {}},
      {"12abc", {0, 0, 12}, true, {}},
      {"000000000000000000005", {0, 0, 5}, false, {}},  // cut to 20 characters: 0
      {"000000000000000000005", {0, 0, 0}, true, {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.pattern);
    std::vector<std::string> params{"", "old1", "old2", "old3"};
    int count = -1;
    EXPECT_EQ(MatchTime(r.pattern, r.time, params, count), r.matches);
    if (!r.matches) continue;
    ASSERT_EQ(count, static_cast<int>(r.params.size()));
    for (int n = 1; n <= count; ++n) EXPECT_EQ(params[n], r.params[n - 1]);
    for (std::size_t n = static_cast<std::size_t>(count) + 1; n < params.size(); ++n) {
      EXPECT_EQ(params[n], "");
    }
  }
}

TEST(MatchTime, QuotedCharactersAreText) {
  // Text that was escaped (server text an alarm was made of) reaches the time
  // matcher quoted: it is no wildcard, no alternative and no capture, and as
  // text it names no time. A quoted ":" still separates the fields.
  struct Row {
    const char* pattern;
    TimeOfDay time;
    bool matches;
  };
  const Row rows[] = {
      {"~*", {10, 0, 17}, false},
      {"~*", {10, 0, 0}, false},
      {"~*5", {10, 0, 15}, false},
      {"5~|10", {0, 0, 10}, false},
      {"5~|10", {0, 0, 5}, false},
      {"~(~*~):00", {10, 42, 0}, false},
      {"~*:~*", {10, 42, 0}, false},
      {"10~:30", {9, 10, 30}, true},
      {"10~:30", {9, 10, 31}, false},
      {"1~:10~:30", {1, 10, 30}, true},
      // Unquoted parts keep their meaning beside quoted ones.
      {"*5|~*", {0, 0, 15}, true},
      {"*5|~*", {0, 0, 16}, false},
      {"*5", {0, 0, 15}, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.pattern);
    std::vector<std::string> params(3);
    int count = 0;
    EXPECT_EQ(MatchTime(r.pattern, r.time, params, count, '~'), r.matches);
    EXPECT_EQ(count, 0);
  }
  // Without a quote character "~" is an ordinary character, as before.
  std::vector<std::string> params(3);
  int count = 0;
  EXPECT_TRUE(MatchTime("5~|10", {0, 0, 10}, params, count));
}

TEST(ParseTime, TableOfTexts) {
  const std::vector<std::pair<const char*, std::optional<TimeOfDay>>> rows = {
      {"+1:30", TimeOfDay{0, 1, 30}},
      {"45", TimeOfDay{0, 0, 45}},
      {"2:03:04", TimeOfDay{2, 3, 4}},
      {"23:59:59", TimeOfDay{23, 59, 59}},
      {"12abc:30", TimeOfDay{0, 12, 30}},
      {"x:5", TimeOfDay{0, 0, 5}},
      {"", TimeOfDay{0, 0, 0}},
      {"1:2:3:4", TimeOfDay{0, 0, 0}},
      {"24:00:00", std::nullopt},
      {"0:60", std::nullopt},
      {"75", std::nullopt},
      {"99999999999999999999:0:0", std::nullopt},
  };
  for (const auto& [text, want] : rows) {
    SCOPED_TRACE(text);
    auto got = ParseTime(text);
    ASSERT_EQ(got.has_value(), want.has_value());
    if (got) {
      EXPECT_EQ(got->Hour, want->Hour);
      EXPECT_EQ(got->Minute, want->Minute);
      EXPECT_EQ(got->Second, want->Second);
    }
  }
}

}  // namespace
}  // namespace tessel
