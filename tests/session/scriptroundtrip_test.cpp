/*
 * Checks that the script export and the script runner are inverses. Each test fills the settings
 * of a source session, turns them into script text with ExportScriptText, writes that to a
 * temporary file and runs it with RunScriptFile against the settings of a second session. The two
 * sets are then compared, and the target session must have sent nothing, because a settings script
 * may define commands but not run them. The first test covers aliases and variables whose text
 * could break out of its quoting; the second covers every kind and also exports the result again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/key_names.h"
#include "core/load_order.h"
#include "core/pref_data.h"
#include "core/records.h"
#include "core/script_export.h"
#include "tests/session/session_rig.h"
#include "tests/support/tempdir.h"

namespace tessel {
namespace {

using test::SessionRig;

// Flattens the aliases to name=value|class strings in list order, so comparing two results checks
// position as well as content. An empty class leaves the bar at the end, as in "go=north;east|".
std::vector<std::string> AliasList(const PrefData& p) {
  std::vector<std::string> out;
  for (int i = 0; i < p.Aliases.Count(); ++i) {
    const AliasRec* a = p.Aliases.Get(i);
    out.push_back(a->Name + "=" + a->Value + "|" + a->Class);
  }
  return out;
}

// Settings written as a script and run in a fresh session come back as they
// were; a value holding braces and a command separator stays one value and
// runs nothing.
TEST(ScriptRoundTrip, ExportedSettingsRunBackIntoAFreshSession) {
  test::TempDir tmp;
  SessionRig source;
  PrefData& from = source.session().Prefs();
  from.SetAlias("go", "north;east", std::string());
  from.SetAlias("k", "kill %1", std::string());
  from.SetAlias("@hp", "10", std::string("stats"));
  // Set between plain braces this would read {a} ;#echo pwned {b}: the value would end after "a"
  // and the rest would run as a command of its own.
  from.SetAlias("@planted", "a} ;#echo pwned {b", std::string());

  ScriptExportKinds kinds;
  kinds.aliases = kinds.variables = true;
  const std::filesystem::path file = tmp.write("out.ksc", ExportScriptText(from, false, kinds));

  SessionRig target;
  PrefData& to = target.session().Prefs();
  // A fresh session may already hold aliases, so the count is checked below as growth by the four
  // set here, not as a total.
  const std::vector<std::string> before = AliasList(to);
  RunScriptFile(file.string(), to);

  std::vector<std::string> got = AliasList(to);
  for (const char* entry : {"go=north;east|", "k=kill %1|", "@hp=10|stats"}) {
    EXPECT_NE(std::find(got.begin(), got.end(), entry), got.end()) << entry;
  }
  // The planted value is one variable (its braces kept escaped), and the
  // script made nothing else.
  const AliasRec* planted = to.FindAlias("@planted").item;
  ASSERT_NE(planted, nullptr);
  // Only a fragment is looked for, since the escaped braces make the stored text differ from the
  // one that was set.
  EXPECT_NE(planted->Value.find("pwned"), std::string::npos);
  EXPECT_EQ(got.size(), before.size() + 4);
  EXPECT_TRUE(target.Sent().empty());
  // An #echo that ran would send nothing to the game, so the messages have to be searched as well.
  for (const std::string& message : target.Messages()) {
    EXPECT_EQ(message.find("pwned"), std::string::npos) << message;
  }
}

// Every kind the export writes, field by field: settings made directly (not
// through the commands) → script → run into fresh settings.
TEST(ScriptRoundTrip, EveryKindComesBackFieldByField) {
  test::TempDir tmp;
  SessionRig source;
  PrefData& from = source.session().Prefs();
  // The list and its index are separate members and are cleared together; an index left behind
  // would still describe the removed entries.
  from.Aliases.Clear();
  from.AliasIndex.clear();
  from.SetAlias("k", "kill %1", std::string());
  from.SetAlias("go", "north;east", std::string());
  from.SetAlias("@v", "@other;x", std::string("stats"));
  from.SetAlias("@plain", "12", std::string());
  from.SetAlias(".home", ".3n2e", std::string());
  // Takes the ten options as bits of one number, so 519 is 512 + 4 + 2 + 1: TrigOnTrig, OnNewline,
  // EnableOnLoad and Enabled. A failed ASSERT_NE leaves only this lambda; the test itself goes on.
  auto trigger = [&from](const std::string& pattern, const std::string& command,
                         const std::string& cls, int flags) {
    TriggerRec* t = from.SetTrigger(pattern, command, cls).item;
    ASSERT_NE(t, nullptr);
    t->Enabled = flags & 1;
    t->EnableOnLoad = flags & 2;
    t->OnNewline = flags & 4;
    t->IsAlarm = flags & 8;
    t->IsExpression = flags & 16;
    t->DisableOnLoad = flags & 32;
    t->OnPrompt = flags & 64;
    t->CaseSensitive = flags & 128;
    t->Verbatim = flags & 256;
    t->TrigOnTrig = flags & 512;
  };
  trigger("%1 tells you %2", "say hi %1", "chat", 519);
  trigger("never*", "x", "", 0);
  trigger("all {flags}*", "y;z", "c2", 999);  // every bit but alarm and expression
  // 23 is 16 + 4 + 2 + 1, an expression trigger; 527 below has 8 in place of 16 and adds 512, an
  // alarm.
  trigger("@hp > 1", "say big", "", 23);
  trigger("*5", "say tick", "timers", 527);
  trigger("(*):00", "say %1 o'clock", "", 1023);
  from.SetMacro(KeyCode("f5"), kModifiersInKeyWord, "look");
  from.SetMacro(KeyCode("ctrl-f1"), kModifiersInKeyWord, "score;inv");
  from.SetMacro(KeyCode("shift-alt-x"), kModifiersInKeyWord, "#echo {x}");
  auto button = [&from](int pos) {
    auto b = std::make_unique<ButtonRec>();
    // The pointer is taken before the move, because the list then owns the record and b can no
    // longer be used to fill it in.
    ButtonRec* raw = b.get();
    from.Buttons.Store(pos, std::move(b));
    return raw;
  };
  ButtonRec* push = button(0);
  push->OffCaption = "Flee";
  push->OnCommand = "flee;rest";
  ButtonRec* toggle = button(1);
  toggle->OffCaption = "Auto @hp";
  toggle->OnCommand = "auto on";
  toggle->OnCaption = "Manual";
  toggle->OffCommand = "auto off";
  toggle->Variable = "auto";
  // Has to come back as this text, not as the result of evaluating it.
  toggle->Value = "@auto > 0";
  toggle->Bitmap = "pics\\a.bmp";
  toggle->IsToggle = true;
  toggle->AutoSize = false;
  toggle->Width = 80;
  toggle->Height = 30;
  toggle->AutoPos = false;
  toggle->Top = 5;
  toggle->Left = 7;
  toggle->OffColor = 12;
  toggle->OnColor = 142;
  toggle->Margin = 2;
  ButtonRec* separator = button(2);
  separator->Separator = true;
  separator->Width = 8;

  ScriptExportKinds kinds;
  kinds.aliases = kinds.variables = kinds.paths = kinds.triggers = kinds.macros = kinds.buttons =
      true;
  const std::string script = ExportScriptText(from, true, kinds);
  const std::filesystem::path file = tmp.write("all.ksc", script);

  SessionRig target;
  PrefData& to = target.session().Prefs();
  // AliasList is compared whole further down, so aliases the target session started with would
  // make it fail.
  to.Aliases.Clear();
  to.AliasIndex.clear();
  RunScriptFile(file.string(), to);
  EXPECT_TRUE(target.Sent().empty()) << script;

  EXPECT_EQ(AliasList(to), AliasList(from)) << script;
  // Fatal on a mismatch, because the loop indexes both lists by the source's count and
  // dereferences what it gets.
  ASSERT_EQ(to.Triggers.Count(), from.Triggers.Count()) << script;
  for (int i = 0; i < from.Triggers.Count(); ++i) {
    const TriggerRec& a = *from.TriggerAt(i);
    const TriggerRec& b = *to.TriggerAt(i);
    EXPECT_EQ(b.Pattern, a.Pattern);
    EXPECT_EQ(b.Command, a.Command) << a.Pattern;
    EXPECT_EQ(b.Class, a.Class) << a.Pattern;
    EXPECT_EQ(TriggerOptionNumber(b), TriggerOptionNumber(a)) << a.Pattern;
  }
  ASSERT_EQ(to.MacroKeys.Count(), from.MacroKeys.Count());
  for (int i = 0; i < from.MacroKeys.Count(); ++i) {
    EXPECT_EQ(to.MacroCode(i), from.MacroCode(i));
    EXPECT_EQ(to.MacroCommands.Get(i), from.MacroCommands.Get(i));
  }
  ASSERT_EQ(to.Buttons.Count(), from.Buttons.Count());
  for (int i = 0; i < from.Buttons.Count(); ++i) {
    const ButtonRec& a = *from.Buttons.Get(i);
    const ButtonRec* b = to.Buttons.Get(i);
    ASSERT_NE(b, nullptr) << i;
    EXPECT_EQ(b->OffCaption, a.OffCaption) << i;
    EXPECT_EQ(b->OnCommand, a.OnCommand) << i;
    EXPECT_EQ(b->OnCaption, a.OnCaption) << i;
    EXPECT_EQ(b->OffCommand, a.OffCommand) << i;
    EXPECT_EQ(b->Value, a.Value) << i;
    EXPECT_EQ(b->Variable, a.Variable) << i;
    EXPECT_EQ(b->Bitmap, a.Bitmap) << i;
    EXPECT_EQ(b->IsToggle, a.IsToggle) << i;
    EXPECT_EQ(b->AutoSize, a.AutoSize) << i;
    EXPECT_EQ(b->AutoPos, a.AutoPos) << i;
    // Sizes count only where the source fixes them, as the toggle does with 80 by 30; an automatic
    // size may differ without failing. The position below is treated the same way.
    if (!a.AutoSize) {
      EXPECT_EQ(b->Width, a.Width) << i;
      EXPECT_EQ(b->Height, a.Height) << i;
    }
    if (!a.AutoPos) {
      EXPECT_EQ(b->Top, a.Top) << i;
      EXPECT_EQ(b->Left, a.Left) << i;
    }
    EXPECT_EQ(b->OffColor, a.OffColor) << i;
    EXPECT_EQ(b->OnColor, a.OnColor) << i;
    EXPECT_EQ(b->Separator, a.Separator) << i;
    EXPECT_EQ(b->Margin, a.Margin) << i;
  }
  // And the script the fresh settings export is the same text.
  EXPECT_EQ(ExportScriptText(to, true, kinds), script);
}

}  // namespace
}  // namespace tessel
