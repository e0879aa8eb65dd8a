#include "session/commands/flow_commands.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "session/commands/dispatch.h"
#include "session/language/pipeline.h"
#include "session/net/receive.h"
#include "tests/session/session_rig.h"

namespace tessel {
namespace {

using test::SessionRig;
using Lines = std::vector<std::string>;
using Rows = std::optional<std::vector<int>>;

class FlowCommands : public ::testing::Test {
 protected:
  static void TearDownTestSuite() { ProgramComDefs() = {}; }
  TMUDForm& s() { return rig.session(); }

  // What one line sends, from a clean start.
  Lines SentBy(const std::string& line) {
    rig.ClearSent();
    rig.Run(line);
    return rig.Sent();
  }

  // Lets events run until done() holds, at most a few seconds.
  static bool RunEventsUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return done();
  }
  std::string& Pending() { return s().Receive().PendingCommand; }
  Timer& WaitTimer() { return SessionWaitTimer(s()); }

  SessionRig rig;
};

TEST_F(FlowCommands, IfRunsTheChosenWordOnly) {
  struct Case {
    std::string line;
    Lines sent;
  } cases[] = {
      {"#if {1} {say a} {say b}", {"say a"}},
      {"#if {0} {say a} {say b}", {"say b"}},
      {"#if {3 > 2} {say a;say c} {say b}", {"say a", "say c"}},
      // A true condition with an empty then-word runs nothing, not the else.
      {"#if {1} {} {say b}", {}},
      {"#if {0} {say a}", {}},
      // One more pair of braces comes off the chosen word.
      {"#if {1} {{say a}}", {"say a"}},
      // The parts a match in the condition captured are %1.. of the body.
      {"#if {\"%1 tells you %2\" =~ \"Bob tells you hi\"} {say %2 to %1} {say none %1}",
       {"say hi to Bob"}},
      {"#if {\"%1 tells you\" =~ \"nothing here\"} {say %1} {say none%1}", {"say none"}},
      // A quoted wildcard in the pattern is the character itself.
      {"#if {\"a~*b\" =~ \"a*b\"} {say yes} {say no}", {"say yes"}},
      {"#if {\"a~*b\" =~ \"axxb\"} {say yes} {say no}", {"say no"}},
      {"#if {\"a*b\" =~ \"axxb\"} {say yes} {say no}", {"say yes"}},
      // What a match captured is text, never commands.
      {"#if {\"%1 tells you\" =~ \"x;#all {say evil} tells you\"} {say %1}",
       {"say x;#all {say evil}"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SentBy(c.line), c.sent) << c.line;
}

TEST_F(FlowCommands, IfSeesValuesAsTheyAreWhenItRuns) {
  rig.Run("hp=5");
  EXPECT_EQ(SentBy("hp=1;#if {@hp < 3} {say low} {say high}"), Lines{"say low"});
}

TEST_F(FlowCommands, CasePicksRoundAndRound) {
  struct Case {
    std::string selector;
    Lines sent;
  } cases[] = {
      {"1", {"say one"}},  {"2", {"say two"}},     {"3", {"say three"}},
      {"4", {"say one"}},  {"0", {"say three"}},   {"-1", {"say two"}},
      {"-4", {"say two"}}, {"{1+1}", {"say two"}},  // the selector is an expression
      {"x", {}},                                    // not a number: nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SentBy("#case " + c.selector + " {say one} {say two} {say three}"), c.sent)
        << c.selector;
  }
  EXPECT_EQ(SentBy("#case 1"), Lines{});
  EXPECT_EQ(SentBy("#case 2 {say one} {} {say three}"), Lines{});
}

TEST_F(FlowCommands, WhileAndUntilReadTheConditionEveryPass) {
  rig.Run("hp=3");
  EXPECT_EQ(SentBy("#while {@hp > 0} {say @hp;hp=[@hp-1]}"), (Lines{"say 3", "say 2", "say 1"}));
  // Already false: the while body never runs; the until body runs once.
  EXPECT_EQ(SentBy("#while {@hp > 0} {say never}"), Lines{});
  EXPECT_EQ(SentBy("#until {@hp = 0} {say once}"), Lines{"say once"});
  EXPECT_EQ(SentBy("#until {@hp >= 2} {hp=[@hp+1];say up @hp}"), (Lines{"say up 1", "say up 2"}));
  // An empty body does nothing, not even the condition's effects.
  EXPECT_EQ(SentBy("#while {@hp > 0}"), Lines{});
  // A match in the condition hands its captures to the body, afresh on
  // every pass.
  rig.Run("list=a b c");
  EXPECT_EQ(SentBy("#while {\"%1 %2\" =~ @list} {say %2;list=%1}"), (Lines{"say c", "say b"}));
}

TEST_F(FlowCommands, AbortFromOutsideStopsAnEndlessLoop) {
  // Escape reaches a running loop through the events it lets run.
  QTimer::singleShot(30, [this] { rig.frame.SetAbort(true); });
  rig.Run("#while 1 {say again};say after");
  Lines sent = rig.Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), "say again");  // the rest of the line went with it
  EXPECT_FALSE(rig.frame.abort);
  EXPECT_EQ(SentBy("say next"), Lines{"say next"});
}

TEST_F(FlowCommands, AbortInsideALoopBodyEndsTheLoopAndTheLine) {
  EXPECT_EQ(SentBy("say a;#abort;say b"), Lines{"say a"});
  rig.Run("n=0");
  EXPECT_EQ(SentBy("#until 0 {n=[@n+1];say @n;#if {@n = 2} {#abort}};say after"),
            (Lines{"say 1", "say 2"}));
  EXPECT_FALSE(rig.frame.abort);
}

TEST_F(FlowCommands, ALoopInARunawayAliasEndsWithTheChain) {
  rig.Run("#alias deeper {#while 1 {deeper}}");
  EXPECT_EQ(SentBy("deeper;say after"), Lines{"say after"});
  EXPECT_EQ(rig.prompts.calls, Lines{std::string("MessageBox ") + kParseLoopMessage});
}

TEST_F(FlowCommands, LoopCommandsRunTheirRoutines) {
  EXPECT_EQ(SentBy("#loop 2,3 {say %i}"), (Lines{"say 2", "say 3"}));
  EXPECT_EQ(SentBy("#foreach {orc|rat} {kill %i}"), (Lines{"kill orc", "kill rat"}));
  FakeMapWindow map;
  map.map[1].links[0] = 2;
  map.map[2].element = 7;
  map.currentRoom = 1;
  s().SetMapWindow(&map);
  s().Prefs().MapperOn = true;
  EXPECT_EQ(SentBy("#maploop n {say %i}"), Lines{"say 7"});
  s().SetMapWindow(nullptr);
}

TEST_F(FlowCommands, ExecuteAndEvaluate) {
  EXPECT_EQ(SentBy("#execute {say a;say b}"), (Lines{"say a", "say b"}));
  // A nested run is not typed input: typed lines expand differently.
  s().TypedInput = true;
  rig.Run("#execute {say x}");
  EXPECT_TRUE(s().TypedInput);
  s().TypedInput = false;
  // Evaluate keeps the effects of the functions it calls and drops the value.
  rig.prompts.stringAnswers = {"typed"};
  EXPECT_EQ(SentBy("#eval %ask(default,Name?)"), Lines{});
  EXPECT_EQ(rig.prompts.calls, Lines{"PromptString Enter value | Name? | default"});
}

TEST_F(FlowCommands, SessionNamesAndAllSessions) {
  TMUDForm& second = rig.Add("second");
  TMUDForm& sub = rig.Add("third");
  sub.MainWindow = &s();
  RecordingView view;
  second.SetView(&view);
  rig.Run("#second say hi");
  EXPECT_EQ(rig.Sent(1), Lines{"say hi"});
  EXPECT_EQ(rig.Sent(0), Lines{});
  EXPECT_EQ(view.calls, Lines{"ShowAndRaise"});
  // A word that is neither a command nor a session does nothing at all.
  rig.ClearSent();
  rig.Run("#nosuch say hi");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rig.Sent(i), Lines{}) << i;
  // Every session but the sub-window, or the one named in front.
  rig.Run("#all {say all}");
  EXPECT_EQ(rig.Sent(0), Lines{"say all"});
  EXPECT_EQ(rig.Sent(1), Lines{"say all"});
  EXPECT_EQ(rig.Sent(2), Lines{});
  rig.ClearSent();
  rig.Run("#all second:say one");
  EXPECT_EQ(rig.Sent(0), Lines{});
  EXPECT_EQ(rig.Sent(1), Lines{"say one"});
  second.SetView(nullptr);
}

