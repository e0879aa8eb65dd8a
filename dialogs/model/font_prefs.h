#pragma once

// "Font Settings" without its window: a session's output font and line
// spacing, and the program-wide fonts of the input line, the command editor
// and the status window.

#include "dialogs/model/prefs_host.h"

namespace tessel {

class PrefData;

class FontPrefsModel {
 public:
  static constexpr int kMaxFontName = 40;
  static constexpr int kMinVertSpace = -99;
  static constexpr int kMaxVertSpace = 99;

  // Fills the fields from the session's settings (none: the output font is
  // not offered) and the frame.
  void Load(const PrefData* prefs, PrefsHost& host);
  // OK: the output font into the settings, the other three into the INI file
  // and the frame; the session shows its new font at once.
  void Store(PrefData* prefs, PrefsHost& host) const;

  bool HasSession = false;
  FontChoice OutFont;
  int VertSpace = 0;
  FontChoice InFont;
  FontChoice EditFont;
  FontChoice StatFont;
  // "Use Output font from Inherited settings file".
  bool UseFont = true;
};

}  // namespace tessel
