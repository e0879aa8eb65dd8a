// The TinTin++ import: the line translation, the run over a script file
// with its error file, and a real session taking the translated settings.

#include "dialogs/model/tintin_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "session/headless/headless_session.h"
#include "session/language/com_defs.h"
#include "session/mud_form.h"
#include "tests/support/tempdir.h"

namespace tessel {
namespace {

// Loads the command definitions the translator and the sessions work with. The ReplaceAllText test
// further down is a plain TEST because it needs none of them.
class TinTinTest : public ::testing::Test {
 protected:
  // GoogleTest calls this once, before the first test of the suite, so the tests share one load.
  // The return value must be exactly 23, so a change to the definitions in that folder that alters
  // this result has to be carried over here.
  static void SetUpTestSuite() {
    ASSERT_EQ(LoadComDefs(std::filesystem::path(TESSEL_BINARY_DIR) / "frame"), 23);
  }
};

// Settings and a record of the lines the import ran.
struct ImportRig {
  // The import reads the command, separator, variable and parameter characters from these
  // settings, so a test that wants other characters sets them here before it builds the import.
  PrefData prefs;
  std::vector<std::string> executed;
  // The returned function captures this rig by address: the rig must outlive the import that holds
  // the function, and must not be moved in between. It only records, so no line changes the
  // settings.
  TinTinImport::Execute Execute() {
    return [this](const std::string& line) { executed.push_back(line); };
  }
};

// Starts from the defaults, so the slots not named here keep their usual characters. The four
// arguments share one type and the compiler won't notice a swap: the order is command, separator,
// variable, parameter.
SpecialChars Chars(char com, char sep, char var, char param) {
  SpecialChars chars = kDefaultSpecialChars;
  chars[kComChar] = com;
  chars[kSepChar] = sep;
  chars[kVarChar] = var;
  chars[kParamChar] = param;
  return chars;
}

// These two come as a pair, with the first line in which a numbered parameter of a pattern was
// turned into (*).
const std::string kPatternWarning1 = "You should examine all triggers and possibly replace";
const std::string kPatternWarning2 = "   patterns (*) with (%w) or (%d)";

// Renumbering is the subtle part: parameters are counted by their place in the pattern. In "{%2
// hits %1} {kill %1}" the %2 comes first and becomes parameter 1, the %1 comes second and becomes
// parameter 2, so the command ends up as "kill %2".
TEST_F(TinTinTest, TranslatesLinesAndRefusesWhatIsNotASetting) {
  struct Case {
    const char* line;
    SpecialChars chars;
    // The translation is expected even for a line that is not run, so a refusal does not cut the
    // replacements short.
    std::string text;
    // Run and problem are independent. An unmatched parameter gives both, a refused command only a
    // problem, and a blank line or a #nop comment neither.
    bool run;
    bool problem;
    // Compared as a whole and in order, so an empty list means that the line must give no warning
    // at all.
    std::vector<std::string> warnings;
  };
  const SpecialChars plain = kDefaultSpecialChars;
  // The order of the passes shows in the rows with clashing characters. With % as command and ; as
  // both separator and parameter character, "#sh h@%#alias" first becomes "#say h@%#alias", then
  // "%say h@%%alias", and last ";say h@;;alias". Reordering the passes changes these results.
  const std::vector<Case> cases = {
      // A pattern in parentheses from end to end is quoted, or the session
      // would take it for an expression.
      {"#ACTION {%1 tells you %2} {#showme %2}",
       plain,
       "#ACTION {\"(*) tells you (*)\"} {#say %2}",
       true,
       false,
       {kPatternWarning1, kPatternWarning2}},
      {"#action {%2 hits %1} {kill %1}",
       plain,
       "#action {\"(*) hits (*)\"} {kill %2}",
       true,
       false,
       {kPatternWarning1, kPatternWarning2}},
      {"#action {x} {y} {5}", plain, "#action {x} {y}", true, false, {}},
      {"#action {%1 arrives} {bow $1} {5}",
       plain,
       "#action {(*) arrives} {bow %1}",
       true,
       false,
       {kPatternWarning1, kPatternWarning2}},
      // A parameter the pattern never names keeps its number and is shown.
      {"#action {%1 hits} {kill %2}",
       plain,
       "#action {(*) hits} {kill %2}",
       true,
       true,
       {kPatternWarning1, kPatternWarning2, "%2 has no match in the pattern"}},
      // Wildcards of the newer syntax stay as they are.
      {"#action {%w tells you} {reply hi}",
       plain,
       "#action {%w tells you} {reply hi}",
       true,
       false,
       {}},
      // Flow control is not a setting: translated, not run.
      {"#if {$hp = 0} {quit}",
       Chars('#', ';', 'V', '%'),
       "#if {Vhp == 0} {quit}",
       false,
       true,
       {"Cannot translate #if commands"}},
      {"#system ls",
       plain,
       "#system ls",
       false,
       true,
       {"Cannot translate #system commands",
        "  Manually convert to file commands like #TYPE, #ERASE, etc if possible"}},
      {"#SYS rm -rf x",
       plain,
       "#SYS rm -rf x",
       false,
       true,
       {"Cannot translate #system commands",
        "  Manually convert to file commands like #TYPE, #ERASE, etc if possible"}},
      {"#WRITE x",
       plain,
       "#WRITE x",
       false,
       true,
       {"Too dangerous to translate #write commands.  Convert to #save manually"}},
      {"#Read x",
       plain,
       "#Read x",
       false,
       true,
       {"Too dangerous to translate #read commands.  Convert to #read or #load manually"}},
      {"#sh hello", plain, "#say hello", true, false, {}},
      {"#showme hello", plain, "#say hello", true, false, {}},
      // The replacements mind case; the command character is still mapped.
      {"#SHOWME hello",
       Chars('/', ';', '@', '%'),
       "/SHOWME hello",
       false,
       true,
       {"Cannot translate /SHOWME commands"}},
      {"#alias {k} {kill $target;kick}",
       Chars('/', '|', '$', '&'),
       "/alias {k} {kill $target|kick}",
       true,
       false,
       {}},
      {"#variable {hp} {$max}", plain, "#variable {hp} {@max}", true, false, {}},
      {"#highlight {red} {dragon}", plain, "#highlite {red} {dragon}", true, false, {}},
      {"#unaction {%1 hits}", plain, "#untrigger {%1 hits}", true, false, {}},
      // Each pass works on what the one before left: a "#" that became "%"
      // becomes the parameter character too, and the line is no command.
      {"#alias k {kill %1}",
       Chars('%', ';', '@', '&'),
       "&alias k {kill &1}",
       false,
       true,
       {"Text for the game is not sent during an import"}},
      // The same with the separator for the parameter character: the line
      // begins with a separator, which does not split there, so it has no
      // first word and would go to the game.
      {"#sh h@%#alias k {kill %1}",
       Chars('%', ';', '@', ';'),
       ";say h@;;alias k {kill ;1}",
       false,
       true,
       {"Text for the game is not sent during an import"}},
      // With a blank for the command character a line can translate to
      // nothing at all: nothing runs.
      {"#", Chars(' ', '%', 'v', '#'), " ", false, false, {}},
      {" ;", Chars('#', 's', 'h', '#'), " s", false, false, {}},
      {" ;#alias {k} {kill}",
       Chars('#', 'i', '@', '%'),
       " i#alias {k} {kill}",
       false,
       true,
       {"Text for the game is not sent during an import"}},
      {"kill orc",
       plain,
       "kill orc",
       false,
       true,
       {"Text for the game is not sent during an import"}},
      {"#alias {x} {y};say hi",
       plain,
       "#alias {x} {y};say hi",
       false,
       true,
       {"Text for the game is not sent during an import"}},
      {"#connect evil.example 23",
       plain,
       "#connect evil.example 23",
       false,
       true,
       {"Cannot translate #connect commands"}},
      {"#5 north", plain, "#5 north", false, true, {"Cannot translate #5 commands"}},
      {":other #alias {x} {y}",
       plain,
       ":other #alias {x} {y}",
       false,
       true,
       {"Text for the game is not sent during an import"}},
      // Values set at once may not call functions.
      {"#variable {x} {%ddeexec(prog,run)}",
       plain,
       "#variable {x} {%ddeexec(prog,run)}",
       false,
       true,
       {"Function calls are not translated"}},
      {"#showme %readall(1)",
       plain,
       "#say %readall(1)",
       false,
       true,
       {"Function calls are not translated"}},
      {"", plain, "", false, false, {}},
      {"   ", plain, "   ", false, false, {}},
      {"#nop just a comment", plain, "#nop just a comment", false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A new translator for each row, because it remembers having given the pattern warnings. A
    // shared one would give them for the first row only, and the later rows that expect them would
    // fail.
    TinTinTranslator translator(c.chars);
    TinTinLine out = translator.TranslateLine(c.line);
    EXPECT_EQ(out.text, c.text);
    EXPECT_EQ(out.run, c.run);
    EXPECT_EQ(out.problem, c.problem);
    EXPECT_EQ(out.warnings, c.warnings);
  }
}

// The memory lies in the translator, not in the line: both lines have a numbered parameter in the
// pattern, but only the first gets the pair of warnings. One translator per script therefore means
// one pair per script.
TEST_F(TinTinTest, PatternsAreWarnedAboutOncePerFile) {
  TinTinTranslator translator(kDefaultSpecialChars);
  EXPECT_EQ(translator.TranslateLine("#action {%1 hits} {flee}").warnings.size(), 2u);
  EXPECT_TRUE(translator.TranslateLine("#action {%1 misses} {cheer}").warnings.empty());
}

TEST(TinTinReplace, InsertedTextIsNotScannedAgain) {
  // Both original letters are doubled, giving "aaXaa". Since "aa" contains "a", a search that went
  // back over its own insertion would never end.
  std::string text = "aXa";
  ReplaceAllText(text, "a", "aa");
  EXPECT_EQ(text, "aaXaa");
  text = "#sh #sh";
  // The blank is part of the searched text, so the last "#sh", with nothing after it, stays as it
  // is.
  ReplaceAllText(text, "#sh ", "#say ");
  EXPECT_EQ(text, "#say #sh");
}

// One script goes through everything at once: mixed line ends, a blank line, a last line without a
// line break, three lines that run and four that are refused.
TEST_F(TinTinTest, ScriptRunsItsSettingsAndWritesTheOffendingLines) {
  test::TempDir dir;
  const auto script = dir.write("combat.tin",
                                "#ACTION {%1 tells you %2} {#showme %2}\r\n"
                                "#system ls\r\n"
                                "\r\n"
                                "#alias {k} {kill %1}\n"
                                "#WRITE x\n"
                                "#action {%2 hits %1} {kill %1}\n"
                                "say hello\n"
                                "#if {$hp = 0} {quit}");
  ImportRig rig;
  // V as the variable character turns the last line into "#if {Vhp == 0} {quit}", which makes it
  // easy to tell the translated line from the original in the error file.
  rig.prefs.SetEffectiveChars(Chars('#', ';', 'V', '%'));
  TinTinImport import(rig.prefs, rig.Execute());
  std::vector<int> lines;
  import.OnLine = [&](int n) { lines.push_back(n);
};
// Fatal on failure, because every check below reads the results of this run.
ASSERT_TRUE(import.ImportFile(script));

EXPECT_EQ(import.FileName(), "combat.tin");
EXPECT_EQ(import.ErrorFileName(), "combat.ERR");
// The blank third line counts too, so the numbers in the warnings agree with what an editor shows
// for the script.
EXPECT_EQ(import.LineNumber(), 8);
// The call with 0 comes ahead of the eight lines, one call more than there are lines.
EXPECT_EQ(lines, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
EXPECT_EQ(rig.executed, (std::vector<std::string>{"#ACTION {\"(*) tells you (*)\"} {#say %2}",
                                                  "#alias {k} {kill %1}",
                                                  "#action {\"(*) hits (*)\"} {kill %2}"}));
EXPECT_EQ(import.Warnings(),
          (std::vector<std::string>{
              "Line 1: You should examine all triggers and possibly replace",
              "Line 1:    patterns (*) with (%w) or (%d)",
              "Line 2: Cannot translate #system commands",
              "Line 2:   Manually convert to file commands like #TYPE, #ERASE, etc if possible",
              "Line 5: Too dangerous to translate #write commands.  Convert to #save manually",
              "Line 7: Text for the game is not sent during an import",
              "Line 8: Cannot translate #if commands",
          }));
EXPECT_EQ(import.WriteError(), "");
EXPECT_EQ(test::ReadFileBytes(dir.path() / "combat.ERR"),
          "#system ls\n#WRITE x\nsay hello\n#if {$hp = 0} {quit}\n");
}  // namespace

TEST_F(TinTinTest, EmptyScriptEmptiesTheErrorFile) {
  test::TempDir dir;
  const auto script = dir.write("empty.tin", "");
  // Without this older file the test would not show that the import replaces the contents even
  // when it has nothing to report.
  dir.write("empty.ERR", "left over from last time\n");
  ImportRig rig;
  TinTinImport import(rig.prefs, rig.Execute());
  ASSERT_TRUE(import.ImportFile(script));
  EXPECT_TRUE(import.Warnings().empty());
  EXPECT_TRUE(rig.executed.empty());
  ASSERT_TRUE(std::filesystem::exists(dir.path() / "empty.ERR"));
  EXPECT_EQ(test::ReadFileBytes(dir.path() / "empty.ERR"), "");
}

// A script that cannot be opened must leave no trace: no error file beside it, and no file name
// taken over.
TEST_F(TinTinTest, MissingScriptDoesNothing) {
  test::TempDir dir;
  ImportRig rig;
  TinTinImport import(rig.prefs, rig.Execute());
  EXPECT_FALSE(import.ImportFile(dir.path() / "none.tin"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "none.ERR"));
  EXPECT_EQ(import.FileName(), "");
}

TEST_F(TinTinTest, ManyTriggersAfterwardsAskToConsolidate) {
  test::TempDir dir;
  const auto script = dir.write("many.tin", "#alias {a} {b}\n#alias {c} {d}\n");
  // The limit lies between these two: 20 triggers are accepted in silence, 21 bring the advice.
  for (int count : {20, 21}) {
    SCOPED_TRACE(count);
    ImportRig rig;
    // The script holds only aliases and the rig only records lines, so the count must come from
    // the triggers already in the settings, not from what the script adds.
    for (int i = 0; i < count; ++i) rig.prefs.AddTrigger("pattern " + std::to_string(i));
    TinTinImport import(rig.prefs, rig.Execute());
    ASSERT_TRUE(import.ImportFile(script));
    // The advice comes after the last line and carries that line's number, here 2.
    if (count > 20)
      EXPECT_EQ(import.Warnings(), (std::vector<std::string>{
                                       "Line 2: You should consolidate your triggers to speed up "
                                       "operation"}));
    else
      EXPECT_TRUE(import.Warnings().empty());
  }
}

// The translated lines run in a real session: the settings arrive, and
// nothing of the script reaches the game.
TEST_F(TinTinTest, RealSessionTakesTheSettingsAndSendsNothing) {
  test::TempDir dir;
  const auto script = dir.write("real.tin",
                                "#alias {k} {kill %1;kick}\n"
                                "#action {%1 tells you %2} {#showme %2}\n"
                                "#variable {target} {orc}\n"
                                "#unalias {k2}\n"
                                "north\n"
                                "#alias {x} {y};south\n");
  // A full session, so the translated lines pass through the real command parser instead of being
  // recorded.
  HeadlessSession headless(FindComDefFile(std::filesystem::path(TESSEL_BINARY_DIR) / "frame"));
  TMUDForm& form = *headless.form;
  // The function holds a reference to the form, so the headless session has to outlive the import.
  TinTinImport import(form.Prefs(),
                      [&form](const std::string& line) { form.ExecuteCommand(line); });
  ASSERT_TRUE(import.ImportFile(script));

  Found<AliasRec> alias = form.Prefs().FindAlias("k");
  ASSERT_TRUE(alias.item);
  EXPECT_EQ(alias.item->Value, "kill %1;kick");
  // Variables are kept in the alias list under their name with @ in front, so "#variable {target}"
  // is looked up as "@target".
  Found<AliasRec> variable = form.Prefs().FindAlias("@target");
  ASSERT_TRUE(variable.item);
  EXPECT_EQ(variable.item->Value, "orc");
  std::vector<std::string> patterns;
  for (int i = 0; i < form.Prefs().Triggers.Count(); ++i)
    patterns.push_back(form.Prefs().Triggers.Get(i)->Pattern);
  // The whole list is compared, so an extra trigger would fail too. The quotes put around the
  // pattern by the translation are gone once the session has stored it.
  EXPECT_EQ(patterns, (std::vector<std::string>{"(*) tells you (*)"}));
  // The parameter is stored unexpanded; it gets its value only when the trigger fires.
  EXPECT_EQ(form.Prefs().Triggers.Get(0)->Command, "#say %2");
  EXPECT_FALSE(form.Prefs().Triggers.Get(0)->IsExpression);
  EXPECT_FALSE(form.Prefs().FindAlias("x").item);
  ASSERT_TRUE(headless.offline);
  // Had "north" or "south" been run, its text would have ended up in these bytes.
  EXPECT_EQ(headless.offline->bytes, "");
}

}  // namespace tessel
}  // namespace tessel
