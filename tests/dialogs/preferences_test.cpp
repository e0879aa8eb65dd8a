/*
 * Checks that the preferences dialog's model carries values both ways between its controls and the
 * places that keep them. The usual path is Load from a PrefsRig, a change to the model's fields,
 * Store back into the same rig, and then a look at the settings, INI values, frame options or
 * recorded calls. Many tests then Load a second model from that rig, which proves the value came
 * from storage and not from the first model. Load has to come before Store, because Store writes
 * the whole set of controls and not just the changed one. The later tests cover rules that join
 * several values: wrapping, special characters and the entries named after them, folders, window
 * memory and ranges.
 */
#include "dialogs/model/preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/dialogs/prefs_rig.h"

namespace tessel {
namespace {

using test::PrefsRig;

// A control's value goes to its place (a settings field, an INI key, a frame
// option) and comes back into the control when the dialog opens again. Each
// row changes one control on a fresh program, so a control stored into the
// wrong place fails its own row.
struct BoolRow {
  const char* control;
  // A pointer to member lets one loop drive all the check boxes through m.*row.field.
  bool PreferencesModel::*field;
  // The place the value must reach; each gives the stored value.
  std::function<bool(const PrefsRig&)> stored;
};

bool Ini(const PrefsRig& r, const char* section, const char* key) {
  // Read with both fallbacks: a missing key fails one of the two checks.
  const bool a = r.ini.ReadBool(section, key, false);
  const bool b = r.ini.ReadBool(section, key, true);
  // With the key missing, a is false and b is true, so this fails whichever value the caller hopes
  // for. It is an EXPECT because ASSERT can't be used in a function that returns a value.
  EXPECT_EQ(a, b) << key << " not written";
  return a;
}

TEST(Preferences, EveryCheckBoxReachesItsPlaceAndComesBack) {
  using M = PreferencesModel;
  const std::vector<BoolRow> rows = {
      // Command parser.
      {"ShowTrigger", &M::ShowTrigger,
       [](const PrefsRig& r) {
         // A setting kept in two places is compared here between them, and the returned value is
         // then compared with the changed control. Together the two checks pin both places to the
         // new value.
         EXPECT_EQ(Ini(r, "Settings", "EchoTriggers"), r.prefs.EchoTriggers);
         return r.prefs.EchoTriggers;
       }},
      {"Echo", &M::Echo, [](const PrefsRig& r) { return r.prefs.EchoCommands; }},
      {"EchoInfo", &M::EchoInfo, [](const PrefsRig& r) { return r.prefs.EchoMessages; }},
      {"CapCom", &M::CapCom, [](const PrefsRig& r) { return r.prefs.CaptureCommands; }},
      {"GagPass", &M::GagPass, [](const PrefsRig& r) { return r.prefs.GagPassword; }},
      {"DoSquare", &M::DoSquare, [](const PrefsRig& r) { return r.prefs.SquareEval; }},
      {"DoCurly", &M::DoCurly, [](const PrefsRig& r) { return r.prefs.AngleExpand; }},
      {"DoAssign", &M::DoAssign, [](const PrefsRig& r) { return r.prefs.AssignSyntax; }},
      {"StripQuotes", &M::StripQuotes, [](const PrefsRig& r) { return r.prefs.StripSingle; }},
      {"StripDouble", &M::StripDouble, [](const PrefsRig& r) { return r.prefs.StripDouble; }},
      {"DoExpand", &M::DoExpand, [](const PrefsRig& r) { return r.prefs.ExpandVars; }},
      // Emulation.
      {"ANSI", &M::ANSI, [](const PrefsRig& r) { return r.prefs.AnsiColor; }},
      {"DoVt", &M::DoVt, [](const PrefsRig& r) { return r.prefs.Vt102; }},
      {"MrTerm", &M::MrTerm, [](const PrefsRig& r) { return r.prefs.MrTerm; }},
      {"DoOption", &M::DoOption, [](const PrefsRig& r) { return r.prefs.TelnetOptions; }},
      {"DoTelnet", &M::DoTelnet, [](const PrefsRig& r) { return r.prefs.CharMode; }},
      {"DoEmulate", &M::DoEmulate, [](const PrefsRig& r) { return r.prefs.EmulateCodes; }},
      // Logging.
      {"LogCom", &M::LogCom, [](const PrefsRig& r) { return r.prefs.LogCommands; }},
      {"LogGag", &M::LogGag, [](const PrefsRig& r) { return r.prefs.LogAfterTriggers; }},
      {"LogAnsi", &M::LogAnsi, [](const PrefsRig& r) { return r.prefs.LogAnsi; }},
      // User interface.
      {"AutoClear", &M::AutoClear,
       [](const PrefsRig& r) {
         EXPECT_EQ(Ini(r, "Settings", "EraseCommand"), r.prefs.EraseCommand);
         return r.prefs.EraseCommand;
       }},
      // Written "Speedbuttons", read "SpeedButtons": one key to the INI file.
      {"SpeedButtons", &M::SpeedButtons,
       [](const PrefsRig& r) {
         EXPECT_EQ(Ini(r, "Settings", "SpeedButtons"), r.options.ToolBar);
         return r.options.ToolBar;
       }},
      {"HelpHint", &M::HelpHint,
       [](const PrefsRig& r) {
         EXPECT_EQ(Ini(r, "Settings", "Hints"), r.options.Hints);
         return r.options.Hints;
       }},
      {"ShowClock", &M::ShowClock,
       [](const PrefsRig& r) {
         EXPECT_EQ(Ini(r, "Settings", "Clock"), r.options.Clock);
         return r.options.Clock;
       }},
      {"WinTabs", &M::WinTabs,
       [](const PrefsRig& r) {
         EXPECT_EQ(Ini(r, "Settings", "WindowTabs"), r.options.WindowTabs);
         return r.options.WindowTabs;
       }},
      {"NumLock", &M::NumLock,
       [](const PrefsRig& r) {
         EXPECT_EQ(Ini(r, "Settings", "NumLock"), r.options.NumLock);
         return r.options.NumLock;
       }},
      {"AutoSave", &M::AutoSave,
       [](const PrefsRig& r) {
         EXPECT_EQ(Ini(r, "Settings", "Autosave"), r.options.Autosave);
         return r.options.Autosave;
       }},
      {"DoBackup", &M::DoBackup,
       [](const PrefsRig& r) {
         EXPECT_EQ(Ini(r, "Settings", "Backup"), r.options.Backup);
         return r.options.Backup;
       }},
      // Connection.
      {"AutoRecon", &M::AutoRecon, [](const PrefsRig& r) { return r.prefs.AutoReconnect; }},
      {"Timer", &M::Timer,
       [](const PrefsRig& r) {
         EXPECT_EQ(Ini(r, "Settings", "Timer"), r.prefs.ConnectTimer);
         return r.prefs.ConnectTimer;
       }},
  };
  for (const BoolRow& row : rows) {
    SCOPED_TRACE(row.control);
    PrefsRig rig;
    // The frame's options as the INI file has them, as at start.
    PreferencesModel m;
    m.Load(rig.prefs, rig);
    // The new value is the opposite of what was loaded, so a row can't pass merely because the
    // default already matched.
    const bool changed = !(m.*row.field);
    m.*row.field = changed;
    m.Store(rig.prefs, rig);
    EXPECT_EQ(row.stored(rig), changed);
    // A second model has no memory of the first, so the value it shows must have come through the
    // rig.
    PreferencesModel again;
    again.Load(rig.prefs, rig);
    EXPECT_EQ(again.*row.field, changed);
  }
}

// The numbers: what the control shows, what is stored, and where.
struct IntRow {
  const char* control;
  int PreferencesModel::*field;
  // This is the number as the control shows it, and the next field is the number as the settings
  // keep it. They differ for LogSave, where 3 minutes are stored as 180 seconds.
  int value;
  int stored;
  std::function<int(const PrefsRig&)> place;
};

TEST(Preferences, EveryNumberAndTextReachesItsPlaceAndComesBack) {
  using M = PreferencesModel;
  // Most rows use the same number on both sides. The braces in int{...} compile only where the
  // conversion to int can't lose a value.
  const std::vector<IntRow> rows = {
      // Minutes on the page, seconds in the settings.
      {"LogSave", &M::LogSave, 3, 180, [](const PrefsRig& r) { return r.prefs.LogSaveInterval; }},
      {"WrapInd", &M::WrapInd, 7, 7, [](const PrefsRig& r) { return int{r.prefs.WrapIndent}; }},
      {"Scroll", &M::Scroll, 12, 12, [](const PrefsRig& r) { return int{r.prefs.RefreshLines}; }},
      {"HistSize", &M::HistSize, 55, 55,
       [](const PrefsRig& r) {
         // The fallback of -1 differs from the expected number, so a missing key fails the check.
         EXPECT_EQ(r.ini.ReadInteger("Settings", "History", -1), 55);
         return r.options.HistorySize;
       }},
      {"TickTimer", &M::TickTimer, 90, 90, [](const PrefsRig& r) { return r.prefs.TickInterval; }},
      {"SpamCount", &M::SpamCount, 4, 4, [](const PrefsRig& r) { return int{r.prefs.SpamCount}; }},
      {"SpamLen", &M::SpamLen, 3, 3, [](const PrefsRig& r) { return int{r.prefs.SpamLength}; }},
      {"MinLookup", &M::MinLookup, 2, 2, [](const PrefsRig& r) { return int{r.prefs.MinLookup}; }},
      {"MaxLookup", &M::MaxLookup, 30, 30,
       [](const PrefsRig& r) { return int{r.prefs.MaxLookup}; }},
      {"LookupInc", &M::LookupInc, 4, 4, [](const PrefsRig& r) { return int{r.prefs.LookupInc}; }},
      {"ConnTime", &M::ConnTime, 45, 45,
       [](const PrefsRig& r) { return int{r.prefs.ReconnectDelay}; }},
      {"ConnTimer", &M::ConnTimer, 20, 20,
       [](const PrefsRig& r) { return int{r.prefs.ConnectTimeout}; }},
      // The line limits reach the INI file, the frame and the session's terminal.
      {"MainMax", &M::MainMax, 2000, 2000,
       [](const PrefsRig& r) {
         // One control feeds three places, and each is checked: the INI key, the limit handed to
         // the session, and the frame's option that is returned to the loop.
         EXPECT_EQ(r.ini.ReadInteger("Memory", "MainLines", -1), 2000);
         EXPECT_EQ(r.lineLimit, 2000);
         return r.options.MainLines;
       }},
      {"ChildMax", &M::ChildMax, 300, 300,
       [](const PrefsRig& r) {
         EXPECT_EQ(r.ini.ReadInteger("Memory", "ChildLines", -1), 300);
         return r.options.ChildLines;
       }},
      {"EditMax", &M::EditMax, 16384, 16384,
       [](const PrefsRig& r) {
         EXPECT_EQ(r.ini.ReadInteger("Memory", "EditLines", -1), 16384);
         return r.options.EditLines;
       }},
  };
  for (const IntRow& row : rows) {
    SCOPED_TRACE(row.control);
    PrefsRig rig;
    PreferencesModel m;
    m.Load(rig.prefs, rig);
    // If the loaded value already equalled the new one, the row would pass even with a Store that
    // did nothing. ASSERT ends the whole test, so a changed default shows up here first.
    ASSERT_NE(m.*row.field, row.value) << "the row must change the value";
    m.*row.field = row.value;
    m.Store(rig.prefs, rig);
    EXPECT_EQ(row.place(rig), row.stored);
    PreferencesModel again;
    again.Load(rig.prefs, rig);
    EXPECT_EQ(again.*row.field, row.value);
  }

  // The spam command (at most 80 characters) and the line-end mode.
  PrefsRig rig;
  PreferencesModel m;
  m.Load(rig.prefs, rig);
  EXPECT_FALSE(m.CR);  // new settings end lines with LF
  // 100 characters go in and 80 must come out, both in the settings and in the reopened dialog.
  m.SpamCom = std::string(100, 'x');
  m.CR = true;
  m.Store(rig.prefs, rig);
  EXPECT_EQ(rig.prefs.SpamCommand, std::string(80, 'x'));
  // The mode runs opposite to the check box: checked stores 0 and unchecked stores 1. Both
  // directions are tested, as either one alone could be a leftover value.
  EXPECT_EQ(rig.prefs.CrLfMode, 0);
  PreferencesModel again;
  again.Load(rig.prefs, rig);
  EXPECT_EQ(again.SpamCom, std::string(80, 'x'));
  EXPECT_TRUE(again.CR);
  again.CR = false;
  again.Store(rig.prefs, rig);
  EXPECT_EQ(rig.prefs.CrLfMode, 1);
}

// Three controls share one stored number: 0 means no wrapping, -1 means the window's width, and a
// positive number is the column itself. Automatic wrapping therefore counts only while Word Wrap
// is checked, and the column can be edited only when wrapping is on and not automatic.
TEST(Preferences, WrapControlsGiveTheWrapColumnAndBack) {
  struct Case {
    bool wrap, autoWrap;
    int col;
    int stored;
    bool colEnabled, autoEnabled;
  };
  const Case cases[] = {
      {false, false, 40, 0, false, false},  // unchecked Word Wrap: 0 whatever the column shows
      {false, true, 40, 0, false, false},
      {true, true, 40, -1, false, true},  // the window's width
      {true, false, 40, 40, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.wrap << c.autoWrap);
    PrefsRig rig;
    PreferencesModel m;
    m.Load(rig.prefs, rig);
    m.Wrap = c.wrap;
    m.AutoWrap = c.autoWrap;
    // The column is 40 in each case, so the first three show that it is ignored when the check
    // boxes decide the result.
    m.WrapCol = c.col;
    EXPECT_EQ(m.WrapColEnabled(), c.colEnabled);
    EXPECT_EQ(m.AutoWrapEnabled(), c.autoEnabled);
    m.Store(rig.prefs, rig);
    EXPECT_EQ(rig.prefs.WrapColumn, c.stored);
    PreferencesModel again;
    again.Load(rig.prefs, rig);
    EXPECT_EQ(again.Wrap, c.stored != 0);
    EXPECT_EQ(again.AutoWrap, c.stored == -1);
    // Neither 0 nor -1 holds a column, so there is nothing to compare for those cases.
    if (c.stored > 0) {
      EXPECT_EQ(again.WrapCol, c.stored);
    }
  }
}

// UseChar checked means the inherited characters are in effect, the reverse of UseOwnChars. The
// settings keep three things apart: the own characters, the characters last typed, and the ones in
// effect.
TEST(Preferences, SpecialCharactersOwnActiveAndTyped) {
  PrefsRig rig;
  rig.prefs.InheritedChars = {'#', ';', '$', '!', '%', '.', ':', '~'};
  PreferencesModel m;
  m.Load(rig.prefs, rig);
  EXPECT_TRUE(m.UseChar);
  m.UseChar = false;
  // Focus unchecked, history emptied, command changed.
  m.CharEnabled[kFocusChar] = false;
  m.CharEdit[kHistChar] = "";
  m.CharEdit[kComChar] = "/";
  m.Store(rig.prefs, rig);
  EXPECT_TRUE(rig.prefs.UseOwnChars);
  EXPECT_EQ(rig.prefs.OwnChars[kFocusChar], kDisabledSpecialChar);
  EXPECT_EQ(rig.prefs.OwnChars[kHistChar], kDisabledSpecialChar);
  EXPECT_EQ(rig.prefs.OwnChars[kComChar], '/');
  // With the own characters chosen, the ones in effect must follow in the same Store, including a
  // disabled one.
  EXPECT_EQ(rig.prefs.FocusChar, kDisabledSpecialChar);
  EXPECT_EQ(rig.prefs.ComChar, '/');
  // The typed focus character is kept while it is disabled; an empty edit
  // leaves the last typed one.
  EXPECT_EQ(rig.prefs.TypedChars[kFocusChar], ':');
  EXPECT_EQ(rig.prefs.TypedChars[kHistChar], '!');

  PreferencesModel again;
  again.Load(rig.prefs, rig);
  EXPECT_FALSE(again.CharEnabled[kFocusChar]);
  EXPECT_EQ(again.CharEdit[kFocusChar], ":");
  EXPECT_FALSE(again.CharEnabled[kHistChar]);
  // The edit was stored empty but comes back showing "!", with its check box cleared.
  EXPECT_EQ(again.CharEdit[kHistChar], "!");
  EXPECT_EQ(again.CharEdit[kComChar], "/");
  EXPECT_FALSE(again.UseChar);

  // The inherited characters in effect; the own ones stay for editing.
  again.UseChar = true;
  again.Store(rig.prefs, rig);
  EXPECT_FALSE(rig.prefs.UseOwnChars);
  EXPECT_EQ(rig.prefs.ComChar, '#');
  EXPECT_EQ(rig.prefs.VarChar, '$');
  EXPECT_EQ(rig.prefs.OwnChars[kComChar], '/');

  // Restoring also checks the boxes again: focus and history were both disabled before this call.
  // It works on the dialog's fields, with no Store needed for them to show.
  again.RestoreDefaultChars();
  for (int i = 0; i < kSpecialCharCount; ++i) {
    EXPECT_TRUE(again.CharEnabled[i]);
    EXPECT_EQ(again.CharEdit[i], std::string(1, kDefaultSpecialChars[i]));
  }
}

// Entries are found by their first character, so changing that character would cut them off from
// their use unless Store renames them along with it.
TEST(Preferences, NewMovementAndVariableCharactersRenameTheirEntries) {
  PrefsRig rig;
  PrefData& p = rig.prefs;
  p.SetAlias("@hp", "100", "");
  // This counts entries from the front of the list, so "@hp" has to be added first to be the
  // inherited one.
  p.InheritedAliases = 1;  // the first entry came from the inherited file
  p.SetAlias(".home", ".3n2e", "");
  p.SetAlias("@mana", "50", "");
  p.SetAlias("go", "north", "");
  PreferencesModel m;
  m.Load(p, rig);
  // The own characters must be in effect for the new ones to count; with UseChar checked the
  // entries keep their names.
  m.UseChar = false;
  m.CharEdit[kMoveChar] = "/";
  m.CharEdit[kVarChar] = "$";
  m.Store(p, rig);
  EXPECT_EQ(p.MoveChar, '/');
  EXPECT_EQ(p.VarChar, '$');
  ASSERT_NE(p.FindAlias("/home").item, nullptr);
  // The movement entry changes in both name and value, from ".home" with ".3n2e" to "/home" with
  // "/3n2e". ASSERT on the line before guards the pointer used here.
  EXPECT_EQ(p.FindAlias("/home").item->Value, "/3n2e");
  EXPECT_EQ(p.FindAlias(".home").item, nullptr);
  // Only the file's own variables follow; the inherited one keeps its name.
  EXPECT_NE(p.FindAlias("$mana").item, nullptr);
  EXPECT_NE(p.FindAlias("@hp").item, nullptr);
  EXPECT_EQ(p.FindAlias("$hp").item, nullptr);
  // An entry that starts with neither of the changed characters is left alone.
  EXPECT_NE(p.FindAlias("go").item, nullptr);
  // The own characters stay as the dialog set them.
  EXPECT_TRUE(p.UseOwnChars);
  EXPECT_EQ(p.OwnChars[kMoveChar], '/');
}

TEST(Preferences, AMovementCharacterChangeKeepsTheInheritedCharactersInEffect) {
  // The own characters differ from the inherited ones in effect; storing
  // them unused must not switch the file to its own characters.
  PrefsRig rig;
  PrefData& p = rig.prefs;
  p.InheritedChars = kDefaultSpecialChars;
  p.SetAlias(".home", ".3n", "");
  PreferencesModel m;
  m.Load(p, rig);
  m.UseChar = true;
  // The own character becomes '/' while '.' stays in effect. Renaming ".home" now would leave it
  // out of step with the character that is really used.
  m.CharEdit[kMoveChar] = "/";
  m.Store(p, rig);
  EXPECT_FALSE(p.UseOwnChars);
  EXPECT_EQ(p.MoveChar, '.');
  EXPECT_EQ(p.OwnChars[kMoveChar], '/');
  EXPECT_NE(p.FindAlias(".home").item, nullptr);
}

// Folders are saved only when they differ from what was loaded, so the unchanged case must record
// no "directories" call.
TEST(Preferences, DirectoriesAreSavedWhenAnyChoiceOrTextDiffers) {
  struct Case {
    const char* what;
    std::function<void(PreferencesModel&)> change;
    bool saved;
  };
  const Case cases[] = {
      {"nothing", [](PreferencesModel&) {}, false},
      {"a location", [](PreferencesModel& m) { m.Folders[kSetFolder].loc = 2; }, true},
      // The text of a folder that is not "Other:" counts too.
      {"a text only", [](PreferencesModel& m) { m.Folders[kSoundFolder].dir = "/srv/sounds"; },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrefsRig rig;
    PreferencesModel m;
    m.Load(rig.prefs, rig);
    // The text of this folder is disabled at the start, which makes the "a text only" case a
    // change the user could not type in that state but which must still be saved.
    EXPECT_FALSE(m.FolderTextEnabled(kSoundFolder));
    c.change(m);
    m.Store(rig.prefs, rig);
    const bool saved =
        std::find(rig.calls.begin(), rig.calls.end(), "directories") != rig.calls.end();
    EXPECT_EQ(saved, c.saved);
    if (c.saved) {
      // The whole set is compared, so the folders that were not changed must be passed on as well.
      EXPECT_EQ(rig.folders, m.Folders);
    }
  }
}

TEST(Preferences, StoringEndsWithTheSessionShowingTheSettings) {
  PrefsRig rig;
  PreferencesModel m;
  m.Load(rig.prefs, rig);
  m.Store(rig.prefs, rig);
  EXPECT_TRUE(rig.prefs.Modified);
  // The order is part of the check: the frame's options first, then the session's line limit, then
  // applying the settings, and the icon box last. "directories" is absent because no folder
  // changed.
  const std::vector<std::string> expected = {"options", "limit", "apply", "iconbox"};
  EXPECT_EQ(rig.calls, expected);

  // Without a session window only the program's side is done.
  PrefsRig alone;
  // With no session the "limit" and "apply" steps drop out, and the two that remain keep their
  // order.
  alone.session = false;
  m.Store(alone.prefs, alone);
  const std::vector<std::string> frameOnly = {"options", "iconbox"};
  EXPECT_EQ(alone.calls, frameOnly);
}

TEST(Preferences, MemoryPageListsSubWindowsUnderTheirOwners) {
  PrefsRig rig;
  // Each entry gives a name, the owner's name or an empty string, the lines in use and the limit.
  // The order is mixed on purpose: chat comes before its owner Arctic.
  rig.windows = {{"Dune", "", 10, 1000},
                 {"chat", "Arctic", 50, 500},
                 {"arctic2", "", 0, 2000},
                 {"Arctic", "", 900, 1000}};
  PreferencesModel m;
  m.Load(rig.prefs, rig);
  std::vector<std::string> names;
  for (const MemoryRow& r : m.MemRows()) names.push_back(r.name + (r.sub ? "*" : ""));
  // Owners are sorted without regard to case, since a byte order would put "Dune" before
  // "arctic2". Each sub window follows its owner directly instead of taking its own place in the
  // alphabet.
  const std::vector<std::string> expected = {"Arctic", "chat*", "arctic2", "Dune"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(m.LargestLimit(), 2000);
  // The index refers to the sorted rows, so 1 is chat with 50 of 500 lines. Both -1, for no row,
  // and 4, one past the last, give empty texts.
  EXPECT_EQ(m.MemCounts(1), std::make_pair(std::string("50"), std::string("500")));
  EXPECT_EQ(m.MemCounts(-1), std::make_pair(std::string(), std::string()));
  EXPECT_EQ(m.MemCounts(4), std::make_pair(std::string(), std::string()));
}

// Values are limited in both directions. Load brings stored numbers into the control's range, so 0
// becomes 1, 200 becomes 99 and 5 becomes 24. Store does the same for numbers set in the model.
TEST(Preferences, ValuesOutsideTheControlsRangesAreKeptInside) {
  PrefsRig rig;
  rig.prefs.MinLookup = 0;
  rig.prefs.ReconnectDelay = 200;
  rig.ini.WriteInteger("Memory", "MainLines", 5);
  PreferencesModel m;
  m.Load(rig.prefs, rig);
  EXPECT_EQ(m.MinLookup, 1);
  EXPECT_EQ(m.ConnTime, 99);
  EXPECT_EQ(m.MainMax, 24);
  m.LogSave = 999;
  m.HistSize = -5;
  m.Store(rig.prefs, rig);
  // 999 minutes are cut to 255 before the change to seconds, giving 15300. Cutting after it would
  // give another result.
  EXPECT_EQ(rig.prefs.LogSaveInterval, 255 * 60);
  EXPECT_EQ(rig.options.HistorySize, 0);
}

TEST(Preferences, PagesAreFoundByName) {
  EXPECT_EQ(PreferencesModel::PageIndex("General"), 0);
  EXPECT_EQ(PreferencesModel::PageIndex("Characters"), 1);
  EXPECT_EQ(PreferencesModel::PageIndex("Directories"), 2);
  // The lower-case name is accepted as well, so the lookup does not depend on the case of the
  // caller's text.
  EXPECT_EQ(PreferencesModel::PageIndex("memory"), 4);
  // An empty name gives the first page, the same result as "General".
  EXPECT_EQ(PreferencesModel::PageIndex(""), 0);
}

}  // namespace
}  // namespace tessel
