/*
 * Runs item commands through a session and checks what they change: triggers, alarms, variables,
 * buttons, keys, status texts, recordings and settings files. A test hands lines to the rig, then
 * reads the session's settings, the lines sent to the game, the messages shown, or the calls
 * recorded by the frame and view. Sent lines and messages pile up until ClearSent, so the order of
 * reading and clearing matters. Command definitions and the path context belong to the whole
 * process and must not be left changed.
 */
#include "session/commands/item_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/char_db.h"
#include "core/key_names.h"
#include "core/mud_file.h"
#include "core/records.h"
#include "session/trigger_loop.h"
#include "tests/session/session_rig.h"
#include "tests/support/tempdir.h"

namespace tessel {
namespace {

using test::SessionRig;
using Lines = std::vector<std::string>;

class ItemCommands : public ::testing::Test {
 protected:
  // The definitions are shared by the whole process, so they are emptied after the last test here;
  // otherwise suites that run later would still see them.
  static void TearDownTestSuite() { ProgramComDefs() = {}; }
  void SetUp() override { s().SetView(&view); }
  // Members are destroyed in reverse order, so view goes before rig. Without this the session
  // would point at a dead view while the rig is torn down.
  void TearDown() override { s().SetView(nullptr); }
  TMUDForm& s() { return rig.session(); }
  PrefData& p() { return s().Prefs(); }
  // The copy comes first because ClearSent drops the messages together with the sent lines. For
  // the same reason a test must check Sent before it calls Said.
  Lines Said() {
    Lines out = rig.Messages();
    rig.ClearSent();
    return out;
  }
  const TriggerRec* Trigger(const std::string& pattern, const std::string& cls = "") {
    return p().TriggerAt(p().FindTrigger(cls, pattern));
  }
  // The ten stored flags as the bits of the option number.
  static int Bits(const TriggerRec& t) {
    // Shifts bind tighter than |, so each flag lands on its own bit. Enabled, EnableOnLoad,
    // OnNewline and TrigOnTrig give 1 + 2 + 4 + 512 = 519.
    return t.Enabled | t.EnableOnLoad << 1 | t.OnNewline << 2 | t.IsAlarm << 3 |
           t.IsExpression << 4 | t.DisableOnLoad << 5 | t.OnPrompt << 6 | t.CaseSensitive << 7 |
           t.Verbatim << 8 | t.TrigOnTrig << 9;
  }

