/*
 * These tests drive WalkEditorModel without any widgets. Most run it over an EditorRig, whose
 * calls list, walk state and prefs stand for the session, and the last runs it over a headless
 * session to see what is sent. A test activates the editor, which loads the session's paths into
 * the fields, edits the fields or presses a button, and then leaves. Leaving, by FormDeactivate, a
 * page change or a click on another row, is what saves an entry, so most expectations on stored
 * aliases and directions come after such a step.
 */
#include "dialogs/model/walk_editor.h"

#include <gtest/gtest.h>

#include "core/pref_data.h"
#include "dialogs/model/editor_session.h"
#include "session/headless/headless_services.h"
#include "session/headless/headless_session.h"
#include "session/mud_form.h"
#include "tests/dialogs/editor_rig.h"

namespace tessel {
namespace {

using test::EditorRig;
using Page = WalkEditorModel::Page;

// Sets up two pairs of directions that name each other as reverse, n with s and e with w. The
// tests that turn a path around depend on this pairing, and on letters such as x and y having no
// direction at all.
void FourDirections(PrefData& p) {
  p.SetDirection('n', 's', "n|north", 0);
  p.SetDirection('s', 'n', "s|south", 4);
  p.SetDirection('e', 'w', "e|east", 2);
  p.SetDirection('w', 'e', "w|west", 6);
}

std::string Value(const PrefData& p, const std::string& name) {
  const Found<AliasRec> a = p.FindAlias(name);
  return a.item ? a.item->Value : "<none>";
}

// Opened as View > Speedwalking does.
WalkEditorModel Open(EditorRig& rig, Page page = Page::Actions) {
  // The model keeps working through the rig after this returns, so the rig has to outlive it.
  // FormActivate comes last and fills the fields from the session, so a test that sets fields
  // itself does so after Open.
  WalkEditorModel m;
  m.ChangeMUD(&rig);
  m.OpenOn(page);
  m.FormShow();
  m.FormActivate();
  return m;
}

// When the path field is empty on leaving, the model stores the reverse of the path behind, which
// is the way back to where the walk began.
TEST(WalkEditor, LeavingAPathWithAnEmptyPathFieldStoresTheWayBack) {
  EditorRig rig;
  FourDirections(rig.prefs);
  rig.prefs.SetAlias(".home", ".4w", AliasClass(std::string()));
  WalkEditorModel m = Open(rig);
  m.ClickPath(0);
  // The field shows the alias value without its movement character: ".4w" becomes "4w". The
  // character is put back when the path is stored.
  EXPECT_EQ(m.CurrentPath, "4w");
  m.FormDeactivate();
  // Meanwhile the session walked 3n2e with nothing ahead.
  rig.walk.behind = "3n2e";
  // Activating again takes over the session's paths, so the empty path ahead replaces "4w" in the
  // field although the selected row and its name stay.
  m.FormActivate();
  ASSERT_EQ(m.CurIndex, 0);  // the selection was kept
  EXPECT_EQ(m.PathName, "home");
  EXPECT_EQ(m.CurrentPath, "");
  EXPECT_EQ(m.PBehind, "3n2e");
  m.FormDeactivate();
  // The way back is read from the end with each step reversed: 3n2e gives 2e as 2w, then 3n as 3s,
  // so ".2w3s" replaces the old ".4w".
  EXPECT_EQ(Value(rig.prefs, ".home"), ".2w3s");

  // A path and a path behind both empty store nothing.
  m.FormActivate();
  // FormActivate has already copied 3n2e into the model, so clearing the rig alone would still
  // leave a way back to store. Both copies are emptied to reach the case where there is nothing to
  // save.
  rig.walk.behind.clear();
  m.PBehind.clear();
  m.FormDeactivate();
  EXPECT_EQ(Value(rig.prefs, ".home"), ".2w3s");
}

// Turning around makes the reverse of the path behind the new path ahead, and the reverse of the
// old path ahead the new path behind. With 2ne ahead and 3s behind this gives 3n and w2s.
TEST(WalkEditor, TurnAroundSwapsTheWaysAndDropsStepsWithoutADirection) {
  EditorRig rig;
  FourDirections(rig.prefs);
  WalkEditorModel m = Open(rig);
  struct Case {
    const char *ahead, *behind, *ahead1, *behind1, *ahead2, *behind2;
  } cases[] = {
      {"2ne", "3s", "3n", "w2s", "2ne", "3s"},  // every step has a reverse: twice is back
      {"n2x", "ey", "w", "s", "n", "e"},        // x and y have no direction
  };
  for (const Case& c : cases) {
    m.CurrentPath = c.ahead;
    m.PBehind = c.behind;
    m.TurnAround();
    EXPECT_EQ(m.CurrentPath, c.ahead1) << c.ahead;
    EXPECT_EQ(m.PBehind, c.behind1) << c.ahead;
    // The second turn undoes the first just when no step was lost. From n2x and ey the first turn
    // gives w and s, and the second gives n and e, so the x and y steps do not come back.
    m.TurnAround();
    EXPECT_EQ(m.CurrentPath, c.ahead2) << c.ahead;
    EXPECT_EQ(m.PBehind, c.behind2) << c.ahead;
  }
  EXPECT_TRUE(rig.calls.empty());  // the session is not touched
}

// Each row presses one button with 2ne ahead and w behind, and names the single session call
// expected, the return value and the session's paths afterwards. Reverse turns the paths around
// before walking, hence "walk w2s" with e behind. Step and Backup have no return value, so their
// rows expect closes to stay false.
TEST(WalkEditor, WalkingButtonsDriveTheSessionAndSayWhetherTheEditorCloses) {
  struct Case {
    const char* button;
    bool slowWalking;
    const char* call;
    bool closes;
    const char *ahead, *behind;  // the session's afterwards
  } cases[] = {
      {"fast", false, "walk 2ne", true, "", "w"},     {"slow", false, "slow 2ne", true, "2ne", "w"},
      {"stop", true, "abort", true, "x", "x"},  // STOP walk while slow walking
      {"stop", false, "slow 2ne", true, "2ne", "w"},  {"reverse", false, "walk w2s", true, "", "e"},
      {"step", false, "step n", false, "ne", "wn"},   {"step", true, "slow 2ne", false, "2ne", "w"},
      {"backup", false, "back w", false, "w2ne", ""},
  };
  for (const Case& c : cases) {
    EditorRig rig;
    FourDirections(rig.prefs);
    // The x paths differ from what is typed later, so it shows whether a button handed the model's
    // paths to the session. Stopping a slow walk does not, and its row still expects x in both.
    rig.walk.ahead = "x";
    rig.walk.behind = "x";
    rig.walk.slowWalking = c.slowWalking;
    rig.walk.recording = true;
    WalkEditorModel m = Open(rig);
    EXPECT_EQ(m.SlowWalkingShown, c.slowWalking);
    EXPECT_FALSE(m.FollowSession());  // nothing changed
    // These are set after Open because activating has just loaded x into both fields.
    m.CurrentPath = "2ne";
    m.PBehind = "w";
    const std::string b = c.button;
    bool closes = false;
    if (b == "fast") closes = m.FastWalk();
    if (b == "slow") closes = m.SlowWalk();
    if (b == "stop") closes = m.StopWalkClick();
    if (b == "reverse") closes = m.Reverse();
    if (b == "step") m.Step();
    if (b == "backup") m.Backup();
    // This must hold before calls[0] is read below, and it also catches a button that makes a
    // second call.
    ASSERT_EQ(rig.calls.size(), 1u) << b;
    EXPECT_EQ(rig.calls[0], c.call) << b;
    EXPECT_EQ(closes, c.closes) << b;
    EXPECT_EQ(rig.walk.ahead, c.ahead) << b;
    EXPECT_EQ(rig.walk.behind, c.behind) << b;
    // Fast, slow and reverse end a recording that was running when the button was pressed.
    if (b == "fast" || b == "slow" || b == "reverse") {
      EXPECT_FALSE(rig.walk.recording) << b;
    }
    if (b == "step" || b == "backup") {
      // The editor stays open and shows the session's paths.
      EXPECT_EQ(m.CurrentPath, rig.walk.ahead) << b;
      EXPECT_EQ(m.PBehind, rig.walk.behind) << b;
      EXPECT_EQ(m.CurIndex, -1) << b;
    }
  }
}

// FollowSession compares what the editor shows with the session, updates it, and returns true only
// when something changed. The call after the change therefore returns false again.
TEST(WalkEditor, ASlowWalkTheSessionEndsTurnsStopWalkBackIntoSlowWalk) {
  EditorRig rig;
  rig.walk.slowWalking = true;
  WalkEditorModel m = Open(rig);
  ASSERT_TRUE(m.SlowWalkingShown);
  EXPECT_FALSE(m.FollowSession());
  rig.walk.slowWalking = false;  // a step timed out
  EXPECT_TRUE(m.FollowSession());
  EXPECT_FALSE(m.SlowWalkingShown);
  EXPECT_FALSE(m.FollowSession());
}

// Stopping a recording stores the path behind as it was walked, 3n2e, unlike leaving with an empty
// path field, which stores the way back. A name is asked for only when the name field is empty.
TEST(WalkEditor, StopRecordingStoresTheRecordedPathUnderANameAskedFor) {
  struct Case {
    const char* pathName;
    std::optional<std::string> answer;
    const char* alias;  // stored path
    bool asked;
  } cases[] = {
      {"", std::string("home"), ".home", true},
      {"", std::string(".inn"), ".inn", true},  // the movement character is not doubled
      {"gate", std::nullopt, ".gate", false},
      {"", std::nullopt, nullptr, true},  // cancelled: nothing stored
  };
  for (const Case& c : cases) {
    EditorRig rig;
    FourDirections(rig.prefs);
    rig.walk.recording = true;
    rig.walk.behind = "3n2e";
    WalkEditorModel m = Open(rig);
    ASSERT_TRUE(m.RecordingShown);
    m.PathName = c.pathName;
    std::vector<std::string> asked;
    // The callback stands in for the name prompt. It logs its caption and prompt so the test can
    // check both the wording and that a path already named "gate" is stored without asking.
    const bool closes = m.RecordClick([&](const std::string& caption, const std::string& prompt) {
      asked.push_back(caption + "|" + prompt);
      return c.answer;
    });
    EXPECT_TRUE(closes);
    // Leaving comes before the checks because it saves too. It must not replace the recorded path
    // with its reverse, nor store anything after a cancelled prompt.
    m.FormDeactivate();  // the editor closes
    EXPECT_FALSE(rig.walk.recording) << c.pathName;
    if (c.asked) {
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0], "Define Path|Enter path name for: 3n2e");
    } else {
      EXPECT_TRUE(asked.empty());
    }
    if (c.alias) {
      EXPECT_EQ(Value(rig.prefs, c.alias), ".3n2e");
    } else {
      EXPECT_EQ(rig.prefs.Aliases.Count(), 0);
      EXPECT_FALSE(m.RecordingShown);
    }
  }
  // Start Recording: both paths begin empty.
  EditorRig rig;
  // Both paths start filled, so the test can see that starting a recording clears them.
  rig.walk.ahead = "n";
  rig.walk.behind = "s";
  WalkEditorModel m = Open(rig);
  m.RecordClick([](const std::string&, const std::string&) { return std::nullopt; });
  EXPECT_TRUE(rig.walk.recording);
  EXPECT_EQ(rig.walk.ahead, "");
  EXPECT_EQ(rig.walk.behind, "");
}

