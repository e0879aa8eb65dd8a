#include "session/language/expansion.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/session/fake_expansion_context.h"

namespace tessel {
namespace {

using test::FakeExpansionContext;

// The words and tails lists of an argument text split at blanks: word 0 is
// the whole text, tail k the text from word k on.
struct ArgLists {
  std::vector<std::string> words, tails;
};
ArgLists Args(const std::string& text) {
  ArgLists a;
  a.words.push_back(text);
  a.tails.push_back(text);
  std::size_t p = 0;
  while (p < text.size()) {
    while (p < text.size() && text[p] == ' ') ++p;
    if (p >= text.size()) break;
    std::size_t e = text.find(' ', p);
    if (e == std::string::npos) e = text.size();
    a.words.push_back(text.substr(p, e - p));
    a.tails.push_back(text.substr(p));
    p = e;
  }
  return a;
}

TEST(SubstituteParams, ParametersAndTheAppendRule) {
  struct Case {
    const char* value;
    const char* args;
    bool append;
    const char* result;
  };
  for (const Case& c : {
           Case{"kill %1", "orc 2", true, "kill orc 2"},
           Case{"say %-2", "a b c", true, "say b c"},
           Case{"say %0", "a b", true, "say a b"},
           Case{"say %1 %0", "a b c", true, "say a a b c b c"},
           Case{"%%1", "x", false, "%1"},
           Case{"100%%", "x", false, "100%"},
           Case{"50% off", "x", false, "50% off"},
           Case{"kill", "orc", true, "kill orc"},
           Case{"kill %2", "a b c", true, "kill b c"},
           Case{"%1%2", "a b", false, "ab"},
           Case{"[%9]", "a", false, "[]"},
           Case{"%{1}x", "a", false, "ax"},
           Case{"%{-2}", "a b c", true, "%{-2}"},  // not substituted, and nothing appended
           Case{"%{@n}", "a b", false, "b"},       // the parameter number is @n's value
           Case{"%{nope}", "a b", false, "%{nope}"},
           Case{"%1 and %1", "%1", false, "%1 and %1"},  // inserted text is not scanned again
           Case{"%1%2", "%2 %1", false, "%2%1"},
           Case{"", "a", true, ""},
       }) {
    FakeExpansionContext ctx;
    ctx.Var("n", "2");
    const ArgLists a = Args(c.args);
    EXPECT_EQ(SubstituteParams(ctx, c.value, a.words, a.tails, c.append), c.result)
        << c.value << " with " << c.args;
  }

  // In legacy syntax a braced number takes the tail.
  FakeExpansionContext ctx;
  ctx.legacy = true;
  const ArgLists a = Args("a b c");
  EXPECT_EQ(SubstituteParams(ctx, "say %{2}", a.words, a.tails, true), "say b c");
}

TEST(ExpandText, ValuesOfTheReferenceTable) {
  FakeExpansionContext ctx;
  ctx.Var("hp", "100");
  EXPECT_EQ(ctx.Expand("@hp"), "100");
  EXPECT_EQ(ctx.Expand("@@hp"), "@hp");
  ctx.Var("hp", "5");
  EXPECT_EQ(ctx.Expand("@{hp}xyz"), "5xyz");
  ctx.Var("n", "hp");
  EXPECT_EQ(ctx.Expand("@{@n}"), "5");
  EXPECT_EQ(ctx.Expand("[1+2]"), "3");
  EXPECT_EQ(ctx.Expand("%i"), "%{i}");
  EXPECT_EQ(ctx.Expand("\"\""), "");
  ctx.options.stripSingle = true;
  EXPECT_EQ(ctx.Expand("say 'hi @hp'"), "say hi @hp");
}

TEST(ExpandText, ModesQuotesAndBrackets) {
  const std::string text = "'@b' \"@b\" [1+2] <@b> @b";
  struct Case {
    int mode;
    void (*options)(ExpansionOptions&);
    const char* result;
  };
  auto none = [](ExpansionOptions&) {};
  for (const Case& c : {
           Case{kExpandValues, none, "'@b' @b 3 x x"},
           Case{kExpandValues,
                [](ExpansionOptions& o) {
                  o.stripSingle = true;
                  o.stripDouble = false;
                },
                "@b \"@b\" 3 x x"},
           Case{kExpandNames, none, "'@b' @b 3 x @a"},  // values go in unexpanded
           Case{kExpandTyped, none, "'@b' \"@b\" 3 x @b"},
           Case{kExpandTyped, [](ExpansionOptions& o) { o.expandVars = true; },
                "'@b' \"@b\" 3 x x"},
           Case{kExpandPatterns, none, "'x' \"x\" [1+2] <x> x"},
           Case{kExpandValues,
                [](ExpansionOptions& o) {
                  o.squareEval = false;
                  o.angleExpand = false;
                },
                "'@b' @b [1+2] <x> x"},
       }) {
    FakeExpansionContext ctx;
    ctx.Var("a", "x");
    ctx.Var("b", "@a");
    c.options(ctx.options);
    EXPECT_EQ(ctx.Expand(text, c.mode), c.result) << "mode " << c.mode;
  }

  // A bracket without its partner is ordinary text.
  FakeExpansionContext ctx;
  ctx.Var("a", "x");
  EXPECT_EQ(ctx.Expand("a [b @a"), "a [b x");
  EXPECT_EQ(ctx.Expand("1 < 2 @a"), "1 < 2 x");
  EXPECT_EQ(ctx.Expand("[1+2"), "[1+2");
  EXPECT_EQ(ctx.Expand("say @a's"), "say x's");  // a quote ends a name
  EXPECT_EQ(ctx.Expand("[\"]\" @a]"), "] x");    // quoted text does not close it
  // An evaluated value is not scanned again.
  EXPECT_EQ(ctx.Expand("[\"@\"+\"a\"]"), "@a");
}

TEST(ExpandText, EscapeSequencesAfterPercentE) {
  FakeExpansionContext ctx;
  ctx.Var("a", "x");
  EXPECT_EQ(ctx.Expand("%e[1;31m"), "\x1b[1;31m");
  EXPECT_EQ(ctx.Expand("%e[1m]"), "\x1b[1m]");  // the bracket is not an expression
  EXPECT_EQ(ctx.Expand("%e[1m]@a[1+2]"), "\x1b[1m]x3");
}

TEST(ExpandText, SystemVariables) {
  FakeExpansionContext ctx;
  ctx.selected = "sel";
  ctx.selword = "word";
  ctx.selline = "the line";
  ctx.sysvars[9] = "You see @a here";
  ctx.sysvars[4] = "3";
  ctx.Var("a", "x");
  EXPECT_EQ(ctx.Expand("%def"), "#;@!%.:~");
  EXPECT_EQ(ctx.Expand("%selected/%selword/%selline"), "sel/word/the line");
  EXPECT_EQ(ctx.Expand("%line"), "You see @a here");  // an inserted value is not rescanned
  EXPECT_EQ(ctx.Expand("%zzz % 50%"), "%zzz % 50%");
  EXPECT_EQ(ctx.Expand("%repeatnum %{i}"), "%{repeatnum} %{i}");
  ctx.options.inLoop = true;
  EXPECT_EQ(ctx.Expand("%repeatnum %{i}"), "3 3");
  EXPECT_EQ(ctx.Expand("%cr"), "\r");
}

TEST(ExpandText, FunctionCalls) {
  FakeExpansionContext ctx;
  ctx.Var("a", "x");
  ctx.AddFunction("g", 80, false, [](std::vector<std::string>&) { return std::string("G"); });
  ctx.AddFunction("pre", 81, true, [](std::vector<std::string>&) { return std::string("P"); });
  ctx.AddFunction("stub", 82, false);  // its number has no function yet

  EXPECT_EQ(ctx.Expand("%nofn(a,b)"), "%nofn(a,b)");
  EXPECT_EQ(ctx.Expand("%stub(@a)tail"), "%stub(@a)tail");  // "_error" keeps the call

  ctx.calls.clear();
  EXPECT_EQ(ctx.Expand("%G(\"a,b\",(c,d),{e},'f')rest"), "Grest");
  ASSERT_EQ(ctx.calls.size(), 1u);
  EXPECT_EQ(ctx.calls[0].first, "g");
  EXPECT_EQ(ctx.calls[0].second, (std::vector<std::string>{"", "a,b", "(c,d)", "e", "f"}));

  // Only a pre-expanded definition sees its arguments expanded.
  ctx.calls.clear();
  ctx.Expand("%g(@a)");
  ctx.Expand("%pre(@a)");
  ctx.Expand(
      "%g(a\x02"
      "b)");  // escape codes are decoded
  ctx.Expand("%g()");
  ASSERT_EQ(ctx.calls.size(), 4u);
  EXPECT_EQ(ctx.calls[0].second, (std::vector<std::string>{"", "@a"}));
  EXPECT_EQ(ctx.calls[1].second, (std::vector<std::string>{"", "x"}));
  EXPECT_EQ(ctx.calls[2].second, (std::vector<std::string>{"", "a;b"}));
  EXPECT_EQ(ctx.calls[3].second, (std::vector<std::string>{""}));

  // The argument part ends with its matching parenthesis, which quotes in it
  // protect, or with the text when it is never closed; what follows a braced
  // call stays after its value.
  ctx.calls.clear();
  EXPECT_EQ(ctx.Expand("%g(')',(x))y"), "Gy");
  EXPECT_EQ(ctx.Expand("%g(a,(b,c"), "G");
  EXPECT_EQ(ctx.Expand("%{g(d)e}f"), "Gef");
  ASSERT_EQ(ctx.calls.size(), 3u);
  EXPECT_EQ(ctx.calls[0].second, (std::vector<std::string>{"", ")", "(x)"}));
  EXPECT_EQ(ctx.calls[1].second, (std::vector<std::string>{"", "a", "(b,c"}));
  EXPECT_EQ(ctx.calls[2].second, (std::vector<std::string>{"", "d"}));
}

TEST(ExpandText, UserFunctions) {
  FakeExpansionContext ctx;
  ctx.Set("add", "%1+%2");
  ctx.Var("twice", "[%1*2]");
  ctx.Var("s", "[@s+1]");
  EXPECT_EQ(ctx.Expand("%add(1,2)"), "1+2");
  EXPECT_EQ(ctx.Expand("%ADD(1,2)!"), "1+2!");
  EXPECT_EQ(ctx.Expand("[%add(1,2)]"), "3");
  EXPECT_EQ(ctx.Expand("@twice(4)"), "8");
  EXPECT_EQ(ctx.Expand("@twice(@twice(1))"), "4");
  EXPECT_EQ(ctx.Expand("%add(%add(1,2),3)"), "1+2+3");
  // What follows a braced call stays after its value; a call of nothing
  // stays as written.
  EXPECT_EQ(ctx.Expand("%{add(1,2)x}y"), "1+2xy");
  EXPECT_EQ(ctx.Expand("@{twice(3)}z"), "6z");
  EXPECT_EQ(ctx.Expand("%{nofn(1)q}r"), "%nofn(1)qr");
  // Inside its own value a variable is empty rather than recursing.
  EXPECT_EQ(ctx.Expand("@s"), "1");
  EXPECT_TRUE(ctx.messages.empty());
}

TEST(ExpandText, LegacySyntaxInsertsValuesUnexpanded) {
  FakeExpansionContext ctx;
  ctx.legacy = true;
  ctx.Var("a", "x");
  ctx.Var("b", "@a");
  EXPECT_EQ(ctx.Expand("@b"), "@a");
}

// A value that leads back to itself ends at the expansion budget with one
// message, however it branches; then the next line expands normally.
TEST(ExpandText, SelfReferencesEndAtTheBudget) {
  for (const char* value : {"<@x>", "@x", "@x @x", "<@x><@x>@x"}) {
    FakeExpansionContext ctx;
    ctx.Var("x", value);
    ctx.Var("a", "x");
    const auto start = std::chrono::steady_clock::now();
    ctx.Expand("@x");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << value;
    EXPECT_EQ(ctx.messages, std::vector<std::string>{kExpandLoopMessage}) << value;
    EXPECT_EQ(ctx.Expand("@a"), "x") << value;
    EXPECT_EQ(ctx.messages.size(), 1u) << value;
  }
}

// Depth alone does not bound the work of a chain: these end quickly with the
// budget's message, and the text stays bounded.
TEST(ExpandText, RunawayWorkEndsAtTheBudget) {
  struct Case {
    const char* name;
    std::string text;
  };
  const std::string calls = [] {
    std::string t;
    for (int i = 0; i < 30; ++i) t += "%g(";
    return t + std::string(30, ')');
  }();
  for (const Case& c : {Case{"calls nested in their arguments", calls},
                        Case{"a body that repeats its argument", "%f(ab)"}}) {
    FakeExpansionContext ctx;
    ctx.Set("f", "%f(%1%1%1%1)");
    const auto start = std::chrono::steady_clock::now();
    const std::string result = ctx.Expand(c.text);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << c.name;
    EXPECT_LE(result.size(), 40 * kExpandTextLimit) << c.name;
    EXPECT_EQ(ctx.messages, std::vector<std::string>{kExpandLoopMessage}) << c.name;
  }

  // Many brackets without partners are ordinary text and cost no rescans.
  FakeExpansionContext ctx;
  ctx.Var("a", "x");
  const std::string open(20000, '[');
  EXPECT_EQ(ctx.Expand(open + "@a"), open + "x");
  EXPECT_TRUE(ctx.messages.empty());
}

// A chain through the evaluator and back counts on both budgets: the
// evaluation budget runs out first here.
TEST(ExpandText, BudgetsCountAcrossExpressions) {
  FakeExpansionContext ctx;
  ctx.Var("y", "[@y]");
  ctx.Expand("@y");
  EXPECT_EQ(ctx.messages, std::vector<std::string>{kExprLoopMessage});

  FakeExpansionContext both;
  both.Var("z", "[@z] <@z> @z");
  both.Expand("@z");
  EXPECT_EQ(both.messages, (std::vector<std::string>{kExprLoopMessage, kExpandLoopMessage}));
}

}  // namespace
}  // namespace tessel