  SessionRig rig;
  RecordingView view;
};

TEST_F(ItemCommands, TriggerFlagsAndForms) {
  // 519 is what a trigger gets without an option number, and an alarm adds 8 for 527. A given
  // number replaces these defaults, so 0 leaves the trigger disabled. Expressions are stored
  // without their outer parentheses.
  struct Case {
    const char* line;
    const char* pattern;
    int bits;
  } cases[] = {
      {"#trigger {a*} {x}", "a*", 519},
      {"#action {b*} {x} {} 0", "b*", 0},
      {"#trigger {c*} {x} {} 1023", "c*", 1023},
      {"#trigger {d*} {x} {} 6", "d*", 6},
      {"#alarm {*5} {x}", "*5", 527},
      // An expression trigger keeps the low three bits and gets bit 4.
      {"#trigger (@hp > 1) {x} {} 1023", "@hp > 1", 23},
      {"#trigger {(x)} {y}", "x", 23},
  };
  for (const Case& c : cases) {
    rig.Run(c.line);
    const TriggerRec* t = Trigger(c.pattern);
    ASSERT_NE(t, nullptr) << c.line;
    EXPECT_EQ(Bits(*t), c.bits) << c.line;
  }
  // Quotes and brackets around the fields go; the class is kept.
  rig.Run("#trigger {\"You hit *\"} {\"#say ok\"} {combat}");
  const TriggerRec* hit = Trigger("You hit *", "combat");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->Command, "#say ok");
  // The same pattern and class again replaces the trigger.
  const int count = p().Triggers.Count();
  rig.Run("#trigger {You hit *} {flee} {combat}");
  EXPECT_EQ(p().Triggers.Count(), count);
  EXPECT_EQ(Trigger("You hit *", "combat")->Command, "flee");
}

TEST_F(ItemCommands, TriggersListFireAndGo) {
  rig.Run("#trigger");
  rig.Run("#trigger {Aliases*} {say fired}");
  rig.Run("#trigger {%1 tells you %2} {say hi %1} {chat}");
  rig.Run("#action {off} {x} {} 0");
  rig.ClearSent();
  // The listing line for the first trigger contains the word Aliases itself, so a listing that ran
  // the triggers would send "say fired".
  rig.Run("#trigger");
  // A listing does not run the triggers on its own lines.
  rig.Run("#alias");
  EXPECT_EQ(rig.Messages(),
            (Lines{"Triggers:", "+ Aliases* -> say fired", "+ chat: %1 tells you %2 -> say hi %1",
                   "  off -> x", "no aliases"}));
  EXPECT_TRUE(rig.Sent().empty());
  s().ProcessIncoming("Bob tells you hello\r\n", true);
  EXPECT_EQ(rig.Sent(), Lines{"say hi Bob"});
  rig.ClearSent();
  // Removal finds pattern and class regardless of letter case.
  rig.Run("#untrigger {%1 TELLS you %2} {CHAT}");
  rig.Run("#untrigger {nothing}");
  EXPECT_EQ(Said(), Lines{"Trigger {%1 TELLS you %2} removed."});
  EXPECT_EQ(Trigger("%1 tells you %2", "chat"), nullptr);
}

TEST_F(ItemCommands, RelativeAlarmsFireAfterTheirTime) {
  // The alarm counts from the clock's time at its definition: +0:30 at 10:00:00 is due at
  // 10:00:30, so second 29 must stay quiet and second 30 must fire.
  rig.harness.clock.now = LocalTime{2026, 3, 4, 10, 0, 0};
  rig.Run("#alarm +0:30 {say late}");
  const TriggerRec* alarm = Trigger("+0:30");
  ASSERT_NE(alarm, nullptr);
  EXPECT_TRUE(alarm->IsAlarm);
  rig.harness.clock.now.second = 29;
  s().ConnectTimerTimer();
  EXPECT_TRUE(rig.Sent().empty());
  rig.harness.clock.now.second = 30;
  s().ConnectTimerTimer();
  EXPECT_EQ(rig.Sent(), Lines{"say late"});
  rig.ClearSent();
  // A time that is no time of day defines nothing.
  const int count = p().Triggers.Count();
  rig.Run("#alarm +1:75 {say x}");
  EXPECT_EQ(Said(), Lines{"Not a time: +1:75"});
  EXPECT_EQ(p().Triggers.Count(), count);
}

TEST_F(ItemCommands, AddToVariables) {
  // Two numbers are added, a value that is no number gets the amount appended, and an amount that
  // is no number leaves 7 as it is. The amount is expanded first, so @three turns 10 into 13. The
  // sum wraps at 32 bits: 2147483647 + 1 gives -2147483648.
  struct Case {
    const char* value;
    const char* amount;
    const char* result;
  } cases[] = {{"10", "5", "15"}, {"abc", "5", "abc5"}, {"10", "@three", "13"},
               {"-3", "5", "2"},  {"10", "-12", "-2"},  {"2147483647", "1", "-2147483648"},
               {"7", "x", "7"}};
  p().SetAlias("@three", "3", std::string());
  for (const Case& c : cases) {
    p().SetAlias("@v", c.value, std::string());
    view.calls.clear();
    rig.Run(std::string("#add v ") + c.amount);
    EXPECT_EQ(p().AliasValue("@v"), c.result) << c.value << " + " << c.amount;
    EXPECT_EQ(view.calls, Lines{"RebuildButtonBar"});
  }
  rig.Run("#add nosuch 5");
  EXPECT_EQ(p().FindAlias("@nosuch").item, nullptr);
}

TEST_F(ItemCommands, ButtonsDefineListAndPress) {
  rig.Run("#button 0");
  rig.Run("#button x Flee flee");
  EXPECT_EQ(p().Buttons.Count(), 0);
  ASSERT_EQ(p().ButtonBarPos, 4);
  rig.Run("#button 1 Flee flee");
  EXPECT_EQ(p().ButtonBarPos, 0);
  // Fields are read by position, and empty braces keep a place. {Size} turns AutoSize off and
  // brings width and height; {Pos} turns AutoPos off and brings top and left. The two colours, the
  // separator field and the margin follow.
  rig.Run(
      "#button 3 {Auto} {auto on} {Manual} {auto off} {} {auto} {pic.bmp} {Size} 80 30 {Pos} "
      "5 7 12 14 {} 2");
  rig.Run("#button 4 {} {} {} {} {} {} {} {} {} {} {} {} {} {} {} {Separ}");
  rig.Run("#button 0");
  // Defining button 3 when only button 1 exists also creates an empty place 2, which is listed
  // without text. A toggle takes a second line for its other state.
  EXPECT_EQ(Said(), (Lines{"no buttons", "Buttons:", " 1: Flee -> flee", " 2:  -> ",
                           " 3: Auto -> auto on", "    Manual -> auto off", " 4:  -> "}));
  const ButtonRec* b = p().Buttons.Get(2);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->IsToggle);
  EXPECT_EQ(b->Variable, "auto");
  EXPECT_EQ(b->Bitmap, "pic.bmp");
  EXPECT_FALSE(b->AutoSize);
  EXPECT_EQ(b->Width, 80);
  EXPECT_EQ(b->Height, 30);
  EXPECT_FALSE(b->AutoPos);
  EXPECT_EQ(b->Top, 5);
  EXPECT_EQ(b->Left, 7);
  EXPECT_EQ(b->OffColor, 12);
  EXPECT_EQ(b->OnColor, 14);
  EXPECT_FALSE(b->Separator);
  EXPECT_EQ(b->Margin, 2);
  EXPECT_TRUE(p().Buttons.Get(0)->AutoSize);
  EXPECT_EQ(p().Buttons.Get(0)->Margin, -1);
  EXPECT_FALSE(p().Buttons.Get(0)->IsToggle);
  EXPECT_TRUE(p().Buttons.Get(3)->Separator);

