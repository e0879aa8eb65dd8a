/*
 * Checks the models behind the colour, attribute and font preferences. A PrefsRig supplies the
 * session's PrefData, the program options and an INI store; a test loads a model from them,
 * changes its fields as the dialog would, and calls Store to carry the edit back. Until Store the
 * edit stays in the model, and some tests load a second model to prove the round trip.
 * AnsiColorModel, the attribute picker, works on its own between Show and Cancel.
 */
#include "dialogs/model/color_prefs.h"

#include <gtest/gtest.h>

#include <string>

#include "dialogs/model/font_prefs.h"
#include "tests/dialogs/prefs_rig.h"

namespace tessel {
namespace {

using test::PrefsRig;

// Own and inherited colours that differ everywhere.
void TwoPalettes(PrefData& p) {
  // Covers the foregrounds and the eight backgrounds behind them. Background 2 sits at index 18,
  // so it becomes 0x010101 * 19 = 0x131313 as an own colour and 0x100000 + 18 = 0x100012 as an
  // inherited one.
  for (int i = 0; i < kColorSetBackground + 8; ++i) {
    p.OwnColors[i] = 0x010101 * (i + 1);
    p.InheritedColors[i] = 0x100000 + i;
  }
  p.OwnColors[kColorSetDefault] = 0x17;
  p.InheritedColors[kColorSetDefault] = 0x07;
  p.OwnColors[kColorSetHighlight] = 0x70;
  p.InheritedColors[kColorSetHighlight] = 0x1F;
}

TEST(ColorPrefs, OkPutsTheOwnOrTheInheritedColoursIntoEffect) {
  for (const bool useInherited : {true, false}) {
    SCOPED_TRACE(useInherited ? "inherited" : "own");
    PrefsRig rig;
    TwoPalettes(rig.prefs);
    ColorPrefsModel m;
    m.Load(rig.prefs, rig);
    // UseColor means the inherited palette, so it is the opposite of UseOwnColors in the settings.
    m.UseColor = useInherited;
    m.Color[1] = 0x0000FF;  // a panel changed
    m.Store(rig.prefs, rig);
    // The panel is the file's own colour either way.
    EXPECT_EQ(rig.prefs.OwnColors[1], 0x0000FF);
    EXPECT_EQ(rig.prefs.UseOwnColors, !useInherited);
    EXPECT_EQ(rig.prefs.Foreground[1], useInherited ? 0x100001 : 0x0000FF);
    EXPECT_EQ(rig.prefs.Background[2], useInherited ? 0x100012 : 0x131313);
    EXPECT_EQ(rig.prefs.DefaultColor, useInherited ? 0x07 : 0x17);
    EXPECT_EQ(rig.prefs.HighlightColor, useInherited ? 0x1F : 0x70);
    EXPECT_TRUE(rig.prefs.Modified);
    // The session shows it at once.
    EXPECT_EQ(rig.calls.back(), "apply");
  }
}

TEST(ColorPrefs, ASystemColourSwitchesToOwnColoursOnlyWhenConfirmed) {
  PrefsRig rig;
  TwoPalettes(rig.prefs);
  ColorPrefsModel m;
  m.Load(rig.prefs, rig);
  ASSERT_TRUE(m.UseColor);
  // Picking a system colour ends the inheritance in the model. kBold is 0x80, which turns 0x1E
  // into 0x9E and still fits the low byte.
  m.SetSystemColor(ColorPrefsModel::kInfo, 0x1E | AnsiColorModel::kBold);
  EXPECT_FALSE(m.UseColor);     // unchecked at once
  EXPECT_EQ(m.InfoAttr, 0x9E);  // the low byte, bold bit and all
  // Cancel: the settings never saw the pick.
  EXPECT_FALSE(rig.prefs.UseOwnColors);
  EXPECT_FALSE(rig.prefs.Modified);
  m.Store(rig.prefs, rig);
  EXPECT_TRUE(rig.prefs.UseOwnColors);
  EXPECT_EQ(rig.prefs.InfoColor, 0x9E);
}

TEST(ColorPrefs, DimBrightAndBackgroundDefaults) {
  PrefsRig rig;
  TwoPalettes(rig.prefs);
  ColorPrefsModel m;
  m.Load(rig.prefs, rig);
  // Bright swaps the two halves of the standard table: panels 0 to 7 take entries 8 to 15 and the
  // other way round. MakeDim puts the table back in its plain order.
  m.MakeBright();
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(m.Color[i], kStandardColors[8 + i]);
    EXPECT_EQ(m.Color[8 + i], kStandardColors[i]);
  }
  m.MakeDim();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m.Color[i], kStandardColors[i]);
  m.LockBack = true;
  m.SetBackgroundDefaults();
  EXPECT_FALSE(m.LockBack);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(m.Back[i], kStandardColors[i]);
}

