/*
 * Checks how a command line is cut up, on two levels: NextWord reads one word at a time from a
 * position, and TakeFirstCommand takes one command at a time off the front of a line. Split chains
 * escape encoding and repeated taking, which gives the tests the full list of commands a line
 * yields. Most expectations sit in tables of input and result.
 */
#include "session/language/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/language/escapes.h"

namespace tessel {
namespace {

// Positions count from 1 and end is one past the word. In "say hello" the word fills 1 to 3, so
// end is 4, and next is 5 because the blank after it is skipped too. When the text runs out, next
// is its length plus one, as 4 for three blanks.
TEST(NextWord, WordsGroupsAndPositions) {
  struct Case {
    std::string text;
    int from;
    std::string word;
    int next, start, end;
  } cases[] = {
      {"say hello", 1, "say", 5, 1, 4},
      {"  say  ", 1, "say", 8, 3, 6},
      {"say hello", 5, "hello", 10, 5, 10},
      {"{a b} c", 1, "{a b}", 7, 1, 6},
      {"{a b}c d", 1, "{a b}c", 8, 1, 7},
      {"{a {b} c} d", 1, "{a {b} c}", 11, 1, 10},
      {"'it;s' x", 1, "'it;s'", 8, 1, 7},
      {"\"a 'b\" c", 1, "\"a 'b\"", 8, 1, 7},
      {"[1 + 2]x", 1, "[1 + 2]x", 9, 1, 9},
      // A separator ends a word outside a group, and the position stays on it.
      {"a;b", 1, "a", 2, 1, 2},
      {";x", 1, "", 1, 1, 1},
      // A group that never closes does not group.
      {"{a b", 1, "{a", 4, 1, 3},
      {"(a (b) c", 1, "(a", 4, 1, 3},
      {"'a b", 1, "'a", 4, 1, 3},
      {"", 1, "", 1, 1, 1},
      {"   ", 1, "", 4, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int position = c.from;
    WordBounds bounds;
    EXPECT_EQ(NextWord(c.text, position, ';', &bounds), c.word);
    EXPECT_EQ(position, c.next);
    EXPECT_EQ(bounds.start, c.start);
    EXPECT_EQ(bounds.end, c.end);
  }
}

// Uses up its own copy of the line. Escapes must be encoded before the first take, or the
// separator in "a~;b" would split. The loop ends only because each take shortens the line.
std::vector<std::string> Split(std::string line, const SpecialChars& chars = kDefaultSpecialChars) {
  EncodeEscapes(line, chars);
  std::vector<std::string> commands;
  while (!line.empty()) commands.push_back(TakeFirstCommand(line, chars));
  return commands;
}

using Commands = std::vector<std::string>;

// A separator splits only before certain characters: "a;b" splits but "a;(x" and "a;-b" stay
// whole. A doubled separator stands for one literal one, so "a;;;b" turns its first two into ";"
// and splits at the third. A separator at the end adds no empty command.
TEST(SplitRule, WhereALineSplits) {
  struct Case {
    std::string line;
    Commands commands;
  } cases[] = {
      {"n;;s", {"n;s"}},
      {"n;s", {"n", "s"}},
      {"say hi ;)", {"say hi ;)"}},
      {";)", {";)"}},
      {"look;", {"look"}},
      {";look", {";look"}},
      {" ;", {" "}},
      {";;", {";"}},
      {"a;b", {"a", "b"}},
      {"a;1", {"a", "1"}},
      {"a;#x", {"a", "#x"}},
      {"a;(x", {"a;(x"}},
      {"a;-b", {"a;-b"}},
      {"a; b", {"a", "b"}},
      {"a;;;b", {"a;", "b"}},
      {"say {a;b};c", {"say {a;b}", "c"}},
      {"say 'a;b'", {"say 'a;b'"}},
      {"say a~;b",
       {"say a\x02"
        "b"}},
      {"a;@x;%y;!z;.n;:w;~x", {"a", "@x", "%y", "!z", ".n", ":w", "~x"}},
      // An escaped character after a separator is no split character.
      {"a;~'b'",
       {"a;\x09"
        "b'"}},
      {"a;<F1>;[1];{b};\"c\";'d'", {"a", "<F1>", "[1]", "{b}", "\"c\"", "'d'"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Split(c.line), c.commands) << c.line;
}

TEST(SplitRule, FollowsTheSessionsCharacters) {
  SpecialChars chars = kDefaultSpecialChars;
  chars[kSepChar] = '|';
  chars[kComChar] = '/';
  EXPECT_EQ(Split("a|b;c", chars), (Commands{"a", "b;c"}));
  // With '/' as the command character, '#' after a separator no longer allows a split, so the
  // second '|' stays in the text.
  EXPECT_EQ(Split("a|/x|#y", chars), (Commands{"a", "/x|#y"}));
  // ComChar no longer splits once it is changed.
  EXPECT_EQ(Split("a;#x"), (Commands{"a", "#x"}));
  chars = kDefaultSpecialChars;
  chars[kComChar] = '/';
  EXPECT_EQ(Split("a;#x", chars), (Commands{"a;#x"}));
}

TEST(SplitRule, TheRestOfTheLineAfterTheSeparator) {
  std::string line = "a;  b;c";
  std::string rest;
  EXPECT_EQ(TakeFirstCommand(line, kDefaultSpecialChars, &rest), "a");
  // The rest keeps its leading blanks, while the line left for the next call has lost them.
  EXPECT_EQ(rest, "  b;c");
  EXPECT_EQ(line, "b;c");
  EXPECT_EQ(TakeFirstCommand(line, kDefaultSpecialChars, &rest), "b");
  EXPECT_EQ(TakeFirstCommand(line, kDefaultSpecialChars, &rest), "c");
  EXPECT_EQ(rest, "");
  EXPECT_EQ(line, "");
}

}  // namespace
}  // namespace tessel
