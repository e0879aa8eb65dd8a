#include "core/matcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "core/pattern_params.h"

namespace tessel {
namespace {

// The special characters of a session with the default settings: VarChar,
// ComChar, SepChar and ParamChar.
constexpr const char* kSession = "@#;%";

MatchConfig Config(std::string_view excluded = kSession, char quote = '~') {
  MatchConfig c;
  c.SetWildcardExcluded(excluded);
  c.PatternQuoteChar = quote;
  return c;
}

struct Row {
  const char* pattern;
  std::string text;
  bool caseSensitive;
  const char* excluded;
  char quote;
  int col;
  int end;
  int count;
  std::vector<std::string> params;       // p1..p<count>, or p0 first when the row names it
  std::vector<std::string> before = {};  // parameters left by an earlier match
  bool withP0 = false;
};

std::string Show(const Row& r) {
  std::string s = "pattern '" + std::string(r.pattern) + "' text '";
  for (char c : r.text) {
    if (static_cast<unsigned char>(c) < 32) {
      s += "\\x" + std::to_string(static_cast<unsigned char>(c));
    } else {
      s += c;
    }
  }
  return s + "'";
}

const std::string kEsc = "\x1b";

// Every row is also run through the trigger fast path, which must agree on
// column, end and count: no row here uses one of the documented differences.
const std::vector<Row> kRows = {
    // Captures and columns.
    {"%1 tells you %2", "Bob tells you hi", false, kSession, '~', 1, 16, 2, {"Bob", "hi"}},
    {"(*) says (*)", "Ann says hello", false, kSession, '~', 1, 14, 2, {"Ann", "hello"}},
    {"%1 hits", "The orc hits you", false, kSession, '~', 1, 12, 1, {"The orc"}},
    // A failed later group must not leave its start behind for an earlier one.
    {"(*)x(*)y", "axbyxc", false, "", '~', 1, 4, 2, {"a", "b"}},
    {"%0 hp", "35 hp", false, kSession, '~', 1, 5, 0, {"35"}, {}, true},
    {"%5!", "ab!", false, kSession, '~', 1, 3, 5, {"", "", "", "", "ab"}},
    // Classes.
    {"hp: %d", "hp: abc", false, kSession, '~', 0, 0, 0, {}},
    {"hp: %d", "hp: 35", false, kSession, '~', 1, 6, 0, {}},
    {"hp %n!", "hp -12!", false, kSession, '~', 1, 7, 0, {}},
    {"hp %n!", "hp -!", false, kSession, '~', 1, 5, 0, {}},
    {"hp %n!", "hp !", false, kSession, '~', 0, 0, 0, {}},
    {"%w!", "abc1!", false, kSession, '~', 0, 0, 0, {}},
    {"%a!", "abc1!", false, kSession, '~', 1, 5, 0, {}},
    {"x%sy", "x \t y", false, kSession, '~', 1, 5, 0, {}},
    {"%q.", "ab cd.", false, kSession, '~', 4, 6, 0, {}},
    {"a?c", "ac", false, kSession, '~', 1, 2, 0, {}},
    {"a?c", "abc", false, kSession, '~', 1, 3, 0, {}},
    {"a?c", "abbc", false, kSession, '~', 0, 0, 0, {}},
    {"hp %", "hp x", false, kSession, '~', 0, 0, 0, {}},
    // Sets: both range forms, "-" as a member, never empty.
    {"hp [0-9]", "hp 42", false, kSession, '~', 1, 5, 0, {}},
    {"[a..c]z", "xbcaz", false, kSession, '~', 2, 5, 0, {}},
    {"a[-x]b", "a-b", false, kSession, '~', 1, 3, 0, {}},
    {"a[0-9]b", "ab", false, kSession, '~', 0, 0, 0, {}},
    // A set without "]" runs to the pattern's end, even past a ")".
    {"([a-c):x", "zab", false, kSession, '~', 2, 3, 0, {}},
    // The end of the text fails every element but ")" and "$".
    {"hp *", "hp ", false, kSession, '~', 0, 0, 0, {}},
    {"abc(*)", "abc", false, kSession, '~', 0, 0, 0, {}},
    // Excluded characters stop every wildcard but %* and sets.
    {"%1 says %2", "Bob says @x", false, kSession, '~', 0, 0, 0, {}},
    {"* says *", "Bob says @x", false, kSession, '~', 1, 9, 0, {}},
    {"x*y", "x@y", false, kSession, '~', 0, 0, 0, {}},
    {"x%1y", "x@y", false, kSession, '~', 0, 0, 0, {}},
    {"x?y", "x@y", false, kSession, '~', 0, 0, 0, {}},
    {"x%*y", "x@y", false, kSession, '~', 1, 3, 0, {}},
    {"x[@]y", "x@y", false, kSession, '~', 1, 3, 0, {}},
    {"x*y", "x@y", false, "", '~', 1, 3, 0, {}},
    // Anchors and lines.
    {"^You", "You die.", false, kSession, '~', 1, 3, 0, {}},
    {"^You", "  You die.", false, kSession, '~', 0, 0, 0, {}},
    {"die.$", "You die.", false, kSession, '~', 5, 8, 0, {}},
    {"die.$", "You die. Again", false, kSession, '~', 0, 0, 0, {}},
    {"a$b", "a\rb", false, kSession, '~', 1, 3, 0, {}},
    {"a$b", "a\nb", false, kSession, '~', 0, 0, 0, {}},
    // Alternatives: the first that matches is taken, without backtracking.
    {"{north|south} gate", "the south gate", false, kSession, '~', 5, 14, 0, {}},
    {"{a|ab}c", "abc", false, kSession, '~', 0, 0, 0, {}},
    {"hp {^full}", "hp low", false, kSession, '~', 7, 0, 0, {}},
    {"hp {^full}", "hp full", false, kSession, '~', 0, 0, 0, {}},
    // Quote character and ESC pairs; neither may run past the pattern's end.
    {"~*star~*", "*star*", false, kSession, '~', 1, 6, 0, {}},
    {"~*star~*", "a star!", false, kSession, '~', 0, 0, 0, {}},
    {"\\*x", "a*x", false, kSession, '\\', 2, 3, 0, {}},
    {"abc~", "abc~", false, kSession, '~', 0, 0, 0, {}},
    {"abc~", "abc", false, kSession, '~', 0, 0, 0, {}},
    {"abc~", std::string("abc\0", 4), false, kSession, '~', 0, 0, 0, {}},
    {"\x1b[31mred", "x" + kEsc + "[31mred", false, kSession, '~', 2, 9, 0, {}},
    {"\x1b[31mred", "x[31mred", false, kSession, '~', 0, 0, 0, {}},
    {"abc\x1b", "abc" + kEsc, false, kSession, '~', 0, 0, 0, {}},
    // Letter case: A-Z only, and captures keep the text's own case.
    {"BOB", "bob", false, kSession, '~', 1, 3, 0, {}},
    {"BOB", "bob", true, kSession, '~', 0, 0, 0, {}},
    {"%1 TELLS YOU %2", "Bob tells you Hi", false, kSession, '~', 1, 16, 2, {"Bob", "Hi"}},
    {"%D", "12", false, kSession, '~', 1, 2, 0, {}},  // the class letter folds too
    // Entries above the final count are emptied; a failure leaves none.
    {"%1 hits", "Orc hits", false, kSession, '~', 1, 8, 1, {"Orc"}, {"", "old1", "old2", "old3"}},
    {"hp {^full}", "hp low", false, kSession, '~', 7, 0, 0, {}, {"", "old1", "old2"}},
    {"(a)b", "ac", false, kSession, '~', 0, 0, 0, {}, {"", "old1"}},
    // Empty pattern and empty text.
    {"", "anything", false, kSession, '~', 1, 1, 0, {}},
    {"*", "", false, kSession, '~', 0, 0, 0, {}},
};

struct Outcome {
  int col = 0;
  int end = 0;
  int count = 0;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << "col=" << o.col << " end=" << o.end << " count=" << o.count;
}

Outcome Full(std::string_view pattern, std::string_view text, bool cs, const MatchConfig& config) {
  Outcome o;
  std::vector<std::string> params;
  o.col = MatchPattern(pattern, text, params, o.count, o.end, cs, config);
  return o;
}

// Runs the trigger path twice, on the plain text and on a prepared line, with
// a copy of the cache each; both must give the same.
Outcome Fast(std::string_view pattern, std::string_view text, TriggerCache& cache, bool cs,
             const MatchConfig& config) {
  Outcome o;
  std::vector<std::string> params;
  TriggerCache copy = cache;
  o.col = MatchTrigger(pattern, text, cache, params, o.count, o.end, cs, config);
  Outcome prepared;
  TriggerLine line(text);
  prepared.col =
      MatchTrigger(pattern, line, copy, params, prepared.count, prepared.end, cs, config);
  EXPECT_EQ(prepared, o) << "prepared line, pattern '" << pattern << "'";
  return o;
}

TEST(MatchPattern, TableOfPatterns) {
  for (const auto& r : kRows) {
    SCOPED_TRACE(Show(r));
    auto config = Config(r.excluded, r.quote);
    std::vector<std::string> params = r.before;
    int count = -1;
    int end = -1;
    int col = MatchPattern(r.pattern, r.text, params, count, end, r.caseSensitive, config);
    EXPECT_EQ(col, r.col);
    EXPECT_EQ(end, r.end);
    EXPECT_EQ(count, r.count);
    std::vector<std::string> got;
    if (r.withP0) got.push_back(params.empty() ? "" : params[0]);
    for (int n = 1; n <= count; ++n) {
      got.push_back(static_cast<std::size_t>(n) < params.size() ? params[n] : "<missing>");
    }
    EXPECT_EQ(got, r.params);
    for (std::size_t n = static_cast<std::size_t>(count) + 1; n < params.size(); ++n) {
      EXPECT_EQ(params[n], "") << "parameter " << n << " left over";
    }

    TriggerCache cache;
    EXPECT_EQ(Fast(r.pattern, r.text, cache, r.caseSensitive, config),
              (Outcome{r.col, r.end, r.count}))
        << "trigger fast path";
  }
}

TEST(MatchPattern, EmptyPatternLeavesParametersAlone) {
  std::vector<std::string> params{"", "kept"};
  int count = 0;
  int end = 0;
  EXPECT_EQ(MatchPattern("", "text", params, count, end, false, Config()), 1);
  EXPECT_EQ(params[1], "kept");
}

TEST(MatchPattern, UsesTheProgramWideConfigurationByDefault) {
  auto saved = PatternConfig();
  std::vector<std::string> params;
  int count = 0;
  int end = 0;
  InitPatternUnit();
  EXPECT_EQ(MatchPattern("%1 says %2", "Bob says @x", params, count, end, false), 1);
  SetPatternConfig(Config());
  EXPECT_EQ(MatchPattern("%1 says %2", "Bob says @x", params, count, end, false), 0);
  InitPatternUnit();
  EXPECT_EQ(PatternConfig().PatternQuoteChar, '~');
  EXPECT_TRUE(PatternConfig().WildcardExcluded.none());
  SetPatternConfig(saved);
}

struct Warnings {
  Warnings() {
    ResetMatchWarnings();
    SetMatchWarningSink([this](const std::string& m) { messages.push_back(m); });
  }
  ~Warnings() {
    SetMatchWarningSink(nullptr);
    ResetMatchWarnings();
  }
  std::vector<std::string> messages;
};

TEST(MatchPattern, GivesUpOnRunawayBacktrackingWithOneWarning) {
  Warnings warnings;
  const std::string pattern = "*a*a*a*a*a*a*b";
  const std::string text(32000, 'a');
  std::vector<std::string> params;
  int count = 0;
  int end = 0;
  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(MatchPattern(pattern, text, params, count, end, false, Config()), 0);
  EXPECT_EQ(MatchPattern(pattern, text, params, count, end, false, Config()), 0);
  auto took = std::chrono::steady_clock::now() - started;
  // A hang guard, not a speed check: the step budget is what ends the match,
  // and the one warning below shows it fired.
  EXPECT_LT(took, std::chrono::seconds(30));
  ASSERT_EQ(warnings.messages.size(), 1u);
  EXPECT_NE(warnings.messages[0].find(pattern), std::string::npos);

  // Another pattern warns on its own; the budget never cuts a normal match.
  EXPECT_EQ(MatchPattern("*a*a*a*a*a*c", text, params, count, end, false, Config()), 0);
  EXPECT_EQ(warnings.messages.size(), 2u);
  EXPECT_EQ(
      MatchPattern("%1 tells you %2", text + " tells you hi", params, count, end, false, Config()),
      1);
  EXPECT_EQ(params[1], text);
  EXPECT_EQ(warnings.messages.size(), 2u);
}

TEST(MatchPattern, GivesUpAtTheStepBudgetItIsGiven) {
  Warnings warnings;
  auto config = Config();
  config.stepBudget = 10;
  std::vector<std::string> params;
  int count = 0;
  int end = 0;
  EXPECT_EQ(MatchPattern("* * * * * x", "a b c d e x", params, count, end, false, config), 0);
  config.stepBudget = kDefaultMatchSteps;
  EXPECT_EQ(MatchPattern("* * * * * x", "a b c d e x", params, count, end, false, config), 1);

  // The characters compared count too: a long literal after a wildcard,
  // tried at every place the wildcard gives back, costs its length each time.
  const std::string literal(400, 'a');
  const std::string text(4000, 'a');
  config.stepBudget = 100'000;
  EXPECT_EQ(MatchPattern("*" + literal + "b", text, params, count, end, false, config), 0);
  EXPECT_EQ(warnings.messages.size(), 2u);
  EXPECT_EQ(MatchPattern("*" + literal, text, params, count, end, false, config), 1);
}

TEST(MatchPattern, DeepPatternsDoNotExhaustTheStack) {
  Warnings warnings;
  const std::string pattern(100000, '?');
  const std::string text(100000, 'a');
  std::vector<std::string> params;
  int count = 0;
  int end = 0;
  EXPECT_EQ(MatchPattern(pattern, text, params, count, end, false, Config()), 0);
  ASSERT_EQ(warnings.messages.size(), 1u);
  EXPECT_LT(warnings.messages[0].size(), 300u);  // the pattern is shown shortened
}

TEST(MatchPattern, AWarningThatRunsTriggersDoesNotWarnAgain) {
  // Showing the warning in a session runs its triggers, which may meet the
  // same pattern and line again.
  std::vector<std::string> messages;
  ResetMatchWarnings();
  const std::string pattern = "*a*a*a*a*a*a*b";
  const std::string text(32000, 'a');
  SetMatchWarningSink([&](const std::string& m) {
    messages.push_back(m);
    std::vector<std::string> params;
    int count = 0;
    int end = 0;
    MatchPattern(pattern, text, params, count, end, false, Config());
  });
  std::vector<std::string> params;
  int count = 0;
  int end = 0;
  EXPECT_EQ(MatchPattern(pattern, text, params, count, end, false, Config()), 0);
  EXPECT_EQ(messages.size(), 1u);
  SetMatchWarningSink(nullptr);
  ResetMatchWarnings();
}

struct CompileRow {
  const char* pattern;
  bool caseSensitive;
  std::string literal;
  bool hasWildcards;
  bool anchorStart;
  bool anchorEnd;
  int lines;
};

TEST(CompilePattern, FindsTheLongestFragmentAndTheFlags) {
  const std::vector<CompileRow> rows = {
      {"%1 tells you %2", false, " TELLS YOU ", true, false, false, 1},
      {"^You die$", false, "YOU DIE", false, true, true, 1},
      {"^You die$", true, "You die", false, true, true, 1},
      {"a$bcd$ef", false, "BCD", true, false, false, 3},
      {"ab(cd*)ij", false, "ABCD", true, false, false, 1},
      {"ab)cd", false, "ABCD", true, false, false, 1},
      {"ab(cd)ij", false, "ABCDIJ", true, false, false, 1},  // captures consume no text
      {"x([a-)y:0 z", false, "X", true, false, false, 1},    // the set runs to the end
      {"{north|south} gate", false, " GATE", true, false, false, 1},
      {"[abcdefg]xy", false, "XY", true, false, false, 1},
      {"~*star~*", false, "*STAR*", true, false, false, 1},
      {"x^yz", false, "X^YZ", false, false, false, 1},
      {"ab}cd", false, "AB", true, false, false, 1},  // a stray "}" is matched as itself
      {"\x1b[1mHP", false, "\x1b[1MHP", false, false, false, 1},
      {"caf\xe9 *", false, "CAF\xc9 ", true, false, false, 1},
      {"abc~", false, "ABC", true, false, false, 1},
      {"*", false, "", true, false, false, 1},
      {"%1 %2", false, " ", true, false, false, 1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.pattern);
    auto c = CompilePattern(r.pattern, r.caseSensitive, Config());
    EXPECT_EQ(c.Literal, r.literal);
    EXPECT_EQ(c.HasWildcards, r.hasWildcards);
    EXPECT_EQ(c.AnchorStart, r.anchorStart);
    EXPECT_EQ(c.AnchorEnd, r.anchorEnd);
    EXPECT_EQ(c.Lines, r.lines);
  }
}

// Literal patterns, anchored or not, decided by the fragment search alone,
// must give what the full matcher gives.
TEST(MatchTrigger, LiteralPatternsAgreeWithTheFullMatcher) {
  std::mt19937 rng(4107);
  const std::string alphabet = "abAB ,.\x1b";
  auto randomText = [&](int maxLen) {
    std::string s(std::uniform_int_distribution<int>(0, maxLen)(rng), ' ');
    for (auto& c : s) c = alphabet[std::uniform_int_distribution<std::size_t>(0, 7)(rng)];
    return s;
  };
  auto config = Config();
  int matched = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string literal = randomText(4);
    if (literal.empty()) literal = "a";
    std::string pattern = literal;
    int anchors = std::uniform_int_distribution<int>(0, 3)(rng);
    if (anchors & 1) pattern = "^" + pattern;
    if (anchors & 2) pattern += "$";
    std::string text = randomText(12);
    if (std::uniform_int_distribution<int>(0, 2)(rng) == 0) {
      // Plant the literal so that anchored matches happen often enough.
      auto at = std::uniform_int_distribution<std::size_t>(0, text.size())(rng);
      text.insert(at, literal);
    }
    bool cs = i % 2 == 0;
    TriggerCache cache;
    auto full = Full(pattern, text, cs, config);
    auto fast = Fast(pattern, text, cache, cs, config);
    ASSERT_EQ(fast, full) << "pattern '" << pattern << "' text '" << text << "' case " << cs;
    if (full.col > 0) ++matched;
  }
  EXPECT_GT(matched, 2000);  // the corpus exercises matches, not only misses
}

TEST(MatchTrigger, DocumentedDifferencesFromTheFullMatcher) {
  auto config = Config();
  TriggerCache cache;
  // A "^" that is not first is a plain character of the fragment, while the
  // full matcher treats it as an anchor.
  EXPECT_EQ(Fast("a^b", "xa^b", cache, false, config), (Outcome{2, 4, 0}));
  EXPECT_EQ(Full("a^b", "xa^b", false, config).col, 0);
  // The fragment search folds accented letters, the full matcher only A-Z.
  cache.Invalidate();
  EXPECT_EQ(Fast("CAF\xc9", "caf\xe9", cache, false, config), (Outcome{1, 4, 0}));
  EXPECT_EQ(Full("CAF\xc9", "caf\xe9", false, config).col, 0);
}

TEST(MatchTrigger, AnchoredEndFindsTheOccurrenceThatEndsTheText) {
  auto config = Config();
  TriggerCache cache;
  EXPECT_EQ(Fast("ok$", "ok, ok", cache, false, config), (Outcome{5, 6, 0}));
  EXPECT_EQ(Fast("ok$", "ok, ok!", cache, false, config), (Outcome{}));
  cache.Invalidate();
  EXPECT_EQ(Fast("^ok$", "ok", cache, false, config), (Outcome{1, 2, 0}));
  EXPECT_EQ(Fast("^ok$", "ok ok", cache, false, config), (Outcome{}));
}

TEST(MatchTrigger, AbsentFragmentRejectsWithoutTheFullMatcher) {
  Warnings warnings;
  auto config = Config();
  const std::string text(32000, 'a');
  TriggerCache cache;
  // The full matcher would run out of steps on this; the fragment "bz" is
  // not in the text, so the fast path never calls it.
  EXPECT_EQ(Fast("*a*a*a*a*a*a*bz", text, cache, false, config), (Outcome{}));
  EXPECT_TRUE(warnings.messages.empty());
}

TEST(MatchTrigger, CompilesOncePerPattern) {
  auto config = Config();
  TriggerCache cache;
  EXPECT_EQ(Fast("*", "a line", cache, false, config).col, 1);
  ASSERT_TRUE(cache.Compiled());
  EXPECT_EQ(cache.Literal, "");
  // A pattern without any fragment must still count as compiled: mark the
  // cache and see that later lines do not rebuild it.
  cache.Lines = 7;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Fast("*", "another line", cache, false, config).col, 1);
  EXPECT_EQ(cache.Lines, 7);

