/*
 * Runs a session against a loopback Qt server to check the receive path over a real socket. Socket
 * read events call the session's MUDSockRead, which pulls bytes back through the connection
 * adapter; replies leave through the same adapter. The server's signal handlers collect those
 * replies while the test waits, so nothing can be checked before the waits succeed.
 */
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <memory>
#include <string>

#include "core/sys_vars.h"
#include "platform/winsock.h"
#include "tests/doubles/fake_services.h"
#include "session/mud_form.h"
#include "session/net/receive.h"
#include "tests/support/wait_until.h"

namespace tessel {
namespace {

// The session's connection over a real client socket.
class SocketConnection : public Connection {
 public:
  explicit SocketConnection(TClientSocket& socket) : socket_(socket) {}
  bool Connected() const override { return socket_.Connected(); }
  std::size_t Send(const std::string& bytes) override {
    // A negative result is raised to 0 first, since converting it to size_t would give a huge byte
    // count.
    return static_cast<std::size_t>(std::max(socket_.Send(bytes), 0));
  }
  void Close() override { socket_.Close(); }
  int Recv(char* buffer, int length) override { return socket_.Recv(buffer, length); }
  int BytesAvailable() override { return socket_.BytesAvailable(); }

 private:
  // Not owned: the socket has to outlive the session that holds this adapter, so the test declares
  // it before the form.
  TClientSocket& socket_;
};

// A game server on loopback: negotiates, then sends a burst larger than the
// receive buffer and ends with a prompt.
TEST(ReceiveOverSocket, NegotiatesAndShowsABurstLargerThanTheBuffer) {
  QTcpServer server;
  // Port 0 lets the system choose a free port, read back through serverPort() below.
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  QTcpSocket* peer = nullptr;
  std::string fromClient;
  QObject::connect(&server, &QTcpServer::newConnection, [&] {
    peer = server.nextPendingConnection();
    QObject::connect(peer, &QTcpSocket::readyRead,
                     [&] { fromClient += peer->readAll().toStdString(); });
  });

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
  socket.SetPort(server.serverPort());
  TMUDForm form(services, std::make_unique<SocketConnection>(socket));
  socket.OnRead = [&form](TClientSocket&) { form.MUDSockRead(); };
  socket.Connect();
  ASSERT_TRUE(test::WaitUntil([&] { return peer && socket.Connected(); }));

  std::string game = "\xff\xfd\x18\xff\xfd\x03Welcome!\r\n";
  game += "\xff\xfa\x18\x01\xff\xf0";
  // Counting from 10000 keeps the numbers at five digits; the last line is 10000 + 2999 = 12999.
  for (int i = 0; i < 3000; ++i) game += "line " + std::to_string(10000 + i) + " of the burst\r\n";
  game += "!!SOUND(bell.wav)\r\nprompt> ";
  ASSERT_GT(game.size(), 2 * ReceivePath::kReceiveBufferSize);
  peer->write(game.data(), static_cast<qint64>(game.size()));

  const PrefData& prefs = form.Prefs();
  // The length is explicit because the reply contains a zero byte, which would otherwise end the
  // string early: 3 + 3 + 11 = 17 bytes.
  const std::string replies =
      std::string("\xff\xfb\x18\xff\xfc\x03\xff\xfa\x18\x00vt100\xff\xf0", 17);
  // The prompt has no line end and comes last, so seeing it means the whole burst was processed;
  // the replies travel separately and need their own condition.
  ASSERT_TRUE(test::WaitUntil([&] {
    return prefs.SysVarValues[kSysLine] == "prompt> " && fromClient.size() >= replies.size();
  }));
  EXPECT_EQ(fromClient, replies);
  // The sound trigger came between this line and the prompt, yet it must not count as a line.
  EXPECT_EQ(prefs.SysVarValues[kSysLine2], "line 12999 of the burst");
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"HandleSound 1 bell.wav"}));
  EXPECT_FALSE(form.Receive().HasWork());
}

}  // namespace
}  // namespace tessel
