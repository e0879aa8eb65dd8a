#pragma once

// The trigger pattern matcher. Triggers, the automapper's patterns, the match
// operator of expressions, file and list filters and the trigger editor's test
// page all use it to decide whether a pattern occurs in a line, where, and what
// it captured as parameters %0..%9 and ( ... ) groups.
//
// Pattern elements: quote+c (c itself), ESC+c, * (any run), ? (zero or one),
// %d %n %w %a %s (digits, number, letters, letters or digits, blanks), %*
// (any run, excluded characters too), %0..%9 (a captured run), % + other (a run
// of non-blanks), [set] with ranges x-y and x..y, {a|b} and the inverting
// {^a|b}, ( ... ) capture, ^ at the start, $ last (end of text) or elsewhere
// (a CR: the line break of a multi-line pattern). Case folding is A-Z only.
//
// Columns are 1-based; 0 means no match. "end" is the column of the last
// matched character.

#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_search.h"
#include "core/trigger_cache.h"

namespace tessel {

// How many steps one match may take before it gives up with "no match". A
// server line of 32000 characters against a pattern such as *a*a*a*b would
// otherwise backtrack for hours on the one thread that runs the program.
inline constexpr std::uint32_t kDefaultMatchSteps = 1'000'000;

// The characters that wildcards skip and the quote character of patterns. The
// program keeps one current value (PatternConfig), set from the settings of the
// session applied last; every match function also takes one explicitly.
struct MatchConfig {
  std::bitset<256> WildcardExcluded;
  char PatternQuoteChar = '~';
  std::uint32_t stepBudget = kDefaultMatchSteps;

  void SetWildcardExcluded(std::string_view chars);
  bool IsExcluded(char c) const { return WildcardExcluded[static_cast<unsigned char>(c)]; }
};

// The program-wide configuration read by matches that are not given one.
const MatchConfig& PatternConfig();
void SetPatternConfig(const MatchConfig& config);
// Empties the exclusion set and makes "~" the quote character.
void InitPatternUnit();

// Receives the warning when a match runs out of steps. Each distinct pattern
// warns once per run, so a line repeated by the server does not flood the
// window. Without a sink the warning goes nowhere.
using MatchWarningSink = std::function<void(const std::string& message)>;
void SetMatchWarningSink(MatchWarningSink sink);
// Forgets which patterns have warned (for tests and a settings reload).
void ResetMatchWarnings();

// The full matcher. params[n] receives parameter n (the vector grows as
// needed); entries above the final count are emptied. An empty pattern gives
// column 1, end 1 and leaves the parameters alone.
int MatchPattern(std::string_view pattern, std::string_view text, std::vector<std::string>& params,
                 int& count, int& end, bool caseSensitive,
                 const MatchConfig& config = PatternConfig());

struct CompiledPattern {
  std::string Literal;  // longest plain fragment; empty when there is none
  bool HasWildcards = false;
  bool AnchorStart = false;
  bool AnchorEnd = false;
  int Lines = 1;
};

// Finds the longest plain fragment of a pattern. When not case sensitive the
// fragment comes out upper-cased (AnsiUpperChar) for SkipSearchNoCase.
CompiledPattern CompilePattern(std::string_view pattern, bool caseSensitive,
                               const MatchConfig& config = PatternConfig());

// Fills the cache from the compiled pattern (building the skip table).
void FillTriggerCache(TriggerCache& cache, const CompiledPattern& compiled, bool caseSensitive,
                      char quoteChar);

// Compiles the pattern into the cache unless the cache already holds it for
// this case flag and quote character. The trigger loop calls it before it
// reads Lines, which says how many lines the subject must span.
void CompileTrigger(std::string_view pattern, TriggerCache& cache, bool caseSensitive,
                    const MatchConfig& config = PatternConfig());

// Makes the cache hold a verbatim pattern: a leading ^ and a trailing $ become
// the anchors, everything else is plain text compared with letter case.
void CompileVerbatim(std::string_view pattern, TriggerCache& cache);

// A line prepared once for all the triggers it meets: with the letter pairs
// it holds, most triggers are turned away without searching the line. The
// text is not copied; it must outlive the object.
class TriggerLine {
 public:
  TriggerLine() = default;
  explicit TriggerLine(std::string_view text);
  // Prepares another line in place.
  void Reset(std::string_view text) {
    text_ = text;
    pairs_ = BigramSet(text);
  }
  std::string_view Text() const { return text_; }
  const BigramSet& Pairs() const { return pairs_; }

 private:
  std::string_view text_;
  BigramSet pairs_;
};

// The fast path for triggers: a pattern without wildcards is decided by the
// fragment search alone (parameters untouched); a pattern with wildcards whose
// fragment does not occur is rejected without the full matcher; otherwise the
// full matcher decides.
int MatchTrigger(std::string_view pattern, std::string_view text, TriggerCache& cache,
                 std::vector<std::string>& params, int& count, int& end, bool caseSensitive,
                 const MatchConfig& config = PatternConfig());

namespace detail {
int MatchPrepared(std::string_view pattern, const TriggerLine& line, TriggerCache& cache,
                  std::vector<std::string>* params, int& count, int& end, bool caseSensitive,
                  const MatchConfig& config);

// True when the compiled cache is current and the line lacks one of the
// literal's letter pairs: the pattern cannot match. Most triggers of most
// lines end here, so it is inline and reads only the cache's first bytes.
inline bool RuledOut(std::string_view pattern, const TriggerLine& line, const TriggerCache& cache,
                     bool caseSensitive, char quote) {
  if (cache.probeCount == 0 || !cache.skipTableBuilt || pattern.empty()) return false;
  if (!cache.verbatim &&
      (cache.compiledQuote != quote || cache.compiledCaseSensitive != caseSensitive))
    return false;
  const BigramSet& pairs = line.Pairs();
  unsigned all = 1;
  for (int i = 0; i < 8; ++i) all &= pairs.Has(cache.probes[static_cast<std::size_t>(i)]);
  return all == 0;
}
}  // namespace detail

// The same for a prepared line, which is what the trigger loop should use.
inline int MatchTrigger(std::string_view pattern, const TriggerLine& line, TriggerCache& cache,
                        std::vector<std::string>& params, int& count, int& end, bool caseSensitive,
                        const MatchConfig& config = PatternConfig()) {
  if (detail::RuledOut(pattern, line, cache, caseSensitive, config.PatternQuoteChar)) {
    count = 0;
    end = 0;
    return 0;
  }
  return detail::MatchPrepared(pattern, line, cache, &params, count, end, caseSensitive, config);
}

// The part of MatchTrigger before the full matcher: the column when the cache
// decides the line, kUndecided when MatchPattern has to.
inline constexpr int kUndecided = -1;
int MatchTriggerFastPath(std::string_view pattern, std::string_view text, TriggerCache& cache,
                         int& count, int& end, bool caseSensitive,
                         const MatchConfig& config = PatternConfig());
inline int MatchTriggerFastPath(std::string_view pattern, const TriggerLine& line,
                                TriggerCache& cache, int& count, int& end, bool caseSensitive,
                                const MatchConfig& config = PatternConfig()) {
  if (detail::RuledOut(pattern, line, cache, caseSensitive, config.PatternQuoteChar)) {
    count = 0;
    end = 0;
    return 0;
  }
  return detail::MatchPrepared(pattern, line, cache, nullptr, count, end, caseSensitive, config);
}

}  // namespace tessel