  // The trigger loop needs the line count before the first match.
  TriggerCache multi;
  CompileTrigger("a$b$c", multi, false, config);
  EXPECT_EQ(multi.Lines, 3);
  EXPECT_EQ(Fast("a$b$c", "a\rb\rc", multi, false, config), (Outcome{1, 5, 0}));
}

TEST(MatchTrigger, RecompilesWhenCaseFlagOrQuoteCharacterChange) {
  TriggerCache cache;
  EXPECT_EQ(Fast("Bob", "Bob", cache, true, Config()).col, 1);
  EXPECT_EQ(Fast("Bob", "bob", cache, false, Config()).col, 1);
  EXPECT_EQ(Fast("Bob", "bob", cache, true, Config()).col, 0);

  TriggerCache quoted;
  EXPECT_EQ(Fast("a~b", "ab", quoted, false, Config(kSession, '~')).col, 1);
  EXPECT_EQ(Fast("a~b", "a~b", quoted, false, Config(kSession, '\\')).col, 1);
}

TEST(MatchTrigger, LongFragmentsAreFound) {
  auto config = Config();
  std::string literal;
  for (int i = 0; i < 300; ++i) literal += static_cast<char>('a' + (i * 7) % 26);
  for (std::size_t len : {255u, 256u, 300u}) {
    std::string frag = literal.substr(0, len);
    std::string text = std::string(500, 'x') + frag + "!";
    TriggerCache cache;
    SCOPED_TRACE(len);
    EXPECT_EQ(Fast(frag, text, cache, true, config),
              (Outcome{501, 500 + static_cast<int>(len), 0}));
    cache.Invalidate();
    EXPECT_EQ(Fast("*" + frag + "!", text, cache, false, config).col, 1);
  }
}

