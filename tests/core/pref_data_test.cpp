/*
 * Checks the settings object and its records without any file. A PrefData holds up to three
 * versions of its characters, colours and font: the ones in effect, the file's own and the
 * inherited ones. The tests follow how the constructor, SetDefaults, SetMoveChar and
 * ApplyOwnSettings move values between them. Further tests cover emptying the lists along with
 * their inherited counts, releasing button controls through the owner, and what copies of trigger
 * and button records keep. FakeOptions and FakeOwner stand in for the program options and the
 * owner.
 */
#include "core/pref_data.h"

#include <gtest/gtest.h>

#include "core/date_time.h"
#include "core/records.h"
#include "tests/core/settings_fakes.h"

namespace tessel {
namespace {

using test::FakeOptions;
using test::FakeOwner;

TEST(PrefDataDefaults, NewObjectHasTheDocumentedDefaults) {
  // Both arguments are null, so neither an owner nor an options source can influence the values;
  // what follows are the built-in defaults.
  PrefData p(nullptr, nullptr);
  // The palette is the arrangement with the regular colours bright.
  EXPECT_EQ(p.Foreground[0], 0x808080);
  // In Foreground the bright half comes first: entry 7 is 0xFFFFFF and entry 8 is black.
  // Background is not arranged that way, and its entry 7 is 0xC0C0C0.
  EXPECT_EQ(p.Foreground[7], 0xFFFFFF);
  EXPECT_EQ(p.Foreground[8], 0x000000);
  EXPECT_EQ(p.Foreground[12], 0x000080);
  EXPECT_EQ(p.Background[1], 0x800000);
  EXPECT_EQ(p.Background[7], 0xC0C0C0);
  EXPECT_EQ(p.GetSpecialChars(), "#;@!%.:~");

  EXPECT_EQ(p.SysVarValues[35], "\r");
  EXPECT_EQ(p.SysVarValues[36], "\x1b");
  // Apart from the two slots with fixed control characters, each slot must start empty; the index
  // is printed on failure.
  for (int i = 0; i < kSysVarSlotCount; ++i) {
    if (i == 35 || i == 36) continue;
    EXPECT_TRUE(p.SysVarValues[i].empty()) << i;
  }

  // The fields are widened to long so that integers of different sizes fit one table. The name is
  // printed with a failure, because all rows share the same check.
  struct IntCase {
    const char* name;
    long actual, expected;
  } ints[] = {
      {"Version", p.Version, 167},
      {"SpamLength", p.SpamLength, 1},
      {"WrapColumn", p.WrapColumn, -1},
      {"ReconnectDelay", p.ReconnectDelay, 10},
      {"RefreshLines", p.RefreshLines, 6},
      {"TickInterval", p.TickInterval, 60},
      {"LogSaveInterval", p.LogSaveInterval, 300},
      {"TickWarning", p.TickWarning, 5},
      {"StepTimeout", p.StepTimeout, 5000},
      {"ButtonBarPos", p.ButtonBarPos, 4},
      {"DblClickItem", p.DblClickItem, -1},
      {"WinTop", p.WinTop, -1},
      {"CrLfMode", p.CrLfMode, 1},
      {"SplitPercent", p.SplitPercent, 70},
      {"MapMode", p.MapMode, 3},
      {"SpareNumber", p.SpareNumber, 5},
      {"WrapIndent", p.WrapIndent, 3},
      {"GrabBarPos", p.GrabBarPos, 80},
      {"BoldAttr", p.BoldAttr, 3},
      {"UnderAttr", p.UnderAttr, 4},
      {"BlinkAttr", p.BlinkAttr, 5},
      {"RevAttr", p.RevAttr, 6},
      {"DefaultColor", p.DefaultColor, 10},
      {"InfoColor", p.InfoColor, 6},
      {"EchoColor", p.EchoColor, 3},
      {"HighlightColor", p.HighlightColor, 112},
      {"OutputFontSize", p.OutputFontSize, 10},
      {"MinLookup", p.MinLookup, 0},
      {"ConnectTimeout", p.ConnectTimeout, 0},
  };
  for (const auto& c : ints) EXPECT_EQ(c.actual, c.expected) << c.name;

  struct BoolCase {
    const char* name;
    bool actual;
  } trues[] = {
      {"EchoCommands", p.EchoCommands},
      {"AnsiColor", p.AnsiColor},
      {"ParseCommands", p.ParseCommands},
      {"AssignSyntax", p.AssignSyntax},
      {"Vt102", p.Vt102},
      {"EchoMessages", p.EchoMessages},
      {"TelnetOptions", p.TelnetOptions},
      {"EmulateCodes", p.EmulateCodes},
      {"SquareEval", p.SquareEval},
      {"AngleExpand", p.AngleExpand},
      {"RememberMenuItem", p.RememberMenuItem},
      {"AbortOnTimeout", p.AbortOnTimeout},
      {"MapLookFull", p.MapLookFull},
      {"AutoReconnect", p.AutoReconnect},
      {"GagPassword", p.GagPassword},
      {"LogCommands", p.LogCommands},
      {"LogAfterTriggers", p.LogAfterTriggers},
      {"CaptureCommands", p.CaptureCommands},
      {"StripDouble", p.StripDouble},
      {"MspOn", p.MspOn},
      {"ConnectTimer", p.ConnectTimer},
  };
  for (const auto& c : trues) EXPECT_TRUE(c.actual) << c.name;
  for (bool b : {p.UseOwnChars, p.UseOwnColors, p.UseOwnFont, p.SyntaxColors, p.MapperOn,
                 p.Modified, p.EchoTriggers, p.EraseCommand})
    EXPECT_FALSE(b);

  EXPECT_EQ(p.MapLookCom, "look");
  EXPECT_EQ(p.OutputFont, "Courier");
  for (const auto& order : p.MapParseOrder) {
    std::array<std::int16_t, 10> expected{1, 2, 3, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(order, expected);
  }
  // The own and inherited copies start equal to what is in effect.
  EXPECT_EQ(p.OwnColors, p.EffectiveColors());
  // All three versions begin the same, so switching the own settings on without editing them
  // changes nothing visible.
  EXPECT_EQ(p.InheritedColors, p.OwnColors);
  // 112 is also the default of HighlightColor above, which shows that the message colours have
  // slots in the same array as the palette.
  EXPECT_EQ(p.OwnColors[kColorSetHighlight], 112);
  EXPECT_EQ(p.OwnChars, kDefaultSpecialChars);
  EXPECT_EQ(p.TypedChars, kDefaultSpecialChars);
  EXPECT_EQ(p.OwnFont, "Courier");
  EXPECT_EQ(p.InheritedFontSize, 10);
}

TEST(PrefDataDefaults, ThreeOptionsComeFromTheProgramIni) {
  FakeOptions ini;
  // Keys are written as section/name. Each value is the opposite of the built-in default, where
  // ConnectTimer is on and the other two are off.
  ini.values = {
      {"Settings/Timer", "0"}, {"Settings/EchoTriggers", "1"}, {"Settings/EraseCommand", "1"}};
  PrefData p(nullptr, &ini);
  EXPECT_FALSE(p.ConnectTimer);
  EXPECT_TRUE(p.EchoTriggers);
  EXPECT_TRUE(p.EraseCommand);

  // The installed source serves objects made without one.
  SetProgramOptions(&ini);
  PrefData viaGlobal;
  // The source is uninstalled at once, because it is a local object that later tests must not
  // reach. The check below still holds, since viaGlobal read its options while it was constructed.
  SetProgramOptions(nullptr);
  EXPECT_FALSE(viaGlobal.ConnectTimer);
}

TEST(PrefDataDefaults, SetDefaultsStartsOver) {
  // The owner is declared before the settings so that it outlives them.
  FakeOwner owner;
  PrefData p(nullptr, nullptr);
  p.AddAlias("go");
  p.InheritedAliases = 1;
  p.SysVarValues[35] = "x";
  p.WrapColumn = 5;
  p.ComChar = '/';
  p.FileName = "a.mud";
  p.SetDefaults(&owner, nullptr);
  EXPECT_EQ(p.Owner, &owner);
  EXPECT_EQ(p.Aliases.Count(), 0);
  // The lookup by name has to be emptied together with the list, or "go" would still be found.
  EXPECT_EQ(p.FindAlias("go").pos, -1);
  EXPECT_EQ(p.InheritedAliases, 0);
  EXPECT_EQ(p.SysVarValues[35], "\r");
  EXPECT_EQ(p.WrapColumn, -1);
  EXPECT_EQ(p.ComChar, '#');
  EXPECT_TRUE(p.FileName.empty());
}

// A small x or a missing position means the default for that place, not the character it had
// before. For example "x$" gives "#$@!%.:~", where only the second character changes. Characters
// after the eighth are ignored, and a capital X is taken literally.
TEST(PrefDataSpecialChars, SetSpecialCharsTakesDefaultsForXAndMissingPositions) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"x$", "#$@!%.:~"},       {"", "#;@!%.:~"},         {"xxxxxxxx", "#;@!%.:~"},
      {"/|$", "/|$!%.:~"},      {"12345678", "12345678"}, {"123456789", "12345678"},
      {"xxxxxxxX", "#;@!%.:X"},
  };
  for (const auto& c : cases) {
    PrefData p(nullptr, nullptr);
    // Every position first gets a letter, so a place that was merely left alone could not pass for
    // one reset to its default.
    p.SetSpecialChars("abcdefgh");
    p.SetSpecialChars(c.text);
    EXPECT_EQ(p.GetSpecialChars(), c.expected) << c.text;
    // Only the characters in effect change; the own and the typed sets keep their defaults.
    EXPECT_EQ(p.OwnChars, kDefaultSpecialChars) << c.text;
    EXPECT_EQ(p.TypedChars, kDefaultSpecialChars) << c.text;
  }
}

