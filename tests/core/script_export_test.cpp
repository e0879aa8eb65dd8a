/*
 * Checks the text that turns settings back into script commands, one line per entry, each ended by
 * a carriage return and line feed. Most tests fill a PrefData, choose the kinds in a
 * ScriptExportKinds and compare the whole result of ExportScriptText, so order and spacing count
 * too. One test goes through ExportScript to a file below a temporary user folder. BalancedLines
 * checks the escaping independently of the exact text.
 */
#include "core/script_export.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/key_names.h"
#include "core/mud_file.h"
#include "core/pref_data.h"
#include "core/records.h"
#include "core/warnings.h"
#include "tests/support/tempdir.h"

namespace tessel {
namespace {

ScriptExportKinds Everything() {
  ScriptExportKinds k;
  k.aliases = k.paths = k.variables = k.triggers = k.macros = k.buttons = true;
  return k;
}

// Sets the flags explicitly so that the option number does not depend on the defaults. Enabled,
// OnNewline and TrigOnTrig together give the 517 seen in the expected lines. The reference is to
// the record in the list, so a test can go on changing it.
TriggerRec& AddPlainTrigger(PrefData& p, const std::string& pattern, const std::string& command,
                            const std::string& cls) {
  TriggerRec* t = p.SetTrigger(pattern, command, cls).item;
  t->Enabled = true;
  t->EnableOnLoad = false;
  t->OnNewline = true;
  t->TrigOnTrig = true;
  t->IsColor = true;  // not part of the option number
  return *t;
}

// The list owns the button; Add returns a plain pointer to it, which stays usable after the move.
ButtonRec& AddButton(PrefData& p) {
  return *p.Buttons.Add(std::make_unique<ButtonRec>());
}

// Whether every entry is one line whose braces, read the way the command
// line reads them (the escape character takes the next character as text),
// open and close in order.
bool BalancedLines(const std::string& script, char quote) {
  std::size_t pos = 0;
  while (pos < script.size()) {
    std::size_t end = script.find("\r\n", pos);
    if (end == std::string::npos) return false;
    const std::string line = script.substr(pos, end - pos);
    // The search above stops at the pair, so a carriage return or line feed found here stands
    // alone and would split the entry.
    if (line.find_first_of("\r\n") != std::string::npos) return false;
    int depth = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == quote) {
        // Skips the character after the escape. In "{ends with ~~}" the first ~ takes the second,
        // so the brace still closes; with a single ~ the brace would be taken as text and the
        // depth would stay at 1.
        ++i;
      } else if (line[i] == '{') {
        ++depth;
      } else if (line[i] == '}' && --depth < 0) {
        // The depth falls only at a closing brace, and below zero it means one came before its
        // opening brace, as in "}{", which a comparison of totals would let through.
        return false;
      }
    }
    if (depth != 0) return false;
    pos = end + 2;
  }
  return true;
}

TEST(ScriptExport, EachKindHasItsLineForm) {
  PrefData p;
  p.SetAlias("go", "north", std::string());
  p.SetAlias("@hp", "10", std::string("5"));
  p.SetAlias("@empty", "", std::string());
  p.SetAlias(".home", ".3n2e", std::string());
  AddPlainTrigger(p, "You hit *", "kill", "combat");
  ButtonRec& b = AddButton(p);
  b.OffCaption = "Go";
  b.OnCommand = "north";
  // Aliases, variables and paths share one list and are told apart by the first character of the
  // name, which the output drops; a path also loses it from its value. The class of a variable is
  // written only when it is not empty. Fields of a button that are still automatic or at their
  // default come out as empty braces.
  EXPECT_EQ(ExportScriptText(p, false, Everything()),
            "#ALIAS go {north}\r\n"
            "#FUNC hp {10} {5}\r\n"
            "#FUNC empty {}\r\n"
            "#PATH home {3n2e}\r\n"
            "#TRIGGER {You hit *} {kill} {combat} 517\r\n"
            "#BUTTON 1 {Go} {north} {} {} {} {} {} {} {} {} {} {} {} {} {} {} {}\r\n");
}

