#include "session/language/expression.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/strings.h"
#include "session/language/escapes.h"

namespace tessel {

ExpressionState& ProgramExpressionState() {
  static ExpressionState state;
  return state;
}

int ExprLooseInt(const std::string& text) {
  // Out-of-range digit runs wrap like the rest of the arithmetic, so every
  // text has a defined value.
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  std::uint32_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
  }
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

namespace {

// Wraps a 64-bit intermediate to the 32 bits the language computes in.
int Wrap(std::int64_t v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
// An escaped character (its code) is plain text, so it belongs to the word
// it stands in: a value that holds captured text is one word, not the part
// before its first escaped character.
bool IsEscapedChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 1 && u <= kEscapeCodeCount && c != '\n' && c != '\r';
}
bool IsIdentStart(char c) {
  return IsLetter(c) || c == '_' || IsEscapedChar(c);
}
bool IsIdent(char c) {
  return IsIdentStart(c) || IsDigit(c);
}

// System variables whose values come from the game or from text a trigger
// built out of it (lines, captures, command history, the terminal selection).
// Inside an expression they are operands only: evaluating them again would let
// a line from the server read variables and run functions.
bool CarriesOutsideText(int number) {
  switch (number) {
    case 1:   // lastcom2
    case 2:   // lastcom
    case 5:   // lastin2
    case 6:   // lastinput
    case 7:   // line3
    case 8:   // line2
    case 9:   // line
    case 21:  // trigger
    case 22:  // action
    case 29:  // lastcom3
    case 31:  // selected
    case 32:  // selword
    case 33:  // selline
      return true;
    default:
      return number >= 10 && number <= 20;  // param0 .. param10
  }
}

struct Value {
  std::string text;
  bool number = false;
  // A stored value's text with its escapes written out, as a pattern reads
  // it (the match operator); empty for other operands.
  std::string pattern;
};

struct QuotePair {
  char open = 0;
  char close = 0;
  bool Empty() const { return open == 0; }
};

enum class Op {
  Negate,
  Add,
  Sub,
  Mul,
  Div,
  Mod,
  Eq,
  Ne,
  Lt,
  Le,
  Gt,
  Ge,
  And,
  Or,
  Xor,
  Not,
  Match,
  Comma,
  Juxtapose,
  Assign,
  AddAssign,
  SubAssign,
  Inc,
  Dec,
};

bool IsUnary(Op op) {
  return op == Op::Negate || op == Op::Not || op == Op::Inc || op == Op::Dec;
}

class Parser {
 public:
  Parser(ExpressionContext& ctx, std::string text, bool wordsLiteral)
      : ctx_(ctx),
        state_(ctx.ExprState()),
        chars_(ctx.Chars()),
        legacy_(ctx.LegacySyntax()),
        text_(std::move(text)),
        wordsLiteral_(wordsLiteral) {}

