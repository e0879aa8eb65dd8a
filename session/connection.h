#pragma once

// The state a session's connection shows: the tab state of its window, the
// status line, and the bar that counts down to an automatic reconnect.

#include <string>

#include "platform/messages.h"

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
  SessionConnection(const SessionConnection&) = delete;
  SessionConnection& operator=(const SessionConnection&) = delete;

  void ShowReconnectBar(const std::string& reason);
  void HideReconnectBar();
  // The reconnect bar's buttons.
  void ReconnectClick();
  void CancelReconnectClick();
  // The countdown's second, from the session's once-a-second routine.
  void CountdownSecond();

  void SetSessionState(int state);
  // The status line shows a blank and the text.
  void SetStatusText(const std::string& text);

  int SessionState = kStateDisconnected;
  std::string ReconnectReason;
  // Seconds to the automatic reconnect; -1 for none.
  int ReconnectCountdown = -1;

 private:
  void PostToFrame(unsigned msg);

  TMUDForm& session_;
};

}  // namespace tessel
