/*
 * Checks how stored font settings become a QFont: the style number is a set of bits, and a family
 * that is not installed is replaced. The second test also follows the values through
 * ApplyTermPrefs into a real terminal.
 */
#include "frame/setting_font.h"

#include <gtest/gtest.h>

#include "core/pref_data.h"
#include "frame/term_prefs.h"
#include "terminal/view/tterm.h"

namespace tessel {
namespace {

TEST(SettingFont, StyleBitsAndSize) {
  struct Case {
    int style;
    // Bits 1, 2, 4 and 8 stand for bold, italic, underline and strikeout, so 15 sets all four.
    bool bold, italic, underline, strikeOut;
  } cases[] = {
      {0, false, false, false, false}, {1, true, false, false, false},
      {2, false, true, false, false},  {4, false, false, true, false},
      {8, false, false, false, true},  {15, true, true, true, true},
  };
  for (const Case& c : cases) {
    const QFont f = StyledFont(QStringLiteral("DejaVu Sans Mono"), 13, c.style);
    EXPECT_EQ(f.bold(), c.bold) << c.style;
    EXPECT_EQ(f.italic(), c.italic) << c.style;
    EXPECT_EQ(f.underline(), c.underline) << c.style;
    EXPECT_EQ(f.strikeOut(), c.strikeOut) << c.style;
    EXPECT_EQ(f.pointSize(), 13);
    EXPECT_EQ(f.styleHint(), QFont::TypeWriter);
  }
}

TEST(SettingFont, AFamilyThisMachineLacksBecomesTheFixedPitchOne) {
  // These checks need DejaVu Sans Mono installed, as it is both the known family and the expected
  // replacement.
  EXPECT_EQ(InstalledFamily("DejaVu Sans Mono"), QStringLiteral("DejaVu Sans Mono"));
  EXPECT_EQ(InstalledFamily("No Such Font Anywhere"), QStringLiteral("DejaVu Sans Mono"));
  EXPECT_EQ(InstalledFamily(""), QStringLiteral("DejaVu Sans Mono"));

  // The output window takes the settings' font so; a size of 0 is 10.
  PrefData prefs;
  prefs.OutputFont = "No Such Font Anywhere";
  prefs.OutputFontSize = 0;
  // Bold plus strikeout, so italic must stay off below.
  prefs.OutputFontStyle = 1 | 8;
  TTerm terminal;
  ApplyTermPrefs(prefs, terminal, false);
  EXPECT_EQ(terminal.font().family(), QStringLiteral("DejaVu Sans Mono"));
  EXPECT_EQ(terminal.font().pointSize(), 10);
  EXPECT_TRUE(terminal.font().bold());
  EXPECT_TRUE(terminal.font().strikeOut());
  EXPECT_FALSE(terminal.font().italic());
}

}  // namespace
}  // namespace tessel
