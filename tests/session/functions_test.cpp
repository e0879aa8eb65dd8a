#include "session/functions/functions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/session/function_rig.h"

namespace tessel {
namespace {

// EvalFunction itself: the lookup, the preparation by argument types and the
// reserved "_error" result, over a definition list of the test's own.
class EvalFunctionTest : public test::FunctionRig {
 protected:
  void SetUp() override {
    test::FunctionRig::SetUp();
    ProgramComDefs().defs.assign(201, TComDef{});
    for (auto& def : ProgramComDefs().defs) def.DefKind = KindNone;
  }
  void TearDown() override {
    for (auto& [number, handler] : saved) ProgramFunctions().Set(number, std::move(handler));
    test::FunctionRig::TearDown();
  }
  void Define(int number, const char* name, ComDefKind kind, std::array<std::uint8_t, 3> types) {
    TComDef& def = ProgramComDefs().defs[static_cast<std::size_t>(number - 1)];
    def.DefName = name;
    def.DefKind = kind;
    def.ArgType = types;
  }
  // Installs a handler that keeps the prepared arguments.
  void Probe(int number) {
    saved.emplace_back(number, ProgramFunctions().Set(number, [this](FunctionContext& c) {
      seen = c.args;
      return std::string("probed");
    }));
  }

  std::vector<std::string> seen;
  std::vector<std::pair<int, FunctionHandler>> saved;
};

TEST_F(EvalFunctionTest, ArgumentsArePreparedByTheTypeOfTheirPosition) {
  Var("v", "@w");
  Var("w", "deep");
  Define(2, "probe", KindFunction, {ArgExpression, ArgName, ArgString});
  Probe(2);
  EXPECT_EQ(Call("probe", {"1+2", "@v", "@v", "@w", "2*3"}), "probed");
  // Name expands one level only; the third type (String) serves arguments
  // 3, 4 and 5 alike.
  EXPECT_EQ(seen, (std::vector<std::string>{"", "3", "@w", "deep", "deep", "2*3"}));

  Define(2, "probe", KindFunction, {ArgLiteral, ArgCommand, ArgExpression});
  Call("probe", {"@v", "1+2", "1+2", "@w"});
  EXPECT_EQ(seen, (std::vector<std::string>{"", "@v", "1+2", "3", "deep"}));

  // A pattern expands inside quotes and leaves brackets alone; a value
  // expansion does the reverse.
  Define(2, "probe", KindFunction, {ArgPattern, ArgString, ArgPattern});
  Call("probe", {"'@w' [1+2]", "'@w' [1+2]"});
  EXPECT_EQ(seen, (std::vector<std::string>{"", "'deep' [1+2]", "'@w' 3"}));
}

TEST_F(EvalFunctionTest, NumbersWithoutAFunctionAnswerTheReservedResult) {
  Define(3, "cmdname", KindCommand, {});
  Define(168, "nobehaviour", KindFunction, {});
  saved.emplace_back(168, ProgramFunctions().Set(168, FunctionHandler{}));
  Define(201, "beyond", KindFunction, {});
  saved.emplace_back(
      201, ProgramFunctions().Set(201, [](FunctionContext&) { return std::string("never"); }));
  EXPECT_EQ(Call("cmdname", {"x"}), kFunctionError);  // a command is no function
  EXPECT_EQ(Call("unknown", {"x"}), kFunctionError);  // number 0
  EXPECT_EQ(Call("nobehaviour", {"x"}), kFunctionError);
  EXPECT_EQ(Call("beyond", {"x"}), kFunctionError);  // above 199: refused by the table
}

// The same through the expander, with the program's own definitions: a call
// that has no function stays in the text as written, next to one that has.
using ExpandedCallTest = test::FunctionRig;

TEST_F(ExpandedCallTest, CallsWithoutAFunctionStayAsWritten) {
  Var("a", "abc");
  EXPECT_EQ(Expand("%say(@a) %len(@a) %nosuch(@a) %upper(@a)x"), "%say(@a) 3 %nosuch(@a) ABCx");
  EXPECT_EQ(Expand("[%len(@a)*2]"), "6");
}

}  // namespace
}  // namespace tessel