  // Pressing: a push button runs its command; a toggle switches and writes
  // its variable; an empty place does nothing.
  rig.Run("#button 1;#button 3;#button 2");
  // The toggle starts up, so the first press sends "auto on" and sets the variable to 1. The next
  // press sends "auto off" and sets it to 0.
  EXPECT_EQ(rig.Sent(), (Lines{"flee", "auto on"}));
  EXPECT_EQ(p().AliasValue("@auto"), "1");
  EXPECT_TRUE(p().Buttons.Get(2)->Down);
  rig.ClearSent();
  rig.Run("#button 3");
  EXPECT_EQ(rig.Sent(), Lines{"auto off"});
  EXPECT_EQ(p().AliasValue("@auto"), "0");
  // A number past the cap defines nothing and grows nothing.
  rig.Run("#button 100000 Huge huge");
  EXPECT_EQ(p().Buttons.Count(), 4);
  // Without fields a button that does not exist yet is defined empty.
  rig.ClearSent();
  rig.Run("#button 6");
  EXPECT_EQ(p().Buttons.Count(), 6);
  EXPECT_TRUE(rig.Sent().empty());
}

TEST_F(ItemCommands, AButtonThatRedefinesItselfFromItsOwnCommand) {
  // The inner #button replaces the button whose command is still running, so the remaining "say
  // once" must come from text that outlives the replaced record.
  rig.Run("#button 1 {Once} {#button 1 Twice twice;say once}");
  rig.Run("#button 1");
  EXPECT_EQ(rig.Sent(), Lines{"say once"});
  ASSERT_NE(p().Buttons.Get(0), nullptr);
  EXPECT_EQ(p().Buttons.Get(0)->OffCaption, "Twice");
}

