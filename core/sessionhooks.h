#pragma once

#include <string>

namespace tessel {

struct ButtonRec;

// What a session's settings need from the session that owns them. The session
// window implements it; the settings only hold a pointer (it outlives them).
class ISessionHooks {
 public:
  virtual ~ISessionHooks() = default;
  // Runs one command line at once, as the session's own input would.
  virtual void executeCommand(const std::string& line) = 0;
  // The next command sent carries the password: do not echo it.
  virtual void clearEchoAllowed() = 0;
  // Removes the button's live control from the session window and frees it;
  // the settings clear Control afterwards.
  virtual void releaseButtonControl(ButtonRec& button) = 0;
};

}  // namespace tessel
