#include "platform/winsock.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>

namespace tessel {

namespace {

// Readiness kinds carried in the low word of a socket event; the error that
// goes with one rides in the high word.
constexpr int FD_READ = 1;
constexpr int FD_WRITE = 2;
constexpr int FD_CONNECT = 16;
constexpr int FD_CLOSE = 32;

LParam EventParam(int event, int error) {
  return static_cast<LParam>(event) | (static_cast<LParam>(error) << 16);
}

bool WouldBlock(int err) {
  return err == EAGAIN || err == EWOULDBLOCK || err == EINPROGRESS || err == EINTR;
}

std::string DottedText(std::uint32_t address) {
  in_addr a{};
  a.s_addr = address;
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &a, text, sizeof text);
  return text;
}

std::unique_ptr<TWinSock>& SharedInstance() {
  static std::unique_ptr<TWinSock> instance;
  return instance;
}

}  // namespace

HostLookupResult SystemResolve(const std::string& name) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  HostLookupResult result;
  const int rc = getaddrinfo(name.c_str(), nullptr, &hints, &found);
  if (rc != 0 || !found) {
    result.error = rc != 0 ? rc : EAI_NONAME;
  } else {
    result.address = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
  }
  if (found) freeaddrinfo(found);
  return result;
}

// ---------------------------------------------------------------- TWinSock

TWinSock::TWinSock() : TWinSock(Options{}) {}

TWinSock::TWinSock(Options options) : resolver_(std::move(options.resolver)) {
  if (!resolver_) resolver_ = SystemResolve;
  // The counterpart of starting a socket library: see that this machine can
  // make IPv4 stream sockets at all.
  const int probe = options.failStartup ? -1 : ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (probe < 0) {
    lastError_ = seWinSock;
    return;
  }
  ::close(probe);
  utsname un{};
  description_ = "POSIX sockets (IPv4, non-blocking)";
  if (uname(&un) == 0) description_ += std::string(" on ") + un.sysname + " " + un.release;
  timer_ = std::make_unique<Timer>(options.tickMs);
  timer_->OnTimer = [this] { Tick(); };
  timer_->SetEnabled(true);
}

TWinSock::~TWinSock() {
  timer_.reset();
  const auto running = timing_;
  for (const auto& reg : running) {
    if (IsTiming(reg.socket)) reg.socket->Close();
  }
  timing_.clear();
  // Sockets that outlive us go on without time-outs.
  for (TClientSocket* s : clients_) s->winSock_ = nullptr;
}

void TWinSock::Tick() {
  // A time-out handler may stop, start or destroy any socket, so walk a copy
  // and skip every entry that is no longer registered as it was.
  const auto snapshot = timing_;
  for (const auto& reg : snapshot) {
    const bool still = std::any_of(timing_.begin(), timing_.end(),
                                   [&](const Registration& r) { return r.serial == reg.serial; });
    if (still) reg.socket->TimeoutTick();
  }
}

TWinSock* TWinSock::Shared() {
  return SharedInstance().get();
}

TWinSock& TWinSock::CreateShared() {
  auto& instance = SharedInstance();
  if (!instance) instance = std::make_unique<TWinSock>();
  return *instance;
}

TWinSock& TWinSock::CreateShared(Options options) {
  auto& instance = SharedInstance();
  if (!instance) instance = std::make_unique<TWinSock>(std::move(options));
  return *instance;
}

void TWinSock::FreeShared() {
  SharedInstance().reset();
}

void TWinSock::Attach(TClientSocket* s) {
  clients_.push_back(s);
}

void TWinSock::Detach(TClientSocket* s) {
  StopTimeout(s);
  std::erase(clients_, s);
}

void TWinSock::StartTimeout(TClientSocket* s) {
  if (IsTiming(s)) return;
  s->countdown_ = s->timeout_;
  timing_.push_back({s, nextSerial_++});
}

