#include "dialogs/model/settings_import.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/key_names.h"
#include "core/mud_file.h"
#include "core/pref_data.h"
#include "core/records.h"
#include "tests/support/tempdir.h"

namespace tessel {
namespace {

using M = SettingsImportModel;

// A settings file written by the program's own writer in a temporary tree,
// and the import dialog over that tree (no default files unless a test puts
// them there).
class ImportRig {
 public:
  test::TempDir tmp;
  PathContext context{tmp.path() / "prog", tmp.path() / "user", tmp.path() / "cur"};
  PrefData destination;

  ImportRig() {
    for (const char* d : {"prog", "user", "cur"})
      std::filesystem::create_directories(tmp.path() / d);
  }

  std::string Write(const std::string& name, PrefData& p) {
    return tmp.write(name, WriteSettingsBytes(p, true)).string();
  }

  // The usual source: two aliases, a variable, a path, two macros, two
  // triggers, a button, and colours and a font of its own.
  std::string Source() {
    PrefData p;
    p.SetAlias("go", "north", std::string());
    p.SetAlias("att", "kill %1", std::string());
    p.SetAlias("@hp", "99", std::string());
    p.SetAlias(".home", ".3n2e", std::string());
    p.SetMacro(KeyCode("f5"), kModifiersInKeyWord, "look");
    p.SetMacro(KeyCode("ctrl-f1"), kModifiersInKeyWord, "score");
    p.SetTrigger("You are hungry", "eat bread", "");
    p.SetTrigger("%1 arrives", "wave %1", "greet");
    for (int i = 0; i < 12; ++i) {
      auto b = std::make_unique<ButtonRec>();
      b->OffCaption = "B" + std::to_string(i);
      b->OnCommand = "cmd" + std::to_string(i);
      p.Buttons.Add(std::move(b));
    }
    p.UseOwnColors = true;
    for (int c = 0; c < kColorSetSize; ++c) p.OwnColors[c] = 0x010101 * c;
    p.OwnColors[kColorSetInfo] = 14;
    p.OwnColors[kColorSetHighlight] = 79;
    p.UseOwnFont = true;
    p.OwnFont = "Mono";
    p.OwnFontSize = 14;
    p.OwnFontStyle = 1;
    return Write("src.mud", p);
  }

