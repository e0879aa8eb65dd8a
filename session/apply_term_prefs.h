#pragma once

// A session's display settings, put into a terminal. The terminal model
// takes the switches, colours, wrap and split; what only the widget that
// paints it can use (the font, the window's background colour and whether
// printing keeps the colours) comes back for the window to apply.

#include <cstdint>
#include <string>

namespace tessel {

class PrefData;
class TermModel;

struct TermLook {
  std::string fontName;
  int fontSize = 10;
  int fontStyle = 0;
  // The palette entry behind the default colour's background.
  std::int32_t backgroundColor = 0;
  bool printColors = true;
};

// printColor: the frame's option to print in colour.
TermLook ApplyTermPrefs(const PrefData& prefs, TermModel& term, bool printColor);

}  // namespace tessel
