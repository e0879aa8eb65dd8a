#pragma once

// NumLock on an X11 desktop, through the X keyboard extension; on other
// platforms (Wayland, offscreen) the keyboard cannot be changed.

#include <memory>

#include "platform/keyboard_state.h"

namespace tessel {

// The keyboard of the display the program runs on.
std::unique_ptr<KeyboardState> CreateDesktopKeyboard();

}  // namespace tessel
