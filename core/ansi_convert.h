#pragma once

#include <string>
#include <string_view>

namespace tessel {

class PrefData;

// ANSI colour sequences in the text rewritten through the session's
// conversion table (AnsiTable) while SyntaxColors is on, or dropped while it
// is off; raw, each becomes the session's own escape text (ParamChar "e" and
// the sequence after the ESC). Empty when nothing remains.
std::string ConvertAnsiText(std::string_view text, bool raw, const PrefData& settings);

}  // namespace tessel
