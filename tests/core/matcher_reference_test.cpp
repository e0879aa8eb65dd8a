// The matcher against a plain transcription of its rules: copies folded up
// front, every start position tried, no shortcuts. The matcher skips start
// positions and tries that cannot succeed; this test is what keeps those
// shortcuts honest.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/matcher.h"

namespace tessel {
namespace {

// Good for one Run per object: Run resets the count and the capture start for each start position,
// but negated_ is never cleared. original_ keeps the text's own case for captures, while p_ and t_
// hold the copies that are compared.
class Reference {
 public:
  Reference(std::string pattern, std::string text, bool caseSensitive, std::string excluded,
            char quote)
      : original_(text), excluded_(std::move(excluded)), quote_(quote) {
    // Folding covers the whole pattern, so class letters fold too and %D becomes %d.
    if (!caseSensitive) {
      for (auto* s : {&pattern, &text}) {
        for (auto& c : *s) {
          if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        }
      }
    }
    p_ = pattern;
    t_ = text;
  }

  // Returns the column counted from 1, or 0 for no match. A "^" in an alternative turns the answer
  // round: "hp {^full}" on "hp low" finds nothing, s ends at the text length 6, and the column is
  // 7 with count and end 0.
  int Run(int& count, int& end, std::vector<std::string>& params) {
    // Entries 0 to 11 exist; the test's patterns have at most six tokens, which keeps the count at
    // 6 or below.
    params_.assign(12, "");
    std::size_t s = 0;
    bool found = false;
    for (; s < t_.size(); ++s) {
      count_ = 0;
      // A ")" with no "(" before it captures from here.
      capture_ = s;
      if (At(0, s)) {
        found = true;
        break;
      }
    }
    int col = found != negated_ ? static_cast<int>(s) + 1 : 0;
    count = found && col ? count_ : 0;
    end = found && col ? end_ : 0;
    params.assign(params_.begin(), params_.begin() + count + 1);
    return col;
  }

 private:
  bool Excluded(char c) const { return excluded_.find(c) != std::string::npos; }

  bool InSet(char element, char cls, const std::string& set, char c) const {
    auto digit = [](char x) { return x >= '0' && x <= '9'; };
    auto letter = [](char x) { return (x >= 'a' && x <= 'z') || (x >= 'A' && x <= 'Z'); };
    if (element == '[') return set.find(c) != std::string::npos;
    if (element == '%' && cls == '*') return true;
    // The order matters: sets and %* have been answered above, so excluded characters stop only
    // the other wildcards.
    if (Excluded(c)) return false;
    if (element != '%') return true;
    switch (cls) {
      case 'd':
      case 'n':
        return digit(c);
      case 'w':
        return letter(c);
      case 'a':
        return digit(c) || letter(c);
      case 's':
        return c == ' ' || c == '\t';
      default:
        return (cls >= '0' && cls <= '9') || (c != ' ' && c != '\t');
    }
  }

