#pragma once

// The Tick Timer dialog: shows and adjusts the tick timer of the active
// session. It keeps nothing of its own; every operation is given the active
// session and does nothing without one.

#include <string>

namespace tessel {

class TMUDForm;

class TickTimerModel {
 public:
  // The controls.
  std::string Secs;  // seconds till the next tick
  int Interval = 60;
  int TickMargin = 5;
  std::string TimeCommand;
  // Stop shows while the timer runs, Start while it is stopped.
  bool StopShown = false;

  // Fills every control from the session.
  void FormShow(TMUDForm* session);
  // Seconds till the next tick; the session's clock calls it every second.
  void UpdateTickDisplay(TMUDForm* session);
  // Stop or Start: the timer flips, and the settings remember it.
  void StopBtnClick(TMUDForm* session);
  // Pressed when the user sees a tick: the interval follows what was
  // counted (a tick past half the interval is the end of this one, an
  // earlier one the start of the next), and counting starts again.
  void Sync(TMUDForm* session);
  void Reset(TMUDForm* session);
  // The fields store into the session at once. An interval below one second
  // would tick every second with a count below zero; it is kept at one.
  void IntervalChange(TMUDForm* session, int seconds);
  void TickMarginChange(TMUDForm* session, int seconds);
  void TimeCommandChange(TMUDForm* session, const std::string& command);
};

}  // namespace tessel
