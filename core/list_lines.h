#pragma once

#include <string>

namespace tessel {

class PrefData;

// The one-line texts that listings and editors show for an item (at most 255
// characters): the key name or alias name padded to 20 columns, then the
// command or value; a trigger as "+ class: pattern -> command", the "+" only
// when it is enabled.
std::string MacroLine(int pos, const PrefData& settings);
std::string AliasLine(int pos, const PrefData& settings);
std::string TriggerLine(int pos, const PrefData& settings);

}  // namespace tessel
