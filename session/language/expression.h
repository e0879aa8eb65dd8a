#pragma once

// The expression evaluator: a recursive-descent parser that evaluates while it
// parses, over a stack of text values. It knows nothing of the session; what it
// needs (variables, system variables, plain expansion, the pattern matcher and
// the message line) comes through ExpressionContext.

#include <cstddef>
#include <string>
#include <string_view>

namespace tessel {

// Nested evaluations past this depth stop with kExprLoopMessage.
inline constexpr int kExprDepthLimit = 20;
// Nested text expansions past this depth return their text unchanged.
inline constexpr int kExpandDepthLimit = 32;
// One expansion chain may scan and copy this many bytes in nested expansions
// and grow a text to this size; past either it ends as past the depth budget. Depth
// alone does not bound the work: a call nested in its own arguments is
// expanded twice at every level.
inline constexpr std::size_t kExpandWorkLimit = 1000000;
inline constexpr std::size_t kExpandTextLimit = 32000;
// Parentheses nested deeper than this inside one expression are a syntax error,
// so no input can exhaust the stack.
inline constexpr int kExprParenLimit = 32;

inline constexpr const char* kExprLoopMessage = "infinite loop in expression detected";
inline constexpr const char* kExpandLoopMessage = "infinite loop in text expansion detected";

// Program-wide evaluator state, shared by all nesting levels and all sessions.
// The depth budgets count across a whole chain of nested runs; the command
// pipeline calls ResetLine at the start of every command line.
struct ExpressionState {
  int depth = 0;               // nesting of EvaluateExpression
  bool depthSpent = false;     // the evaluation budget ran out in this line
  bool allNumeric = true;      // no text operand met yet (one flag for every level)
  int captureCount = 0;        // parameters captured by the last match operator
  int expandingVarIndex = -1;  // alias index of the value being expanded, -1 none

  int expandNesting = 0;        // nested expansion levels active in the chain
  int activeExpansions = 0;     // expansions and evaluations running
  std::size_t expandWork = 0;   // bytes the running chain's nested steps scanned and copied
  bool expandSpent = false;     // the expansion budget ran out in the running chain
  bool expandReported = false;  // its message was shown in this line
  // The bytes a chain may scan and copy before its budget is spent, and the
  // size its texts may grow to.
  std::size_t expandWorkLimit = kExpandWorkLimit;
  std::size_t expandTextLimit = kExpandTextLimit;

  int commandLines = 0;  // command lines running, nested ones included

  void ResetLine() {
    depth = 0;
    depthSpent = false;
    expandReported = false;
  }
};

// Held by every expansion and evaluation: the expansion budget spent in a
// chain of them belongs to that chain and is given back when its outermost
// call returns.
class ChainScope {
 public:
  explicit ChainScope(ExpressionState& state) : state_(state) { ++state_.activeExpansions; }
  ~ChainScope() {
    if (--state_.activeExpansions == 0) {
      state_.expandSpent = false;
      state_.expandWork = 0;
    }
  }
  ChainScope(const ChainScope&) = delete;
  ChainScope& operator=(const ChainScope&) = delete;

 private:
  ExpressionState& state_;
};

// Held while a command line runs: the outermost line of a chain resets the
// budgets, nested lines keep counting on them.
class LineBudgetScope {
 public:
  explicit LineBudgetScope(ExpressionState& state) : state_(state) {
    if (state_.commandLines++ == 0) state_.ResetLine();
  }
  ~LineBudgetScope() { --state_.commandLines; }
  LineBudgetScope(const LineBudgetScope&) = delete;
  LineBudgetScope& operator=(const LineBudgetScope&) = delete;

 private:
  ExpressionState& state_;
};

// The one instance the sessions share.
ExpressionState& ProgramExpressionState();

// The session's special characters, as the evaluator and expander read them.
struct ExprChars {
  char com = '#';
  char sep = ';';
  char var = '@';
  char hist = '!';
  char param = '%';
  char move = '.';
  char focus = ':';
  char quote = '~';
};

class ExpressionContext {
 public:
  virtual ~ExpressionContext() = default;

  virtual ExpressionState& ExprState() = 0;
  virtual bool LegacySyntax() const = 0;
  virtual ExprChars Chars() const = 0;

  // The text expanded as a plain value (expansion mode 0).
  virtual std::string ExpandValue(const std::string& text) = 0;

  // Alias list: the index of the entry of that name (case-insensitive), or -1.
  virtual int FindAliasIndex(const std::string& name) const = 0;
  virtual std::string AliasValueAt(int index) const = 0;

  // System variables: the number of the name (a leading ParamChar allowed),
  // 38 for none; and the value of a number.
  virtual int SysVarIndex(const std::string& name) const = 0;
  virtual std::string GetSysVar(int number) = 0;

  // The session's captured-parameter list.
  virtual void ClearCaptures() = 0;
  // Matches without regard to letter case, storing the parameters in the
  // captured-parameter list; returns the match column (0 none) and the count.
  virtual int MatchIntoCaptures(const std::string& pattern, const std::string& text,
                                int& count) = 0;

  // A message line in the session's information colour.
  virtual void ShowInfo(const std::string& text) = 0;
};

// The value of the expression, or the empty text for no value. Outside legacy
// syntax a bare word is always literal text, whatever wordsLiteral says.
std::string EvaluateExpression(ExpressionContext& ctx, const std::string& text, bool wordsLiteral);
// The same on a text the caller gives up.
std::string EvaluateExpression(ExpressionContext& ctx, std::string&& text, bool wordsLiteral);

// True when the loose integer value of the expression (one pair of enclosing
// braces removed) is not 0.
bool EvaluateCondition(ExpressionContext& ctx, const std::string& text);

// The loose integer value of a text: an optional "-" and the digits after it,
// 0 when there are none. Values past 32 bits wrap around, like the arithmetic.
int ExprLooseInt(std::string_view text);

}  // namespace tessel
