#include "session/language/expansion.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/strings.h"
#include "session/language/escapes.h"

namespace tessel {

std::string ExpansionContext::ExpandValue(const std::string& text) {
  return ExpandText(*this, text, kExpandValues);
}

namespace {

constexpr int kFailedBracketSearches = 64;
constexpr std::size_t kFailedScanSlack = 256;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// From just after an opening bracket (0-based), finds the position just after
// its closing partner, skipping quoted sections and nested pairs.
bool SkipToMatching(std::string_view s, std::size_t from, char open, char close, std::size_t& end) {
  int position = static_cast<int>(from) + 1;
  if (!SkipToMatchingBracket(position, s, open, close)) return false;
  end = static_cast<std::size_t>(position - 1);
  return true;
}

// Splits an argument text at the commas outside quotes and parentheses.
// Entry 0 stays empty; an empty text has no arguments.
std::vector<std::string> SplitArguments(std::string_view text) {
  static constexpr StopTable kStops = StopTable::Of("\"'(),");
  std::vector<std::string> args;
  // Most calls have a few arguments: one allocation holds them.
  args.reserve(text.empty() ? 1 : 8);
  args.emplace_back();
  if (text.empty()) return args;
  int depth = 0;
  char quote = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; (i = SkipPlain(text, i, kStops)) < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (depth > 0) --depth;
    } else if (c == ',' && depth == 0) {
      args.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  args.emplace_back(text.substr(start));
  return args;
}

// SubstituteParams on a text of its own.
std::string SubstituteParamsIn(ExpressionContext& ctx, std::string s,
                               const std::vector<std::string>& words,
                               const std::vector<std::string>& tails, bool appendRest,
                               std::size_t limit);

// How a reference's scan left a call's parentheses.
enum class Parens {
  kUnknown,      // not looked at: the call searches for its closing one
  kNone,         // no call
  kClosedAtEnd,  // the reference ends with the call's closing parenthesis
  kUnclosed,     // the call's parenthesis is not closed: its arguments run to the end
};

class Expander {
 public:
  explicit Expander(ExpansionContext& ctx)
      : ctx_(ctx),
        state_(ctx.ExprState()),
        chars_(ctx.Chars()),
        options_(ctx.Options()),
        legacy_(ctx.LegacySyntax()),
        escapeChars_{chars_.com,   chars_.sep,  chars_.var,   chars_.hist,
                     chars_.param, chars_.move, chars_.focus, chars_.quote} {
    for (char c : {'\'', '"', '[', '<', chars_.var, chars_.param}) starts_.Add(c);
  }

  // One expansion at a relative level (for the names mode, which expands only
  // the top level); the depth budget itself counts across the whole chain.
  // plain: the values this text inserts come out as their characters, not
  // encoded (for a caller that uses the result as it stands).
  std::string Expand(std::string_view s, int mode, int level, bool plain = false) {
    std::string out;
    ExpandInto(out, s, mode, level, plain);
    return out;
  }

