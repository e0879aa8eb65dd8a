#include "core/matcher.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <set>
#include <utility>

namespace tessel {

namespace {

constexpr char kEsc = 27;

// Nested wildcards recurse once each; a pattern assembled from server text
// (a variable inside a trigger pattern) must not be able to exhaust the stack.
constexpr int kMaxDepth = 1000;

constexpr std::array<unsigned char, 256> MakeFold(bool lower) {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c);
  if (lower) {
    for (int c = 'A'; c <= 'Z'; ++c) t[c] = static_cast<unsigned char>(c + 32);
  }
  return t;
}

constexpr std::array<unsigned char, 256> kIdentity = MakeFold(false);
constexpr std::array<unsigned char, 256> kLowerAZ = MakeFold(true);

using CharSet = std::bitset<256>;

CharSet MakeSet(bool (*member)(int)) {
  CharSet s;
  for (int c = 0; c < 256; ++c) s[c] = member(c);
  return s;
}

bool IsDigit(int c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(int c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsAlnum(int c) {
  return IsDigit(c) || IsLetter(c);
}
bool IsBlank(int c) {
  return c == ' ' || c == '\t';
}
bool IsNonBlank(int c) {
  return !IsBlank(c);
}

const CharSet kDigits = MakeSet(IsDigit);
const CharSet kLetters = MakeSet(IsLetter);
const CharSet kAlnum = MakeSet(IsAlnum);
const CharSet kBlanks = MakeSet(IsBlank);
const CharSet kNonBlanks = MakeSet(IsNonBlank);

MatchConfig& CurrentConfig() {
  static MatchConfig config;
  return config;
}

struct WarningState {
  MatchWarningSink sink;
  std::set<std::size_t> warned;  // hashes of the patterns that have warned
};

WarningState& Warnings() {
  static WarningState state;
  return state;
}

// Patterns remembered as having warned; past this many, new ones stay quiet
// rather than growing the set without bound.
constexpr std::size_t kMaxWarnedPatterns = 256;

// Long enough to recognise the trigger by.
constexpr std::size_t kWarningPatternLength = 200;

void WarnTooComplex(std::string_view pattern) {
  auto& w = Warnings();
  if (w.warned.size() >= kMaxWarnedPatterns) return;
  // Noted before the sink runs: showing the warning may run triggers again.
  if (!w.warned.insert(std::hash<std::string_view>{}(pattern)).second) return;
  std::string shown(pattern.substr(0, kWarningPatternLength));
  if (shown.size() < pattern.size()) shown += "...";
  if (w.sink) w.sink("Pattern too complex, matching stopped: " + shown);
}

// One run of the backtracking matcher over one pattern and one text. Case
// folding happens through a table on each read instead of on copies.
class Matcher {
 public:
  Matcher(std::string_view pattern, std::string_view text, std::vector<std::string>& params,
          bool caseSensitive, const MatchConfig& config)
      : p_(pattern.data()),
        plen_(pattern.size()),
        t_(text.data()),
        tlen_(text.size()),
        fold_(caseSensitive ? kIdentity.data() : kLowerAZ.data()),
        quote_(config.PatternQuoteChar),
        budget_(config.stepBudget),
        allowed_(~config.WildcardExcluded),
        params_(params) {
    // The try with nothing consumed by a wildcard that needs a character can
    // only matter through the negation flag it might set.
    mayNegate_ =
        pattern.find('{') != std::string_view::npos && pattern.find('^') != std::string_view::npos;
  }

  // Returns the 0-based start of the first successful attempt, or tlen_ when
  // none succeeded (so that an inverted failure reports length + 1).
  std::size_t Run(bool& found) {
    found = false;
    unsigned char first = P(0);
    bool anchored = first == '^' && first != Q();
    bool plainFirst = !IsSpecialFirst(first);
    CharSet lead;
    bool hasLead = LeadingRun(lead);
    std::size_t s = 0;
    for (; s < tlen_; ++s) {
      if (anchored && s > 0) break;
      if (plainFirst) {
        s = NextStart(s, first);
        if (s >= tlen_) break;
      }
      count = 0;
      captureStart_ = s;
      if (MatchAt(0, s)) {
        found = true;
        return s;
      }
      if (exhausted) break;
      if (hasLead && lead[T(s)]) {
        // A pattern that opens with a run tried every end of the run from s;
        // a later start inside the run can only try fewer of them.
        while (s + 1 < tlen_ && lead[T(s + 1)]) ++s;
      }
    }
    return tlen_;
  }

  int count = 0;
  int end = 0;
  bool negated = false;
  bool exhausted = false;

 private:
  unsigned char P(std::size_t i) const { return fold_[static_cast<unsigned char>(p_[i])]; }
  unsigned char T(std::size_t i) const { return fold_[static_cast<unsigned char>(t_[i])]; }
  // Compared with the folded pattern, as the quote character stands.
  unsigned char Q() const { return static_cast<unsigned char>(quote_); }

  // Characters that are not compared one to one when they open the pattern.
  bool IsSpecialFirst(unsigned char c) const {
    if (c == Q()) return true;
    switch (c) {
      case kEsc:
      case ')':
      case '$':
      case '^':
      case '(':
      case '*':
      case '?':
      case '%':
      case '[':
      case '{':
        return true;
      default:
        return false;
    }
  }

  // The set of a greedy run that opens the pattern (after any "("), whose
  // outcome at one start decides the starts inside the run as well.
  bool LeadingRun(CharSet& set) const {
    std::size_t a = 0;
    while (a < plen_ && P(a) == '(' && P(a) != Q()) ++a;
    if (a >= plen_ || P(a) == Q()) return false;
    switch (P(a)) {
      case '*':
        set = allowed_;
        return true;
      case '[':
        ParseSet(a + 1, set);
        return true;
      case '%':
        if (a + 1 >= plen_) return false;
        switch (unsigned char cls = P(a + 1)) {
          case 'n':
            return false;  // its "-" is not part of the run
          case 'd':
            set = kDigits & allowed_;
            return true;
          case 'w':
            set = kLetters & allowed_;
            return true;
          case 'a':
            set = kAlnum & allowed_;
            return true;
          case 's':
            set = kBlanks & allowed_;
            return true;
          case '*':
            set.set();
            return true;
          default:
            set = cls >= '0' && cls <= '9' ? allowed_ : kNonBlanks & allowed_;
            return true;
        }
      default:
        return false;
    }
  }

  // The next start position at or after s whose text character can equal the
  // pattern's first character; an attempt anywhere else fails at once.
  std::size_t NextStart(std::size_t s, unsigned char first) const {
    char a = static_cast<char>(first);
    char b = a;
    if (fold_ == kLowerAZ.data() && first >= 'a' && first <= 'z') b = static_cast<char>(first - 32);
    const char* from = t_ + s;
    std::size_t n = tlen_ - s;
    auto* pa = static_cast<const char*>(std::memchr(from, a, n));
    if (a != b) {
      auto* pb = static_cast<const char*>(
          std::memchr(from, b, pa ? static_cast<std::size_t>(pa - from) : n));
      if (pb) pa = pb;
    }
    return pa ? static_cast<std::size_t>(pa - t_) : tlen_;
  }

  void Store(int index, std::size_t from, std::size_t to) {
    if (index < 0) return;
    if (params_.size() <= static_cast<std::size_t>(index)) params_.resize(index + 1);
    from = std::min(from, to);
    params_[index].assign(t_ + from, to - from);
  }

  struct Depth {
    explicit Depth(int& d) : d_(d) { ++d_; }
    ~Depth() { --d_; }
    int& d_;
  };

  bool MatchAt(std::size_t a, std::size_t b) {
    if (++steps_ > budget_ || depth_ >= kMaxDepth) {
      exhausted = true;
      return false;
    }
    Depth depth(depth_);
    for (;;) {
      if (a >= plen_) {
        end = static_cast<int>(b);
        return true;
      }
      unsigned char pc = P(a);
      if (pc == Q()) {
        if (a + 1 >= plen_ || b >= tlen_ || P(a + 1) != T(b)) return false;
        a += 2;
        ++b;
        continue;
      }
      if (pc == kEsc) {
        if (a + 1 >= plen_ || b + 1 >= tlen_ || t_[b] != kEsc || T(b + 1) != P(a + 1)) return false;
        a += 2;
        b += 2;
        continue;
      }
      if (pc == ')') {
        ++count;
        Store(count, captureStart_, b);
        ++a;
        continue;
      }
      if (pc == '$') {
        if (a + 1 == plen_) {
          if (b != tlen_) return false;
          end = static_cast<int>(b);
          return true;
        }
        if (b >= tlen_ || t_[b] != '\r') return false;
        ++a;
        ++b;
        continue;
      }
      if (b >= tlen_) return false;
      switch (pc) {
        case '^':
          if (b != 0) return false;
          ++a;
          continue;
        case '(':
          captureStart_ = b;
          ++a;
          continue;
        case '*':
        case '?':
        case '%':
        case '[':
          return Wildcard(a, b);
        case '{':
          if (!Alternatives(a, b)) return false;
          continue;
        default:
          if (pc != T(b)) return false;
          // Each character compared counts, so that the budget bounds the
          // work and not only the tries: a long literal tried at every
          // place a wildcard gives back would otherwise cost its length
          // each time.
          if (++steps_ > budget_) {
            exhausted = true;
            return false;
          }
          ++a;
          ++b;
          continue;
      }
    }
  }

  // A { ... } group: the first alternative that matches is taken, with no
  // backtracking into the others.
  bool Alternatives(std::size_t& a, std::size_t& b) {
    std::size_t i = a + 1;
    for (;;) {
      std::size_t j = b;
      if (i < plen_ && P(i) == '^') {
        negated = true;
        ++i;
      }
      bool ok = true;
      while (i < plen_ && P(i) != '|' && P(i) != '}') {
        if (j >= tlen_ || P(i) != T(j)) {
          ok = false;
          break;
        }
        ++i;
        ++j;
      }
      if (ok) {
        while (i < plen_ && P(i) != '}') ++i;
        a = i < plen_ ? i + 1 : plen_;
        b = j;
        return true;
      }
      while (i < plen_ && P(i) != '|' && P(i) != '}') ++i;
      if (i >= plen_ || P(i) == '}') return false;
      ++i;
    }
  }

  // *, ?, the %-classes and [set]: take as many characters of the class as
  // possible, then give them back one at a time until the rest matches.
  bool Wildcard(std::size_t a, std::size_t b) {
    unsigned char pc = P(a);
    CharSet set;
    bool atMostOne = false;
    bool needOne = false;
    bool minusFirst = false;
    int capture = -1;
    std::size_t next;
    if (pc == '*' || pc == '?') {
      set = allowed_;
      atMostOne = pc == '?';
      next = a + 1;
    } else if (pc == '%') {
      if (a + 1 >= plen_) return false;  // a trailing % never matches
      unsigned char cls = P(a + 1);
      next = a + 2;
      needOne = true;
      switch (cls) {
        case 'd':
          set = kDigits & allowed_;
          break;
        case 'n':
          set = kDigits & allowed_;
          minusFirst = true;
          break;
        case 'w':
          set = kLetters & allowed_;
          break;
        case 'a':
          set = kAlnum & allowed_;
          break;
        case 's':
          set = kBlanks & allowed_;
          break;
        case '*':
          set.set();
          needOne = false;
          break;
        default:
          if (cls >= '0' && cls <= '9') {
            set = allowed_;
            capture = cls - '0';
          } else {
            set = kNonBlanks & allowed_;
          }
          break;
      }
    } else {  // '['
      needOne = true;
      next = ParseSet(a + 1, set);
    }

    std::size_t pos = b;
    if (minusFirst && T(pos) == '-' && allowed_['-']) ++pos;
    std::size_t base = pos;
    if (atMostOne) {
      if (pos < tlen_ && set[T(pos)]) ++pos;
    } else {
      while (pos < tlen_ && set[T(pos)]) ++pos;
    }
    // Without the negation flag to set, a try that could only succeed with
    // nothing consumed is pointless.
    if (needOne && base == b && !mayNegate_) {
      if (pos == b) return false;
      base = b + 1;
    }

    for (std::size_t q = pos;; --q) {
      int savedCount = count;
      std::size_t savedCapture = captureStart_;
      if (MatchAt(next, q)) {
        if (needOne && q == b) {
          count = savedCount;
          captureStart_ = savedCapture;
          return false;
        }
        if (capture >= 0) {
          Store(capture, b, q);
          count = std::max(count, capture);
        }
        return true;
      }
      count = savedCount;
      captureStart_ = savedCapture;
      if (exhausted || q == base) return false;
    }
  }

  // Reads the set that starts at pattern position i (after the "["); returns
  // the position after its "]".
  std::size_t ParseSet(std::size_t i, CharSet& set) const {
    while (i < plen_ && P(i) != ']') {
      unsigned char from = P(i);
      if (i + 2 < plen_ && P(i + 1) == '-' && P(i + 2) != ']') {
        AddRange(set, from, P(i + 2));
        i += 3;
      } else if (i + 3 < plen_ && P(i + 1) == '.' && P(i + 2) == '.' && P(i + 3) != ']') {
        AddRange(set, from, P(i + 3));
        i += 4;
      } else {
        set.set(from);
        ++i;
      }
    }
    return i < plen_ ? i + 1 : plen_;
  }

  static void AddRange(CharSet& set, unsigned char from, unsigned char to) {
    for (int c = from; c <= to; ++c) set.set(c);
  }

  const char* p_;
  std::size_t plen_;
  const char* t_;
  std::size_t tlen_;
  const unsigned char* fold_;
  char quote_;
  std::uint32_t budget_;
  CharSet allowed_;
  std::vector<std::string>& params_;
  std::size_t captureStart_ = 0;
  std::uint32_t steps_ = 0;
  int depth_ = 0;
  bool mayNegate_ = false;
};

bool EqualNoCase(std::string_view text, std::string_view upper) {
  const auto& up = AnsiUpperTable();
  for (std::size_t i = 0; i < upper.size(); ++i) {
    if (up[static_cast<unsigned char>(text[i])] != static_cast<unsigned char>(upper[i]))
      return false;
  }
  return true;
}

// A case-blind cache keeps its table folded, for SkipSearchFolded.
void BuildCacheTable(TriggerCache& cache) {
  if (cache.verbatim || cache.compiledCaseSensitive) {
    BuildSkipTable(cache.Literal, cache.SkipTable);
  } else {
    BuildSkipTableNoCase(cache.Literal, cache.SkipTable);
  }
  cache.probeCount = static_cast<std::uint8_t>(BigramProbes(cache.Literal, cache.probes));
  cache.skipTableBuilt = true;
}

// Whether the cache holds the compiled pattern for this case flag and quote
// character, with its tables.
inline bool UpToDate(const TriggerCache& cache, bool caseSensitive, char quote) {
  return cache.Compiled() && cache.skipTableBuilt &&
         (cache.verbatim ||
          (cache.compiledQuote == quote && cache.compiledCaseSensitive == caseSensitive));
}

// False when the line lacks one of the literal's letter pairs, so that the
// literal cannot occur in it. Eight tests and no branch but the last.
inline bool MayHoldLiteral(const BigramSet& pairs, const TriggerCache& cache) {
  if (cache.probeCount == 0) return true;
  auto bit = [&](int i) -> unsigned { return pairs.Has(cache.probes[i]); };
  return bit(0) & bit(1) & bit(2) & bit(3) & bit(4) & bit(5) & bit(6) & bit(7);
}

}  // namespace

void MatchConfig::SetWildcardExcluded(std::string_view chars) {
  WildcardExcluded.reset();
  for (char c : chars) WildcardExcluded.set(static_cast<unsigned char>(c));
}

const MatchConfig& PatternConfig() {
  return CurrentConfig();
}

void SetPatternConfig(const MatchConfig& config) {
  CurrentConfig() = config;
}

void InitPatternUnit() {
  auto& c = CurrentConfig();
  c.WildcardExcluded.reset();
  c.PatternQuoteChar = '~';
}

void SetMatchWarningSink(MatchWarningSink sink) {
  Warnings().sink = std::move(sink);
}

void ResetMatchWarnings() {
  Warnings().warned.clear();
}

int MatchPattern(std::string_view pattern, std::string_view text, std::vector<std::string>& params,
                 int& count, int& end, bool caseSensitive, const MatchConfig& config) {
  count = 0;
  end = 0;
  if (pattern.empty()) {
    end = 1;
    return 1;
  }
  if (text.empty()) return 0;

  // A copy, so that settings applied from a nested event during the match
  // cannot change the rules halfway.
  const MatchConfig rules = config;
  Matcher m(pattern, text, params, caseSensitive, rules);
  bool found = false;
  std::size_t start = m.Run(found);
  int column = 0;
  if (m.exhausted) {
    WarnTooComplex(pattern);
  } else if (found != m.negated) {
    column = static_cast<int>(start) + 1;
  }
  // Only a real success reports its captures; a failure, an inverted one
  // included, leaves no parameters behind.
  if (column > 0 && found) {
    count = m.count;
    end = m.end;
  }
  for (std::size_t i = static_cast<std::size_t>(count) + 1; i < params.size(); ++i) {
    params[i].clear();
  }
  return column;
}

CompiledPattern CompilePattern(std::string_view pattern, bool caseSensitive,
                               const MatchConfig& config) {
  CompiledPattern out;
  const auto& fold = caseSensitive ? kIdentity : kLowerAZ;
  auto lit = [&](char c) { return caseSensitive ? c : AnsiUpperChar(c); };
  auto quote = static_cast<unsigned char>(config.PatternQuoteChar);
  std::string current;
  auto flush = [&] {
    if (current.size() > out.Literal.size()) out.Literal = current;
    current.clear();
  };
  std::size_t n = pattern.size();
  std::size_t i = 0;
  while (i < n) {
    char c = pattern[i];
    if (fold[static_cast<unsigned char>(c)] == quote) {
      out.HasWildcards = true;
      if (i + 1 < n) current += lit(pattern[i + 1]);
      i += 2;
      continue;
    }
    switch (c) {
      case kEsc:
        current += c;
        if (i + 1 < n) {
          current += lit(pattern[i + 1]);
        } else {
          out.HasWildcards = true;  // a lone ESC at the end never matches
        }
        i += 2;
        break;
      case '*':
      case '?':
        flush();
        out.HasWildcards = true;
        ++i;
        break;
      case '%':
        flush();
        out.HasWildcards = true;
        i += 2;
        break;
      case '[':
      case '{': {
        // The element ends at the first closing bracket, as the matcher reads
        // it; what it matches is no fixed text.
        flush();
        out.HasWildcards = true;
        auto j = pattern.find(c == '[' ? ']' : '}', i + 1);
        i = j == std::string_view::npos ? n : j + 1;
        break;
      }
      case '(':
      case ')':
        // Captures consume no text, so the fragment runs on across them; the
        // text inside is matched like any other (skipping to the ")" would
        // misread a "[" or a quoted ")" inside the group).
        out.HasWildcards = true;
        ++i;
        break;
      case '}':
        // A stray "}" is matched as itself: the fragment cannot run across it.
        flush();
        out.HasWildcards = true;
        ++i;
        break;
      case '^':
        if (i == 0) {
          out.AnchorStart = true;
        } else {
          current += c;
        }
        ++i;
        break;
      case '$':
        if (i + 1 == n) {
          out.AnchorEnd = true;
        } else {
          flush();
          out.HasWildcards = true;
          ++out.Lines;
        }
        ++i;
        break;
      default:
        current += lit(c);
        ++i;
        break;
    }
  }
  flush();
  return out;
}

void FillTriggerCache(TriggerCache& cache, const CompiledPattern& compiled, bool caseSensitive,
                      char quoteChar) {
  cache.Literal = compiled.Literal;
  cache.HasWildcards = compiled.HasWildcards;
  cache.AnchorStart = compiled.AnchorStart;
  cache.AnchorEnd = compiled.AnchorEnd;
  cache.Lines = static_cast<std::int16_t>(compiled.Lines);
  cache.compiledQuote = quoteChar;
  cache.compiledCaseSensitive = caseSensitive;
  cache.verbatim = false;
  BuildCacheTable(cache);
}

void CompileTrigger(std::string_view pattern, TriggerCache& cache, bool caseSensitive,
                    const MatchConfig& config) {
  if (!cache.Compiled() || (!cache.verbatim && (cache.compiledQuote != config.PatternQuoteChar ||
                                                cache.compiledCaseSensitive != caseSensitive))) {
    FillTriggerCache(cache, CompilePattern(pattern, caseSensitive, config), caseSensitive,
                     config.PatternQuoteChar);
  } else if (!cache.skipTableBuilt) {
    BuildCacheTable(cache);
  }
}

void CompileVerbatim(std::string_view pattern, TriggerCache& cache) {
  CompiledPattern c;
  if (!pattern.empty() && pattern.front() == '^') {
    c.AnchorStart = true;
    pattern.remove_prefix(1);
  }
  if (!pattern.empty() && pattern.back() == '$') {
    c.AnchorEnd = true;
    pattern.remove_suffix(1);
  }
  c.Literal = std::string(pattern);
  FillTriggerCache(cache, c, true, 0);
  cache.verbatim = true;
}

namespace {

int FastPath(std::string_view pattern, std::string_view text, const BigramSet* pairs,
             TriggerCache& cache, int& count, int& end, bool caseSensitive,
             const MatchConfig& config) {
  count = 0;
  end = 0;
  if (pattern.empty()) {
    end = 1;
    return 1;
  }
  if (text.empty()) return 0;
  if (!UpToDate(cache, caseSensitive, config.PatternQuoteChar)) {
    CompileTrigger(pattern, cache, caseSensitive, config);
  }
  // Most triggers end here, so this comes before anything else is read.
  if (pairs && !MayHoldLiteral(*pairs, cache)) return 0;
  bool exact = cache.verbatim || caseSensitive;
  const std::string& lit = cache.Literal;
  if (lit.empty()) {
    // Verbatim text that was nothing but anchors describes no text to find.
    if (cache.verbatim) return 0;
    return kUndecided;
  }
  auto equal = [&](std::string_view part) {
    return exact ? part == std::string_view(lit) : EqualNoCase(part, lit);
  };
  auto search = [&](std::size_t& at) {
    return exact ? SkipSearch(text.data(), text.size(), cache.SkipTable, lit, at)
                 : SkipSearchFolded(text.data(), text.size(), cache.SkipTable, lit, at);
  };
  std::size_t at = 0;
  if (cache.HasWildcards) {
    if (!search(at)) return 0;
    return kUndecided;
  }
  std::size_t n = text.size();
  std::size_t len = lit.size();
  if (cache.AnchorStart && cache.AnchorEnd) {
    if (n != len || !equal(text)) return 0;
  } else if (cache.AnchorEnd) {
    // The occurrence that ends the text, not the leftmost one.
    if (n < len || !equal(text.substr(n - len))) return 0;
    at = n - len;
  } else if (cache.AnchorStart) {
    if (n < len || !equal(text.substr(0, len))) return 0;
  } else if (!search(at)) {
    return 0;
  }
  end = static_cast<int>(at + len);
  return static_cast<int>(at) + 1;
}

}  // namespace

TriggerLine::TriggerLine(std::string_view text) : text_(text), pairs_(text) {}

int MatchTriggerFastPath(std::string_view pattern, std::string_view text, TriggerCache& cache,
                         int& count, int& end, bool caseSensitive, const MatchConfig& config) {
  return FastPath(pattern, text, nullptr, cache, count, end, caseSensitive, config);
}

namespace detail {

int MatchPrepared(std::string_view pattern, const TriggerLine& line, TriggerCache& cache,
                  std::vector<std::string>* params, int& count, int& end, bool caseSensitive,
                  const MatchConfig& config) {
  int decided =
      FastPath(pattern, line.Text(), &line.Pairs(), cache, count, end, caseSensitive, config);
  if (decided != kUndecided || !params) return decided;
  return MatchPattern(pattern, line.Text(), *params, count, end, caseSensitive, config);
}

}  // namespace detail

int MatchTrigger(std::string_view pattern, std::string_view text, TriggerCache& cache,
                 std::vector<std::string>& params, int& count, int& end, bool caseSensitive,
                 const MatchConfig& config) {
  int decided = FastPath(pattern, text, nullptr, cache, count, end, caseSensitive, config);
  if (decided != kUndecided) return decided;
  return MatchPattern(pattern, text, params, count, end, caseSensitive, config);
}

}  // namespace tessel