TEST_F(ItemCommands, TriggerSwitchesAndClasses) {
  rig.Run("#trigger {orc} {say kill} {fight}");
  auto fires = [this] {
    rig.ClearSent();
    s().ProcessIncoming("an orc\r\n", true);
    return !rig.Sent().empty();
  };
  ASSERT_TRUE(fires());
  rig.Run("#ignore");
  EXPECT_FALSE(fires());
  rig.Run("#ignore");
  EXPECT_TRUE(fires());
  // Without a class, #t+ here stops triggers that were firing and #t- starts them again. With a
  // class name, minus turns the class off and plus turns it on.
  rig.Run("#t+");
  EXPECT_FALSE(fires());
  rig.Run("#t-");
  EXPECT_TRUE(fires());
  rig.Run("#t- fight");
  EXPECT_FALSE(fires());
  rig.Run("#t+ fight");
  EXPECT_TRUE(fires());
  rig.Run("#ignore fight");
  EXPECT_FALSE(fires());
  rig.Run("#ignore fight");
  EXPECT_TRUE(fires());
  for (const auto& [condition, on] :
       std::vector<std::pair<std::string, bool>>{{"0", false}, {"1", true}, {"{2 > 3}", false}}) {
    rig.Run("#class fight " + condition);
    EXPECT_EQ(p().TriggerClassEnabled("fight"), on) << condition;
  }
  rig.ClearSent();
  rig.frame.calls.clear();
  rig.Run("#ignore;#ignore");
  EXPECT_EQ(rig.Messages(), (Lines{"Triggers off", "Triggers on"}));
  EXPECT_EQ(rig.frame.calls, (Lines{"UpdateIconBox", "UpdateIconBox"}));
}

TEST_F(ItemCommands, KeysTabsStatusRenameAndDeleteAll) {
  rig.Run("#key f5 {look}");
  const int code = KeyCode("f5");
  EXPECT_GE(p().FindMacro(code, kModifiersInKeyWord), 0);
  rig.Run("#unkey <f5>;#unkey <f6>");
  EXPECT_EQ(Said(), Lines{"Key macro <f5> removed."});
  EXPECT_LT(p().FindMacro(code, kModifiersInKeyWord), 0);

  rig.Run("#tab Gandalf");
  bool restart = true;
  EXPECT_EQ(p().NextTabWord("gan", restart), "Gandalf");

  rig.Run("#status");
  rig.Run("#status {\"HP: @hp\"}");
  rig.Run("#status");
  EXPECT_EQ(Said(), (Lines{"Status definition: ", "Status definition: HP: @hp"}));
  rig.frame.calls.clear();
  rig.Run("#statwin {Mana @mp}");
  // This flag decides which call the frame gets: with the window closed #statwin opens it, with
  // the window open it passes on the new text. Without text it only reports.
  rig.frame.statusWindowOpen = true;
  rig.Run("#statwin {Moves @mv}");
  rig.Run("#statwin");
  EXPECT_EQ(p().StatusWindowDef, "Moves @mv");
  EXPECT_EQ(Said(), Lines{"Status window: Moves @mv"});
  EXPECT_EQ(rig.frame.calls, (Lines{"OpenStatusWindow", "UpdateStatusWindow Moves @mv"}));

  p().SetAlias("@hp", "5", std::string());
  p().SetAlias(".home", ".2n", std::string());
  // The leading @ or . of the old name is carried over, so health becomes @health and house
  // becomes .house. An unknown name is passed over without a message.
  rig.Run("#rename @hp health;#rename .home house;#rename nosuch x");
  EXPECT_EQ(Said(), (Lines{"@hp renamed to: @health", ".home renamed to: .house"}));
  EXPECT_EQ(p().AliasValue("@health"), "5");
  EXPECT_EQ(p().AliasValue(".house"), ".2n");

  rig.Run("#trigger {x} {y}");
  rig.Run("#killall");
  EXPECT_EQ(Said(), Lines{"All keys, aliases, triggers, tabs deleted"});
  EXPECT_EQ(p().Triggers.Count() + p().Aliases.Count() + p().TabWords.Count(), 0);
}

TEST_F(ItemCommands, ParserSwitch) {
  rig.Run("#parse 0");
  EXPECT_FALSE(p().ParseCommands);
  // Typed while parsing is off, the line goes to the game as it stands.
  rig.Typed("#parse;say a");
  EXPECT_EQ(rig.Sent(), Lines{"#parse;say a"});
  // Run still executes commands while parsing is off, unlike Typed above, so this line can switch
  // it on again.
  rig.Run("#parse");
  EXPECT_TRUE(p().ParseCommands);
  rig.Run("#parse 1");
  EXPECT_TRUE(p().ParseCommands);
}

