// Patterns and lines from outside through the matchers. A trigger pattern can
// hold a variable set from server text, and every line comes from the
// server: no input may crash, run away or report a column outside the line.
// The fragment search must never turn away a line the full matcher accepts.
#include "core/matcher.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/time_match.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

// Input: one byte of switches, then the pattern, a zero byte and the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Longer inputs only repeat what shorter ones reach, more slowly.
  if (size > 4096) return 0;
  if (size == 0) return 0;
  unsigned switches = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  auto zero = rest.find('\0');
  std::string_view pattern = rest.substr(0, zero);
  std::string_view text =
      zero == std::string_view::npos ? std::string_view() : rest.substr(zero + 1);

  tessel::MatchConfig config;
  config.SetWildcardExcluded((switches & 2) ? "@#;%" : "");
  config.PatternQuoteChar = (switches & 4) ? '\\' : '~';
  // A budget far below the program's: runaway patterns meet it at a fraction
  // of the work.
  config.stepBudget = 20'000;
  bool caseSensitive = switches & 1;

  std::vector<std::string> params;
  int count = 0;
  int end = 0;
  int col = tessel::MatchPattern(pattern, text, params, count, end, caseSensitive, config);
  auto len = static_cast<int>(text.size());
  Check(col >= 0 && col <= len + 1 && end >= 0 && end <= std::max(len, 1));
  Check(count >= 0 && (count == 0 || static_cast<int>(params.size()) > count));
  for (const auto& p : params) Check(p.size() <= text.size());

  tessel::TriggerCache cache;
  int tcount = 0;
  int tend = 0;
  tessel::TriggerLine line(text);
  int tcol =
      tessel::MatchTrigger(pattern, line, cache, params, tcount, tend, caseSensitive, config);
  // The prefilter may only say no where the full matcher says no, unless the
  // pattern uses one of the two places where the fast path is documented to
  // differ (a "^" after the start, letters beyond A-Z folded).
  bool documentedDifference = pattern.find('^', 1) != std::string_view::npos;
  for (char c : pattern) documentedDifference = documentedDifference || (c & 0x80);
  for (char c : text) documentedDifference = documentedDifference || (c & 0x80);
  if (col > 0 && !documentedDifference) Check(tcol > 0);

  std::vector<std::string> times;
  int tc = 0;
  tessel::MatchTime(pattern, tessel::TimeOfDay{12, 34, 56}, times, tc);
  if (auto t = tessel::ParseTime(text)) Check(t->Hour < 24 && t->Minute < 60 && t->Second < 60);
  return 0;
}
