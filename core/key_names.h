#pragma once

#include <string>
#include <string_view>

namespace tessel {

// A macro key code: the Windows virtual-key number in the low byte, modifier
// bits in the high byte. The last four modifiers come from mouse buttons and
// double clicks.
inline constexpr int kModShift = 0x01;
inline constexpr int kModAlt = 0x02;
inline constexpr int kModCtrl = 0x04;
inline constexpr int kModRight = 0x08;
inline constexpr int kModLeft = 0x10;
inline constexpr int kModMiddle = 0x20;
inline constexpr int kModDouble = 0x40;
inline constexpr int kModifierCount = 7;

// Key names are indexed by virtual-key code 0-222; unnamed codes are empty.
inline constexpr int kKeyNameCount = 223;

// Refusals of MakeKeyCode.
inline constexpr int kKeyRefusedPlain = -2;     // a digit or letter without modifiers
inline constexpr int kKeyRefusedModifier = -3;  // Shift, Ctrl, Alt, Pause or Caps Lock alone

// Passing this as the modifier argument of MakeKeyCode takes the modifiers
// from the high byte of the key word (how settings files hand in stored codes).
inline constexpr int kModifiersInKeyWord = 32;

std::string_view KeyNameText(int virtualKey);  // the table text; empty outside 0-222
std::string_view ModifierName(int bit);        // "SHIFT" ... "DOUBLE" for bits 0-6

// The code for a key and its modifiers, or one of the refusals above.
int MakeKeyCode(int keyWord, int modifiers);

// "CTRL-F1" for 1136: set modifier names in bit order, then the key name, joined
// by "-". A key without a name is written as its number; the code 0 gives "".
std::string KeyName(int code);

// The code of a key name as KeyName writes it (any case; "^" in front means
// CTRL); 0 when the text names no key. Only SHIFT, ALT and CTRL count as
// modifier words. A remainder of digits that is no key name is read as a
// decimal code, so numbers written for keys without a name read back.
int KeyCode(std::string_view name);

// The key text a script export writes for a code: its KeyName, unless that
// would read back as another key (mouse modifiers, the minus key, keys whose
// name is not upper case); then the decimal code, with a leading zero when a
// single digit would read as a digit key.
std::string ExportKeyText(int code);

}  // namespace tessel
