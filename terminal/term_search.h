#pragma once

#include <optional>
#include <string_view>

#include "terminal/term_history.h"
#include "terminal/term_types.h"

namespace tessel {

// Case-insensitive search of the scroll-back for a text (at most 255
// characters of it) from a position: a negative line starts at the start of
// the buffer going forwards, at the end of the last line going backwards; a
// column of -1 means the end of the start line. A hit stays within one
// buffer line; wholeWord refuses a hit right after a letter.
std::optional<TermPos> FindInHistory(const TermHistory& history, TermPos start, bool forward,
                                     std::string_view text, bool wholeWord);

}  // namespace tessel
