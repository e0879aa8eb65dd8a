#pragma once

#include <cstdint>
#include <string>

namespace tessel {

// The character attribute word: every character in a terminal carries one.
//   bits 0-3  foreground 0-15 in PC colour order (8-15 the bright forms)
//   bits 4-6  background 0-7
//   bit 7 bold, 8 underline, 9 blink, 10 reverse; bits 11-15 are 0.
using Attr = std::uint16_t;

inline constexpr Attr kAttrForeMask = 0x000F;
inline constexpr Attr kAttrBackMask = 0x0070;
inline constexpr Attr kAttrBold = 0x0080;
inline constexpr Attr kAttrUnderline = 0x0100;
inline constexpr Attr kAttrBlink = 0x0200;
inline constexpr Attr kAttrReverse = 0x0400;
inline constexpr Attr kAttrEffects = kAttrBold | kAttrUnderline | kAttrBlink | kAttrReverse;

// Flags of a colour specification (an attribute word plus which parts of it
// were given): foreground given, background given, and "the word is a complete
// attribute that replaces the old one".
inline constexpr std::uint16_t kColorFore = 0x8000;
inline constexpr std::uint16_t kColorBack = 0x4000;
inline constexpr std::uint16_t kColorComplete = 0x2000;

struct AttrParts {
  int foreground = 0;  // 0-15
  int background = 0;  // 0-7
  bool bold = false;
  bool underline = false;
  bool blink = false;
  bool reverse = false;

  friend bool operator==(const AttrParts&, const AttrParts&) = default;
};

AttrParts UnpackAttr(Attr word);
// Foreground is taken modulo 16 and background modulo 8.
Attr PackAttr(int foreground, int background, bool bold, bool underline, bool blink, bool reverse);
inline Attr PackAttr(const AttrParts& p) {
  return PackAttr(p.foreground, p.background, p.bold, p.underline, p.blink, p.reverse);
}

// ANSI colour n (SGR 30+n / 40+n) and PC colour order differ for 0-7; the
// table is its own inverse, so one function serves both directions. Only the
// low three bits are looked at.
int AnsiToPc(int colour);
int PcToAnsi(int colour);

// Colour names as users write them: "bold,red,blue", "hi,yellow", "same,blue",
// "def", or a plain number (a complete attribute). Sets flags to the kColor*
// bits that apply. Never throws: colour texts can come from server output.
Attr ParseColorNames(const std::string& text, Attr defaultAttr, std::uint16_t& flags);

// The SGR sequence (ESC "[0;...m") for the colours named by text applied to
// the current attribute.
std::string ColorToAnsi(const std::string& text, Attr current);

}  // namespace tessel
