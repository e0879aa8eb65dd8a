/*
 * Checks the model behind the trigger editor: the sample line it proposes, its pattern test, the
 * sorted grid and how edits reach the trigger list. A test fills the settings, opens a model on a
 * session, works it as the dialog would, and compares the model's fields with the stored triggers.
 * Where triggers must be expanded or fired by a session, SessionHarness supplies one, wrapped in
 * MudFormEditorSession; otherwise EditorRig is enough. The enabled mark is stored at once, while
 * the tests call FormDeactivate before they look for a changed option in the list.
 */
#include "dialogs/model/trigger_editor.h"

#include <gtest/gtest.h>

#include "core/records.h"
#include "dialogs/model/editor_session.h"
#include "tests/dialogs/editor_rig.h"
#include "tests/doubles/session_harness.h"

namespace tessel {
namespace {

using test::EditorRig;
using Option = TriggerEditorModel::Option;

// Takes the model through the dialog's opening calls in their order. The model goes on using the
// session it was given by address, so the session must outlive the returned model.
TriggerEditorModel Open(EditorSession& session) {
  TriggerEditorModel m;
  m.ChangeMUD(&session);
  m.FormShow();
  m.FormActivate();
  return m;
}

// Class comes before command here, the reverse of SetTrigger, so that the command can be left out.
void AddTrigger(PrefData& p, const std::string& pattern, const std::string& cls,
                const std::string& command = "x") {
  p.SetTrigger(pattern, command, cls);
}

// An excluded text is sampled by moving each letter on by one: "{^ab}" gives "bc", and "{^Zy}"
// gives "az", with Z wrapping round to a. In the alarm "1|x:(2)-*" the first alternative gives 1,
// the brackets and the minus sign drop out and the star becomes 12, hence "1:212".
TEST(SamplePattern, ProposesALineThePatternMatches) {
  PrefData p;
  struct Case {
    std::string pattern;
    TriggerType type;
    bool verbatim;
    std::string sample;
  } cases[] = {
      {"You see * here", TriggerType::Pattern, false, "You see abc 123 xyz here"},
      {"%d coins", TriggerType::Pattern, false, "123 coins"},
      {"%n %w %a|%s|%5 %x", TriggerType::Pattern, false, "-123 abc abc123|   |123 xyz abc 123"},
      {"{north|south} exit", TriggerType::Pattern, false, "north exit"},
      {"{^ab}", TriggerType::Pattern, false, "bc"},
      {"{^Zy}", TriggerType::Pattern, false, "az"},
      {"~*x", TriggerType::Pattern, false, "*x"},
      {"^(a?)[bc]$", TriggerType::Pattern, false, "axbc"},
      {"@hp left", TriggerType::Pattern, false, "@hp left"},
      {"* here", TriggerType::Pattern, true, "* here"},
      {"*:30", TriggerType::Alarm, false, "12:30"},
      {"1|x:(2)-*", TriggerType::Alarm, false, "1:212"},
      {"@hp > 5", TriggerType::Expression, false, ""},
  };
  // Has to run before the entries below are added: with them, "{north|south} exit" and "@hp left"
  // would give other samples.
  for (const Case& c : cases)
    EXPECT_EQ(SamplePattern(c.pattern, c.type, c.verbatim, p), c.sample) << c.pattern;

  // Alternatives and variables give the values of the entries of that name.
  p.SetAlias("north", "up the hill", "");
  p.SetAlias("@hp", "42", "");
  // The first alternative is chosen, then looked up as an alias, so "north" turns into "up the
  // hill".
  EXPECT_EQ(SamplePattern("{north|south} exit", TriggerType::Pattern, false, p),
            "up the hill exit");
  // The variable name ends at the comma, which stays in the sample.
  EXPECT_EQ(SamplePattern("hp @hp, ok", TriggerType::Pattern, false, p), "hp 42, ok");
}

TEST(TriggerEditor, TestRunsTheMatcherOnTheSample) {
  EditorRig rig;
  AddTrigger(rig.prefs, "%1 tells you %2", "");
  TriggerEditorModel m = Open(rig);
  ASSERT_EQ(m.Pattern, "%1 tells you %2");
  m.TestPat = "Bob tells you hi";
  auto hit = m.Test();
  EXPECT_TRUE(hit.matched);
  // Positions count from 1 and the end is inclusive: the line has 16 characters and matches as a
  // whole.
  EXPECT_EQ(hit.start, 1);
  EXPECT_EQ(hit.end, 16);
  // The number is padded to two places before the colon; a longer one, such as 100 below, is not
  // cut.
  EXPECT_EQ(hit.params, (std::vector<std::string>{"%1  : Bob", "%2  : hi"}));

  m.TestPat = "Bob says hi";
  auto miss = m.Test();
  EXPECT_FALSE(miss.matched);
  EXPECT_TRUE(miss.params.empty());

  // Only the case option takes part.
  m.TestPat = "BOB TELLS YOU HI";
  EXPECT_TRUE(m.Test().matched);
  m.SetOption(Option::CaseSens, true);
  EXPECT_FALSE(m.Test().matched);

  // The type is set first because the proposal depends on it: as an ordinary pattern, "*:30" would
  // be sampled as "abc 123 xyz:30".
  m.SetType(TriggerType::Alarm);
  m.PatternChanged("*:30");
  EXPECT_EQ(m.TestPat, "12:30");
  EXPECT_TRUE(m.Test().matched);
  EXPECT_EQ(TriggerEditorModel::ParamRow(100, "v"), "%100 : v");
}

TEST(TriggerEditor, TheTestExpandsThePatternAsTheSessionDoes) {
  SessionHarness h;
  MudFormEditorSession session(h.session());
  // The variable is filled in before matching, so the pattern tested is "Bob tells you %1". That
  // is why Ann's line fails, and why only %1 shows up as a parameter.
  session.Prefs().SetAlias("@who", "Bob", "");
  session.Prefs().SetTrigger("@who tells you %1", "say hi", "");
  TriggerEditorModel m = Open(session);
  m.TestPat = "Bob tells you hello";
  auto r = m.Test();
  EXPECT_TRUE(r.matched);
  EXPECT_EQ(r.params, (std::vector<std::string>{"%1  : hello"}));
  m.TestPat = "Ann tells you hello";
  EXPECT_FALSE(m.Test().matched);
}

TEST(TriggerEditor, GroupsByClassWithTheClasslessLast) {
  EditorRig rig;
  AddTrigger(rig.prefs, "free", "");
  AddTrigger(rig.prefs, "bee", "b");
  AddTrigger(rig.prefs, "ant", "A");
  AddTrigger(rig.prefs, "bat", "b");
  TriggerEditorModel m = Open(rig);
  // Classes sort without regard to case, then patterns within the class. A trigger without a class
  // is listed under "zzzz", which puts it last here.
  EXPECT_EQ(m.Rows.Texts(), (std::vector<std::string>{"A: ant", "b: bat", "b: bee", "zzzz: free"}));
  // The class list keeps the order in which the triggers were added and leaves out the empty
  // class.
  EXPECT_EQ(m.ClassItems, (std::vector<std::string>{"b", "A"}));
  // Six rows: the header, four triggers and one empty row. Grid row 1 is therefore index 0.
  EXPECT_EQ(m.GridRowCount(), 6);

  // The empty row under the last trigger selects the last trigger.
  m.SelectGridRow(5);
  EXPECT_EQ(m.CurIndex, 3);
  EXPECT_EQ(m.Pattern, "free");

  // Double click toggles the enabled mark and nothing else.
  m.SelectGridRow(3);
  ASSERT_EQ(m.Pattern, "bee");
  // Cleared so that the check at the end shows it was the toggle that set it.
  rig.prefs.Modified = false;
  m.ToggleEnabled();
  // The stored list keeps the order of adding, so "bee" is at 1 here although it stands at index 2
  // in the grid.
  const TriggerRec* bee = rig.prefs.Triggers.Get(1);
  EXPECT_FALSE(bee->Enabled);
  EXPECT_EQ(bee->Pattern, "bee");
  EXPECT_EQ(bee->Class, "b");
  EXPECT_FALSE(m.Enabled);
  EXPECT_TRUE(rig.prefs.Modified);
}

TEST(TriggerEditor, TypeRulesAndTheLoadFlags) {
  EditorRig rig;
  AddTrigger(rig.prefs, "orc", "");
  TriggerEditorModel m = Open(rig);
  // The order must match the columns of the table below, which are compared by position.
  const Option all[] = {Option::WaitCR,   Option::BothCR,   Option::CaseSens, Option::IsColor,
                        Option::Verbatim, Option::TrigTrig, Option::Inited,   Option::DisInit};
  struct Case {
    TriggerType type;
    const char* label;
    std::vector<bool> enabled;  // in the order of `all`
  } cases[] = {
      {TriggerType::Pattern, "Pattern:", {1, 1, 1, 1, 1, 1, 1, 1}},
      {TriggerType::Expression, "Expression:", {1, 1, 0, 0, 0, 1, 1, 1}},
      {TriggerType::Alarm, "Alarm:", {0, 0, 0, 0, 0, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    m.SetType(c.type);
    EXPECT_STREQ(m.PatternLabel(), c.label);
    for (std::size_t i = 0; i < std::size(all); ++i)
      EXPECT_EQ(m.OptionEnabled(all[i]), c.enabled[i]) << c.label << " " << i;
  }
  // The two flags exclude each other: setting either one clears the other, tried here in both
  // directions.
  m.SetOption(Option::DisInit, true);
  EXPECT_FALSE(m.Inited);
  m.SetOption(Option::Inited, true);
  EXPECT_FALSE(m.DisInit);
}

TEST(TriggerEditor, AnOptionChangedOnAnInheritedTriggerIsKept) {
  EditorRig rig;
  AddTrigger(rig.prefs, "orc", "");
  AddTrigger(rig.prefs, "elf", "");
  // Inherited triggers are the first ones of the list, and this number says how many there are.
  rig.prefs.InheritedTriggers = 2;
  TriggerEditorModel m = Open(rig);
  // The grid is sorted, so "elf" takes row 1 although it was added second.
  m.SelectGridRow(2);  // orc
  ASSERT_EQ(m.Pattern, "orc");
  m.SetOption(Option::CaseSens, true);
  m.FormDeactivate();
  // The changed trigger is the session's own now, so saving keeps it.
  EXPECT_EQ(rig.prefs.InheritedTriggers, 1);
  // The trigger has moved behind the inherited part: "elf" stays at 0 as the one still inherited,
  // and "orc" is now at 1.
  const TriggerRec* last = rig.prefs.Triggers.Get(1);
  EXPECT_EQ(last->Pattern, "orc");
  EXPECT_TRUE(last->CaseSensitive);
  EXPECT_TRUE(rig.prefs.Modified);
}

TEST(TriggerEditor, NewCopyDeleteAndEmptiedPatterns) {
  EditorRig rig;
  TriggerEditorModel m = Open(rig);  // an empty list opens on a new trigger
  ASSERT_EQ(rig.prefs.Triggers.Count(), 1);
  EXPECT_EQ(m.FocusField, TriggerEditorModel::Focus::Pattern);
  m.PatternChanged("%1 arrives");
  m.CommandChanged("bow %1");
  // The copy becomes the current trigger, so emptying the pattern afterwards removes the copy and
  // leaves the first trigger with its command.
  m.Copy();
  ASSERT_EQ(rig.prefs.Triggers.Count(), 2);
  EXPECT_EQ(m.Pattern, "%1 arrives");
  m.PatternChanged("");  // emptied and left: deleted
  m.FormDeactivate();
  EXPECT_EQ(rig.prefs.Triggers.Count(), 1);
  EXPECT_EQ(rig.prefs.Triggers.Get(0)->Command, "bow %1");

  // Make Trigger with a pattern focuses the command field.
  TriggerEditorModel made;
  made.ChangeMUD(&rig);
  // The opening calls are written out here because this value has to be in place before FormShow.
  // It comes up as the pattern, which leaves the command to be filled in.
  made.NewCommand = "The orc dies";
  made.FormShow();
  made.FormActivate();
  EXPECT_EQ(made.Pattern, "The orc dies");
  EXPECT_EQ(made.FocusField, TriggerEditorModel::Focus::Command);
  made.Delete();
  EXPECT_EQ(rig.prefs.Triggers.Count(), 1);
}

TEST(TriggerEditor, DeleteKeepsTheRowOrMovesToTheNewLast) {
  struct Case {
    std::vector<std::string> patterns;
    // Rows here count from 0 without the header, so the grid row is one more.
    int row;
    int wantRow;
    std::string wantPattern;
  } cases[] = {
      {{"a", "b", "c"}, 1, 1, "c"},  // the next trigger moves up into the row
      {{"a", "b", "c", "d"}, 1, 1, "c"},
      {{"a", "b", "c"}, 2, 1, "b"},  // the last row: the new last one
      {{"a"}, 0, -1, "a"},           // the only row: nothing left, fields unchanged
  };
  for (const Case& c : cases) {
    EditorRig rig;
    // One class for all of them, so that the grid sorts by pattern alone and a row equals its
    // position in the list.
    for (const auto& p : c.patterns) AddTrigger(rig.prefs, p, "k");
    TriggerEditorModel m = Open(rig);
    m.SelectGridRow(c.row + 1);
    ASSERT_EQ(m.Pattern, c.patterns[static_cast<std::size_t>(c.row)]);
    m.Delete();
    EXPECT_EQ(m.CurIndex, c.wantRow) << c.patterns.size() << " " << c.row;
    EXPECT_EQ(m.Pattern, c.wantPattern) << c.patterns.size() << " " << c.row;
    EXPECT_EQ(rig.prefs.Triggers.Count(), static_cast<int>(c.patterns.size()) - 1);
  }
}

}  // namespace
}  // namespace tessel

namespace tessel {
namespace {

// The sent commands add up over the test, so an unchanged count means that the trigger did not
// fire.
TEST(TriggerEditor, ChangesReachTheTriggerLoopAtOnce) {
  SessionHarness h;
  MudFormEditorSession session(h.session());
  session.Prefs().SetTrigger("orc", "flee", "");
  h.feed("an orc\r\n");
  ASSERT_EQ(h.sent(), (std::vector<std::string>{"flee"}));

  TriggerEditorModel m = Open(session);
  m.SetEnable(false);  // written into the trigger at once
  h.feed("an orc\r\n");
  EXPECT_EQ(h.sent().size(), 1u);
  m.SetEnable(true);
  m.SetOption(TriggerEditorModel::Option::CaseSens, true);
  // Leaving the editor stores the changed option before the next line arrives.
  m.FormDeactivate();
  h.feed("an ORC\r\n");
  EXPECT_EQ(h.sent().size(), 1u) << "case sensitive now";
  // Shows that the trigger is still live; otherwise the silence after "ORC" could just as well
  // come from a disabled trigger.
  h.feed("an orc\r\n");
  EXPECT_EQ(h.sent().size(), 2u);
}

}  // namespace
}  // namespace tessel
