#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tessel {

struct ButtonRec;
struct WindowRec;

// Where a window lies on the screen, in pixels.
struct WindowGeometry {
  std::int16_t Left = 0;
  std::int16_t Top = 0;
  std::int16_t Width = 0;
  std::int16_t Height = 0;
};

// What a session's settings need from the session that owns them. The session
// window implements it; the settings only hold a pointer (it outlives them).
class ISessionHooks {
 public:
  virtual ~ISessionHooks() = default;
  // Runs one command line at once, as the session's own input would.
  virtual void ExecuteCommand(const std::string& line) = 0;
  // The next command sent carries the password: do not echo it.
  virtual void ClearEchoAllowed() = 0;
  // Removes the button's live control from the session window and frees it;
  // the settings clear Control afterwards.
  virtual void ReleaseButtonControl(ButtonRec& button) = 0;
  // The current placement of a stored window that is open (its Form is set),
  // so that saving the settings keeps where the user put it; none when the
  // session cannot tell.
  virtual std::optional<WindowGeometry> CurrentGeometry(const WindowRec& window) {
    static_cast<void>(window);
    return std::nullopt;
  }
};

}  // namespace tessel
