/*
 * Replaces the surroundings of a session with plain memory, so that a run needs no window or
 * network and its results can be read back afterwards. A queued command runs when the frame
 * receives its message; what the session sends gathers in the connection's bytes, and what it
 * reads is taken from the front of incoming. Session names, history entries and INI keys are
 * matched through one ASCII case folding.
 */
#include "session/headless/headless_services.h"

#include <algorithm>

#include "core/records.h"
#include "session/language/command_queue.h"

namespace tessel {

namespace {

// Shifts the 26 letters starting at `from` to those starting at `to`: 'A', 'a' lowers and 'a', 'A'
// raises. Other bytes, accented letters included, pass unchanged.
std::string Folded(std::string_view text, char from, char to) {
  std::string out(text);
  for (char& c : out) {
    if (c >= from && c <= static_cast<char>(from + 25)) c = static_cast<char>(c - from + to);
  }
  return out;
}

}  // namespace

TMUDForm* FindSessionByName(const std::vector<TMUDForm*>& sessions,
                            const std::vector<std::string>& names, std::string_view name) {
  if (name.empty()) return nullptr;
  // A leading digit settles that this is a window number, so "2nd" means session 2 and names are
  // not tried.
  if (name[0] >= '0' && name[0] <= '9') {
    std::size_t number = 0;
    for (char c : name) {
      if (c < '0' || c > '9') break;
      number = number * 10 + static_cast<std::size_t>(c - '0');
      // Tested after each digit, which also keeps a long digit string from overflowing: with 3
      // sessions "12" stops at 12.
      if (number > sessions.size()) return nullptr;
    }
    return number >= 1 ? sessions[number - 1] : nullptr;
  }
  const std::string lower = Folded(name, 'A', 'a');
  for (std::size_t i = 0; i < sessions.size() && i < names.size(); ++i) {
    // The first match in list order wins; a name shorter than the word compares unequal.
    if (Folded(names[i], 'A', 'a').compare(0, lower.size(), lower) == 0) return sessions[i];
  }
  return nullptr;
}

std::optional<std::string> MatchHistoryEntry(const std::vector<std::string>& history,
                                             std::string_view upperText) {
  for (const auto& entry : history) {
    // Only the entry is folded, so the caller must pass upper case; an empty text matches the
    // newest entry.
    if (Folded(entry, 'a', 'A').compare(0, upperText.size(), upperText) == 0) return entry;
  }
  return std::nullopt;
}

std::string HeadlessFrame::VersionText() const {
  return TESSEL_VERSION_TEXT;
}

void HeadlessFrame::RecallHistory(int index) {
  // An index out of range leaves both the position and the input text as they were.
  if (index >= 0 && index < static_cast<int>(history.size())) {
    historyIndex_ = index;
    inputText = history[static_cast<std::size_t>(index)];
  }
}

std::optional<std::string> HeadlessFrame::HistoryEntry(int n) const {
  if (n < 0 || n >= static_cast<int>(history.size())) return std::nullopt;
  return history[static_cast<std::size_t>(n)];
}

void HeadlessFrame::DisconnectSession(TMUDForm& session) {
  // Nothing to close but the session's own connection, which the session
  // ends itself; the frame only forgets which one was current.
  if (current == &session) current = nullptr;
}

void HeadlessFrame::HandleMessage(unsigned msg, WParam /*wParam*/, LParam /*lParam*/) {
  if (msg == FrameMsg::RunQueued) RunQueuedCommand(*this);
}

int HeadlessPrompts::AskYesNo(const std::string& question,
                              const std::vector<std::string>& /*captions*/) {
  messages.push_back(question);
  return -1;
}

std::string HeadlessIni::ReadString(const std::string& section, const std::string& key,
                                    const std::string& fallback) {
  // The line break keeps the two parts apart, so section "ab" with key "c" differs from "a" with
  // "bc".
  auto it = values_.find(Folded(section + "\n" + key, 'A', 'a'));
  return it == values_.end() ? fallback : it->second;
}

void HeadlessIni::WriteString(const std::string& section, const std::string& key,
                              const std::string& value) {
  values_[Folded(section + "\n" + key, 'A', 'a')] = value;
}

// Each unit keeps its remainder and carries the rest: 15:05:07 plus 65000 ms makes 72 seconds,
// hence 15:06:12. Hours wrap at 24 while the monotonic reading runs on.
void FixedClock::Advance(std::int64_t ms) {
  monotonicMs += ms;
  std::int64_t total = now.millisecond + ms;
  now.millisecond = static_cast<int>(total % 1000);
  std::int64_t seconds = now.second + total / 1000;
  now.second = static_cast<int>(seconds % 60);
  std::int64_t minutes = now.minute + seconds / 60;
  now.minute = static_cast<int>(minutes % 60);
  now.hour = static_cast<int>((now.hour + minutes / 60) % 24);
}

int SeededRandom::Below(int bound) {
  // Steps even when the bound leaves no choice, so the sequence depends on the number of calls
  // alone.
  state_ = state_ * 1103515245u + 12345u;
  if (bound <= 1) return 0;
  // The low bits of such a generator repeat quickly, so they are dropped. Seed 1 gives 1103527590,
  // shifted 4310654, and Below(6) returns 2.
  return static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(bound));
}

std::size_t OfflineConnection::Send(const std::string& data) {
  if (!connected) return 0;
  std::size_t taken = data.size();
  if (accept >= 0) {
    // The allowance stops at 0 and cannot turn negative, which would mean unlimited: with 3 left,
    // 5 bytes are cut to 3 and the next call takes none.
    taken = std::min(taken, static_cast<std::size_t>(accept));
    accept -= static_cast<long>(taken);
  }
  bytes.append(data, 0, taken);
  return taken;
}

void OfflineConnection::Close() {
  closed = true;
  connected = false;
}

int OfflineConnection::Recv(char* buffer, int length) {
  // A negative length counts as 0, and 0 is also the result when nothing waits.
  std::size_t n = std::min(incoming.size(), static_cast<std::size_t>(std::max(length, 0)));
  if (chunk > 0) n = std::min(n, static_cast<std::size_t>(chunk));
  incoming.copy(buffer, n);
  incoming.erase(0, n);
  return static_cast<int>(n);
}

std::vector<std::string> OfflineConnection::Lines() const {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Data ending in CR LF adds no empty line at the end, but an empty line between two others is
  // kept.
  while (start < bytes.size()) {
    auto end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

void HeadlessView::ReleaseButtonControl(ButtonRec& button) {
  button.Control = nullptr;
}

}  // namespace tessel
