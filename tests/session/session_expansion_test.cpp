#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/matcher.h"
#include "core/sys_vars.h"
#include "session/functions/functions.h"
#include "session/language/com_defs.h"
#include "session/language/expansion.h"
#include "session/language/expression.h"
#include "session/mud_form.h"
#include "tests/doubles/fake_services.h"

namespace tessel {
namespace {

// A real session: its settings, its terminal and the program's definitions.
class SessionExpansionTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(LoadComDefs(std::filesystem::path(TESSEL_BINARY_DIR) / "frame"), 23);
    ProgramExpressionState() = {};
    InitPatternUnit();
  }
  void TearDown() override {
    for (auto& [number, handler] : saved) ProgramFunctions().Set(number, std::move(handler));
    ProgramComDefs() = {};
    ProgramExpressionState() = {};
  }
  void Install(int number, FunctionHandler handler) {
    saved.emplace_back(number, ProgramFunctions().Set(number, std::move(handler)));
  }
  void Var(const std::string& name, const std::string& value) {
    session.Prefs().SetAlias("@" + name, value, "");
  }

  FakeFrame frame;
  FakePrompts prompts;
  EngineServices services{&frame, &prompts};
  TMUDForm session{services};
  std::vector<std::pair<int, FunctionHandler>> saved;
};

TEST_F(SessionExpansionTest, VariablesAndSystemVariablesOfTheSettings) {
  Var("hp", "10");
  EXPECT_EQ(session.EvaluateExpression("@hp*2+1", true), "21");
  EXPECT_EQ(session.ExpandText("say @hp", kExpandValues), "say 10");
  EXPECT_EQ(session.ExpandText("%e[1;31m", kExpandValues), "\x1b[1;31m");
  SetSysVar(kSysLine, "You see @hp", session.Prefs());
  EXPECT_EQ(session.ExpandText("[%line]", kExpandValues, /*plain=*/true), "You see @hp");
  // For the command pipeline the value stays plain text: its "@" comes
  // escaped, as the code the pipeline decodes before it sends.
  EXPECT_EQ(session.ExpandText("[%line]", kExpandValues), "You see \x03hp");
  EXPECT_TRUE(session.EvaluateCondition("{@hp > 5}"));

  // The session's own characters apply.
  session.Prefs().VarChar = '$';
  session.Prefs().SetAlias("$mp", "3", "");
  EXPECT_EQ(session.ExpandText("$mp @hp", kExpandValues), "3 @hp");
}

TEST_F(SessionExpansionTest, FunctionArgumentsArePreparedByTheirTypes) {
  // left: a String argument and an Expression argument.
  std::vector<std::string> seen;
  Install(80, [&](FunctionContext& c) {
    seen = c.args;
    return c.Arg(1).substr(0, static_cast<std::size_t>(ExprLooseInt(c.Arg(2))));
  });
  Var("a", "xyz");
  EXPECT_EQ(session.ExpandText("<%left(@a,1+1)>!", kExpandValues), "xy!");
  EXPECT_EQ(seen, (std::vector<std::string>{"", "xyz", "2"}));
  EXPECT_EQ(session.EvaluateExpression("%left(@a,1)+1", true), "x1");

  // The third type serves the third argument and every one after it.
  Install(31, [&](FunctionContext& c) {
    seen = c.args;
    return std::string("copied");
  });
  EXPECT_EQ(session.ExpandText("%copy(@a,1+1,2*2,3+3)", kExpandValues), "copied");
  EXPECT_EQ(seen, (std::vector<std::string>{"", "xyz", "2", "4", "6"}));

  // A command's name used as a function keeps its call as written.
  EXPECT_EQ(session.ExpandText("%beep() and %play(x)", kExpandValues), "%beep() and %play(x)");
  EXPECT_EQ(session.ExpandText("%variable(1)", kExpandValues), "%variable(1)");
}

TEST_F(SessionExpansionTest, SelectedTextComesFromTheWindowOrTheInputLine) {
  frame.inputText = "kill orc";
  EXPECT_EQ(session.ExpandText("%selected", kExpandValues), "kill orc");
  frame.inputSelection = "orc";
  EXPECT_EQ(session.ExpandText("%selected", kExpandValues), "orc");
  session.UserOut().WriteBuf("an old troll\r\n");
  session.UserOut().StartSelection({3, 0});
  session.UserOut().ExtendSelection({6, 0});
  ASSERT_TRUE(session.UserOut().HasSelection());
  EXPECT_EQ(session.ExpandText("%selected", kExpandValues), session.UserOut().GetSelText());
  EXPECT_EQ(session.UserOut().GetSelText(), "old");
  session.UserOut().SetRightClickPos({8, 0});
  EXPECT_EQ(session.ExpandText("%selword|%selline", kExpandValues), "troll|an old troll");
}