  // Expand, appending the result to out. The expansions of stored texts this
  // one inserts are appended to out as well, without a string of their own.
  void ExpandInto(std::string& out, std::string_view s, int mode, int level, bool plain = false) {
    if (s.empty()) return;
    if (mode > 0 && level >= mode) {
      out.append(s);
      return;
    }
    const std::size_t base = out.size();

    const bool quotesSpecial = mode != kExpandPatterns;
    const bool bracketsOn = mode != kExpandPatterns;
    const bool refsOn = mode != kExpandTyped || options_.expandVars;
    const bool stripQuotes = mode == kExpandValues || mode == kExpandNames;
    // Values that are inserted and not scanned again (system variables,
    // function results, expressions) go in with their special characters
    // encoded, so that they stay plain text also where the result is stored
    // and expanded once more. Patterns keep them as they are: what they hold
    // is for the matcher.
    const bool literalValues = mode != kExpandPatterns;
    auto insert = [&](std::string& out, std::string value, bool literal) {
      if (plain) {
        DecodeEscapes(value, escapeChars_);
      } else if (literal && literalValues) {
        EncodeLiteral(value, escapeChars_);
      }
      // Copying a value is work of the chain too: a value inserted at every
      // level of a deep chain costs its length at each of them.
      state_.expandWork += value.size();
      out += value;
    };
    bool noBrackets = false;  // set by %e for the next scan
    // A bracket without its partner costs a scan to the end of the text;
    // once such scans have read the text a few times over, the rest count
    // as ordinary text, so that a text of many unmatched brackets is not
    // scanned over and over: the work stays linear in the text. What they
    // read is work of the chain.
    int failedSearches = 0;
    std::size_t failedScanned = 0;
    const std::size_t scanBudget = 4 * s.size() + kFailedScanSlack;
    auto matching = [&](std::size_t from, char open, char close, std::size_t& end) {
      if (failedSearches >= kFailedBracketSearches || failedScanned > scanBudget) return false;
      if (SkipToMatching(s, from, open, close, end)) return true;
      ++failedSearches;
      const std::size_t scanned = s.size() - std::min(from, s.size());
      failedScanned += scanned;
      state_.expandWork += scanned;
      return false;
    };

    // The result is built in one pass: p is where the text not yet handled
    // begins; values go into the result and are not scanned again.
    out.reserve(base + s.size());
    std::size_t p = 0;
    while (p < s.size()) {
      // Past the budget (spent here or anywhere else in the chain) the rest
      // of the text stays as it is.
      if (state_.expandSpent || out.size() - base > state_.expandTextLimit) {
        SpendBudget();
        out.append(s, p, std::string::npos);
        break;
      }
      std::size_t q = p;
      std::size_t end = 0;
      char kind = 0;
      while (q < s.size()) {
        q = SkipPlain(s, q, starts_);
        if (q == s.size()) break;
        const char c = s[q];
        if (quotesSpecial && (c == '\'' || c == '"')) {
          // Quoted text is not expanded; the strip options drop its quotes.
          out.append(s, p, q - p);
          const std::size_t closing = s.find(c, q + 1);
          const std::size_t after = closing == std::string::npos ? s.size() : closing + 1;
          const bool strip =
              stripQuotes && (c == '\'' ? options_.stripSingle : options_.stripDouble);
          if (strip) {
            const std::size_t innerEnd = closing == std::string::npos ? s.size() : closing;
            out.append(s, q + 1, innerEnd - q - 1);
          } else {
            out.append(s, q, after - q);
          }
          p = q = after;
          continue;
        }
        if (bracketsOn && !noBrackets) {
          if (c == '[' && options_.squareEval && matching(q + 1, '[', ']', end)) {
            kind = '[';
            break;
          }
          if (c == '<' && options_.angleExpand && matching(q + 1, '<', '>', end)) {
            kind = '<';
            break;
          }
        }
        if (refsOn && (c == chars_.var || c == chars_.param)) {
          kind = c;
          break;
        }
        ++q;
      }
      out.append(s, p, q - p);
      p = q;
      noBrackets = false;
      if (!kind) break;

      if (kind == '[') {
        insert(out, EvaluateExpression(ctx_, std::string(s.substr(q + 1, end - q - 2)), true),
               true);
        p = end;
        continue;
      }
      if (kind == '<') {
        if (plain) {
          insert(out, Nested(s.substr(q + 1, end - q - 2), kExpandValues, -1), false);
        } else {
          const std::size_t before = out.size();
          NestedInto(out, s.substr(q + 1, end - q - 2), kExpandValues, -1);
          state_.expandWork += out.size() - before;
        }
        p = end;
        continue;
      }

      // A reference: the lead and its name, or the lead and a braced name.
      const char lead = s[q];
      std::string braced;  // a braced reference, with its name expanded
      std::string_view ref;
      std::size_t refEnd = 0;
      // What the name's scan found of a call's parentheses.
      Parens parens = Parens::kUnknown;
      if (q + 1 < s.size() && s[q + 1] == '{' && matching(q + 2, '{', '}', refEnd)) {
        std::string inner(s.substr(q + 2, refEnd - q - 3));
        if (!inner.empty() && (inner[0] == chars_.var || inner[0] == chars_.param)) {
          bool ignored = false;
          bool literal = false;
          inner = Function(inner, mode, level, ignored, literal);  // an indirect name
        }
        braced = std::string(1, lead) + inner;
        ref = braced;
      } else {
        refEnd = ScanName(s, q, parens);
        ref = s.substr(q, refEnd - q);
      }
      p = refEnd;
      if (ref.size() >= 2 && ref[1] == lead) {
        // A doubled lead stands for the lead itself.
        out.append(ref.substr(1));
        continue;
      }
      bool literal = false;
      bool appended = false;
      const std::size_t before = out.size();
      std::string value = Function(ref, mode, level, noBrackets, literal, parens,
                                   plain ? nullptr : &out, &appended);
      if (appended) {
        // The expansion of a stored text went into out as it stands.
        state_.expandWork += out.size() - before;
      } else {
        insert(out, std::move(value), literal);
      }
    }
    if (out.size() - base == 2 && out[base] == '"' && out[base + 1] == '"') out.resize(base);
  }

