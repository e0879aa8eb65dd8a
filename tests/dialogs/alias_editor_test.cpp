/*
 * Drives AliasEditorModel through the calls a window would make and compares its fields and rows
 * with the preferences held by the test rig. Aliases and variables share one list, prefs.Aliases,
 * where a leading @ marks a variable and Class holds its default. A typical test fills that list,
 * opens a model with ChangeMUD, FormShow and FormActivate, then selects a row and types. Typed
 * edits are checked in the list after ClickRow or FormDeactivate, since leaving an entry is what
 * stores it.
 */
#include "dialogs/model/alias_editor.h"

#include <gtest/gtest.h>

#include "core/records.h"
#include "tests/dialogs/editor_rig.h"

namespace tessel {
namespace {

using Kind = AliasEditorModel::Kind;
using test::EditorRig;

void AddEntries(PrefData& p, const std::vector<std::pair<std::string, std::string>>& entries) {
  for (const auto& [name, value] : entries) p.SetAlias(name, value, "");
}

// Opens an editor as the session's View handler does.
AliasEditorModel Open(EditorRig& rig, Kind kind) {
  AliasEditorModel m(kind);
  m.ChangeMUD(&rig);
  m.FormShow();
  m.FormActivate();
  return m;
}

TEST(AliasEditor, ListsOnlyItsOwnEntriesSortedWithoutTheirPrefix) {
  EditorRig rig;
  // The order expected below ignores case: by byte value "Zed" would come before "abc". ".home"
  // belongs to neither kind, so it must be missing from both lists.
  AddEntries(rig.prefs,
             {{"go", "north"}, {".home", "3n"}, {"@hp", "10"}, {"Zed", "z"}, {"abc", "a"}});
  rig.prefs.AddAlias("");  // a nameless new entry
  struct Case {
    Kind kind;
    std::vector<std::string> rows;
  } cases[] = {
      {Kind::Aliases, {"", "abc", "go", "Zed"}},
      {Kind::Variables, {"hp"}},
  };
  for (const Case& c : cases) {
    AliasEditorModel m = Open(rig, c.kind);
    EXPECT_EQ(m.Rows.Texts(), c.rows);
    // Rows are sorted but the preferences are not, so a row's Object carries the entry's index in
    // prefs.Aliases. In the alias list "abc" is row 1 but entry 4.
    for (int row = 0; row < m.Rows.Count(); ++row) {
      // Each row leads to its own entry, whatever the list order.
      const std::string& name = rig.prefs.Aliases.Get(m.Rows.Object(row))->Name;
      EXPECT_EQ(c.kind == Kind::Variables ? name.substr(1) : name, m.Rows.Text(row));
    }
  }
  AliasEditorModel aliases = Open(rig, Kind::Aliases);
  EXPECT_EQ(aliases.ListCaption(), "Aliases for Bob");
  EXPECT_STREQ(Open(rig, Kind::Variables).WindowCaption(), "Variables");
}

TEST(AliasEditor, AnEmptyListOpensOnANewEntryThatVanishesUnnamed) {
  EditorRig rig;
  AliasEditorModel m = Open(rig, Kind::Aliases);
  ASSERT_EQ(m.Rows.Count(), 1);
  EXPECT_EQ(m.Rows.Text(0), "");
  EXPECT_TRUE(m.FocusName);
  m.FormDeactivate();
  EXPECT_EQ(rig.prefs.Aliases.Count(), 0);
}

TEST(AliasEditor, RenamingAnInheritedAliasMakesItOwnAtTheEnd) {
  EditorRig rig;
  AddEntries(rig.prefs, {{"go", "north"}, {"look", "l"}});
  // Inherited entries are the first ones in the list, and this number is the boundary: 2 makes
  // both "go" and "look" inherited.
  rig.prefs.InheritedAliases = 2;
  AliasEditorModel m = Open(rig, Kind::Aliases);
  m.ClickRow(0);  // go
  ASSERT_EQ(m.Name, "go");
  EXPECT_TRUE(m.InheritedShown);
  m.NameChanged("go2");
  EXPECT_FALSE(m.InheritedShown);
  EXPECT_TRUE(rig.prefs.Modified);
  m.FormDeactivate();
  // "go" leaves index 0 and "go2" is appended behind the boundary. The count must drop from 2 to 1
  // with it, so that "look", now at index 0, is still the inherited one.
  EXPECT_EQ(rig.AliasNames(), (std::vector<std::string>{"look", "go2"}));
  EXPECT_EQ(rig.prefs.InheritedAliases, 1);
  EXPECT_EQ(m.Rows.Texts(), (std::vector<std::string>{"go2", "look"}));
}

TEST(AliasEditor, EditingACopyChangesTheCopyNotTheOriginal) {
  for (Kind kind : {Kind::Aliases, Kind::Variables}) {
    EditorRig rig;
    const std::string name = kind == Kind::Variables ? "@hp" : "hp";
    rig.prefs.SetAlias(name, "10", kind == Kind::Variables ? "5" : "");
    AliasEditorModel m = Open(rig, kind);
    m.ClickRow(0);
    m.Copy();
    ASSERT_EQ(rig.prefs.Aliases.Count(), 2);
    // Both entries now have the same name, so only the index stored in the row tells the copy from
    // the original.
    EXPECT_EQ(m.Rows.Object(m.CurIndex), 1) << "the copy is selected";
    EXPECT_EQ(m.Name, "hp");
    if (kind == Kind::Variables) EXPECT_EQ(m.Default, "5") << "the default survives a copy";
    m.CommandChanged("99");
    m.FormDeactivate();
    EXPECT_EQ(rig.prefs.Aliases.Get(0)->Value, "10");
    EXPECT_EQ(rig.prefs.Aliases.Get(1)->Value, "99");
    // A lookup by name finds the first match, the original at 0. Saving the copy through such a
    // lookup would have overwritten "10".
    EXPECT_EQ(rig.prefs.FindAlias(name).pos, 0);
  }
}

TEST(AliasEditor, DeleteKeepsTheRowOrMovesToTheNewLast) {
  struct Case {
    std::vector<std::string> names;
    int row;
    int wantRow;
    std::string wantName;
  } cases[] = {
      {{"a", "b", "c"}, 1, 1, "c"},  // the next entry moves up into the row
      {{"a", "b", "c"}, 2, 1, "b"},  // the last row: the new last one
      {{"a"}, 0, -1, "a"},           // the only row: nothing left, fields unchanged
  };
  for (const Case& c : cases) {
    EditorRig rig;
    // The names are added in sorted order, so row and entry index agree in these cases.
    for (const auto& n : c.names) rig.prefs.SetAlias(n, n + "!", "");
    AliasEditorModel m = Open(rig, Kind::Aliases);
    m.ClickRow(c.row);
    m.Delete();
    EXPECT_EQ(m.CurIndex, c.wantRow) << c.names.size() << " " << c.row;
    EXPECT_EQ(m.Name, c.wantName);
    EXPECT_EQ(rig.prefs.Aliases.Count(), static_cast<int>(c.names.size()) - 1);
  }
}

TEST(AliasEditor, ExecuteCancelAndTheHelpLine) {
  EditorRig rig;
  AddEntries(rig.prefs, {{"k", "kill orc"}, {"z", "sleep"}});
  rig.prefs.SepChar = '&';
  AliasEditorModel m = Open(rig, Kind::Aliases);
  EXPECT_EQ(m.HelpText(), "separate multiple commands with a & character");

  // Cancel drops the edits of the current entry only; the one left earlier
  // was saved on leaving it.
  m.ClickRow(0);
  m.CommandChanged("kill elf");
  // Leaving row 0 stores "kill elf", which puts it out of reach of the Cancel below; "wake" is
  // still unsaved and gives way to the stored "sleep".
  m.ClickRow(1);
  m.CommandChanged("wake");
  m.Cancel();
  EXPECT_EQ(m.Command, "sleep");
  EXPECT_EQ(rig.prefs.AliasValue("k"), "kill elf");
  EXPECT_EQ(rig.prefs.AliasValue("z"), "sleep");

  // Execute runs the commands, not the name.
  m.ClickRow(0);
  m.Execute();
  EXPECT_EQ(rig.executed, (std::vector<std::string>{"kill elf"}));

  // The variables editor runs nothing.
  rig.prefs.SetAlias("@hp", "1", "");
  AliasEditorModel vars = Open(rig, Kind::Variables);
  vars.Execute();
  // The count is still 1 from the alias run above, because both editors report to the same rig.
  EXPECT_EQ(rig.executed.size(), 1u);
}

TEST(AliasEditor, MakeAliasOpensOnANewEntryWithTheSelection) {
  EditorRig rig;
  AddEntries(rig.prefs, {{"a", "x"}});
  AliasEditorModel m(Kind::Aliases);
  m.ChangeMUD(&rig);
  // The command has to be set before FormShow, as Open would already have shown the form. Row 0 is
  // preselected to prove that the new entry wins over the existing "a".
  m.NewCommand = "get all;wear all";
  m.CurIndex = 0;
  m.FormShow();
  m.FormActivate();
  EXPECT_EQ(m.Name, "");
  EXPECT_EQ(m.Command, "get all;wear all");
  EXPECT_TRUE(m.FocusName);
  EXPECT_FALSE(m.NewCommand);
  m.NameChanged("gw");
  m.FormDeactivate();
  EXPECT_EQ(rig.prefs.AliasValue("gw"), "get all;wear all");
}

TEST(AliasEditor, VariablesKeepTheirPrefixOnceAndDieUnnamed) {
  EditorRig rig;
  rig.prefs.SetAlias("@hp", "10", "");
  AliasEditorModel m = Open(rig, Kind::Variables);
  m.NewItem();
  m.NameChanged("@mp");  // typed with the prefix: not doubled
  m.CommandChanged("7");
  m.DefaultChanged("3");
  // Selecting another row stores the new variable. The row is looked up by its text, without the
  // prefix, so the test does not depend on where "mp" was sorted in.
  m.ClickRow(m.Rows.FindText("hp"));
  const auto mp = rig.prefs.FindAlias("@mp");
  ASSERT_NE(mp.item, nullptr);
  EXPECT_EQ(mp.item->Value, "7");
  // A variable's default is kept in the entry's Class field.
  EXPECT_EQ(mp.item->Class, "3");
  EXPECT_EQ(rig.prefs.FindAlias("@@mp").item, nullptr);

  m.NameChanged("");  // cleared and left: deleted
  m.FormDeactivate();
  EXPECT_EQ(rig.prefs.FindAlias("@hp").item, nullptr);
}

TEST(AliasEditor, SavingAnAliasKeepsItsClass) {
  EditorRig rig;
  rig.prefs.SetAlias("k", "kill", "combat");
  AliasEditorModel m = Open(rig, Kind::Aliases);
  m.ClickRow(0);
  m.CommandChanged("kill orc");
  m.FormDeactivate();
  // An alias uses Class for a real class, so saving a changed command must not overwrite it the
  // way a variable's default does.
  EXPECT_EQ(rig.prefs.FindAlias("k").item->Class, "combat");
}

}  // namespace
}  // namespace tessel