  std::unique_ptr<M> Open(const std::optional<std::string>& file) {
    auto m = std::make_unique<M>(SettingsDirectory{}, context);
    m->Destination = &destination;
    shown = m->FormShow(file);
    return m;
  }
  bool shown = false;
};

std::vector<std::string> Column1(const M& m, int side) {
  std::vector<std::string> out;
  for (int r = 0; r < m.GetSide(side).rows.Count(); ++r) out.push_back(m.RowTexts(side, r).first);
  return out;
}

std::vector<bool> Marks(M& m, int side) {
  return m.GetSide(side).marks;
}

TEST(SettingsImport, CancellingTheFirstFileDialogClosesWithNothingImported) {
  ImportRig rig;
  auto m = rig.Open(std::nullopt);
  EXPECT_FALSE(rig.shown);
  EXPECT_TRUE(m->InFile.empty());
  // A file that does not exist is not a choice either.
  auto missing = rig.Open((rig.tmp.path() / "nothere.mud").string());
  EXPECT_FALSE(rig.shown);
  EXPECT_EQ(rig.destination.Aliases.Count(), 0);
}

TEST(SettingsImport, EachKindListsItsOwnItemsWithTheirTexts) {
  ImportRig rig;
  auto m = rig.Open(rig.Source());
  ASSERT_TRUE(rig.shown);
  EXPECT_EQ(m->InFile, rig.tmp.path().string() + "/src.mud");
  struct Case {
    int kind;
    std::vector<std::string> column1;
    int columns;
    const char* nameLabel;
  } cases[] = {
      {M::kAliases, {"att", "go"}, 2, "Alias name:"},
      {M::kVariables, {"hp"}, 2, "Variable:"},
      {M::kPaths, {"home"}, 2, "Path name:"},
      {M::kMacros, {"CTRL-F1", "F5"}, 2, "Key:"},
      {M::kTriggers, {"%1 arrives", "You are hungry"}, 1, "Pattern:"},
      // One-digit indexes sort before 10 and up.
      {M::kButtons,
       {"B0", "B1", "B2", "B3", "B4", "B5", "B6", "B7", "B8", "B9", "B10", "B11"},
       2,
       "Caption:"},
      {M::kOther, {"Colors", "", "Fonts"}, 2, ""},
  };
  for (const Case& c : cases) {
    m->SelectKind(c.kind);
    EXPECT_EQ(Column1(*m, M::kSource), c.column1) << M::KindCaption(c.kind);
    EXPECT_EQ(m->Columns(), c.columns);
    EXPECT_STREQ(m->NameLabel(), c.nameLabel);
    EXPECT_EQ(m->FieldsShown(), c.kind != M::kOther);
    EXPECT_EQ(m->GetSide(M::kSelection).rows.Count(), 0);
  }
  m->SelectKind(M::kAliases);
  EXPECT_EQ(m->FieldName, "att");
  EXPECT_EQ(m->FieldValue, "kill %1");
}

// Rows a, b, c, d, e on the source side; each step acts on a row with the
// modifier keys given and leaves the marks shown.
TEST(SettingsImport, MarkingFollowsTheModifierKeys) {
  ImportRig rig;
  PrefData p;
  for (const char* n : {"a", "b", "c", "d", "e"}) p.SetAlias(n, "x", std::string());
  auto m = rig.Open(rig.Write("five.mud", p));
  ASSERT_TRUE(rig.shown);
  const int S = M::kShift, C = M::kCtrl, T = M::kToggle;
  struct Step {
    const char* what;
    int row, shift;
    std::vector<bool> marks;
  } steps[] = {
      {"plain click", 1, 0, {0, 1, 0, 0, 0}},
      {"plain click elsewhere", 3, 0, {0, 0, 0, 1, 0}},
      {"ctrl adds", 0, C, {1, 0, 0, 1, 0}},
      {"shift above the anchor adds only the row", 0, S, {1, 0, 0, 1, 0}},
      {"shift below the anchor marks the range", 2, S, {1, 1, 1, 1, 0}},
      {"alt flips", 1, T, {1, 0, 1, 1, 0}},
      {"alt flips back", 1, T, {1, 1, 1, 1, 0}},
      {"plain click leaves one", 4, 0, {0, 0, 0, 0, 1}},
  };
  for (const Step& s : steps) {
    m->MouseDown(M::kSource, s.row, s.shift);
    m->MouseUp(M::kSource);
    EXPECT_EQ(Marks(*m, M::kSource), s.marks) << s.what;
    EXPECT_EQ(m->GetSide(M::kSource).anchor, s.row) << s.what;
  }
  // Space flips the current row alone.
  m->SpaceKey(M::kSource);
  EXPECT_EQ(Marks(*m, M::kSource), (std::vector<bool>{0, 0, 0, 0, 0}));
  m->KeyMove(M::kSource, 2);  // a keyboard move marks nothing
  EXPECT_EQ(Marks(*m, M::kSource), (std::vector<bool>{0, 0, 0, 0, 0}));
  EXPECT_EQ(m->FieldName, "c");
  m->SpaceKey(M::kSource);
  EXPECT_EQ(Marks(*m, M::kSource), (std::vector<bool>{0, 0, 1, 0, 0}));

  // Dragging with the button down marks the rows passed; after the button
  // is up, moving marks nothing.
  m->MouseDown(M::kSource, 0, 0);
  m->MouseMove(M::kSource, 1, true);
  m->MouseMove(M::kSource, 2, true);
  m->MouseUp(M::kSource);
  m->MouseMove(M::kSource, 4, true);
  EXPECT_EQ(Marks(*m, M::kSource), (std::vector<bool>{1, 1, 1, 0, 0}));
}

TEST(SettingsImport, AddAndRemoveMoveExactlyTheMarkedItems) {
  ImportRig rig;
  auto m = rig.Open(rig.Source());
  m->SelectKind(M::kButtons);
  // B1, B3, B10 and B11: marked out of order.
  for (int row : {11, 1, 10, 3}) m->MouseDown(M::kSource, row, M::kCtrl);
  m->Add();
  EXPECT_EQ(Column1(*m, M::kSource).size(), 12u);
  EXPECT_EQ(Marks(*m, M::kSource), std::vector<bool>(12, false));  // marks are lost
  EXPECT_EQ(Column1(*m, M::kSelection), (std::vector<std::string>{"B1", "B3", "B10", "B11"}));

  m->MouseDown(M::kSelection, 0, 0);
  m->MouseDown(M::kSelection, 2, M::kCtrl);
  EXPECT_EQ(m->ActiveSide, M::kSelection);
  EXPECT_EQ(m->FieldName, "B10");
  EXPECT_EQ(m->FieldValue, "cmd10");
  m->Remove();
  EXPECT_EQ(Column1(*m, M::kSelection), (std::vector<std::string>{"B3", "B11"}));

  // Nothing marked, nothing moves; and a kind the file has none of lists no
  // rows.
  m->Add();
  EXPECT_EQ(m->GetSide(M::kSelection).rows.Count(), 2);
}

TEST(SettingsImport, ImportReplacesByNameAppendsTriggersAndShowsAHiddenBar) {
  ImportRig rig;
  rig.destination.SetAlias("@hp", "1", std::string());
  rig.destination.SetTrigger("You are hungry", "eat apple", "");
  rig.destination.ButtonBarPos = 4;
  rig.destination.Modified = false;
  auto m = rig.Open(rig.Source());
  auto addAll = [&m](int kind) {
    m->SelectKind(kind);
    for (int r = 0; r < m->GetSide(M::kSource).rows.Count(); ++r)
      m->MouseDown(M::kSource, r, M::kCtrl);
    m->Add();
  };
  for (int kind : {M::kVariables, M::kTriggers, M::kMacros, M::kPaths}) addAll(kind);
  m->SelectKind(M::kButtons);
  m->MouseDown(M::kSource, 0, 0);
  m->Add();
  m->Import();

  const AliasRec* hp = rig.destination.FindAlias("@hp").item;
  ASSERT_NE(hp, nullptr);
  EXPECT_EQ(hp->Value, "99");
  EXPECT_EQ(rig.destination.FindAlias(".home").item->Value, ".3n2e");
  EXPECT_EQ(rig.destination.FindAlias("go").item, nullptr);  // not chosen
  EXPECT_EQ(rig.destination.Triggers.Count(), 3);
  int hungry = 0;
  for (int i = 0; i < rig.destination.Triggers.Count(); ++i)
    hungry += rig.destination.TriggerAt(i)->Pattern == "You are hungry";
  EXPECT_EQ(hungry, 2);
  const int f5 = rig.destination.FindMacro(KeyCode("f5"), kModifiersInKeyWord);
  ASSERT_GE(f5, 0);
  EXPECT_EQ(rig.destination.MacroCommands.Get(f5), "look");
  ASSERT_EQ(rig.destination.Buttons.Count(), 1);
  EXPECT_EQ(rig.destination.Buttons.Get(0)->OffCaption, "B0");
  EXPECT_EQ(rig.destination.ButtonBarPos, 0);
  EXPECT_TRUE(rig.destination.Modified);
}

TEST(SettingsImport, ColoursAndFontsComeOnlyFromAFileThatHasThemOfItsOwn) {
  ImportRig rig;
  auto m = rig.Open(rig.Source());
  m->SelectKind(M::kOther);
  for (int r = 0; r < 3; ++r) m->MouseDown(M::kSource, r, M::kCtrl);
  m->Add();
  // The file has no colour syntax of its own: that row is not added.
  EXPECT_EQ(Column1(*m, M::kSelection), (std::vector<std::string>{"Colors", "Fonts"}));
  m->Import();
  const PrefData& d = rig.destination;
  EXPECT_TRUE(d.UseOwnColors);
  EXPECT_FALSE(d.SyntaxColors);
  EXPECT_EQ(d.Foreground[5], 0x050505);
  EXPECT_EQ(d.Background[2], 0x010101 * (kColorSetBackground + 2));
  EXPECT_EQ(d.InfoColor, 14);
  EXPECT_EQ(d.HighlightColor, 79);
  EXPECT_TRUE(d.UseOwnFont);
  EXPECT_EQ(d.OutputFont, "Mono");
  EXPECT_EQ(d.OutputFontSize, 14);
  EXPECT_EQ(d.OwnFontStyle, 1);

  // Removing a row of the other settings takes it out of the selection.
  m->MouseDown(M::kSelection, 1, 0);
  m->Remove();
  EXPECT_EQ(Column1(*m, M::kSelection), (std::vector<std::string>{"Colors"}));
}

TEST(SettingsImport, TheDefaultFilesComeFirstAndAnUnreadableFileKeepsTheSource) {
  ImportRig rig;
  PrefData defaults;
  defaults.SetAlias("fromdefault", "1", std::string());
  rig.tmp.write("user/DEFAULT.MUD", WriteSettingsBytes(defaults, true));
  auto m = rig.Open(rig.Source());
  EXPECT_EQ(Column1(*m, M::kSource), (std::vector<std::string>{"att", "fromdefault", "go"}));

  PrefData some;
  some.SetAlias("x", "y", std::string());
  const std::string bytes = WriteSettingsBytes(some, true);
  const std::string broken =
      rig.tmp.write("broken.mud", bytes.substr(0, bytes.size() / 2)).string();
  EXPECT_NE(m->LoadBtnClick(broken), "");
  EXPECT_EQ(Column1(*m, M::kSource).size(), 3u);
  EXPECT_EQ(m->InFile, rig.tmp.path().string() + "/src.mud");

  // A file of no items of the kind shown: no rows, and Add does nothing.
  PrefData empty;
  ASSERT_EQ(m->LoadBtnClick(rig.Write("empty.mud", empty)), "");
  m->SelectKind(M::kTriggers);
  EXPECT_EQ(m->GetSide(M::kSource).rows.Count(), 0);
  m->MouseDown(M::kSource, 0, 0);
  m->Add();
  EXPECT_EQ(m->GetSide(M::kSelection).rows.Count(), 0);
}

}  // namespace
}  // namespace tessel
