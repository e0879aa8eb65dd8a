#include "frame/term_prefs.h"

#include <QFontDatabase>

#include "core/pref_data.h"
#include "platform/cp1252.h"
#include "session/apply_term_prefs.h"
#include "terminal/view/tterm.h"

namespace tessel {

void ApplyTermPrefs(const PrefData& s, TTerm& terminal, bool printBlackWhite) {
  // The widget recomputes its rows when the spacing changes, so it is told
  // before the model takes the rest of the settings.
  if (terminal.Model().VertSpace() != s.VertSpace) terminal.SetVertSpace(s.VertSpace);
  const TermLook look = ApplyTermPrefs(s, terminal.Model(), !printBlackWhite);

  // A font this machine lacks (the old default "Courier" among them) shows
  // in the fixed-pitch font every installation has.
  QString family = Cp1252ToQString(look.fontName);
  if (family.isEmpty() || !QFontDatabase::hasFamily(family))
    family = QStringLiteral("DejaVu Sans Mono");
  QFont f(family);
  f.setStyleHint(QFont::TypeWriter);
  f.setPointSize(look.fontSize > 0 ? look.fontSize : 10);
  f.setBold(look.fontStyle & 1);
  f.setItalic(look.fontStyle & 2);
  f.setUnderline(look.fontStyle & 4);
  f.setStrikeOut(look.fontStyle & 8);
  if (terminal.font() != f) terminal.setFont(f);
  terminal.SetMonochromePrint(!look.printColors);
  terminal.update();
}

}  // namespace tessel