// The grid lists the patterns of triggers in the class "slowwalk" whose command is "#OK" in
// exactly that case. A new string in the grid becomes such a trigger when the editor is left.
TEST(WalkEditor, SlowWalkStringsBecomeTriggersOnceAndTheStepTimeIsReadLoosely) {
  EditorRig rig;
  rig.prefs.SetTrigger("You arrive", "#OK", "slowwalk");
  rig.prefs.SetTrigger("Not this", "#ok", "slowwalk");  // not the command exactly
  WalkEditorModel m = Open(rig, Page::Settings);
  EXPECT_EQ(m.SlowList[0], "You arrive");
  EXPECT_EQ(m.SlowList[1], "");
  EXPECT_EQ(m.SlowTimeText, "5000");
  m.SlowList[1] = "The path goes on";
  // Leaving twice checks that a string stored the first time is recognised the second time and
  // does not become a duplicate trigger.
  m.FormDeactivate();
  m.FormActivate();
  m.FormDeactivate();
  int found = 0;
  for (const TriggerRec* t : rig.prefs.Triggers)
    if (t->Pattern == "The path goes on") {
      ++found;
      EXPECT_EQ(t->Command, "#OK");
      EXPECT_EQ(t->Class, "slowwalk");
    }
  EXPECT_EQ(found, 1);
  // A string taken off the grid stays a trigger (the trigger editor removes it).
  m.FormActivate();
  m.SlowList[1].clear();
  m.FormDeactivate();
  // The three are the two set up at the start and the one added through the grid.
  EXPECT_EQ(rig.prefs.Triggers.Count(), 3);

  struct Time {
    const char* text;
    int stored;
  } times[] = {{"1500", 1500}, {"1500ms", 1500}, {"-", 0}, {"-200", 0}, {"", 0}, {"99999", 32767}};
  // Leading digits count and the rest is ignored, so "1500ms" gives 1500. Text without leading
  // digits and negative numbers give 0, and 99999 is held to 32767, the largest signed 16-bit
  // value.
  for (const Time& t : times) {
    // Activating reloads the fields from the preferences, so the text has to be typed after it.
    m.FormActivate();
    m.SlowTimeText = t.text;
    m.SlowTimeout = false;
    m.FormDeactivate();
    EXPECT_EQ(rig.prefs.StepTimeout, t.stored) << t.text;
    EXPECT_FALSE(rig.prefs.AbortOnTimeout);
  }
}

