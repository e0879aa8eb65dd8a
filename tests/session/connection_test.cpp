/*
 * Drives a session's connection through lookup, connect, loss and reconnect, and checks what the
 * user, the frame and the character store get to see. The Connect tests use real sockets against a
 * loopback server, with a resolver that answers only for listed names and a clock that the test
 * ticks by hand. The LostConnection and SocketErrors tests need no socket and call the session's
 * socket handlers directly. Results are read from the calls that the fakes record, often after the
 * event loop has run, since much of the work is posted.
 */
#include "session/net/connection.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netdb.h>

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <set>

#include "core/char_db.h"
#include "core/sys_vars.h"
#include "session/clock/session_clock.h"
#include "tests/doubles/session_harness.h"
#include "tests/support/wait_until.h"

namespace tessel {
namespace {

using test::WaitUntil;

int CountOf(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// The status line texts, in order.
std::vector<std::string> StatusTexts(const RecordingView& view) {
  std::vector<std::string> out;
  // Only the name of the call is cut off, so each text keeps the blank that followed it. That is
  // why the expected texts begin with a space.
  const std::string prefix = "SetStatusText";
  for (const auto& call : view.calls)
    if (call.compare(0, prefix.size(), prefix) == 0) out.push_back(call.substr(prefix.size()));
  return out;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A loopback server on a port of the system's choosing; keeps the first
// connection it accepts and what arrives on it.
struct LoopbackServer {
  QTcpServer server;
  QTcpSocket* peer = nullptr;
  std::string received;

  LoopbackServer() {
    // Port 0 lets the system pick a free port, so tests running side by side do not collide.
    EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&server, &QTcpServer::newConnection, [this] {
      // Taken off the server's list even when a peer is already kept; a later connection is
      // accepted and then ignored.
      QTcpSocket* next = server.nextPendingConnection();
      if (peer) return;
      peer = next;
      QObject::connect(peer, &QTcpSocket::readyRead,
                       [this] { received += peer->readAll().toStdString(); });
    });
  }
  // The character record holds the port as a signed 16-bit number, so one above 32767 turns
  // negative: 40000 becomes -25536. Expected texts therefore use serverPort() and not this value.
  std::int16_t Port() const { return static_cast<std::int16_t>(server.serverPort()); }
};

// Names resolve only to the loopback address, and only those the test lists;
// a name marked slow is not answered until the test ends.
class TestResolver {
 public:
  TestResolver() : state_(std::make_shared<State>()) {}
  // Wakes the lookups that wait on a slow name, so that none stays blocked after the test.
  ~TestResolver() {
    std::lock_guard lock(state_->mutex);
    state_->released = true;
    state_->cv.notify_all();
  }
  void Known(const std::string& name) {
    std::lock_guard lock(state_->mutex);
    state_->known.insert(name);
  }
  void Slow(const std::string& name) {
    std::lock_guard lock(state_->mutex);
    state_->slow.insert(name);
  }
  HostResolver Resolver() const {
    // The returned function shares ownership of the state, so a lookup still waiting when the
    // TestResolver is destroyed keeps a valid mutex and condition variable.
    return [state = state_](const std::string& name) {
      std::unique_lock lock(state->mutex);
      // The flag stays set once released, so a lookup that starts late does not wait at all. A
      // slow name that is not also known then fails like an unknown one.
      if (state->slow.count(name)) state->cv.wait(lock, [&] { return state->released; });
      // The address is in network byte order, which is what socket addresses hold.
      if (state->known.count(name)) return HostLookupResult{htonl(INADDR_LOOPBACK), 0};
      return HostLookupResult{0, EAI_NONAME};
    };
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable cv;
    std::set<std::string> known, slow;
    // Guarded by the mutex, like both sets of names.
    bool released = false;
  };
  std::shared_ptr<State> state_;
};

class Connect : public ::testing::Test {
 protected:
  Connect() {
    // The socket layer is shared by the whole program, so one left by an earlier test is dropped
    // before this test's options go in.
    TWinSock::FreeShared();
    TWinSock::Options options;
    options.tickMs = 0;  // the test ticks by hand
    options.resolver = resolver.Resolver();
    options.failStartup = failStartup();
    TWinSock::CreateShared(std::move(options));
    pCharRec& rec = session().Character();
    rec.Name = "Bob";
    rec.CharName = "Bob";
    rec.Title = "Realm";
    rec.Host = "127.0.0.1";
    rec.Port = server.Port();
    // This index comes back as the 3 in the expected StoreCharRec calls.
    session().CharIndex = 3;
  }
  ~Connect() override {
    // The session goes first, while the shared socket layer it may still be using exists.
    harness.reset();
    TWinSock::FreeShared();
  }
  virtual bool failStartup() const { return false; }

  TMUDForm& session() { return harness->session(); }
  SessionConnection& link() { return session().Link(); }
  RecordingView& view() { return harness->view(); }
  // Stands in for passing seconds. Events are processed after every tick, so a retry caused by one
  // tick is under way before the next.
  void Tick(int seconds = 1) {
    for (int i = 0; i < seconds; ++i) {
      TWinSock::Shared()->Tick();
      QCoreApplication::processEvents();
    }
  }
  bool Connected() {
    // The message that says so is new text in the active window, whose tab
    // then shows it is the active one.
    return WaitUntil([&] {
      return session().IsConnected() &&
             (link().SessionState == kStateConnected || link().SessionState == kStateActive);
    });
  }

  TestResolver resolver;
  LoopbackServer server;
  std::unique_ptr<SessionHarness> harness = std::make_unique<SessionHarness>();
};

TEST_F(Connect, ByNameThroughTheLookup) {
  resolver.Known("mud.test");
  session().Character().Host = "mud.test";
  session().Prefs().TickOn = true;
  // The alias runs by itself once connected, so its text arriving at the server proves that the
  // link carries data.
  session().Prefs().SetAlias("atconnect", "say hello", "");
  session().Connect(true);
  ASSERT_TRUE(Connected());
  ASSERT_TRUE(WaitUntil([&] { return server.received == "say hello\r\n"; }));

  const std::string port = std::to_string(server.server.serverPort());
  // The full list in order: the name appears only while it is looked up, and the numeric address
  // from then on.
  EXPECT_EQ(StatusTexts(view()), (std::vector<std::string>{
                                     " Looking up IP address for mud.test",
                                     " Connecting to 127.0.0.1 " + port,
                                     " Attempting connection to 127.0.0.1",
                                     " Connected to 127.0.0.1",
                                 }));
  EXPECT_TRUE(Contains(harness->screen(), "Connected to host mud.test"));
  // The address found is stored next to the name, which stays the host.
  EXPECT_EQ(harness->characters.calls,
            std::vector<std::string>{"StoreCharRec 3 mud.test 127.0.0.1 0"});
  EXPECT_EQ(session().Character().Addr, "127.0.0.1");
  EXPECT_EQ(harness->frame.connectCaption, "&Disconnect");
  EXPECT_TRUE(session().Clock().ClockOn);
  EXPECT_TRUE(session().Clock().TickRunning);
  EXPECT_TRUE(session().IsConnected());
  PrefData& prefs = session().Prefs();
  EXPECT_EQ(GetSysVar(kSysHost, prefs), "mud.test");
  EXPECT_EQ(GetSysVar(kSysPort, prefs), port);
  EXPECT_EQ(GetSysVar(kSysChar, prefs), "Bob");
  EXPECT_EQ(GetSysVar(kSysWindow, prefs), "Bob");
  EXPECT_TRUE(Contains(harness->frame.calls, "NameTab Bob"));
  EXPECT_TRUE(Contains(view().calls, "SetCaption Bob (Realm)"));
}

// The fixture's host is already an address and the resolver knows no names, so any lookup would
// fail.
TEST_F(Connect, DottedAddressNeedsNoLookup) {
  session().Connect(true);
  ASSERT_TRUE(Connected());
  for (const auto& text : StatusTexts(view()))
    EXPECT_EQ(text.find("Looking up"), std::string::npos) << text;
}

// An empty host ends the connect before any status text or change of state.
TEST_F(Connect, NoHostDoesNothing) {
  session().Character().Host.clear();
  EXPECT_EQ(session().Connect(true), 0);
  QCoreApplication::processEvents();
  EXPECT_TRUE(StatusTexts(view()).empty());
  EXPECT_EQ(link().SessionState, kStateDisconnected);
}

TEST_F(Connect, RefusedCountsDownToAReconnect) {
  server.server.close();  // nobody listens on the port now
  session().Connect(true);
  // The countdown is -1 while none is running, so zero or more means that it has begun.
  ASSERT_TRUE(WaitUntil([&] { return link().ReconnectCountdown >= 0; }));
  const auto status = StatusTexts(view());
  EXPECT_TRUE(Contains(status, " Could not connect to 127.0.0.1"));
  EXPECT_TRUE(Contains(status, " kSock error 7:111"));
  EXPECT_EQ(status.back(), " Reconnecting to Bob on Realm");
  EXPECT_EQ(link().SessionState, kStateDisconnected);
  EXPECT_TRUE(view().reconnectBarShown);

  // The countdown reaches "1 seconds" after ten timer calls and posts nothing yet. The eleventh
  // hides the bar and posts message 4, the same one that the Reconnect answer posts in
  // DialogResults.
  for (int i = 0; i < 10; ++i) session().ConnectTimerTimer();
  EXPECT_EQ(view().reconnectBarText, " Reconnecting to Bob on Realm in 1 seconds");
  // Messages to the frame are posted, so without this the count of 0 would prove nothing.
  QCoreApplication::processEvents();
  EXPECT_EQ(CountOf(harness->frame.calls, "Message 4"), 0);
  session().ConnectTimerTimer();
  QCoreApplication::processEvents();
  EXPECT_EQ(CountOf(harness->frame.calls, "Message 4"), 1);
  EXPECT_FALSE(view().reconnectBarShown);
}

TEST_F(Connect, ServerCloseIsALostConnection) {
  // The answer has to be queued before the loss, because the dialog is asked while events are
  // processed. Offline leaves the session disconnected with no countdown.
  harness->prompts.lostAnswers = {PromptServices::LostResult::Offline};
  session().Connect(true);
  ASSERT_TRUE(Connected());
  // The client can see itself connected before the server has handled the new connection, and peer
  // is null until then.
  ASSERT_TRUE(WaitUntil([&] { return server.peer != nullptr; }));
  // Each timer call counts one connected second, which gives the total of 5 below.
  for (int i = 0; i < 5; ++i) session().ConnectTimerTimer();
  server.peer->disconnectFromHost();
  ASSERT_TRUE(WaitUntil([&] { return !harness->prompts.calls.empty(); }));

  EXPECT_EQ(link().SessionState, kStateDisconnected);
  EXPECT_FALSE(session().IsConnected());
  EXPECT_EQ(harness->prompts.calls,
            std::vector<std::string>{"LostConnectionDialog Lost Connection to 127.0.0.1 | Bob on "
                                     "Realm | 10"});
  EXPECT_EQ(session().Character().TotalSec, 5);
  EXPECT_FALSE(session().Clock().ClockOn);
  EXPECT_TRUE(view().clockRed);
  EXPECT_EQ(harness->frame.connectCaption, "Close window");
  EXPECT_FALSE(view().reconnectBarShown);
  // Connected again, it counts on from there.
  session().Connect(true);
  ASSERT_TRUE(Connected());
}

TEST_F(Connect, WithoutNetworking) {
  // Startup is tried when the shared layer is created, so the fixture's working one has to be
  // replaced.
  TWinSock::FreeShared();
  TWinSock::Options options;
  options.failStartup = true;
  options.tickMs = 0;
  TWinSock::CreateShared(std::move(options));
  session().Connect(true);
  EXPECT_EQ(harness->prompts.calls,
            std::vector<std::string>{"MessageBox Not connected to network"});
  EXPECT_EQ(link().Socket(), nullptr);
  // The failed layer does not stay behind as the shared one.
  EXPECT_EQ(TWinSock::Shared(), nullptr);
}

TEST_F(Connect, LookupTimeoutsRetryThenAsk) {
  resolver.Slow("slow.test");
  resolver.Known("other.test");
  session().Character().Host = "slow.test";
  PrefData& prefs = session().Prefs();
  // The time-out starts at 1 second, grows by 1 and has a limit of 3. The limit is compared with
  // the time-out that just ran out: 3 is not above 3, so a try with 4 follows, and only after that
  // one is the user asked.
  prefs.MinLookup = 1;
  prefs.LookupInc = 1;
  prefs.MaxLookup = 3;
  // Given up on, the user types another name, which resolves.
  harness->prompts.lookupAnswers = {std::string("other.test")};
  session().Connect(true);
  // The same socket serves all four tries, so the pointer can be read throughout the loop.
  TClientSocket* socket = link().Socket();
  ASSERT_NE(socket, nullptr);
  // Every time-out that was not above the limit is followed by a retry
  // with a longer one.
  for (int timeout : {1, 2, 3, 4}) {
    EXPECT_EQ(socket->Timeout(), timeout);
    EXPECT_TRUE(harness->prompts.calls.empty()) << timeout;
    // Uses up exactly the current time-out, so the next pass finds the following one already set.
    Tick(timeout);
  }
  EXPECT_EQ(CountOf(StatusTexts(view()), " Looking up IP address for slow.test"), 4);
  EXPECT_EQ(harness->prompts.calls, std::vector<std::string>{"LookupDialog slow.test  Timeout"});
  EXPECT_TRUE(Contains(StatusTexts(view()), " Could not lookup IP address for slow.test"));
  ASSERT_TRUE(Connected());
  EXPECT_EQ(session().Character().Host, "other.test");
  // A typed name replaces the host and is looked up as usual; only a typed address sets
  // UseAddress.
  EXPECT_FALSE(link().UseAddress);
}

TEST_F(Connect, AddressTypedInTheLookupDialogIsKept) {
  session().Character().Host = "unknown.test";
  // Typing an address instead of a name keeps the host and fills in Addr. Compare the test above,
  // where the host itself changes.
  harness->prompts.lookupAnswers = {std::string("127.0.0.1")};
  session().Connect(true);
  ASSERT_TRUE(Connected());
  // The dialog's last word tells why it opened: NoIP for a name that does not resolve, Timeout for
  // one that got no answer.
  EXPECT_EQ(harness->prompts.calls, std::vector<std::string>{"LookupDialog unknown.test  NoIP"});
  EXPECT_TRUE(link().UseAddress);
  EXPECT_EQ(session().Character().Addr, "127.0.0.1");
  EXPECT_TRUE(Contains(StatusTexts(view()), " Attempting connection to 127.0.0.1"));
  ASSERT_FALSE(harness->characters.calls.empty());
  EXPECT_EQ(harness->characters.calls.front(), "StoreCharRec 3 unknown.test 127.0.0.1 0");

  // The next connect goes to the address directly.
  view().calls.clear();
  session().Connect(true);
  ASSERT_TRUE(Connected());
  for (const auto& text : StatusTexts(view()))
    EXPECT_EQ(text.find("Looking up"), std::string::npos) << text;
}

TEST_F(Connect, LookupDialogCancelledStaysDisconnected) {
  session().Character().Host = "unknown.test";
  // No answer is queued for the lookup dialog, and the session treats that as a cancel.
  session().Connect(true);
  ASSERT_TRUE(WaitUntil([&] { return !harness->prompts.calls.empty(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(link().SessionState, kStateDisconnected);
  EXPECT_FALSE(link().LookupDialogOpen);
  // Cancelling must not start the reconnect countdown, which would ask for the same host again.
  EXPECT_EQ(link().ReconnectCountdown, -1);
}

// What happens after the server closed the connection, without a socket:
// the session is told as its socket would tell it.
struct LostSession {
  LostSession() {
    pCharRec& rec = h.session().Character();
    rec.Name = rec.CharName = "Bob";
    rec.Title = "Realm";
    rec.Host = "mud.test";
    PrefData& prefs = h.session().Prefs();
    // Both aliases send plain text, so sent() shows which of them ran and in what order.
    prefs.SetAlias("atdisconnect", "say gone", "");
    prefs.SetAlias("atexit", "say bye", "");
  }
  void Lose() {
    h.session().Link().MUDSockDisconnect();
    // Several rounds, because handling one posted message may post another.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  SessionConnection& link() { return h.session().Link(); }
  SessionHarness h;
};

// Each answer has its own mix of effects. Quit also runs the atexit alias and leaves closing to
// the frame, while Close and AnotherChar ask the window itself to close. AnotherChar also leaves
// an exit message, which goes out when the window is destroyed.
TEST(LostConnection, DialogResults) {
  using R = PromptServices::LostResult;
  struct Case {
    R result;
    std::vector<std::string> sent;
    bool closes;
    std::string frameMessage;  // posted to the frame
    unsigned exitMessage;
  };
  const Case cases[] = {
      {R::Close, {"say gone"}, true, "", 0},
      {R::Quit, {"say gone", "say bye"}, false, "Message 5", 0},
      {R::Reconnect, {"say gone"}, false, "Message 4", 0},
      {R::AnotherChar, {"say gone"}, true, "", FrameMsg::AnotherChar},
      {R::Offline, {"say gone"}, false, "", 0},
  };
  for (const Case& c : cases) {
    LostSession s;
    s.h.prompts.lostAnswers = {c.result};
    // A value that no case expects, so a 0 afterwards shows that the loss reset it.
    s.link().ExitMessage = 77;
    s.Lose();
    SCOPED_TRACE(static_cast<int>(c.result));
    EXPECT_EQ(s.h.prompts.calls,
              std::vector<std::string>{"LostConnectionDialog Lost Connection to mud.test | Bob on "
                                       "Realm | 10"});
    EXPECT_EQ(s.h.sent(), c.sent);
    EXPECT_EQ(Contains(s.h.view().calls, "RequestClose"), c.closes);
    std::vector<std::string> posted;
    for (const auto& call : s.h.frame.calls)
      if (call.rfind("Message ", 0) == 0) posted.push_back(call);
    // Compares the whole list, so an extra message fails as well as a missing one.
    EXPECT_EQ(posted, c.frameMessage.empty() ? std::vector<std::string>{}
                                             : std::vector<std::string>{c.frameMessage});
    EXPECT_EQ(s.link().ExitMessage, c.exitMessage);
    EXPECT_EQ(s.link().SessionState, kStateDisconnected);
    EXPECT_FALSE(s.h.view().reconnectBarShown);
  }
}

// The dialog needs all three: automatic reconnect on, the application active and this window
// current. If only the user's attention is missing, the countdown bar takes its place; with the
// setting off neither appears.
TEST(LostConnection, WhereTheUserIsNotLookingTheCountdownStarts) {
  struct Case {
    bool autoReconnect, appActive, current;
    bool dialog, bar;
  };
  const Case cases[] = {
      {true, true, true, true, false},
      {true, false, true, false, true},
      {true, true, false, false, true},
      // Switched off: the window just stays disconnected.
      {false, true, true, false, false},
      {false, false, false, false, false},
  };
  for (const Case& c : cases) {
    LostSession s;
    s.h.session().Prefs().AutoReconnect = c.autoReconnect;
    s.h.frame.applicationActive = c.appActive;
    // With no current window, this session cannot be the one the user sees.
    if (!c.current) s.h.frame.current = nullptr;
    s.Lose();
    SCOPED_TRACE(std::to_string(c.autoReconnect) + std::to_string(c.appActive) +
                 std::to_string(c.current));
    EXPECT_EQ(!s.h.prompts.calls.empty(), c.dialog);
    EXPECT_EQ(s.h.view().reconnectBarShown, c.bar);
    EXPECT_EQ(s.link().ReconnectCountdown >= 0, c.bar);
    EXPECT_EQ(s.link().SessionState, kStateDisconnected);
  }
}

TEST(LostConnection, ExitMessageGoesToTheFrameWithTheWindow) {
  SessionHarness h;
  // Shares the harness's services, so its message lands in a frame that outlives it.
  auto other = std::make_unique<TMUDForm>(h.session().Services());
  other->Link().ExitMessage = FrameMsg::AnotherChar;
  // Shows that setting the exit message posts nothing; only destroying the session does.
  QCoreApplication::processEvents();
  EXPECT_EQ(CountOf(h.frame.calls, "Message 3"), 0);
  other.reset();
  QCoreApplication::processEvents();
  EXPECT_EQ(CountOf(h.frame.calls, "Message 3"), 1);
}

TEST(LostConnection, IgnoredWhileTheFrameCloses) {
  LostSession s;
  // While the frame closes, neither the dialog nor the atdisconnect alias may run.
  s.h.frame.closing = true;
  s.Lose();
  EXPECT_TRUE(s.h.prompts.calls.empty());
  EXPECT_TRUE(s.h.sent().empty());
}

TEST(LostConnection, ConnectedTimeCountsOnce) {
  // A refused connect reports its end twice (the error, then the close and
  // reconnect); the seconds are added once.
  LostSession s;
  s.h.session().Clock().StartClock();
  for (int i = 0; i < 7; ++i) s.h.session().ConnectTimerTimer();
  s.h.session().Disconnect(false, false);
  // The second call adds no time, so the total stays 7 and does not become 14. The alias still
  // runs both times, hence the two "say gone" texts.
  s.h.session().Disconnect(true, true);
  EXPECT_EQ(s.h.session().Character().TotalSec, 7);
  EXPECT_EQ(s.h.characters.lastTotalSec, 7);
  EXPECT_EQ(s.h.sent(), (std::vector<std::string>{"say gone", "say gone"}));
}

// Every error first writes a line with its number and the system's code, then a readable text if
// it has one. For seCount there is none, so that first line is also the last.
TEST(SocketErrors, StatusTexts) {
  struct Case {
    TSockErr error;
    std::string last;
  };
  const Case cases[] = {
      {seCreate, " Cannot create socket (24)"},        {seConnect, " Host mud.test unreachable"},
      {seNoConnect, " Could not connect to mud.test"}, {seSend, " Connection reset by peer (24)"},
      {seRecv, " Error reading from server (24)"},     {seCount, " kSock error 3:24"},
  };
  for (const Case& c : cases) {
    LostSession s;
    s.link().MUDSockError(c.error, 24);
    auto status = StatusTexts(s.h.view());
    // Stops here if nothing was recorded, because front() and back() need an element.
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(status.front(), " kSock error " + std::to_string(c.error) + ":24");
    EXPECT_EQ(status.back(), c.last);
  }
  // A refused connect schedules the close and reconnect.
  LostSession s;
  s.link().MUDSockError(seNoConnect, 111);
  // The reconnect is posted and not done inside the error handler, so the bar appears only after
  // events have run.
  QCoreApplication::processEvents();
  EXPECT_TRUE(s.h.view().reconnectBarShown);
}

TEST(SessionState, RepaintsOnlyOnChange) {
  SessionHarness h;
  SessionConnection& link = h.session().Link();
  link.SetSessionState(kStateConnecting);
  link.SetSessionState(kStateConnecting);
  link.SetSessionState(kStateConnected);
  // Three calls make two repaints, since the second sets the state that is already there.
  EXPECT_EQ(CountOf(h.frame.calls, "RepaintTabs"), 2);
}

}  // namespace
}  // namespace tessel
