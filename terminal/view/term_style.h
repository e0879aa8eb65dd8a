#pragma once

#include <QColor>
#include <array>
#include <cstdint>

#include "core/colors.h"

namespace tessel {

// How the terminal shows one attribute bit (bold, underline, blink, reverse).
enum TermEffect : int {
  kEffectNone = 0,
  kEffectBright = 1,  // foreground from the bright half of the palette
  kEffectToggle = 2,  // foreground from the other half
  kEffectBold = 3,    // bold face
  kEffectUnderline = 4,
  kEffectBlink = 5,
  kEffectReverse = 6,  // foreground and background exchanged
};

// Colours are 0x00BBGGRR, the form the settings keep them in.
inline QColor TermColor(std::uint32_t c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

// Everything the look of an attribute word depends on besides the word.
struct StyleOptions {
  std::array<int, 4> effects{3, 4, 5, 6};  // bold, underline, blink, reverse
  std::array<std::uint32_t, 16> fgPalette{};
  std::array<std::uint32_t, 8> bgPalette{};
  Attr defColor = 2;
  bool enableBackground = true;
  bool lockBackground = false;
  bool highlighted = false;  // inside the selection
  bool printing = false;
  bool monochrome = false;  // printing in black on the paper colour
  std::uint32_t paper = 0x00FFFFFF;
};

struct CellStyle {
  std::uint32_t fore = 0;
  std::uint32_t back = 0;
  // False: the run has no background of its own and the control's shows.
  bool hasBack = false;
  bool bold = false;
  bool underline = false;
  bool blink = false;

  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// The colours and face of text in attribute `attr`. The control's own
// background (BgPalette of DefColor's background on screen, the paper when
// printing) is what a run without a background shows, and what reverse
// exchanges with when backgrounds are not painted.
CellStyle ResolveStyle(Attr attr, const StyleOptions& o);
std::uint32_t ControlBackground(const StyleOptions& o);

}  // namespace tessel
