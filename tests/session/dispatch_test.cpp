#include "session/commands/dispatch.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/doubles/fake_services.h"
#include "session/language/com_defs.h"
#include "session/mud_form.h"

namespace tessel {
namespace {

class DispatchTest : public testing::Test {
 protected:
  void SetUp() override {
    services.frame = &frame;
    services.prompts = &prompts;
  }
  void TearDown() override {
    for (auto& [number, handler] : saved) ProgramCommands().Set(number, handler);
    ProgramComDefs() = {};
  }
  void Install(int number, CommandHandler handler) {
    saved.emplace_back(number, ProgramCommands().Set(number, std::move(handler)));
  }

  FakeFrame frame;
  FakePrompts prompts;
  EngineServices services;
  std::vector<std::pair<int, CommandHandler>> saved;
};

TEST_F(DispatchTest, EveryCommandNumberReachesItsHandlerAndNothingElseDoes) {
  std::vector<int> reached;
  std::set<int> accepted;
  for (int number = 0; number <= 255; ++number) {
    CommandHandler old = ProgramCommands().Set(
        number, [&reached](CommandContext& c) { reached.push_back(c.number); });
    if (ProgramCommands().Find(number)) {
      accepted.insert(number);
      saved.emplace_back(number, std::move(old));
    }
  }
  TMUDForm session(services);
  for (int number = 0; number <= 255; ++number) {
    CommandContext context(session);
    context.number = number;
    DispatchCommand(context);
  }
  EXPECT_EQ(std::set<int>(reached.begin(), reached.end()), accepted);
  EXPECT_EQ(reached.size(), accepted.size()) << "a number ran twice";
  EXPECT_EQ(accepted.size(), 117u);  // 0 and the 116 commands
  for (int number : {42, 195, 2, 5, 199, 197, 198, 200, 255}) {
    EXPECT_FALSE(accepted.count(number)) << number;
    EXPECT_FALSE(IsCommandNumber(number)) << number;
  }
}

TEST_F(DispatchTest, WordsAndTails) {
  TMUDForm session(services);
  CommandContext context(session);
  context.argTypes = {ArgAlarm, ArgCommand, ArgTriggerClass};
  SetCommandWords(context, "{a b} c  d", {"a b", "c", "d"});
  EXPECT_EQ(context.n, 3);
  EXPECT_EQ(context.Word(0), "{a b} c  d");
  EXPECT_EQ(context.Tail(0), "");
  EXPECT_EQ(context.Tail(1), "a b c d");
  EXPECT_EQ(context.Tail(2), "c d");
  EXPECT_EQ(context.Tail(3), "d");
  EXPECT_EQ(context.Word(4), "");
  EXPECT_EQ(context.Tail(4), "");
  EXPECT_EQ(context.ArgType(1), ArgAlarm);
  EXPECT_EQ(context.ArgType(2), ArgCommand);
  EXPECT_EQ(context.ArgType(3), ArgTriggerClass);
  EXPECT_EQ(context.ArgType(7), ArgTriggerClass);
}

TEST_F(DispatchTest, ACommandLineReachesTheNumberOfItsWord) {
  ASSERT_EQ(LoadComDefs(std::filesystem::path(TESSEL_BINARY_DIR) / "frame"), 23);
  std::vector<std::string> log;
  auto record = [&log](CommandContext& c) {
    log.push_back(std::to_string(c.number) + ":" + c.Tail(1) + ":" + std::to_string(c.argTypes[0]));
  };
  Install(6, record);
  Install(0, record);
  auto conn = std::make_unique<OfflineConnection>();
  OfflineConnection* sent = conn.get();
  TMUDForm session(services, std::move(conn));
  session.ExecuteCommand("#AL x y");
  session.ExecuteCommand("#nosuchword hello");
  session.ExecuteCommand("#fu ignored");  // 183, which has no behaviour installed
  EXPECT_EQ(log, (std::vector<std::string>{"6:x y:19", "0:hello:0"}));
  EXPECT_TRUE(sent->bytes.empty());
  EXPECT_TRUE(frame.calls.empty());
}

}  // namespace
}  // namespace tessel
