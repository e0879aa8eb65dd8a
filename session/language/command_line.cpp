#include "session/language/command_line.h"

#include <utility>

namespace tessel {

namespace {

char GroupCloser(char c) {
  switch (c) {
    case '\'':
      return '\'';
    case '"':
      return '"';
    case '(':
      return ')';
    case '[':
      return ']';
    case '{':
      return '}';
    default:
      return 0;
  }
}

// From the opening character at p, the index just past the character that
// closes its group; npos when the text ends first.
std::size_t GroupEnd(std::string_view text, std::size_t p) {
  const char open = text[p];
  const char close = GroupCloser(open);
  int depth = 1;
  for (std::size_t q = p + 1; q < text.size(); ++q) {
    // For quotes the closing test comes first, so a quote always closes.
    if (text[q] == close) {
      if (--depth == 0) return q + 1;
    } else if (text[q] == open) {
      ++depth;
    }
  }
  return std::string_view::npos;
}

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

namespace {

// The word at or after the 1-based position, as NextWord finds it: where it
// starts and ends (0-based), and the position after the blanks that follow.
struct WordScan {
  std::size_t start;
  std::size_t end;
  std::size_t next;
};

WordScan ScanWord(std::string_view text, int position, char sepChar) {
  std::size_t p = position < 1 ? 0 : static_cast<std::size_t>(position - 1);
  while (p < text.size() && text[p] == ' ') ++p;
  const std::size_t start = p;
  while (p < text.size()) {
    const char c = text[p];
    if (c == ' ' || c == sepChar) break;
    if (GroupCloser(c) != 0) {
      std::size_t end = GroupEnd(text, p);
      // Unclosed: scanning goes on just after the opener, an ordinary
      // character now.
      p = end == std::string_view::npos ? p + 1 : end;
      continue;
    }
    ++p;
  }
  const std::size_t end = p;
  while (p < text.size() && text[p] == ' ') ++p;
  return {start, end, p};
}

}  // namespace

std::string_view NextWordView(std::string_view text, int& position, char sepChar,
                              WordBounds* bounds) {
  const WordScan word = ScanWord(text, position, sepChar);
  if (bounds) {
    bounds->start = static_cast<int>(word.start) + 1;
    bounds->end = static_cast<int>(word.end) + 1;
  }
  position = static_cast<int>(word.next) + 1;
  return text.substr(word.start, word.end - word.start);
}

std::string NextWord(std::string_view text, int& position, char sepChar, WordBounds* bounds) {
  return std::string(NextWordView(text, position, sepChar, bounds));
}

bool IsSplitChar(char c, const SpecialChars& chars) {
  if (c == ' ' || c == '"' || c == '\'' || c == '<' || c == '[' || c == '{') return true;
  if ((c >= '0' && c <= '9') || IsAsciiLetter(c)) return true;
  for (int i = 0; i < kSpecialCharCount; ++i)
    if (i != kSepChar && chars[static_cast<std::size_t>(i)] == c) return true;
  return false;
}

std::size_t FindCommandEnd(std::string& line, const SpecialChars& chars) {
  const char sep = chars[kSepChar];
  std::size_t pos = 0;
  while (pos < line.size()) {
    const std::size_t next = ScanWord(line, static_cast<int>(pos) + 1, sep).next;
    if (next >= line.size()) return line.size();
    if (line[next] != sep) {
      // NextWord always moves past a character that is neither a blank nor
      // the separator; this only guards the loop.
      pos = next > pos ? next : pos + 1;
      continue;
    }
    if (next + 1 < line.size() && line[next + 1] == sep) {
      line.erase(next, 1);  // a doubled separator is a literal one
      pos = next + 1;
    } else if (next == 0) {
      pos = 1;  // a separator in the first position does not split
    } else if (next + 1 < line.size() && !IsSplitChar(line[next + 1], chars)) {
      pos = next + 1;
    } else {
      return next;
    }
  }
  return line.size();
}

std::string TakeFirstCommand(std::string& line, const SpecialChars& chars,
                             std::string* afterSeparator) {
  std::size_t end = FindCommandEnd(line, chars);
  if (end == line.size()) {
    // The whole line is one command: it is handed over as it stands.
    if (afterSeparator) afterSeparator->clear();
    std::string command = std::move(line);
    line.clear();
    return command;
  }
  std::string command = line.substr(0, end);
  std::size_t restStart = end + 1;
  if (afterSeparator) afterSeparator->assign(line, restStart, std::string::npos);
  std::size_t firstKept = line.find_first_not_of(' ', restStart);
  line.erase(0, firstKept == std::string::npos ? line.size() : firstKept);
  return command;
}

}  // namespace tessel
