#pragma once

// Time patterns of alarms: up to three ":"-separated fields matched against
// hours, minutes and seconds, such as "*5" (every fifth second), "30:*" (each
// second of minute 30) or "(*):00" (every full minute, capturing the minute).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessel {

struct TimeOfDay {
  int Hour = 0;
  int Minute = 0;
  int Second = 0;

  int Seconds() const { return Hour * 3600 + Minute * 60 + Second; }
  friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

// One field matches the seconds, two minutes and seconds, three hours, minutes
// and seconds. A field in parentheses captures its value as the next
// parameter. On a match the entries above count are emptied, as after a
// pattern match.
//
// quote (0: none) is the pattern quote character: quote + c stands for the
// character c as text, as it does in trigger patterns, so text that was
// escaped (server text an alarm was built from) is no wildcard. A quoted ":"
// still separates the fields ("10:30" names a time); an alternative holding
// any other quoted character is text, no number, and matches no value.
bool MatchTime(std::string_view pattern, const TimeOfDay& time, std::vector<std::string>& params,
               int& count, char quote = 0);

// "[+]s", "[+]m:s" or "[+]h:m:s"; each part counts its leading digits. More
// than three parts give 0:00:00. Nothing when the result is no time of day
// (an hour of 24 or more, a minute or second of 60 or more).
std::optional<TimeOfDay> ParseTime(std::string_view text);

}  // namespace tessel
