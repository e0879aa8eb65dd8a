#include "core/pattern_params.h"

#include <string>
#include <vector>

namespace tessel {

namespace {

// Runs a matcher on a vector copy of the list and stores back what changed,
// so entries the match did not touch keep their nodes.
template <typename Match>
auto WithVector(PStrings& params, Match match) {
  std::vector<std::string> values;
  values.reserve(static_cast<std::size_t>(params.Count()));
  for (int i = 0; i < params.Count(); ++i) values.push_back(params.Get(i));
  auto result = match(values);
  for (std::size_t i = 0; i < values.size(); ++i) {
    int position = static_cast<int>(i);
    if (position >= params.Count() || params.Get(position) != values[i]) {
      params.Store(position, values[i]);
    }
  }
  return result;
}

}  // namespace

int MatchPattern(std::string_view pattern, std::string_view text, PStrings& params, int& count,
                 int& end, bool caseSensitive, const MatchConfig& config) {
  return WithVector(params, [&](std::vector<std::string>& values) {
    return MatchPattern(pattern, text, values, count, end, caseSensitive, config);
  });
}

// Most lines are decided without the full matcher; only then is the list
// worth copying.
int MatchTrigger(std::string_view pattern, std::string_view text, TriggerCache& cache,
                 PStrings& params, int& count, int& end, bool caseSensitive,
                 const MatchConfig& config) {
  int decided = MatchTriggerFastPath(pattern, text, cache, count, end, caseSensitive, config);
  if (decided != kUndecided) return decided;
  return MatchPattern(pattern, text, params, count, end, caseSensitive, config);
}

int MatchTrigger(std::string_view pattern, const TriggerLine& line, TriggerCache& cache,
                 PStrings& params, int& count, int& end, bool caseSensitive,
                 const MatchConfig& config) {
  int decided = MatchTriggerFastPath(pattern, line, cache, count, end, caseSensitive, config);
  if (decided != kUndecided) return decided;
  return MatchPattern(pattern, line.Text(), params, count, end, caseSensitive, config);
}

bool MatchTime(std::string_view pattern, const TimeOfDay& time, PStrings& params, int& count) {
  return WithVector(params, [&](std::vector<std::string>& values) {
    return MatchTime(pattern, time, values, count);
  });
}

}  // namespace tessel
