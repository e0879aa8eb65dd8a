#pragma once

#include "core/colors.h"

namespace tessel {

// One SGR parameter applied to an attribute word, as the terminal understands
// it. Parameters 10-25 select any of the 16 foreground colours directly (the
// program's own extension); 30-37 and 40-47 are the ANSI colours, 30-37 with
// the bright bit cleared. Only 0 ever clears the effect bits; every parameter
// not listed here (22, 24, 27, 39, 49, 90-107 ...) leaves the word alone.
Attr ApplySgr(Attr attr, unsigned param, Attr defColor);

}  // namespace tessel
