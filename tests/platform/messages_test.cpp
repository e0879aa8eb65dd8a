/*
 * Checks message passing, idle work and timers on the Qt event loop. Posted messages wait in one
 * queue shared by all receivers of the thread and are handled only while the loop runs, so the
 * tests post first, then wait on a condition and compare a log. Several tests destroy an object
 * from inside its own callback or with messages still queued. These run the loop a little longer
 * afterwards, so that a late delivery would show.
 */
#include "platform/messages.h"

#include <gtest/gtest.h>

#include <QThread>
#include <string>
#include <vector>

#include "platform/timer.h"
#include "tests/support/wait_until.h"

namespace tessel {
namespace {

using test::RunEventsFor;
using test::WaitUntil;

// Writes every message it gets into a log shared by several receivers, so
// tests can see the order across them and after a receiver is gone.
class Recorder : public MessageReceiver {
 public:
  Recorder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  std::function<void(unsigned)> onMessage;
  QThread* lastThread = nullptr;

 protected:
  // Logs first and calls onMessage last, because that callback may destroy this object; no member
  // may be touched after it. An entry reads name, number above WM_USER, then both parameters, as
  // in "a:1:1:-1".
  void HandleMessage(unsigned msg, WParam wParam, LParam lParam) override {
    lastThread = QThread::currentThread();
    log_.push_back(name_ + ":" + std::to_string(msg - WM_USER) + ":" + std::to_string(wParam) +
                   ":" + std::to_string(lParam));
    if (onMessage) onMessage(msg);
  }

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

TEST(Messages, PostsArriveInOrderAcrossReceiversAndNotBeforeTheLoopRuns) {
  std::vector<std::string> log;
  Recorder a("a", log), b("b", log);
  a.Post(SessionMsg::Connected, 1, -1);
  b.Post(FrameMsg::RunQueued, 2, 0);
  a.Post(SessionMsg::ProcessLine, 3, 42);
  a.Post(SessionMsg::Disconnected);
  EXPECT_TRUE(log.empty()) << "a post must not be handled before the loop runs";
  ASSERT_TRUE(WaitUntil([&] { return log.size() == 4; }));
  EXPECT_EQ(log, (std::vector<std::string>{"a:1:1:-1", "b:7:2:0", "a:6:3:42", "a:2:0:0"}));
}

TEST(Messages, PostFromAHandlerComesAfterWhatIsAlreadyQueued) {
  std::vector<std::string> log;
  Recorder a("a", log), b("b", log);
  a.onMessage = [&](unsigned msg) {
    if (msg == WM_USER + 1) {
      a.Post(WM_USER + 3);
      // Sending is immediate, unlike posting.
      b.Send(WM_USER + 9);
    }
  };
  a.Post(WM_USER + 1);
  b.Post(WM_USER + 2);
  ASSERT_TRUE(WaitUntil([&] { return log.size() == 4; }));
  // The handler of a:1 posts a:3 behind the waiting b:2, while the sent b:9 runs at once inside
  // that handler.
  EXPECT_EQ(log, (std::vector<std::string>{"a:1:0:0", "b:9:0:0", "b:2:0:0", "a:3:0:0"}));
}

TEST(Messages, DestroyedReceiverGetsNothing) {
  std::vector<std::string> log;
  Recorder keep("keep", log);
  auto gone = std::make_unique<Recorder>("gone", log);
  // The target outlives its receiver, so a holder can still call it and learns from the false
  // result that nobody is there.
  auto target = gone->Target();
  gone->Post(WM_USER + 1);
  keep.Post(WM_USER + 2);
  gone->Post(WM_USER + 3);
  gone.reset();
  EXPECT_FALSE(target->Post(WM_USER + 4)) << "a target must refuse posts once its receiver is gone";
  keep.Post(WM_USER + 5);
  ASSERT_TRUE(WaitUntil([&] { return log.size() == 2; }));
  RunEventsFor(20);
  EXPECT_EQ(log, (std::vector<std::string>{"keep:2:0:0", "keep:5:0:0"}));
}

TEST(Messages, ReceiverMayDestroyItselfWhileHandlingAMessage) {
  std::vector<std::string> log;
  auto r = std::make_unique<Recorder>("r", log);
  // Destroys the receiver during its first message; the second, already queued, must then be
  // dropped.
  r->onMessage = [&](unsigned) { r.reset(); };
  r->Post(WM_USER + 1);
  r->Post(WM_USER + 2);
  ASSERT_TRUE(WaitUntil([&] { return r == nullptr; }));
  RunEventsFor(20);
  EXPECT_EQ(log, (std::vector<std::string>{"r:1:0:0"}));
}

TEST(Messages, PostFromAnotherThreadIsHandledOnTheReceiversThread) {
  std::vector<std::string> log;
  Recorder r("r", log);
  auto target = r.Target();
  // The worker gets a copy of the target and never touches the receiver itself.
  std::unique_ptr<QThread> worker(QThread::create([target] {
    for (int i = 0; i < 100; ++i) target->Post(SocketMsg::LookupDone, i, 0);
  }));
  worker->start();
  // The messages are handled only while this thread runs its loop, so it waits for them before
  // joining the worker.
  ASSERT_TRUE(WaitUntil([&] { return log.size() == 100; }));
  worker->wait();
  EXPECT_EQ(r.lastThread, QThread::currentThread());
  for (int i = 0; i < 100; ++i) EXPECT_EQ(log[i], "r:2:" + std::to_string(i) + ":0");
}

TEST(Messages, IdleHandlerRunsWhenTheLoopHasNothingToDo) {
  std::vector<std::string> log;
  Recorder r("r", log);
  int idleCalls = 0;
  auto idle = std::make_unique<IdleHandler>([&] {
    // Like the frame's idle work: post while there is work left.
    if (++idleCalls <= 3) r.Post(WM_USER + 6, idleCalls);
  });
  ASSERT_TRUE(WaitUntil([&] { return log.size() == 3; }));
  EXPECT_EQ(log, (std::vector<std::string>{"r:6:1:0", "r:6:2:0", "r:6:3:0"}));

  idle.reset();
  const int callsBefore = idleCalls;
  r.Post(WM_USER + 1);
  RunEventsFor(30);
  EXPECT_EQ(idleCalls, callsBefore) << "a destroyed idle handler must not be called";
}

TEST(Messages, IdleHandlerIsNotReenteredByANestedLoop) {
  int depth = 0, maxDepth = 0, calls = 0;
  IdleHandler idle([&] {
    ++calls;
    maxDepth = std::max(maxDepth, ++depth);
    // The nested loop goes idle too; without a guard it would call this handler again and depth
    // would reach 2. A second call must still come once the first has returned.
    if (calls == 1) RunEventsFor(30);  // a modal prompt inside idle work
    --depth;
  });
  ASSERT_TRUE(WaitUntil([&] { return calls >= 2; }));
  EXPECT_EQ(maxDepth, 1);
}

TEST(Timer, TicksWhileEnabledAndStopsWhenDisabled) {
  Timer t(15);
  int ticks = 0;
  t.OnTimer = [&] {
    // Stops the timer from inside its own tick, at exactly the third one. Later ticks pass this
    // test, so the timer keeps running when it is started again below.
    if (++ticks == 3) t.SetEnabled(false);
  };
  RunEventsFor(40);
  EXPECT_EQ(ticks, 0) << "a new timer is disabled";
  t.SetEnabled(true);
  ASSERT_TRUE(WaitUntil([&] { return ticks == 3; }, 20000));
  RunEventsFor(60);
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(t.Enabled());

  // An interval of zero keeps an enabled timer still; a real interval starts it.
  t.SetInterval(0);
  t.SetEnabled(true);
  RunEventsFor(40);
  EXPECT_EQ(ticks, 3);
  // The timer is still enabled, so a real interval is enough to start it.
  t.SetInterval(10);
  // Under load more than one tick may run before the condition is looked at.
  ASSERT_TRUE(WaitUntil([&] { return ticks >= 4; }, 20000));
}

TEST(Timer, MayBeDestroyedFromItsOwnTick) {
  auto t = std::make_unique<Timer>(5);
  int ticks = 0;
  // The callback is destroyed along with the timer, so reset comes last and nothing captured is
  // used after it.
  t->OnTimer = [&ticks, &t] {
    ++ticks;
    t.reset();
  };
  t->SetEnabled(true);
  ASSERT_TRUE(WaitUntil([&] { return t == nullptr; }, 20000));
  RunEventsFor(30);
  EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace tessel