TEST(ColorPrefs, SamplesTakeThePanelsButStatusTakesTheStandardColours) {
  PrefsRig rig;
  TwoPalettes(rig.prefs);
  rig.options.StatColor = 0x1E;
  ColorPrefsModel m;
  m.Load(rig.prefs, rig);
  // An attribute holds the foreground in its low four bits and the background above them: 0x23 is
  // panel 3 on background 2, while the status colour 0x1E is standard colour 14 on standard colour
  // 1.
  m.InfoAttr = 0x23;
  EXPECT_EQ(m.SampleColors(ColorPrefsModel::kInfo), std::make_pair(m.Color[3], m.Back[2]));
  EXPECT_EQ(m.SampleColors(ColorPrefsModel::kStatus),
            std::make_pair(kStandardColors[14], kStandardColors[1]));
  // The status colour's picker offers the standard table, the others the
  // session's own palette; none shows the options.
  const AnsiColorModel status = m.PickerFor(ColorPrefsModel::kStatus);
  EXPECT_FALSE(status.ShowOptions);
  EXPECT_EQ(status.Palette, StandardPalette());
  EXPECT_EQ(status.Attr, 0x1E);
  const AnsiColorModel info = m.PickerFor(ColorPrefsModel::kInfo);
  EXPECT_EQ(info.Palette[5], m.Color[5]);
  // The picker's palette puts the backgrounds after the sixteen foregrounds, so background 5 is at
  // index 21.
  EXPECT_EQ(info.Palette[16 + 5], m.Back[5]);
}

TEST(ColorPrefs, SyntaxMappingAndWindowValuesComeBackAfterOk) {
  PrefsRig rig;
  rig.options.StatColor = 2;
  ColorPrefsModel m;
  m.Load(rig.prefs, rig);
  for (int i = 0; i < ColorPrefsModel::kSyntaxFields; ++i) m.Syntax[i] = "c" + std::to_string(i);
  m.SyntaxEn = true;
  m.LockBack = true;
  m.Mapping = {0, 2, 1, 6};
  m.StatusAttr = 0x4F;
  m.BackColor = 0x0000FF;  // red
  m.BackName = "/no/such/marble.bmp";
  m.UseBitmap = false;
  m.Store(rig.prefs, rig);
  EXPECT_EQ(rig.prefs.AnsiTable.Count(), 28);
  EXPECT_EQ(rig.prefs.AnsiTable.Get(24), "c24");  // the foreground syntax
  EXPECT_EQ(rig.prefs.BoldAttr, 0);
  EXPECT_EQ(rig.prefs.RevAttr, 6);
  EXPECT_EQ(rig.options.StatColor, 0x4F);
  // The INI file: the attribute, the bitmap name even when there is no such
  // file, the colour with red in the low byte, and the switch.
  EXPECT_EQ(rig.ini.ReadInteger("Settings", "StatColor", -1), 0x4F);
  EXPECT_EQ(rig.ini.ReadString("Settings", "Background", ""), "/no/such/marble.bmp");
  EXPECT_EQ(rig.ini.ReadString("Settings", "BackColor", ""), "255");
  EXPECT_FALSE(rig.ini.ReadBool("Settings", "UseBitmap", true));

  ColorPrefsModel again;
  again.Load(rig.prefs, rig);
  EXPECT_EQ(again.Syntax, m.Syntax);
  EXPECT_TRUE(again.SyntaxEn);
  EXPECT_TRUE(again.LockBack);
  EXPECT_EQ(again.Mapping, m.Mapping);
  EXPECT_EQ(again.StatusAttr, 0x4F);
  EXPECT_EQ(again.BackColor, 0x0000FF);
  EXPECT_EQ(again.BackName, m.BackName);
  EXPECT_FALSE(again.UseBitmap);
}