TEST(MatchTrigger, VerbatimPatternsAreTextWithAnchors) {
  auto config = Config();
  TriggerCache cache;
  CompileVerbatim("^*star* [x]$", cache);
  EXPECT_TRUE(cache.AnchorStart);
  EXPECT_TRUE(cache.AnchorEnd);
  EXPECT_EQ(Fast("^*star* [x]$", "*star* [x]", cache, false, config), (Outcome{1, 10, 0}));
  EXPECT_EQ(Fast("^*star* [x]$", "a *star* [x]", cache, false, config), (Outcome{}));
  EXPECT_EQ(Fast("^*star* [x]$", "*STAR* [X]", cache, false, config), (Outcome{}));

  CompileVerbatim("%1 hp", cache);
  EXPECT_EQ(Fast("%1 hp", "at 10 %1 hp", cache, false, config), (Outcome{7, 11, 0}));
}

TEST(MatchTrigger, RebuildsASkipTableThatACopyDropped) {
  auto config = Config();
  TriggerCache cache;
  EXPECT_EQ(Fast("gate", "the gate", cache, true, config).col, 5);
  cache.ClearSkipTable();
  // A NUL under the fragment's end must shift like any other byte.
  const std::string text("abc\0 south gate", 15);
  EXPECT_EQ(Fast("gate", text, cache, true, config), (Outcome{12, 15, 0}));
}

TEST(MatchTrigger, ParametersInAProgramList) {
  auto config = Config();
  TriggerCache cache;
  PStrings params{"", "old1", "old2", "old3"};
  int count = 0;
  int end = 0;
  EXPECT_EQ(
      MatchTrigger("%1 tells you %2", "Bob tells you hi", cache, params, count, end, false, config),
      1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(params.Get(1), "Bob");
  EXPECT_EQ(params.Get(2), "hi");
  EXPECT_EQ(params.Get(3), "");
  EXPECT_EQ(params.Count(), 4);

  PStrings times;
  EXPECT_TRUE(MatchTime("(*):00", TimeOfDay{10, 42, 0}, times, count));
  EXPECT_EQ(times.Get(1), "42");
}

}  // namespace
}  // namespace tessel
