#include "terminal/sgr.h"

namespace tessel {

Attr ApplySgr(Attr attr, unsigned param, Attr defColor) {
  switch (param) {
    case 0:
      return defColor;
    case 1:
      return static_cast<Attr>(attr | kAttrBold);
    case 4:
      return static_cast<Attr>(attr | kAttrUnderline);
    case 5:
      return static_cast<Attr>(attr | kAttrBlink);
    case 7:
      return static_cast<Attr>(attr | kAttrReverse);
    default:
      break;
  }
  // 22, 24 and 25 switch bold, underline and blink off elsewhere; hosts send
  // them freely, so they are left alone here rather than taken as colours.
  if (param == 22 || param == 24 || param == 25) return attr;
  if (param >= 10 && param <= 26) {
    // The foreground field keeps four bits, so 26 comes out as colour 0.
    unsigned fore = (param - 10) & 15u;
    return static_cast<Attr>((attr & ~kAttrForeMask) | fore);
  }
  if (param >= 30 && param <= 37) {
    return static_cast<Attr>((attr & ~kAttrForeMask) | AnsiToPc(static_cast<int>(param - 30)));
  }
  if (param >= 40 && param <= 47) {
    return static_cast<Attr>((attr & ~kAttrBackMask) |
                             (AnsiToPc(static_cast<int>(param - 40)) << 4));
  }
  return attr;
}

}  // namespace tessel