TEST(WalkEditor, ANewMovementCharacterRenamesThePathsAtOnce) {
  EditorRig rig;
  rig.prefs.SetAlias(".home", ".3n", AliasClass(std::string()));
  // Neither the name nor the value of this alias begins with the movement character, so the
  // renaming has to pass it by.
  rig.prefs.SetAlias("greet", "say hi", AliasClass(std::string()));
  WalkEditorModel m = Open(rig, Page::Settings);
  EXPECT_EQ(m.MoveCharText, ".");
  EXPECT_EQ(m.SampleText, "e.g.  .3ns2wu");
  m.MoveCharChanged("/");
  EXPECT_EQ(m.SampleText, "e.g.  /3ns2wu");
  // The character is replaced in the name and in the value: ".home" with ".3n" becomes "/home"
  // with "/3n". Otherwise the stored value would no longer match the new character.
  EXPECT_EQ(Value(rig.prefs, "/home"), "/3n");
  EXPECT_EQ(Value(rig.prefs, "greet"), "say hi");
  ASSERT_EQ(m.Paths.Count(), 1);
  EXPECT_EQ(m.Paths.Text(0), "home");
  m.MoveCharChanged("");  // an emptied field changes nothing
  EXPECT_EQ(rig.prefs.MoveChar, '/');
}