  // A nested expansion, one level deeper in the chain. Past the budget the
  // text comes back unchanged, and stays so for the rest of the chain: a
  // value that refers to itself more than once would otherwise branch at
  // every level.
  std::string Nested(std::string_view text, int mode, int level) {
    std::string result;
    NestedInto(result, text, mode, level);
    return result;
  }

  // Nested, appending the result to out.
  void NestedInto(std::string& out, std::string_view text, int mode, int level) {
    if (state_.expandSpent) {
      out.append(text);
      return;
    }
    state_.expandWork += text.size() + 1;
    if (state_.expandNesting >= kExpandDepthLimit || state_.expandWork > state_.expandWorkLimit ||
        text.size() > state_.expandTextLimit) {
      SpendBudget();
      out.append(text);
      return;
    }
    ++state_.expandNesting;
    ExpandInto(out, text, mode, level + 1);
    --state_.expandNesting;
  }

 private:
  void SpendBudget() {
    state_.expandSpent = true;
    if (!state_.expandReported) {
      state_.expandReported = true;
      ctx_.ShowInfo(kExpandLoopMessage);
    }
  }

  bool IsNameChar(char c) const {
    return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
           c == chars_.var || c == chars_.param;
  }

  // The end of the reference that starts with the lead at q. A quote ends the
  // name (so "@name's" is the variable name); inside a parenthesised argument
  // part quotes protect the parentheses. parens tells whether the reference
  // ends with a call's closing parenthesis, or with the text because the
  // call's parenthesis is never closed, so that the call need not search
  // its arguments for it again.
  std::size_t ScanName(std::string_view s, std::size_t q, Parens& parens) const {
    parens = Parens::kNone;
    std::size_t r = q + 1;
    bool other = false;
    while (r < s.size()) {
      const char c = s[r];
      if (c == chars_.var || c == chars_.param) {
        if (other) break;
        ++r;
        continue;
      }
      if (c == '(') {
        std::size_t end = 0;
        const bool closed = SkipToMatching(s, r + 1, '(', ')', end);
        parens = closed ? Parens::kClosedAtEnd : Parens::kUnclosed;
        return closed ? end : s.size();
      }
      if (!IsNameChar(c)) break;
      other = true;
      ++r;
    }
    return r;
  }

  // The value of one reference (a call, a system variable or a variable).
  // literal tells that the value is plain text: a system variable's or a
  // built-in function's, not the expansion of a stored text. With into, the
  // expansion of a stored text is appended to it instead of returned, and
  // appended is set.
  std::string Function(std::string_view ref, int mode, int level, bool& noBrackets, bool& literal,
                       Parens parens = Parens::kUnknown, std::string* into = nullptr,
                       bool* appended = nullptr) {
    const std::size_t paren = ref.find('(');
    if (paren != std::string::npos)
      return Call(ref, paren, mode, level, literal, parens, into, appended);

    std::string name(ref);
    if (ref[0] == chars_.param) {
      const int number = ctx_.SysVarIndex(name);
      literal = number >= 1 && number <= 37;
      switch (number) {
        case 36:  // e: what follows is an escape sequence, not an expression
          noBrackets = true;
          return ctx_.GetSysVar(number);
        case 31:
          return ctx_.SelectedText();
        case 32:
          return ctx_.SelectedWord();
        case 33:
          return ctx_.SelectedLine();
        case 37:
          return std::string{chars_.com,   chars_.sep,  chars_.var,   chars_.hist,
                             chars_.param, chars_.move, chars_.focus, chars_.quote};
        case 4:
        case 34:
          // Outside a loop the loop variable survives as %{name} until one
          // runs the text.
          if (ctx_.Options().inLoop) return ctx_.GetSysVar(number);
          literal = false;
          return std::string(1, chars_.param) + "{" + std::string(ref.substr(1)) + "}";
        default:
          if (number >= 1 && number <= 37) return ctx_.GetSysVar(number);
          return name;
      }
    }

    const int index = ctx_.FindAliasIndex(name);
    if (index < 0) return name;
    // A stored value is command text: what is escaped in it (captured text
    // above all) stays plain text in its expansion.
    std::string value = ctx_.AliasValueAt(index);
    EncodeEscapes(value, escapeChars_);
    if (legacy_) return value;
    std::string result;
    ExpandingVariable(into ? *into : result, index, value, mode, level);
    if (into) *appended = true;
    return result;
  }