TEST(AnsiColor, PanelsAndFlagsSetTheirBitsAndCancelRestores) {
  // One user action and the whole attribute expected after it. The steps build on each other, so
  // an inserted or moved step changes the values that follow.
  struct Step {
    const char* what;
    void (*act)(AnsiColorModel&);
    int attr;
  };
  // The foreground is in bits 0 to 3 and the background in bits 4 to 6, then come bold 0x80,
  // underline 0x100, blink 0x200 and reverse 0x400. Background 6 takes 0x1C to 0x6C, and bold off
  // takes 0x7EC to 0x76C without touching the rest.
  const Step steps[] = {
      {"foreground 12", [](AnsiColorModel& m) { m.ClickForeground(12); }, 0x1C},
      {"background 6", [](AnsiColorModel& m) { m.ClickBackground(6); }, 0x6C},
      {"bold", [](AnsiColorModel& m) { m.SetFlag(AnsiColorModel::kBold, true); }, 0xEC},
      {"underline", [](AnsiColorModel& m) { m.SetFlag(AnsiColorModel::kUnderline, true); }, 0x1EC},
      {"blink", [](AnsiColorModel& m) { m.SetFlag(AnsiColorModel::kBlink, true); }, 0x3EC},
      {"reverse", [](AnsiColorModel& m) { m.SetFlag(AnsiColorModel::kReverse, true); }, 0x7EC},
      {"bold off", [](AnsiColorModel& m) { m.SetFlag(AnsiColorModel::kBold, false); }, 0x76C},
      {"foreground 0", [](AnsiColorModel& m) { m.ClickForeground(0); }, 0x760},
  };
  AnsiColorModel m;
  m.Palette = StandardPalette();
  m.Attr = 0x14;
  // Show comes after Attr is set, since the starting value 0x14 is what Cancel has to bring back.
  m.Show();
  for (const Step& s : steps) {
    s.act(m);
    EXPECT_EQ(m.Attr, s.attr) << s.what;
  }
  // Reverse is still set in 0x760, yet the sample's colours are not exchanged: the text is colour
  // 0 and the ground colour 6.
  EXPECT_EQ(m.SampleText(), kStandardColors[0]);
  EXPECT_EQ(m.SampleBack(), kStandardColors[6]);
  m.Cancel();
  EXPECT_EQ(m.Attr, 0x14);
}

TEST(FontPrefs, OkStoresTheOutputFontAndWritesTheProgramFonts) {
  for (const bool useInherited : {true, false}) {
    SCOPED_TRACE(useInherited ? "inherited" : "own");
    PrefsRig rig;
    rig.prefs.InheritedFont = "Old";
    rig.prefs.InheritedFontSize = 9;
    FontPrefsModel m;
    m.Load(&rig.prefs, rig);
    m.UseFont = useInherited;
    m.OutFont = {std::string(50, 'N'), 14, 1 | 2};
    m.VertSpace = 3;
    m.InFont = {"DejaVu Sans Mono", 12, 4};
    m.EditFont = {"DejaVu Serif", 11, 8};
    m.StatFont = {"DejaVu Sans", 8, 1};
    m.Store(&rig.prefs, rig);
    EXPECT_EQ(rig.prefs.OwnFont, std::string(40, 'N'));  // cut to 40
    EXPECT_EQ(rig.prefs.OwnFontSize, 14);
    EXPECT_EQ(rig.prefs.OwnFontStyle, 3);
    EXPECT_EQ(rig.prefs.VertSpace, 3);
    EXPECT_EQ(rig.prefs.UseOwnFont, !useInherited);
    // The own font is stored in both passes, but the font in effect follows the switch, so the
    // inherited pass shows Old at size 9.
    EXPECT_EQ(rig.prefs.OutputFont, useInherited ? "Old" : std::string(40, 'N'));
    EXPECT_EQ(rig.prefs.OutputFontSize, useInherited ? 9 : 14);
    // Sizes as decimal text, styles as integers.
    EXPECT_NE(rig.IniText().find("Fontsize=12"), std::string::npos);
    EXPECT_EQ(rig.ini.ReadString("Settings", "Fontname", ""), "DejaVu Sans Mono");
    EXPECT_EQ(rig.ini.ReadInteger("Settings", "Fontstyle", -1), 4);
    EXPECT_EQ(rig.ini.ReadString("Settings", "EditFontname", ""), "DejaVu Serif");
    EXPECT_EQ(rig.ini.ReadInteger("Settings", "EditFontstyle", -1), 8);
    EXPECT_EQ(rig.ini.ReadString("Settings", "StatFontsize", ""), "8");
    EXPECT_EQ(rig.options.InputFont, m.InFont);
    EXPECT_EQ(rig.options.StatFont, m.StatFont);

    FontPrefsModel again;
    again.Load(&rig.prefs, rig);
    EXPECT_EQ(again.UseFont, useInherited);
    EXPECT_EQ(again.VertSpace, 3);
    // OutFont is loaded from the own font, so size 14 returns even in the pass where the inherited
    // size 9 is in effect.
    EXPECT_EQ(again.OutFont.size, 14);
  }

  // Without a session only the program's fonts are edited.
  PrefsRig rig;
  rig.session = false;
  FontPrefsModel m;
  // Null settings stand for no session; Load and Store have to cope with them and still handle the
  // program fonts through the rig's options and INI store.
  m.Load(nullptr, rig);
  EXPECT_FALSE(m.HasSession);
  m.InFont.size = 13;
  m.Store(nullptr, rig);
  EXPECT_EQ(rig.ini.ReadString("Settings", "Fontsize", ""), "13");
  EXPECT_EQ(rig.options.InputFont.size, 13);
}

}  // namespace
}  // namespace tessel