// With no aliases the list still shows one nameless row to type into. That row is not an alias
// until it has content, so leaving it untouched stores nothing.
TEST(WalkEditor, AnEditorOpenedOnNoPathsLeavesNothingWhenNothingIsTyped) {
  EditorRig rig;
  WalkEditorModel m = Open(rig);
  EXPECT_EQ(m.Paths.Count(), 1);  // the new, nameless path
  m.FormDeactivate();
  EXPECT_EQ(rig.prefs.Aliases.Count(), 0);

  // Typed into, it is a path.
  m.FormActivate();
  m.NewPath();
  m.PathNameChanged("inn");
  m.CurrentPathChanged("2n");
  m.FormDeactivate();
  EXPECT_EQ(Value(rig.prefs, ".inn"), ".2n");
  // A count of one shows that the nameless row did not get stored beside the path that was typed.
  EXPECT_EQ(rig.prefs.Aliases.Count(), 1);
}

TEST(WalkEditor, EditingACopyLeavesTheOriginalAlone) {
  EditorRig rig;
  rig.prefs.SetAlias(".home", ".3n", AliasClass(std::string()));
  rig.prefs.SetDirection('n', 's', "n|north", 0);
  WalkEditorModel m = Open(rig);
  m.ClickPath(0);
  m.CopyPath();
  ASSERT_EQ(rig.prefs.Aliases.Count(), 2);
  // CurIndex is a row in the list, while Object gives the alias's position in the preferences. The
  // two need not agree, so the copy is recognised by position 1.
  EXPECT_EQ(m.Paths.Object(m.CurIndex), 1);  // the copy is the current path
  m.CurrentPathChanged("5n");
  // FindObject turns alias position 0 into its row. Clicking that row leaves the copy, which is
  // what writes 5n into it.
  m.ClickPath(m.Paths.FindObject(0));
  EXPECT_EQ(rig.prefs.Aliases.Get(0)->Value, ".3n");
  EXPECT_EQ(rig.prefs.Aliases.Get(1)->Value, ".5n");
  EXPECT_EQ(Value(rig.prefs, ".home"), ".3n");

  m.PageChanged(Page::Directions);
  m.ClickDir(0);
  m.CopyDir();
  ASSERT_EQ(rig.prefs.Directions.Count(), 2);
  m.DirStrChanged("n|north|go north");
  m.MapDirChanged(8);
  m.NewDir();  // leaves the copy
  // The entries are compared by position, since the copy was made from the original and its code
  // cannot be relied on to tell them apart.
  const DirectionInfo original = rig.prefs.GetDirection(0);
  const DirectionInfo copy = rig.prefs.GetDirection(1);
  EXPECT_EQ(original.commands, "n|north");
  EXPECT_EQ(original.mapDirection, 0);
  EXPECT_EQ(copy.commands, "n|north|go north");
  EXPECT_EQ(copy.mapDirection, 8);
}

