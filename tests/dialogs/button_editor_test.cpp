#include "dialogs/model/button_editor.h"

#include <gtest/gtest.h>

#include "core/pref_data.h"
#include "tests/dialogs/editor_rig.h"

namespace tessel {
namespace {

using test::EditorRig;

void AddButton(PrefData& p, const std::string& caption, const std::string& command = "") {
  auto b = std::make_unique<ButtonRec>();
  b->OffCaption = caption;
  b->OnCommand = command;
  p.Buttons.Add(std::move(b));
}

std::vector<std::string> Captions(const PrefData& p) {
  std::vector<std::string> out;
  for (int i = 0; i < p.Buttons.Count(); ++i)
    out.push_back(p.Buttons.Get(i) ? p.Buttons.Get(i)->OffCaption : "<empty>");
  return out;
}

// Opened from the menu (1) or by Make Button (0).
ButtonEditorModel Open(EditorRig& rig, int button) {
  ButtonEditorModel m;
  m.ChangeMUD(&rig);
  m.CurButton = button;
  m.FormShow();
  m.FormActivate();
  return m;
}

TEST(ButtonEditor, MakeButtonOnAHiddenBarShowsTheBarAtTheTopOnceTheButtonIsStored) {
  EditorRig rig;
  AddButton(rig.prefs, "Kill", "kill orc");
  ASSERT_EQ(rig.prefs.ButtonBarPos, 4);
  ButtonEditorModel m = Open(rig, 0);
  ASSERT_EQ(rig.prefs.Buttons.Count(), 2);  // the new, empty button
  EXPECT_EQ(m.CurButton, 2);
  EXPECT_EQ(m.Rows, std::vector<std::string>({"1: Kill", "2: "}));
  EXPECT_TRUE(m.FocusCaption);
  EXPECT_EQ(rig.prefs.ButtonBarPos, 4);
  m.OffCaptionChanged("Go");
  EXPECT_EQ(m.Rows[1], "2: Go");
  m.TextChanged(m.OnCommand, "north", false);
  const int before = rig.barUpdates;
  m.ClickRow(0);
  EXPECT_EQ(rig.prefs.ButtonBarPos, 0);
  EXPECT_EQ(m.BarPos, 0);
  EXPECT_GT(rig.barUpdates, before);  // the bar was laid out again
  EXPECT_EQ(Captions(rig.prefs), std::vector<std::string>({"Kill", "Go"}));
  EXPECT_EQ(rig.prefs.Buttons.Get(1)->OnCommand, "north");
  EXPECT_EQ(m.OffCaption, "Kill");
}

TEST(ButtonEditor, AButtonEmptiedOfAllSixTextsGoesWhenLeft) {
  EditorRig rig;
  for (const char* c : {"One", "Two", "Three"}) AddButton(rig.prefs, c);
  rig.prefs.Buttons.Get(1)->Variable = "fighting";
  ButtonEditorModel m = Open(rig, 1);
  m.ClickRow(1);
  m.OffCaptionChanged("");
  // Five texts empty, the toggle variable left: still a button.
  m.ClickRow(2);
  EXPECT_EQ(rig.prefs.Buttons.Count(), 3);
  m.ClickRow(1);
  m.OffCaptionChanged("");
  m.TextChanged(m.Toggle, "", true);
  m.ClickRow(2);  // the third row: after the removal it shows "Three"
  EXPECT_EQ(Captions(rig.prefs), std::vector<std::string>({"One", "Three"}));
  EXPECT_EQ(m.Rows, std::vector<std::string>({"1: One", "2: Three"}));
  EXPECT_EQ(m.OffCaption, "Three");
  EXPECT_EQ(m.CurButton, 2);

  // A new button left without any text leaves nothing behind.
  m.NewButton();
  EXPECT_EQ(rig.prefs.Buttons.Count(), 3);
  m.FormDeactivate();
  EXPECT_EQ(rig.prefs.Buttons.Count(), 2);
}

TEST(ButtonEditor, MovesStopAtBothEndsAndAtTheInheritedButtons) {
  struct Case {
    int inherited;
    int row;
    bool up;
    std::vector<std::string> after;
  } cases[] = {
      {0, 0, true, {"A", "B", "C"}},   // the first cannot go up
      {0, 2, false, {"A", "B", "C"}},  // the last cannot go down
      {0, 1, true, {"B", "A", "C"}},  {0, 1, false, {"A", "C", "B"}},
      {1, 1, true, {"A", "B", "C"}},   // B is the first own button
      {2, 1, false, {"A", "B", "C"}},  // B is the last inherited one
      {2, 0, false, {"B", "A", "C"}},  // inside the inherited part
  };
  for (const Case& c : cases) {
    EditorRig rig;
    for (const char* n : {"A", "B", "C"}) AddButton(rig.prefs, n);
    rig.prefs.InheritedButtons = static_cast<std::int16_t>(c.inherited);
    ButtonEditorModel m = Open(rig, 1);
    m.ClickRow(c.row);
    if (c.up)
      m.MoveUp();
    else
      m.MoveDown();
    EXPECT_EQ(Captions(rig.prefs), c.after) << c.row << (c.up ? " up" : " down");
    EXPECT_EQ(rig.prefs.InheritedButtons, c.inherited);
  }
}

TEST(ButtonEditor, InheritedButtonsStayTheirOwnWhenDeletedAndBecomeOwnWhenChanged) {
  EditorRig rig;
  for (const char* n : {"A", "B", "C"}) AddButton(rig.prefs, n);
  rig.prefs.InheritedButtons = 2;
  ButtonEditorModel m = Open(rig, 1);
  EXPECT_TRUE(m.InheritedShown);
  m.ClickRow(0);
  m.DeleteButton();
  // C was the session's own and still is.
  EXPECT_EQ(Captions(rig.prefs), std::vector<std::string>({"B", "C"}));
  EXPECT_EQ(rig.prefs.InheritedButtons, 1);
  // Storing B unchanged keeps it where it is; a change makes it own.
  m.ClickRow(0);
  m.ClickRow(1);
  EXPECT_EQ(Captions(rig.prefs), std::vector<std::string>({"B", "C"}));
  m.ClickRow(0);
  m.TextChanged(m.OnCommand, "bash", false);
  m.ClickRow(1);
  EXPECT_EQ(Captions(rig.prefs), std::vector<std::string>({"C", "B"}));
  EXPECT_EQ(rig.prefs.InheritedButtons, 0);
  EXPECT_EQ(rig.prefs.Buttons.Get(1)->OnCommand, "bash");
}

TEST(ButtonEditor, SeparatorSizesWithAutoSizeAndTheSampleRunsNothing) {
  EditorRig rig;
  AddButton(rig.prefs, "Flee", "flee");
  ButtonEditorModel m = Open(rig, 1);
  m.SeparatorClicked(true);
  EXPECT_EQ(m.ButWidth, 8);
  EXPECT_EQ(m.ButHeight, 8);
  EXPECT_TRUE(rig.prefs.Buttons.Get(0)->Separator);
  m.SeparatorClicked(false);
  EXPECT_EQ(m.ButWidth, 60);
  EXPECT_EQ(m.ButHeight, 23);
  // Without auto size the own size stays.
  m.AutoSizeClicked(false);
  m.SizeChanged(40, 20, 0, 0);
  m.SeparatorClicked(true);
  EXPECT_EQ(m.ButWidth, 40);
  EXPECT_EQ(rig.prefs.Buttons.Get(0)->Width, 40);

  // The sample tells the command and never runs it.
  m.SeparatorClicked(false);
  EXPECT_EQ(m.TestClick(), " flee");
  m.IsToggleClicked(true);
  m.TextChanged(m.OffCommand, "rest", false);
  EXPECT_EQ(m.TestClick(), " flee");  // up: a press runs the on command
  EXPECT_TRUE(m.TestDown);
  EXPECT_EQ(m.TestClick(), " rest");
  EXPECT_TRUE(rig.executed.empty());
}

TEST(ButtonEditor, CancelDropsOnlyTheCurrentButtonsEdits) {
  EditorRig rig;
  AddButton(rig.prefs, "A");
  AddButton(rig.prefs, "B");
  ButtonEditorModel m = Open(rig, 1);
  m.OffCaptionChanged("A2");
  m.ClickRow(1);
  m.OffCaptionChanged("B2");
  m.ColorChosen(true, 0x1e);
  m.Cancel();
  m.FormDeactivate();
  EXPECT_EQ(Captions(rig.prefs), std::vector<std::string>({"A2", "B"}));
  EXPECT_EQ(rig.prefs.Buttons.Get(1)->OnColor, 0);

  // A copy is a button of its own.
  m.ClickRow(0);
  m.CopyButton();
  m.OffCaptionChanged("A3");
  m.Ok();
  EXPECT_EQ(Captions(rig.prefs), std::vector<std::string>({"A2", "B", "A3"}));
}

TEST(ButtonEditor, TheBarPositionIsChosenAndLaidOutAtOnce) {
  EditorRig rig;
  AddButton(rig.prefs, "A");
  ButtonEditorModel m = Open(rig, 1);
  const int before = rig.barUpdates;
  for (int p : {1, 2, 3, 4, 0}) {
    m.BarPositionChosen(p);
    EXPECT_EQ(rig.prefs.ButtonBarPos, p);
  }
  EXPECT_EQ(rig.barUpdates - before, 5 * 1);
  EXPECT_EQ(std::string(ButtonEditorModel::kBarPositions[4]), "None");
}

}  // namespace
}  // namespace tessel
