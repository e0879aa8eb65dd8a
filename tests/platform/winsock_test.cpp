/*
 * Runs TClientSocket and TWinSock against a real loopback server and records the events each
 * socket fires. EventLog puts itself on a socket's handlers, LoopbackServer plays the far end on
 * the same thread, and GatedResolver holds name lookups back until a test answers them. The server
 * accepts and reads only while the event loop runs, which is what WaitUntil and RunEventsFor are
 * for. Many tests wait for the last event they expect and then run the loop a little longer, so
 * that a surplus event would show.
 */
#include "platform/winsock.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netdb.h>
#include <unistd.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <cerrno>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/wait_until.h"

namespace tessel {
namespace {

using test::RunEventsFor;
using test::WaitUntil;

// Every event of a socket, in order, as short words: "info:2", "error:7:111".
struct EventLog {
  std::vector<std::string> events;
  std::string received;
  int readChunk = 32000;  // how much one OnRead takes; 0 takes nothing
  bool reconnectOnLookup = false;

  // The handlers capture this log's address, so the log must stay in place, neither moved nor
  // copied, while the socket can still fire events.
  void Attach(TClientSocket& s) {
    s.OnInfo = [this](TClientSocket&, TSockInfo i) {
      events.push_back("info:" + std::to_string(i));
    };
    s.OnError = [this](TClientSocket&, TSockErr e, int code) {
      events.push_back("error:" + std::to_string(e) + ":" + std::to_string(code));
    };
    s.OnConnect = [this](TClientSocket&) { events.push_back("connect"); };
    s.OnDisconnect = [this](TClientSocket&) { events.push_back("disconnect"); };
    s.OnWrite = [this](TClientSocket&) { events.push_back("write"); };
    s.OnTimeOut = [this](TClientSocket&) { events.push_back("timeout"); };
    s.OnLookup = [this](TClientSocket& sock) {
      events.push_back("lookup");
      if (reconnectOnLookup) sock.Connect();
    };
    s.OnRead = [this](TClientSocket& sock) {
      // Only reads that follow each other directly collapse into one entry. A read after any other
      // event is logged again, so the order of reads and a disconnect stays visible.
      if (events.empty() || events.back() != "read") events.push_back("read");
      std::string buf(static_cast<size_t>(readChunk), '\0');
      const int n = sock.Recv(buf.data(), readChunk);
      received.append(buf, 0, static_cast<size_t>(n));
    };
  }
  int Count(const std::string& e) const {
    return static_cast<int>(std::count(events.begin(), events.end(), e));
  }
  // The events with the repeated reads and state changes of data transfer left out.
  std::vector<std::string> Without(std::initializer_list<std::string> drop) const {
    std::vector<std::string> out;
    for (const auto& e : events)
      if (std::find(drop.begin(), drop.end(), e) == drop.end()) out.push_back(e);
    return out;
  }
};

// A loopback server on a port of the system's choosing; keeps the first
// connection it accepts and what arrives on it.
struct LoopbackServer {
  QTcpServer server;
  QTcpSocket* peer = nullptr;
  std::string received;
  bool peerGone = false;