TEST(WalkEditor, DirectionsSaveWhenLeftAndNewReusesAnUnfinishedOne) {
  EditorRig rig;
  rig.prefs.SetAlias(".home", ".3n", AliasClass(std::string()));
  WalkEditorModel m = Open(rig, Page::Directions);
  m.NewDir();
  ASSERT_EQ(rig.prefs.Directions.Count(), 1);
  EXPECT_EQ(m.DirChar, "");
  m.NewDir();  // the unfinished one again
  EXPECT_EQ(rig.prefs.Directions.Count(), 1);
  m.DirCharChanged("u");
  m.RevCharChanged("d");
  m.DirStrChanged("up");
  EXPECT_TRUE(rig.prefs.Modified);
  // No map direction chosen: None.
  m.PageChanged(Page::Actions);
  DirectionInfo u = rig.prefs.GetDirection(rig.prefs.FindDirection('u'));
  EXPECT_EQ(u.reverse, 'd');
  EXPECT_EQ(u.commands, "up");
  EXPECT_EQ(u.mapDirection, 10);

  // Clicking another direction saves the direction, not a path.
  m.PageChanged(Page::Directions);
  m.NewDir();
  m.DirCharChanged("d");
  m.MapDirChanged(9);
  // A path is loaded and its name changed while the Directions page is showing. The next click has
  // to save the edited direction and leave this path edit unsaved.
  m.ClickPath(0);
  m.PathName = "changed";
  m.ClickDir(m.Dirs.FindText("u"));
  EXPECT_EQ(rig.prefs.GetDirection(rig.prefs.FindDirection('d')).mapDirection, 9);
  EXPECT_EQ(Value(rig.prefs, ".home"), ".3n");
  EXPECT_EQ(Value(rig.prefs, ".changed"), "<none>");
  EXPECT_EQ(m.DirChar, "u");

  // A direction whose code is emptied is deleted when left.
  m.DirCharChanged("");
  m.PageChanged(Page::Actions);
  EXPECT_EQ(rig.prefs.FindDirection('u'), -1);
  // Only d is left. Nothing is selected after the deletion, so later edits have no row to go to.
  EXPECT_EQ(rig.prefs.Directions.Count(), 1);
  EXPECT_EQ(m.DirIndex, -1);
}

