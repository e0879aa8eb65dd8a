/*
 * Translates macro key codes to texts and back. One table of key names, built on first use and
 * unchanged afterwards, serves both directions: KeyName looks a name up by code, KeyCode searches
 * it for a text. MakeKeyCode packs key and modifiers into a code and refuses some keys.
 * ExportKeyText runs KeyName and KeyCode one after the other and falls back to a number when the
 * code does not survive the round trip.
 */
#include "core/key_names.h"

#include <array>

#include "core/strings.h"

namespace tessel {

namespace {

// The order follows the modifier bits, as KeyName uses the bit number as the index: bit 2 (0x04)
// is CTRL.
constexpr std::array<std::string_view, kModifierCount> kModifierNames = {
    "SHIFT", "ALT", "CTRL", "RIGHT", "LEFT", "MIDDLE", "DOUBLE"};

// Built once from the ranges of named keys; every other code stays empty.
std::array<std::string_view, kKeyNameCount> BuildKeyNames() {
  std::array<std::string_view, kKeyNameCount> t{};
  auto put = [&t](int first, std::initializer_list<std::string_view> names) {
    for (auto n : names) t[first++] = n;
  };
  // "Canc" is in mixed case while KeyCode searches in upper case, so it does not read back and
  // code 3 is exported as "03".
  put(1, {"LMB", "RMB", "Canc", "MMB"});
  put(8, {"BS", "TAB"});
  put(12, {"CLEAR", "ENTER"});
  put(16, {"SHIFT", "CTRL", "ALT", "PAUSE", "CAPS"});
  put(27, {"ESC"});
  put(32, {"SPC", "PGUP", "PGDN", "END", "HOME", "LEFT", "UP", "RIGHT", "DOWN", "SELCT"});
  put(43, {"EXEC", "PTSRC", "INS", "DEL", "HELP"});
  put(48, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
  put(65, {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
           "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"});
  put(96, {"KEY0", "KEY1", "KEY2", "KEY3", "KEY4", "KEY5", "KEY6", "KEY7", "KEY8", "KEY9", "MULT",
           "ADD", "SEPAR", "SUB", "DEC", "DIV"});
  put(112, {"F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",  "F9",  "F10", "F11", "F12",
            "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24"});
  put(144, {"NUM", "SCROL"});
  // The "-" lands on 189. KeyCode cuts at every dash, so this name does not read back and the key
  // is exported as "189".
  put(186, {";", "=", ",", "-", ".", "/", "`"});
  put(219, {"[", "\\", "]", "'"});
  return t;
}

const std::array<std::string_view, kKeyNameCount>& KeyNames() {
  static const auto names = BuildKeyNames();
  return names;
}

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::string_view KeyNameText(int virtualKey) {
  if (virtualKey < 0 || virtualKey >= kKeyNameCount) return {};
  return KeyNames()[virtualKey];
}

std::string_view ModifierName(int bit) {
  if (bit < 0 || bit >= kModifierCount) return {};
  return kModifierNames[bit];
}

int MakeKeyCode(int keyWord, int modifiers) {
  if (modifiers == kModifiersInKeyWord) modifiers = (keyWord >> 8) & 0xFF;
  int key = keyWord & 0xFF;
  // Refused whatever modifiers come with the key.
  if (key >= 16 && key <= 20) return kKeyRefusedModifier;
  if (modifiers == 0 && ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')))
    return kKeyRefusedPlain;
  // CTRL (4) with "A" (65) gives 4 * 256 + 65 = 1089.
  return (modifiers << 8) | key;
}

std::string KeyName(int code) {
  std::string out;
  int mods = (code >> 8) & 0x7F;
  for (int bit = 0; bit < kModifierCount; ++bit) {
    if (mods & (1 << bit)) {
      out += kModifierNames[bit];
      out += '-';
    }
  }
  int key = code & 0xFF;
  std::string_view name = KeyNameText(key);
  if (name.empty())
    out += std::to_string(key);
  else
    out += name;
  // The plain digit key 48 also reads "0" here and comes out empty, like code 0.
  if (out == "0") out.clear();
  return out;
}

int KeyCode(std::string_view name) {
  std::string rest = UpperAscii(name);
  int mods = 0;
  if (!rest.empty() && rest[0] == '^') {
    mods |= kModCtrl;
    rest.erase(0, 1);
  }
  for (auto dash = rest.find('-'); dash != std::string::npos; dash = rest.find('-')) {
    std::string_view part(rest.data(), dash);
    if (part == "SHIFT")
      mods |= kModShift;
    else if (part == "ALT")
      mods |= kModAlt;
    else if (part == "CTRL")
      mods |= kModCtrl;
    // Words other than the three above are dropped without an error, so "RIGHT-LMB" reads as plain
    // LMB.
    rest.erase(0, dash + 1);
  }
  // An empty remainder ("CTRL-") names no key; without this it would equal
  // the empty text of code 0.
  if (rest.empty()) return 0;
  const auto& names = KeyNames();
  for (int key = 0; key < kKeyNameCount; ++key)
    if (names[key] == rest) return (mods << 8) | key;
  // Five digits at most keep std::stoi within range. The limit 0x7FFF is seven modifier bits plus
  // the key byte, so "1136" reads as CTRL-F1.
  if (AllDigits(rest) && rest.size() <= 5) {
    int value = std::stoi(rest);
    if (value <= 0x7FFF) return (mods << 8) | value;
  }
  return 0;
}

std::string ExportKeyText(int code) {
  std::string name = KeyName(code);
  // Code 5 has no name and gives "5", which reads back as the digit key 53, so "05" is written.
  if (KeyCode(name) == code) return name;
  std::string number = std::to_string(code);
  return number.size() == 1 ? "0" + number : number;
}

}  // namespace tessel
