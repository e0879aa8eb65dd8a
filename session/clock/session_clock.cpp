/*
 * Does a session's timed work in a fixed order: reconnect countdown, log saving, tick timer,
 * connection clock, alarms. The clock advances before the alarms because TestAlarms parses the
 * ClockText that ClockSecond has just written. Tick and alarm commands run through the session and
 * may end it, so an AliveToken taken beforehand is tested before anything of the session or this
 * object is used again. The menu handlers share TickCounter and TickRunning with the once-a-second
 * routine and write the interval and the switch back to the settings.
 */
#include "session/clock/session_clock.h"

#include <vector>

#include "core/date_time.h"
#include "core/pref_data.h"
#include "core/sys_vars.h"
#include "core/time_match.h"
#include "session/language/expansion.h"
#include "session/mud_form.h"
#include "session/net/connection.h"
#include "session/session_log.h"
#include "session/trigger_loop.h"

namespace tessel {

namespace {

std::string TwoDigits(int n) {
  std::string s = std::to_string(n);
  return n < 10 ? "0" + s : s;
}

// The wall clock as a date-time value (days, the time of day as fraction).
DateTime ToDateTime(const LocalTime& t) {
  // Noon adds 43200 / 86400 = 0.5 to the day number; the floating-point factors keep the fraction
  // from being cut off.
  return DateTimeFromDate(t.year, t.month, t.day) +
         (t.hour * 3600.0 + t.minute * 60.0 + t.second + t.millisecond / 1000.0) / 86400.0;
}

}  // namespace

SessionClock::SessionClock(TMUDForm& session) : session_(session) {}

void SessionClock::StartClock() {
  ClockSeconds = ClockMinutes = ClockHours = 0;
  ClockTotal = 0;
  ClockOn = true;
  TickRunning = session_.Prefs().TickOn;
}

// The counts are left standing, so ClockTotal can still be read after the stop.
void SessionClock::StopClock() {
  TickRunning = false;
  ClockOn = false;
}

void SessionClock::ConnectTimerTimer() {
  std::weak_ptr<void> alive = session_.AliveToken();
  session_.Link().CountdownSecond();
  if (alive.expired()) return;
  LogSecond();
  if (TickRunning) {
    TickSecond();
    if (alive.expired()) return;
  }
  // With ConnectTimer off, a running clock ends the second here and no alarm is tested; with the
  // clock stopped, the alarms are tested all the same.
  if (ClockOn && !ClockSecond()) return;
  TestAlarms();
}

void SessionClock::LogSecond() {
  // Closing and opening again puts everything on disk.
  SessionLog& log = session_.Log();
  if (!log.LogOpen) return;
  ++log.SaveCounter;
  if (log.SaveCounter >= session_.Prefs().LogSaveInterval) {
    // The name is copied first, so that reopening does not depend on what CloseLog leaves in
    // LogName. Appending keeps what was logged so far.
    const std::string name = log.LogName;
    log.CloseLog();
    log.OpenLog(name, /*append=*/true);
  }
}

void SessionClock::TickSecond() {
  PrefData& prefs = session_.Prefs();
  ++TickCounter;
  const int interval = prefs.TickInterval;
  const int warning = prefs.TickWarning;
  session_.View().SetTickDisplay(std::to_string(interval - TickCounter),
                                 TickCounter + warning >= interval);
  // With an interval of 60 and a warning of 5, this is met once per round, at count 55; at 60 the
  // display has reached 0 and the counter starts again.
  if (TickCounter + warning == interval) {
    if (!prefs.TickCommand.empty()) {
      // The command gets its own copy of the text, as it may change the settings that hold it. The
      // parse state is saved around it so that parsing under way elsewhere is not disturbed.
      std::string command = prefs.TickCommand;
      std::weak_ptr<void> alive = session_.AliveToken();
      TMUDForm::ParseState state = session_.SaveParseState();
      session_.ExecuteCommand(command);
      if (alive.expired()) return;
      session_.RestoreParseState(state);
    } else {
      session_.EchoText("TICK IN " + std::to_string(warning) + " SECONDS.", prefs.InfoColor);
    }
  } else if (TickCounter >= interval) {
    TickCounter = 0;
  }
  session_.View().RefreshTickDialog();
}

bool SessionClock::ClockSecond() {
  PrefData& prefs = session_.Prefs();
  if (!prefs.ConnectTimer) return false;
  ++ClockTotal;
  ++ClockSeconds;
  // The variable sees 60 in the second the minute turns over.
  SetSysVar(kSysCTime, std::to_string(ClockSeconds), prefs);
  // The carries run from seconds up to hours, so one pass is enough: a second after 59:59 the
  // seconds reach 60, the minutes 60, and the clock shows 1:00:00.
  if (ClockSeconds > 59) {
    ClockSeconds = 0;
    ++ClockMinutes;
  }
  if (ClockMinutes > 59) {
    ClockMinutes = 0;
    ++ClockHours;
  }
  // The second after 99:59:59 shows 0:00 again, while ClockTotal counts on.
  if (ClockHours > 99) ClockHours = 0;
  if (ClockHours > 0) {
    ClockText =
        std::to_string(ClockHours) + ":" + TwoDigits(ClockMinutes) + ":" + TwoDigits(ClockSeconds);
  } else {
    ClockText = std::to_string(ClockMinutes) + ":" + TwoDigits(ClockSeconds);
  }
  session_.View().SetClockPanel(ClockText, false);
  return true;
}

void SessionClock::TestAlarms() {
  PrefData& prefs = session_.Prefs();
  TriggerLoop& loop = session_.Triggers();
  if (session_.TriggersHeld || loop.TriggersOff || prefs.Triggers.Count() == 0) return;
  std::weak_ptr<void> alive = session_.AliveToken();
  loop.InTriggers = true;
  loop.GagRequests = loop.GagLines > 0 ? 1 : 0;
  loop.NoMapRequests = 0;
  // The time is read once, so the alarms of this pass are compared with the same moment even when
  // a command among them takes long.
  const LocalTime now = session_.Services().clock ? session_.Services().clock->Now() : LocalTime{};
  const DateTime nowValue = ToDateTime(now);
  const TimeOfDay timeOfDay{now.hour, now.minute, now.second};
  const std::vector<std::string> tails;
  // Eleven entries, because the system variables set below take parameters 0 to 10.
  std::vector<std::string> params(11);

  // The count is read anew each round, since an alarm's command may add or remove triggers.
  for (int i = 0; i < prefs.Triggers.Count(); ++i) {
    TriggerRec* trigger = prefs.TriggerAt(i);
    if (!trigger || trigger->Pattern.empty() || trigger->Command.empty() || !trigger->Enabled ||
        !trigger->IsAlarm) {
      continue;
    }
    const std::string pattern = session_.ExpandPattern(trigger->Pattern);
    if (alive.expired()) return;
    for (auto& p : params) p.clear();
    int count = 0;
    bool fires = false;
    // A leading '+' compares the stored Time and not the pattern: an alarm for 12:00:00 fires at
    // 11:59:59.6, where the difference is -0.4 seconds, but not at 11:59:59.4.
    const bool once = !pattern.empty() && pattern[0] == '+';
    if (once) {
      // Due from half a second before its moment on, so that a tick that
      // comes late (a modal dialog, a busy loop) still fires it.
      fires = (nowValue - trigger->Time) * 86400.0 > -0.5;
    } else if (!pattern.empty() && pattern[0] == '-') {
      // The connection clock; a clock past a day matches nothing.
      if (session_.IsConnected()) {
        std::optional<TimeOfDay> connected = ParseTime(ClockText);
        fires = connected && MatchTime(pattern, *connected, params, count, prefs.QuoteChar);
      }
    } else {
      fires = MatchTime(pattern, timeOfDay, params, count, prefs.QuoteChar);
    }
    if (!fires) continue;

    // What is needed from the trigger is copied out before its command runs, because the command
    // may delete it. After that the pointer is compared but no longer followed.
    const std::string command =
        session_.SubstituteParams(trigger->Command, params, tails, /*appendRest=*/false);
    const bool trigOnTrig = trigger->TrigOnTrig;
    const std::string shownPattern = trigger->Pattern;
    const bool held = session_.TriggersHeld;
    session_.TriggersHeld = true;
    if (prefs.EchoTriggers)
      session_.EchoText("[" + shownPattern + "-> " + command + "]", prefs.InfoColor);
    for (int n = 0; n <= 10; ++n) SetSysVar(kSysParam0 + n, params[n], prefs);
    SetSysVar(kSysTrigger, ClockText, prefs);
    SetSysVar(kSysAction, command, prefs);
    TMUDForm::ParseState state = session_.SaveParseState();
    // During the command, triggers stay held unless this alarm has TrigOnTrig set; the value from
    // before the alarm comes back afterwards.
    session_.TriggersHeld = !trigOnTrig;
    session_.ExecuteCommand(command);
    if (alive.expired()) return;
    session_.RestoreParseState(state);
    session_.TriggersHeld = held;
    // Other settings were loaded: their alarms wait for the next second.
    if (&session_.Prefs() != &prefs) break;
    if (!once) continue;
    // The command may have changed the list: the alarm is removed where it
    // is now, and not at all when the command removed it already.
    for (int j = 0; j < prefs.Triggers.Count(); ++j) {
      if (prefs.TriggerAt(j) == trigger) {
        prefs.DeleteTrigger(j);
        session_.ListChanges().Changed(kTriggerList);
        // Deleting moves the later entries down by one. If alarm 3 is deleted at 3, i drops to 2
        // and the loop's increment visits the new entry 3, which would otherwise be skipped.
        if (j <= i) --i;
        break;
      }
    }
  }

  loop.InTriggers = false;
  // However many requests were made, a single line is deleted.
  if (loop.GagRequests >= 1) {
    TermModel& term = session_.UserOut();
    term.DeleteLine(term.GetCurrentLine(), /*whole=*/true);
  }
  if (loop.GagLines >= 1) --loop.GagLines;
  loop.GagRequests = 0;
  loop.NoMapRequests = 0;
}

void SessionClock::Sync1Click() {
  // A sync right at the tick, or a too short interval, would leave an
  // interval of 0: the counter just starts again.
  const int c = TickCounter;
  int& interval = session_.Prefs().TickInterval;
  if (c > 0) {
    // A sync in the second half of the interval counts as an early tick, one in the first half as
    // a late one: with 60 set, a sync at 50 makes it 50, and a sync at 10 makes it 70.
    if (c >= interval / 2)
      interval = c;
    else
      interval += c;
    if (interval < 1) interval = 1;
  }
  TickCounter = 0;
}

void SessionClock::TickStart1Click() {
  // This must come before TickRunning is set, so that starting a stopped timer leaves its interval
  // alone.
  if (TickRunning) Sync1Click();
  TickCounter = 0;
  TickRunning = true;
  session_.Prefs().TickOn = true;
}

// The counter is kept, so a timer switched on again goes on from where it stood.
void SessionClock::Enable1Click() {
  TickRunning = !TickRunning;
  session_.Prefs().TickOn = TickRunning;
}

}  // namespace tessel
