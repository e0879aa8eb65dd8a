/*
 * Checks the queue that holds commands until the frame's message runs them, one command per
 * message. All sessions share one queue, so the tests follow order between sessions, the
 * typed-input flag stored with each command, and what is dropped when a session is destroyed.
 * Sessions queue text, the event loop delivers the frame's messages, and the replaced "say"
 * handler records each run for the test to inspect.
 */
#include "session/language/command_queue.h"

#include <gtest/gtest.h>

#include "session/commands/dispatch.h"
#include "tests/doubles/fake_services.h"
#include "session/language/com_defs.h"
#include "session/mud_form.h"
#include "tests/support/wait_until.h"

namespace tessel {
namespace {

// Sessions on a fake frame, with the generated definitions loaded and the
// "say" command recording the session, its first word and the typed-input
// flag it ran with.
class CommandQueueTest : public testing::Test {
 protected:
  // The handler captures this fixture and is registered program-wide, so the one it replaces is
  // kept for TearDown to put back.
  void SetUp() override {
    ASSERT_EQ(LoadComDefs(std::filesystem::path(TESSEL_BINARY_DIR) / "frame"), 23);
    services.frame = &frame;
    services.prompts = &prompts;
    previous = ProgramCommands().Set("say", [this](CommandContext& c) {
      // Recorded before onSay is called, because onSay may destroy the session that c refers to.
      runs.push_back({&c.session, c.Word(1), c.session.TypedInput, frame.runQueuedMessages});
      if (onSay) onSay(c);
    });
  }
  // Handlers, queue and definitions outlive the fixture, so what is left here would reach the next
  // test.
  void TearDown() override {
    ProgramCommands().Set("say", previous);
    CommandQueue().Clear();
    ProgramComDefs() = {};
  }

  struct Run {
    // Only compared, not followed: the session may be gone by the time a test looks.
    TMUDForm* session;
    std::string word;
    bool typed;
    int message;  // the number of RunQueued messages seen when it ran
  };

  FakeFrame frame;
  FakePrompts prompts;
  EngineServices services;
  CommandHandler previous;
  std::vector<Run> runs;
  std::function<void(CommandContext&)> onSay;
};

TEST_F(CommandQueueTest, RunsInOrderOnePerMessageWithTheFlagItWasQueuedWith) {
  TMUDForm a(services), b(services);
  a.TypedInput = true;
  // The flag is stored at this moment. It is false again before any command runs, yet the first
  // run must still see true.
  a.QueueCommand("#say one");
  b.QueueCommand("#say two");
  a.TypedInput = false;
  a.QueueCommand("#say three");
  EXPECT_TRUE(runs.empty()) << "queued commands wait for the frame's message";
  EXPECT_EQ(CommandQueue().Count(), 3);

  ASSERT_TRUE(test::WaitUntil([&] { return runs.size() == 3; }));
  EXPECT_EQ(runs[0].session, &a);
  EXPECT_EQ(runs[0].word, "one");
  EXPECT_TRUE(runs[0].typed);
  EXPECT_EQ(runs[1].session, &b);
  EXPECT_EQ(runs[1].word, "two");
  EXPECT_FALSE(runs[1].typed);
  EXPECT_EQ(runs[2].session, &a);
  EXPECT_EQ(runs[2].word, "three");
  EXPECT_FALSE(runs[2].typed);
  EXPECT_EQ(runs[0].message, 1);
  EXPECT_EQ(runs[1].message, 2);
  EXPECT_EQ(runs[2].message, 3);
  // The flag is the session's own again after the run.
  EXPECT_FALSE(a.TypedInput);
  EXPECT_TRUE(CommandQueue().Empty());
}

TEST_F(CommandQueueTest, AnEmptyQueuePostsNothing) {
  EXPECT_FALSE(RunQueuedCommand(frame));
  frame.Post(FrameMsg::RunQueued);
  // Turns the event loop long enough for a wrongly posted second message to be counted.
  test::RunEventsFor(30);
  EXPECT_EQ(frame.runQueuedMessages, 1);
  EXPECT_TRUE(runs.empty());

  TMUDForm* session = nullptr;
  // Starts with leftovers in flag and text, so the checks below show that a failed dequeue clears
  // them.
  std::uint8_t flag = 9;
  std::string text = "left over";
  EXPECT_FALSE(CommandQueue().DequeueCommand(session, flag, text));
  EXPECT_EQ(session, nullptr);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(text, "");
}

TEST_F(CommandQueueTest, ASessionThatGoesAwayTakesItsCommandsAlong) {
  auto conn = std::make_unique<OfflineConnection>();
  // The session owns the connection; this pointer stays good only while a lives.
  OfflineConnection* sent = conn.get();
  TMUDForm a(services, std::move(conn));
  auto b = std::make_unique<TMUDForm>(services);
  b->QueueCommand("#say from b");
  a.QueueCommand("north");
  b->QueueCommand("#say from b again");
  b.reset();
  // Of three queued commands the two from b are gone, although one was queued before a's and one
  // after it.
  EXPECT_EQ(CommandQueue().Count(), 1);
  ASSERT_TRUE(test::WaitUntil([&] { return !sent->bytes.empty(); }));
  EXPECT_EQ(sent->bytes, "north\r\n");
  EXPECT_TRUE(runs.empty());
}

TEST_F(CommandQueueTest, ACommandMayCloseItsOwnSession) {
  auto doomed = std::make_unique<TMUDForm>(services);
  TMUDForm other(services);
  onSay = [&](CommandContext& c) {
    if (c.Word(1) == "close") doomed.reset();
  };
  // The flag is put back after a run, but here the session no longer exists at that point.
  doomed->TypedInput = true;
  doomed->QueueCommand("#say close");
  doomed->QueueCommand("#say never");
  other.QueueCommand("#say after");
  ASSERT_TRUE(test::WaitUntil([&] { return runs.size() == 2; }));
  // Gives the dropped "never" command time to show up if it were still queued.
  test::RunEventsFor(20);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].word, "close");
  EXPECT_EQ(runs[1].word, "after");
  EXPECT_EQ(doomed, nullptr);
}

}  // namespace
}  // namespace tessel
