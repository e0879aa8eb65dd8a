#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pref_data.h"
#include "dialogs/model/status_definition.h"
#include "dialogs/model/tick_timer.h"
#include "session/clock/session_clock.h"
#include "session/mud_form.h"
#include "tests/session/session_rig.h"

namespace tessel {
namespace {

using Lines = std::vector<std::string>;

TEST(StatusDefinition, WindowDefinitionSplitsAtEveryKindOfBreak) {
  struct Case {
    char param;
    std::string definition;
    Lines lines;
  } cases[] = {
      {'%', "HP %cr MP%CRx%{cr}", {"HP ", " MP", "x", ""}},
      {'%', "first%crsecond", {"first", "second"}},
      {'%', "a%{CR}b", {"a", "b"}},
      // A carriage return wins only when it comes strictly first.
      {'%', "a\rb%crc", {"a", "b", "c"}},
      {'%', "one line", {"one line"}},
      {'%', "", {}},
      // The session's own parameter character marks the breaks, not "%".
      {'$', "a$crb%crc", {"a", "b%crc"}},
      // Text keeps its letter case; only the search is done in lower case.
      {'%', "Hp %Cr Mp", {"Hp ", " Mp"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SplitStatusWindowDef(c.definition, c.param), c.lines) << c.definition;
}

TEST(StatusDefinition, MemoLinesJoinWithTheLongBreakAndEmptyMemoStoresNone) {
  struct Case {
    Lines lines;
    std::string definition;
  } cases[] = {
      {{"a", "b"}, "a%{cr}b"},
      {{"x", ""}, "x%{cr}"},
      {{}, ""},
      {{""}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(JoinStatusWindowDef(c.lines, '%'), c.definition);
}

// The dialog as the caller uses it: definitions in, shown, edited, OK, into
// the settings.
TEST(StatusDefinition, OkStoresBothDefinitionsWrittenTheDialogsWay) {
  PrefData prefs;
  StatusDefinitionModel m;
  m.LineDef = "HP: @hp";
  m.WindowDef = "first%crsecond";
  m.ParamChar = '%';
  m.FormShow();
  EXPECT_EQ(m.StatLine, "HP: @hp");
  EXPECT_EQ(m.StatWin, (Lines{"first", "second"}));
  EXPECT_FALSE(m.FocusMemo);
  m.StatWin.push_back("third");
  m.OKBtnClick();
  StoreStatusDefinition(prefs, m);
  EXPECT_EQ(prefs.StatusLineDef, "HP: @hp");
  EXPECT_EQ(prefs.StatusWindowDef, "first%{cr}second%{cr}third");
  EXPECT_TRUE(prefs.Modified);

  StatusDefinitionModel fromWindow;
  fromWindow.FromStatusWindow = true;
  fromWindow.FormShow();
  EXPECT_TRUE(fromWindow.FocusMemo);
  EXPECT_TRUE(fromWindow.StatWin.empty());
}

class TickTimer : public ::testing::Test {
 protected:
  test::SessionRig rig;
  TMUDForm& s = rig.session();
  TickTimerModel m;
};

TEST_F(TickTimer, SyncFollowsTheTickTheUserSaw) {
  struct Case {
    int interval, elapsed, newInterval;
  } cases[] = {
      {60, 50, 50},  // the end of this tick came early
      {60, 10, 70},  // already 10 seconds into the next one
      {60, 30, 30},  // exactly half counts as this tick's end
      {60, 0, 60},  {1, 0, 1},
  };
  for (const Case& c : cases) {
    s.Prefs().TickInterval = c.interval;
    s.Clock().TickCounter = c.elapsed;
    m.Sync(&s);
    EXPECT_EQ(s.Prefs().TickInterval, c.newInterval) << c.interval << "/" << c.elapsed;
    EXPECT_EQ(m.Interval, c.newInterval);
    EXPECT_EQ(s.Clock().TickCounter, 0);
    EXPECT_EQ(m.Secs, std::to_string(c.newInterval));
  }
}

TEST_F(TickTimer, ShowStartStopResetAndFieldsWorkOnTheSession) {
  s.Prefs().TickInterval = 60;
  s.Prefs().TickWarning = 5;
  s.Prefs().TickCommand = "say tick";
  s.Clock().TickRunning = false;
  s.Clock().TickCounter = 20;
  m.FormShow(&s);
  EXPECT_EQ(m.Secs, "40");
  EXPECT_EQ(m.Interval, 60);
  EXPECT_EQ(m.TickMargin, 5);
  EXPECT_EQ(m.TimeCommand, "say tick");
  EXPECT_FALSE(m.StopShown);

  m.StopBtnClick(&s);  // Start
  EXPECT_TRUE(s.Clock().TickRunning);
  EXPECT_TRUE(s.Prefs().TickOn);
  EXPECT_TRUE(m.StopShown);
  m.StopBtnClick(&s);  // Stop
  EXPECT_FALSE(s.Clock().TickRunning);
  EXPECT_FALSE(s.Prefs().TickOn);

  m.Reset(&s);
  EXPECT_EQ(s.Clock().TickCounter, 0);
  EXPECT_EQ(m.Secs, "60");

  m.IntervalChange(&s, 75);
  m.TickMarginChange(&s, 8);
  m.TimeCommandChange(&s, "#echo soon");
  EXPECT_EQ(s.Prefs().TickInterval, 75);
  EXPECT_EQ(m.Secs, "75");
  EXPECT_EQ(s.Prefs().TickWarning, 8);
  EXPECT_EQ(s.Prefs().TickCommand, "#echo soon");

  // An interval of 0 would tick every second with a negative count.
  m.IntervalChange(&s, 0);
  EXPECT_EQ(s.Prefs().TickInterval, 1);
}

TEST_F(TickTimer, WithoutASessionNothingHappens) {
  m.Interval = 42;
  m.FormShow(nullptr);
  m.StopBtnClick(nullptr);
  m.Sync(nullptr);
  m.Reset(nullptr);
  m.TimeCommandChange(nullptr, "x");
  EXPECT_EQ(m.Interval, 42);
  EXPECT_FALSE(m.StopShown);
  EXPECT_TRUE(m.Secs.empty());
}

}  // namespace
}  // namespace tessel
