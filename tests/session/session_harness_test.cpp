/*
 * Tests the session harness that other tests rely on: how run and typed lines travel, how sessions
 * are kept apart and found, and how fed bytes become screen lines. The fixture undoes changes to
 * the process-wide command and definition tables.
 */
#include "tests/doubles/session_harness.h"

#include <gtest/gtest.h>

#include "session/commands/dispatch.h"
#include "session/language/com_defs.h"

namespace tessel {
namespace {

std::filesystem::path Definitions() {
  return std::filesystem::path(TESSEL_BINARY_DIR) / "frame" / "TESSEL.DAT";
}

class HarnessTest : public testing::Test {
 protected:
  void TearDown() override {
    // The handler a test installs refers to that test's local vector, so it must not outlive the
    // test.
    ProgramCommands().Set("say", previous);
    ProgramComDefs() = {};
  }
  CommandHandler previous;
};

TEST_F(HarnessTest, RunSendsAndTypedGoesThroughTheQueueAsTypedInput) {
  SessionHarness h(Definitions());
  ASSERT_EQ(ProgramComDefs().level, 23);
  std::vector<std::string> seen;
  previous = ProgramCommands().Set("say", [&seen](CommandContext& c) {
    seen.push_back(c.Tail(1) + (c.session.TypedInput ? " typed" : " script"));
  });
  h.run("north");
  h.typed("south");
  h.run("#say from a script");
  h.typed("#SAY by hand");
  EXPECT_EQ(h.sent(), (std::vector<std::string>{"north", "south"}));
  EXPECT_EQ(seen, (std::vector<std::string>{"from a script script", "by hand typed"}));
  EXPECT_FALSE(h.session().TypedInput);
  // Only typed lines enter the history, newest first, and each takes one queued message; run
  // bypasses both.
  EXPECT_EQ(h.frame.history, (std::vector<std::string>{"#SAY by hand", "south"}));
  EXPECT_EQ(h.frame.runQueuedMessages, 2);
}

TEST_F(HarnessTest, SessionsAreSeparateAndFoundByName) {
  SessionHarness h;
  TMUDForm& beta = h.AddSession("beta");
  h.run("look", 1);
  h.typed("score", 1);
  EXPECT_TRUE(h.sent(0).empty());
  EXPECT_EQ(h.sent(1), (std::vector<std::string>{"look", "score"}));
  // Names match by their beginning in any case; numbers are positions counted from 1.
  EXPECT_EQ(h.frame.FindMUD("BE"), &beta);
  EXPECT_EQ(h.frame.FindMUD("2"), &beta);
  EXPECT_EQ(h.frame.FindMUD("1"), &h.session());
  EXPECT_EQ(h.frame.FindMUD("gamma"), nullptr);
  EXPECT_EQ(h.frame.FindMUD("3"), nullptr);
  EXPECT_EQ(h.frame.CurMUD(), &h.session());
}

TEST_F(HarnessTest, FedBytesShowAsLines) {
  SessionHarness h;
  h.feed("You are standing in a field.\r\nExits: ");
  // Completes the "Exits: " left open by the previous feed, so both pieces form one line.
  h.feed("north\r\n> ");
  EXPECT_EQ(h.screen(),
            (std::vector<std::string>{"You are standing in a field.", "Exits: north", "> "}));
  EXPECT_TRUE(h.sent().empty());
}

}  // namespace
}  // namespace tessel
