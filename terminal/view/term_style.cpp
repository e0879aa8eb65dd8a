/*
 * Turns an attribute word and the colour options into the colours and face to draw with.
 * ResolveStyle looks up the palette colours, lets the set bits apply their configured effects in
 * the order bold, underline, blink, reverse, and adapts the result for paper last.
 */
#include "terminal/view/term_style.h"

#include <utility>

namespace tessel {

namespace {

constexpr std::uint32_t kBlack = 0x00000000;
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::uint32_t kDarkGrey = 0x00808080;
constexpr std::uint32_t kLightGrey = 0x00C0C0C0;

int Fore(Attr a) {
  return a & kAttrForeMask;
}
int Back(Attr a) {
  return (a & kAttrBackMask) >> 4;
}

}  // namespace

std::uint32_t ControlBackground(const StyleOptions& o) {
  return o.printing ? o.paper : o.bgPalette[static_cast<std::size_t>(Back(o.defColor))];
}

CellStyle ResolveStyle(Attr attr, const StyleOptions& o) {
  CellStyle s;
  if (o.enableBackground || o.highlighted) {
    // A locked background holds for text outside the selection; a highlighted run keeps its own,
    // or the selection would not show.
    int bg = o.lockBackground && !o.highlighted ? Back(o.defColor) : Back(attr);
    s.back = o.bgPalette[static_cast<std::size_t>(bg)];
    s.hasBack = true;
  }
  int fg = Fore(attr);
  s.fore = o.fgPalette[static_cast<std::size_t>(fg)];

  static constexpr Attr kBits[4] = {kAttrBold, kAttrUnderline, kAttrBlink, kAttrReverse};
  for (int i = 0; i < 4; ++i) {
    if (!(attr & kBits[i])) continue;
    switch (o.effects[static_cast<std::size_t>(i)]) {
      case kEffectBright:
        // The bright half is entries 8 to 15: 2 becomes 10, and 10 stays 10.
        s.fore = o.fgPalette[static_cast<std::size_t>(fg | 8)];
        break;
      case kEffectToggle:
        // Works from the word's own index: 2 becomes 10, and 10 becomes 2.
        s.fore = o.fgPalette[static_cast<std::size_t>(fg ^ 8)];
        break;
      case kEffectBold:
        s.bold = true;
        break;
      case kEffectUnderline:
        s.underline = true;
        break;
      case kEffectBlink:
        s.blink = !o.printing;  // paper does not blink
        break;
      case kEffectReverse:
        // Without a background of its own the run swaps with the control's.
        if (!s.hasBack) {
          s.back = ControlBackground(o);
          s.hasBack = true;
        }
        // Two bits both set to this effect swap twice and cancel out.
        std::swap(s.fore, s.back);
        break;
      default:  // 0 and anything unknown: not shown
        break;
    }
  }

  // Done after the effects, so that the tests see brightened and exchanged colours.
  if (o.printing) {
    std::uint32_t defFore = o.fgPalette[static_cast<std::size_t>(Fore(o.defColor))];
    std::uint32_t defBack = o.bgPalette[static_cast<std::size_t>(Back(o.defColor))];
    // Screen colours chosen for a dark window read badly on paper.
    if (o.monochrome || s.fore == defFore || s.fore == kWhite) {
      s.fore = kBlack;
    } else if (s.fore == kDarkGrey) {
      s.fore = kLightGrey;
    } else if (s.fore == kLightGrey) {
      s.fore = kDarkGrey;
    }
    // Default backgrounds merge with the paper; others are printed unless in monochrome.
    if (s.hasBack && (o.monochrome || s.back == defBack)) s.back = o.paper;
  }
  return s;
}

}  // namespace tessel