TEST_F(SessionExpansionTest, MatchOperatorFillsTheSessionsCaptures) {
  EXPECT_EQ(session.EvaluateExpression("\"%1 tells you %2\" =~ \"Bob tells you hi\"", true), "1");
  ASSERT_GE(session.CapturedParams.size(), 3u);
  EXPECT_EQ(session.CapturedParams[1], "Bob");
  EXPECT_EQ(session.CapturedParams[2], "hi");
  EXPECT_EQ(ProgramExpressionState().captureCount, 2);
  EXPECT_EQ(session.EvaluateExpression("\"b*\" =~ \"ABC\"", true), "2");  // any case
}

TEST_F(SessionExpansionTest, EveryCommandLineStartsWithFreshBudgets) {
  Var("x", "@x+1");
  session.EvaluateExpression("@x", true);
  EXPECT_TRUE(ProgramExpressionState().depthSpent);
  EXPECT_EQ(session.EvaluateExpression("1+2", true), "");
  session.ExecuteCommand("look");
  EXPECT_EQ(session.EvaluateExpression("1+2", true), "3");
}

// The lines of the session's window.
std::vector<std::string> WindowLines(TMUDForm& session) {
  std::vector<std::string> lines;
  for (int line = 0; line < session.UserOut().GetLineCount(); ++line) {
    std::string text = session.UserOut().GetLogicalLineText(line, false, false);
    if (!text.empty()) lines.push_back(text);
  }
  return lines;
}

// In an expression a call that keeps its written text is that text, not a
// runaway evaluation of the same call.
TEST_F(SessionExpansionTest, AFailedCallInAnExpressionIsItsOwnText) {
  Install(168, FunctionHandler{});  // classon() without its behaviour
  EXPECT_EQ(session.EvaluateExpression("%classon()", true), "%classon()");
  EXPECT_EQ(session.EvaluateExpression("%nosuch(x)", true), "%nosuch(x)");
  EXPECT_TRUE(WindowLines(session).empty());
  EXPECT_FALSE(ProgramExpressionState().depthSpent);
}

TEST_F(SessionExpansionTest, BudgetMessagesShowInTheWindowUnlessMessagesAreOff) {
  Var("x", "@x+1");
  Var("y", "<@y>");
  session.EvaluateExpression("@x", true);
  session.ExecuteCommand("look");
  session.ExpandText("@y", kExpandValues);
  // The command sent is echoed between the two.
  EXPECT_EQ(WindowLines(session),
            (std::vector<std::string>{kExprLoopMessage, "look", kExpandLoopMessage}));

  TMUDForm quiet(services);
  quiet.Prefs().EchoMessages = false;
  quiet.Prefs().SetAlias("@x", "@x+1", "");
  quiet.EvaluateExpression("@x", true);
  EXPECT_TRUE(WindowLines(quiet).empty());
  EXPECT_TRUE(ProgramExpressionState().depthSpent);
}

// A line run from inside an evaluation shares its budget: a cycle through a
// function that runs command lines ends instead of overflowing the stack.
TEST_F(SessionExpansionTest, NestedCommandLinesShareTheBudget) {
  int runs = 0;
  Install(53, [&](FunctionContext& c) {
    ++runs;
    c.session.ExecuteCommand(c.Arg(1));
    return std::string();
  });
  Var("x", "%collect(#var z [@x])");
  session.ExecuteCommand("#var z [@x]");
  // Each round nests a command line, so the parse budget ends the chain
  // before the evaluation budget does.
  EXPECT_EQ(prompts.calls,
            std::vector<std::string>{"MessageBox Infinite loop detected in command parsing"});
  EXPECT_LT(runs, 2 * kExprDepthLimit);  // bounded: without the shared budget it never ends
  EXPECT_EQ(ProgramExpressionState().commandLines, 0);

  // The next line has its budget again.
  session.ExecuteCommand("#var w [1+2]");
  EXPECT_EQ(session.Prefs().AliasValue("@w"), "3");
}

TEST_F(SessionExpansionTest, SubstituteParamsWithTheSessionsCharacters) {
  session.Prefs().ParamChar = '&';
  EXPECT_EQ(
      session.SubstituteParams("kill &1 %1", {"orc 2", "orc", "2"}, {"orc 2", "orc 2", "2"}, true),
      "kill orc %1 2");
}

TEST_F(SessionExpansionTest, VariableCommandKeepsTheClass) {
  session.Prefs().SetAlias("@c", "1", "combat");
  session.ExecuteCommand("#var c 2");
  session.ExecuteCommand("#set total [1+2]");
  session.ExecuteCommand("#variable @named some text");
  session.ExecuteCommand("#var");
  const PrefData& prefs = session.Prefs();
  EXPECT_EQ(prefs.FindAlias("@c").item->Value, "2");
  EXPECT_EQ(prefs.FindAlias("@c").item->Class, "combat");
  EXPECT_EQ(prefs.AliasValue("@total"), "3");
  EXPECT_EQ(prefs.AliasValue("@named"), "some text");
  EXPECT_EQ(prefs.Aliases.Count(), 3);
}

}  // namespace
}  // namespace tessel