  // The nested expansion of a stored value (the alias at index), appended to
  // out.
  void ExpandingVariable(std::string& out, int index, std::string_view value, int mode, int level) {
    const int saved = state_.expandingVarIndex;
    state_.expandingVarIndex = index;
    NestedInto(out, value, mode, level);
    state_.expandingVarIndex = saved;
  }

  std::string Call(std::string_view ref, std::size_t paren, int mode, int level, bool& literal,
                   Parens parens, std::string* into, bool* appended) {
    const std::string_view name = ref.substr(0, paren);
    std::string_view argText;
    std::string_view rest;
    std::size_t end = 0;
    if (parens == Parens::kClosedAtEnd) {
      argText = ref.substr(paren + 1, ref.size() - paren - 2);
    } else if (parens == Parens::kUnclosed) {
      argText = ref.substr(paren + 1);
    } else if (SkipToMatching(ref, paren + 1, '(', ')', end)) {
      argText = ref.substr(paren + 1, end - paren - 2);
      rest = ref.substr(end);
    } else {
      argText = ref.substr(paren + 1);
    }

    FunctionRef fn;
    std::string fname;
    if (name.size() > 1 && name[0] == chars_.param) {
      fname = LowerAscii(name.substr(1));
      fn = ctx_.FindFunction(fname);
    }
    const bool builtin = fn.number != 0;
    std::string expandedArgs;
    if (!legacy_ && (!builtin || fn.preExpanded)) {
      expandedArgs = Nested(argText, mode, level);
      argText = expandedArgs;
    }

    std::vector<std::string> args = SplitArguments(argText);
    for (std::size_t k = 1; k < args.size(); ++k) {
      if (legacy_ || !builtin) args[k] = Nested(args[k], mode, level);
      StripQuotesOrBraces(args[k]);
      // A user function's arguments go into its body as they are, escaped
      // characters still escaped; a built-in function's pattern argument
      // has them written out for the matcher.
      if (!builtin) continue;
      if (fn.patternArgs & (1u << std::min<std::size_t>(k - 1, 2))) {
        args[k] = RestoreEscapes(args[k], escapeChars_);
      } else {
        DecodeEscapes(args[k], escapeChars_);
      }
    }

    if (builtin) {
      std::string value = ctx_.EvalFunction(fname, args);
      if (value == kFunctionError) return std::string(ref);
      literal = true;
      value.append(rest);
      return value;
    }

    const std::string aliasName =
        (!name.empty() && name[0] == chars_.param) ? LowerAscii(name.substr(1)) : std::string(name);
    const int index = aliasName.empty() ? -1 : ctx_.FindAliasIndex(aliasName);
    if (index < 0) return std::string(ref);
    std::string stored = ctx_.AliasValueAt(index);
    EncodeEscapes(stored, escapeChars_);
    const std::string body =
        SubstituteParamsIn(ctx_, std::move(stored), args, args, false, state_.expandTextLimit);
    if (body.size() > state_.expandTextLimit) {
      // A body that repeats its arguments could grow without bound.
      SpendBudget();
      return std::string(ref);
    }
    std::string value;
    std::string& out = into ? *into : value;
    ExpandingVariable(out, index, body, mode, level);
    out.append(rest);
    if (into) *appended = true;
    return value;
  }