TEST(ScriptExport, TriggerKindsAndOptionNumbers) {
  PrefData p;
  TriggerRec& alarm = AddPlainTrigger(p, "*:30", "save", "");
  alarm.IsAlarm = true;
  TriggerRec& expr = AddPlainTrigger(p, "@hp < 10", "flee", "");
  expr.IsExpression = true;
  TriggerRec& all = AddPlainTrigger(p, "x", "y", "z");
  // The chain raises the flags that AddPlainTrigger leaves off; the two lines after it lower the
  // alarm and expression flags again.
  all.EnableOnLoad = all.IsAlarm = all.IsExpression = all.DisableOnLoad = all.OnPrompt =
      all.CaseSensitive = all.Verbatim = true;
  all.IsAlarm = false;  // an alarm would be written as one
  all.IsExpression = false;
  // Ten flags have a bit each, which makes 1023 with all of them set. The alarm flag counts 8 and
  // the expression flag 16, so 999 remains here, and the two triggers above get 517 + 8 = 525 and
  // 517 + 16 = 533.
  EXPECT_EQ(TriggerOptionNumber(all), 1023 - 8 - 16);
  ScriptExportKinds k;
  k.triggers = true;
  EXPECT_EQ(ExportScriptText(p, false, k),
            "#ALARM {*:30} {save} {} 525\r\n"
            "#TRIGGER (@hp < 10) {flee} {} 533\r\n"
            "#TRIGGER {x} {y} {z} 999\r\n");
}

TEST(ScriptExport, ButtonFieldsInTheirOrder) {
  PrefData p;
  AddButton(p);
  ButtonRec& b = AddButton(p);
  b.OffCaption = "Off";
  b.OnCaption = "On";
  b.OffCommand = "stop";
  b.Value = "v";
  b.Variable = "@state";
  b.Bitmap = "pic.bmp";
  b.AutoSize = false;
  b.Width = 70;
  b.Height = 25;
  b.AutoPos = false;
  b.Top = 3;
  b.Left = 40;
  b.OffColor = 7;
  b.OnColor = 12;
  b.Separator = true;
  b.Margin = 2;
  // The first button counts as inherited and is left out, but the second keeps its position in the
  // list and is written as number 2. Size and Pos appear because AutoSize and AutoPos are off, and
  // the top comes before the left.
  p.InheritedButtons = 1;
  ScriptExportKinds k;
  k.buttons = true;
  EXPECT_EQ(ExportScriptText(p, false, k),
            "#BUTTON 2 {Off} {} {On} {stop} {v} {@state} {pic.bmp} {Size} {70} {25} {Pos} {3} "
            "{40} {7} {12} {Separ} {2}\r\n");
}

TEST(ScriptExport, MacrosUseTheirKeyText) {
  PrefData p;
  p.SetMacro(112, 0, "look");  // F1
  p.SetMacro(113, 0, "");
  ScriptExportKinds k;
  k.macros = true;
  // The key text is taken from ExportKeyText, so this comparison is about the line form; the last
  // check fixes the spelling of one key. A macro without a command still gets its line.
  EXPECT_EQ(ExportScriptText(p, false, k), "#KEY " + ExportKeyText(p.MacroCode(0)) +
                                               " {look}\r\n#KEY " + ExportKeyText(p.MacroCode(1)) +
                                               " {}\r\n");
  EXPECT_EQ(ExportKeyText(p.MacroCode(0)), "F1");
}