void TWinSock::StopTimeout(TClientSocket* s) {
  std::erase_if(timing_, [s](const Registration& r) { return r.socket == s; });
}

bool TWinSock::IsTiming(const TClientSocket* s) const {
  return std::any_of(timing_.begin(), timing_.end(),
                     [s](const Registration& r) { return r.socket == s; });
}

// ----------------------------------------------------------- TClientSocket

TClientSocket::TClientSocket(TWinSock& winSock) : winSock_(&winSock) {
  winSock_->Attach(this);
}

TClientSocket::~TClientSocket() {
  destroying_ = true;
  if (connected_) Close();
  // A socket still connecting or waiting for its lookup has a descriptor too.
  CloseDescriptor();
  if (winSock_) winSock_->Detach(this);
  *alive_ = false;
}

void TClientSocket::SetTimeout(int seconds) {
  timeout_ = seconds;
  if (winSock_ && winSock_->IsTiming(this)) countdown_ = seconds;
}

void TClientSocket::SetHost(std::string_view host) {
  host_.assign(host);
  address_.reset();
  addressText_.clear();
}

void TClientSocket::SockError(TSockErr error, int sockErr, bool ignoreWouldBlock) {
  socketError_ = sockErr;
  if (ignoreWouldBlock && WouldBlock(sockErr)) return;
  // Recorded before the event, which may close or destroy the socket.
  lastError_ = error;
  if (OnError) OnError(*this, error, sockErr);
}

void TClientSocket::SetState(TSockInfo state) {
  state_ = state;
  if (OnInfo) OnInfo(*this, state);
}

void TClientSocket::StartTimeout() {
  if (winSock_) winSock_->StartTimeout(this);
}

void TClientSocket::StopTimeout() {
  if (winSock_) winSock_->StopTimeout(this);
}

void TClientSocket::TimeoutTick() {
  if (countdown_ <= 0) return;
  if (--countdown_ > 0) return;
  StopTimeout();
  if (OnTimeOut) OnTimeOut(*this);
}

bool TClientSocket::Lookup() {
  const std::string text = addressText_.empty() ? host_ : addressText_;
  in_addr parsed{};
  if (!text.empty() && inet_aton(text.c_str(), &parsed) != 0) {
    address_ = parsed.s_addr;
    addressText_ = text;
    return true;
  }

  auto alive = alive_;
  SetState(siLookUp);
  if (!*alive) return false;
  const WParam request = nextLookupRequest_++;
  HostResolver resolver = winSock_ ? winSock_->Resolver() : HostResolver(SystemResolve);
  try {
    // The worker owns copies of all it uses and answers through a target
    // that drops the answer when this socket is gone by then.
    std::thread([target = Target(), resolver = std::move(resolver), text, request] {
      const HostLookupResult r = resolver(text);
      const auto packed =
          (static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.error)) << 32) | r.address;
      target->Post(SocketMsg::LookupDone, request, static_cast<LParam>(packed));
    }).detach();
  } catch (const std::system_error& e) {
    SockError(seAsync, e.code().value(), true);
    return false;
  }
  lookupRequest_ = request;
  lastError_ = seNone;
  StartTimeout();
  return false;
}