  // A constructor cannot use the ASSERT macros, which return from the function, so a failed listen
  // is reported here and the test runs on.
  LoopbackServer() {
    EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&server, &QTcpServer::newConnection, [this] {
      // Each new connection is taken off the queue, but only the first becomes peer. A later one
      // stays open as a child of the server, so it still counts in OpenSocketCount.
      QTcpSocket* next = server.nextPendingConnection();
      if (peer) return;
      peer = next;
      QObject::connect(peer, &QTcpSocket::readyRead,
                       [this] { received += peer->readAll().toStdString(); });
      QObject::connect(peer, &QTcpSocket::disconnected, [this] { peerGone = true; });
    });
  }
  std::uint16_t Port() const { return server.serverPort(); }
  // peer is null until the event loop has accepted a connection, so tests wait for server.peer
  // before they call this.
  void Write(const std::string& bytes) {
    peer->write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
};

// A resolver that answers a name only once the test releases it, so lookups
// can be slow, late or failing without any real name service.
class GatedResolver {
 public:
  GatedResolver() : state_(std::make_shared<State>()) {}
  // Sets all, so a worker whose name never got an answer wakes and returns EAI_NONAME instead of
  // waiting for ever.
  ~GatedResolver() {
    // Let workers still waiting finish; they hold the state themselves.
    std::lock_guard lock(state_->mutex);
    state_->all = true;
    state_->cv.notify_all();
  }
  HostResolver Resolver() const {
    // The lambda holds its own reference to the state, so a worker can still lock the mutex after
    // the GatedResolver itself is gone.
    return [state = state_](const std::string& name) {
      std::unique_lock lock(state->mutex);
      state->cv.wait(lock, [&] { return state->all || state->answers.count(name) > 0; });
      HostLookupResult r =
          state->answers.count(name) ? state->answers[name] : HostLookupResult{0, EAI_NONAME};
      // Counted just before the result is returned, so Answered() going up does not yet mean that
      // the socket has seen the answer. Tests run the event loop afterwards to let it arrive.
      ++state->answered;
      state->cv.notify_all();
      return r;
    };
  }
  // Answers are kept, so a later lookup of the same name returns at once. A test that needs a
  // pending lookup must use a name not answered before.
  void Answer(const std::string& name, HostLookupResult r) {
    std::lock_guard lock(state_->mutex);
    state_->answers[name] = r;
    state_->cv.notify_all();
  }
  int Answered() const {
    std::lock_guard lock(state_->mutex);
    return state_->answered;
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable cv;
    std::map<std::string, HostLookupResult> answers;
    bool all = false;
    int answered = 0;
  };
  std::shared_ptr<State> state_;
};

std::uint32_t Loopback() {
  return htonl(INADDR_LOOPBACK);
}

// Counts this process's descriptors whose link in /proc/self/fd starts with "socket:". A link that
// can no longer be read, such as that of a descriptor just closed, is skipped through ec instead
// of throwing.
int OpenSocketCount() {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    const auto target = std::filesystem::read_symlink(e.path(), ec);
    if (!ec && target.string().rfind("socket:", 0) == 0) ++n;
  }
  return n;
}

// With no ticker a countdown moves only when the test calls Tick(), so time-outs do not depend on
// how fast the machine is.
TWinSock::Options NoTicker() {
  TWinSock::Options o;
  o.tickMs = 0;
  return o;
}

TEST(Socket, DottedAddressConnectsWithoutLookup) {
  LoopbackServer server;
  TWinSock ws(NoTicker());
  TClientSocket s(ws);
  EventLog log;
  log.Attach(s);
  s.SetHost("127.0.0.1");
  s.SetPort(server.Port());
  // A dotted address needs no resolver: Lookup() returns true at once and the address can be read
  // before Connect. For a name it returns false and the answer comes later through OnLookup.
  EXPECT_TRUE(s.Lookup());
  EXPECT_EQ(s.GetAddressText(), "127.0.0.1");
  s.Connect();
  // OnWrite is the last event of a connect, so once it has come the whole sequence can be
  // compared.
  ASSERT_TRUE(WaitUntil([&] { return log.Count("write") == 1; }));
  EXPECT_TRUE(s.Connected());
  EXPECT_EQ(s.State(), siConnected);
  EXPECT_EQ(log.events, (std::vector<std::string>{"info:1", "info:2", "connect", "write"}));
}

TEST(Socket, HostNameIsLookedUpAndTheSecondConnectUsesTheFirstSocket) {
  LoopbackServer server;
  TWinSock ws(NoTicker());
  TClientSocket s(ws);
  EventLog log;
  log.Attach(s);
  // OnLookup now calls Connect a second time, once the address is known. That call must go on with
  // the socket the first one made.
  log.reconnectOnLookup = true;  // as the session does
  // Taken after the server listens, so the listening socket is already in the count and only the
  // connection's two ends are added to it.
  const int socketsBefore = OpenSocketCount();

  s.SetHost("localhost");
  s.SetPort(server.Port());
  s.Connect();
  EXPECT_EQ(s.LastError(), seNone);
  const int first = s.Sock();
  EXPECT_GE(first, 0) << "the socket is made while the lookup runs";
  EXPECT_EQ(log.events, (std::vector<std::string>{"info:0"}));

  // Waits for the server's side too, because its accepted descriptor is part of the count checked
  // below.
  ASSERT_TRUE(WaitUntil([&] { return s.Connected() && server.peer; }));
  EXPECT_EQ(s.Sock(), first);
  EXPECT_EQ(s.GetAddressText(), "127.0.0.1");
  // Ours and the server's end of the one connection; a leaked first socket
  // would make it three.
  EXPECT_EQ(OpenSocketCount(), socketsBefore + 2);
  ASSERT_TRUE(WaitUntil([&] { return log.Count("write") == 1; }));
  EXPECT_EQ(log.Without({"info:0"}),
            (std::vector<std::string>{"lookup", "info:1", "info:2", "connect", "write"}));
}

TEST(Socket, BytesArriveExactlyBothWays) {
  LoopbackServer server;
  TWinSock ws(NoTicker());
  TClientSocket s(ws);
  EventLog log;
  log.Attach(s);
  s.SetHost("127.0.0.1");
  s.SetPort(server.Port());
  s.Connect();
  ASSERT_TRUE(WaitUntil([&] { return s.Connected() && server.peer; }));

  server.Write("hello\r\n");
  ASSERT_TRUE(WaitUntil([&] { return log.received.size() >= 7; }));
  // Gives bytes delivered twice the time to turn up before the exact comparison.
  RunEventsFor(20);
  EXPECT_EQ(log.received, "hello\r\n");

  EXPECT_EQ(s.Send("look\r\n"), 6);
  EXPECT_EQ(s.LastError(), seNone);
  EXPECT_EQ(s.State(), siSend);
  ASSERT_TRUE(WaitUntil([&] { return server.received.size() >= 6; }));
  EXPECT_EQ(server.received, "look\r\n");
  EXPECT_EQ(log.Count("disconnect"), 0);
}

TEST(Socket, BurstArrivesWholeInSmallReadsAndServerCloseFiresOneDisconnect) {
  LoopbackServer server;
  TWinSock ws(NoTicker());
  TClientSocket s(ws);
  EventLog log;
  log.Attach(s);
  log.readChunk = 4000;  // less than is waiting: more OnReads must follow
  s.SetHost("127.0.0.1");
  s.SetPort(server.Port());
  s.Connect();
  ASSERT_TRUE(WaitUntil([&] { return s.Connected() && server.peer; }));

  std::string burst(1 << 20, '\0');
  // The i / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0, byte 256 is
  // 1793 mod 256 = 1, and byte 4000 is 28015 mod 256 = 111. A lost or swapped read of 4000 bytes
  // therefore changes the result.
  for (size_t i = 0; i < burst.size(); ++i) burst[i] = static_cast<char>(i * 7 + i / 251);
  server.Write(burst);
  server.peer->disconnectFromHost();  // closes once everything is written
  ASSERT_TRUE(WaitUntil([&] { return log.Count("disconnect") > 0; }, 10000));
  RunEventsFor(50);
  EXPECT_EQ(log.received.size(), burst.size());
  // Compared inside EXPECT_TRUE so that a failure does not print two strings of a megabyte each.
  EXPECT_TRUE(log.received == burst) << "the bytes arrived altered or out of order";
  EXPECT_EQ(log.Count("disconnect"), 1);
  EXPECT_EQ(log.events.back(), "disconnect") << "the close is reported after the last byte";
  EXPECT_EQ(log.Count("error:" + std::to_string(seRecv) + ":0"), 0);
}

TEST(Socket, LocalCloseDeliversUnreadBytesFirstAndFiresNoDisconnect) {
  LoopbackServer server;
  TWinSock ws(NoTicker());
  TClientSocket s(ws);
  EventLog log;
  log.Attach(s);
  log.readChunk = 0;  // the owner is full and takes nothing for now
  s.SetHost("127.0.0.1");
  s.SetPort(server.Port());
  s.Connect();
  ASSERT_TRUE(WaitUntil([&] { return s.Connected() && server.peer; }));

  const std::string hundred(100, 'x');
  server.Write(hundred);
  // BytesAvailable() reaching 100 proves the bytes have arrived on the client's side although no
  // OnRead has taken them.
  ASSERT_TRUE(WaitUntil([&] { return s.BytesAvailable() == 100; }));
  RunEventsFor(20);
  EXPECT_TRUE(log.received.empty());

  log.readChunk = 30;  // takes a part per OnRead: Close must ask again
  // The 100 bytes leave in reads of 30, 30, 30 and 10. The event loop does not run before the next
  // checks, so Close itself has to make these OnRead calls before it returns.
  s.Close();
  EXPECT_EQ(log.received, hundred);
  EXPECT_EQ(s.Sock(), -1);
  EXPECT_FALSE(s.Connected());
  // Close clears the port and the resolved address but keeps the host name, so the port must be
  // set again before another Connect.
  EXPECT_EQ(s.Port(), 0);
  EXPECT_EQ(s.GetAddressText(), "");
  EXPECT_EQ(s.Host(), "127.0.0.1");
  ASSERT_TRUE(WaitUntil([&] { return server.peerGone; })) << "the descriptor must really be closed";
  // Runs the loop once more, since a disconnect queued by the local close would only be logged
  // now.
  RunEventsFor(20);
  EXPECT_EQ(log.Count("disconnect"), 0);
}

TEST(Socket, CloseGivesUpWhenTheOwnerTakesNothing) {
  LoopbackServer server;
  TWinSock ws(NoTicker());
  TClientSocket s(ws);
  EventLog log;
  log.Attach(s);
  log.readChunk = 0;
  s.SetHost("127.0.0.1");
  s.SetPort(server.Port());
  s.Connect();
  ASSERT_TRUE(WaitUntil([&] { return s.Connected() && server.peer; }));
  server.Write("unread");
  ASSERT_TRUE(WaitUntil([&] { return s.BytesAvailable() == 6; }));
  s.Close();  // must return, not call OnRead for ever
  EXPECT_EQ(s.Sock(), -1);
}

TEST(Socket, RefusedPortReportsNoConnectWithTheSystemError) {
  std::uint16_t port;
  {
    QTcpServer probe;
    // Listening on port 0 lets the system pick a free port; closing the probe leaves that number
    // with no listener, so the connect below is refused.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    port = probe.serverPort();
  }  // now nobody listens there
  TWinSock ws(NoTicker());
  TClientSocket s(ws);
  EventLog log;
  log.Attach(s);
  s.SetHost("127.0.0.1");
  s.SetPort(port);
  s.Connect();
  // info:1 only says that the connect has begun. The wait ends at the first event after it, which
  // is the outcome.
  ASSERT_TRUE(WaitUntil([&] { return !log.events.empty() && log.events.back() != "info:1"; }));
  RunEventsFor(20);
  EXPECT_EQ(log.events,
            (std::vector<std::string>{"info:1", "error:" + std::to_string(seNoConnect) + ":" +
                                                    std::to_string(ECONNREFUSED)}));
  EXPECT_EQ(s.LastError(), seNoConnect);
  EXPECT_EQ(s.SocketError(), ECONNREFUSED);
  EXPECT_FALSE(s.Connected());
}

TEST(Socket, NoPortIsAnErrorBeforeAnyConnect) {
  TWinSock ws(NoTicker());
  TClientSocket s(ws);
  EventLog log;
  log.Attach(s);
  s.SetHost("127.0.0.1");
  s.Connect();
  EXPECT_EQ(s.LastError(), seNoPort);
  // The loop has not run, so the error was fired inside Connect, and no info event came before it.
  EXPECT_EQ(log.events, (std::vector<std::string>{"error:" + std::to_string(seNoPort) + ":0"}));
}

TEST(Socket, SendThatWouldBlockTakesNothingAndOnWriteSaysWhenToGoOn) {
  LoopbackServer server;
  TWinSock ws(NoTicker());
  TClientSocket s(ws);
  EventLog log;
  log.Attach(s);
  s.SetHost("127.0.0.1");
  s.SetPort(server.Port());
  s.Connect();
  ASSERT_TRUE(WaitUntil([&] { return log.Count("write") == 1 && server.peer; }));

  // Without the loop running the server reads nothing, so the kernel's
  // buffers fill up and a send has to be refused.
  const std::string chunk(64 * 1024, 'm');
  std::string sent;
  int taken = 0;
  // The cap of 256 MiB ends the loop if no send is ever refused. A send may take only part of the
  // chunk, so just the part taken is added to sent.
  while (sent.size() < (256u << 20) &&
         (taken = s.Send(chunk.data(), static_cast<int>(chunk.size()))) > 0)
    sent.append(chunk, 0, static_cast<size_t>(taken));
  // Three endings are told apart here: 0 means the send would block, a negative value is a
  // failure, and a positive one means the cap was reached.
  ASSERT_EQ(taken, 0) << "the socket never refused a send";
  EXPECT_EQ(s.LastError(), seNone) << "would-block is not an error";
  EXPECT_EQ(log.Without({"info:4"}),
            (std::vector<std::string>{"info:1", "info:2", "connect", "write"}));

  // The rest goes out from OnWrite, as the session's output buffer does.
  std::string pending = "END";
  // Replaces the log's own handler, so writes are no longer logged from here on. If Send takes 2
  // bytes of "END", "EN" moves to sent and "D" waits for the next OnWrite; if it takes 0, nothing
  // changes.
  s.OnWrite = [&](TClientSocket& sock) {
    const int n = sock.Send(pending);
    sent += pending.substr(0, static_cast<size_t>(n));
    pending.erase(0, static_cast<size_t>(n));
  };
  ASSERT_TRUE(WaitUntil([&] { return pending.empty(); }, 20000));
  ASSERT_TRUE(WaitUntil([&] { return server.received.size() >= sent.size(); }, 20000));
  EXPECT_EQ(server.received.size(), sent.size());
  EXPECT_TRUE(server.received == sent);
}

// Countdowns run against a lookup that never answers; the ticks are given by
// hand, so the table says exactly on which tick OnTimeOut comes.
TEST(Socket, TimeoutCountdown) {
  struct Case {
    int timeout;
    int changeAtTick;  // SetTimeout(changeTo) after this tick; 0 = no change
    int changeTo;
    int firesAtTick;  // 0 = never
  };
  // In {3, 2, 5, 7} the countdown of 3 is replaced after tick 2 by a fresh 5, so it fires at 2 + 5
  // = 7. In {5, 1, 0, 0} setting 0 stops a running countdown, and in {0, 0, 0, 0} none is started.
  const Case cases[] = {
      {2, 0, 0, 2}, {1, 0, 0, 1}, {0, 0, 0, 0}, {3, 2, 5, 7}, {5, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("timeout " + std::to_string(c.timeout) + " change at " +
                 std::to_string(c.changeAtTick));
    GatedResolver gate;
    TWinSock::Options o = NoTicker();
    o.resolver = gate.Resolver();
    TWinSock ws(o);
    TClientSocket s(ws);
    EventLog log;
    log.Attach(s);
    s.SetHost("slow.invalid");
    s.SetPort(4000);
    s.SetTimeout(c.timeout);
    s.Connect();
    int firedAt = 0;
    // Twelve ticks go well past the latest expected one, 7, so a countdown that fired a second
    // time would be caught.
    for (int tick = 1; tick <= 12; ++tick) {
      ws.Tick();
      if (log.Count("timeout") > 0 && firedAt == 0) firedAt = tick;
      // Done after the tick and its check, so the new value first counts on the following tick.
      if (tick == c.changeAtTick) s.SetTimeout(c.changeTo);
    }
    EXPECT_EQ(firedAt, c.firesAtTick);
    EXPECT_LE(log.Count("timeout"), 1);
    EXPECT_EQ(s.State(), siLookUp) << "a time-out leaves the state to the owner";
  }
}

TEST(Socket, TheTickerDrivesTheCountdown) {
  GatedResolver gate;
  TWinSock::Options o;
  o.tickMs = 20;
  o.resolver = gate.Resolver();
  TWinSock ws(o);
  TClientSocket s(ws);
  EventLog log;
  log.Attach(s);
  s.SetHost("slow.invalid");
  s.SetTimeout(2);
  EXPECT_FALSE(s.Lookup());
  ASSERT_TRUE(WaitUntil([&] { return log.Count("timeout") == 1; }, 20000));
  // Lets the ticker go on after the time-out, so that a second one would show.
  RunEventsFor(100);
  EXPECT_EQ(log.Count("timeout"), 1) << "a countdown that ran out stops";
}

TEST(Socket, LateLookupAnswersAreIgnored) {
  GatedResolver gate;
  TWinSock::Options o = NoTicker();
  o.resolver = gate.Resolver();
  TWinSock ws(o);

  // After Close, whether the lookup came from Connect (with a socket made)
  // or from Lookup alone.
  for (const bool viaConnect : {true, false}) {
    SCOPED_TRACE(viaConnect ? "Connect" : "Lookup");
    // The gate remembers its answers, so the second pass needs a new name; with the old one the
    // lookup would not stay pending until Close.
    const std::string name = viaConnect ? "late.invalid" : "later.invalid";
    TClientSocket s(ws);
    EventLog log;
    log.Attach(s);
    s.SetHost(name);
    s.SetPort(4000);
    if (viaConnect)
      s.Connect();
    else
      EXPECT_FALSE(s.Lookup());
    const int answeredBefore = gate.Answered();
    s.Close();
    gate.Answer(name, {Loopback(), 0});
    // No event is expected, so the wait watches the resolver's counter instead of the log. The
    // loop then runs on, to give the late answer its chance to do harm.
    ASSERT_TRUE(WaitUntil([&] { return gate.Answered() == answeredBefore + 1; }));
    RunEventsFor(30);
    EXPECT_EQ(log.Count("lookup"), 0);
    EXPECT_EQ(s.GetAddressText(), "");
  }

  // After a newer lookup: the stale answer neither resolves the host nor
  // stops the countdown of the lookup still running.
  {
    TClientSocket s(ws);
    EventLog log;
    log.Attach(s);
    s.SetHost("first.invalid");
    s.SetTimeout(2);
    EXPECT_FALSE(s.Lookup());
    // A second Lookup on the same socket replaces the first while both workers are still waiting.
    s.SetHost("second.invalid");
    EXPECT_FALSE(s.Lookup());
    gate.Answer("first.invalid", {Loopback(), 0});
    // Two answers from the passes above plus the one for first.invalid make three; second.invalid
    // is still held back.
    ASSERT_TRUE(WaitUntil([&] { return gate.Answered() == 3; }));
    RunEventsFor(30);
    EXPECT_EQ(log.Count("lookup"), 0);
    // Two ticks use up the time-out of 2, which shows that the stale answer did not stop the
    // countdown.
    ws.Tick();
    ws.Tick();
    EXPECT_EQ(log.Count("timeout"), 1);

    // The time-out did not cancel the lookup either: the right answer still resolves the host
    // afterwards.
    gate.Answer("second.invalid", {Loopback(), 0});
    ASSERT_TRUE(WaitUntil([&] { return log.Count("lookup") == 1; }));
    EXPECT_EQ(s.GetAddressText(), "127.0.0.1");
  }
}

TEST(Socket, FailedLookupIsReportedWithItsCode) {
  GatedResolver gate;
  TWinSock::Options o = NoTicker();
  o.resolver = gate.Resolver();
  TWinSock ws(o);
  TClientSocket s(ws);
  EventLog log;
  log.Attach(s);
  s.SetHost("nowhere.invalid");
  s.SetPort(4000);
  s.SetTimeout(5);
  s.Connect();
  gate.Answer("nowhere.invalid", {0, EAI_NONAME});
  ASSERT_TRUE(WaitUntil([&] { return log.events.size() == 2; }));
  EXPECT_EQ(log.events, (std::vector<std::string>{"info:0", "error:" + std::to_string(seLookup) +
                                                                ":" + std::to_string(EAI_NONAME)}));
  EXPECT_EQ(s.LastError(), seLookup);
  // Six ticks are one more than the time-out of 5, so a countdown still running would fire here.
  for (int i = 0; i < 6; ++i) ws.Tick();
  EXPECT_EQ(log.Count("timeout"), 0) << "the answer stops the countdown";
}

TEST(Socket, SocketsOutliveTheirWinSockSafely) {
  GatedResolver gate;
  TWinSock::Options o = NoTicker();
  o.resolver = gate.Resolver();
  // Held by pointer so that it can be destroyed before the two sockets, the reverse of the usual
  // order in these tests.
  auto ws = std::make_unique<TWinSock>(o);
  EXPECT_EQ(ws->LastError(), seNone);
  EXPECT_FALSE(ws->Description().empty());
  TClientSocket timing(*ws), idle(*ws);
  timing.SetHost("slow.invalid");
  timing.SetPort(4000);
  timing.SetTimeout(3);
  timing.Connect();
  // Connect makes the descriptor while the lookup is still held back, so there is an open socket
  // for the TWinSock's destruction to close.
  ASSERT_GE(timing.Sock(), 0);
  ws.reset();
  EXPECT_EQ(timing.Sock(), -1) << "sockets with a running time-out are closed";
  EXPECT_EQ(idle.Description(), "");
  // Both are destroyed after their TWinSock here; the sanitizer run checks
  // that they no longer reach it.
}

}  // namespace
}  // namespace tessel