TEST(ScriptExport, InheritedEntriesOnlyWithAllAndKindsAsChosen) {
  PrefData p;
  p.SetAlias("old", "1", std::string());
  p.SetAlias("@oldvar", "1", std::string());
  p.SetAlias("new", "2", std::string());
  p.SetAlias(".walk", ".n", std::string());
  // Covers "old" and "@oldvar", the first two entries of the list.
  p.InheritedAliases = 2;
  AddPlainTrigger(p, "inherited", "a", "");
  AddPlainTrigger(p, "own", "b", "");
  p.InheritedTriggers = 1;

  ScriptExportKinds k;
  k.aliases = k.triggers = true;
  // ".walk" is the session's own but a path, and paths were not chosen. With all entries included
  // below, "@oldvar" is still missing because it is a variable.
  EXPECT_EQ(ExportScriptText(p, false, k), "#ALIAS new {2}\r\n#TRIGGER {own} {b} {} 517\r\n");
  EXPECT_EQ(ExportScriptText(p, true, k),
            "#ALIAS old {1}\r\n#ALIAS new {2}\r\n"
            "#TRIGGER {inherited} {a} {} 517\r\n#TRIGGER {own} {b} {} 517\r\n");

  // The file form takes its kinds as aliases, paths, variables, ...: paths
  // alone must give paths only.
  test::TempDir tmp;
  PathContext context(tmp.path() / "program", tmp.path() / "user", tmp.path());
  // The file exists with longer content, so any part of it left behind after the export would show
  // in the comparison.
  tmp.write("user/bob/out.ksc", "old content that is longer than the new one\r\n");
  ExportScript("out.ksc", "bob", true, false, true, false, false, false, false, p, {}, context);
  EXPECT_EQ(test::ReadFileBytes(tmp.path() / "user/bob/out.ksc"), "#PATH walk {n}\r\n");
  // The first flag includes inherited entries, which is why "@oldvar" is written here.
  ExportScript("out.ksc", "bob", true, false, false, true, false, false, false, p, {}, context);
  EXPECT_EQ(test::ReadFileBytes(tmp.path() / "user/bob/out.ksc"), "#FUNC oldvar {1}\r\n");
}

TEST(ScriptExport, ValuesCannotBreakOutOfTheirBraces) {
  PrefData p;
  // It has one brace of each sort, but in the wrong order. Unescaped, the first would close the
  // value early and the text after the semicolon would be read as a command.
  p.SetAlias("@planted", "a} ;#echo x {b", std::string());
  // Without doubling, the final ~ would take the closing brace as text and leave the value open.
  p.SetAlias("@tail", "ends with ~", std::string());
  p.SetAlias("@nested", "{ok}", std::string("c}"));
  p.SetAlias("@twolines", "first\rsecond", std::string());
  p.SetAlias("@lf", "first\nsecond", std::string());
  p.SetAlias("split;name", "v", std::string());
  AddPlainTrigger(p, "x", "say hi\r\nquit", "");
  std::vector<std::string> warnings;
  ScopedWarningSink sink([&](const std::string& text) { warnings.push_back(text); });

  const std::string script = ExportScriptText(p, false, Everything());
  EXPECT_TRUE(BalancedLines(script, p.QuoteChar)) << script;
  // Three entries are written. The two values with a line break, the name containing the separator
  // and the trigger whose command has two lines are left out, with one warning for each.
  EXPECT_EQ(script,
            "#FUNC planted {a~} ;#echo x ~{b}\r\n"
            "#FUNC tail {ends with ~~}\r\n"
            // Braces that pair up stay as they are, so the value reads back
            // unchanged; the class's lone brace is escaped.
            "#FUNC nested {{ok}} {c~}}\r\n");
  // Left out, and said so.
  EXPECT_EQ(warnings.size(), 4u);
}

TEST(ScriptExport, KeywordsUseTheSettingsCommandCharacter) {
  PrefData p;
  // Only the character in effect is changed, and the keyword follows it.
  p.ComChar = '/';
  p.SetAlias("go", "north", std::string());
  ScriptExportKinds k;
  k.aliases = true;
  EXPECT_EQ(ExportScriptText(p, false, k), "/ALIAS go {north}\r\n");
}

}  // namespace
}  // namespace tessel
