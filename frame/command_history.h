#pragma once

// The frame's command history: the lines sent as typed, oldest first.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessel {

class CommandHistory {
 public:
  // Appends a line unless it equals the newest one; drops the oldest lines
  // past the limit.
  void Add(const std::string& text, int limit);
  // The entry n places back (0 the newest), or none.
  std::optional<std::string> Entry(int n) const;
  // The newest entry whose upper-cased beginning equals the text (which the
  // caller has upper-cased), or none.
  std::optional<std::string> Match(std::string_view upperText) const;
  int Count() const { return static_cast<int>(lines_.size()); }
  const std::vector<std::string>& Lines() const { return lines_; }

  // The entry the last recall showed; -1 after a line was sent.
  int Index = -1;

 private:
  std::vector<std::string> lines_;
};

}  // namespace tessel
