#pragma once

// The colour dialogs without their windows: "Color Preferences" (a session's
// palette, message colours, ANSI attribute mapping and colour syntax, plus the
// program-wide status colour and frame background) and "Select ANSI Color"
// (one character attribute from a palette).

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "core/pref_data.h"

namespace tessel {

class PrefsHost;

// Picks a character attribute: foreground bits 0-3, background bits 4-6,
// bold 0x80, underline 0x100, blink 0x200, reverse 0x400.
class AnsiColorModel {
 public:
  static constexpr int kBold = 0x80;
  static constexpr int kUnderline = 0x100;
  static constexpr int kBlink = 0x200;
  static constexpr int kReverse = 0x400;

  // When shown: remembers the attribute for Cancel.
  void Show();
  void ClickForeground(int n);
  void ClickBackground(int n);
  void SetFlag(int bit, bool on);
  bool Flag(int bit) const { return (Attr & bit) != 0; }
  void Cancel() { Attr = SavedAttr; }
  // The sample's text and background colours.
  ColorValue SampleText() const { return Palette[Attr & 15]; }
  ColorValue SampleBack() const { return Palette[16 + ((Attr >> 4) & 7)]; }

  int Attr = 0;
  int SavedAttr = 0;
  // 16 foreground colours, then 8 background colours.
  std::array<ColorValue, 24> Palette{};
  // The group of bold, underline, blink and reverse check boxes.
  bool ShowOptions = true;
};

// The 24 colours of the standard table: foreground 0-15, background 0-7.
std::array<ColorValue, 24> StandardPalette();

class ColorPrefsModel {
 public:
  // The system colours in the order of their buttons' tags.
  enum SystemColor : int { kInfo = 0, kEcho, kDefault, kHighlight, kStatus };
  static constexpr int kSyntaxFields = kAnsiTableSize;
  static constexpr int kForeSyntax = 24, kBackSyntax = 25, kBothSyntax = 26, kResetSyntax = 27;

  // Fills the fields from the settings, the frame and "TESSEL.INI".
  void Load(const PrefData& prefs, PrefsHost& host);
  // OK: the fields into the settings, the frame and "TESSEL.INI"; the
  // session shows the result at once.
  void Store(PrefData& prefs, PrefsHost& host) const;

  // "Make regular colors Dim" and "Make regular colors Bright".
  void MakeDim();
  void MakeBright();
  // "Set colors to default" of the background page.
  void SetBackgroundDefaults();

  // What the colour picker of a system colour button starts from: the
  // session's own palette, or the standard one for the status colour.
  AnsiColorModel PickerFor(int tag) const;
  // The picker's choice for a system colour. The file's own colours come
  // into use, as they do on OK (and only then: Cancel keeps the settings).
  void SetSystemColor(int tag, int attr);
  std::uint8_t SystemAttr(int tag) const;
  // Text and background colour of a system colour's sample: from the panels,
  // or from the standard table for the status colour.
  std::pair<ColorValue, ColorValue> SampleColors(int tag) const;

  bool SyntaxEn = false;
  // "Use colors from Inherited settings file".
  bool UseColor = true;
  bool LockBack = false;
  std::array<ColorValue, 16> Color{};
  std::array<ColorValue, 8> Back{};
  std::uint8_t InfoAttr = 0;
  std::uint8_t DefaultAttr = 0;
  std::uint8_t EchoAttr = 0;
  std::uint8_t HighAttr = 0;
  std::uint8_t StatusAttr = 0;
  // FCode0..FCode15, BCode0..BCode7, then the foreground, background, both
  // and reset syntax.
  std::array<std::string, kSyntaxFields> Syntax;
  // The frame's window: a solid colour or a bitmap file.
  ColorValue BackColor = 0;
  std::string BackName;
  bool UseBitmap = true;
  // Bold, underline, blink and reverse: 0 disable, 1 highlight colour, 2
  // toggle bright/dim, 3 bold font, 4 underline, 5 blink, 6 reverse video.
  std::array<int, 4> Mapping{};
};

}  // namespace tessel
