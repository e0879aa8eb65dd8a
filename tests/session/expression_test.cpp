#include "session/language/expression.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/session/fake_expansion_context.h"

namespace tessel {
namespace {

using test::FakeExpansionContext;

struct Row {
  const char* text;
  const char* value;
};

// Each row runs in a fresh session with the default characters and options.
void ExpectRows(const std::vector<Row>& rows, void (*setup)(FakeExpansionContext&) = nullptr) {
  for (const Row& row : rows) {
    FakeExpansionContext ctx;
    if (setup) setup(ctx);
    EXPECT_EQ(ctx.Eval(row.text), row.value) << "expression: " << row.text;
    EXPECT_TRUE(ctx.messages.empty()) << row.text;
  }
}

TEST(EvaluateExpression, ValuesOfTheReferenceTable) {
  ExpectRows({
      {"1+2", "3"},
      {"10/3", "3"},
      {"-7/2", "-3"},
      {"7\\2", "1"},
      {"2*3+1", "7"},
      {"2+3*4", "14"},
      // Errors fall back to the plain expansion of the text.
      {"5/0", "5/0"},
      {"5\\0", "5\\0"},
      {"@undefined + 1", "@undefined + 1"},
      {"a b", "a b"},
      {"a   b", "a   b"},
      {"hello", "hello"},
      {"\"a\" + \"b\"", "ab"},
      {"\"2\" > \"10\"", "1"},
      {"2 > 10", "0"},
      {"1,2", "1,2"},
      {"\"a b\",z", "\"a b\",z"},
      {"(1),2", "(1),2"},
      {"1,2+3", "1,23"},
      {"1+2,3", "3"},
      {"3d6", "3d6"},
      {"3+d", "3d"},
      {"TRUE AND NO", "0"},
      {"ON OR 0", "1"},
      {"NOT 0", "1"},
      {"NOT 5", "-6"},
      {"6 AND 3", "2"},
      {"1 AND 1", "1"},
      {"1 < 2 = 1", "1"},
      {"++5", "++5"},
      {"", ""},
      // The plain expansion of an empty quoted text is empty too.
      {"\"\"", ""},
  });
}

TEST(EvaluateExpression, LogicalAndComparisonBindTighterThanArithmetic) {
  ExpectRows({
      {"1&2=2", "1"},     // 1 & (2=2)
      {"2*3=6", "0"},     // 2 * (3=6)
      {"2+3*4=14", "2"},  // 2 + 3 * (4=14)
      {"1+1 = 2", "1"},   // 1 + (1 = 2)
      {"(1+1)=2", "1"},
      {"3 XOR 1", "2"},
      {"1 XOR 1", "0"},
      {"5 | 2", "7"},
      {"!1", "0"},
      {"a < b", "1"},
      {"abc < ab", "0"},  // a prefix is smaller
      {"B < a", "1"},     // byte order, case-sensitive
      {"2 <> 3", "1"},
      {"2 != 2", "0"},
      {"3 >= 3", "1"},
      {"3 <= 2", "0"},
      {"4 == 4", "1"},
  });
}

TEST(EvaluateExpression, PrimariesAndWords) {
  ExpectRows({
      {"1.5", "1.5"},
      {"007+1", "8"},
      {"- 5", "-5"},
      {"-5+1", "-4"},
      {"yes", "1"},
      {"Off", "0"},
      {"#say hi", "#say hi"},
      {".3n2e", ".3n2e"},
      {"{a b}", "{a b}"},
      {"'x y'", "x y"},
      {"(1 2)", "1 2"},
      {"a - b", "0"},  // text operands: minus gives 0
      {"a * 2", "0"},
      {"a  ", "a"},
      {"(1", "(1"},    // missing ")"
      {"1 +", "1 +"},  // operator without its operand
  });
}

// How the text is cut into tokens: operator words in any letter case and only
// as whole words, quoted, braced and parenthesised tokens to their closing
// character, and the blanks a juxtaposition keeps (at most forty).
TEST(EvaluateExpression, TokensWordsAndBlanks) {
  ExpectRows(
      {
          {"1 aNd 1", "1"},
          {"1 Or 0", "1"},
          {"3 xOR 1", "2"},
          {"nOt 0", "1"},
          {"yEs + 1", "2"},
          {"oFf", "0"},
          {"FaLsE", "0"},
          {"aNd", "aNd"},
          {"1 ANDY 1", "1 ANDY 1"},
          {"NOTE 1", "NOTE 1"},
          {"FALSEY", "FALSEY"},
          {"TRUE1", "TRUE1"},
          {"a                                                  b",
           "a                                        b"},
          {"(1)  (2)", "1  2"},
          {"x + 1 y + 2", "x1 y2"},
          {"\"a\" + \"b\" + \"c\"", "abc"},
          {"@w @w", "x y x y"},
          {"\"abc", "\"abc"},  // a quote without its partner runs to the end
          {"\"a\"\"b\"", "a"},
          {"'a'x", "a"},
          {"{a {b} c}", "{a {b} c}"},
          {"{a {b c", "{a {b c"},
          {"{a} + {b}", "{a}{b}"},
          {"@hp('x)',(y)) + 1", "11"},  // quotes protect a parenthesis of the call
          {"a_b1 + 2", "a_b12"},
          {"a\x01"
           "b c",
           "a\x01"
           "b c"},  // an escaped character is part of the word
          {"12ab", "12ab"},
          {"-\"x\"", "0"},
      },
      [](FakeExpansionContext& c) {
        c.Var("hp", "10");
        c.Var("w", "x y");
      });
}

TEST(EvaluateExpression, AssignmentsAndIncrementsAlwaysFallBack) {
  ExpectRows({
      {"a := 1", "a := 1"},
      {"a += 1", "a += 1"},
      {"a -= 1", "a -= 1"},
      {"--5", "--5"},
      {"5++", "5++"},
  });
}

TEST(EvaluateExpression, ArithmeticWrapsAt32Bits) {
  ExpectRows({
      {"2147483647+1", "-2147483648"},
      {"-2147483648-1", "2147483647"},
      {"65536*65536", "0"},
      {"-2147483648/-1", "-2147483648"},
      {"-2147483648\\-1", "0"},
      {"- -2147483648", "-2147483648"},
      {"4294967297+0", "1"},  // digit runs past 32 bits wrap as well
  });
}

TEST(EvaluateExpression, VariablesAreEvaluatedAgain) {
  ExpectRows(
      {
          {"@hp*2+1", "21"},
          {"@f*2", "4"},      // @f holds 1+1
          {"@HP + 1", "11"},  // names are looked up in lower case
          {"@ hp", "10"},     // blanks may follow VarChar
          {"@word", "x y"},
          {"@q,z", "\"p q\",z"},  // a quoted value keeps its quotes in a list
          {"hp", "hp"},           // a bare word is literal outside legacy syntax
          {"@m+1", "51"},         // @m left the all-numeric flag cleared
          {"@d(2)+1", "5"},       // a variable called with arguments
      },
      [](FakeExpansionContext& c) {
        c.Var("hp", "10");
        c.Var("f", "1+1");
        c.Var("word", "x y");
        c.Var("q", "\"p q\"");
        c.Var("m", "\"5\" + \"\"");
        c.Var("d", "[%1*2]");
      });
}

TEST(EvaluateExpression, LegacySyntaxLooksUpWordsAndTakesValuesAsTheyAre) {
  struct Case {
    const char* text;
    bool wordsLiteral;
    const char* value;
  };
  for (const Case& c : {
           Case{"hp > 50", false, "0"},  // hp is the variable: 10 > 50
           Case{"hp > 50", true, "1"},   // hp is the text: "hp" > "50"
           Case{"{1+2}", true, "3"},     // one pair of braces goes
           Case{"@f*2", true, "0"},      // the stored text 1+1 is a text operand
           Case{"nothing", false, "nothing"},
       }) {
    FakeExpansionContext ctx;
    ctx.legacy = true;
    ctx.Var("hp", "10");
    ctx.Var("f", "1+1");
    EXPECT_EQ(EvaluateExpression(ctx, c.text, c.wordsLiteral), c.value) << c.text;
  }

  // Outside legacy syntax the flag counts as true.
  FakeExpansionContext ctx;
  ctx.Var("hp", "10");
  EXPECT_EQ(EvaluateExpression(ctx, "hp > 50", false), "1");
}

TEST(EvaluateExpression, SystemVariables) {
  FakeExpansionContext ctx;
  ctx.sysvars[4] = "3";
  ctx.sysvars[25] = "4000";
  ctx.sysvars[26] = "1+1";
  EXPECT_EQ(ctx.Eval("%repeatnum*2"), "6");
  EXPECT_EQ(ctx.Eval("%i+1"), "4");  // i reads the slot of repeatnum
  EXPECT_EQ(ctx.Eval("%port+1"), "4001");
  EXPECT_EQ(ctx.Eval("%title*3"), "6");           // the user's own text is an expression
  EXPECT_EQ(ctx.Eval("%nosuch+1"), "%nosuch+1");  // unknown: plain expansion
}

// Text that came from the game is an operand: a line holding a function call
// or a variable reference must not run or read anything.
TEST(EvaluateExpression, ServerTextInSystemVariablesIsNotEvaluated) {
  FakeExpansionContext ctx;
  int runs = 0;
  ctx.AddFunction("exec", 53, false, [&](std::vector<std::string>&) {
    ++runs;
    return std::string("1");
  });
  ctx.Var("secret", "42");
  ctx.sysvars[9] = "x %exec(#quit)";
  ctx.sysvars[11] = "@secret";
  ctx.sysvars[31] = "2+2";

  EXPECT_EQ(ctx.Eval("%line"), "x %exec(#quit)");
  EXPECT_EQ(ctx.Eval("%param1"), "@secret");
  EXPECT_EQ(ctx.Eval("%selected"), "2+2");
  ctx.matchColumn = 1;
  EXPECT_EQ(ctx.Eval("%line =~ \"x *\""), "1");
  ASSERT_EQ(ctx.matchCalls.size(), 1u);
  EXPECT_EQ(ctx.matchCalls[0].first, "x %exec(#quit)");
  EXPECT_EQ(runs, 0);

  // The user's own variables still are formulas.
  ctx.Var("run", "%exec(1)");
  EXPECT_EQ(ctx.Eval("@run"), "1");
  EXPECT_EQ(runs, 1);
}

TEST(EvaluateExpression, MatchOperatorFillsTheCaptures) {
  FakeExpansionContext ctx;
  ctx.matchColumn = 5;
  ctx.matchParams = {"Bob", "hi"};
  EXPECT_EQ(ctx.Eval("\"%1 tells you %2\" =~ \"Bob tells you hi\""), "5");
  ASSERT_EQ(ctx.matchCalls.size(), 1u);
  EXPECT_EQ(ctx.matchCalls[0].first, "%1 tells you %2");  // the left operand is the pattern
  EXPECT_EQ(ctx.matchCalls[0].second, "Bob tells you hi");
  EXPECT_EQ(ctx.state.captureCount, 2);
  EXPECT_EQ(ctx.captures, (std::vector<std::string>{"", "Bob", "hi"}));

  EXPECT_EQ(ctx.Eval("a ~= b"), "5");  // the other spelling
  ctx.matchColumn = 0;
  EXPECT_EQ(ctx.Eval("a =~ b"), "0");  // no match
  EXPECT_EQ(ctx.state.captureCount, 0);

  // Every evaluation starts with an empty capture list.
  ctx.captures = {"", "old"};
  EXPECT_EQ(ctx.Eval("1"), "1");
  EXPECT_TRUE(ctx.captures.empty());
}

TEST(EvaluateCondition, LooseIntegerOfTheValue) {
  struct Case {
    const char* text;
    bool value;
  };
  for (const Case& c :
       {Case{"{1}", true}, Case{"abc", false}, Case{"2abc", true}, Case{"", false},
        Case{"0", false}, Case{"-1", true}, Case{"{2 > 10}", false}, Case{"@hp > 5", true}}) {
    FakeExpansionContext ctx;
    ctx.Var("hp", "10");
    EXPECT_EQ(EvaluateCondition(ctx, c.text), c.value) << c.text;
  }
}

// A variable whose value refers to itself through expressions ends at the
// evaluation budget, with one message, and the rest of the line gets no value.
TEST(EvaluateExpression, SelfReferenceEndsAtTheBudget) {
  FakeExpansionContext ctx;
  ctx.Var("x", "@x+1");
  ctx.state.ResetLine();
  EvaluateExpression(ctx, "@x", true);
  ASSERT_EQ(ctx.messages, std::vector<std::string>{kExprLoopMessage});
  EXPECT_EQ(EvaluateExpression(ctx, "1+2", true), "");
  EXPECT_EQ(EvaluateExpression(ctx, "@x", true), "");
  EXPECT_EQ(ctx.messages.size(), 1u);

  // The next command line starts with a fresh budget.
  EXPECT_EQ(ctx.Eval("1+2"), "3");
}

TEST(EvaluateExpression, DeepChainsEndAtTheBudget) {
  // Nineteen nested evaluations are fine; the twentieth is one too many.
  for (int links : {18, 19}) {
    FakeExpansionContext ctx;
    for (int i = 1; i < links; ++i) ctx.Var("v" + std::to_string(i), "@v" + std::to_string(i + 1));
    ctx.Var("v" + std::to_string(links), "7");
    const std::string value = ctx.Eval("@v1");
    if (links == 18) {
      EXPECT_EQ(value, "7");
      EXPECT_TRUE(ctx.messages.empty());
    } else {
      EXPECT_EQ(ctx.messages, std::vector<std::string>{kExprLoopMessage});
    }
  }

  // Parentheses nested past any sensible depth are a syntax error, not a
  // stack overflow.
  FakeExpansionContext ctx;
  const std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
  EXPECT_EQ(ctx.Eval(deep), deep);
  EXPECT_EQ(ctx.Eval("((((1))))+1"), "2");

  // The deepest stack the budgets allow: every level of a variable chain as
  // deeply parenthesised as it may be, each value also expanded in angle
  // brackets.
  FakeExpansionContext chain;
  for (int i = 1; i <= 40; ++i) {
    const std::string next = "<@v" + std::to_string(i + 1) + ">+@v" + std::to_string(i + 1);
    chain.Var("v" + std::to_string(i),
              std::string(kExprParenLimit - 1, '(') + next + std::string(kExprParenLimit - 1, ')'));
  }
  chain.Eval("@v1");
  EXPECT_FALSE(chain.messages.empty());
}

}  // namespace
}  // namespace tessel
