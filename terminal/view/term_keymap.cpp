/*
 * Translates a Qt key event into the program's key number and modifier bits. Modifiers are
 * gathered first; keypad digits and operators then get their own numbers and return at once, and
 * what the keypad branch does not claim goes through the general mapping. A key without a match
 * keeps number 0 but still carries its modifiers.
 */
#include "terminal/view/term_keymap.h"

#include <QKeyEvent>

#include "core/key_names.h"
#include "terminal/term_keys.h"

namespace tessel {

VirtualKey VirtualKeyOf(const QKeyEvent& event) {
  VirtualKey v;
  Qt::KeyboardModifiers mods = event.modifiers();
  if (mods & Qt::ShiftModifier) v.shift |= kModShift;
  if (mods & Qt::ControlModifier) v.shift |= kModCtrl;
  if (mods & Qt::AltModifier) v.shift |= kModAlt;
  bool keypad = mods & Qt::KeypadModifier;
  int k = event.key();
  // Has to come before the general tests: Qt gives both 5 keys the same code, and only this
  // modifier tells them apart.
  if (keypad) {
    if (k >= Qt::Key_0 && k <= Qt::Key_9) {
      v.key = vk::kNumpad0 + (k - Qt::Key_0);
      return v;
    }
    switch (k) {
      case Qt::Key_Asterisk:
        v.key = vk::kMultiply;
        return v;
      case Qt::Key_Plus:
        v.key = vk::kAdd;
        return v;
      case Qt::Key_Minus:
        v.key = vk::kSubtract;
        return v;
      case Qt::Key_Period:
      case Qt::Key_Comma:
        v.key = vk::kDecimal;
        return v;
      case Qt::Key_Slash:
        v.key = vk::kDivide;
        return v;
      // Keypad Enter, and the cursor keys with NumLock off, go on to the general switch.
      default:
        break;
    }
  }
  if (k >= Qt::Key_A && k <= Qt::Key_Z) {
    // The letter codes have no gaps, so Key_C gives 'A' + 2 = 'C', with or without Shift.
    v.key = 'A' + (k - Qt::Key_A);
  } else if (k >= Qt::Key_0 && k <= Qt::Key_9) {
    v.key = '0' + (k - Qt::Key_0);
  } else if (k >= Qt::Key_F1 && k <= Qt::Key_F24) {
    v.key = vk::kF1 + (k - Qt::Key_F1);
  } else {
    switch (k) {
      case Qt::Key_Backspace:
        v.key = vk::kBack;
        break;
      case Qt::Key_Tab:
      // Qt reports Shift+Tab as Key_Backtab; both give 9, and the shift bit keeps them apart.
      case Qt::Key_Backtab:
        v.key = 9;
        break;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        v.key = vk::kReturn;
        break;
      case Qt::Key_Escape:
        v.key = 27;
        break;
      case Qt::Key_Space:
        v.key = 32;
        break;
      case Qt::Key_PageUp:
        v.key = vk::kPrior;
        break;
      case Qt::Key_PageDown:
        v.key = vk::kNext;
        break;
      case Qt::Key_End:
        v.key = vk::kEnd;
        break;
      case Qt::Key_Home:
        v.key = vk::kHome;
        break;
      case Qt::Key_Left:
        v.key = vk::kLeft;
        break;
      case Qt::Key_Up:
        v.key = vk::kUp;
        break;
      case Qt::Key_Right:
        v.key = vk::kRight;
        break;
      case Qt::Key_Down:
        v.key = vk::kDown;
        break;
      case Qt::Key_Insert:
        v.key = vk::kInsert;
        break;
      case Qt::Key_Delete:
        v.key = vk::kDelete;
        break;
      case Qt::Key_Clear:
        v.key = 12;
        break;
      default:
        break;
    }
  }
  return v;
}

}  // namespace tessel
