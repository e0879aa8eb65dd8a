#pragma once

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace tessel::test {

// Runs the event loop until the condition holds or the time is up; returns
// the condition's last value. For tests of code driven by posted messages,
// timers and sockets. The loop really waits between events (a polling
// timer wakes it), so idle handlers see it about to block as in the program.
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  if (done()) return true;
  QDeadlineTimer deadline(timeoutMs);
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(2);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (done() || deadline.hasExpired()) loop.quit();
  });
  poll.start();
  loop.exec();
  return done();
}

// Runs the event loop for a while, delivering whatever comes in meantime.
inline void RunEventsFor(int ms) {
  QDeadlineTimer deadline(ms);
  WaitUntil([&] { return deadline.hasExpired(); }, ms + 1000);
}

}  // namespace tessel::test
