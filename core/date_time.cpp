#include "core/date_time.h"

#include <ctime>

namespace tessel {

namespace {

// Days from 0001-01-01 to the given date (a well-known civil-calendar formula:
// years start in March so the leap day is the last day of a year).
long DaysFromYearOne(long year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  long era = (year >= 0 ? year : year - 399) / 400;
  long yoe = year - era * 400;
  long doy = (153L * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  long fromEpoch0000 = era * 146097 + doe;  // 0000-03-01 is day 0
  return fromEpoch0000 - 306;               // 0001-01-01 is day 0
}

}  // namespace

DateTime DateTimeFromDate(int year, int month, int day) {
  return static_cast<double>(DaysFromYearOne(year, month, day) + 1);
}

DateTime DateTimeNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  double days = DateTimeFromDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  return days + seconds / 86400.0;
}

}  // namespace tessel
