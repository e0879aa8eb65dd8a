#pragma once

class QKeyEvent;

namespace tessel {

struct VirtualKey {
  int key = 0;    // the virtual-key number; 0 for keys without one
  int shift = 0;  // kModShift, kModCtrl, kModAlt
};

// The program's key numbering for a Qt key event. Keypad keys have numbers
// of their own (with NumLock off they arrive as the cursor and page keys and
// count as those).
VirtualKey VirtualKeyOf(const QKeyEvent& event);

}  // namespace tessel
