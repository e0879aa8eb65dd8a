/*
 * Turns a window number or the start of a window name into a list position, and an hour and minute
 * into clock text, using only the arguments.
 */
#include "frame/session_lookup.h"

namespace tessel {

namespace {

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

int FindSessionIndex(std::string_view text, const std::vector<std::string>& windowNames) {
  if (text.empty()) return -1;
  const int count = static_cast<int>(windowNames.size());
  if (text[0] >= '0' && text[0] <= '9') {
    // The leading digits; a number too long for any window list is out of range.
    long long n = 0;
    for (char c : text) {
      if (c < '0' || c > '9') break;
      n = n * 10 + (c - '0');
      // Stopping here also keeps n from overflowing on a long run of digits. With 3 windows "12"
      // ends here, while "2x" gives position 1.
      if (n > count) return -1;
    }
    return (n >= 1 && n <= count) ? static_cast<int>(n - 1) : -1;
  }
  for (int i = 0; i < count; ++i) {
    const std::string& name = windowNames[i];
    if (name.size() < text.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < text.size() && same; ++k) same = Lower(name[k]) == Lower(text[k]);
    if (same) return i;
  }
  return -1;
}

std::string ClockText(int hour, int minute) {
  // Hours 0 and 12 both leave 0 and show as 12; 13 shows as 1.
  int h = hour % 12;
  if (h == 0) h = 12;
  std::string text = std::to_string(h) + ":";
  if (minute < 10) text += '0';
  text += std::to_string(minute);
  text += hour < 12 ? 'a' : 'p';
  text += "   ";
  return text;
}

}  // namespace tessel
