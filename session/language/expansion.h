#pragma once

// Text expansion: replaces parameters, variables, system variables, function
// calls, [expressions] and <expansions> in a command text by their values.
// Like the evaluator it reaches the session only through a context interface.

#include <string>
#include <vector>

#include "session/language/expression.h"

namespace tessel {

// Expansion modes.
inline constexpr int kExpandNames = 1;      // values inserted unexpanded
inline constexpr int kExpandValues = 0;     // full depth
inline constexpr int kExpandTyped = -1;     // references only with ExpandVars
inline constexpr int kExpandPatterns = -2;  // quotes and brackets not special

struct ExpansionOptions {
  bool stripSingle = false;
  bool stripDouble = true;
  bool squareEval = true;
  bool angleExpand = true;
  bool expandVars = false;
  bool inLoop = false;
};

struct FunctionRef {
  int number = 0;  // 0: no built-in function of that name
  bool preExpanded = false;
  // Which arguments are patterns (bit k for argument k + 1; the third bit
  // serves every argument from the third on). A pattern argument keeps its
  // escapes written out: the matcher reads them as the characters.
  unsigned patternArgs = 0;
};

class ExpansionContext : public ExpressionContext {
 public:
  virtual ExpansionOptions Options() const = 0;

  // The built-in function of that (lower-case) name.
  virtual FunctionRef FindFunction(const std::string& name) const = 0;
  // Runs it on the arguments (entry 0 empty, entries 1..n the arguments);
  // "_error" when its number has no function.
  virtual std::string EvalFunction(const std::string& name, std::vector<std::string>& args) = 0;

  // The terminal's selection (else the input line's, else its whole text),
  // and the word and the line at the last right-click.
  virtual std::string SelectedText() = 0;
  virtual std::string SelectedWord() = 0;
  virtual std::string SelectedLine() = 0;

  std::string ExpandValue(const std::string& text) override;
};

// The reserved result of a function number that has no function.
inline constexpr const char* kFunctionError = "_error";

// The values the text inserts without scanning them again (system variables,
// function results, expressions) come out with their special characters
// encoded, and stored values keep what was escaped in them escaped, so that
// text from outside stays plain text however often it is stored and expanded;
// the command pipeline decodes before anything is sent or shown. With plain
// the inserted values come out as their characters instead, for a caller
// that uses the result as it stands (a function's argument, a pattern).
std::string ExpandText(ExpansionContext& ctx, const std::string& text, int mode,
                       bool plain = false);

// Replaces %1..%99, %-n, %{...} and %0 in an alias or trigger command from the
// words and tails lists (entry 0 of words: all arguments). With appendRest the
// arguments after the highest one used are appended unless %0 or a tail was used.
// Once the text grows past limit, substitution stops there (for a caller that
// refuses such a text anyway).
std::string SubstituteParams(ExpressionContext& ctx, const std::string& value,
                             const std::vector<std::string>& words,
                             const std::vector<std::string>& tails, bool appendRest,
                             std::size_t limit = std::string::npos);

}  // namespace tessel
