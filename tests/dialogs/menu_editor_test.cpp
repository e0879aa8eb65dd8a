/*
 * Checks two editors that work on the preferences: one for the items of a popup menu and their
 * default item, one for a list of words. The menu model edits a selected row and stores it on Ok
 * or before a move, while Cancel drops unstored edits. The default item is kept as an index, so
 * each deletion or move has to adjust it. The word list is replaced as a whole by Ok.
 */
#include "dialogs/model/menu_editor.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>

#include "core/file_io.h"
#include "core/pref_data.h"
#include "dialogs/ui/menu_editor_dialog.h"
#include "tests/support/tempdir.h"

namespace tessel {
namespace {

void AddItem(PrefData& p, const std::string& caption, const std::string& commands) {
  p.SetMenuItem(caption, commands);
}

// Gives the stored items as caption=commands in menu order, so that one comparison covers both
// lists and their pairing.
std::vector<std::string> Items(const PrefData& p) {
  std::vector<std::string> out;
  for (int i = 0; i < p.MenuCaptions.Count(); ++i)
    out.push_back(p.MenuCaptions.Get(i) + "=" + p.MenuCommands.Get(i));
  return out;
}

MenuEditorModel Open(PrefData& p) {
  MenuEditorModel m(p);
  m.FormActivate();
  return m;
}

TEST(SpeedMenuEditor, TheDefaultItemIsSetOnlyWithTheLastSelectedRuleOff) {
  // defDef is the box for "last selected item is the default", defItem the box for "this row is
  // the default". The second counts just while the first is off: with both on, DblClickItem stays
  // -1, and with the first off and the second on it becomes 1, the clicked row.
  struct Case {
    bool defDef, defItem;
    int dblClick;  // afterwards
    bool remember;
  } cases[] = {
      {true, false, -1, true},
      {true, true, -1, true},  // greyed out: the check box does nothing
      {false, true, 1, false},
      {false, false, -1, false},  // an unchecked box leaves the default as it was
  };
  for (const Case& c : cases) {
    PrefData p;
    AddItem(p, "Look", "look");
    AddItem(p, "Kill", "kill %selword");
    MenuEditorModel m = Open(p);
    EXPECT_TRUE(m.DefDefChecked);  // initially on
    EXPECT_FALSE(m.DefItemEnabled);
    m.ClickRow(1);
    m.DefDefClicked(c.defDef);
    EXPECT_EQ(m.DefItemEnabled, !c.defDef);
    m.DefItemClicked(c.defItem);
    m.Ok();
    EXPECT_EQ(p.DblClickItem, c.dblClick) << c.defDef << c.defItem;
    EXPECT_EQ(p.RememberMenuItem, c.remember);
  }
  // Loaded with the rule off, the box shows whether the row is the default.
  PrefData p;
  AddItem(p, "Look", "look");
  AddItem(p, "Kill", "kill");
  p.RememberMenuItem = false;
  p.DblClickItem = 1;
  MenuEditorModel m = Open(p);
  EXPECT_FALSE(m.DefItemChecked);
  m.ClickRow(1);
  EXPECT_TRUE(m.DefItemChecked);
  EXPECT_TRUE(m.DefItemEnabled);
}

TEST(SpeedMenuEditor, AnEmptiedCaptionDeletesTheItemWhenLeftOrOnCancel) {
  PrefData p;
  AddItem(p, "Look", "look");
  AddItem(p, "Kill", "kill");
  AddItem(p, "Flee", "flee");
  p.RememberMenuItem = false;
  p.DblClickItem = 2;
  MenuEditorModel m = Open(p);
  m.CaptionChanged("");
  EXPECT_EQ(m.Rows[0], "");
  // Look is removed before the click is applied, so row 1 means Flee, which had been row 2. The
  // default index drops from 2 to 1 for the same reason.
  m.ClickRow(1);  // the emptied item goes; row 1 of what is left
  EXPECT_EQ(Items(p), std::vector<std::string>({"Kill=kill", "Flee=flee"}));
  EXPECT_EQ(p.DblClickItem, 1);  // still Flee
  EXPECT_EQ(m.MenuCaption, "Flee");
  m.CaptionChanged("");
  // Cancel still removes an item whose caption was emptied. As it was the default, the index goes
  // to -1 and does not pass to a neighbour.
  m.Cancel();
  EXPECT_EQ(Items(p), std::vector<std::string>({"Kill=kill"}));
  EXPECT_EQ(p.DblClickItem, -1);  // the default item went
  // Cancel keeps what was stored before, and drops unstored edits.
  MenuEditorModel again = Open(p);
  again.CommandsChanged("kill all");
  again.Cancel();
  EXPECT_EQ(Items(p), std::vector<std::string>({"Kill=kill"}));
}

TEST(SpeedMenuEditor, NewMoveAndDeleteKeepItemsInMenuOrder) {
  PrefData p;
  AddItem(p, "A", "a");
  AddItem(p, "B", "b");
  p.RememberMenuItem = false;
  p.DblClickItem = 0;
  MenuEditorModel m = Open(p);
  m.NewItem();
  EXPECT_TRUE(m.FocusCaption);
  EXPECT_EQ(m.CurIndex, 2);
  m.CaptionChanged("C");
  m.CommandsChanged("c");
  // The edited row has to be stored before the swap, or C would move without its new caption and
  // commands. The selection follows it from row 2 to row 1.
  m.MoveUp();  // stored, then moved
  EXPECT_EQ(Items(p), std::vector<std::string>({"A=a", "C=c", "B=b"}));
  EXPECT_EQ(m.CurIndex, 1);
  m.ClickRow(0);
  m.MoveUp();  // the first stays first
  m.MoveDown();
  EXPECT_EQ(Items(p), std::vector<std::string>({"C=c", "A=a", "B=b"}));
  EXPECT_EQ(p.DblClickItem, 1);  // the default moved with A
  m.ClickRow(2);
  m.MoveDown();  // the last stays last
  // B is still selected, because moving the last row down did nothing. Deleting it leaves two
  // rows, so the selection falls back from 2 to 1.
  m.DeleteItem();
  EXPECT_EQ(Items(p), std::vector<std::string>({"C=c", "A=a"}));
  EXPECT_EQ(m.CurIndex, 1);
  EXPECT_EQ(m.MenuCaption, "A");
}

TEST(SpeedMenuEditor, HelpLinesShowTheSessionsCharacters) {
  PrefData p;
  p.SepChar = '&';
  p.ParamChar = '$';
  MenuEditorModel m(p);
  EXPECT_EQ(m.HelpText(), "seperate multiple commands with a & character");
  EXPECT_EQ(m.Help2(), "use $selword and $selline to refer to the word or line");
  // An empty menu opens on a new item.
  m.FormActivate();
  EXPECT_EQ(p.MenuCaptions.Count(), 1);
  // The new item has no caption yet, so Cancel takes it away and the menu is empty again.
  m.Cancel();
  EXPECT_EQ(p.MenuCaptions.Count(), 0);
}

TEST(TabWordsEditor, OkKeepsTheNonEmptyLinesAndMarksAChange) {
  PrefData p;
  p.AddTabWord("dragon");
  // Cleared after the word is added, so that the checks below see just what Ok does. An unchanged
  // list must leave the flag alone.
  p.Modified = false;
  TabWordsModel m(p);
  EXPECT_EQ(m.Lines(), std::vector<std::string>({"dragon"}));
  m.Ok({"dragon"});
  EXPECT_FALSE(p.Modified);
  m.Ok({"", "dragon", "", "orc", ""});
  EXPECT_EQ(m.Lines(), std::vector<std::string>({"dragon", "orc"}));
  EXPECT_TRUE(p.Modified);  // or the change would not be saved
}

TEST(TabWordsEditor, AWordFileSavedAndLoadedGivesTheSameLines) {
  test::TempDir dir;
  const std::vector<std::string> words = {"dragon", "orc", "troll"};
  ASSERT_TRUE(TabWordsModel::SaveWords(dir.path() / "words.txt", words));
  std::vector<std::string> read;
  ASSERT_TRUE(TabWordsModel::LoadWords(dir.path() / "words.txt", read));
  EXPECT_EQ(read, words);
  // Written elsewhere with CR LF, read the same.
  dir.write("dos.txt", "dragon\r\norc\r\ntroll\r\n");
  // read still holds the three words from the first load. Getting exactly three again shows that
  // LoadWords replaces the list and does not append to it.
  ASSERT_TRUE(TabWordsModel::LoadWords(dir.path() / "dos.txt", read));
  EXPECT_EQ(read, words);
  EXPECT_FALSE(TabWordsModel::LoadWords(dir.path() / "missing.txt", read));
}

TEST(TabWordsEditor, TheDialogShowsTheWordsAndOkStoresTheEditedOnes) {
  PrefData p;
  p.AddTabWord("dragon");
  TabWordsDialog d(p);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  EXPECT_EQ(d.Words().toPlainText(), "dragon");
  d.Words().moveCursor(QTextCursor::End);
  QTest::keyClick(&d.Words(), Qt::Key_Return);
  // The second Return leaves an empty line between the words, which Ok has to drop.
  QTest::keyClick(&d.Words(), Qt::Key_Return);
  QTest::keyClicks(&d.Words(), "orc");
  d.OkClicked();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // A new model reads the preferences afresh, so this sees what was stored and not what the dialog
  // holds.
  EXPECT_EQ(TabWordsModel(p).Lines(), std::vector<std::string>({"dragon", "orc"}));
}

}  // namespace
}  // namespace tessel
