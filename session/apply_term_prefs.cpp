/*
 * Copies display settings once into a terminal model and returns, in a TermLook, the font,
 * background and print choice for the caller to apply. It keeps no link to the settings, so a
 * later change to them needs another call.
 */
#include "session/apply_term_prefs.h"

#include "core/pref_data.h"
#include "terminal/term_model.h"

namespace tessel {

TermLook ApplyTermPrefs(const PrefData& prefs, TermModel& term, bool printColor) {
  TermLook look;
  look.fontName = prefs.OutputFont;
  look.fontSize = prefs.OutputFontSize;
  look.fontStyle = prefs.OutputFontStyle;

  term.SetAnsi(prefs.AnsiColor);
  term.SetVt100(prefs.Vt102);
  term.SetTelnet(prefs.CharMode);
  term.SetMrTerm(prefs.MrTerm);
  term.SetEmulate(prefs.EmulateCodes);

  for (std::size_t i = 0; i < prefs.Foreground.size(); ++i)
    term.FgPalette()[i] = static_cast<std::uint32_t>(prefs.Foreground[i]);
  for (std::size_t i = 0; i < prefs.Background.size(); ++i)
    term.BgPalette()[i] = static_cast<std::uint32_t>(prefs.Background[i]);

  term.SetVertSpace(prefs.VertSpace);
  term.SetTextAttr(prefs.DefaultColor);
  term.SetDefColor(prefs.DefaultColor);
  term.SetHighlightAttr(prefs.HighlightColor);
  term.SetLockBackground(prefs.LockBackground);
  // Bits 4 to 6 of the default colour pick the entry: 0x1F gives 1, and 0x9F gives 1 too, since
  // the mask drops bit 7.
  look.backgroundColor = prefs.Background[(prefs.DefaultColor >> 4) & 7];

  term.SetWordWrap(prefs.WrapColumn);
  term.SetWrapIndent(prefs.WrapIndent);
  look.printColors = printColor;
  term.SetCursorOn(prefs.CharMode);
  term.SetEffects(prefs.BoldAttr, prefs.UnderAttr, prefs.BlinkAttr, prefs.RevAttr);
  // A negative percentage leaves the terminal's split as it was.
  if (prefs.SplitPercent >= 0) term.SetSplitPercent(prefs.SplitPercent);
  term.UpdateScrollPos();
  return look;
}

}  // namespace tessel
