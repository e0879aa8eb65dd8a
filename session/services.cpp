/*
 * Takes local calendar time, elapsed milliseconds and bounded random integers from Qt.
 */
#include "session/services.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>

namespace tessel {

LocalTime SystemClock::Now() const {
  // Date and time come from one reading, so they cannot disagree around midnight.
  QDateTime now = QDateTime::currentDateTime();
  QDate date = now.date();
  QTime time = now.time();
  LocalTime t;
  t.year = date.year();
  t.month = date.month();
  t.day = date.day();
  t.hour = time.hour();
  t.minute = time.minute();
  t.second = time.second();
  t.millisecond = time.msec();
  t.weekday = date.dayOfWeek() % 7;  // Qt counts Monday 1 .. Sunday 7
  return t;
}

std::int64_t SystemClock::MonotonicMs() const {
  // Started by the first call and shared by all instances, so that call defines zero.
  static QElapsedTimer timer = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return timer.elapsed();
}

int SystemRandom::Below(int bound) {
  // A bound of 1 or less gives 0 without drawing a number.
  if (bound <= 1) return 0;
  return static_cast<int>(QRandomGenerator::global()->bounded(bound));
}

}  // namespace tessel
