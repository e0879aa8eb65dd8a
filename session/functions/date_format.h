#pragma once

// The date and time as text, written by a format: d dd ddd dddd (day as a
// number, two digits, short and full name), m mm mmm mmmm (the month
// likewise), yy yyyy (year), h hh (hour), n nn (minute), s ss (second),
// am/pm (a 12-hour clock, with am or pm written in the letter case of the
// format), text in double quotes as it stands; every other character is
// copied. Letters of the codes count in either case.

#include <string>

#include "session/services.h"

namespace tessel {

// The format used when none is given: "Monday June 9, 1997 3:05:07 pm".
inline constexpr char kDefaultDateFormat[] = "dddd mmmm d\", \"yyyy h:nn:ss am/pm";
// Results are cut to this length.
inline constexpr std::size_t kDateTextMax = 255;

std::string FormatDateTime(const std::string& format, const LocalTime& time);

}  // namespace tessel
