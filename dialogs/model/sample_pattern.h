#pragma once

// A line that a trigger pattern matches, proposed as the sample text of the
// trigger editor's test page: wildcards become typical text, alternatives
// their first choice (or the value of an alias of that name), variables
// their values.

#include <string>

namespace tessel {

class PrefData;

enum class TriggerType { Pattern, Expression, Alarm };

std::string SamplePattern(const std::string& pattern, TriggerType type, bool verbatim,
                          const PrefData& prefs);

}  // namespace tessel
