/*
 * Shows and changes the tick settings and the running count of the session passed to each call.
 * FormShow copies settings and clock state into the controls; the change methods bring a number
 * into range, then write it to the session. Sync and Reset restart the count and refresh the
 * remaining seconds afterwards, so the display reflects the new values.
 */
#include "dialogs/model/tick_timer.h"

#include <algorithm>
#include <cstdint>

#include "core/pref_data.h"
#include "session/clock/session_clock.h"
#include "session/mud_form.h"

namespace tessel {

void TickTimerModel::FormShow(TMUDForm* session) {
  if (!session) return;
  const PrefData& prefs = session->Prefs();
  TimeCommand = prefs.TickCommand;
  TickMargin = prefs.TickWarning;
  Interval = prefs.TickInterval;
  StopShown = session->Clock().TickRunning;
  UpdateTickDisplay(session);
}

void TickTimerModel::UpdateTickDisplay(TMUDForm* session) {
  if (!session) return;
  Secs = std::to_string(session->Prefs().TickInterval - session->Clock().TickCounter);
}

void TickTimerModel::StopBtnClick(TMUDForm* session) {
  if (!session) return;
  SessionClock& clock = session->Clock();
  clock.TickRunning = !clock.TickRunning;
  session->Prefs().TickOn = clock.TickRunning;
  StopShown = clock.TickRunning;
}

void TickTimerModel::Sync(TMUDForm* session) {
  if (!session) return;
  PrefData& prefs = session->Prefs();
  SessionClock& clock = session->Clock();
  const int elapsed = clock.TickCounter;
  // With an interval of 60, a count of 40 gives 80 >= 60 and the interval becomes 40; a count of
  // 10 gives 20 and it becomes 70.
  if (elapsed * 2 >= prefs.TickInterval)
    prefs.TickInterval = elapsed;
  else
    prefs.TickInterval += elapsed;
  // Zero elapsed with a zero interval would otherwise stay at zero.
  prefs.TickInterval = std::max<std::int32_t>(prefs.TickInterval, 1);
  Interval = prefs.TickInterval;
  clock.TickCounter = 0;
  UpdateTickDisplay(session);
}

void TickTimerModel::Reset(TMUDForm* session) {
  if (!session) return;
  session->Clock().TickCounter = 0;
  UpdateTickDisplay(session);
}

void TickTimerModel::IntervalChange(TMUDForm* session, int seconds) {
  Interval = std::max(seconds, 1);
  if (!session) return;
  session->Prefs().TickInterval = Interval;
  UpdateTickDisplay(session);
}

void TickTimerModel::TickMarginChange(TMUDForm* session, int seconds) {
  TickMargin = std::max(seconds, 0);
  if (!session) return;
  // Limited before the cast so that a large value can't wrap in 16 bits: 40000 is stored as 32767.
  session->Prefs().TickWarning = static_cast<std::int16_t>(std::min(TickMargin, 32767));
}

void TickTimerModel::TimeCommandChange(TMUDForm* session, const std::string& command) {
  TimeCommand = command;
  if (!session) return;
  session->Prefs().TickCommand = command;
}

}  // namespace tessel