TEST(PrefDataSpecialChars, SetMoveCharRenamesPathsAndKeepsThemFindable) {
  PrefData p(nullptr, nullptr);
  p.SetAlias(".north", ".4n", "");
  p.SetAlias(".home", ".3n2e", "");
  p.SetAlias("ne", ".ne", "");
  p.SetAlias("go", "north", "");
  // Only the character in effect is changed here, so OwnChars still has '@' at this place.
  // SetMoveChar has to copy the effective set before it turns UseOwnChars on, or '@' would come
  // back into use.
  p.VarChar = '$';  // an effective character that came from another file
  p.SetMoveChar('/');

  EXPECT_EQ(p.MoveChar, '/');
  EXPECT_EQ(p.OwnChars[kMoveChar], '/');
  // Stored with the new character, the paths only come back as paths when the
  // file's own characters are put into effect; and switching those on keeps
  // the other characters as they are now.
  EXPECT_TRUE(p.UseOwnChars);
  EXPECT_EQ(p.OwnChars[kVarChar], '$');

  // The lookup must follow the renaming, and it ignores case, as "/NORTH" shows.
  for (const char* name : {"/north", "/home", "/NORTH"}) {
    auto f = p.FindAlias(name);
    ASSERT_NE(f.item, nullptr) << name;
    EXPECT_EQ(f.item->Name[0], '/');
  }
  EXPECT_EQ(p.FindAlias(".north").pos, -1);
  EXPECT_EQ(p.FindAlias("/home").item->Value, "/3n2e");
  // A value is rewritten on its own account: this alias has a plain name, but its value began with
  // the old character. The value "north" below has no such prefix and stays.
  EXPECT_EQ(p.FindAlias("ne").item->Value, "/ne");
  EXPECT_EQ(p.FindAlias("go").item->Value, "north");

  // The same character again changes nothing more.
  p.SetMoveChar('/');
  EXPECT_EQ(p.FindAlias("/home").item->Value, "/3n2e");
}

