/*
 * Carries colour settings between the stored preferences and the editable fields of two dialog
 * models. ColorPrefsModel::Load copies the session's settings, the frame options and the ini
 * values into the fields, the edits change only those fields, and Store writes them back and
 * refreshes an open session. For a single system colour, PickerFor hands an attribute and a
 * 24-entry palette to an AnsiColorModel, and SetSystemColor takes the chosen attribute back.
 */
#include "dialogs/model/color_prefs.h"

#include "dialogs/model/prefs_host.h"
#include "platform/ini_file.h"

namespace tessel {

void AnsiColorModel::Show() {
  // Cancel restores this value, so Show has to run before editing starts; otherwise Cancel brings
  // back an older attribute, or 0.
  SavedAttr = Attr;
}

void AnsiColorModel::ClickForeground(int n) {
  Attr = (Attr & ~0x0F) | (n & 0x0F);
}

void AnsiColorModel::ClickBackground(int n) {
  // Only bits 4-6 are replaced: with Attr 0xC7 and n = 1, clearing gives 0x87 and the result is
  // 0x97, so foreground and bold survive.
  Attr = (Attr & ~0x70) | ((n & 7) << 4);
}

void AnsiColorModel::SetFlag(int bit, bool on) {
  Attr = on ? (Attr | bit) : (Attr & ~bit);
}

std::array<ColorValue, 24> StandardPalette() {
  std::array<ColorValue, 24> p{};
  for (int i = 0; i < 16; ++i) p[i] = kStandardColors[i];
  // The backgrounds repeat the first eight foregrounds, so slot 16 equals slot 0.
  // AnsiColorModel::SampleBack relies on this offset of 16.
  for (int i = 0; i < 8; ++i) p[16 + i] = kStandardColors[i];
  return p;
}

void ColorPrefsModel::Load(const PrefData& prefs, PrefsHost& host) {
  SyntaxEn = prefs.SyntaxColors;
  // The field means the inherited colours are used, the opposite of the stored flag; Store inverts
  // it again.
  UseColor = !prefs.UseOwnColors;
  LockBack = prefs.LockBackground;
  for (int i = 0; i < 16; ++i) Color[i] = prefs.OwnColors[i];
  for (int i = 0; i < 8; ++i) Back[i] = prefs.OwnColors[kColorSetBackground + i];
  // The system colours share the OwnColors array with the palette but hold attributes, not colour
  // values. Only the low byte is kept, so flags from 0x100 up are dropped.
  DefaultAttr = static_cast<std::uint8_t>(prefs.OwnColors[kColorSetDefault] & 0xFF);
  InfoAttr = static_cast<std::uint8_t>(prefs.OwnColors[kColorSetInfo] & 0xFF);
  EchoAttr = static_cast<std::uint8_t>(prefs.OwnColors[kColorSetEcho] & 0xFF);
  HighAttr = static_cast<std::uint8_t>(prefs.OwnColors[kColorSetHighlight] & 0xFF);
  const FrameOptions options = host.Options();
  StatusAttr = static_cast<std::uint8_t>(options.StatColor & 0xFF);
  for (int i = 0; i < kSyntaxFields; ++i) Syntax[i] = prefs.AnsiTable.Get(i);
  const IniFile& ini = host.Ini();
  // The ini entry wins; the frame's present colour serves only when there is none.
  BackColor = ini.ReadInteger("Settings", "BackColor", options.BackColor);
  BackName = ini.ReadString("Settings", "Background", "");
  UseBitmap = ini.ReadBool("Settings", "UseBitmap", true);
  Mapping = {prefs.BoldAttr, prefs.UnderAttr, prefs.BlinkAttr, prefs.RevAttr};
}

void ColorPrefsModel::Store(PrefData& prefs, PrefsHost& host) const {
  prefs.Modified = true;
  prefs.UseOwnColors = !UseColor;
  prefs.LockBackground = LockBack;
  prefs.SyntaxColors = SyntaxEn;
  for (int i = 0; i < 16; ++i) prefs.OwnColors[i] = Color[i];
  for (int i = 0; i < 8; ++i) prefs.OwnColors[kColorSetBackground + i] = Back[i];
  prefs.OwnColors[kColorSetDefault] = DefaultAttr;
  prefs.OwnColors[kColorSetInfo] = InfoAttr;
  prefs.OwnColors[kColorSetEcho] = EchoAttr;
  prefs.OwnColors[kColorSetHighlight] = HighAttr;
  // Has to follow the assignments above, because it hands on the OwnColors array they fill.
  prefs.SetEffectiveColors(prefs.UseOwnColors ? prefs.OwnColors : prefs.InheritedColors);

  // A table read from an older file may be short; it is always written whole.
  PStrings table;
  for (const std::string& field : Syntax) table.Add(field);
  prefs.AnsiTable = table;

  // Starts from the frame's present options, so that setting them back changes nothing but the
  // status colour.
  FrameOptions options = host.Options();
  options.StatColor = StatusAttr;
  IniFile& ini = host.Ini();
  ini.WriteInteger("Settings", "StatColor", StatusAttr);
  ini.WriteString("Settings", "Background", BackName);
  ini.WriteInteger("Settings", "BackColor", BackColor);
  ini.WriteBool("Settings", "UseBitmap", UseBitmap);
  host.SetOptions(options);

  prefs.BoldAttr = static_cast<std::int16_t>(Mapping[0]);
  prefs.UnderAttr = static_cast<std::int16_t>(Mapping[1]);
  prefs.BlinkAttr = static_cast<std::int16_t>(Mapping[2]);
  prefs.RevAttr = static_cast<std::int16_t>(Mapping[3]);

  // Comes last, so that the session is refreshed from settings that are already complete.
  if (host.HasSession()) host.ApplySessionSettings();
}

void ColorPrefsModel::MakeDim() {
  for (int i = 0; i < 16; ++i) Color[i] = kStandardColors[i];
}

void ColorPrefsModel::MakeBright() {
  // Swaps the two halves of the table: Color[1] gets standard colour 9 and Color[9] gets standard
  // colour 1.
  for (int i = 0; i < 16; ++i) Color[i] = kStandardColors[(i + 8) % 16];
}

void ColorPrefsModel::SetBackgroundDefaults() {
  LockBack = false;
  for (int i = 0; i < 8; ++i) Back[i] = kStandardColors[i];
}

AnsiColorModel ColorPrefsModel::PickerFor(int tag) const {
  AnsiColorModel picker;
  // A system colour is kept in one byte, so underline, blink and reverse could not be stored by
  // SetSystemColor.
  picker.ShowOptions = false;
  if (tag == kStatus) {
    picker.Palette = StandardPalette();
  } else {
    for (int i = 0; i < 16; ++i) picker.Palette[i] = Color[i];
    for (int i = 0; i < 8; ++i) picker.Palette[16 + i] = Back[i];
  }
  picker.Attr = SystemAttr(tag);
  return picker;
}

std::uint8_t ColorPrefsModel::SystemAttr(int tag) const {
  switch (tag) {
    case kInfo:
      return InfoAttr;
    case kEcho:
      return EchoAttr;
    case kDefault:
      return DefaultAttr;
    case kHighlight:
      return HighAttr;
    // Takes kStatus and any unknown tag; SetSystemColor falls back the same way, so reading and
    // writing agree.
    default:
      return StatusAttr;
  }
}

void ColorPrefsModel::SetSystemColor(int tag, int attr) {
  const auto value = static_cast<std::uint8_t>(attr & 0xFF);
  switch (tag) {
    case kInfo:
      InfoAttr = value;
      break;
    case kEcho:
      EchoAttr = value;
      break;
    case kDefault:
      DefaultAttr = value;
      break;
    case kHighlight:
      HighAttr = value;
      break;
    default:
      StatusAttr = value;
      break;
  }
  UseColor = false;
}

std::pair<ColorValue, ColorValue> ColorPrefsModel::SampleColors(int tag) const {
  const std::uint8_t attr = SystemAttr(tag);
  // Attribute 0x97 gives text colour 7 and background 1; bit 7 has no part in the sample. The
  // choice of table matches PickerFor, so sample and picker show the same colours.
  if (tag == kStatus) return {kStandardColors[attr & 15], kStandardColors[(attr >> 4) & 7]};
  return {Color[attr & 15], Back[(attr >> 4) & 7]};
}

}  // namespace tessel
