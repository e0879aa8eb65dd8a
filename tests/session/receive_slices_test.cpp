// A long burst of game output must not hold up the rest of the program: the
// receive path works in short slices, so timers fire and typed lines go out
// while the lines are still coming in.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/timer.h"
#include "platform/winsock.h"
#include "session/mud_form.h"
#include "session/net/receive.h"
#include "tests/doubles/fake_services.h"
#include "tests/support/wait_until.h"

namespace tessel {
namespace {

constexpr std::size_t kBurst = 10u << 20;

// A game server on loopback, in a thread of its own: it sends 10 MB bursts
// of output back to back, as fast as the connection takes them, until told to
// stop (or 20 seconds have passed), and keeps what the client sends.
class BurstServer {
 public:
  BurstServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 1);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    for (int n = 0; burst_.size() < kBurst; ++n) {
      burst_ += "The orc hits you very hard, and you bleed (line " + std::to_string(n) + ").\r\n";
    }
    thread_ = std::thread([this] { Run(); });
  }
  ~BurstServer() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }
  std::uint16_t Port() const { return port_; }
  std::uint64_t Sent() const { return sent_; }
  std::string Received() {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
  }
  void Stop() { stop_ = true; }

 private:
  void Run() {
    pollfd waiting{listener_, POLLIN, 0};
    while (!stop_ && ::poll(&waiting, 1, 100) == 0) {
    }
    if (stop_) return;
    const int peer = ::accept(listener_, nullptr, nullptr);
    if (peer < 0) return;
    std::size_t offset = 0;
    // A client that never lets its event loop run would never stop us: after
    // a while the output ends by itself, and the test sees what happened.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!stop_ && std::chrono::steady_clock::now() < giveUp) {
      pollfd p{peer, POLLIN | POLLOUT, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      if (p.revents & POLLIN) {
        char buffer[4096];
        const ssize_t got = ::recv(peer, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got <= 0) break;
        std::lock_guard<std::mutex> lock(mutex_);
        received_.append(buffer, static_cast<std::size_t>(got));
      }
      if (p.revents & POLLOUT) {
        const ssize_t put = ::send(peer, burst_.data() + offset, burst_.size() - offset,
                                   MSG_DONTWAIT | MSG_NOSIGNAL);
        if (put < 0) continue;
        offset = (offset + static_cast<std::size_t>(put)) % burst_.size();
        sent_ += static_cast<std::uint64_t>(put);
      }
      if (p.revents & (POLLERR | POLLHUP)) break;
    }
    ::close(peer);
  }

  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::string burst_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<std::uint64_t> sent_{0};
  std::mutex mutex_;
  std::string received_;
};

// The session's connection over a real client socket; notes how much had
// been received when a line was first sent.
struct SocketConnection : Connection {
  SocketConnection(TClientSocket& socket, const ReceivePath* receive)
      : socket_(socket), receive_(receive) {}
  bool Connected() const override { return socket_.Connected(); }
  std::size_t Send(const std::string& bytes) override {
    if (receivedAtSend == 0 && receive_) receivedAtSend = receive_->BytesReceived;
    return static_cast<std::size_t>(std::max(socket_.Send(bytes), 0));
  }
  void Close() override { socket_.Close(); }
  int Recv(char* buffer, int length) override { return socket_.Recv(buffer, length); }
  int BytesAvailable() override { return socket_.BytesAvailable(); }

  TClientSocket& socket_;
  const ReceivePath* receive_ = nullptr;
  std::uint64_t receivedAtSend = 0;
};

TEST(ReceiveSlices, TimersAndTypingGoOnDuringALongBurst) {
  BurstServer server;
  FakeFrame frame;
  FakePrompts prompts;
  FakeSound sound;
  EngineServices services;
  services.frame = &frame;
  services.prompts = &prompts;
  services.sound = &sound;
  TWinSock winSock(TWinSock::Options{0, {}, false});
  TClientSocket socket(winSock);
  socket.SetHost("127.0.0.1");
  socket.SetPort(server.Port());
  auto owned = std::make_unique<SocketConnection>(socket, nullptr);
  SocketConnection& connection = *owned;
  TMUDForm form(services, std::move(owned));
  connection.receive_ = &form.Receive();
  socket.OnRead = [&form](TClientSocket&) { form.MUDSockRead(); };
  socket.Connect();
  ASSERT_TRUE(test::WaitUntil([&] { return form.Receive().BytesReceived > 0; }, 30000));

  // A one-second timer and a line typed as the output starts pouring in.
  QElapsedTimer clock;
  clock.start();
  qint64 firedAfter = -1;
  std::uint64_t bytesAtTick = 0;
  std::uint64_t linesAtTick = 0;
  Timer timer(1000);
  timer.OnTimer = [&] {
    firedAfter = clock.elapsed();
    bytesAtTick = form.Receive().BytesReceived;
    linesAtTick = form.Receive().LinesReceived;
    timer.SetEnabled(false);
  };
  timer.SetEnabled(true);
  form.TypedInput = true;
  form.QueueCommand("kill orc");
  form.TypedInput = false;

  const bool both = test::WaitUntil(
      [&] {
        return firedAfter >= 0 && server.Received().find("kill orc\r\n") != std::string::npos;
      },
      60000);
  // The output goes on after the tick. (Whether bytes wait at the very
  // moment of the tick depends on how soon the server's thread got to run.)
  const bool more =
      test::WaitUntil([&] { return form.Receive().BytesReceived > bytesAtTick; }, 30000);
  server.Stop();
  ASSERT_TRUE(both) << "timer fired after " << firedAfter << " ms; the server received \""
                    << server.Received() << "\"";

  // The typed line left while the first burst was still arriving.
  EXPECT_GT(connection.receivedAtSend, 0u);
  EXPECT_LT(connection.receivedAtSend, kBurst);
  // The timer fired on time (with room for a loaded machine), in the middle
  // of the output: lines had been shown, more came after.
  EXPECT_GE(firedAfter, 900);
  EXPECT_LT(firedAfter, 3000);
  EXPECT_TRUE(more) << bytesAtTick << " bytes received at the tick, none after";
  EXPECT_GT(linesAtTick, 1000u);
}

}  // namespace
}  // namespace tessel