TEST(PrefDataColors, ColorPairUsesTheOwnPalette) {
  PrefData p(nullptr, nullptr);
  // A byte of 0 is a case of its own and not a palette lookup: the first palette entry is 0x808080
  // by default, yet the answer is 0 with -16.
  EXPECT_EQ(p.ColorPair(0), (std::pair<ColorValue, ColorValue>{0, -16}));
  p.OwnColors[12] = 0x123456;
  p.OwnColors[kColorSetBackground + 1] = 0x654321;
  p.Foreground[12] = 0x111111;  // the effective palette is not what buttons use
  // The low four bits select the text colour and the next three the background: 0x1C gives entry
  // 12 and background 1. For 0x9C the upper half is 9, which without bit 7 is again 1.
  EXPECT_EQ(p.ColorPair(0x1C), (std::pair<ColorValue, ColorValue>{0x123456, 0x654321}));
  // Bit 7 of the byte (bold) does not reach the background index.
  EXPECT_EQ(p.ColorPair(0x9C).second, 0x654321);
}

TEST(PrefDataCopies, ApplyOwnSettingsFollowsTheThreeSwitches) {
  PrefData p(nullptr, nullptr);
  p.ComChar = '/';  // in effect from an earlier file
  p.OwnChars = {'$', ';', '@', '!', '%', '.', ':', kDisabledSpecialChar};
  p.Foreground[3] = 0x111111;
  p.OwnColors[3] = 0x222222;
  p.OwnColors[kColorSetInfo] = 0x1204;  // a message colour keeps its low byte
  p.OwnFont = "Fixed";
  p.OwnFontSize = 12;

  p.UseOwnChars = true;
  p.UseOwnColors = false;
  p.UseOwnFont = true;
  // The values in effect are first saved as the inherited ones, and only then do the own values
  // replace them, each group by its own switch. In the other order '/' would be lost and
  // InheritedChars would hold '$'.
  p.ApplyOwnSettings();
  EXPECT_EQ(p.InheritedChars[kComChar], '/');
  EXPECT_EQ(p.ComChar, '$');
  // The marker for a disabled character is carried over like any other value.
  EXPECT_EQ(p.QuoteChar, kDisabledSpecialChar);
  // Saving does not depend on the switch: the colours are remembered although the own ones are
  // off.
  EXPECT_EQ(p.InheritedColors[3], 0x111111);
  EXPECT_EQ(p.Foreground[3], 0x111111);
  EXPECT_EQ(p.InheritedFont, "Courier");
  EXPECT_EQ(p.OutputFont, "Fixed");
  EXPECT_EQ(p.OutputFontSize, 12);

  p.UseOwnColors = true;
  p.ApplyOwnSettings();
  EXPECT_EQ(p.Foreground[3], 0x222222);
  // 0x1204 cut to its low byte is 0x04.
  EXPECT_EQ(p.InfoColor, 0x04);
  // The first call left the palette alone, so 0x111111 was still in effect when this call saved
  // it.
  EXPECT_EQ(p.InheritedColors[3], 0x111111);
}

