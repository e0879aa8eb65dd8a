/*
 * Converts a command text to a list of lines and back, splits edit box text into lines, and swaps
 * special characters in texts. The functions are independent and keep no state.
 */
#include "dialogs/model/command_list.h"

namespace tessel {

std::vector<std::string> SplitCommandList(std::string_view text, char separator) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    line += c;
    if (c == separator) {
      lines.push_back(std::move(line));
      line.clear();
    }
  }
  // Empty text still gives one empty line. "a;b" gives "a;" and "b"; "a;" gives just "a;".
  if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
  return lines;
}

std::string JoinCommandList(const std::vector<std::string>& lines, char separator) {
  std::string out;
  for (const std::string& raw : lines) {
    std::string line;
    for (char c : raw) {
      if (c != '\r' && c != '\n') line += c;
    }
    if (line.empty()) continue;
    // {"a;", "", "b"} and {"a", "b"} both join to "a;b".
    if (!out.empty() && out.back() != separator) out += separator;
    out += line;
  }
  if (!out.empty() && out.back() == separator) out.pop_back();
  return out;
}

std::vector<std::string> TextLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      // CR LF is one line end; without the skip it would add an empty line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // A final line end adds no extra line, and empty text gives no lines.
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::string ReplaceFirst(std::string text, char from, char to) {
  auto at = text.find(from);
  if (at != std::string::npos) text[at] = to;
  return text;
}

std::string ReplaceEvery(std::string text, char from, char to) {
  for (char& c : text) {
    if (c == from) c = to;
  }
  return text;
}

}  // namespace tessel
