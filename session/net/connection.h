#pragma once

// The life of a session's connection: host lookup (with retries and the
// lookup dialog when it fails), connect, the status line and tab state along
// the way, disconnect, and after a lost connection either the lost-connection
// dialog or a countdown bar that reconnects by itself.
//
// The socket is made on the first connect and lives as long as the session;
// the send and receive paths reach it through the session's Connection.

#include <memory>
#include <string>

#include "core/char_db.h"
#include "platform/messages.h"
#include "platform/winsock.h"
#include "session/services.h"

namespace tessel {

class TMUDForm;

// Tab states of a session window.
enum SessionTabState : int {
  kStateActive = 1,   // the active window
  kStateNewText = 2,  // new text in a window that is not active
  kStateDisconnected = 3,
  kStateConnected = 4,
  kStateConnecting = 5,
};

class SessionConnection {
 public:
  explicit SessionConnection(TMUDForm& session);
  ~SessionConnection();
  SessionConnection(const SessionConnection&) = delete;
  SessionConnection& operator=(const SessionConnection&) = delete;

  // Starts connecting to the character's host (socket mode), or only names
  // the window after the character (a window without a connection).
  int Connect(bool socketMode);
  // Ends the connection. offerReconnect: show the reconnect bar unless the
  // user is looking at this session (then the lost-connection dialog asks);
  // forceReconnect: show the bar in any case.
  void Disconnect(bool forceReconnect, bool offerReconnect);

  // The socket's events.
  void MUDSockLookup();
  void MUDSockInfo(TSockInfo state);
  void MUDSockConnect();
  void MUDSockError(TSockErr error, int sockErr);
  void MUDSockTimeOut();
  void MUDSockDisconnect();

  // The lookup failed or timed out: the dialog that lets the user type
  // another host name or an address.
  void LookupFailed(bool timedOut);

  void ShowReconnectBar(const std::string& reason);
  void HideReconnectBar();
  // The reconnect bar's buttons.
  void ReconnectClick();
  void CancelReconnectClick();
  // The countdown's second, from the session's once-a-second routine.
  void CountdownSecond();

  void SetSessionState(int state);
  // New text arrived in the window: its tab shows the active window, or
  // that text waits to be read.
  void NoteNewText();
  // The status line shows a blank and the text.
  void SetStatusText(const std::string& text);

  // The session's messages that belong here; false for the others.
  bool HandleMessage(unsigned msg);

  TClientSocket* Socket() const { return socket_.get(); }

  // The character the session plays: host, port, names and times.
  pCharRec Character;

  bool SocketMode = false;
  int SessionState = kStateDisconnected;
  // Connect by the address the user typed in the lookup dialog.
  bool UseAddress = false;
  bool LookupDialogOpen = false;
  bool ReconnectBusy = false;
  std::string ReconnectReason;
  // Seconds to the automatic reconnect; -1 for none.
  int ReconnectCountdown = -1;
  // Posted to the frame when the window goes (0: nothing).
  unsigned ExitMessage = 0;

 private:
  void ConnectionLost();
  void CloseAndReconnect();
  void BindSocket();
  void PostToFrame(unsigned msg);

  TMUDForm& session_;
  std::unique_ptr<TClientSocket> socket_;
  std::unique_ptr<Connection> replaced_;
  bool barShown_ = false;
};

}  // namespace tessel