void TClientSocket::Connect() {
  lastError_ = seNone;
  if (!address_) {
    Lookup();
    if (lastError_ != seNone) return;
  }

  // The socket made while the lookup ran is the one to connect. One that has
  // been used for a connect already gives way to a fresh one.
  if (sock_ >= 0 && connectStarted_) CloseDescriptor();
  if (sock_ < 0) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
      SockError(seCreate, errno, true);
      return;
    }
    sock_ = fd;
    ++generation_;
  }
  if (!address_) return;  // the owner connects again on OnLookup

  if (port_ == 0) {
    SockError(seNoPort, 0, true);
    return;
  }

  Select();
  StartTimeout();
  auto alive = alive_;
  const WParam generation = generation_;
  SetState(siConnect);
  if (!*alive || generation != generation_ || sock_ < 0) return;

  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port_);
  to.sin_addr.s_addr = *address_;
  connectStarted_ = true;
  awaitingConnect_ = true;
  if (::connect(sock_, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) {
    lastError_ = seNone;  // readiness reports the connection like any other
    return;
  }
  const int err = errno;
  if (err == ECONNREFUSED || err == ETIMEDOUT) {
    // The peer answered at once; report it as the outcome of the attempt,
    // the way a connect that takes a while is reported.
    writeNotifier_->setEnabled(false);
    Post(SocketMsg::SocketEvent, generation_, EventParam(FD_CONNECT, err));
    return;
  }
  SockError(seConnect, err, true);
}

void TClientSocket::Select() {
  if (readNotifier_) return;
  readNotifier_ = std::make_unique<QSocketNotifier>(sock_, QSocketNotifier::Read);
  writeNotifier_ = std::make_unique<QSocketNotifier>(sock_, QSocketNotifier::Write);
  readNotifier_->setEnabled(false);
  // Readiness becomes a posted message, handled in turn with the others.
  // Each notifier stays off until its message has been handled, so one
  // readiness gives one event.
  QObject::connect(readNotifier_.get(), &QSocketNotifier::activated, [this] {
    readNotifier_->setEnabled(false);
    Post(SocketMsg::SocketEvent, generation_, EventParam(FD_READ, 0));
  });
  QObject::connect(writeNotifier_.get(), &QSocketNotifier::activated, [this] {
    writeNotifier_->setEnabled(false);
    Post(SocketMsg::SocketEvent, generation_,
         EventParam(awaitingConnect_ ? FD_CONNECT : FD_WRITE, 0));
  });
}

void TClientSocket::ArmRead() {
  if (readNotifier_ && !peerClosed_) readNotifier_->setEnabled(true);
}

void TClientSocket::ArmWrite() {
  if (writeNotifier_) writeNotifier_->setEnabled(true);
}

void TClientSocket::CloseDescriptor() {
  // Notifiers go before the descriptor they watch.
  readNotifier_.reset();
  writeNotifier_.reset();
  if (sock_ >= 0) ::close(sock_);
  sock_ = -1;
  ++generation_;  // events already posted for it are stale now
  connectStarted_ = false;
  awaitingConnect_ = false;
  peerClosed_ = false;
}

void TClientSocket::HandleMessage(unsigned msg, WParam wParam, LParam lParam) {
  if (destroying_) return;
  if (msg == SocketMsg::SocketEvent) {
    if (wParam != generation_ || sock_ < 0) return;
    SocketEvent(static_cast<int>(lParam & 0xFFFF), static_cast<int>(lParam >> 16));
  } else if (msg == SocketMsg::LookupDone) {
    LookupDone(wParam, lParam);
  }
}