  ExpansionContext& ctx_;
  ExpressionState& state_;
  const ExprChars chars_;
  const ExpansionOptions options_;
  const bool legacy_;
  const SpecialChars escapeChars_;
  // The bytes at which a scan may find something to do (which of them do,
  // depends on the mode); every other byte is plain text.
  StopTable starts_{};
};

}  // namespace

std::string ExpandText(ExpansionContext& ctx, const std::string& text, int mode, bool plain) {
  ExpressionState& state = ctx.ExprState();
  // Past the chain's budget every further expansion in it gives its text
  // back unchanged, as the nested ones do: the evaluations that called it
  // would otherwise scan their texts again at every level they reach.
  if (state.expandSpent) return text;
  ChainScope chain(state);
  // An evaluation inside the chain expands its operands through here.
  state.expandWork += text.size();
  // Most commands hold no character that starts anything expanded (a quote,
  // a bracket, a variable or a parameter): the scan would copy them whole.
  const ExprChars chars = ctx.Chars();
  const auto starts = [&chars](char c) {
    return c == '\'' || c == '"' || c == '[' || c == '<' || c == chars.var || c == chars.param;
  };
  if (std::none_of(text.begin(), text.end(), starts)) return text;
  return Expander(ctx).Expand(text, mode, 0, plain);
}

std::string SubstituteParams(ExpressionContext& ctx, const std::string& value,
                             const std::vector<std::string>& words,
                             const std::vector<std::string>& tails, bool appendRest,
                             std::size_t limit) {
  return SubstituteParamsIn(ctx, value, words, tails, appendRest, limit);
}

namespace {

std::string SubstituteParamsIn(ExpressionContext& ctx, std::string s,
                               const std::vector<std::string>& words,
                               const std::vector<std::string>& tails, bool appendRest,
                               std::size_t limit) {
  if (s.empty()) return {};
  const char param = ctx.Chars().param;
  const bool legacy = ctx.LegacySyntax();
  static const std::string kNoText;
  auto tailAt = [&](int n) -> const std::string& {
    if (n < 0) return kNoText;
    const auto i = static_cast<std::size_t>(n);
    if (i < tails.size()) return tails[i];
    return kNoText;
  };

  int highest = -1;
  bool noAppend = false;
  std::size_t p = 0;
  // No "}" lies at or after this position: a text of many "%{" without one
  // is not searched to its end for each of them.
  constexpr std::size_t kNone = std::string::npos;
  std::size_t noCloseFrom = kNone;
  auto closeAfter = [&](std::size_t from) {
    if (noCloseFrom != kNone && from >= noCloseFrom) return kNone;
    const std::size_t at = s.find('}', from);
    if (at == kNone) noCloseFrom = from;
    return at;
  };
  while ((p = s.find(param, p)) != std::string::npos) {
    const std::size_t q = p;
    const char next = q + 1 < s.size() ? s[q + 1] : '\0';
    int number = -1;
    bool fromTails = false;
    std::size_t refEnd = q;
    if (q + 1 >= s.size()) break;
    if (next == param) {
      // A doubled ParamChar is one literal ParamChar; the number after it
      // stays text.
      s.erase(q, 1);
      if (noCloseFrom != kNone && noCloseFrom > q) --noCloseFrom;
      p = q + 1;
      while (p < s.size() && (IsDigit(s[p]) || s[p] == '-' || s[p] == param)) ++p;
      continue;
    }
    if (IsDigit(next)) {
      number = next - '0';
      refEnd = q + 2;
      if (refEnd < s.size() && IsDigit(s[refEnd])) number = number * 10 + (s[refEnd++] - '0');
    } else if (next == '-' && q + 2 < s.size() && IsDigit(s[q + 2])) {
      number = s[q + 2] - '0';
      refEnd = q + 3;
      if (refEnd < s.size() && IsDigit(s[refEnd])) number = number * 10 + (s[refEnd++] - '0');
      fromTails = true;
      noAppend = true;
    } else if (const std::size_t close = next == '{' ? closeAfter(q + 2) : kNone; close != kNone) {
      const std::string inner = s.substr(q + 2, close - q - 2);
      refEnd = close + 1;
      if (!inner.empty() && (inner[0] == '-' || IsDigit(inner[0]))) {
        number = ExprLooseInt(inner);
        if (number < 0 || legacy) {
          fromTails = true;
          noAppend = true;
        }
        if (number < 0) number = -1;
      } else {
        const int index = ctx.FindAliasIndex(inner);
        number = index < 0 ? -1 : ExprLooseInt(ctx.AliasValueAt(index));
      }
    } else {
      p = q + 1;
      continue;
    }
    if (number < 0) {
      p = refEnd;  // not substituted: the reference stays
      continue;
    }
    const auto n = static_cast<std::size_t>(number);
    const std::string& inserted =
        n < words.size() ? (fromTails ? tailAt(number) : words[n]) : kNoText;
    s.replace(q, refEnd - q, inserted);
    // The text up to the end of what was inserted is final: once it is past
    // the limit, the caller refuses the text, and the rest need not be built.
    if (q + inserted.size() > limit) return s;
    if (noCloseFrom != kNone) {
      noCloseFrom = noCloseFrom >= refEnd ? noCloseFrom - (refEnd - q) + inserted.size()
                                          : std::min(noCloseFrom, q);
      const std::size_t brace = inserted.rfind('}');
      if (brace != kNone) noCloseFrom = std::max(noCloseFrom, q + brace + 1);
    }
    if (number > highest) {
      if (number == 0 && highest < 0) noAppend = true;
      highest = number;
    }
    // Scanning goes on after the inserted text, so an argument that holds a
    // reference cannot lead back into itself.
    p = q + inserted.size();
  }

  if (appendRest && !noAppend) {
    const std::string& rest = tailAt((highest < 0 ? 0 : highest) + 1);
    if (!rest.empty()) s.append(" ").append(rest);
  }
  return s;
}

}  // namespace

}  // namespace tessel
