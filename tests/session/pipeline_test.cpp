#include "session/language/pipeline.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/key_names.h"
#include "core/sys_vars.h"
#include "session/commands/dispatch.h"
#include "tests/session/session_rig.h"

namespace tessel {
namespace {

using test::SessionRig;
using Lines = std::vector<std::string>;

class Pipeline : public ::testing::Test {
 protected:
  static void TearDownTestSuite() { ProgramComDefs() = {}; }
  TMUDForm& s() { return rig.session(); }
  std::string Var(const std::string& name) { return s().Prefs().AliasValue("@" + name); }

  SessionRig rig;
};

TEST_F(Pipeline, LinesToTheGame) {
  struct Case {
    std::string line;
    std::string bytes;
  } cases[] = {
      {"n;;s", "n;s\r\n"},
      {"n;s", "n\r\ns\r\n"},
      {"say a~;b", "say a;b\r\n"},
      {"say hi ;)", "say hi ;)\r\n"},
      {"look;", "look\r\n"},
      {";look", ";look\r\n"},
      {"say {a;b}", "say {a;b}\r\n"},
      {"say @hp", "say 5\r\n"},
      // In double quotes: sent as it stands, not split and not expanded.
      {"\"say hi;there @hp\"", "say hi;there @hp\r\n"},
      {"'say @hp'", "say @hp\r\n"},
      // A trailing QuoteChar holds the line end back; an escaped one is sent.
      {"say hi~", "say hi"},
      {"say hi~~", "say hi~\r\n"},
      {"##note", ""},
      {".", ".\r\n"},
      {"a-b=1", "a-b=1\r\n"},
      // Byte 255 is telnet's command byte: as data it goes out twice.
      {"say \xff!", "say \xff\xff!\r\n"},
  };
  s().Prefs().SetAlias("@hp", "5", AliasClass(""));
  for (const Case& c : cases) {
    rig.ClearSent();
    rig.Run(c.line);
    EXPECT_EQ(rig.Bytes(), c.bytes) << c.line;
  }
}

TEST_F(Pipeline, CommentsLeaveTheLastCommandAlone) {
  rig.Run("n;e");
  PrefData& p = s().Prefs();
  EXPECT_EQ(GetSysVar(kSysLastCom, p), "e");
  EXPECT_EQ(GetSysVar(kSysLastCom2, p), "n");
  EXPECT_EQ(GetSysVar(kSysLastInput, p), "n;e");
  rig.Run("##note");
  EXPECT_EQ(GetSysVar(kSysLastCom, p), "e");
}

TEST_F(Pipeline, RepeatCounts) {
  rig.Run("#3 {say %repeatnum;e}");
  EXPECT_EQ(rig.Sent(), (Lines{"say 1", "e", "say 2", "e", "say 3", "e"}));
  EXPECT_FALSE(s().Prefs().InLoop);
  rig.ClearSent();
  // Three digits are a command word, not a count.
  rig.Run("#100 n");
  EXPECT_EQ(rig.Sent(), Lines{});
}

TEST_F(Pipeline, Assignments) {
  struct Case {
    std::string line;
    std::string name, value;  // the variable set, or none
    std::string sent;
  } cases[] = {
      {"hp=100", "hp", "100", ""},    {"hp = 100", "hp", "100", ""},
      {"max=@hp", "max", "100", ""},  {"my_var2=x y", "my_var2", "x y", ""},
      {"a-b=1", "", "", "a-b=1\r\n"}, {"'q=1'", "", "", "q=1\r\n"},
  };
  for (const Case& c : cases) {
    rig.ClearSent();
    rig.Run(c.line);
    EXPECT_EQ(rig.Bytes(), c.sent) << c.line;
    if (!c.name.empty()) {
      EXPECT_EQ(Var(c.name), c.value) << c.line;
    }
  }
  // Assignments keep the variable's class.
  s().Prefs().SetAlias("@cls", "1", AliasClass("stats"));
  rig.Run("cls=2");
  EXPECT_EQ(s().Prefs().FindAlias("@cls").item->Class, "stats");
  EXPECT_EQ(Var("cls"), "2");

  s().Prefs().AssignSyntax = false;
  rig.ClearSent();
  rig.Run("hp=7;hp = 8");
  EXPECT_EQ(rig.Sent(), (Lines{"hp=7", "hp = 8"}));
  EXPECT_EQ(Var("hp"), "100");
}

TEST_F(Pipeline, StoredValuesKeepTheirEscapes) {
  rig.Run("#var hp 10");
  // A variable keeps its value as command text, with what was escaped in it
  // still escaped, and reads as that text wherever it is used.
  struct Case {
    std::string line;  // sets @v
    std::string stored;
    std::string said;  // what "say @v" sends
  } cases[] = {
      {"#var v {a~;b ~@hp}", "a~;b ~@hp", "say a;b @hp"},
      {"#set v a~;b ~@hp", "a~;b ~@hp", "say a;b @hp"},
      {"v = a~;b ~@hp", "a~;b ~@hp", "say a;b @hp"},
      {"#var v {@hp and ~%hp}", "10 and ~%hp", "say 10 and %hp"},
      // A doubled lead still stores a reference for later.
      {"#var v {@@hp}", "@hp", "say 10"},
      {"#var v {[1+1] ~[1+1~]}", "2 ~[1+1~]", "say 2 [1+1]"},
      // The matcher's characters quoted: kept for patterns, plain when sent.
      {"#var v {a~*b ~(x~) ~| ~$ a*b}", "a~*b ~(x~) ~| ~$ a*b", "say a*b (x) | $ a*b"},
  };
  for (const Case& c : cases) {
    rig.Run(c.line);
    EXPECT_EQ(Var("v"), c.stored) << c.line;
    rig.ClearSent();
    rig.Run("say @v");
    EXPECT_EQ(rig.Sent(), Lines{c.said}) << c.line;
  }
  rig.Run("#var v {a~;b ~@hp}");
  rig.ClearSent();
  rig.Run("say %len(@v) %upper(@v) [%len(@v)+1]");
  EXPECT_EQ(rig.Sent(), Lines{"say 7 A;B @HP 8"});
}

TEST_F(Pipeline, MacroAssignments) {
  rig.Run("<F1> = kill orc");
  int pos = s().Prefs().FindMacro(KeyCode("F1"), kModifiersInKeyWord);
  ASSERT_GE(pos, 0);
  EXPECT_EQ(s().Prefs().MacroCommands.Get(pos), "kill orc");
  // A key that cannot carry a macro, and a key name that names no key.
  rig.Run("<A> = x;<NOSUCHKEY> = y");
  EXPECT_EQ(rig.prompts.calls, (Lines{"MessageBox Cannot assign a macro to this key",
                                      "MessageBox Cannot assign a macro to this key"}));
  EXPECT_EQ(s().Prefs().MacroKeys.Count(), 1);
}

TEST_F(Pipeline, AliasesWithParameters) {
  rig.Run("#alias k {kill %1}");
  rig.Run("k orc;k orc 2");
  EXPECT_EQ(rig.Sent(), (Lines{"kill orc", "kill orc 2"}));
  // A typed word that expands to a variable reference is not an alias name.
  rig.Run("#alias @x {say no}");
  rig.ClearSent();
  rig.Typed("@x");
  EXPECT_EQ(rig.Sent(), Lines{"@x"});
}

TEST_F(Pipeline, SelfCallingAliasEndsWithOneMessageAndTheLineGoesOn) {
  rig.Run("#alias a {say x;a}");
  rig.Run("a;look");
  Lines expected(7, "say x");
  expected.push_back("look");
  EXPECT_EQ(rig.Sent(), expected);
  EXPECT_EQ(rig.prompts.calls, Lines{"MessageBox Infinite loop detected in command parsing"});

  // Doubling at every level: one message for the line, not one per path.
  rig.prompts.calls.clear();
  rig.ClearSent();
  rig.Run("#alias b {b;b}");
  rig.Run("b;look");
  EXPECT_EQ(rig.Sent(), Lines{"look"});
  EXPECT_EQ(rig.prompts.calls.size(), 1u);

  // The next line has its budget again.
  rig.prompts.calls.clear();
  rig.Run("a");
  EXPECT_EQ(rig.prompts.calls.size(), 1u);
}

// A condition command that always runs its command, through a nested
// ExecuteCommand as the real one does.
class NestedPipeline : public Pipeline {
 protected:
  void SetUp() override {
    Pipeline::SetUp();
    previous =
        ProgramCommands().Set("if", [](CommandContext& c) { c.session.ExecuteCommand(c.Tail(2)); });
  }
  void TearDown() override { ProgramCommands().Set("if", previous); }
  CommandHandler previous;
};

TEST_F(NestedPipeline, RecursionThroughACommandEndsWithTheChainsBudget) {
  rig.Run("#alias a {#if 1 {a};say x}");
  rig.Run("a;look");
  ASSERT_FALSE(rig.Sent().empty());
  EXPECT_EQ(rig.Sent().back(), "look");
  EXPECT_EQ(rig.prompts.calls, Lines{"MessageBox Infinite loop detected in command parsing"});
  // A repeat inside the runaway alias does not refill the budget.
  rig.prompts.calls.clear();
  rig.ClearSent();
  rig.Run("#alias r {#2 {r}}");
  rig.Run("r;look");
  EXPECT_EQ(rig.Sent(), Lines{"look"});
  EXPECT_EQ(rig.prompts.calls.size(), 1u);
}

TEST_F(NestedPipeline, NestedLinesKeepTheRememberedFocus) {
  rig.Add("second");
  rig.Run("2:#if 1 {say hi};look");
  EXPECT_EQ(rig.Sent(0), Lines{});
  EXPECT_EQ(rig.Sent(1), (Lines{"say hi", "look"}));
}

TEST_F(Pipeline, FocusPrefixes) {
  TMUDForm& second = rig.Add("second");
  TMUDForm& sub = rig.Add("third");
  sub.MainWindow = &s();
  RecordingView view;
  second.SetView(&view);
  struct Case {
    std::string line;
    Lines first, second, third;
  } cases[] = {
      {"2:look;score", {}, {"look", "score"}, {}},
      {":2:look;score", {"score"}, {"look"}, {}},
      // Every session that is not a sub-window.
      {":look", {"look"}, {"look"}, {}},
      {"*:look", {"look"}, {"look"}, {}},
      {"2:look;::score;x", {"score", "x"}, {"look"}, {}},
      {"2,3:look", {}, {"look"}, {"look"}},
      {"sec:look", {}, {"look"}, {}},
      // The colon comes after a blank: no focus prefix.
      {"say 2:look", {"say 2:look"}, {}, {}},
      // A name that finds no session loses the command, and the rest of
      // the line follows the remembered name.
      {"9:look;x", {}, {}, {}},
  };
  for (const Case& c : cases) {
    rig.ClearSent();
    rig.Run(c.line);
    EXPECT_EQ(rig.Sent(0), c.first) << c.line;
    EXPECT_EQ(rig.Sent(1), c.second) << c.line;
    EXPECT_EQ(rig.Sent(2), c.third) << c.line;
  }
  // The switching form raises the session it runs in.
  view.calls.clear();
  rig.Run("2:look");
  EXPECT_EQ(view.calls, Lines{"ShowAndRaise"});
  view.calls.clear();
  rig.Run(":2:look");
  EXPECT_EQ(view.calls, Lines{});
  // A remembered focus lasts for one line only.
  rig.ClearSent();
  rig.Run("2:look");
  rig.Run("x");
  EXPECT_EQ(rig.Sent(0), Lines{"x"});
  second.SetView(nullptr);
}

TEST_F(Pipeline, HistoryRecall) {
  rig.frame.history = {"say newest", "say older", "kill orc"};
  struct Case {
    std::string line;
    Lines sent;
  } cases[] = {
      {"!!", {"say newest"}}, {"!2", {"say older"}},
      {"!3", {"kill orc"}},   {"!4", {}},
      {"!ki", {"kill orc"}},  {"!", {}},
  };
  for (const Case& c : cases) {
    rig.ClearSent();
    rig.Run(c.line);
    EXPECT_EQ(rig.Sent(), c.sent) << c.line;
  }
}

TEST_F(Pipeline, Recording) {
  s().RecordOn = true;
  rig.Run("n;#record;e~;x;");  // the recording command itself is not kept
  // An empty command (all of it a focus prefix) is recorded as a bare CR.
  rig.Run("::");
  EXPECT_EQ(s().RecordedText, "n;e~;x;#CR");
  // While the game echoes (a password prompt), typed lines are not kept.
  s().RecordedText.clear();
  s().ServerEcho = true;
  rig.Typed("secret");
  rig.Run("w");
  EXPECT_EQ(s().RecordedText, "w");
}

TEST_F(Pipeline, ParsingSwitchedOffSendsTypedLinesWhole) {
  s().Prefs().ParseCommands = false;
  rig.Typed("n;s @x");
  EXPECT_EQ(rig.Sent(), Lines{"n;s @x"});
  rig.ClearSent();
  rig.Run("n;s");
  EXPECT_EQ(rig.Sent(), (Lines{"n", "s"}));
}

TEST_F(Pipeline, AbortStopsTheRestOfTheLine) {
  CommandHandler previous =
      ProgramCommands().Set("abort", [](CommandContext& c) { c.session.Frame().SetAbort(true); });
  rig.Run("x;#abort;y");
  EXPECT_EQ(rig.Sent(), Lines{"x"});
  EXPECT_FALSE(rig.frame.abort);
  // An abort inside a repeat or an alias stops the whole line.
  rig.ClearSent();
  rig.Run("#3 {x;#abort};y");
  EXPECT_EQ(rig.Sent(), Lines{"x"});
  rig.ClearSent();
  rig.Run("#alias stop {x;#abort};stop;y");
  EXPECT_EQ(rig.Sent(), Lines{"x"});
  EXPECT_FALSE(rig.frame.abort);
  rig.Run("z");
  EXPECT_EQ(rig.Sent(), (Lines{"x", "z"}));
  ProgramCommands().Set("abort", previous);
}

TEST_F(Pipeline, EventAliasesRunOnlyWithAValue) {
  s().Prefs().SetAlias("atconnect", "say hello;look", AliasClass(""));
  s().Prefs().SetAlias("atexit", "", AliasClass(""));
  s().TypedInput = true;
  s().RunEventAlias("atconnect");
  s().RunEventAlias("atexit");
  s().RunEventAlias("atdisconnect");
  EXPECT_TRUE(s().TypedInput);
  EXPECT_EQ(rig.Sent(), (Lines{"say hello", "look"}));
}

TEST_F(Pipeline, ArgumentsArePreparedByTheirTypes) {
  // "echo" takes String words: expanded, and their escapes decoded.
  std::vector<std::string> seen;
  CommandHandler previous = ProgramCommands().Set("echo", [&](CommandContext& c) {
    seen = {c.Word(0), c.Word(1), c.Word(2), c.Tail(1)};
  });
  s().Prefs().SetAlias("@hp", "5", AliasClass(""));
  rig.Run("#echo {hp @hp} a~;b");
  EXPECT_EQ(seen, (Lines{"{hp @hp} a\x02"
                         "b",
                         "hp 5", "a;b", "hp 5 a;b"}));
  ProgramCommands().Set("echo", previous);
}

}  // namespace
}  // namespace tessel

