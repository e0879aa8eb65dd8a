/*
 * Checks splitting and joining of command lists and the ordering of sorted rows as plain values,
 * with no window. The command cases are tables of input and expected output; the first is run both
 * ways, so a join has to undo a split exactly. The row test adds texts with integer objects and
 * reads back order and lookups.
 */
#include "dialogs/model/command_list.h"

#include <gtest/gtest.h>

#include "dialogs/model/sorted_rows.h"

namespace tessel {
namespace {

using Lines = std::vector<std::string>;

TEST(CommandList, SplitsAfterEachSeparatorAndJoinsBack) {
  struct Case {
    std::string text;
    char sep;
    Lines lines;
  } cases[] = {
      {"north;open door;enter", ';', {"north;", "open door;", "enter"}},
      {"a&b", '&', {"a&", "b"}},
      {"single", ';', {"single"}},
      {"", ';', {""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitCommandList(c.text, c.sep), c.lines) << c.text;
    EXPECT_EQ(JoinCommandList(c.lines, c.sep), c.text) << c.text;
  }
}

TEST(CommandList, JoiningNeverRunsTwoCommandsIntoOne) {
  struct Case {
    Lines lines;
    std::string text;
  } cases[] = {
      {{"say hi", "bow"}, "say hi;bow"},
      {{"say hi;", "bow;"}, "say hi;bow"},  // a final separator is dropped
      {{"n;", "", "s"}, "n;s"},             // empty lines are dropped
      {{"look\r"}, "look"},
      {{}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(JoinCommandList(c.lines, ';'), c.text);
  EXPECT_EQ(TextLines("a\r\nb\nc\rd"), (Lines{"a", "b", "c", "d"}));
}

TEST(SortedRows, SortsLetterCaseAsideAndKeepsTiesInOrder) {
  SortedRows rows;
  // Each object is its text's insertion position, so rows 2 to 4, equal but for case, must give 0,
  // 1 and 5.
  const char* texts[] = {"b", "B", "a", "C", "", "b"};
  for (int i = 0; i < 6; ++i) rows.Add(texts[i], i);
  EXPECT_EQ(rows.Texts(), (Lines{"", "a", "b", "B", "b", "C"}));
  EXPECT_EQ(rows.Object(2), 0);
  EXPECT_EQ(rows.Object(3), 1);
  EXPECT_EQ(rows.Object(4), 5);
  EXPECT_EQ(rows.FindObject(3), 5);
  EXPECT_EQ(rows.FindObject(9), -1);
  EXPECT_EQ(rows.Object(99), -1);
}

}  // namespace
}  // namespace tessel
