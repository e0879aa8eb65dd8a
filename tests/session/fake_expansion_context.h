/*
 * Answers the evaluator's and expander's callbacks from plain public fields, so a test fills the
 * fields, calls Eval or Expand, and then reads what was recorded. Both entry points reset the line
 * state and pass this object to the real language code, which calls back through the overrides.
 * Aliases and variables share one list, told apart by the variable prefix. Function and match
 * calls are logged before they are answered.
 */
#pragma once

// A session for the evaluator and expander tests: aliases and system
// variables in memory, scripted functions and a scripted matcher, and the
// messages it was asked to show.

#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/strings.h"
#include "session/language/expansion.h"

namespace tessel::test {

// The position is the system variable's number and also its slot in sysvars, so the order matters:
// "line" is 9 and "param0" is 10.
inline const std::array<const char*, 38> kSysVarNames = {
    "",        "lastcom2", "lastcom", "random", "repeatnum", "lastin2",  "lastinput", "line3",
    "line2",   "line",     "param0",  "param1", "param2",    "param3",   "param4",    "param5",
    "param6",  "param7",   "param8",  "param9", "param10",   "trigger",  "action",    "char",
    "host",    "port",     "title",   "ctime",  "window",    "lastcom3", "pass",      "selected",
    "selword", "selline",  "i",       "cr",     "e",         "def"};

class FakeExpansionContext : public ExpansionContext {
 public:
  FakeExpansionContext() {
    // Slots 35 and 36 are "cr" and "e" in the name table.
    sysvars[35] = "\r";
    sysvars[36] = "\x1b";
  }

  ExpressionState state;
  bool legacy = false;
  ExprChars chars;
  ExpansionOptions options;
  std::vector<std::pair<std::string, std::string>> aliases;  // name, value
  std::array<std::string, 38> sysvars;
  std::vector<std::string> messages;
  // Kept apart from sysvars slots 31 to 33, which carry the same names; setting one does not
  // change the other.
  std::string selected, selword, selline;

  // Built-in functions by name; a function without a body answers "_error".
  struct Function {
    FunctionRef ref;
    std::function<std::string(std::vector<std::string>&)> body;
  };
  std::map<std::string, Function> functions;
  std::vector<std::pair<std::string, std::vector<std::string>>> calls;

  // The matcher's answer: column and captured parameters (1..n).
  int matchColumn = 0;
  std::vector<std::string> matchParams;
  std::vector<std::pair<std::string, std::string>> matchCalls;  // pattern, text
  std::vector<std::string> captures;

  // Replacing a value in place keeps the indexes that FindAliasIndex gives out; a new name goes to
  // the end.
  void Set(const std::string& name, const std::string& value) {
    for (auto& [n, v] : aliases) {
      if (SameText(n, name)) {
        v = value;
        return;
      }
    }
    aliases.emplace_back(name, value);
  }
  // The prefix is read at the time of the call, so change chars before adding variables.
  void Var(const std::string& name, const std::string& value) {
    Set(std::string(1, chars.var) + name, value);
  }
  void AddFunction(const std::string& name, int number, bool preExpanded,
                   std::function<std::string(std::vector<std::string>&)> body = nullptr) {
    functions[name] = {{number, preExpanded}, std::move(body)};
  }

  std::string Eval(const std::string& text) {
    state.ResetLine();
    return EvaluateExpression(*this, text, true);
  }
  // What the text reads as once expanded (its values as their characters).
  std::string Expand(const std::string& text, int mode = kExpandValues) {
    state.ResetLine();
    return ExpandText(*this, text, mode, /*plain=*/true);
  }

  // ExpressionContext
  ExpressionState& ExprState() override { return state; }
  bool LegacySyntax() const override { return legacy; }
  ExprChars Chars() const override { return chars; }
  int FindAliasIndex(const std::string& name) const override {
    for (std::size_t i = 0; i < aliases.size(); ++i) {
      if (SameText(aliases[i].first, name)) return static_cast<int>(i);
    }
    return -1;
  }
  std::string AliasValueAt(int index) const override {
    // The -1 of a failed lookup becomes a huge index here, and at() throws.
    return aliases.at(static_cast<std::size_t>(index)).second;
  }
  // Drops one leading parameter character, then searches from 1 to skip the empty name. 38 means
  // not found, one past the last slot, and GetSysVar throws on it.
  int SysVarIndex(const std::string& name) const override {
    std::string n = name;
    if (!n.empty() && n[0] == chars.param) n.erase(0, 1);
    if (n.empty()) return 38;
    for (int i = 1; i < 38; ++i) {
      if (SameText(n, kSysVarNames[static_cast<std::size_t>(i)])) return i;
    }
    return 38;
  }
  std::string GetSysVar(int number) override {
    // "i" reads the slot of "repeatnum", so a test must set sysvars[4]; a value in slot 34 is not
    // returned.
    if (number == 34) number = 4;
    return sysvars.at(static_cast<std::size_t>(number));
  }
  void ClearCaptures() override { captures.clear(); }
  int MatchIntoCaptures(const std::string& pattern, const std::string& text, int& count) override {
    matchCalls.emplace_back(pattern, text);
    // Column 0 means no match, and the earlier captures stay as they were.
    if (matchColumn == 0) {
      count = 0;
      return 0;
    }
    // Slot 0 is a filler so that parameter n sits at index n: two parameters give three captures
    // but a count of 2.
    captures.assign(1, "");
    captures.insert(captures.end(), matchParams.begin(), matchParams.end());
    count = static_cast<int>(matchParams.size());
    return matchColumn;
  }
  void ShowInfo(const std::string& text) override { messages.push_back(text); }

  // ExpansionContext
  ExpansionOptions Options() const override { return options; }
  FunctionRef FindFunction(const std::string& name) const override {
    auto it = functions.find(name);
    return it == functions.end() ? FunctionRef{} : it->second.ref;
  }
  std::string EvalFunction(const std::string& name, std::vector<std::string>& args) override {
    // Copies the arguments before the body can change them, and logs unknown names too.
    calls.emplace_back(name, args);
    auto it = functions.find(name);
    if (it == functions.end() || !it->second.body) return kFunctionError;
    return it->second.body(args);
  }
  std::string SelectedText() override { return selected; }
  std::string SelectedWord() override { return selword; }
  std::string SelectedLine() override { return selline; }
};

}  // namespace tessel::test
