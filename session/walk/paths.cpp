/*
 * Edits, reverses and checks path texts with the string itself as the only state: each change
 * reads the count beside a letter, adjusts it and writes it back. Adding at either end folds a
 * repeated letter into its count, and the two pops take such counts down one step at a time. Only
 * reversal reads the path into a list of steps, because it must visit them from the end.
 */
#include "session/walk/paths.h"

#include <vector>

namespace tessel {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The count written by the digits text[from, to); 1 for none.
int CountOf(std::string_view text, std::size_t from, std::size_t to) {
  if (from == to) return 1;
  int count = 0;
  for (std::size_t i = from; i < to; ++i) {
    count = count * 10 + (text[i] - '0');
    // Stopping here also keeps a long run of digits from overflowing the int: "1000" returns 99 at
    // its third digit.
    if (count > kMaxStepCount) return kMaxStepCount;
  }
  return count < 1 ? 1 : count;
}

std::string CountText(int count) {
  return count > 1 ? std::to_string(count) : std::string();
}

// Start of the digit run that ends just before index end.
std::size_t DigitsBefore(std::string_view text, std::size_t end) {
  std::size_t start = end;
  while (start > 0 && IsDigit(text[start - 1])) --start;
  return start;
}

struct Step {
  int count;
  char letter;
};

std::vector<Step> ReadSteps(std::string_view path) {
  std::vector<Step> steps;
  std::size_t i = 0;
  while (i < path.size()) {
    std::size_t digits = i;
    while (i < path.size() && IsDigit(path[i])) ++i;
    if (i == path.size()) break;  // a count without a letter
    steps.push_back({CountOf(path, digits, i), path[i]});
    ++i;
  }
  return steps;
}

}  // namespace

void AppendStep(std::string& path, char letter) {
  // A digit as letter would be read as part of a count. The changes below lengthen the text by at
  // most one character ("n" to "2n", "9n" to "10n"), so this one test keeps the limit.
  if (letter == 0 || IsDigit(letter) || path.size() >= kPathMax) return;
  if (path.empty() || path.back() != letter) {
    path += letter;
    return;
  }
  const std::size_t last = path.size() - 1;
  const std::size_t digits = DigitsBefore(path, last);
  const int count = CountOf(path, digits, last);
  if (count >= kMaxStepCount) {
    path += letter;
    return;
  }
  path.replace(digits, last - digits, std::to_string(count + 1));
}

void PrependStep(std::string& path, char letter) {
  if (letter == 0 || IsDigit(letter) || path.size() >= kPathMax) return;
  std::size_t digits = 0;
  while (digits < path.size() && IsDigit(path[digits])) ++digits;
  if (digits == path.size() || path[digits] != letter) {
    path.insert(path.begin(), letter);
    return;
  }
  const int count = CountOf(path, 0, digits);
  if (count >= kMaxStepCount) {
    path.insert(path.begin(), letter);
    return;
  }
  path.replace(0, digits, std::to_string(count + 1));
}

char PopFirstStep(std::string& path) {
  std::size_t digits = 0;
  while (digits < path.size() && IsDigit(path[digits])) ++digits;
  // Only digits are left, so there is no step; clearing them lets a loop that runs until the path
  // is empty finish.
  if (digits == path.size()) {
    path.clear();
    return 0;
  }
  const char letter = path[digits];
  const int count = CountOf(path, 0, digits);
  if (count <= 1)
    path.erase(0, digits + 1);
  else
    path.replace(0, digits, CountText(count - 1));
  return letter;
}

// Digits that no letter follows are dropped first, so "3n2e5" returns e and leaves "3ne".
char PopLastStep(std::string& path) {
  while (!path.empty() && IsDigit(path.back())) path.pop_back();
  if (path.empty()) return 0;
  const std::size_t last = path.size() - 1;
  const char letter = path[last];
  const std::size_t digits = DigitsBefore(path, last);
  const int count = CountOf(path, digits, last);
  if (count <= 1)
    path.erase(digits);
  else
    path.replace(digits, last - digits, CountText(count - 1));
  return letter;
}

std::string ReversePath(std::string_view path, const PrefData& settings) {
  std::vector<Step> steps = ReadSteps(path);
  std::string reversed;
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    int pos = settings.FindDirection(it->letter);
    if (pos < 0) continue;
    char back = settings.GetDirection(pos).reverse;
    if (back == 0 || back == ' ' || IsDigit(back)) continue;
    std::string step = CountText(it->count) + back;
    // Stops between whole steps, so that no count loses its letter at the limit; what is kept
    // retraces the end of the path.
    if (reversed.size() + step.size() > kPathMax) break;
    reversed += step;
  }
  return reversed;
}

bool IsWalkablePath(std::string_view path, const PrefData& settings) {
  if (!path.empty() && IsDigit(path.back())) return false;
  for (char c : path) {
    if (IsDigit(c) || c == settings.MoveChar) continue;
    if (settings.FindDirection(c) < 0) return false;
  }
  return true;
}

std::string StepCommand(const DirectionInfo& direction) {
  // Without a "|", find gives npos and substr returns the whole field.
  return direction.commands.substr(0, direction.commands.find('|'));
}

}  // namespace tessel
