// The scalar items of settings files across every version: what each version
// stores, and what stands in for an item a version lacks.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/mud_file.h"
#include "core/pref_data.h"
#include "tests/core/mud_bytes.h"
#include "tests/core/settings_fakes.h"

namespace tessel {
namespace {

using test::BuildMud;
using test::FakeOptions;
using test::MudParts;

// Values are compared as text. A flag becomes "1" or "0", and a byte-sized field gives its number,
// not the character with that code.
std::string S(long n) {
  return std::to_string(n);
}

std::string Order(const std::array<std::int16_t, 10>& order) {
  std::string out;
  // The comma goes in front of an entry, and only when something is already there, so the list
  // neither starts nor ends with one.
  for (std::int16_t e : order) out += (out.empty() ? "" : ",") + std::to_string(e);
  return out;
}

// Values put into the settings before the file is read, so that "unchanged"
// can be told from a default.
void Preload(PrefData& p) {
  // The negative numbers differ both from what the files store (11 for the top, 14 for the height)
  // and from ordinary defaults. A file before version 109 must leave them alone, so the rows
  // expect -7 and -10 there.
  p.WinTop = -7;
  p.WinLeft = -8;
  p.WinWidth = -9;
  p.WinHeight = -10;
  // Expected to survive a file before 112, like the tick warning and tick command below; from 112
  // on the file's 900 replaces it.
  p.StepTimeout = 1234;
  p.TickWarning = 33;
  p.TickCommand = "pre";
  p.RememberMenuItem = false;
  p.DblClickItem = 3;
  // Drives the SyntaxColors row. Before 123 the file has no table, this entry stays first and is
  // not empty, so the flag is on. From 123 to 125 the file's empty table replaces it and the flag
  // goes off. From 126 the stored flag counts.
  p.AnsiTable.Add("pre0");
  p.StatusWindowDef = "prewin";
  // Eight characters, because the stored value is the eight letters "ABCDEFGH". Files before 143
  // must leave these as they are.
  p.TypedChars = {'p', 'q', 'r', 's', 't', 'u', 'v', 'w'};
  // Must vanish with every version: from 130 the file's "blk" replaces it, and before that the
  // list ends up empty. It is the one preloaded value checked here that is not kept when the file
  // lacks the item.
  p.MapBlocked.Add("old");
}

// One checked field. Expected value and actual value are both functions giving text, so fields of
// any type fit into one table, and a row can follow several version limits, not just one.
struct Row {
  const char* field;
  // The expected value for a version.
  std::function<std::string(int)> expected;
  std::function<std::string(const PrefData&)> actual;
};

// A field stored from version gate on, with the given stand-in before.
Row Gated(const char* field, int gate, std::string stored, std::string standIn,
          std::function<std::string(const PrefData&)> actual) {
  return {field, [=](int v) { return v >= gate ? stored : standIn; }, std::move(actual)};
}

// Rows with more than one limit are written out. SplitPercent is stored as 200: before 141 it is
// missing and gives -1, from 141 to 149 the 200 is taken as it is, and from 150 a value above 100
// becomes 70. MrTerm has its gate at 161, although the byte is present from 157, so 157 to 160
// must read it and still give 0. BoldAttr turns from 3 to 0 at version 100, where BoldOff is first
// stored, and becomes the stored 2 at 165.
std::vector<Row> Rows() {
  // BuildMud stores these values; the stand-ins are those of the file layout
  // ("unchanged" ones come from Preload, the INI ones from the fake options).
  return {
      {"ComChar (effective)",
       [](int v) { return v < 101   ? std::string(1, char(v))
                          : v < 119 ? "$"
                                    : "#"; },
       [](const PrefData& p) { return std::string(1, p.ComChar); }},
      Gated("OwnChars[quote]", 115, "`", "~",
            [](auto& p) { return std::string(1, p.OwnChars[kQuoteChar]); }),
      Gated("WrapColumn", 115, "72", "-1", [](auto& p) { return S(p.WrapColumn); }),
      Gated("OwnFontStyle", 118, "2", "0", [](auto& p) { return S(p.OwnFontStyle); }),
      {"RefreshLines", [](int v) { return v >= 113   ? "8"
                                          : v >= 102 ? "5"
                                                     : "0"; },
       [](auto& p) { return S(p.RefreshLines); }},
      Gated("OwnChars[focus]", 102, "+", ":",
            [](auto& p) { return std::string(1, p.OwnChars[kFocusChar]); }),
      Gated("OwnDefaultColor", 102, "11", "2",
            [](auto& p) { return S(p.OwnColors[kColorSetDefault]); }),
      Gated("OwnForeground[0]", 103, S(0x010000), S(0x414141),
            [](auto& p) { return S(p.OwnColors[0]); }),
      Gated("OwnForeground[1]", 0, S(0x010001), "", [](auto& p) { return S(p.OwnColors[1]); }),
      Gated("OwnBackground[0]", 103, S(0x020000), S(0x000000),
            [](auto& p) { return S(p.OwnColors[kColorSetBackground]); }),
      Gated("OwnBackground[7]", 103, S(0x020007), S(0xC0C0C0),
            [](auto& p) { return S(p.OwnColors[kColorSetBackground + 7]); }),
      Gated("BoldAsColor", 104, "1", "0", [](auto& p) { return S(p.BoldAsColor); }),
      Gated("LockBackground", 105, "1", "0", [](auto& p) { return S(p.LockBackground); }),
      Gated("CrLfMode", 106, "0", "1", [](auto& p) { return S(p.CrLfMode); }),
      Gated("WinTop", 109, "11", "-7", [](auto& p) { return S(p.WinTop); }),
      Gated("WinHeight", 109, "14", "-10", [](auto& p) { return S(p.WinHeight); }),
      Gated("BoldOff", 100, "1", "0", [](auto& p) { return S(p.BoldOff); }),
      Gated("OwnInfoColor", 111, "13", "21", [](auto& p) { return S(p.OwnColors[kColorSetInfo]); }),
      Gated("OwnEchoColor", 111, "14", "22", [](auto& p) { return S(p.OwnColors[kColorSetEcho]); }),
      Gated("StepTimeout", 112, "900", "1234", [](auto& p) { return S(p.StepTimeout); }),
      Gated("AbortOnTimeout", 112, "0", "1", [](auto& p) { return S(p.AbortOnTimeout); }),
      Gated("TickWarning", 112, "9", "33", [](auto& p) { return S(p.TickWarning); }),
      Gated("TickCommand", 112, "tick", "pre", [](auto& p) { return p.TickCommand; }),
      Gated("ParseCommands", 118, "0", "1", [](auto& p) { return S(p.ParseCommands); }),
      Gated("UseOwnChars", 119, "0", "1", [](auto& p) { return S(p.UseOwnChars); }),
      Gated("UseOwnFont", 119, "0", "1", [](auto& p) { return S(p.UseOwnFont); }),
      Gated("ExpandVars", 120, "1", "0", [](auto& p) { return S(p.ExpandVars); }),
      Gated("AssignSyntax", 120, "0", "1", [](auto& p) { return S(p.AssignSyntax); }),
      Gated("DblClickItem", 121, "2", "3", [](auto& p) { return S(p.DblClickItem); }),
      Gated("TickOn", 123, "1", "0", [](auto& p) { return S(p.TickOn); }),
      // Before 126: on exactly when the table's first entry is not empty; the
      // table itself comes with 123 (empty in these files).
      {"SyntaxColors", [](int v) { return v >= 126   ? "1"
                                          : v >= 123 ? "0"
                                                     : "1"; },
       [](auto& p) { return S(p.SyntaxColors); }},
      Gated("OwnHighlightColor", 124, "15", "112",
            [](auto& p) { return S(p.OwnColors[kColorSetHighlight]); }),
      Gated("StatusWindowDef", 127, "swin", "prewin", [](auto& p) { return p.StatusWindowDef; }),
      Gated("MapLookCom", 129, "glance", "look", [](auto& p) { return p.MapLookCom; }),
      Gated("MapExitPatterns[0]", 129, "ex1", "", [](auto& p) { return p.MapExitPatterns[0]; }),
      {"MapExitPatterns[2]", [](int v) { return v >= 139   ? "ex3"
                                                : v >= 129 ? "ex1"
                                                           : ""; },
       [](auto& p) { return p.MapExitPatterns[2]; }},
      Gated("MapParseRoom", 129, "2", "0", [](auto& p) { return S(p.MapParseRoom); }),
      // Overwritten, never merged with what was there.
      Gated("MapBlocked", 130, "blk", "",
            [](auto& p) {
              // Joins the whole list, so a merge would give "old|blk" and fail against "blk".
              // Looking at a single entry could miss that.
              std::string all;
              for (const std::string& s : p.MapBlocked) all += s + "|";
              // Drops the bar after the last entry; an empty list gives the empty text expected
              // before 130.
              return all.empty() ? all : all.substr(0, all.size() - 1);
            }),
      Gated("MapDarkPattern", 137, "dark", "", [](auto& p) { return p.MapDarkPattern; }),
      Gated("MasterMapFile", 131, "master.vvv", "", [](auto& p) { return p.MasterMapFile; }),
      Gated("MapperOn", 131, "1", "0", [](auto& p) { return S(p.MapperOn); }),
      {"MapRoomPatterns[1]", [](int v) { return v >= 139   ? "room2"
                                                : v >= 132 ? "room1"
                                                           : ""; },
       [](auto& p) { return p.MapRoomPatterns[1]; }},
      {"MapExitTypes[2]", [](int v) { return v >= 139   ? "6"
                                             : v >= 132 ? "4"
                                                        : "0"; },
       [](auto& p) { return S(p.MapExitTypes[2]); }},
      // Before 137 a profile starting with 5 moves up over it; the last
      // entry keeps its value.
      {"MapParseOrder[0]",
       [](int v) {
         // The stored order is 5,4,3,2,1,6,7,8,9,10. Before 137 the leading 5 is removed and the
         // other nine move one place forward, giving 4,3,2,1,6,7,8,9,10. Nothing moves into the
         // tenth place, so its 10 stays and appears twice. Before 132 the order is not stored and
         // the default 1,2,3 followed by zeros remains.
         return v >= 137   ? "5,4,3,2,1,6,7,8,9,10"
                : v >= 132 ? "4,3,2,1,6,7,8,9,10,10"
                           : "1,2,3,0,0,0,0,0,0,0";
       },
       [](auto& p) { return Order(p.MapParseOrder[0]); }},
      Gated("MapParseOrder[1]", 133, "2,1,0,0,0,0,0,0,0,0", "1,2,3,0,0,0,0,0,0,0",
            [](auto& p) { return Order(p.MapParseOrder[1]); }),
      Gated("MapParseOrder[2]", 134, "3,0,0,0,0,0,0,0,0,0", "1,2,3,0,0,0,0,0,0,0",
            [](auto& p) { return Order(p.MapParseOrder[2]); }),
      Gated("MapLookFull", 135, "0", "1", [](auto& p) { return S(p.MapLookFull); }),
      Gated("AutoReconnect", 136, "0", "1", [](auto& p) { return S(p.AutoReconnect); }),
      Gated("GagPassword", 139, "0", "1", [](auto& p) { return S(p.GagPassword); }),
      Gated("MinLookup", 139, "7", "1", [](auto& p) { return S(p.MinLookup); }),
      Gated("MaxLookup", 139, "8", "5", [](auto& p) { return S(p.MaxLookup); }),
      Gated("LookupInc", 139, "2", "1", [](auto& p) { return S(p.LookupInc); }),
      // Above 100 is corrected only from 150 on.
      {"SplitPercent", [](int v) { return v >= 150   ? "70"
                                          : v >= 141 ? "200"
                                                     : "-1"; },
       [](auto& p) { return S(p.SplitPercent); }},
      Gated("MapMode", 141, "1", "3", [](auto& p) { return S(p.MapMode); }),
      Gated("MapPromptExits[0]", 142, "1", "0", [](auto& p) { return S(p.MapPromptExits[0]); }),
      Gated("MapEchoRooms", 142, "0", "1", [](auto& p) { return S(p.MapEchoRooms); }),
      Gated("TypedChars", 143, "ABCDEFGH", "pqrstuvw",
            [](auto& p) { return std::string(p.TypedChars.begin(), p.TypedChars.end()); }),
      Gated("LogCommands", 144, "0", "1", [](auto& p) { return S(p.LogCommands); }),
      Gated("CaptureCommands", 144, "0", "1", [](auto& p) { return S(p.CaptureCommands); }),
      Gated("SpareNumber", 144, "6", "5", [](auto& p) { return S(p.SpareNumber); }),
      Gated("SpareByte", 146, "7", "0", [](auto& p) { return S(p.SpareByte); }),
      Gated("LegacySyntax", 147, "0", "1", [](auto& p) { return S(p.LegacySyntax); }),
      Gated("SpareFlag", 148, "1", "0", [](auto& p) { return S(p.SpareFlag); }),
      Gated("StripSingle", 149, "1", "0", [](auto& p) { return S(p.StripSingle); }),
      Gated("WrapIndent", 150, "4", "3", [](auto& p) { return S(p.WrapIndent); }),
      Gated("LogAnsi", 151, "1", "0", [](auto& p) { return S(p.LogAnsi); }),
      Gated("GrabBarPos", 152, "60", "80", [](auto& p) { return S(p.GrabBarPos); }),
      Gated("Vt102", 153, "0", "1", [](auto& p) { return S(p.Vt102); }),
      Gated("AngleExpand", 153, "0", "1", [](auto& p) { return S(p.AngleExpand); }),
      Gated("ReconnectDelay", 153, "30", "10", [](auto& p) { return S(p.ReconnectDelay); }),
      Gated("TelnetOptions", 153, "0", "1", [](auto& p) { return S(p.TelnetOptions); }),
      Gated("CharMode", 155, "1", "0", [](auto& p) { return S(p.CharMode); }),
      Gated("EmulateCodes", 156, "0", "1", [](auto& p) { return S(p.EmulateCodes); }),
      // Stored from 157, but only meant as such from 161.
      Gated("MrTerm", 161, "1", "0", [](auto& p) { return S(p.MrTerm); }),
      Gated("EchoMessages", 158, "0", "1", [](auto& p) { return S(p.EchoMessages); }),
      Gated("VertSpace", 160, "2", "0", [](auto& p) { return S(p.VertSpace); }),
      Gated("StripDouble", 161, "0", "1", [](auto& p) { return S(p.StripDouble); }),
      Gated("LogSaveInterval", 163, "120", "300", [](auto& p) { return S(p.LogSaveInterval); }),
      // Before 165 from the two bold switches: these files store BoldOff
      // from 100 on.
      {"BoldAttr", [](int v) { return v >= 165   ? "2"
                                      : v >= 100 ? "0"
                                                 : "3"; },
       [](auto& p) { return S(p.BoldAttr); }},
      Gated("UnderAttr", 165, "6", "4", [](auto& p) { return S(p.UnderAttr); }),
      Gated("RevAttr", 165, "5", "6", [](auto& p) { return S(p.RevAttr); }),
      Gated("MspOn", 166, "0", "1", [](auto& p) { return S(p.MspOn); }),
      Gated("MspShow", 166, "1", "0", [](auto& p) { return S(p.MspShow); }),
      Gated("ConnectTimeout", 167, "9", "5", [](auto& p) { return S(p.ConnectTimeout); }),
      // Stored in every version.
      Gated("SpamCommand", 0, "spam", "", [](auto& p) { return p.SpamCommand; }),
      Gated("TickInterval", 0, "75", "", [](auto& p) { return S(p.TickInterval); }),
      Gated("OwnFont", 0, "Fixedsys", "", [](auto& p) { return p.OwnFont; }),
      Gated("OwnFontSize", 0, "12", "", [](auto& p) { return S(p.OwnFontSize); }),
      {"Version", [](int v) { return S(v); }, [](auto& p) { return S(p.Version); }},
  };
}

TEST(MudFileVersions, EveryScalarItemStoredOrStoodInByVersion) {
  FakeOptions options;
  options.values["Settings/InfoColor"] = "21";
  options.values["Settings/CommandColor"] = "22";
  // '#' is 35 and stands for the oldest files, whose first byte is the command character itself.
  // With 100 and the loop up to the current 167 this makes 69 versions, and the table is checked
  // against each, so a limit that is off by one shows up.
  std::vector<int> versions = {'#', 100};
  for (int v = 101; v <= 167; ++v) versions.push_back(v);
  const std::vector<Row> rows = Rows();
  for (int v : versions) {
    MudParts parts;
    parts.version = v;
    // The '$' differs from the default '#', which shows when the file's characters are in effect.
    // Versions 101 to 118 use their own characters and give "$". From 119 the file stores whether
    // to use them, here 0, so "#" returns. Below 101 the version byte is the character: 35 gives
    // "#" and 100 gives "d".
    parts.chars = "$;@!%.";
    PrefData p(nullptr, &options);
    Preload(p);
    // Stops at the first version that cannot be read, because the rows would then only compare
    // preloaded values.
    ASSERT_NO_THROW(ReadSettingsBytes(BuildMud(parts), p, "t.mud", &options)) << "version " << v;
    // The rows use EXPECT, so one run lists all fields that differ, with name and version.
    for (const Row& row : rows)
      EXPECT_EQ(row.actual(p), row.expected(v)) << row.field << " in version " << v;
    EXPECT_FALSE(p.Modified) << v;
  }
}

TEST(MudFileVersions, OldMessageColoursDefaultToTheIniDefaults) {
  // Without an INI value a file before 111 gets info 3 and echo 6: the INI's
  // defaults, not a new object's (6 and 3).
  MudParts parts;
  // The last version without the two message colours, which are stored from 111 on.
  parts.version = 110;
  // Neither the settings nor the read below get any options, so no INI value can supply the
  // colours.
  PrefData p(nullptr, nullptr);
  ReadSettingsBytes(BuildMud(parts), p, "t.mud", nullptr);
  // A new object has these two the other way round, so a read that merely left them untouched
  // would fail here.
  EXPECT_EQ(p.OwnColors[kColorSetInfo], 3);
  EXPECT_EQ(p.OwnColors[kColorSetEcho], 6);
  // Files before 119 use their own colours, so these are now in effect.
  EXPECT_EQ(p.InfoColor, 3);
  EXPECT_EQ(p.EchoColor, 6);
}

}  // namespace
}  // namespace tessel
