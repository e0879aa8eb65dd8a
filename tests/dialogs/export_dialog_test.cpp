/*
 * Checks which entries an export writes and that the resulting script can be run again. A model
 * holds the chosen kinds, and RunExport writes them from the settings to a file, giving an empty
 * string on success and a message on failure. Most tests then compare the file's raw text, while
 * the last runs it into a second session and compares the settings of both.
 */
#include "dialogs/model/export_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/key_names.h"
#include "core/load_order.h"
#include "core/pref_data.h"
#include "core/records.h"
#include "tests/session/session_rig.h"
#include "tests/support/tempdir.h"

namespace tessel {
namespace {

std::string ReadFile(const std::filesystem::path& p) {
  // Binary mode keeps each CR LF as it was written, which the line checks depend on. A file that
  // cannot be opened reads as an empty string, so callers must expect some content.
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The file's lines, each of which must end with CR LF.
std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "a line without CR LF: " << text.substr(start);
    // The rest without CR LF has already failed the test and is left out of the result. Going on
    // would be wrong: npos + 2 wraps round to 1, and the scan would start over without end.
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// One entry of every kind the export writes.
void FillEveryKind(PrefData& p) {
  // The index belongs to the list, so both are emptied together; otherwise it would name entries
  // that are gone.
  p.Aliases.Clear();
  p.AliasIndex.clear();
  // Aliases, variables and paths share one list and are told apart by the start of the name: none,
  // '@' or '.'. The export writes them as #ALIAS, #FUNC and #PATH.
  p.SetAlias("go", "north;east", std::string());
  p.SetAlias("@hp", "10", std::string("stats"));
  p.SetAlias(".home", ".3n2e", std::string());
  TriggerRec* t = p.SetTrigger("%1 tells you %2", "say hi %1", "chat").item;
  t->CaseSensitive = true;
  p.SetMacro(KeyCode("f5"), kModifiersInKeyWord, "look");
  auto b = std::make_unique<ButtonRec>();
  b->OffCaption = "Flee";
  b->OnCommand = "flee";
  p.Buttons.Store(0, std::move(b));
}

TEST(ExportDialog, AllAndNoneSetTheSixKindsButNotInherited) {
  ExportDialogModel m;
  EXPECT_TRUE(m.Aliases && m.Paths && m.Variables && m.Triggers && m.Macros && m.Buttons);
  EXPECT_FALSE(m.ExportInherited);
  // Set against its default, so that a None or All that touched it would show.
  m.ExportInherited = true;
  m.None();
  EXPECT_FALSE(m.Aliases || m.Paths || m.Variables || m.Triggers || m.Macros || m.Buttons);
  EXPECT_TRUE(m.ExportInherited);
  m.All();
  EXPECT_TRUE(m.Aliases && m.Paths && m.Variables && m.Triggers && m.Macros && m.Buttons);
  EXPECT_TRUE(m.ExportInherited);
}

// Each kind checked alone writes only lines of its own command, each ending
// CR LF.
TEST(ExportDialog, EachKindAloneWritesOnlyItsOwnLines) {
  test::TempDir tmp;
  PrefData p;
  FillEveryKind(p);
  struct Case {
    bool ExportDialogModel::*kind;
    const char* prefix;
  } cases[] = {
      {&ExportDialogModel::Aliases, "#ALIAS "}, {&ExportDialogModel::Variables, "#FUNC "},
      {&ExportDialogModel::Paths, "#PATH "},    {&ExportDialogModel::Triggers, "#TRIGGER "},
      {&ExportDialogModel::Macros, "#KEY "},    {&ExportDialogModel::Buttons, "#BUTTON "},
  };
  for (const Case& c : cases) {
    ExportDialogModel m;
    m.None();
    m.*(c.kind) = true;
    // Each case writes to the same file, so the export must also replace what was there: lines
    // left from the kind before would fail the prefix check.
    const std::filesystem::path file = tmp.path() / "one.ksc";
    ASSERT_EQ(RunExport(m, file.string(), "", p), "");
    const std::vector<std::string> lines = CrLfLines(ReadFile(file));
    ASSERT_FALSE(lines.empty()) << c.prefix;
    for (const std::string& line : lines) EXPECT_EQ(line.rfind(c.prefix, 0), 0u) << line;
  }
}

TEST(ExportDialog, ExportInheritedDecidesWhetherInheritedEntriesAreWritten) {
  test::TempDir tmp;
  PrefData p;
  p.SetAlias("old", "1", std::string());
  p.SetAlias("new", "2", std::string());
  // Counts the inherited entries from the front of the list: "old" at index 0 is inherited, "new"
  // at index 1 is the session's own.
  p.InheritedAliases = 1;
  ExportDialogModel m;
  m.None();
  m.Aliases = true;
  const std::filesystem::path file = tmp.path() / "a.ksc";
  ASSERT_EQ(RunExport(m, file.string(), "", p), "");
  EXPECT_EQ(ReadFile(file), "#ALIAS new {2}\r\n");
  m.ExportInherited = true;
  ASSERT_EQ(RunExport(m, file.string(), "", p), "");
  EXPECT_EQ(ReadFile(file), "#ALIAS old {1}\r\n#ALIAS new {2}\r\n");
}

TEST(ExportDialog, AFileThatCannotBeWrittenIsToldNotHidden) {
  test::TempDir tmp;
  PrefData p;
  FillEveryKind(p);
  const std::string file = (tmp.path() / "missing-folder" / "x.ksc").string();
  EXPECT_NE(RunExport(ExportDialogModel(), file, "", p), "");
}

// The export of the dialog with every kind checked, run into a fresh session:
// every kind comes back.
TEST(ExportDialog, ExportedScriptRunsBackIntoAFreshSession) {
  test::TempDir tmp;
  test::SessionRig source;
  PrefData& from = source.session().Prefs();
  FillEveryKind(from);
  const std::filesystem::path file = tmp.path() / "all.ksc";
  ASSERT_EQ(RunExport(ExportDialogModel(), file.string(), "", from), "");

  test::SessionRig target;
  PrefData& to = target.session().Prefs();
  to.Aliases.Clear();
  to.AliasIndex.clear();
  const int macrosBefore = to.MacroKeys.Count();
  RunScriptFile(file.string(), to);
  // The script's lines must be carried out as commands of the program, with none of them going out
  // to the game.
  EXPECT_TRUE(target.Sent().empty());

  for (const char* name : {"go", "@hp", ".home"}) {
    const AliasRec* a = to.FindAlias(name).item;
    const AliasRec* b = from.FindAlias(name).item;
    ASSERT_NE(a, nullptr) << name;
    EXPECT_EQ(a->Value, b->Value) << name;
    EXPECT_EQ(a->Class, b->Class) << name;
  }
  const int t = to.FindTrigger("chat", "%1 tells you %2");
  ASSERT_GE(t, 0);
  EXPECT_EQ(to.TriggerAt(t)->Command, "say hi %1");
  EXPECT_TRUE(to.TriggerAt(t)->CaseSensitive);
  const int k = to.FindMacro(KeyCode("f5"), kModifiersInKeyWord);
  ASSERT_GE(k, 0);
  EXPECT_EQ(to.MacroCommands.Get(k), "look");
  // The target session may have macros of its own, so the count may only not shrink; the exported
  // one is looked up by its key.
  EXPECT_GE(to.MacroKeys.Count(), macrosBefore);
  ASSERT_GE(to.Buttons.Count(), 1);
  EXPECT_EQ(to.Buttons.Get(0)->OffCaption, "Flee");
  EXPECT_EQ(to.Buttons.Get(0)->OnCommand, "flee");
}

}  // namespace
}  // namespace tessel
