/*
 * Keeps a session's tab state, status line and reconnect countdown, and passes changes on to its
 * view and frame. ShowReconnectBar starts the count, CountdownSecond steps it, and reaching zero
 * takes the same path as a click on the reconnect button.
 */
#include "session/connection.h"

#include "session/mudform.h"

namespace tessel {

SessionConnection::SessionConnection(TMUDForm& session) : session_(session) {}

void SessionConnection::PostToFrame(unsigned msg) {
  if (auto target = session_.Frame().FrameTarget())
    target->Post(msg, 0, reinterpret_cast<LParam>(&session_));
}

void SessionConnection::SetSessionState(int state) {
  if (state == SessionState) return;
  SessionState = state;
  session_.Frame().RepaintTabs();
}

void SessionConnection::SetStatusText(const std::string& text) {
  session_.View().SetStatusText(" " + text);
}

void SessionConnection::ShowReconnectBar(const std::string& reason) {
  // A count already under way keeps its reason and remaining seconds.
  if (ReconnectCountdown > 0) return;
  session_.View().ShowReconnectBar(true);
  ReconnectReason = reason;
  ReconnectCountdown = session_.Prefs().ReconnectDelay;
  SetStatusText(reason);
}

void SessionConnection::HideReconnectBar() {
  session_.View().ShowReconnectBar(false);
  ReconnectCountdown = -1;
  session_.View().RebuildButtonBar();
}

void SessionConnection::ReconnectClick() {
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
  // Zero is shown before it acts: a delay of 2 shows 2, 1 and 0, and the third call posts the
  // reconnect.
  if (ReconnectCountdown == 0) {
    ReconnectCountdown = -1;
    ReconnectClick();
  } else {
    --ReconnectCountdown;
  }
}

}  // namespace tessel
