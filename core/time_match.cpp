/*
 * Matches a clock time against the fields of an alarm pattern and reads a time from text.
 * MatchTime cuts the pattern at its colons, lines the fields up with hour, minute and second from
 * the right, and hands them to MatchTimeField, which peels off brackets and tries the alternatives
 * until one fits. Captures are numbered from 1, so params[0] holds none. The parts are views into
 * the text they were cut from, which must outlive them.
 */
#include "core/time_match.h"

#include <algorithm>

namespace tessel {

namespace {

// Large enough for any clock value, small enough never to overflow.
constexpr long kNumberCap = 1'000'000'000;

long LeadingNumber(std::string_view s) {
  long n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    if (n > kNumberCap) n = kNumberCap;
  }
  return n;
}

// Gives at least one part: "" yields one empty part and "5:" yields "5" and "".
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  for (;;) {
    auto at = s.find(sep);
    parts.push_back(s.substr(0, at));
    if (at == std::string_view::npos) return parts;
    s.remove_prefix(at + 1);
  }
}

// Splits at the separators that no quote character protects (a quote keeps
// the character after it in the part).
std::vector<std::string_view> SplitUnquoted(std::string_view s, char sep, char quote) {
  if (quote == 0) return Split(s, sep);
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == quote) {
      ++i;
    } else if (s[i] == sep) {
      parts.push_back(s.substr(from, i - from));
      from = i + 1;
    }
  }
  parts.push_back(s.substr(std::min(from, s.size())));
  return parts;
}

bool Enclosed(std::string_view s, char open, char close) {
  return s.size() >= 2 && s.front() == open && s.back() == close;
}

// Alternatives longer than this are cut, as the alarm editor's field is.
constexpr std::size_t kMaxAlternative = 20;

bool AlternativeMatches(std::string_view alt, int value, char quote) {
  alt = alt.substr(0, kMaxAlternative);
  // Quoted characters are text, which names no time.
  if (quote != 0 && alt.find(quote) != std::string_view::npos) return false;
  if (!alt.empty() && alt.front() == '-') alt.remove_prefix(1);
  if (alt.empty()) return true;
  if (alt.front() == '*') {
    long n = LeadingNumber(alt.substr(1));
    // "*15" fits 0, 15, 30 and 45; a bare "*" reads as 0 and fits any value, and testing that
    // first avoids dividing by zero.
    return n == 0 || value % n == 0;
  }
  // No leading digits reads as 0, so such an alternative matches a value of 0.
  return LeadingNumber(alt) == value;
}

bool MatchTimeField(std::string_view field, int value, std::vector<std::string>& params, int& count,
                    char quote) {
  // An empty field fits any value without capturing, while "()" fits and captures, as its empty
  // inside counts as an empty alternative.
  if (field.empty()) return true;
  bool capture = Enclosed(field, '(', ')');
  if (capture) field = field.substr(1, field.size() - 2);
  if (Enclosed(field, '\'', '\'') || Enclosed(field, '"', '"') || Enclosed(field, '[', ']') ||
      Enclosed(field, '{', '}')) {
    field = field.substr(1, field.size() - 2);
  }
  bool matched = false;
  for (auto alt : SplitUnquoted(field, '|', quote)) {
    if (AlternativeMatches(alt, value, quote)) {
      matched = true;
      break;
    }
  }
  if (matched && capture) {
    ++count;
    if (params.size() <= static_cast<std::size_t>(count)) params.resize(count + 1);
    params[count] = std::to_string(value);
  }
  return matched;
}

}  // namespace

bool MatchTime(std::string_view pattern, const TimeOfDay& time, std::vector<std::string>& params,
               int& count, char quote) {
  count = 0;
  // Declared out here because pattern, and the fields cut from it, may point into this string
  // until the function returns.
  std::string unquotedColons;
  if (quote != 0 && pattern.find(quote) != std::string_view::npos) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      if (pattern[i] == quote && i + 1 < pattern.size()) {
        // A quote before ':' is dropped so that the colon separates; other quotes stay with their
        // character for the later splitting and matching.
        if (pattern[i + 1] != ':') unquotedColons += quote;
        unquotedColons += pattern[++i];
      } else {
        unquotedColons += pattern[i];
      }
    }
    pattern = unquotedColons;
  }
  auto fields = SplitUnquoted(pattern, ':', quote);
  if (fields.size() > 3) return false;
  const int values[3] = {time.Hour, time.Minute, time.Second};
  // Two fields start at values + 1, the minute. The check above keeps the offset from going
  // negative, and splitting yields at least one field.
  const int* value = values + (3 - fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!MatchTimeField(fields[i], value[i], params, count, quote)) {
      count = 0;
      return false;
    }
  }
  for (std::size_t i = static_cast<std::size_t>(count) + 1; i < params.size(); ++i) {
    params[i].clear();
  }
  return true;
}

std::optional<TimeOfDay> ParseTime(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto parts = Split(text, ':');
  TimeOfDay t;
  if (parts.size() > 3) return t;
  long n[3] = {0, 0, 0};
  // Right-aligned as in MatchTime: for "5:30" the parts land in n[1] and n[2], giving 0:05:30.
  for (std::size_t i = 0; i < parts.size(); ++i) n[3 - parts.size() + i] = LeadingNumber(parts[i]);
  if (n[0] >= 24 || n[1] >= 60 || n[2] >= 60) return std::nullopt;
  t.Hour = static_cast<int>(n[0]);
  t.Minute = static_cast<int>(n[1]);
  t.Second = static_cast<int>(n[2]);
  return t;
}

}  // namespace tessel
