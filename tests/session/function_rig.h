#pragma once

// A real session with the program's definitions, for calling functions the
// way the expander does: by name, on arguments as the expander hands them
// over (entry 0 empty), prepared by the definition's types.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/matcher.h"
#include "tests/doubles/fake_services.h"
#include "session/functions/functions.h"
#include "session/language/com_defs.h"
#include "session/language/expansion.h"
#include "session/language/expression.h"
#include "session/mud_form.h"

namespace tessel::test {

struct FunctionCase {
  const char* name;
  std::vector<std::string> args;
  const char* expected;
};

class FunctionRig : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(LoadComDefs(std::filesystem::path(TESSEL_BINARY_DIR) / "frame"), 23);
    ProgramExpressionState() = {};
    InitPatternUnit();
  }
  void TearDown() override {
    ProgramComDefs() = {};
    ProgramExpressionState() = {};
  }

  std::string Call(const std::string& name, std::vector<std::string> args) {
    args.insert(args.begin(), std::string());
    ProgramExpressionState().ResetLine();
    return EvalFunction(session, name, args);
  }
  // What the text reads as once expanded (its values as their characters).
  std::string Expand(const std::string& text) {
    ProgramExpressionState().ResetLine();
    return session.ExpandText(text, kExpandValues, /*plain=*/true);
  }
  // Runs a table of calls, naming the failing row.
  void Check(const std::vector<FunctionCase>& cases) {
    for (const FunctionCase& c : cases) {
      std::string row = std::string(c.name) + "(";
      for (std::size_t i = 0; i < c.args.size(); ++i) row += (i ? "," : "") + c.args[i];
      EXPECT_EQ(Call(c.name, c.args), c.expected) << row << ")";
    }
  }
  void Var(const std::string& name, const std::string& value) {
    session.Prefs().SetAlias("@" + name, value, "");
  }

  FakeFrame frame;
  FakePrompts prompts;
  SeededRandom random{7};
  EngineServices services = [this] {
    EngineServices s{&frame, &prompts};
    s.random = &random;
    return s;
  }();
  TMUDForm session{services};
};

}  // namespace tessel::test
