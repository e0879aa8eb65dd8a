#pragma once

namespace tessel {

// The date-time value settings and the character database keep: days counted
// from the start of year 1 (proleptic Gregorian calendar), the time of day as
// the fraction. Local time, as the user reads clocks. The count starts at 1,
// as the files written by earlier versions of the program have it: 0001-01-01
// is 1.0 and 1899-12-30 is 693594 (so a value counted from 1899-12-30 turns
// into this one by adding 693594).
using DateTime = double;

DateTime DateTimeNow();
// Midnight of the given local date; month 1-12, day 1-31.
DateTime DateTimeFromDate(int year, int month, int day);

}  // namespace tessel
