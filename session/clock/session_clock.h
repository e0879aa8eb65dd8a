#pragma once

// The session's once-a-second routine and its timers. Every second the frame
// calls ConnectTimerTimer, which counts down an automatic reconnect, runs the
// tick timer (a countdown that repeats with each tick of the game and warns a
// few seconds before it), runs the connection clock of the status bar and
// tests the alarms, the triggers that fire on a time instead of a line.

#include <cstdint>
#include <string>

namespace tessel {

class TMUDForm;

class SessionClock {
 public:
  explicit SessionClock(TMUDForm& session);
  SessionClock(const SessionClock&) = delete;
  SessionClock& operator=(const SessionClock&) = delete;

  // One second has passed.
  void ConnectTimerTimer();

  // The tick menu: start (or synchronise a running timer), synchronise to a
  // tick seen now, switch on or off, and whether the switch shows checked.
  void TickStart1Click();
  void Sync1Click();
  void Enable1Click();
  bool TickEnabledChecked() const { return TickRunning; }

  // A connection was made: the clock starts from 0, and the tick timer runs
  // when the settings say so.
  void StartClock();
  // The connection ended: clock and tick timer stop.
  void StopClock();

  bool TickRunning = false;
  // Seconds since the last tick.
  int TickCounter = 0;
  bool ClockOn = false;
  int ClockSeconds = 0;
  int ClockMinutes = 0;
  int ClockHours = 0;
  // Seconds connected, added to the character's total at disconnect.
  std::int32_t ClockTotal = 0;
  // The clock as last shown: "m:ss", or "h:mm:ss" from the first hour on.
  std::string ClockText;

 private:
  void LogSecond();
  void TickSecond();
  // False when the routine is to end here (the clock is switched off).
  bool ClockSecond();
  void TestAlarms();

  TMUDForm& session_;
};

}  // namespace tessel
