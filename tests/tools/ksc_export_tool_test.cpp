/*
 * Builds settings in memory, writes them as a settings file and checks the script ksc-export makes
 * of it. One test compares the script with literal text. The other feeds it to run with --script
 * and --save and exports the saved file again, so that exporter and interpreter check each other.
 * Records are changed through the pointers that SetTrigger and Add hand out, which must happen
 * before WriteSettingsBytes takes its snapshot.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/key_names.h"
#include "core/mud_file.h"
#include "core/pref_data.h"
#include "core/records.h"
#include "tests/support/tempdir.h"
#include "tests/tools/run_tool.h"

namespace {

using tessel::test::RunTool;
using tessel::test::TempDir;

TEST(KscExportTool, PrintsTheScriptOfASettingsFile) {
  TempDir dir;
  tessel::PrefData p(nullptr, nullptr);
  // SetAlias takes three kinds of record, told apart by the first character of the name: go is
  // exported as #ALIAS, @hp as #FUNC and .home as #PATH.
  p.SetAlias("go", "north", std::string());
  p.SetAlias("@hp", "10", std::string("5"));
  p.SetAlias(".home", ".3n2e", std::string());
  // The value holds a carriage return. This variable is left out of the script and named on
  // standard error, while the run still ends with status 0.
  p.SetAlias("@bad", "two\rlines", std::string());
  tessel::TriggerRec* t = p.SetTrigger("You hit *", "kill", "combat").item;
  t->EnableOnLoad = false;
  // Add takes over the record and returns a plain pointer for filling it in, so b is not to be
  // deleted here.
  tessel::ButtonRec* b = p.Buttons.Add(std::make_unique<tessel::ButtonRec>());
  b->OffCaption = "Go";
  b->OnCommand = "north";
  auto file = dir.write("bob.mud", tessel::WriteSettingsBytes(p, true));

  auto result = RunTool({"ksc-export", file.string()});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "#ALIAS go {north}\r\n"
            // Loading puts a variable's class (its default) in effect.
            "#FUNC hp {5} {5}\r\n"
            "#PATH home {3n2e}\r\n"
            "#TRIGGER {You hit *} {kill} {combat} 517\r\n"
            "#BUTTON 1 {Go} {north} {} {} {} {} {} {} {} {} {} {} {} {} {} {} {}\r\n");
  EXPECT_NE(result.err.find("@bad"), std::string::npos) << result.err;

  auto missing = RunTool({"ksc-export", (dir.path() / "none.mud").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_FALSE(missing.err.empty());
}

// A settings file → its script → run into a fresh session → saved → the same
// script again: every kind survives the trip through the tools.
TEST(KscExportTool, TheScriptRunsBackIntoTheSameSettings) {
  TempDir dir;
  tessel::PrefData p(nullptr, nullptr);
  // The semicolon and the nested braces must come through the script as part of the value, not as
  // the end of the command.
  p.SetAlias("k", "kill %1;#echo {done}", std::string());
  p.SetAlias("@hp", "10", std::string());
  p.SetAlias(".home", ".3n2e", std::string());
  tessel::TriggerRec* t = p.SetTrigger("%1 tells you %2", "say hi %1", "chat").item;
  t->TrigOnTrig = false;
  tessel::TriggerRec* never = p.SetTrigger("never", "x", "").item;
  never->Enabled = never->EnableOnLoad = never->OnNewline = false;
  tessel::TriggerRec* alarm = p.SetTrigger("*5", "say tick", "timers").item;
  // SetTrigger makes an ordinary trigger; this flag, set afterwards, turns it into an alarm, as
  // IsExpression does for the next one.
  alarm->IsAlarm = true;
  tessel::TriggerRec* expression = p.SetTrigger("@hp > 1", "say big", "").item;
  expression->IsExpression = true;
  // An expression trigger keeps only its three low flags when defined.
  expression->TrigOnTrig = false;
  p.SetMacro(tessel::KeyCode("ctrl-f1"), tessel::kModifiersInKeyWord, "score");
  tessel::ButtonRec* b = p.Buttons.Add(std::make_unique<tessel::ButtonRec>());
  b->OffCaption = "Auto";
  b->OnCommand = "auto on";
  b->OnCaption = "Manual";
  b->OffCommand = "auto off";
  b->Variable = "auto";
  b->IsToggle = true;
  b->AutoPos = false;
  // Top and Left get different numbers, so that an exchange of the two on the way through the
  // script would change the second export.
  b->Top = 3;
  b->Left = 9;
  b->OnColor = 14;
  tessel::ButtonRec* gap = p.Buttons.Add(std::make_unique<tessel::ButtonRec>());
  gap->Separator = true;
  auto file = dir.write("a.mud", tessel::WriteSettingsBytes(p, true));

  auto first = RunTool({"ksc-export", file.string()});
  ASSERT_EQ(first.status, 0) << first.err;
  auto script = dir.write("a.ksc", first.out);
  const std::string saved = (dir.path() / "b.mud").string();
  auto run = RunTool({"run", "--script", script.string(), "--save", saved});
  ASSERT_EQ(run.status, 0) << run.err;
  // The script may only define things. A SEND line would mean that a command such as score or
  // north had been carried out while loading.
  EXPECT_EQ(run.out.find("SEND"), std::string::npos) << run.out;
  auto second = RunTool({"ksc-export", saved});
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.out, first.out);
  // Equal scripts would also result if both exports dropped the same record, so the second button,
  // the separator, is looked for by itself.
  EXPECT_NE(first.out.find("#BUTTON 2"), std::string::npos) << first.out;
}

}  // namespace
