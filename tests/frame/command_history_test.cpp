#include "frame/command_history.h"

#include <gtest/gtest.h>

namespace tessel {
namespace {

CommandHistory Three() {
  CommandHistory h;
  for (const char* line : {"north", "say hello", "score"}) h.Add(line, 20);
  return h;
}

TEST(CommandHistory, UpAndDownStepThroughTheEntries) {
  CommandHistory h = Three();
  // Up four times: newest, second, oldest, then an empty line past the end.
  std::vector<std::string> shown;
  for (int i = 0; i < 4; ++i) shown.push_back(*h.RecallHistTest(h.Index + 1, ""));
  EXPECT_EQ(shown, (std::vector<std::string>{"score", "say hello", "north", ""}));
  EXPECT_EQ(h.Index, 3);
  // Down from there shows the oldest again, then the newer ones.
  EXPECT_EQ(*h.RecallHistTest(h.Index - 1, ""), "north");
  EXPECT_EQ(*h.RecallHistTest(h.Index - 1, ""), "say hello");
  // Far past the oldest: the line is emptied and the place stays.
  EXPECT_EQ(h.RecallHist(99), "");
  EXPECT_EQ(h.Index, 1);
}

TEST(CommandHistory, TypedTextSearchesByPrefixFromTheNewest) {
  CommandHistory h;
  for (const char* line : {"Say one", "look", "sing", "score"}) h.Add(line, 20);
  h.UserTyped = true;
  EXPECT_EQ(h.RecallHistTest(h.Index + 1, "s"), std::optional<std::string>("score"));
  EXPECT_FALSE(h.UserTyped);
  // Not typed again: the next Up goes on to older matches of the line shown.
  EXPECT_EQ(h.MatchHist("s"), std::optional<std::string>("sing"));
  EXPECT_EQ(h.MatchHist("s"), std::optional<std::string>("Say one"));
  // Past the oldest the search starts once more at the newest.
  EXPECT_EQ(h.MatchHist("s"), std::optional<std::string>("score"));
  // Typing again restarts from the newest; a prefix nobody has fails.
  h.UserTyped = true;
  EXPECT_EQ(h.MatchHist("SA"), std::optional<std::string>("Say one"));
  h.UserTyped = true;
  EXPECT_EQ(h.MatchHist("xyz"), std::nullopt);
  EXPECT_EQ(h.Index, 3);
}

TEST(CommandHistory, KeepsAtMostTheLimitAndNoDirectRepeats) {
  CommandHistory h;
  for (int i = 1; i <= 21; ++i) h.Add("cmd " + std::to_string(i), 20);
  EXPECT_EQ(h.Count(), 20);
  EXPECT_EQ(h.Entry(19), std::optional<std::string>("cmd 2"));
  h.Add("cmd 21", 20);
  EXPECT_EQ(h.Count(), 20);
  EXPECT_EQ(h.Index, -1);
}

}  // namespace
}  // namespace tessel