  // The value of the whole text, or empty for none (error, leftovers).
  std::string Run() {
    Next();
    Sequence();
    Value result = Pop();
    if (error_ || !stack_.empty()) return {};
    return result.text;
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  // The character after the current token; 0 at the end of the text.
  char After() const { return AtEnd() ? '\0' : text_[pos_]; }

  // Reads the next token. With group set, a "(" starts a parenthesised group
  // read as one token, inside which quotes protect the parentheses.
  void Next(bool group = false) {
    token_.clear();
    upper_.clear();
    skipped_.clear();
    while (!AtEnd() && text_[pos_] == ' ') {
      ++pos_;
      if (skipped_.size() < 40) skipped_ += ' ';
    }
    tokenStart_ = pos_;
    if (AtEnd()) return;

    enum class Cls { Single, Ident, Digits, Any };
    const char first = text_[pos_];
    Cls cls = Cls::Single;
    char open = 0;
    char close = 0;
    bool quotesProtect = false;
    if (IsIdentStart(first)) {
      cls = Cls::Ident;
    } else if (IsDigit(first)) {
      cls = Cls::Digits;
    } else if (first == '"' || first == '\'') {
      cls = Cls::Any;
      open = close = first;
    } else if (first == '{') {
      cls = Cls::Any;
      open = '{';
      close = '}';
    } else if (first == '(' && group) {
      cls = Cls::Any;
      open = '(';
      close = ')';
      quotesProtect = true;
    }
    ++pos_;
    int level = 1;
    char inQuote = 0;
    while (!AtEnd() && level > 0 && cls != Cls::Single) {
      const char c = text_[pos_];
      if (cls == Cls::Ident && !IsIdent(c)) break;
      if (cls == Cls::Digits && !IsDigit(c)) break;
      ++pos_;
      if (cls != Cls::Any) continue;
      if (quotesProtect) {
        if (inQuote) {
          if (c == inQuote) inQuote = 0;
          continue;
        }
        if (c == '"' || c == '\'') {
          inQuote = c;
          continue;
        }
      }
      if (c == close) {
        --level;
      } else if (c == open) {
        ++level;
      }
    }
    token_ = text_.substr(tokenStart_, pos_ - tokenStart_);
    if (token_.size() <= 5) upper_ = UpperAscii(token_);
  }

  // Stops the parse: every level sees the end of the text.
  void Abandon() {
    error_ = true;
    pos_ = text_.size();
    token_.clear();
    upper_.clear();
    skipped_.clear();
  }

  // Takes the text from the token start to the next blank as one word.
  std::string RestOfWord() {
    std::size_t end = text_.find(' ', pos_);
    if (end == std::string::npos) end = text_.size();
    pos_ = end;
    return text_.substr(tokenStart_, end - tokenStart_);
  }

  void Push(std::string text, bool number) { stack_.push_back({std::move(text), number, {}}); }
  void PushInt(int v) { Push(std::to_string(v), true); }

  Value Pop() {
    if (stack_.empty()) {
      error_ = true;
      return {};
    }
    Value v = std::move(stack_.back());
    stack_.pop_back();
    return v;
  }

  // Pushes a value found by name: a number only while every operand so far
  // has been one.
  void PushFound(const std::string& value, std::string pattern = {}) {
    if (!IsNumber(value)) state_.allNumeric = false;
    if (state_.allNumeric) {
      PushInt(ExprLooseInt(value));
    } else {
      Push(value, false);
      stack_.back().pattern = std::move(pattern);
    }
  }

  // Level 1: operands separated by blanks are joined with those blanks.
  void Sequence() {
    Additive();
    while (!token_.empty() && !skipped_.empty() && token_ != ")") {
      const std::string blanks = skipped_;
      Additive();
      blanks_ = blanks;  // a parenthesised operand may have used the member
      Apply(Op::Juxtapose);
    }
  }

  // Level 2: + and -, with a leading sign; only the first operand is a list.
  void Additive() {
    bool negate = false;
    if (token_ == "-" || token_ == "+") {
      const char a = After();
      if (a != '-' && a != '+' && !IsDigit(a)) {
        negate = token_ == "-";
        Next();
      }
    }
    List();
    if (negate) Apply(Op::Negate);
    while (token_ == "+" || token_ == "-") {
      const Op op = token_ == "+" ? Op::Add : Op::Sub;
      Next();
      Multiplicative();
      Apply(op);
    }
  }

  // Level 3: the comma keeps each operand's quotes or parentheses.
  void List() {
    Multiplicative();
    while (token_ == ",") {
      const QuotePair left = lastPair_;
      Next();
      Multiplicative();
      leftPair_ = left;
      rightPair_ = lastPair_;
      Apply(Op::Comma);
    }
  }

  // Level 4.
  void Multiplicative() {
    lastPair_ = {};
    Logical();
    while (token_ == "*" || token_ == "/" || token_ == "\\") {
      const Op op = token_ == "*" ? Op::Mul : token_ == "/" ? Op::Div : Op::Mod;
      Next();
      Logical();
      Apply(op);
    }
  }

  // Level 5: binds tighter than the arithmetic.
  void Logical() {
    Comparison();
    for (;;) {
      Op op;
      if (upper_ == "&" || upper_ == "AND") {
        op = Op::And;
      } else if (upper_ == "|" || upper_ == "OR") {
        op = Op::Or;
      } else if (upper_ == "XOR") {
        op = Op::Xor;
      } else {
        break;
      }
      Next();
      Comparison();
      Apply(op);
    }
  }

  // Level 6: the operator is told by the token and the character after it.
  void Comparison() {
    Unary();
    for (;;) {
      if (token_.size() != 1) return;
      const char a = After();
      Op op;
      bool twoChars = false;
      switch (token_[0]) {
        case '<':
          op = a == '>' ? Op::Ne : a == '=' ? Op::Le : Op::Lt;
          twoChars = a == '>' || a == '=';
          break;
        case '>':
          op = a == '=' ? Op::Ge : Op::Gt;
          twoChars = a == '=';
          break;
        case '!':
          if (a != '=') return;
          op = Op::Ne;
          twoChars = true;
          break;
        case '=':
          op = a == '~' ? Op::Match : Op::Eq;
          twoChars = a == '=' || a == '~';
          break;
        case '~':
          if (a != '=') return;
          op = Op::Match;
          twoChars = true;
          break;
        case ':':
        case '+':
        case '-':
          if (a != '=') return;
          op = token_[0] == ':' ? Op::Assign : token_[0] == '+' ? Op::AddAssign : Op::SubAssign;
          twoChars = true;
          break;
        default:
          return;
      }
      Next();
      if (twoChars) Next();
      Unary();
      Apply(op);
    }
  }

  // Level 7: prefix and postfix operators and parentheses.
  void Unary() {
    bool hasOp = false;
    Op op = Op::Not;
    if (upper_ == "NOT" || token_ == "!") {
      hasOp = true;
      op = Op::Not;
      Next();
    } else if ((token_ == "+" || token_ == "-") && After() == token_[0]) {
      hasOp = true;
      op = token_ == "+" ? Op::Inc : Op::Dec;
      Next();
      Next();
    }
    if (token_ == "(") {
      if (parenDepth_ >= kExprParenLimit) {
        Abandon();
        return;
      }
      ++parenDepth_;
      Next();
      Sequence();
      --parenDepth_;
      lastPair_ = {'(', ')'};
      if (token_ == ")") {
        Next();
      } else {
        error_ = true;
      }
    } else {
      Primary();
    }
    if ((token_ == "+" || token_ == "-") && After() == token_[0]) {
      hasOp = true;
      op = token_ == "+" ? Op::Inc : Op::Dec;
      Next();
      Next();
    }
    if (hasOp) Apply(op);
  }

  // Level 8.
  void Primary() {
    if (token_.empty()) return;
    const char c = token_[0];

    if (c == '+' || c == '-') {
      Next();
      const int v = IsNumber(token_) ? ExprLooseInt(token_) : 0;
      PushInt(c == '-' ? Wrap(-static_cast<std::int64_t>(v)) : v);
      Next();
      return;
    }

    if (IsDigit(c)) {
      static const std::string kNumberEnd = "&)*+,-/<=>\\|";
      const char a = After();
      if (AtEnd() || a == ' ' || kNumberEnd.find(a) != std::string::npos) {
        PushInt(ExprLooseInt(token_));
      } else {
        Push(RestOfWord(), false);  // 3d6, 1.5
      }
      Next();
      return;
    }

    if (c == chars_.var) {
      Next();
      const std::string name = std::string(1, chars_.var) + LowerAscii(token_);
      const int index = ctx_.FindAliasIndex(name);
      std::string value;
      std::string pattern;
      if (index < 0) {
        value = "0";
        error_ = true;
      } else if (index == state_.expandingVarIndex) {
        // The expander is expanding this very variable: no recursion.
      } else if (legacy_) {
        value = Unescaped(ctx_.AliasValueAt(index));
      } else {
        std::string source;
        if (!AtEnd() && After() == '(') {
          Next(true);
          source = ctx_.ExpandValue(name + token_);
        } else {
          // What is escaped in the stored value (captured text) is no
          // part of the expression.
          source = ctx_.AliasValueAt(index);
          EncodeEscapes(source, escapeChars_);
        }
        if (source.size() >= 2) {
          const char f = source.front();
          const char b = source.back();
          if ((f == '"' && b == '"') || (f == '\'' && b == '\'') || (f == '{' && b == '}')) {
            lastPair_ = {f, b};
          }
        }
        value = EvaluateExpression(ctx_, source, wordsLiteral_);
        // As a pattern, what was escaped in it (captured text) stays quoted.
        pattern = RestoreEscapes(value, escapeChars_);
        DecodeEscapes(value, escapeChars_);
      }
      PushFound(value, std::move(pattern));
      Next();
      return;
    }

    if (c == chars_.param) {
      Next();
      const std::string name = LowerAscii(token_);
      std::string value;
      if (!AtEnd() && After() == '(') {
        Next(true);
        const std::string call = std::string(1, chars_.param) + name + token_;
        const std::string expanded = ctx_.ExpandValue(call);
        // A call that failed stays as written; evaluating that text again
        // would only meet the same call until the budget ran out.
        value = expanded == call ? expanded : EvaluateExpression(ctx_, expanded, wordsLiteral_);
        DecodeEscapes(value, escapeChars_);
      } else {
        const int number = ctx_.SysVarIndex(std::string(1, chars_.param) + name);
        if (number >= 1 && number <= 37) {
          std::string raw = ctx_.GetSysVar(number);
          if (legacy_ || CarriesOutsideText(number)) {
            value = std::move(raw);
          } else {
            value = EvaluateExpression(ctx_, raw, wordsLiteral_);
          }
        } else {
          value = "0";
          error_ = true;
        }
      }
      PushFound(value);
      Next();
      return;
    }

    if (c == '"' || c == '\'') {
      lastPair_ = {c, c};
      std::string text = token_;
      if (text.size() >= 2 && text.back() == c) text = text.substr(1, text.size() - 2);
      Push(std::move(text), false);
      Next();
      return;
    }

    if (c == chars_.com || c == chars_.move || c == chars_.hist) {
      Push(RestOfWord(), false);
      Next();
      return;
    }

    std::string value;
    bool found = false;
    if (!wordsLiteral_) {
      const int index = ctx_.FindAliasIndex(std::string(1, chars_.var) + LowerAscii(token_));
      if (index >= 0) {
        value = Unescaped(ctx_.AliasValueAt(index));
        found = true;
      }
    }
    if (!found) {
      if (upper_ == "TRUE" || upper_ == "YES" || upper_ == "ON") {
        value = "1";
      } else if (upper_ == "FALSE" || upper_ == "NO" || upper_ == "OFF") {
        value = "0";
      } else {
        value = token_;
      }
    }
    PushFound(value);
    Next();
  }

  static std::string Wrapped(const std::string& text, QuotePair pair) {
    if (pair.Empty()) return text;
    return std::string(1, pair.open) + text + std::string(1, pair.close);
  }

  void Apply(Op op) {
    Value right;
    if (!IsUnary(op)) right = Pop();
    Value left = Pop();
    if (!left.number || (!IsUnary(op) && !right.number)) state_.allNumeric = false;
    const bool numeric = state_.allNumeric;
    const std::int64_t l = ExprLooseInt(left.text);
    const std::int64_t r = ExprLooseInt(right.text);
    const bool logical =
        IsUnary(op) ? (left.number && (l == 0 || l == 1))
                    : (left.number && right.number && (l == 0 || l == 1) && (r == 0 || r == 1));
    const std::int32_t li = static_cast<std::int32_t>(l);
    const std::int32_t ri = static_cast<std::int32_t>(r);
    switch (op) {
      case Op::Negate:
        PushInt(numeric ? Wrap(-l) : 0);
        break;
      case Op::Add:
        if (numeric) {
          PushInt(Wrap(l + r));
        } else {
          Push(left.text + right.text, false);
        }
        break;
      case Op::Sub:
        PushInt(numeric ? Wrap(l - r) : 0);
        break;
      case Op::Mul:
        PushInt(numeric ? Wrap(l * r) : 0);
        break;
      case Op::Div:
      case Op::Mod:
        if (!numeric) {
          PushInt(0);
        } else if (r == 0) {
          error_ = true;
          PushInt(0);
        } else {
          // In 64 bits the one overflowing case, the lowest value by -1,
          // wraps back to itself instead of trapping.
          PushInt(Wrap(op == Op::Div ? l / r : l % r));
        }
        break;
      case Op::Eq:
        PushInt(numeric ? l == r : left.text == right.text);
        break;
      case Op::Ne:
        PushInt(numeric ? l != r : left.text != right.text);
        break;
      case Op::Lt:
      case Op::Le:
      case Op::Gt:
      case Op::Ge: {
        // Texts compare byte by byte as unsigned bytes; a prefix is smaller.
        const int cmp = numeric ? (l < r ? -1 : l > r ? 1 : 0) : left.text.compare(right.text);
        const bool yes = op == Op::Lt   ? cmp < 0
                         : op == Op::Le ? cmp <= 0
                         : op == Op::Gt ? cmp > 0
                                        : cmp >= 0;
        PushInt(yes);
        break;
      }
      case Op::And:
        PushInt(logical ? (l == 1 && r == 1) : numeric ? (li & ri) : 0);
        break;
      case Op::Or:
        PushInt(logical ? (l == 1 || r == 1) : numeric ? (li | ri) : 0);
        break;
      case Op::Xor:
        PushInt(logical ? ((l == 1) != (r == 1)) : numeric ? (li ^ ri) : 0);
        break;
      case Op::Not:
        PushInt(logical ? (l == 0) : numeric ? ~li : 0);
        break;
      case Op::Match: {
        // Escaped characters of the pattern are written out for the matcher,
        // which reads them as themselves; the text is matched as characters.
        int count = 0;
        std::string text = right.text;
        DecodeEscapes(text, escapeChars_);
        const std::string pattern =
            left.pattern.empty() ? RestoreEscapes(left.text, escapeChars_) : left.pattern;
        const int column = ctx_.MatchIntoCaptures(pattern, text, count);
        state_.captureCount = count;
        PushInt(column);
        break;
      }
      case Op::Comma:
        state_.allNumeric = false;
        Push(Wrapped(left.text, leftPair_) + "," + Wrapped(right.text, rightPair_), false);
        leftPair_ = {};
        rightPair_ = {};
        break;
      case Op::Juxtapose:
        Push(left.text + blanks_ + right.text, false);
        break;
      case Op::Assign:
      case Op::AddAssign:
      case Op::SubAssign:
      case Op::Inc:
      case Op::Dec:
        // These take their operands and leave nothing, so an expression that
        // uses them always falls back to its plain expansion.
        break;
    }
  }

  ExpressionContext& ctx_;
  ExpressionState& state_;
  // A stored value as plain text: its escapes taken as the characters they
  // protect.
  std::string Unescaped(std::string stored) const {
    EncodeEscapes(stored, escapeChars_);
    DecodeEscapes(stored, escapeChars_);
    return stored;
  }

  const ExprChars chars_;
  const SpecialChars escapeChars_{chars_.com,   chars_.sep,  chars_.var,   chars_.hist,
                                  chars_.param, chars_.move, chars_.focus, chars_.quote};
  const bool legacy_;
  const std::string text_;
  const bool wordsLiteral_;

  std::size_t pos_ = 0;
  std::size_t tokenStart_ = 0;
  std::string token_;
  std::string upper_;    // the token upper-cased when at most 5 characters
  std::string skipped_;  // blanks before the token
  std::string blanks_;   // blanks of the pending juxtaposition

  std::vector<Value> stack_;
  bool error_ = false;
  int parenDepth_ = 0;
  QuotePair lastPair_;
  QuotePair leftPair_;
  QuotePair rightPair_;
};

}  // namespace

std::string EvaluateExpression(ExpressionContext& ctx, const std::string& text, bool wordsLiteral) {
  ExpressionState& state = ctx.ExprState();
  const bool legacy = ctx.LegacySyntax();
  if (!legacy) wordsLiteral = true;

  // Once the budget is spent, the rest of the line gets no values at all.
  if (state.depthSpent) return {};
  ChainScope chain(state);
  ++state.depth;
  if (state.depth == kExprDepthLimit) {
    ++state.depth;
    state.depthSpent = true;
    ctx.ShowInfo(kExprLoopMessage);
    return {};
  }
  if (state.depth > kExprDepthLimit) return {};

  state.allNumeric = true;
  ctx.ClearCaptures();
  state.captureCount = 0;

  std::string copy = text;
  if (legacy) StripBraces(copy);
  std::string result;
  if (!copy.empty()) result = Parser(ctx, copy, wordsLiteral).Run();
  if (result.empty()) result = ctx.ExpandValue(copy);
  --state.depth;
  return result;
}

bool EvaluateCondition(ExpressionContext& ctx, const std::string& text) {
  std::string copy = text;
  StripBraces(copy);
  return ExprLooseInt(EvaluateExpression(ctx, copy, false)) != 0;
}

}  // namespace tessel
