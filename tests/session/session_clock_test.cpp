/*
 * Drives a session's once-a-second routine and checks what it does to the tick countdown, the
 * connection clock, the time alarms, the open log and the reconnect countdown. The tests call
 * Seconds, or in one case the routine itself, so time is simulated and no test waits. Settings and
 * clock fields are set directly first, then the effects are read from the view, the screen lines,
 * the commands sent, the system variables or the log file. Each harness starts afresh, so counts
 * don't carry over from one case to the next.
 */
#include "session/clock/session_clock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>

#include "core/date_time.h"
#include "core/sys_vars.h"
#include "tests/doubles/session_harness.h"
#include "session/net/connection.h"
#include "session/session_log.h"
#include "session/trigger_loop.h"
#include "tests/support/tempdir.h"

namespace tessel {
namespace {

// Counts entries equal to the whole line; a line that merely contains the text isn't counted.
int CountOf(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Seconds pass: the wall clock moves on and the session's routine runs.
void Seconds(SessionHarness& h, int n) {
  for (int i = 0; i < n; ++i) {
    // The clock moves before the routine runs, so the first pass already sees the next second.
    // From 15:05:07, ten passes see 15:05:08 to 15:05:17.
    h.clock.Advance(1000);
    h.session().ConnectTimerTimer();
  }
}

TEST(TickTimer, DisplayWarningAndRestart) {
  struct Case {
    int interval, warning;
    int second;  // after this many seconds
    std::string display;
    bool red;
    int warnings;  // warnings shown so far
  };
  // The seconds are totals since the start. With 60 and 5 the display is 60 minus the seconds
  // passed: 54 gives "6", and 55 gives "5", which turns red and warns. Second 60 shows "0", and 61
  // is the first of the new round, so "59". At 115, 55 seconds into that round, the second warning
  // falls.
  const Case cases[] = {
      {60, 5, 54, "6", false, 0},
      {60, 5, 55, "5", true, 1},
      {60, 5, 59, "1", true, 1},
      {60, 5, 60, "0", true, 1},
      {60, 5, 61, "59", false, 1},
      {60, 5, 115, "5", true, 2},
      // With no warning time the warning falls on the tick itself, and the
      // display shows -1 for the second before the counter starts again.
      {60, 0, 59, "1", false, 0},
      {60, 0, 60, "0", true, 1},
      {60, 0, 61, "-1", true, 1},
      {60, 0, 62, "59", false, 1},
  };
  for (const Case& c : cases) {
    SessionHarness h;
    TMUDForm& s = h.session();
    s.Prefs().TickInterval = c.interval;
    s.Prefs().TickWarning = static_cast<std::int16_t>(c.warning);
    s.Clock().TickRunning = true;
    Seconds(h, c.second);
    SCOPED_TRACE(std::to_string(c.interval) + "/" + std::to_string(c.warning) + " at " +
                 std::to_string(c.second));
    EXPECT_EQ(h.view().tickText, c.display);
    EXPECT_EQ(h.view().tickRed, c.red);
    EXPECT_EQ(CountOf(h.screen(), "TICK IN " + std::to_string(c.warning) + " SECONDS."),
              c.warnings);
  }
}

TEST(TickTimer, CommandRunsInPlaceOfTheWarning) {
  SessionHarness h;
  TMUDForm& s = h.session();
  s.Prefs().TickInterval = 10;
  s.Prefs().TickWarning = 2;
  s.Prefs().TickCommand = "say tick soon";
  s.Clock().TickRunning = true;
  // An interval of 10 with a warning of 2 puts the command at second 8, so seven seconds must send
  // nothing and one more must send it.
  Seconds(h, 7);
  EXPECT_TRUE(h.sent().empty());
  Seconds(h, 1);
  EXPECT_EQ(h.sent(), std::vector<std::string>{"say tick soon"});
  EXPECT_EQ(CountOf(h.screen(), "TICK IN 2 SECONDS."), 0);
  // Not running: nothing counts.
  s.Clock().TickRunning = false;
  // Twenty seconds would cover two whole intervals, enough for two more commands if the counter
  // still moved.
  Seconds(h, 20);
  EXPECT_EQ(h.sent().size(), 1u);
}

TEST(TickTimer, SynchroniseStartAndEnable) {
  struct Case {
    int counter, interval, expected;
  };
  // Early tick (counter past half): the interval shrinks to the counter;
  // late tick (counter wrapped): it grows by it; a sync at the tick itself
  // changes nothing rather than leaving an interval of 0.
  const Case cases[] = {{40, 60, 40}, {30, 60, 30}, {10, 60, 70}, {0, 60, 60}, {0, 1, 1}};
  // With an interval of 60 the half is 30. A counter of 40 makes the interval 40, and exactly 30
  // still counts as early and gives 30, while 10 gives 60 + 10 = 70. The counter goes back to 0 in
  // every case.
  for (const Case& c : cases) {
    SessionHarness h;
    SessionClock& clock = h.session().Clock();
    h.session().Prefs().TickInterval = c.interval;
    clock.TickCounter = c.counter;
    clock.Sync1Click();
    EXPECT_EQ(h.session().Prefs().TickInterval, c.expected) << c.counter << "/" << c.interval;
    EXPECT_EQ(clock.TickCounter, 0);
  }

  SessionHarness h;
  SessionClock& clock = h.session().Clock();
  PrefData& prefs = h.session().Prefs();
  // A leftover counter of 25 tells starting from synchronising: a sync would take it as a late
  // tick and make the interval 85, whereas a start leaves 60 and only clears the counter.
  clock.TickCounter = 25;
  clock.TickStart1Click();  // not running: only starts
  EXPECT_TRUE(clock.TickRunning);
  EXPECT_TRUE(prefs.TickOn);
  EXPECT_EQ(prefs.TickInterval, 60);
  EXPECT_EQ(clock.TickCounter, 0);
  // Forty seconds is past half of 60, so the second click takes the early branch and the interval
  // becomes 40.
  Seconds(h, 40);
  clock.TickStart1Click();  // running: synchronises
  EXPECT_EQ(prefs.TickInterval, 40);
  // The same click switches both ways, and the running state and the TickOn setting must change
  // together.
  clock.Enable1Click();
  EXPECT_FALSE(clock.TickRunning);
  EXPECT_FALSE(prefs.TickOn);
  EXPECT_FALSE(clock.TickEnabledChecked());
  clock.Enable1Click();
  EXPECT_TRUE(clock.TickRunning);
  EXPECT_TRUE(prefs.TickOn);
}

TEST(ConnectionClock, TextAndTimeVariable) {
  struct Case {
    int seconds;
    std::string text;
    std::string ctime;
  };
  // The text and the variable treat a full minute differently: at 60 seconds the text rolls over
  // to "1:00" but the variable says "60", and it goes back to "1" a second later. It therefore
  // runs from 1 to 60, not from 0 to 59. The hours part appears only from 3600 on.
  const Case cases[] = {
      {1, "0:01", "1"},    {59, "0:59", "59"},    {60, "1:00", "60"},      {61, "1:01", "1"},
      {605, "10:05", "5"}, {3599, "59:59", "59"}, {3600, "1:00:00", "60"}, {3661, "1:01:01", "1"},
  };
  for (const Case& c : cases) {
    SessionHarness h;
    h.session().Clock().StartClock();
    Seconds(h, c.seconds);
    EXPECT_EQ(h.session().Clock().ClockText, c.text) << c.seconds;
    EXPECT_EQ(h.view().clockText, c.text);
    EXPECT_EQ(GetSysVar(kSysCTime, h.session().Prefs()), c.ctime) << c.seconds;
    EXPECT_EQ(h.session().Clock().ClockTotal, c.seconds);
  }
}

TEST(ConnectionClock, HoursWrapAfterNinetyNine) {
  SessionHarness h;
  SessionClock& clock = h.session().Clock();
  clock.StartClock();
  // Setting the fields directly stands in for 359,999 passes of the routine. The next second
  // carries through all three, and the hours wrap to zero, which drops them from the text.
  clock.ClockHours = 99;
  clock.ClockMinutes = 59;
  clock.ClockSeconds = 59;
  h.session().ConnectTimerTimer();
  EXPECT_EQ(clock.ClockText, "0:00");
}

class Alarms : public ::testing::Test {
 protected:
  // An alarm that sends its command to the game.
  TriggerRec& Alarm(const std::string& pattern, const std::string& command) {
    // An alarm is an ordinary trigger with IsAlarm set. The reference returned is to the stored
    // item, so a test can still set its Time or Enabled.
    Found<TriggerRec> t = h.session().Prefs().SetTrigger(pattern, command, "");
    t.item->IsAlarm = true;
    return *t.item;
  }
  // The harness's time as a DateTime, in days with the time of day as a fraction: 15:05:07 is
  // 54307 / 86400. Tests shift it by seconds divided by 86400.
  DateTime Now() const {
    const LocalTime& t = h.clock.now;
    return DateTimeFromDate(t.year, t.month, t.day) +
           (t.hour * 3600.0 + t.minute * 60.0 + t.second) / 86400.0;
  }
  SessionHarness h;
};

TEST_F(Alarms, TimeOfDayPatternsFireAndCapture) {
  // The harness's clock stands at 15:05:07.
  Alarm("*5", "say five");
  Alarm("(*):(*)", "say %1 %2");
  Seconds(h, 10);  // 15:05:08 .. 15:05:17
  std::vector<std::string> sent = h.sent();
  EXPECT_EQ(CountOf(sent, "say five"), 2);  // at :10 and :15
  // The captures come without leading zeros: 15:05:10 gives "5" and "10".
  EXPECT_EQ(CountOf(sent, "say 5 10"), 1);
  EXPECT_EQ(CountOf(sent, "say 5 17"), 1);
  PrefData& prefs = h.session().Prefs();
  // The system variables keep the last firing, the one at 15:05:17, with the second capture two
  // places after kSysParam0.
  EXPECT_EQ(GetSysVar(kSysAction, prefs), "say 5 17");
  EXPECT_EQ(GetSysVar(kSysParam0 + 2, prefs), "17");
}

TEST_F(Alarms, OneTimeAlarmFiresOnceAndGoes) {
  Alarm("+0:30", "say once").Time = Now() + 30.0 / 86400.0;
  Alarm("*1", "say every");
  Seconds(h, 29);
  EXPECT_EQ(CountOf(h.sent(), "say once"), 0);
  Seconds(h, 1);
  EXPECT_EQ(CountOf(h.sent(), "say once"), 1);
  // The alarm after it moved into its place and still ran that second.
  EXPECT_EQ(CountOf(h.sent(), "say every"), 30);
  // The one-time alarm is taken out of the trigger list once it has fired, leaving only the
  // repeating one.
  EXPECT_EQ(h.session().Prefs().Triggers.Count(), 1);
  Seconds(h, 5);
  EXPECT_EQ(CountOf(h.sent(), "say once"), 1);
}

TEST_F(Alarms, OverdueOneTimeAlarmStillFires) {
  // A tick that came late (a dialog was open) must not lose the alarm.
  Alarm("+1:00", "say late").Time = Now() - 100.0 / 86400.0;
  // The alarm's time is 100 seconds gone, so no pass lands on it exactly; the first one after it
  // must fire the alarm and remove it.
  Seconds(h, 1);
  EXPECT_EQ(CountOf(h.sent(), "say late"), 1);
  EXPECT_EQ(h.session().Prefs().Triggers.Count(), 0);
}

TEST_F(Alarms, ConnectionClockPatternsNeedAConnection) {
  // The echo shows a firing even where nothing can be sent.
  h.session().Prefs().EchoTriggers = true;
  Alarm("-1:00", "say minute");
  h.session().Clock().StartClock();
  // The clock runs for a full minute here while the connection is down, so the missing echo comes
  // from the connection and not from the time.
  h.connection().connected = false;
  Seconds(h, 60);
  EXPECT_EQ(CountOf(h.screen(), "[-1:00-> say minute]"), 0);

  h.connection().connected = true;
  // Starting the clock again counts from zero, which puts the firing at the sixtieth second of
  // this part.
  h.session().Clock().StartClock();
  Seconds(h, 59);
  EXPECT_EQ(CountOf(h.sent(), "say minute"), 0);
  Seconds(h, 1);
  EXPECT_EQ(CountOf(h.sent(), "say minute"), 1);
  EXPECT_EQ(CountOf(h.screen(), "[-1:00-> say minute]"), 1);
  // The trigger variable holds the time matched, without the "-" that marks a connection clock
  // pattern.
  EXPECT_EQ(GetSysVar(kSysTrigger, h.session().Prefs()), "1:00");
}

TEST_F(Alarms, NothingFiresWhileHeldOrWithTheClockSwitchedOff) {
  Alarm("*1", "say tick");
  h.session().TriggersHeld = true;
  Seconds(h, 3);
  EXPECT_TRUE(h.sent().empty());
  h.session().TriggersHeld = false;
  h.session().Triggers().TriggersOff = true;
  Seconds(h, 3);
  EXPECT_TRUE(h.sent().empty());
  h.session().Triggers().TriggersOff = false;

  // Connected with the clock switched off: the routine ends before the alarms.
  h.session().Prefs().ConnectTimer = false;
  h.session().Clock().StartClock();
  Seconds(h, 3);
  EXPECT_TRUE(h.sent().empty());
  EXPECT_EQ(h.session().Clock().ClockText, "");

  // Not connected, the switch does not matter.
  h.session().Clock().StopClock();
  Seconds(h, 2);
  // These two are the first commands of the whole test: the nine seconds suppressed earlier are
  // not made up for.
  EXPECT_EQ(h.sent().size(), 2u);
}

TEST_F(Alarms, DisabledAndPlainTriggersAreNoAlarms) {
  Alarm("*1", "say off").Enabled = false;
  // Added without the helper, so this call doesn't set IsAlarm.
  h.session().Prefs().SetTrigger("*1", "say line", "");
  Seconds(h, 3);
  EXPECT_TRUE(h.sent().empty());
}

TEST_F(Alarms, EchoShowsPatternAndCommand) {
  h.session().Prefs().EchoTriggers = true;
  Alarm("*1", "say hi");
  Seconds(h, 1);
  EXPECT_EQ(CountOf(h.screen(), "[*1-> say hi]"), 1);
}

TEST(LogSave, OpenLogReachesTheDiskEachInterval) {
  test::TempDir dir;
  const std::string name = (dir.path() / "game.txt").string();
  // An interval of 0 still saves after one second, and 3 saves on the third. Both rounds use the
  // same file name, so the second also shows that opening the log this way drops the old contents.
  for (int interval : {0, 3}) {
    SessionHarness h;
    h.session().Prefs().LogSaveInterval = interval;
    SessionLog& log = h.session().Log();
    ASSERT_FALSE(log.OpenLog(name, false));
    log.LogLine("first line");
    const int seconds = interval == 0 ? 1 : interval;
    Seconds(h, seconds - 1);
    // Until the save is due, the line must not be in the file yet.
    if (interval > 0) {
      EXPECT_TRUE(test::ReadFileBytes(name).empty()) << interval;
    }
    Seconds(h, 1);
    EXPECT_EQ(test::ReadFileBytes(name), "first line\n") << interval;
    EXPECT_TRUE(log.LogOpen);
    EXPECT_EQ(log.LogName, name);
    // Reopened to append.
    log.LogLine("second");
    log.CloseLog();
    EXPECT_EQ(test::ReadFileBytes(name), "first line\nsecond\n") << interval;
  }
}

TEST(ReconnectCountdown, CountsDownToAReconnect) {
  SessionHarness h;
  SessionConnection& link = h.session().Link();
  h.session().Prefs().ReconnectDelay = 3;
  link.ShowReconnectBar("Reconnecting to Bob on Realm");
  EXPECT_TRUE(h.view().reconnectBarShown);
  EXPECT_EQ(link.ReconnectCountdown, 3);
  // A second call while counting does not start again.
  Seconds(h, 1);
  link.ShowReconnectBar("other");
  EXPECT_EQ(link.ReconnectReason, "Reconnecting to Bob on Realm");
  EXPECT_EQ(h.view().reconnectBarText, " Reconnecting to Bob on Realm in 3 seconds");
  // The text shows the count before it is lowered, so a delay of 3 reads "3", "2", "1" and "0" on
  // successive seconds and the reconnect comes on the fourth.
  Seconds(h, 2);
  EXPECT_EQ(h.view().reconnectBarText, " Reconnecting to Bob on Realm in 1 seconds");
  // The frame's message arrives through the event queue. Without this call the zero below would
  // hold even if the message had been posted too early.
  QCoreApplication::processEvents();
  EXPECT_EQ(CountOf(h.frame.calls, "Message 4"), 0);
  Seconds(h, 1);
  EXPECT_EQ(h.view().reconnectBarText, " Reconnecting to Bob on Realm in 0 seconds");
  QCoreApplication::processEvents();
  EXPECT_EQ(CountOf(h.frame.calls, "Message 4"), 1);
  EXPECT_FALSE(h.view().reconnectBarShown);
  // The countdown rests at -1 when idle, which keeps later seconds from asking for another
  // reconnect.
  EXPECT_EQ(link.ReconnectCountdown, -1);
  Seconds(h, 5);
  QCoreApplication::processEvents();
  EXPECT_EQ(CountOf(h.frame.calls, "Message 4"), 1);

  // Cancelled: no reconnect.
  link.ShowReconnectBar("again");
  link.CancelReconnectClick();
  Seconds(h, 5);
  QCoreApplication::processEvents();
  EXPECT_EQ(CountOf(h.frame.calls, "Message 4"), 1);
}

}  // namespace
}  // namespace tessel