namespace tessel {
namespace {

// What a chain copies counts on its budget too: a long value handed up
// through thirty levels costs its length at each of them, so the second
// such reference finds the budget spent, and from there on the rest of the
// text, expressions included, stays as it is.
TEST(ExpandText, CopiesCountOnTheBudgetAndNothingIsExpandedPastIt) {
  FakeExpansionContext ctx;
  ctx.state.expandWorkLimit = 20000;
  const std::string big(5000, 'b');
  for (int k = 1; k < 30; ++k) ctx.Var("l" + std::to_string(k), "@l" + std::to_string(k + 1));
  ctx.Var("l30", big);
  EXPECT_EQ(ctx.Expand("@l1 @l1 [2+2] @l1"), big + " @l2 [2+2] @l1");
  EXPECT_EQ(ctx.messages, std::vector<std::string>{kExpandLoopMessage});
  // A fresh chain has its whole budget again.
  EXPECT_EQ(ctx.Expand("@l1 [2+2]"), big + " 4");

  // The text limit is the state's too: a value longer than it is not
  // expanded.
  FakeExpansionContext small;
  small.state.expandTextLimit = 100;
  const std::string value = std::string(150, 'v') + "@w";
  small.Var("v", value);
  small.Var("w", "w");
  EXPECT_EQ(small.Expand("@v"), value);
  EXPECT_EQ(small.messages, std::vector<std::string>{kExpandLoopMessage});
}

// Past its limit a substitution stops: a caller that refuses a longer text
// is not made to build it first. A text that ends within the limit comes out
// whole, even where it is longer on the way (a reference to an empty word).
TEST(SubstituteParams, StopsOnceTheTextPassesTheLimit) {
  FakeExpansionContext ctx;
  const std::string word(1000, 'w');
  const std::vector<std::string> words = {word + " x", word, ""};
  struct Case {
    std::string body;
    std::size_t limit;
    std::size_t size;  // of the whole result, or 0: longer than the limit
  };
  const Case cases[] = {
      {"%1%1%1%1%1%1%1%1%1%1 and %2", 10005, 10005},
      {"%1%1%1%1%1%1%1%1%1%1 and %2", 10004, 0},
      {"%1%1%1%1%1%1%1%1%1%1 and %2", 2500, 0},
      {"%1 %2%2%2%2%2%2%2%2%2%2%2%2%2%2%2%2%2%2%2%2", 1001, 1001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body + " " + std::to_string(c.limit));
    const std::string whole = SubstituteParams(ctx, c.body, words, words, false);
    const std::string limited = SubstituteParams(ctx, c.body, words, words, false, c.limit);
    if (c.size > 0) {
      EXPECT_EQ(whole.size(), c.size);
      EXPECT_TRUE(limited == whole);
    } else {
      EXPECT_GT(limited.size(), c.limit);
      EXPECT_LE(limited.size(), c.limit + word.size() + c.body.size());
    }
  }
}

}  // namespace
}  // namespace tessel
