#include "platform/timer.h"

#include <QTimer>

namespace tessel {

Timer::Timer(int interval) : timer_(std::make_unique<QTimer>()), interval_(interval) {
  // Precise, so that a one-second countdown does not drift by the few percent
  // a coarse timer allows.
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { Tick(); });
}

Timer::~Timer() = default;

void Timer::SetInterval(int ms) {
  interval_ = ms;
  Update();
}

void Timer::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  Update();
}

void Timer::Update() {
  if (enabled_ && interval_ > 0)
    timer_->start(interval_);
  else
    timer_->stop();
}

void Timer::Tick() {
  if (!OnTimer) return;
  // The handler may destroy this timer; hold on to the function while it runs.
  auto handler = OnTimer;
  handler();
}

}  // namespace tessel
