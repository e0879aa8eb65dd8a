/*
 * Takes a session's connection from host lookup through connecting to its loss, and then to a
 * dialog or a timed reconnect. Connect prepares the character's data and starts the lookup; from
 * there the socket's events drive the handlers bound in BindSocket. Timeouts and lost connections
 * are not finished inside the event: the handler posts a SessionMsg, and HandleMessage picks the
 * work up later. Aliases, dialogs and message pumping can destroy the session, and this object
 * with it, so an AliveToken is taken before such calls and tested before members are used again.
 * Disconnect is the common path for ending a connection and must tolerate being run more than
 * once.
 */
#include "session/net/connection.h"

#include <utility>

#include "core/char_db.h"
#include "core/date_time.h"
#include "core/sys_vars.h"
#include "session/clock/session_clock.h"
#include "session/mud_form.h"
#include "session/net/receive.h"

namespace tessel {

namespace {

// What the send path hands on goes to the socket.
class SocketLink : public Connection {
 public:
  // Borrows the socket without owning it, so the socket must outlive the link; SessionConnection
  // holds the socket itself.
  explicit SocketLink(TClientSocket& socket) : socket_(socket) {}
  bool Connected() const override { return socket_.Connected(); }
  std::size_t Send(const std::string& bytes) override {
    // A negative result becomes 0, because -1 converted to size_t would read as a huge number of
    // bytes taken.
    int taken = socket_.Send(bytes);
    return taken > 0 ? static_cast<std::size_t>(taken) : 0;
  }
  void Close() override { socket_.Close(); }
  int Recv(char* buffer, int length) override { return socket_.Recv(buffer, length); }
  int BytesAvailable() override { return socket_.BytesAvailable(); }

