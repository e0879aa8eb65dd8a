/*
 * Keeps the sent lines oldest first, while callers count back from the newest, so Entry turns the
 * position round. Successful recalls and searches go through RecallHist, which moves Index and
 * clears UserTyped. A repeated prefix search can therefore go on from the entry shown last.
 */
#include "frame/command_history.h"

namespace tessel {

namespace {

char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool BeginsWith(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t k = 0; k < prefix.size(); ++k)
    if (Upper(text[k]) != Upper(prefix[k])) return false;
  return true;
}

}  // namespace

void CommandHistory::Add(const std::string& text, int limit) {
  if (lines_.empty() || lines_.back() != text) lines_.push_back(text);
  const std::size_t keep = limit > 0 ? static_cast<std::size_t>(limit) : 0;
  // With 5 lines and a limit of 3 the 2 oldest go; a limit of zero or less also drops the line
  // just added.
  if (lines_.size() > keep) lines_.erase(lines_.begin(), lines_.end() - keep);
  Index = -1;
}

std::optional<std::string> CommandHistory::Entry(int n) const {
  if (n < 0 || n >= Count()) return std::nullopt;
  return lines_[lines_.size() - 1 - n];
}

std::optional<std::string> CommandHistory::Match(std::string_view upperText) const {
  for (auto it = lines_.rbegin(); it != lines_.rend(); ++it)
    if (BeginsWith(*it, upperText)) return *it;
  return std::nullopt;
}

std::string CommandHistory::RecallHist(int n) {
  UserTyped = false;
  if (n < 0 || n >= Count()) {
    if (n >= -1 && n <= Count()) Index = n;
    return {};
  }
  Index = n;
  return *Entry(n);
}

std::optional<std::string> CommandHistory::RecallHistTest(int n, const std::string& input) {
  if (UserTyped && !input.empty()) return MatchHist(input);
  return RecallHist(n);
}

std::optional<std::string> CommandHistory::MatchHist(std::string_view prefix) {
  // Read before it is cleared, since it decides where the search starts and whether it may wrap.
  const bool typed = UserTyped;
  UserTyped = false;
  const int count = Count();
  if (count == 0) return std::nullopt;
  // After entry 2 was recalled a repeated search starts at 3; a typed prefix starts at the newest.
  int n = typed ? 0 : Index + 1;
  bool wrapped = false;
  for (int steps = 0; steps <= 2 * count + 1; ++steps) {
    if (n >= count) {
      // Past the oldest entry: a typed prefix fails; a repeated search
      // starts once more at the newest, and the second time takes it.
      if (typed) return std::nullopt;
      if (wrapped) return RecallHist(0);
      wrapped = true;
      n = 0;
    }
    if (n >= 0 && BeginsWith(*Entry(n), prefix)) return RecallHist(n);
    ++n;
  }
  return std::nullopt;
}

}  // namespace tessel
