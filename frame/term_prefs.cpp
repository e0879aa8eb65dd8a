#include "frame/term_prefs.h"

#include <QFontDatabase>

#include "core/pref_data.h"
#include "platform/cp1252.h"
#include "terminal/view/tterm.h"

namespace tessel {

void ApplyTermPrefs(const PrefData& s, TTerm& terminal, bool printBlackWhite) {
  // A font this machine lacks (the old default "Courier" among them) shows
  // in the fixed-pitch font every installation has.
  QString family = Cp1252ToQString(s.OutputFont);
  if (family.isEmpty() || !QFontDatabase::hasFamily(family))
    family = QStringLiteral("DejaVu Sans Mono");
  QFont f(family);
  f.setStyleHint(QFont::TypeWriter);
  f.setPointSize(s.OutputFontSize > 0 ? s.OutputFontSize : 10);
  f.setBold(s.OutputFontStyle & 1);
  f.setItalic(s.OutputFontStyle & 2);
  f.setUnderline(s.OutputFontStyle & 4);
  f.setStrikeOut(s.OutputFontStyle & 8);
  if (terminal.font() != f) terminal.setFont(f);

  TermModel& m = terminal.Model();
  m.SetAnsi(s.AnsiColor);
  m.SetVt100(s.Vt102);
  m.SetTelnet(s.CharMode);
  m.SetMrTerm(s.MrTerm);
  m.SetEmulate(s.EmulateCodes);
  for (int i = 0; i < 16; ++i) m.FgPalette()[i] = static_cast<std::uint32_t>(s.Foreground[i]);
  for (int i = 0; i < 8; ++i) m.BgPalette()[i] = static_cast<std::uint32_t>(s.Background[i]);
  if (m.VertSpace() != s.VertSpace) terminal.SetVertSpace(s.VertSpace);
  m.SetTextAttr(s.DefaultColor);
  m.SetDefColor(s.DefaultColor);
  m.SetHighlightAttr(s.HighlightColor);
  m.SetLockBackground(s.LockBackground);
  m.SetWordWrap(s.WrapColumn);
  m.SetWrapIndent(s.WrapIndent);
  terminal.SetMonochromePrint(printBlackWhite);
  m.SetCursorOn(s.CharMode);
  m.SetEffects(s.BoldAttr, s.UnderAttr, s.BlinkAttr, s.RevAttr);
  if (s.SplitPercent >= 0) m.SetSplitPercent(s.SplitPercent);
  terminal.update();
}

}  // namespace tessel