// Rows a, b and c are 0, 1 and 2. After a deletion the row number stays if another path has moved
// into it, and otherwise moves to a row that exists. With no rows left it is -1 and both fields
// are empty.
TEST(WalkEditor, DeletingPathsMovesTheSelectionAndEmptiesTheFieldsAtTheEnd) {
  EditorRig rig;
  for (const char* name : {".a", ".b", ".c"}) rig.prefs.SetAlias(name, ".n", AliasClass(""));
  WalkEditorModel m = Open(rig);
  m.ClickPath(1);
  m.DeletePath();  // b: c moves into the row
  EXPECT_EQ(m.CurIndex, 1);
  EXPECT_EQ(m.PathName, "c");
  m.DeletePath();  // c was last: a is selected
  EXPECT_EQ(m.CurIndex, 0);
  EXPECT_EQ(m.PathName, "a");
  m.DeletePath();
  EXPECT_EQ(m.CurIndex, -1);
  EXPECT_EQ(m.PathName, "");
  EXPECT_EQ(m.CurrentPath, "");
  EXPECT_EQ(rig.prefs.Aliases.Count(), 0);
}

TEST(WalkEditor, DeletingDirectionsMovesTheSelectionAndEmptiesTheFieldsAtTheEnd) {
  EditorRig rig;
  rig.prefs.SetDirection('a', 'b', "a", 0);
  rig.prefs.SetDirection('b', 'a', "b", 4);
  rig.prefs.SetDirection('c', 0, "c", 2);
  WalkEditorModel m = Open(rig, Page::Directions);
  ASSERT_EQ(m.Dirs.Count(), 3);
  m.ClickDir(1);
  // The expectations below depend on b being in row 1, so the test stops here if the list is in
  // another order.
  ASSERT_EQ(m.DirChar, "b");
  m.DeleteDir();  // b: c moves into the row
  EXPECT_EQ(m.DirIndex, 1);
  EXPECT_EQ(m.DirChar, "c");
  m.DeleteDir();  // c was last: a is selected
  EXPECT_EQ(m.DirIndex, 0);
  EXPECT_EQ(m.DirChar, "a");
  m.DeleteDir();
  EXPECT_EQ(m.DirIndex, -1);
  EXPECT_EQ(m.DirChar, "");
  EXPECT_EQ(rig.prefs.Directions.Count(), 0);
}

// The editor over a real session: the steps reach the game.
TEST(WalkEditor, FastWalkAndStepSendTheDirectionsCommands) {
  HeadlessSession harness;
  TMUDForm& form = *harness.form;
  FourDirections(form.Prefs());
  MudFormEditorSession session(form);
  WalkEditorModel m;
  m.ChangeMUD(&session);
  m.OpenOn(Page::Actions);
  m.FormShow();
  m.FormActivate();
  m.CurrentPath = "2ne";
  m.Step();
  // One Step sends a single n out of 2ne and moves it to the path behind.
  EXPECT_EQ(harness.offline->Lines(), std::vector<std::string>({"n"}));
  EXPECT_EQ(m.CurrentPath, "ne");
  EXPECT_EQ(m.PBehind, "n");
  // The line sent by Step is removed so that the next check sees only what FastWalk sends.
  harness.offline->bytes.clear();
  EXPECT_TRUE(m.FastWalk());
  EXPECT_EQ(harness.offline->Lines(), std::vector<std::string>({"n", "e"}));
  EXPECT_EQ(form.PathAhead, "");
  // The n from Step and the ne from FastWalk join into one counted run, so the path behind is 2ne
  // and not nne.
  EXPECT_EQ(form.PathBehind, "2ne");
  // Recording: steps typed afterwards are kept; Stop stores them.
  m.FormActivate();
  // No name prompt is supplied for either click. The second one does not need it because PathName
  // is set by then.
  m.RecordClick({});
  EXPECT_TRUE(form.MarkMode);
  // The typed path runs through the session's own command handling, so this shows that steps made
  // outside the editor are recorded too.
  form.ExecuteCommand(".2s");
  m.FormActivate();
  EXPECT_EQ(m.PBehind, "2s");
  m.PathName = "south";
  m.RecordClick({});
  EXPECT_FALSE(form.MarkMode);
  EXPECT_EQ(Value(form.Prefs(), ".south"), ".2s");
}

}  // namespace
}  // namespace tessel