TEST(PrefDataLists, ResetListsEmptiesTheListsAndTheirInheritedCounts) {
  PrefData p(nullptr, nullptr);
  for (const char* n : {"a", "b", "c"}) p.SetAlias(n, "v", "");
  p.SetTrigger("x", "y", "");
  p.SetMacro(112, 0, "look");
  p.SetDirection('n', 's', "north", 0);
  p.AddTabWord("kick");
  // An inherited count covers the first entries of its list, so 3 means that all three aliases
  // came from elsewhere.
  p.InheritedAliases = 3;
  p.InheritedTriggers = 1;
  p.InheritedMacros = 1;
  p.InheritedDirections = 1;
  p.ResetLists();
  // Counts are not negative, so a sum of zero means that each of the lists is empty.
  EXPECT_EQ(p.Aliases.Count() + p.Triggers.Count() + p.MacroKeys.Count() + p.MacroCommands.Count() +
                p.TabWords.Count(),
            0);
  EXPECT_EQ(p.FindAlias("a").pos, -1);
  // An alias added afterwards is the session's own and gets stored.
  EXPECT_EQ(p.AddAlias("x"), 0);
  // Had the count stayed at 3, the new alias at position 0 would be taken for an inherited one.
  EXPECT_EQ(p.InheritedAliases, 0);
  EXPECT_EQ(p.InheritedTriggers, 0);
  EXPECT_EQ(p.InheritedMacros, 0);
  // Directions are not part of it.
  EXPECT_EQ(p.Directions.Count(), 1);
  EXPECT_EQ(p.InheritedDirections, 1);
}

// It adds nothing; the tests only need objects with addresses of their own to put into Control.
struct FakeControl : ButtonControl {};

// FreeAll asks the owner to release each control that is not null, so three buttons of which one
// has no control give two releases. The inner scope ends the settings while the owner and the
// controls still exist, so the destructor can be checked as well: it must not release a control
// twice.
TEST(PrefDataLists, FreeAllReleasesLiveButtonControlsThroughTheOwner) {
  FakeOwner owner;
  FakeControl c1, c2;
  {
    PrefData p(&owner, nullptr);
    // The casts give the list one element type, which the compiler could not deduce from
    // FakeControl pointers mixed with nullptr.
    for (ButtonControl* c : {static_cast<ButtonControl*>(&c1), static_cast<ButtonControl*>(nullptr),
                             static_cast<ButtonControl*>(&c2)}) {
      auto b = std::make_unique<ButtonRec>();
      b->Control = c;
      p.Buttons.Add(std::move(b));
    }
    p.FreeAll();
    ASSERT_EQ(owner.released.size(), 2u);
    EXPECT_EQ(p.Buttons.Count(), 0);
  }
  // Destroying the emptied object asks nothing more.
  EXPECT_EQ(owner.released.size(), 2u);
}

