#pragma once

#include <functional>

#include "terminal/term_model.h"

namespace tessel {

// Virtual-key numbers, the key numbering of the whole program (macro keys,
// key names and the terminal share it).
namespace vk {
inline constexpr int kBack = 8;
inline constexpr int kReturn = 13;
inline constexpr int kPrior = 33;  // Page Up
inline constexpr int kNext = 34;   // Page Down
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kInsert = 45;
inline constexpr int kDelete = 46;
inline constexpr int kNumpad0 = 96;
inline constexpr int kNumpad9 = 105;
inline constexpr int kMultiply = 106;
inline constexpr int kAdd = 107;
inline constexpr int kSubtract = 109;
inline constexpr int kDecimal = 110;
inline constexpr int kDivide = 111;
inline constexpr int kF1 = 112;
inline constexpr int kF4 = 115;
}  // namespace vk

// The keyboard of a terminal in its three roles: a remote terminal (cursor,
// function and keypad keys become terminal sequences for the host), a
// scroll-back viewer (page and arrow keys move through the history) and,
// when the terminal is not read-only, a text editor.
class TermKeyboard {
 public:
  explicit TermKeyboard(TermModel& model) : m_(model) {}

  // Shift+Insert in an editable terminal.
  std::function<void()> Paste;
  // Whether a vertical scroll bar is attached: the history keys act only
  // through one.
  bool hasScrollBar = false;

  // A key went down with the modifiers (kModShift, kModCtrl, kModAlt).
  // Returns true when the key was used; it is then set to 0.
  bool HandleKey(int& key, int shift);
  // A typed character (a code-page byte) after its key went down: written
  // at the cursor in an editable terminal, unless the key was used already.
  bool KeyPress(unsigned char c, int shift);

  int LastKey() const { return lastKey_; }
  int LastShift() const { return lastShift_; }
  // The key was used by someone before the terminal saw it.
  void KeyTaken() { lastKey_ = 0; }

 private:
  bool TerminalKey(int key, int shift);
  bool ScrollBackKey(int key);
  bool EditingKey(int key, int shift);

  TermModel& m_;
  int lastKey_ = 0;
  int lastShift_ = 0;
};

// The editor's cursor movement: the line stays inside the buffer, a column
// moved past either end of a line continues on the line next to it, and the
// view follows the cursor.
void MoveCursor(TermModel& m, int dx, int dy);
// To the start of the next word (over the rest of this one and the spaces
// after it) or of the one before.
void WordRight(TermModel& m);
void WordLeft(TermModel& m);
// Removes the selected text; the cursor goes to where it began.
void DeleteSelection(TermModel& m);

}  // namespace tessel
