#pragma once

#include <functional>
#include <memory>

class QTimer;

namespace tessel {

// A repeating timer on the event loop of the creating thread. It ticks every
// Interval milliseconds while Enabled and the interval is above zero; changing
// the interval of a running timer starts the count again.
class Timer {
 public:
  explicit Timer(int interval = 1000);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  int Interval() const { return interval_; }
  void SetInterval(int ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);

  // Called on every tick. It may disable, re-time or destroy the timer.
  std::function<void()> OnTimer;

 private:
  void Update();
  void Tick();

  std::unique_ptr<QTimer> timer_;
  int interval_;
  bool enabled_ = false;
};

}  // namespace tessel
