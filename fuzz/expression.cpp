// Command texts through the expander and the evaluator. Texts that reach them
// may hold server text (trigger captures, variables a trigger set), so no
// input may crash, recurse without bound or leave the nesting state behind.
#include "session/language/expression.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/strings.h"
#include "fuzz/fuzz_options.h"
#include "session/language/expansion.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// A session of three variables (@a, @b, @c) and one user function (f), with
// system variables that hold text as well.
class FuzzContext : public tessel::ExpansionContext {
 public:
  tessel::ExpressionState state;
  bool legacy = false;
  tessel::ExpansionOptions options;
  std::vector<std::pair<std::string, std::string>> aliases;
  std::vector<std::string> captures;

  tessel::ExpressionState& ExprState() override { return state; }
  bool LegacySyntax() const override { return legacy; }
  tessel::ExprChars Chars() const override { return {}; }
  int FindAliasIndex(const std::string& name) const override {
    for (std::size_t i = 0; i < aliases.size(); ++i) {
      if (tessel::SameText(aliases[i].first, name)) return static_cast<int>(i);
    }
    return -1;
  }
  std::string AliasValueAt(int index) const override {
    return aliases.at(static_cast<std::size_t>(index)).second;
  }
  int SysVarIndex(const std::string& name) const override {
    std::string_view n = name;
    if (!n.empty() && n[0] == '%') n.remove_prefix(1);
    if (tessel::SameText(n, "line")) return 9;
    if (tessel::SameText(n, "e")) return 36;
    if (tessel::SameText(n, "i")) return 34;
    return 38;
  }
  std::string GetSysVar(int number) override {
    return number == 36 ? "\x1b" : number == 9 ? aliases.at(0).second : "1";
  }
  void ClearCaptures() override { captures.clear(); }
  int MatchIntoCaptures(const std::string& pattern, const std::string& text, int& count) override {
    count = 0;
    return tessel::StrPosition(pattern, text);
  }
  void ShowInfo(const std::string&) override {}
  tessel::ExpansionOptions Options() const override { return options; }
  tessel::FunctionRef FindFunction(const std::string&) const override { return {}; }
  std::string EvalFunction(const std::string&, std::vector<std::string>&) override {
    return tessel::kFunctionError;
  }
  std::string SelectedText() override { return {}; }
  std::string SelectedWord() override { return {}; }
  std::string SelectedLine() override { return {}; }
};

// The largest input: five texts of a few hundred bytes already nest every
// construct to the depth budget and meet the text limit by growth.
constexpr int kMaxInput = 1024;

void CheckSettled(const tessel::ExpressionState& s) {
  Check(s.expandNesting == 0 && s.activeExpansions == 0 && !s.expandSpent);
  Check(s.expandingVarIndex == -1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  tessel::fuzz::DefaultMaxLen(argc, argv, kMaxInput);
  return 0;
}

// Input: one byte of switches, then the text and the values of @a, @b, @c and
// f, separated by zero bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Longer inputs only repeat what shorter ones reach, more slowly.
  if (size > kMaxInput) return 0;
  if (size == 0) return 0;
  const unsigned switches = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<std::string> parts;
  for (std::size_t i = 0; i < 5; ++i) {
    const std::size_t zero = rest.find('\0');
    parts.emplace_back(rest.substr(0, zero));
    rest = zero == std::string_view::npos ? std::string_view() : rest.substr(zero + 1);
  }

  FuzzContext ctx;
  // Budgets far below the program's: the same limits are met, with a
  // fraction of the work. Texts may grow to the largest input, and a chain
  // may scan and copy four times that: a text grown to that size through
  // two levels of stored values, a chain of calls of f to the depth budget,
  // and every value of the input expanded a few times over end inside it.
  // A chain that refers to itself reaches it within a few levels.
  ctx.state.expandWorkLimit = 4 * kMaxInput;
  ctx.state.expandTextLimit = kMaxInput;
  ctx.legacy = switches & 1;
  ctx.options.stripSingle = switches & 2;
  ctx.options.stripDouble = switches & 4;
  ctx.options.expandVars = switches & 8;
  ctx.options.inLoop = switches & 16;
  ctx.aliases = {{"@a", parts[1]}, {"@b", parts[2]}, {"@c", parts[3]}, {"f", parts[4]}};
  const std::string& text = parts[0];

  for (int mode : {tessel::kExpandNames, tessel::kExpandValues, tessel::kExpandTyped,
                   tessel::kExpandPatterns}) {
    ctx.state.ResetLine();
    tessel::ExpandText(ctx, text, mode);
    CheckSettled(ctx.state);
  }
  ctx.state.ResetLine();
  tessel::EvaluateExpression(ctx, text, switches & 32);
  CheckSettled(ctx.state);
  ctx.state.ResetLine();
  tessel::EvaluateCondition(ctx, text);
  CheckSettled(ctx.state);

  const std::vector<std::string> words = {parts[1] + " " + parts[2], parts[1], parts[2]};
  const std::vector<std::string> tails = {words[0], words[0], parts[2]};
  const std::string substituted = tessel::SubstituteParams(ctx, text, words, tails, switches & 64);
  // Inserted text is never scanned again, so the result is bounded by the
  // text with every reference replaced once.
  Check(substituted.size() <= text.size() * (words[0].size() + 1) + words[0].size() + 1);
  return 0;
}