void TClientSocket::SocketEvent(int event, int error) {
  auto alive = alive_;
  const WParam generation = generation_;
  auto current = [&] { return *alive && generation == generation_ && sock_ >= 0; };

  switch (event) {
    case FD_READ: {
      // Readable means data or the end of the stream; a peek tells which,
      // without taking anything the owner should read.
      char probe;
      const ssize_t n = ::recv(sock_, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
      if (n > 0) {
        if (OnRead) OnRead(*this);
        // Watched again: as long as bytes remain, OnRead comes again, so an
        // owner that takes a part at a time, or nothing while it is full,
        // never stalls the input.
        if (current()) ArmRead();
      } else if (n < 0 && WouldBlock(errno)) {
        ArmRead();
      } else {
        SocketEvent(FD_CLOSE, n < 0 ? errno : 0);
      }
      break;
    }
    case FD_CLOSE:
      if (peerClosed_) break;
      peerClosed_ = true;
      if (OnDisconnect) OnDisconnect(*this);
      break;
    case FD_CONNECT: {
      awaitingConnect_ = false;
      StopTimeout();
      if (error == 0) {
        socklen_t len = sizeof error;
        if (getsockopt(sock_, SOL_SOCKET, SO_ERROR, &error, &len) != 0) error = errno;
      }
      if (error != 0) {
        SockError(seNoConnect, error, false);
        break;
      }
      connected_ = true;
      SetState(siConnected);
      if (!current()) break;
      if (OnConnect) OnConnect(*this);
      if (!current()) break;
      ArmRead();
      // A new connection can take data: say so, as after a blocked send.
      Post(SocketMsg::SocketEvent, generation_, EventParam(FD_WRITE, 0));
      break;
    }
    case FD_WRITE:
      if (OnWrite) OnWrite(*this);
      break;
    default:
      break;
  }
}

void TClientSocket::LookupDone(WParam request, LParam result) {
  // Answers to lookups that were given up (by Close or a newer Lookup) are
  // ignored; they must not stop the time-out of the one still running.
  if (request == 0 || request != lookupRequest_) return;
  lookupRequest_ = 0;
  StopTimeout();
  const auto packed = static_cast<std::uint64_t>(result);
  const int error = static_cast<int>(static_cast<std::uint32_t>(packed >> 32));
  if (error != 0) {
    SockError(seLookup, error, false);
    return;
  }
  lastError_ = seNone;
  address_ = static_cast<std::uint32_t>(packed & 0xFFFFFFFFu);
  addressText_ = DottedText(*address_);
  if (OnLookup) OnLookup(*this);
}

int TClientSocket::Send(const char* data, int length) {
  auto alive = alive_;
  SetState(siSend);
  if (!*alive) return 0;
  if (length <= 0) return 0;
  const ssize_t n = ::send(sock_, data, static_cast<size_t>(length), MSG_NOSIGNAL | MSG_DONTWAIT);
  if (n < 0) {
    const int err = errno;
    if (WouldBlock(err)) ArmWrite();  // OnWrite when there is room again
    SockError(seSend, err, true);
    return 0;
  }
  if (n < length) ArmWrite();
  lastError_ = seNone;
  return static_cast<int>(n);
}

int TClientSocket::Recv(char* buffer, int length) {
  auto alive = alive_;
  SetState(siRecv);
  if (!*alive) return 0;
  if (length <= 0) return 0;
  const ssize_t n = ::recv(sock_, buffer, static_cast<size_t>(length), MSG_DONTWAIT);
  if (n < 0) {
    SockError(seRecv, errno, true);
    return 0;
  }
  lastError_ = seNone;
  return static_cast<int>(n);
}

int TClientSocket::BytesAvailable() {
  int count = 0;
  if (::ioctl(sock_, FIONREAD, &count) != 0) {
    SockError(seCount, errno, true);
    return 0;
  }
  return count;
}

void TClientSocket::Close() {
  connected_ = false;
  StopTimeout();
  // A lookup started on its own (without a socket yet) is given up as well,
  // so no answer can arrive for a closed socket.
  lookupRequest_ = 0;
  if (sock_ < 0) return;

  if (!destroying_ && OnRead) {
    auto alive = alive_;
    const WParam generation = generation_;
    for (int waiting = BytesAvailable(); waiting > 0;) {
      OnRead(*this);
      if (!*alive) return;
      if (generation != generation_ || sock_ < 0) return;  // closed from inside OnRead
      const int left = BytesAvailable();
      if (left >= waiting) break;  // the owner takes no more: do not spin
      waiting = left;
    }
  }

  CloseDescriptor();
  lookupRequest_ = 0;  // an OnRead above may have started one
  addressText_.clear();
  port_ = 0;
  address_.reset();
}

std::string TClientSocket::Description() const {
  return winSock_ ? winSock_->Description() : std::string();
}

std::string TClientSocket::LocalHostName() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

}  // namespace tessel