TEST(SettingsRecords, NewRecordsHaveTheirDefaults) {
  ButtonRec b;
  EXPECT_EQ(b.Width, 60);
  EXPECT_EQ(b.Height, 23);
  EXPECT_TRUE(b.AutoSize);
  EXPECT_TRUE(b.AutoPos);
  EXPECT_EQ(b.Margin, -1);
  WindowRec w;
  EXPECT_EQ(w.Top, -1);
  SoundRec s;
  EXPECT_TRUE(s.Enabled && s.Found);
  TriggerRec t;
  EXPECT_TRUE(t.Enabled && t.EnableOnLoad && t.OnNewline && t.TrigOnTrig);
  EXPECT_FALSE(t.IsAlarm || t.IsExpression || t.DisableOnLoad || t.OnPrompt || t.CaseSensitive ||
               t.Verbatim || t.IsColor || t.AutoLogin);
  EXPECT_EQ(t.Cache.Lines, -1);
  EXPECT_EQ(t.Cache.SkipTable[0], 0);
  // Created now: within a day of today.
  EXPECT_NEAR(t.Time, DateTimeNow(), 1.0);
}

// The number is a count of days in which 1 January of year 1 is day 1. 1 March of that year is 31
// + 28 + 1 = 60. In 2000, a leap year, 29 February lies between the last two dates, so they are 2
// apart.
TEST(SettingsRecords, DateTimeCountsDaysFromYearOne) {
  EXPECT_EQ(DateTimeFromDate(1, 1, 1), 1.0);
  EXPECT_EQ(DateTimeFromDate(1, 3, 1), 60.0);
  // The fixed points of files written by earlier versions.
  EXPECT_EQ(DateTimeFromDate(1899, 12, 30), 693594.0);
  EXPECT_EQ(DateTimeFromDate(1900, 1, 1), 693596.0);
  EXPECT_EQ(DateTimeFromDate(1970, 1, 1), 719163.0);
  EXPECT_EQ(DateTimeFromDate(2000, 3, 1) - DateTimeFromDate(2000, 2, 28), 2.0);
}

TEST(SettingsRecords, TriggerCopyKeepsTheCompiledPatternButNotTheSkipTable) {
  TriggerRec t;
  t.Pattern = "You hit *";
  t.Command = "kill";
  t.Class = "combat";
  t.Verbatim = true;
  t.Cache.Lines = 2;
  t.Cache.Literal = "You hit ";
  // A value other than zero, so that the zero in the copy at the end proves the table was left out
  // and not copied.
  t.Cache.SkipTable[0] = 9;
  t.Expanded = "You hit *";
  t.AutoLogin = true;
  t.Time = 5.5;
  auto copy = TriggerRec::CreateCopy(&t);
  EXPECT_EQ(copy->Pattern, "You hit *");
  EXPECT_EQ(copy->Class, "combat");
  EXPECT_TRUE(copy->Verbatim);
  EXPECT_EQ(copy->Cache.Lines, 2);
  EXPECT_EQ(copy->Cache.Literal, "You hit ");
  EXPECT_EQ(copy->Expanded, "You hit *");
  EXPECT_TRUE(copy->AutoLogin);
  EXPECT_EQ(copy->Time, 5.5);
  EXPECT_EQ(copy->Cache.SkipTable[0], 0);
}

// A control belongs to one button record. Assign takes over the contents and the pressed state but
// leaves the target's control in place, and with null it resets the contents to the defaults,
// again keeping the control. CreateCopy gives a button that is not pressed and has no control.
TEST(SettingsRecords, ButtonAssignAndCopyTreatTheControlAndDownState) {
  FakeControl mine, theirs;
  ButtonRec source;
  source.OnCaption = "On";
  source.Bitmap = "b.bmp";
  source.Width = 80;
  source.IsToggle = true;
  source.Down = true;
  source.Control = &theirs;

  ButtonRec b;
  b.Control = &mine;
  b.Assign(&source);
  EXPECT_EQ(b.OnCaption, "On");
  EXPECT_EQ(b.Bitmap, "b.bmp");
  EXPECT_EQ(b.Width, 80);
  EXPECT_TRUE(b.Down);
  EXPECT_EQ(b.Control, &mine);

  b.Assign(nullptr);
  EXPECT_TRUE(b.OnCaption.empty());
  EXPECT_EQ(b.Width, 60);
  EXPECT_FALSE(b.Down);
  EXPECT_EQ(b.Control, &mine);

  auto copy = ButtonRec::CreateCopy(&source);
  EXPECT_EQ(copy->OnCaption, "On");
  EXPECT_TRUE(copy->IsToggle);
  EXPECT_FALSE(copy->Down);
  EXPECT_EQ(copy->Control, nullptr);
}

}  // namespace
}  // namespace tessel
