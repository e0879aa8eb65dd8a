#pragma once

// The matchers with their parameters in a PStrings list, the program's own
// list of texts: parameter n is entry n, as the trigger loop and the
// expression evaluator keep them.

#include <string_view>

#include "core/matcher.h"
#include "core/plist.h"
#include "core/time_match.h"

namespace tessel {

int MatchPattern(std::string_view pattern, std::string_view text, PStrings& params, int& count,
                 int& end, bool caseSensitive, const MatchConfig& config = PatternConfig());

int MatchTrigger(std::string_view pattern, std::string_view text, TriggerCache& cache,
                 PStrings& params, int& count, int& end, bool caseSensitive,
                 const MatchConfig& config = PatternConfig());
int MatchTrigger(std::string_view pattern, const TriggerLine& line, TriggerCache& cache,
                 PStrings& params, int& count, int& end, bool caseSensitive,
                 const MatchConfig& config = PatternConfig());

bool MatchTime(std::string_view pattern, const TimeOfDay& time, PStrings& params, int& count);

}  // namespace tessel
