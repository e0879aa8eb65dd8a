/*
 * Writes a time by a format in two passes. The first only looks for am/pm outside quotes, because
 * an hour code standing before the mark must already know that the clock has twelve hours. The
 * second builds the text code by code until the format ends or the length limit is reached.
 */
#include "session/functions/date_format.h"

#include <array>

#include "core/strings.h"

namespace tessel {

namespace {

constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

std::string Two(int n) {
  std::string text = std::to_string(n);
  return text.size() < 2 ? "0" + text : text;
}

std::string Short(const char* name) {
  return std::string(name).substr(0, 3);
}

bool StartsAmPm(const std::string& format, std::size_t i) {
  // Near the end substr gives fewer than five characters, which simply do not match.
  return LowerAscii(std::string_view(format).substr(i, 5)) == "am/pm";
}

}  // namespace

std::string FormatDateTime(const std::string& format, const LocalTime& time) {
  bool twelveHour = false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '"') {
      std::size_t close = format.find('"', i + 1);
      // An open quote runs to the end of the format, as in the second pass, so am/pm after it does
      // not count.
      if (close == std::string::npos) break;
      i = close;
    } else if (StartsAmPm(format, i)) {
      twelveHour = true;
    }
  }
  // Values out of range fall back to Sunday and January, which keeps the name table lookups in
  // bounds.
  const int weekday = time.weekday >= 0 && time.weekday < 7 ? time.weekday : 0;
  const int month = time.month >= 1 && time.month <= 12 ? time.month : 1;
  int hour = time.hour;
  if (twelveHour) {
    // Hour 0 becomes 12, 12 stays 12 and 13 becomes 1.
    hour %= 12;
    if (hour == 0) hour = 12;
  }

  std::string out;
  std::size_t i = 0;
  while (i < format.size() && out.size() < kDateTextMax) {
    const char c = format[i];
    if (c == '"') {
      std::size_t close = format.find('"', i + 1);
      if (close == std::string::npos) close = format.size();
      out.append(format, i + 1, close - i - 1);
      i = close + 1;
      continue;
    }
    if (StartsAmPm(format, i)) {
      // Taken from time.hour, since hour is already reduced to 1..12. Index 3 is the "p" of the
      // mark and 0 its "a", so "am/PM" at 15 hours gives "PM".
      const bool pm = time.hour >= 12;
      // "am" or "pm" in the case the format writes it.
      const char first = format[i + (pm ? 3 : 0)];
      const bool upper = first >= 'A' && first <= 'Z';
      out += upper ? (pm ? "PM" : "AM") : (pm ? "pm" : "am");
      i += 5;
      continue;
    }
    const char lower = LowerChar(c);
    std::size_t run = 1;
    // Only code letters form runs, in mixed case too ("Dd" is two); other characters are copied
    // one at a time.
    if (lower == 'd' || lower == 'm' || lower == 'y' || lower == 'h' || lower == 'n' ||
        lower == 's') {
      while (i + run < format.size() && LowerChar(format[i + run]) == lower) ++run;
    }
    switch (lower) {
      case 'd':
        out += run == 1   ? std::to_string(time.day)
               : run == 2 ? Two(time.day)
               : run == 3 ? Short(kDayNames[weekday])
                          : std::string(kDayNames[weekday]);
        break;
      case 'm':
        out += run == 1   ? std::to_string(month)
               : run == 2 ? Two(month)
               : run == 3 ? Short(kMonthNames[month - 1])
                          : std::string(kMonthNames[month - 1]);
        break;
      case 'y':
        out += run <= 2 ? Two(time.year % 100) : std::to_string(time.year);
        break;
      case 'h':
        out += run == 1 ? std::to_string(hour) : Two(hour);
        break;
      case 'n':
        out += run == 1 ? std::to_string(time.minute) : Two(time.minute);
        break;
      case 's':
        out += run == 1 ? std::to_string(time.second) : Two(time.second);
        break;
      default:
        out += c;
        break;
    }
    i += run;
  }
  // The loop checks the length only between steps, so the last name or quoted piece can pass the
  // limit.
  if (out.size() > kDateTextMax) out.resize(kDateTextMax);
  return out;
}

}  // namespace tessel
