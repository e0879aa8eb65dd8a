#include "frame/term_prefs.h"

#include "core/pref_data.h"
#include "frame/setting_font.h"
#include "session/apply_term_prefs.h"
#include "terminal/view/tterm.h"

namespace tessel {

void ApplyTermPrefs(const PrefData& s, TTerm& terminal, bool printBlackWhite) {
  // The widget recomputes its rows when the spacing changes, so it is told
  // before the model takes the rest of the settings.
  if (terminal.Model().VertSpace() != s.VertSpace) terminal.SetVertSpace(s.VertSpace);
  const TermLook look = ApplyTermPrefs(s, terminal.Model(), !printBlackWhite);

  const QFont f = StyledFont(InstalledFamily(look.fontName), look.fontSize > 0 ? look.fontSize : 10,
                             look.fontStyle);
  if (terminal.font() != f) terminal.setFont(f);
  terminal.SetMonochromePrint(!look.printColors);
  terminal.update();
}

}  // namespace tessel