 private:
  TClientSocket& socket_;
};

constexpr char kConnectSoundDefault[] = "\\windows\\media\\themic~1.wav";
constexpr char kDisconnectSoundDefault[] = "\\windows\\media\\chimes.wav";

// The record keeps the port in 16 bits with a sign; ports above 32767 are
// stored negative. A host given without a port is reached on the telnet port.
std::uint16_t PortOf(const pCharRec& rec) {
  // The cast undoes the signed storage: -25536 becomes 40000, while 4000 stays as it is.
  const auto port = static_cast<std::uint16_t>(rec.Port);
  return port != 0 ? port : 23;
}

DateTime ToDateTime(const LocalTime& t) {
  // The time of day is added as a fraction of a day: 18:00 gives 64800 / 86400 = 0.75.
  return DateTimeFromDate(t.year, t.month, t.day) +
         (t.hour * 3600.0 + t.minute * 60.0 + t.second + t.millisecond / 1000.0) / 86400.0;
}

}  // namespace

SessionConnection::SessionConnection(TMUDForm& session) : session_(session) {}

SessionConnection::~SessionConnection() {
  // The frame learns what to do once the window is gone (show the
  // character dialog).
  if (ExitMessage != 0) {
    if (auto target = session_.Frame().FrameTarget()) target->Post(ExitMessage);
  }
  // Late events of the socket find no handlers.
  if (socket_) {
    socket_->OnError = nullptr;
    socket_->OnInfo = nullptr;
    socket_->OnDisconnect = nullptr;
    socket_->OnConnect = nullptr;
    socket_->OnRead = nullptr;
    socket_->OnWrite = nullptr;
    socket_->OnTimeOut = nullptr;
    socket_->OnLookup = nullptr;
  }
}

void SessionConnection::BindSocket() {
  // The lambdas capture this object, so they must be removed before it goes, which the destructor
  // does. Reading and writing go straight to the session, where the receive and send paths are
  // reached; the other events are handled here.
  TClientSocket& s = *socket_;
  s.OnConnect = [this](TClientSocket&) { MUDSockConnect(); };
  s.OnDisconnect = [this](TClientSocket&) { MUDSockDisconnect(); };
  s.OnInfo = [this](TClientSocket&, TSockInfo state) { MUDSockInfo(state); };
  s.OnRead = [this](TClientSocket&) { session_.MUDSockRead(); };
  s.OnTimeOut = [this](TClientSocket&) { MUDSockTimeOut(); };
  s.OnWrite = [this](TClientSocket&) { session_.MUDSockWrite(); };
  s.OnError = [this](TClientSocket&, TSockErr error, int code) { MUDSockError(error, code); };
  s.OnLookup = [this](TClientSocket&) { MUDSockLookup(); };
}

void SessionConnection::PostToFrame(unsigned msg) {
  // The session's address travels as the message's LParam. It is a bare pointer and does not keep
  // the session alive until the message is handled.
  if (auto target = session_.Frame().FrameTarget())
    target->Post(msg, 0, reinterpret_cast<LParam>(&session_));
}

void SessionConnection::NoteNewText() {
  // For a window that is not current, the numeric order of the tab states decides: kStateActive
  // and kStateNewText (1 and 2) lie below kStateDisconnected and become kStateNewText, while 3, 4
  // and 5 become kStateConnected.
  if (session_.Frame().CurMUD() == &session_)
    SetSessionState(kStateActive);
  else
    SetSessionState(SessionState < kStateDisconnected ? kStateNewText : kStateConnected);
}

void SessionConnection::SetSessionState(int state) {
  // NoteNewText may ask for the same state again and again; the tabs are repainted only on a real
  // change.
  if (state == SessionState) return;
  SessionState = state;
  session_.Frame().RepaintTabs();
}

void SessionConnection::SetStatusText(const std::string& text) {
  session_.View().SetStatusText(" " + text);
}

// Returns 0 on every path, so the result says nothing about success; that shows later through the
// socket's events.
int SessionConnection::Connect(bool socketMode) {
  SocketMode = socketMode;
  HideReconnectBar();
  if (socketMode) {
    if (!TWinSock::Shared()) TWinSock::CreateShared();
    // When the network library could not start, the shared object is freed again, so that the next
    // attempt creates a new one instead of meeting the old error.
    if (TWinSock::Shared()->LastError() == seWinSock) {
      TWinSock::FreeShared();
      session_.Services().prompts->MessageBox("Not connected to network");
      return 0;
    }
    if (!socket_) {
      socket_ = std::make_unique<TClientSocket>(*TWinSock::Shared());
      BindSocket();
      // The connection it replaces is kept: someone may still hold it.
      replaced_ = session_.ReplaceConnection(std::make_unique<SocketLink>(*socket_));
    }
  }
  pCharRec& rec = session_.Character();
  if (rec.Host.empty()) return 0;
  if (session_.IsConnected()) {
    std::weak_ptr<void> alive = session_.AliveToken();
    // No reconnect bar is offered, as a new connect follows at once. The call runs the
    // atdisconnect alias and pending messages, either of which may close the session.
    Disconnect(false, false);
    if (alive.expired()) return 0;
  }

  PrefData& prefs = session_.Prefs();
  session_.View().SetCaption(CharDisplayName(rec));
  session_.Frame().NameTab(session_, rec.Name);
  if (session_.Frame().CurMUD() == &session_) SetSysVar(kSysWindow, rec.Name, prefs);
  SetSysVar(kSysChar, rec.CharName, prefs);
  SetSysVar(kSysPass, rec.Password, prefs);
  SetSysVar(kSysHost, rec.Host, prefs);
  // The variable gets the port really used, so a record with port 0 shows 23.
  SetSysVar(kSysPort, std::to_string(PortOf(rec)), prefs);
  SetSysVar(kSysTitle, rec.Title, prefs);

  if (socketMode && socket_) {
    socket_->SetPort(PortOf(rec));
    // A stored address alone is not enough, since MUDSockConnect records one after connecting: the
    // record or an earlier answer in the lookup dialog must also ask for it.
    if ((rec.UseAddr || UseAddress) && !rec.Addr.empty()) {
      socket_->SetHost(rec.Addr);
    } else {
      socket_->SetHost(rec.Host);
      // Lookups by name start with the shortest timeout; MUDSockTimeOut lengthens it from try to
      // try.
      socket_->SetTimeout(prefs.MinLookup);
    }
    // A true result moves on to connecting right here; otherwise the OnLookup event takes the same
    // step later.
    if (socket_->Lookup()) MUDSockLookup();
  }
  return 0;
}

void SessionConnection::MUDSockInfo(TSockInfo state) {
  if (!socket_) return;
  switch (state) {
    case siLookUp:
      SetSessionState(kStateConnecting);
      SetStatusText("Looking up IP address for " + socket_->Host());
      break;
    case siConnect:
      SetSessionState(kStateConnecting);
      SetStatusText("Attempting connection to " + socket_->GetAddressText());
      break;
    case siConnected:
      SetSessionState(kStateConnected);
      SetStatusText("Connected to " + socket_->GetAddressText());
      break;
    case siTimedOut:
      SetStatusText("Socket Timeout");
      break;
    default:
      break;
  }
}

void SessionConnection::MUDSockLookup() {
  if (!socket_) return;
  SetStatusText("Connecting to " + socket_->GetAddressText() + " " +
                std::to_string(socket_->Port()));
  // The socket has one timeout for all phases, so the lookup's value must be replaced before the
  // connect begins.
  socket_->SetTimeout(session_.Prefs().ConnectTimeout);
  socket_->Connect();
}

void SessionConnection::MUDSockTimeOut() {
  if (!socket_) return;
  // The same event serves both phases, and the socket's state tells which one ran out.
  if (socket_->State() != siLookUp) {
    // The connect took too long.
    socket_->Close();
    session_.Post(SessionMsg::CloseAndReconnect);
    return;
  }
  const PrefData& prefs = session_.Prefs();
  // With MinLookup 10, LookupInc 5 and MaxLookup 20, the tries last 10, 15, 20 and 25; after the
  // last, 20 >= 25 fails and the lookup dialog follows. The final try may thus run past MaxLookup.
  if (prefs.MaxLookup >= socket_->Timeout()) {
    // Without a step the retries would never reach the limit.
    const int step = prefs.LookupInc > 0 ? prefs.LookupInc : 1;
    socket_->SetTimeout(socket_->Timeout() + step);
    session_.Post(SessionMsg::LookupAgain);
  } else {
    session_.Post(SessionMsg::LookupTimedOut);
  }
}

void SessionConnection::MUDSockConnect() {
  PrefData& prefs = session_.Prefs();
  std::weak_ptr<void> alive = session_.AliveToken();
  if (socket_) socket_->SetTimeout(prefs.MaxLookup);
  session_.View().SetClockPanel("", false);
  // Telnet answers start again; bytes of an earlier connection are dropped.
  session_.Receive().ResetForConnect();
  if (session_.Services().sound) {
    std::string file = kConnectSoundDefault;
    if (session_.Services().ini)
      file = session_.Services().ini->ReadString("Sounds", "Connect", kConnectSoundDefault);
    session_.Services().sound->PlaySound(&session_, file, 100, 100, 1, false);
  }
  session_.Frame().SetConnectCaption("&Disconnect");

  SessionClock& clock = session_.Clock();
  clock.StartClock();
  pCharRec& rec = session_.Character();
  if (session_.Services().clock) rec.LastTime = ToDateTime(session_.Services().clock->Now());
  // The address reached is remembered in the record; LookupFailed later passes it to the dialog
  // should the name not resolve.
  if (socket_) rec.Addr = socket_->GetAddressText();
  session_.StoreCharacter();

  session_.EchoText("Connected to host " + rec.Host, prefs.InfoColor);
  if (alive.expired()) return;
  // The settings are asked for afresh, because showing the text may fire triggers that replace
  // them and leave the earlier reference dangling.
  session_.Prefs().ApplyOnLoadFlags();
  session_.View().RebuildButtonBar();
  clock.TickRunning = session_.Prefs().TickOn;
  // Comes last: the alias may close the session, and nothing here is touched after it.
  session_.RunEventAlias("atconnect");
}

void SessionConnection::MUDSockError(TSockErr error, int sockErr) {
  const std::string code = std::to_string(sockErr);
  // This general text stays for errors without a case of their own; the cases below overwrite it
  // with a clearer one.
  SetStatusText("kSock error " + std::to_string(static_cast<int>(error)) + ":" + code);
  // Copied before the cases below close the socket, as they still need the name for their
  // messages.
  const std::string host = socket_ ? socket_->Host() : session_.Character().Host;
  switch (error) {
    case seLookup:
      LookupFailed(false);
      break;
    case seCreate:
      SetStatusText("Cannot create socket (" + code + ")");
      break;
    case seConnect:
      if (socket_) socket_->Close();
      SetStatusText("Host " + host + " unreachable");
      break;
    case seNoConnect:
      if (socket_) socket_->Close();
      SetStatusText("Could not connect to " + host);
      // Of the errors handled here, only this one leads to the automatic reconnect; an unreachable
      // host just leaves its message in the status line.
      session_.Post(SessionMsg::CloseAndReconnect);
      break;
    case seSend:
      SetStatusText("Connection reset by peer (" + code + ")");
      break;
    case seRecv:
      SetStatusText("Error reading from server (" + code + ")");
      break;
    default:
      break;
  }
}

void SessionConnection::LookupFailed(bool timedOut) {
  // A further failure reported while the dialog is open must not open a second one.
  if (LookupDialogOpen || !SocketMode || !socket_) return;
  const std::string host = socket_->Host();
  socket_->Close();
  SetSessionState(kStateDisconnected);
  SetStatusText("Could not lookup IP address for " + host);

  std::weak_ptr<void> alive = session_.AliveToken();
  LookupDialogOpen = true;
  std::optional<std::string> answer =
      session_.Services().prompts->LookupDialog(host, session_.Character().Addr, timedOut);
  // Tested before the flag is cleared, since the flag is a member of this object and is gone if
  // the session was closed during the dialog.
  if (alive.expired()) return;
  LookupDialogOpen = false;
  if (!answer || answer->empty() || !socket_) return;

  const std::string& text = *answer;
  pCharRec& rec = session_.Character();
  if (text[0] >= '0' && text[0] <= '9') {
    UseAddress = true;
    rec.Addr = text;
    // The address is kept for the next connects as well.
    session_.StoreCharacter();
  } else {
    // Unlike an address, a typed host name is not stored at this point; MUDSockConnect stores the
    // record once the connection stands.
    rec.Host = text;
  }
  socket_->SetHost(text);
  // Closing the socket forgot the port.
  socket_->SetPort(PortOf(rec));
  SetSessionState(kStateConnecting);
  SetStatusText("Attempting connection to " + text);
  // The answer goes directly to Connect, without the separate Lookup step and its growing
  // timeouts, so the longest lookup time is allowed at once.
  socket_->SetTimeout(session_.Prefs().MaxLookup);
  socket_->Connect();
}

void SessionConnection::MUDSockDisconnect() {
  if (session_.Frame().Closing()) return;
  SetSessionState(kStateDisconnected);
  if (session_.Services().sound) {
    std::string file = kDisconnectSoundDefault;
    if (session_.Services().ini)
      file = session_.Services().ini->ReadString("Sounds", "Disconnect", kDisconnectSoundDefault);
    session_.Services().sound->PlaySound(&session_, file, 100, 100, 1, false);
  }
  // The rest runs by message, so that the alias and the dialog start after the socket's event has
  // returned.
  session_.Post(SessionMsg::ConnectionLost);
}

void SessionConnection::ConnectionLost() {
  std::weak_ptr<void> alive = session_.AliveToken();
  Disconnect(false, true);
  if (alive.expired()) return;
  const PrefData& prefs = session_.Prefs();
  // Disconnect has just decided about the bar. With AutoReconnect on, a user who is elsewhere gets
  // the bar and one who is looking at this session gets the dialog; with it off, neither appears
  // from here.
  if (!prefs.AutoReconnect || barShown_) return;
  const pCharRec& rec = session_.Character();
  PromptServices::LostResult result = session_.Services().prompts->LostConnectionDialog(
      "Lost Connection to " + rec.Host, rec.CharName + " on " + rec.Title, prefs.ReconnectDelay);
  if (alive.expired()) return;
  // Clears a choice left from an earlier loss, so that closing the window later does not post it.
  ExitMessage = 0;
  switch (result) {
    case PromptServices::LostResult::Close:
      session_.View().RequestClose();
      break;
    case PromptServices::LostResult::Quit:
      session_.RunEventAlias("atexit");
      // The atexit alias can itself close the session, whose address PostToFrame would send.
      if (alive.expired()) return;
      PostToFrame(FrameMsg::Exit);
      break;
    case PromptServices::LostResult::Reconnect:
      PostToFrame(FrameMsg::Reconnect);
      break;
    case PromptServices::LostResult::AnotherChar:
      session_.View().RequestClose();
      ExitMessage = FrameMsg::AnotherChar;
      break;
    case PromptServices::LostResult::Offline:
      break;
  }
}

void SessionConnection::CloseAndReconnect() {
  // Disconnect pumps messages and may deliver this one again before the first call is done; the
  // nested call is dropped.
  if (ReconnectBusy) return;
  ReconnectBusy = true;
  if (SocketMode && socket_) {
    socket_->SetTimeout(session_.Prefs().MaxLookup);
    socket_->Close();
  }
  std::weak_ptr<void> alive = session_.AliveToken();
  Disconnect(true, true);
  if (alive.expired()) return;
  ReconnectBusy = false;
}

void SessionConnection::Disconnect(bool forceReconnect, bool offerReconnect) {
  std::weak_ptr<void> alive = session_.AliveToken();
  TermModel& term = session_.UserOut();
  term.ResetView();
  // The parser starts from its default state, so that a sequence cut off by the lost connection
  // does not affect the text that follows.
  term.Parser() = TermParserState{};
  session_.View().SetStatusText("");
  SessionClock& clock = session_.Clock();
  clock.StopClock();

  session_.RunEventAlias("atdisconnect");
  if (alive.expired()) return;

  // The connected time counts once, however often the end is reported.
  pCharRec& rec = session_.Character();
  // With TotalSec 1000 and ClockTotal 60, the first call gives 1060; a second call adds 0 because
  // the total was cleared.
  rec.TotalSec += clock.ClockTotal;
  clock.ClockTotal = 0;
  if (!session_.MainWindow) session_.StoreCharacter();

  session_.View().SetClockPanel("", true);
  SetSessionState(kStateDisconnected);
  if (socket_) socket_->Close();
  session_.Frame().SetConnectCaption("Close window");

  if (offerReconnect) {
    // The user counts as present only if the application is active and this session is the current
    // one. forceReconnect overrides both this and the AutoReconnect setting.
    const bool userIsHere =
        session_.Frame().ApplicationActive() && session_.Frame().CurMUD() == &session_;
    if (forceReconnect || (session_.Prefs().AutoReconnect && !userIsHere))
      ShowReconnectBar("Reconnecting to " + rec.CharName + " on " + rec.Title);
  }
  // Must stay last: a pending message may destroy the session, which is why callers that go on
  // using it test their token after Disconnect.
  ProcessPendingMessages();
}

void SessionConnection::ShowReconnectBar(const std::string& reason) {
  // A countdown already running keeps its remaining time and its reason instead of starting over.
  if (ReconnectCountdown > 0) return;
  barShown_ = true;
  session_.View().ShowReconnectBar(true);
  ReconnectReason = reason;
  ReconnectCountdown = session_.Prefs().ReconnectDelay;
  SetStatusText(reason);
}

void SessionConnection::HideReconnectBar() {
  barShown_ = false;
  session_.View().ShowReconnectBar(false);
  // -1 stops CountdownSecond, so hiding the bar also cancels the automatic reconnect.
  ReconnectCountdown = -1;
  session_.View().RebuildButtonBar();
}

void SessionConnection::ReconnectClick() {
  // Only posted, so the bar is hidden and the countdown ended before the frame acts on the
  // request.
  PostToFrame(FrameMsg::Reconnect);
  HideReconnectBar();
}

void SessionConnection::CancelReconnectClick() {
  HideReconnectBar();
}

void SessionConnection::CountdownSecond() {
  if (ReconnectCountdown < 0) return;
  if (!ReconnectReason.empty()) {
    session_.View().SetReconnectBarText(" " + ReconnectReason + " in " +
                                        std::to_string(ReconnectCountdown) + " seconds");
  }
  // The text is shown before the count is tested: a delay of 3 shows 3, 2, 1 and 0 on successive
  // calls, and the reconnect is posted on the fourth.
  if (ReconnectCountdown == 0) {
    ReconnectCountdown = -1;
    ReconnectClick();
  } else {
    --ReconnectCountdown;
  }
}

pCharRec& TMUDForm::Character() {
  // The record lives in the connection object, so the reference is good only as long as that
  // object is.
  return link_->Character;
}

void TMUDForm::StoreCharacter() {
  if (!services_.characters) return;
  std::string error = services_.characters->StoreCharRec(CharIndex, link_->Character);
  // A failure to store is reported only as a line in the window; callers get no result and carry
  // on.
  if (!error.empty()) EchoText(error, Prefs().InfoColor);
}

int TMUDForm::Connect(bool socketMode) {
  return link_->Connect(socketMode);
}

void TMUDForm::Disconnect(bool forceReconnect, bool offerReconnect) {
  link_->Disconnect(forceReconnect, offerReconnect);
}

bool SessionConnection::HandleMessage(unsigned msg) {
  switch (msg) {
    case SessionMsg::Connected:
      MUDSockConnect();
      return true;
    case SessionMsg::Disconnected:
      MUDSockDisconnect();
      return true;
    case SessionMsg::CloseAndReconnect:
      CloseAndReconnect();
      return true;
    case SessionMsg::ConnectionLost:
      ConnectionLost();
      return true;
    case SessionMsg::LookupAgain:
      // Repeats the lookup with the timeout MUDSockTimeOut has just raised, and goes on to connect
      // at once if it succeeds, as Connect does.
      if (socket_ && socket_->Lookup()) MUDSockLookup();
      return true;
    case SessionMsg::LookupTimedOut:
      LookupFailed(true);
      return true;
    default:
      return false;
  }
}

}  // namespace tessel
