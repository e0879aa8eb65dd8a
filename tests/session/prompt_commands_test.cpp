#include "session/commands/prompt_commands.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/session/session_rig.h"

namespace tessel {
namespace {

using test::SessionRig;
using Lines = std::vector<std::string>;
using Rows = std::optional<std::vector<int>>;

class PromptCommands : public ::testing::Test {
 protected:
  static void TearDownTestSuite() { ProgramComDefs() = {}; }
  TMUDForm& s() { return rig.session(); }

  Lines SentBy(const std::string& line) {
    rig.ClearSent();
    rig.prompts.calls.clear();
    rig.Run(line);
    return rig.Sent();
  }
  std::string Variable(const std::string& name) {
    Found<AliasRec> found = s().Prefs().FindAlias("@" + name);
    return found.item ? found.item->Value : "<none>";
  }

  SessionRig rig;
};

TEST_F(PromptCommands, PickListRowsAndTheirCommands) {
  // Captions stand for their commands, plain items for themselves; the
  // prompt and option rows stand for none, and the rows after them keep
  // their own commands.
  const std::string line = "#pick {go north:n|look||} 'p:Where to?|o:2' {*south:s}";
  rig.prompts.pickAnswers = {Rows{{4, 0, 3, 1}}};
  EXPECT_EQ(SentBy(line), (Lines{"n", "look", "s"}));
  EXPECT_EQ(rig.prompts.calls, Lines{"PickFromList go north look p:Where to? o:2 *south"});
  // Cancel runs nothing; OK with no row runs nothing.
  EXPECT_EQ(SentBy(line), Lines{});
  rig.prompts.pickAnswers = {Rows{std::vector<int>{}}};
  EXPECT_EQ(SentBy(line), Lines{});
}

TEST_F(PromptCommands, PickFunctionGivesTheCommandsAndRunsNothing) {
  rig.prompts.pickAnswers = {Rows{{0, 1}}};
  std::vector<std::string> args{"", "north:n|south:s|up"};
  ASSERT_TRUE(PickFromList(s(), '|', args));
  EXPECT_EQ(args[0], "n|s");
  EXPECT_EQ(rig.Sent(), Lines{});
  rig.prompts.pickAnswers = {Rows{{2}}};
  EXPECT_EQ(SentBy("say %pick(north:n|south:s|up)"), Lines{"say up"});
  EXPECT_EQ(SentBy("say <%pick(north:n|south:s)>."), Lines{"say ."});  // cancelled
}

TEST_F(PromptCommands, QuestionRunsTheChosenButtonsCommand) {
  const std::string line = "#question {Sure:Really go?} {Yes:say yes|No:say no}";
  struct Case {
    int answer;
    Lines sent;
  } cases[] = {{1, {"say yes"}}, {2, {"say no"}}, {-1, {}}};
  for (const Case& c : cases) {
    rig.prompts.yesNoAnswers = {c.answer};
    EXPECT_EQ(SentBy(line), c.sent) << c.answer;
    EXPECT_EQ(rig.prompts.calls, Lines{"AskYesNo Really go? Yes No"});
  }
  // Buttons without commands run nothing: no items (Yes and No), plain
  // items, and a plain item after one with a command.
  struct Silent {
    std::string line;
    int answer;
  } silent[] = {{"#question {Sure?}", 1},
                {"#question {Sure?}", 0},
                {"#question {Sure?} {a|b}", 1},
                {"#question {Sure?} {a|b}", 2},
                {"#question {Q} {a:say a|b}", 2}};
  for (const Silent& c : silent) {
    rig.prompts.yesNoAnswers = {c.answer};
    EXPECT_EQ(SentBy(c.line), Lines{}) << c.line << " " << c.answer;
  }
}

TEST_F(PromptCommands, QuestionFunctionGivesACommandOrANumber) {
  struct Case {
    std::string items;
    int answer;
    std::string value;
  } cases[] = {
      {",Yes:y|No:n", 1, "y"}, {",Yes:y|No:n", 2, "n"}, {",Yes|No", 1, "1"}, {",Yes|No", 2, "2"},
      {",a:x,b", 2, "2"},      {",Yes:y|No:n", -1, ""}, {"", 1, "1"},        {"", 0, "0"},
  };
  for (const Case& c : cases) {
    rig.prompts.yesNoAnswers = {c.answer};
    EXPECT_EQ(SentBy("say <%question(Go?" + c.items + ")>."), Lines{"say " + c.value + "."})
        << c.items << " " << c.answer;
  }
}

TEST_F(PromptCommands, PromptForAVariable) {
  // Cancel without a variable defines nothing.
  EXPECT_EQ(SentBy("#prompt hp"), Lines{});
  EXPECT_EQ(rig.prompts.calls, Lines{"PromptString Enter value | Enter value for: @hp | "});
  EXPECT_EQ(Variable("hp"), "<none>");
  // OK defines it; the next prompt offers its value, and Cancel keeps it.
  rig.prompts.stringAnswers = {"100"};
  rig.Run("#prompt hp {Your hit points?}");
  EXPECT_EQ(Variable("hp"), "100");
  SentBy("#prompt hp");
  EXPECT_EQ(rig.prompts.calls, Lines{"PromptString Enter value | Enter value for: @hp | 100"});
  EXPECT_EQ(Variable("hp"), "100");
  // A password is asked for as one and not shown.
  rig.prompts.stringAnswers = {"sesame"};
  SentBy("#prompt secret Password: yes");
  EXPECT_EQ(rig.prompts.calls, Lines{"PromptString Enter value | Password: |  | password"});
  EXPECT_EQ(Variable("secret"), "sesame");
  for (const std::string& m : rig.Messages()) EXPECT_EQ(m.find("sesame"), std::string::npos);
  EXPECT_EQ(SentBy("#prompt"), Lines{});
  EXPECT_EQ(rig.prompts.calls, Lines{});
}

TEST_F(PromptCommands, AskFunction) {
  rig.prompts.stringAnswers = {std::nullopt, "given"};
  EXPECT_EQ(SentBy("say %ask(old)"), Lines{"say old"});  // cancelled: the default
  EXPECT_EQ(rig.prompts.calls, Lines{"PromptString Enter value | Enter a value | old"});
  EXPECT_EQ(SentBy("say %ask(old,Name?,1)"), Lines{"say given"});
  EXPECT_EQ(rig.prompts.calls, Lines{"PromptString Enter value | Name? | old | password"});
}

}  // namespace
}  // namespace tessel