TEST_F(ItemCommands, SpecialCharacterStack) {
  const std::string defaults = p().GetSpecialChars();
  rig.Run("#pop");
  EXPECT_EQ(p().GetSpecialChars(), defaults);
  rig.Run("#push x$");
  EXPECT_EQ(p().SepChar, '$');
  rig.Run("say a$say b");
  EXPECT_EQ(rig.Sent(), (Lines{"say a", "say b"}));
  // A bare #push saves the current set and returns to the defaults. The stack then holds the
  // defaults below x$, so the first pop brings back $ and the second the defaults.
  rig.Run("#push");
  EXPECT_EQ(p().GetSpecialChars(), defaults);
  rig.Run("#pop");
  EXPECT_EQ(p().SepChar, '$');
  rig.Run("#pop");
  EXPECT_EQ(p().GetSpecialChars(), defaults);
}

TEST_F(ItemCommands, RecordingIntoAnAlias) {
  rig.Run("#record");
  rig.Run("say one");
  rig.ClearSent();
  rig.Run("#record");
  EXPECT_EQ(Said(), (Lines{"Current alias:", "say one"}));
  rig.Run("#record off");
  rig.Run("say lost");  // not recorded while off
  rig.ClearSent();
  rig.Run("#record on");
  rig.Run("say two");
  rig.ClearSent();
  // While recording, a word other than on or off names the alias to save to, and saving ends the
  // recording. While it is off, as with "again" below, such a word starts a new recording.
  rig.Run("#record tour");
  EXPECT_EQ(Said(), (Lines{"Commands saved to alias: tour"}));
  EXPECT_EQ(p().AliasValue("tour"), "say one;say two");
  EXPECT_FALSE(s().RecordOn);
  // Anything but "on" starts afresh.
  rig.Run("#record;say three;#record off;#record again;say four;#record y");
  EXPECT_EQ(p().AliasValue("y"), "say four");
  // A command holding the character's password is not kept.
  s().Character().Password = "sesame";
  rig.Run("#record;say hi;sesame;say sesame now;say bye;#record p");
  EXPECT_EQ(p().AliasValue("p"), "say hi;say bye");
  rig.frame.calls.clear();
  rig.Run("#record;#record off");
  EXPECT_EQ(rig.frame.calls, (Lines{"UpdateIconBox", "UpdateIconBox"}));
}

TEST_F(ItemCommands, LoadAndSaveSettings) {
  test::TempDir home;
  // Files go to a temporary home from here on. The checks below are all EXPECTs, which do not
  // leave the test early, so the restoring call at the end is reached.
  PathContext::SetProcess(PathContext(SessionRig::ProgramFolder(), home.path()));
  p().SetAlias("@who", "saved", std::string());
  p().FileName.clear();
  rig.Run("#save");
  EXPECT_EQ(Said(), Lines{"Settings save to .MUD"});
  EXPECT_TRUE(std::filesystem::exists(home.path() / ".MUD"));
  rig.Run("#save mine");
  EXPECT_EQ(Said(), Lines{"Settings save to mine.MUD"});
  rig.Run("#save");
  EXPECT_EQ(Said(), Lines{"Settings save to mine.MUD"});

  p().SetAlias("@who", "changed", std::string());
  rig.Run("#load nothere");
  EXPECT_EQ(p().AliasValue("@who"), "changed");
  // The rest of the line runs against the loaded settings; the old object
  // is still alive while the line that replaced it runs (the sanitizer
  // build checks).
  PrefData* before = &p();
  rig.Run("#load mine;say @who");
  // Only the addresses are compared. The old settings may be gone once Run returns, so nothing may
  // be read through before.
  EXPECT_NE(&p(), before);
  EXPECT_EQ(rig.Sent(), Lines{"say saved"});
  EXPECT_EQ(p().Owner, &s());
  PathContext::SetProcess(PathContext::FromEnvironment());
}

}  // namespace
}  // namespace tessel