TEST_F(FlowCommands, WaitRunsTheRestOfTheLineLater) {
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(SentBy("say a;#wait 60;look;score"), Lines{"say a"});
  EXPECT_EQ(Pending(), "look;score");
  EXPECT_FALSE(rig.frame.abort);
  ASSERT_TRUE(RunEventsUntil([&] { return rig.Sent().size() == 3; }));
  EXPECT_GE(clock.elapsed(), 60);
  EXPECT_EQ(rig.Sent(), (Lines{"say a", "look", "score"}));
  EXPECT_EQ(Pending(), "");
  EXPECT_FALSE(WaitTimer().Enabled());
}

TEST_F(FlowCommands, WaitsAddToOnePendingCommand) {
  // Without a time the rest waits for the game's next text.
  rig.Run("#wait;look");
  rig.Run("#wait;score");
  EXPECT_EQ(Pending(), "look;score");
  EXPECT_EQ(rig.Sent(), Lines{});
  rig.harness.feed("You see a room.\r\n");
  EXPECT_EQ(rig.Sent(), (Lines{"look", "score"}));
  // While the timer runs, the game's text does not take the command; a
  // second wait with a time starts the timer again.
  rig.ClearSent();
  rig.Run("#wait 5000;north");
  rig.Run("#wait 40;south");
  EXPECT_EQ(WaitTimer().Interval(), 40);
  rig.harness.feed("More text.\r\n");
  EXPECT_EQ(rig.Sent(), Lines{});
  ASSERT_TRUE(RunEventsUntil([&] { return !rig.Sent().empty(); }));
  EXPECT_EQ(rig.Sent(), (Lines{"north", "south"}));
  // A wait at the end of a line defers nothing; a negative time is the
  // shortest one.
  rig.Run("#wait -5");
  EXPECT_EQ(Pending(), "");
  EXPECT_EQ(WaitTimer().Interval(), 1);
}

