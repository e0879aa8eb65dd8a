#pragma once

// A game server on loopback and a headless session connected to it through
// a real client socket, for tests that follow text from the game into the
// frame's services and commands from the frame out to the game.

#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/winsock.h"
#include "session/mud_form.h"
#include "session/services.h"
#include "tests/support/wait_until.h"

namespace tessel::test {

class LoopbackGame {
 public:
  explicit LoopbackGame(EngineServices services)
      : winSock_(TWinSock::Options{0, {}, false}), socket_(winSock_) {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      peer_ = server_.nextPendingConnection();
      QObject::connect(peer_, &QTcpSocket::readyRead,
                       [this] { received += peer_->readAll().toStdString(); });
    });
    socket_.SetHost("127.0.0.1");
    socket_.SetPort(server_.serverPort());
    form_ = std::make_unique<TMUDForm>(services, std::make_unique<SocketConnection>(socket_));
    socket_.OnRead = [this](TClientSocket&) { form_->MUDSockRead(); };
  }
  ~LoopbackGame() { socket_.OnRead = nullptr; }

  // Connects and waits until both ends see the connection.
  bool Connect() {
    socket_.Connect();
    return WaitUntil([this] { return peer_ && socket_.Connected(); }, 30000);
  }
  // The game sends bytes to the session.
  void Send(const std::string& bytes) {
    peer_->write(bytes.data(), static_cast<qint64>(bytes.size()));
    peer_->flush();
  }
  // What the game has received, cut into lines at CR LF.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::size_t start = 0, end;
    while ((end = received.find("\r\n", start)) != std::string::npos) {
      lines.push_back(received.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  TMUDForm& Session() { return *form_; }
  std::string received;

 private:
  class SocketConnection : public Connection {
   public:
    explicit SocketConnection(TClientSocket& socket) : socket_(socket) {}
    bool Connected() const override { return socket_.Connected(); }
    std::size_t Send(const std::string& bytes) override {
      return static_cast<std::size_t>(std::max(socket_.Send(bytes), 0));
    }
    void Close() override { socket_.Close(); }
    int Recv(char* buffer, int length) override { return socket_.Recv(buffer, length); }
    int BytesAvailable() override { return socket_.BytesAvailable(); }

   private:
    TClientSocket& socket_;
  };

  QTcpServer server_;
  QTcpSocket* peer_ = nullptr;
  TWinSock winSock_;
  TClientSocket socket_;
  std::unique_ptr<TMUDForm> form_;
};

}  // namespace tessel::test
