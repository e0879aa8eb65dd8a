#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/messages.h"
#include "platform/timer.h"

class QSocketNotifier;

namespace tessel {

// What a socket is doing; the numbers appear in status texts.
enum TSockInfo {
  siLookUp = 0,
  siConnect = 1,
  siConnected = 2,
  siRecv = 3,
  siSend = 4,
  siClosed = 5,
  siTimedOut = 6,
};

// Kinds of socket failure; the numbers appear in status texts.
enum TSockErr {
  seNone = 0,
  seLookup = 1,
  seAsync = 2,
  seCount = 3,
  seWinSock = 4,
  seCreate = 5,
  seConnect = 6,
  seNoConnect = 7,
  seSend = 8,
  seRecv = 9,
  seNoHost = 10,
  seNoPort = 11,
  seBadPort = 12,
};

class TClientSocket;

// Outcome of resolving a host name: an IPv4 address in network order, or an
// error number (a getaddrinfo code, which is never 0).
struct HostLookupResult {
  std::uint32_t address = 0;
  int error = 0;
};

// Resolves a name; runs on a worker thread, so it may block.
using HostResolver = std::function<HostLookupResult(const std::string& name)>;
// The system resolver (getaddrinfo, IPv4 only).
HostLookupResult SystemResolve(const std::string& name);

// Socket services for the whole program: checks that IPv4 sockets can be
// made, resolves host names, and counts down the time-outs of client sockets
// once a second.
class TWinSock {
 public:
  struct Options {
    int tickMs = 1000;         // 0 stops the ticker; Tick() may then be called by hand
    HostResolver resolver;     // empty: the system resolver
    bool failStartup = false;  // behave as on a machine without networking
  };

  TWinSock();
  explicit TWinSock(Options options);
  ~TWinSock();
  TWinSock(const TWinSock&) = delete;
  TWinSock& operator=(const TWinSock&) = delete;

  // seWinSock when sockets cannot be used here, else seNone.
  TSockErr LastError() const { return lastError_; }
  const std::string& Description() const { return description_; }

  // One second has passed: every running countdown goes down by one.
  void Tick();

  // The program-wide instance, made on first need by whoever needs a socket.
  static TWinSock* Shared();
  static TWinSock& CreateShared();
  // The same with options, for tests and tools; an existing instance stays.
  static TWinSock& CreateShared(Options options);
  static void FreeShared();

 private:
  friend class TClientSocket;
  struct Registration {
    TClientSocket* socket;
    std::uint64_t serial;
  };

  void Attach(TClientSocket* s);
  void Detach(TClientSocket* s);
  void StartTimeout(TClientSocket* s);
  void StopTimeout(TClientSocket* s);
  bool IsTiming(const TClientSocket* s) const;
  const HostResolver& Resolver() const { return resolver_; }

  TSockErr lastError_ = seNone;
  std::string description_;
  HostResolver resolver_;
  std::unique_ptr<Timer> timer_;
  std::vector<Registration> timing_;     // sockets whose time-out is running
  std::vector<TClientSocket*> clients_;  // every socket that uses this instance
  std::uint64_t nextSerial_ = 1;
};

// One asynchronous IPv4 TCP client connection. Nothing blocks: host lookups
// run on a worker thread and come back as a posted message, readiness of the
// socket comes from the event loop, and every outcome is reported through the
// events below, which run on the loop of the thread that made the socket.
class TClientSocket : private MessageReceiver {
 public:
  explicit TClientSocket(TWinSock& winSock);
  ~TClientSocket() override;

  // Events. The socket may be closed from inside any of them.
  std::function<void(TClientSocket&, TSockErr error, int sockErr)> OnError;
  std::function<void(TClientSocket&, TSockInfo state)> OnInfo;
  std::function<void(TClientSocket&)> OnDisconnect;  // the peer closed the connection
  std::function<void(TClientSocket&)> OnConnect;
  std::function<void(TClientSocket&)> OnRead;   // bytes are waiting; fired again while they remain
  std::function<void(TClientSocket&)> OnWrite;  // the socket can take data again
  std::function<void(TClientSocket&)> OnTimeOut;
  std::function<void(TClientSocket&)> OnLookup;  // the address is known; connect now

  int Timeout() const { return timeout_; }
  // Seconds before OnTimeOut (0: never); a running countdown starts again.
  void SetTimeout(int seconds);
  // The socket's descriptor, -1 when there is none.
  int Sock() const { return sock_; }
  TSockErr LastError() const { return lastError_; }
  // The system's error number for the last error.
  int SocketError() const { return socketError_; }
  const std::string& Host() const { return host_; }
  // Replaces the host and forgets its resolved address.
  void SetHost(std::string_view host);
  std::uint16_t Port() const { return port_; }
  void SetPort(std::uint16_t port) { port_ = port; }
  bool Connected() const { return connected_; }
  TSockInfo State() const { return state_; }

  // True when the host is an address already (known at once); false when a
  // lookup was started (OnLookup follows) or could not be started.
  bool Lookup();
  // Looks up the host first when needed (then the owner calls Connect again
  // from OnLookup), makes the socket and starts connecting.
  void Connect();
  // Bytes the socket took: 0 on error or when it would block, in which case
  // the caller keeps the rest and sends it from OnWrite.
  int Send(const char* data, int length);
  int Send(std::string_view data) { return Send(data.data(), static_cast<int>(data.size())); }
  // Bytes received into the buffer: 0 on error or when nothing is waiting.
  int Recv(char* buffer, int length);
  // Delivers what is still readable through OnRead, then closes. Fires no
  // OnDisconnect. The host stays; port and address are forgotten.
  void Close();
  // The dotted address, empty when not resolved.
  const std::string& GetAddressText() const { return addressText_; }
  std::string Description() const;
  // Bytes waiting to be read.
  int BytesAvailable();
  // This machine's name, empty when it cannot be had.
  static std::string LocalHostName();

 protected:
  void HandleMessage(unsigned msg, WParam wParam, LParam lParam) override;

 private:
  friend class TWinSock;

  void SockError(TSockErr error, int sockErr, bool ignoreWouldBlock);
  void SetState(TSockInfo state);
  void StartTimeout();
  void StopTimeout();
  void TimeoutTick();
  void Select();
  void CloseDescriptor();
  void SocketEvent(int event, int error);
  void LookupDone(WParam request, LParam result);
  void ArmRead();
  void ArmWrite();

  TWinSock* winSock_;
  int timeout_ = 0;
  int countdown_ = 0;
  int sock_ = -1;
  TSockErr lastError_ = seNone;
  int socketError_ = 0;
  std::string host_;
  std::uint16_t port_ = 0;
  std::optional<std::uint32_t> address_;  // network order
  std::string addressText_;
  bool connected_ = false;
  bool connectStarted_ = false;   // a connect was started on the current descriptor
  bool awaitingConnect_ = false;  // its outcome has not been reported yet
  bool peerClosed_ = false;       // the close of the current descriptor was reported
  bool destroying_ = false;
  // A socket that has done nothing yet reads as looking up, the first state.
  TSockInfo state_ = siLookUp;
  WParam lookupRequest_ = 0;  // the answer we wait for, 0 = none
  WParam nextLookupRequest_ = 1;
  WParam generation_ = 0;  // tells events of the current descriptor from stale ones
  std::unique_ptr<QSocketNotifier> readNotifier_;
  std::unique_ptr<QSocketNotifier> writeNotifier_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tessel
