#include "session/language/expression.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/strings.h"
#include "session/language/escapes.h"

namespace tessel {

ExpressionState& ProgramExpressionState() {
  static ExpressionState state;
  return state;
}

int ExprLooseInt(std::string_view text) {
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

constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
constexpr bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
// An escaped character (its code) is plain text, so it belongs to the word
// it stands in: a value that holds captured text is one word, not the part
// before its first escaped character.
constexpr bool IsEscapedChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 1 && u <= kEscapeCodeCount && c != '\n' && c != '\r';
}
constexpr bool IsIdentStart(char c) {
  return IsLetter(c) || c == '_' || IsEscapedChar(c);
}
constexpr bool IsIdent(char c) {
  return IsIdentStart(c) || IsDigit(c);
}

// The bytes that end a word and a number.
constexpr StopTable kWordEnds = [] {
  StopTable ends;
  for (int c = 0; c < 256; ++c)
    if (!IsIdent(static_cast<char>(c))) ends.Add(static_cast<char>(c));
  return ends;
}();
constexpr StopTable kNumberEnds = [] {
  StopTable ends;
  for (int c = 0; c < 256; ++c)
    if (!IsDigit(static_cast<char>(c))) ends.Add(static_cast<char>(c));
  return ends;
}();

// The bytes a braced or parenthesised token looks at.
constexpr StopTable kBracketStops = StopTable::Of("{}()\"'");

// A juxtaposition keeps at most this many of the blanks between its operands.
constexpr std::size_t kMaxBlanks = 40;

// The words the operators and the truth values are spelt with.
enum class Word { kNone, kAnd, kOr, kXor, kNot, kTrue, kFalse };

Word WordOf(std::string_view token) {
  char upper[5];
  const std::size_t n = token.size();
  if (n < 2 || n > 5) return Word::kNone;
  for (std::size_t i = 0; i < n; ++i) {
    const char c = token[i];
    upper[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  const std::string_view w(upper, n);
  if (w == "AND") return Word::kAnd;
  if (w == "OR") return Word::kOr;
  if (w == "XOR") return Word::kXor;
  if (w == "NOT") return Word::kNot;
  if (w == "TRUE" || w == "YES" || w == "ON") return Word::kTrue;
  if (w == "FALSE" || w == "NO" || w == "OFF") return Word::kFalse;
  return Word::kNone;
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
  Parser(ExpressionContext& ctx, const std::string& text, bool wordsLiteral)
      : ctx_(ctx),
        state_(ctx.ExprState()),
        chars_(ctx.Chars()),
        legacy_(ctx.LegacySyntax()),
        text_(text),
        wordsLiteral_(wordsLiteral) {
    stack_.reserve(8);  // room for the operands of most expressions at once
  }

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
    token_ = {};
    single_ = 0;
    word_ = Word::kNone;
    skipped_ = 0;
    const std::size_t n = text_.size();
    while (pos_ < n && text_[pos_] == ' ') {
      ++pos_;
      if (skipped_ < kMaxBlanks) ++skipped_;
    }
    tokenStart_ = pos_;
    if (pos_ >= n) return;

    const char first = text_[pos_++];
    if (IsIdentStart(first)) {
      pos_ = SkipPlain(text_, pos_, kWordEnds);
    } else if (IsDigit(first)) {
      pos_ = SkipPlain(text_, pos_, kNumberEnds);
    } else if (first == '"' || first == '\'') {
      // Up to the same quote, or to the end.
      const std::size_t close = text_.find(first, pos_);
      pos_ = close == std::string::npos ? n : close + 1;
    } else if (first == '{' || (first == '(' && group)) {
      const char open = first;
      const char close = first == '{' ? '}' : ')';
      const bool quotesProtect = first == '(';
      int level = 1;
      char inQuote = 0;
      while (level > 0 && (pos_ = SkipPlain(text_, pos_, kBracketStops)) < n) {
        const char c = text_[pos_++];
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
    }
    token_ = std::string_view(text_).substr(tokenStart_, pos_ - tokenStart_);
    if (token_.size() == 1) single_ = first;
    if (token_.size() <= 5) word_ = WordOf(token_);
  }

  // Stops the parse: every level sees the end of the text.
  void Abandon() {
    error_ = true;
    pos_ = text_.size();
    token_ = {};
    single_ = 0;
    word_ = Word::kNone;
    skipped_ = 0;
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
  void PushFound(std::string value, std::string pattern = {}) {
    if (!IsNumber(value)) state_.allNumeric = false;
    if (state_.allNumeric) {
      PushInt(ExprLooseInt(value));
    } else {
      Push(std::move(value), false);
      stack_.back().pattern = std::move(pattern);
    }
  }

  // Level 1: operands separated by blanks are joined with those blanks.
  void Sequence() {
    Additive();
    while (!token_.empty() && skipped_ > 0 && single_ != ')') {
      const std::size_t blanks = skipped_;
      Additive();
      blanks_ = blanks;  // a parenthesised operand may have used the member
      Apply(Op::Juxtapose);
    }
  }

  // Level 2: + and -, with a leading sign; only the first operand is a list.
  void Additive() {
    bool negate = false;
    if (single_ == '-' || single_ == '+') {
      const char a = After();
      if (a != '-' && a != '+' && !IsDigit(a)) {
        negate = single_ == '-';
        Next();
      }
    }
    List();
    if (negate) Apply(Op::Negate);
    while (single_ == '+' || single_ == '-') {
      const Op op = single_ == '+' ? Op::Add : Op::Sub;
      Next();
      Multiplicative();
      Apply(op);
    }
  }

  // Level 3: the comma keeps each operand's quotes or parentheses.
  void List() {
    Multiplicative();
    while (single_ == ',') {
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
    while (single_ == '*' || single_ == '/' || single_ == '\\') {
      const Op op = single_ == '*' ? Op::Mul : single_ == '/' ? Op::Div : Op::Mod;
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
      if (single_ == '&' || word_ == Word::kAnd) {
        op = Op::And;
      } else if (single_ == '|' || word_ == Word::kOr) {
        op = Op::Or;
      } else if (word_ == Word::kXor) {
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
    if (word_ == Word::kNot || single_ == '!') {
      hasOp = true;
      op = Op::Not;
      Next();
    } else if ((single_ == '+' || single_ == '-') && After() == single_) {
      hasOp = true;
      op = single_ == '+' ? Op::Inc : Op::Dec;
      Next();
      Next();
    }
    if (single_ == '(') {
      if (parenDepth_ >= kExprParenLimit) {
        Abandon();
        return;
      }
      ++parenDepth_;
      Next();
      Sequence();
      --parenDepth_;
      lastPair_ = {'(', ')'};
      if (single_ == ')') {
        Next();
      } else {
        error_ = true;
      }
    } else {
      Primary();
    }
    if ((single_ == '+' || single_ == '-') && After() == single_) {
      hasOp = true;
      op = single_ == '+' ? Op::Inc : Op::Dec;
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
      constexpr std::string_view kNumberEnd = "&)*+,-/<=>\\|";
      const char a = After();
      if (AtEnd() || a == ' ' || kNumberEnd.find(a) != std::string_view::npos) {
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
          source = ctx_.ExpandValue(std::string(name).append(token_));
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
        value = EvaluateExpression(ctx_, std::move(source), wordsLiteral_);
        // As a pattern, what was escaped in it (captured text) stays quoted.
        pattern = RestoreEscapes(value, escapeChars_);
        DecodeEscapes(value, escapeChars_);
      }
      PushFound(std::move(value), std::move(pattern));
      Next();
      return;
    }

    if (c == chars_.param) {
      Next();
      const std::string name = LowerAscii(token_);
      std::string value;
      if (!AtEnd() && After() == '(') {
        Next(true);
        const std::string call = std::string(1, chars_.param).append(name).append(token_);
        std::string expanded = ctx_.ExpandValue(call);
        // A call that failed stays as written; evaluating that text again
        // would only meet the same call until the budget ran out.
        value = expanded == call ? std::move(expanded)
                                 : EvaluateExpression(ctx_, std::move(expanded), wordsLiteral_);
        DecodeEscapes(value, escapeChars_);
      } else {
        const int number = ctx_.SysVarIndex(std::string(1, chars_.param) + name);
        if (number >= 1 && number <= 37) {
          std::string raw = ctx_.GetSysVar(number);
          if (legacy_ || CarriesOutsideText(number)) {
            value = std::move(raw);
          } else {
            value = EvaluateExpression(ctx_, std::move(raw), wordsLiteral_);
          }
        } else {
          value = "0";
          error_ = true;
        }
      }
      PushFound(std::move(value));
      Next();
      return;
    }

    if (c == '"' || c == '\'') {
      lastPair_ = {c, c};
      std::string_view text = token_;
      if (text.size() >= 2 && text.back() == c) text = text.substr(1, text.size() - 2);
      Push(std::string(text), false);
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
      if (word_ == Word::kTrue) {
        value = "1";
      } else if (word_ == Word::kFalse) {
        value = "0";
      } else {
        value = token_;
      }
    }
    PushFound(std::move(value));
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
          left.text += right.text;
          Push(std::move(left.text), false);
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
        left.text.append(blanks_, ' ').append(right.text);
        Push(std::move(left.text), false);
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
  const std::string& text_;  // outlives the parser
  const bool wordsLiteral_;

  std::size_t pos_ = 0;
  std::size_t tokenStart_ = 0;
  std::string_view token_;  // in text_
  char single_ = 0;         // the token's character when it is one character long
  Word word_ = Word::kNone;
  std::size_t skipped_ = 0;  // blanks before the token (at most kMaxBlanks)
  std::size_t blanks_ = 0;   // blanks of the pending juxtaposition

  std::vector<Value> stack_;
  bool error_ = false;
  int parenDepth_ = 0;
  QuotePair lastPair_;
  QuotePair leftPair_;
  QuotePair rightPair_;
};

}  // namespace

std::string EvaluateExpression(ExpressionContext& ctx, const std::string& text, bool wordsLiteral) {
  return EvaluateExpression(ctx, std::string(text), wordsLiteral);
}

std::string EvaluateExpression(ExpressionContext& ctx, std::string&& text, bool wordsLiteral) {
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

  // The parser reads its own copy: nothing the evaluation runs can change it.
  std::string copy = std::move(text);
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
  return ExprLooseInt(EvaluateExpression(ctx, std::move(copy), false)) != 0;
}

}  // namespace tessel