  // Matches the pattern from a against the text from b. Elements with one possible outcome advance
  // in the loop; wildcards call At again for the rest of the pattern at each length they try.
  bool At(std::size_t a, std::size_t b) {
    for (;;) {
      if (a >= p_.size()) {
        end_ = static_cast<int>(b);
        return true;
      }
      char pc = p_[a];
      if (pc == quote_) {
        if (a + 1 >= p_.size() || b >= t_.size() || p_[a + 1] != t_[b]) return false;
        a += 2;
        b += 1;
        continue;
      }
      // Handled ahead of the end-of-text check below, so a group can close at the very end of the
      // text.
      if (pc == ')') {
        ++count_;
        params_[count_] = original_.substr(capture_, b - capture_);
        ++a;
        continue;
      }
      if (pc == '$') {
        if (a + 1 == p_.size()) {
          end_ = static_cast<int>(b);
          return b == t_.size();
        }
        if (b >= t_.size() || t_[b] != '\r') return false;
        ++a;
        ++b;
        continue;
      }
      // From here on an element needs text left, even "*": "hp *" fails on "hp ".
      if (b >= t_.size()) return false;
      if (pc == '^') {
        if (b != 0) return false;
        ++a;
        continue;
      }
      if (pc == '(') {
        capture_ = b;
        ++a;
        continue;
      }
      if (pc == '{') {
        std::size_t i = a + 1;
        for (;;) {
          std::size_t j = b;
          if (i < p_.size() && p_[i] == '^') {
            // Applies to the whole run, not just to this alternative.
            negated_ = true;
            ++i;
          }
          bool ok = true;
          while (i < p_.size() && p_[i] != '|' && p_[i] != '}') {
            if (j >= t_.size() || p_[i] != t_[j]) {
              ok = false;
              break;
            }
            ++i;
            ++j;
          }
          // The first alternative that fits is final: "{a|ab}c" fails on "abc", since "a" is taken
          // and "c" then meets "b".
          if (ok) {
            while (i < p_.size() && p_[i] != '}') ++i;
            a = i < p_.size() ? i + 1 : p_.size();
            b = j;
            break;
          }
          while (i < p_.size() && p_[i] != '|' && p_[i] != '}') ++i;
          if (i >= p_.size() || p_[i] == '}') return false;
          ++i;
        }
        continue;
      }
      if (pc == '*' || pc == '?' || pc == '%' || pc == '[') {
        char cls = 0;
        std::string set;
        std::size_t next = a + 1;
        if (pc == '%') {
          if (a + 1 >= p_.size()) return false;
          cls = p_[a + 1];
          next = a + 2;
        } else if (pc == '[') {
          std::size_t i = a + 1;
          while (i < p_.size() && p_[i] != ']') {
            char from = p_[i];
            char to = from;
            // A "-" just before "]" is a plain member.
            if (i + 2 < p_.size() && p_[i + 1] == '-' && p_[i + 2] != ']') {
              to = p_[i + 2];
              i += 3;
            } else if (i + 3 < p_.size() && p_[i + 1] == '.' && p_[i + 2] == '.' &&
                       p_[i + 3] != ']') {
              to = p_[i + 3];
              i += 4;
            } else {
              ++i;
            }
            // Counting in int lets a range that ends at byte 255 finish.
            for (int c = static_cast<unsigned char>(from); c <= static_cast<unsigned char>(to); ++c)
              set += static_cast<char>(c);
          }
          next = i < p_.size() ? i + 1 : p_.size();
        }
        bool needOne = pc == '[' || (pc == '%' && cls != '*');
        std::size_t pos = b;
        // The minus is passed before base is set, so it is never given back, and it alone
        // satisfies needOne: "%n!" matches "-!".
        if (pc == '%' && cls == 'n' && t_[pos] == '-' && !Excluded('-')) ++pos;
        std::size_t base = pos;
        while (pos < t_.size() && InSet(pc, cls, set, t_[pos])) {
          ++pos;
          if (pc == '?') break;
        }
        // Tries the longest run first and gives back one character at a time; leaving at base also
        // keeps q from going below zero.
        for (std::size_t q = pos;; --q) {
          // A failed try may have closed groups, so the count and capture start go back before the
          // next length.
          int savedCount = count_;
          std::size_t savedCapture = capture_;
          if (At(next, q)) {
            if (needOne && q == b) {
              count_ = savedCount;
              capture_ = savedCapture;
              return false;
            }
            // Stored only after the rest has matched. If a digit occurs twice, the earlier
            // wildcard returns last and its text stays.
            if (pc == '%' && cls >= '0' && cls <= '9') {
              params_[cls - '0'] = original_.substr(b, q - b);
              count_ = std::max(count_, cls - '0');
            }
            return true;
          }
          count_ = savedCount;
          capture_ = savedCapture;
          if (q == base) return false;
        }
      }
      if (pc != t_[b]) return false;
      ++a;
      ++b;
    }
  }

  std::string original_;
  std::string p_;
  std::string t_;
  std::string excluded_;
  char quote_;
  std::vector<std::string> params_;
  int count_ = 0;
  int end_ = 0;
  std::size_t capture_ = 0;
  bool negated_ = false;
};

TEST(MatchPattern, AgreesWithAPlainReading) {
  std::mt19937 rng(107);
  const std::vector<std::string> tokens = {
      "a",     "b",    "B",      " ",  "1",  "-",  "@",  "*",  "?",     "%d",
      "%n",    "%w",   "%a",     "%s", "%x", "%*", "%1", "%2", "[a-b]", "[1..2 ]",
      "{a|b}", "{^b}", "{b|ab}", "(",  ")",  "^",  "$",  "~*", "~",     "\r"};
  const std::string textChars = "abAB 1-@\r";
  auto pick = [&](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
  };
  MatchConfig config;
  // Must agree with the "@" handed to Reference below, or the two would follow different rules.
  config.SetWildcardExcluded("@");
  int matched = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string pattern;
    for (int k = static_cast<int>(pick(6)) + 1; k > 0; --k) pattern += tokens[pick(tokens.size())];
    std::string text;
    for (int k = static_cast<int>(pick(10)); k > 0; --k) text += textChars[pick(textChars.size())];
    bool cs = i % 3 == 0;

    std::vector<std::string> want;
    int wantCount = 0;
    int wantEnd = 0;
    int wantCol =
        text.empty() ? 0 : Reference(pattern, text, cs, "@", '~').Run(wantCount, wantEnd, want);

    std::vector<std::string> got;
    int count = 0;
    int end = 0;
    int col = MatchPattern(pattern, text, got, count, end, cs, config);
    SCOPED_TRACE("pattern '" + pattern + "' text '" + text + "'");
    ASSERT_EQ(col, wantCol);
    ASSERT_EQ(end, wantEnd);
    ASSERT_EQ(count, wantCount);
    for (int n = 1; n <= count; ++n) ASSERT_EQ(got[n], want[n]) << "parameter " << n;
    if (col > 0) ++matched;
  }
  // Guards against random input that hardly ever matches, which would make the agreement above
  // mean little.
  EXPECT_GT(matched, 3000);
}

}  // namespace
}  // namespace tessel
