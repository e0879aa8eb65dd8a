/*
 * Moves font choices between the dialog's fields and the places that keep them: the session's
 * settings for the output font, the INI file and the frame's options for the other three. Load
 * fills the fields and Store writes them back. Without a session's settings both skip the output
 * part.
 */
#include "dialogs/model/font_prefs.h"

#include <algorithm>
#include <string>

#include "core/pref_data.h"
#include "platform/ini_file.h"

namespace tessel {

namespace {

void WriteFont(IniFile& ini, const std::string& prefix, const FontChoice& font) {
  ini.WriteString("Settings", prefix + "Fontname", font.name);
  ini.WriteString("Settings", prefix + "Fontsize", std::to_string(font.size));
  ini.WriteInteger("Settings", prefix + "Fontstyle", font.style);
}

}  // namespace

void FontPrefsModel::Load(const PrefData* prefs, PrefsHost& host) {
  HasSession = prefs != nullptr;
  if (prefs) {
    OutFont = {prefs->OwnFont, prefs->OwnFontSize, prefs->OwnFontStyle};
    VertSpace = prefs->VertSpace;
    UseFont = !prefs->UseOwnFont;
  }
  const FrameOptions options = host.Options();
  EditFont = options.EditFont;
  StatFont = options.StatFont;
  InFont = options.InputFont;
}

void FontPrefsModel::Store(PrefData* prefs, PrefsHost& host) const {
  if (prefs) {
    prefs->Modified = true;
    prefs->UseOwnFont = !UseFont;
    // The name is cut to 40 characters, the style keeps its four low bits, and a spacing of 120
    // becomes 99.
    prefs->OwnFont = OutFont.name.substr(0, kMaxFontName);
    prefs->OwnFontSize = static_cast<std::int16_t>(OutFont.size);
    prefs->OwnFontStyle = static_cast<std::uint8_t>(OutFont.style & 0x0F);
    prefs->VertSpace =
        static_cast<std::int16_t>(std::clamp(VertSpace, kMinVertSpace, kMaxVertSpace));
  }
  IniFile& ini = host.Ini();
  WriteFont(ini, "", InFont);
  WriteFont(ini, "Edit", EditFont);
  WriteFont(ini, "Stat", StatFont);
  // Starting from the frame's current options keeps the ones not edited here.
  FrameOptions options = host.Options();
  options.InputFont = InFont;
  options.EditFont = EditFont;
  options.StatFont = StatFont;
  if (prefs) {
    // The font in effect follows the UseOwnFont just stored, and must be set before
    // ApplySessionSettings is called.
    if (prefs->UseOwnFont) {
      prefs->OutputFont = prefs->OwnFont;
      prefs->OutputFontSize = prefs->OwnFontSize;
      prefs->OutputFontStyle = prefs->OwnFontStyle;
    } else {
      prefs->OutputFont = prefs->InheritedFont;
      prefs->OutputFontSize = prefs->InheritedFontSize;
      prefs->OutputFontStyle = prefs->InheritedFontStyle;
    }
    if (host.HasSession()) host.ApplySessionSettings();
  }
  host.SetOptions(options);
}

}  // namespace tessel
