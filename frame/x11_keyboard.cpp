/*
 * Reads and sets NumLock over an X connection of its own, and picks the keyboard object that suits
 * the platform. The constructor opens the connection and looks up the NumLock modifier mask once;
 * if either fails, the factory discards the object and returns the fixed keyboard.
 */
#include "frame/x11_keyboard.h"

// The X headers define names (Bool, Status, None) that Qt's headers use, so
// they come last.
// clang-format off
#include <QGuiApplication>
#include <QString>
#include <X11/XKBlib.h>
#include <X11/keysym.h>
// clang-format on

namespace tessel {

namespace {

class X11Keyboard : public KeyboardState {
 public:
  X11Keyboard() {
    int major = XkbMajorVersion, minor = XkbMinorVersion, reason = 0;
    display_ = XkbOpenDisplay(nullptr, nullptr, nullptr, &major, &minor, &reason);
    if (display_) mask_ = XkbKeysymToModifiers(display_, XK_Num_Lock);
  }
  ~X11Keyboard() override {
    if (display_) XCloseDisplay(display_);
  }
  bool CanSetNumLock() const override { return display_ && mask_ != 0; }
  bool NumLock() const override {
    if (!CanSetNumLock()) return false;
    XkbStateRec state{};
    XkbGetState(display_, XkbUseCoreKbd, &state);
    return (state.locked_mods & mask_) != 0;
  }
  void SetNumLock(bool on) override {
    if (!CanSetNumLock()) return;
    // The mask limits the change to NumLock, so other locks such as CapsLock stay as they are.
    XkbLockModifiers(display_, XkbUseCoreKbd, mask_, on ? mask_ : 0);
    // Xlib buffers requests, so without this the change could wait unsent.
    XSync(display_, False);
  }

 private:
  Display* display_ = nullptr;
  unsigned int mask_ = 0;
};

}  // namespace

std::unique_ptr<KeyboardState> CreateDesktopKeyboard() {
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    auto keyboard = std::make_unique<X11Keyboard>();
    if (keyboard->CanSetNumLock()) return keyboard;
  }
  return std::make_unique<FixedKeyboard>();
}

}  // namespace tessel
