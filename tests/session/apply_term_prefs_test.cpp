/*
 * Fills a PrefData with values chosen for the test, applies it to a TermModel and checks where
 * each one ends up. Settings the model holds are read back from term; font, print colours and
 * background colour come back in the returned TermLook.
 */
#include "session/apply_term_prefs.h"

#include <gtest/gtest.h>

#include "core/pref_data.h"
#include "core/program_options.h"
#include "terminal/term_model.h"

namespace tessel {
namespace {

TEST(ApplyTermPrefs, EverySettingReachesTheTerminal) {
  PrefData prefs(nullptr, CurrentProgramOptions());
  prefs.OutputFont = "DejaVu Sans Mono";
  prefs.OutputFontSize = 13;
  prefs.OutputFontStyle = 2;
  prefs.AnsiColor = false;
  prefs.Vt102 = false;
  prefs.CharMode = true;
  prefs.MrTerm = true;
  prefs.EmulateCodes = false;
  // Each palette slot gets its own value, so a shifted or swapped copy shows: Foreground[15] is
  // 0x10F and Background[7] is 0x207.
  for (std::size_t i = 0; i < 16; ++i) prefs.Foreground[i] = static_cast<ColorValue>(0x100 + i);
  for (std::size_t i = 0; i < 8; ++i) prefs.Background[i] = static_cast<ColorValue>(0x200 + i);
  prefs.VertSpace = 2;
  prefs.DefaultColor = 0x5A;  // background 5
  prefs.HighlightColor = 0x71;
  prefs.LockBackground = true;
  prefs.WrapColumn = 72;
  prefs.WrapIndent = 6;
  prefs.BoldAttr = 1;
  prefs.UnderAttr = 2;
  prefs.BlinkAttr = 0;
  prefs.RevAttr = 4;
  prefs.SplitPercent = 40;

  TermModel term;
  const TermLook look = ApplyTermPrefs(prefs, term, false);
  EXPECT_EQ(look.fontName, "DejaVu Sans Mono");
  EXPECT_EQ(look.fontSize, 13);
  EXPECT_EQ(look.fontStyle, 2);
  EXPECT_FALSE(look.printColors);
  // The high digit of 0x5A picks Background[5], which is 0x205.
  EXPECT_EQ(look.backgroundColor, 0x205);
  EXPECT_FALSE(term.Ansi());
  EXPECT_FALSE(term.Vt100());
  EXPECT_TRUE(term.Telnet());
  EXPECT_TRUE(term.MrTerm());
  EXPECT_FALSE(term.Emulate());
  EXPECT_EQ(term.FgPalette()[15], 0x10Fu);
  EXPECT_EQ(term.BgPalette()[7], 0x207u);
  EXPECT_EQ(term.VertSpace(), 2);
  EXPECT_EQ(term.TextAttr(), 0x5A);
  EXPECT_EQ(term.DefColor(), 0x5A);
  EXPECT_EQ(term.HighlightAttr(), 0x71);
  EXPECT_TRUE(term.LockBackground());
  EXPECT_EQ(term.WordWrap(), 72);
  EXPECT_EQ(term.WrapIndent(), 6);
  EXPECT_TRUE(term.CursorOn());
  // The order is bold, underline, blink, reverse.
  EXPECT_EQ(term.Effects(), (std::array<int, 4>{1, 2, 0, 4}));
  EXPECT_EQ(term.SplitPercent(), 40);

  // A negative split share leaves the terminal's own.
  prefs.SplitPercent = -1;
  // printColors follows the third argument, false above and true here.
  EXPECT_TRUE(ApplyTermPrefs(prefs, term, true).printColors);
  EXPECT_EQ(term.SplitPercent(), 40);
}

}  // namespace
}  // namespace tessel
