#pragma once

// The keyboard's lock state that the program may change: NumLock, which the
// program switches on at start (when its settings ask for it) and puts back
// at the end. Behind an interface: only some desktops let a program change
// it, and tests use their own.

namespace tessel {

class KeyboardState {
 public:
  virtual ~KeyboardState() = default;
  // False when the state cannot be read here.
  virtual bool CanSetNumLock() const = 0;
  virtual bool NumLock() const = 0;
  virtual void SetNumLock(bool on) = 0;
};

// A keyboard whose state nobody can change (no desktop, or one that does not
// let programs change it).
class FixedKeyboard : public KeyboardState {
 public:
  bool CanSetNumLock() const override { return false; }
  bool NumLock() const override { return false; }
  void SetNumLock(bool) override {}
};

}  // namespace tessel
