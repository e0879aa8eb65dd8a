#pragma once

namespace tessel {

// The date-time value settings and the character database keep: days counted
// from the start of year 1 (proleptic Gregorian calendar), the time of day as
// the fraction. Local time, as the user reads clocks.
using DateTime = double;

DateTime DateTimeNow();
// Midnight of the given local date; month 1-12, day 1-31.
DateTime DateTimeFromDate(int year, int month, int day);

}  // namespace tessel