TEST_F(FlowCommands, ASessionClosedByItsOwnBodyEndsTheCommand) {
  EngineServices services;
  services.frame = &rig.frame;
  services.prompts = &rig.prompts;
  std::unique_ptr<TMUDForm> doomed;
  CommandHandler previous = ProgramCommands().Set("echo", [&](CommandContext&) { doomed.reset(); });
  const char* lines[] = {
      "#while 1 {#echo x;say y}", "#until 0 {#echo x}",      "#if 1 {#echo x;say y}",
      "#loop 1,3 {#echo x}",      "#case 1 {#echo x}",       "#execute {#echo x}",
      "#pick {a:#echo x}",        "#question Q {a:#echo x}",
  };
  for (const char* line : lines) {
    doomed = std::make_unique<TMUDForm>(services, std::make_unique<OfflineConnection>());
    SessionRig::LoadDefaults(*doomed);
    rig.prompts.pickAnswers = {Rows{{0}}};
    rig.prompts.yesNoAnswers = {1};
    doomed->ExecuteCommand(std::string(line) + ";say after");
    EXPECT_EQ(doomed, nullptr) << line;
    EXPECT_EQ(ProgramPipelineState().ExecuteDepth, 0) << line;
    EXPECT_EQ(ProgramPipelineState().ParseDepth, 0) << line;
  }
  // Closed by the command its wait timer runs, and gone before the timer
  // of another wait runs out.
  for (const char* line : {"#wait 5;#echo x", "#wait 5;say later"}) {
    doomed = std::make_unique<TMUDForm>(services, std::make_unique<OfflineConnection>());
    SessionRig::LoadDefaults(*doomed);
    doomed->ExecuteCommand(line);
    Timer& timer = SessionWaitTimer(*doomed);
    if (std::string(line).find("later") != std::string::npos) doomed.reset();
    RunEventsUntil([&] { return !doomed && !timer.Enabled(); });
    EXPECT_EQ(doomed, nullptr) << line;
  }
  ProgramCommands().Set("echo", previous);
  EXPECT_EQ(SentBy("look"), Lines{"look"});
}

}  // namespace
}  // namespace tessel