namespace tessel {
namespace {

TEST_F(Pipeline, ACommandThatThrowsLeavesTheNextLineWhole) {
  CommandHandler previous = ProgramCommands().Set(
      "echo", [](CommandContext&) -> void { throw std::runtime_error("broken"); });
  EXPECT_THROW(rig.Run("#alias a {#echo x};a"), std::runtime_error);
  ProgramCommands().Set("echo", previous);
  EXPECT_EQ(ProgramPipelineState().ExecuteDepth, 0);
  EXPECT_EQ(ProgramPipelineState().ParseDepth, 0);
  rig.Run("#alias b {say x;b}");
  rig.Run("b");
  EXPECT_EQ(rig.Sent().size(), 7u);
}

}  // namespace
}  // namespace tessel

namespace tessel {
namespace {

TEST_F(Pipeline, ACommandMayCloseItsSessionMidLine) {
  EngineServices services;
  services.frame = &rig.frame;
  services.prompts = &rig.prompts;
  auto doomed = std::make_unique<TMUDForm>(services, std::make_unique<OfflineConnection>());
  SessionRig::LoadDefaults(*doomed);
  CommandHandler previous = ProgramCommands().Set("echo", [&](CommandContext&) { doomed.reset(); });
  // Closed inside an alias inside a repeat inside a walk step.
  doomed->ExecuteCommand("#alias n {#echo x;say y}");
  doomed->ExecuteCommand("#3 {.3n;say z};look");
  EXPECT_EQ(doomed, nullptr);
  EXPECT_EQ(ProgramPipelineState().ExecuteDepth, 0);
  EXPECT_EQ(ProgramPipelineState().ParseDepth, 0);
  ProgramCommands().Set("echo", previous);
  // The other sessions go on.
  rig.Run("look");
  EXPECT_EQ(rig.Sent(), Lines{"look"});
}

}  // namespace
}  // namespace tessel

namespace tessel {
namespace {

TEST_F(Pipeline, MacroListing) {
  s().MacroCommand("", "");
  rig.Run("<F1> = kill orc;<CTRL-F2> = \"flee\"");
  s().MacroCommand("", "");
  EXPECT_EQ(rig.Messages(), (Lines{"no macros", "Macros:", "F1                  kill orc",
                                   "CTRL-F2             flee"}));
}

TEST_F(Pipeline, ASubWindowSendsThroughItsMainWindow) {
  TMUDForm& sub = rig.Add("sub");
  sub.MainWindow = &s();
  rig.frame.current = &sub;
  rig.Run("look", 1);
  EXPECT_EQ(rig.Sent(0), Lines{"look"});
  EXPECT_EQ(rig.Sent(1), Lines{});
  // Not while another window is the active one.
  rig.frame.current = &s();
  rig.Run("look", 1);
  EXPECT_EQ(rig.Sent(1), Lines{"look"});
}

}  // namespace
}  // namespace tessel
