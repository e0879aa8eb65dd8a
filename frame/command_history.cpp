#include "frame/command_history.h"

namespace tessel {

namespace {

char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

void CommandHistory::Add(const std::string& text, int limit) {
  if (lines_.empty() || lines_.back() != text) lines_.push_back(text);
  const std::size_t keep = limit > 0 ? static_cast<std::size_t>(limit) : 0;
  if (lines_.size() > keep) lines_.erase(lines_.begin(), lines_.end() - keep);
  Index = -1;
}

std::optional<std::string> CommandHistory::Entry(int n) const {
  if (n < 0 || n >= Count()) return std::nullopt;
  return lines_[lines_.size() - 1 - n];
}

std::optional<std::string> CommandHistory::Match(std::string_view upperText) const {
  for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
    if (it->size() < upperText.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < upperText.size() && same; ++k)
      same = Upper((*it)[k]) == upperText[k];
    if (same) return *it;
  }
  return std::nullopt;
}

}  // namespace tessel
