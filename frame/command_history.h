#pragma once

// The frame's command history: the lines sent as typed, oldest first, shared
// by every session. Index is the entry the input line shows counted from the
// newest (0), -1 after a send; UserTyped says the user typed since the last
// recall, which turns Up and Down from stepping into a search by prefix.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessel {

class CommandHistory {
 public:
  // Appends a line unless it equals the newest one; drops the oldest lines
  // past the limit. Index becomes -1.
  void Add(const std::string& text, int limit);
  // The entry n places back (0 the newest), or none.
  std::optional<std::string> Entry(int n) const;
  // The newest entry whose upper-cased beginning equals the text (which the
  // caller has upper-cased), or none.
  std::optional<std::string> Match(std::string_view upperText) const;
  int Count() const { return static_cast<int>(lines_.size()); }
  const std::vector<std::string>& Lines() const { return lines_; }

  // What the input line shows after recalling entry n (0 the newest): its
  // text, or an empty line when there is no such entry. Index follows n while
  // -1 <= n <= Count, so stepping past the oldest entry and back returns to it.
  std::string RecallHist(int n);
  // Up (n = Index + 1) and Down (n = Index - 1): with typed text, a search by
  // that prefix; otherwise a step. None: the input line stays as it is.
  std::optional<std::string> RecallHistTest(int n, const std::string& input);
  // The next older entry that begins with the prefix (letter case aside);
  // none when there is none (then nothing changes).
  std::optional<std::string> MatchHist(std::string_view prefix);

  int Index = -1;
  bool UserTyped = false;

 private:
  std::vector<std::string> lines_;
};

}  // namespace tessel
