/*
 * Searches the scroll-back one line at a time for a text, ignoring case. The start is first
 * brought into the buffer, then each line is scanned from the current column towards its end or
 * its beginning. The start column is itself tried, so repeating a search from a hit finds that hit
 * again.
 */
#include "terminal/term_search.h"

#include <algorithm>
#include <string>

#include "core/strings.h"

namespace tessel {

namespace {

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::optional<TermPos> FindInHistory(const TermHistory& history, TermPos start, bool forward,
                                     std::string_view text, bool wholeWord) {
  std::string needle(text.substr(0, 255));
  for (char& c : needle) c = UpperChar(c);
  int count = history.Count();
  if (needle.empty() || count == 0) return std::nullopt;
  int n = static_cast<int>(needle.size());

  TermPos p = start;
  if (p.line < 0) p = forward ? TermPos{0, 0} : TermPos{kEndOfLine, count - 1};
  if (p.line >= count) {
    if (forward) return std::nullopt;
    p = {kEndOfLine, count - 1};
  }
  if (p.col < 0 || p.col > history.Line(p.line).TextLength()) {
    p.col = history.Line(p.line).TextLength();
  }

  auto matchesAt = [&](std::string_view line, int col) {
    if (col + n > static_cast<int>(line.size())) return false;  // a hit stays in one line
    for (int i = 0; i < n; ++i) {
      if (UpperChar(line[col + i]) != needle[i]) return false;
    }
    // Only the character before counts: a whole-word search for "cat" refuses "bobcat" but accepts
    // "cats".
    return !(wholeWord && col > 0 && IsLetter(line[col - 1]));
  };

  while (p.line >= 0 && p.line < count) {
    const TermLine& t = history.Line(p.line);
    std::string_view line = t.Text().substr(0, static_cast<std::size_t>(t.TextLength()));
    int len = static_cast<int>(line.size());
    if (forward) {
      for (int c = std::max(0, p.col); c + n <= len; ++c) {
        if (matchesAt(line, c)) return TermPos{c, p.line};
      }
      p = {0, p.line + 1};
    } else {
      // The last column where the text still fits: 7 for 3 characters in a line of 10. A shorter
      // line gives a negative column and is skipped.
      for (int c = std::min(p.col, len - n); c >= 0; --c) {
        if (matchesAt(line, c)) return TermPos{c, p.line};
      }
      if (p.line == 0) break;
      p = {history.Line(p.line - 1).TextLength(), p.line - 1};
    }
  }
  return std::nullopt;
}

}  // namespace tessel
