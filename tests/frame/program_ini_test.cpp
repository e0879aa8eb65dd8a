/*
 * Checks how window places, fonts and folder choices go to and from the program's INI file.
 * PlacementFromIni turns a stored section into a place to apply, and SavePlacement writes one that
 * it can read back. ReadFontSetting is tested with odd and empty values. The ProgramIni tests need
 * an order of calls: LoadDirectories first, as it settles which folder holds the options, then
 * OpenIniFile, then reads and writes. SaveDirectories may move the options to another file
 * afterwards.
 */
#include "frame/program_ini.h"

#include <gtest/gtest.h>

#include "tests/support/tempdir.h"

namespace tessel {
namespace {

using test::ReadFileBytes;
using test::TempDir;

TEST(PlacementFromIni, FollowsTheStoredTopLeftAndSizes) {
  TempDir dir;
  struct Case {
    const char* section;
    const char* stored;  // INI lines of the section
    bool withSizes;
    // In the order apply, left, top, width, height, maximise; left comes before top although the
    // INI lines below name Top first.
    RestoredPlacement expected;
  };
  // Current size 300 x 200, full screen 1000 x 700.
  const Case cases[] = {
      {"Screen", "", true, {true, 10, 10, 980, 680, true}},
      {"Screen", "Top=-5\n", true, {true, 10, 10, 980, 680, true}},
      {"Screen", "Top=-1\n", true, {false}},
      {"Screen", "Top=5\nLeft=6\nWidth=500\nHeight=300\n", true, {true, 6, 5, 500, 300, false}},
      {"Status", "", true, {false}},
      {"Status", "Top=-5\nLeft=7\n", true, {true, 7, -5, 600, 400, true}},
      {"Message", "Top=5\nLeft=6\nWidth=50\nHeight=60\n", false, {true, 6, 5, 300, 200, false}},
      {"screen", "Top=3\n", true, {true, 0, 3, 600, 400, false}},
  };
  for (const Case& c : cases) {
    IniFile ini(dir.write("t.ini", std::string("[") + c.section + "]\n" + c.stored));
    RestoredPlacement p = PlacementFromIni(ini, c.section, c.withSizes, 300, 200, 1000, 700);
    SCOPED_TRACE(std::string(c.section) + " / " + c.stored);
    EXPECT_EQ(p.apply, c.expected.apply);
    // When nothing is to be applied, the other fields are not compared.
    if (!c.expected.apply) continue;
    EXPECT_EQ(p.left, c.expected.left);
    EXPECT_EQ(p.top, c.expected.top);
    EXPECT_EQ(p.width, c.expected.width);
    EXPECT_EQ(p.height, c.expected.height);
    EXPECT_EQ(p.maximise, c.expected.maximise);
  }
}

TEST(SavePlacement, RoundTripsAndAMaximisedWindowOpensMaximisedAgain) {
  TempDir dir;
  IniFile ini(dir.path() / "t.ini");
  SavePlacement(ini, "Status", 30, 40, 500, 300, false);
  // The current size is given as 1 x 1, so 500 x 300 can only have come from the file.
  RestoredPlacement p = PlacementFromIni(ini, "Status", true, 1, 1, 1000, 700);
  EXPECT_TRUE(p.apply);
  EXPECT_EQ(p.left, 30);
  EXPECT_EQ(p.top, 40);
  EXPECT_EQ(p.width, 500);
  EXPECT_EQ(p.height, 300);
  EXPECT_FALSE(p.maximise);
  EXPECT_EQ(ReadFileBytes(dir.path() / "t.ini"),
            "[Status]\r\nTop=40\r\nLeft=30\r\nWidth=500\r\nHeight=300\r\n");

  // A maximised window's own top is 0 here; it is stored as a negative top.
  SavePlacement(ini, "Screen", 0, 0, 800, 600, true);
  // It has to be below -1, since -1 itself would be read as no stored place.
  EXPECT_LT(ini.ReadInteger("Screen", "Top", 0), -1);
  EXPECT_TRUE(PlacementFromIni(ini, "Screen", true, 1, 1, 1000, 700).maximise);
}

TEST(ReadFontSetting, SizesByTheirLeadingDigitsAndStylesAsBits) {
  TempDir dir;
  // "12pt" gives 12, while an empty size and "0" both fall back to 10. Style 5 is 4 + 1, two bits
  // set.
  IniFile ini(dir.write("t.ini",
                        "[Settings]\nFontname=Fixed\nFontsize=12pt\nFontstyle=5\n"
                        "EditFontsize=\nStatFontsize=0\n"));
  FontSetting input = ReadFontSetting(ini, "");
  EXPECT_EQ(input.name, "Fixed");
  EXPECT_EQ(input.size, 12);
  EXPECT_EQ(input.style, 5);  // bold and underline
  // The second argument is put in front of the key names, so "Edit" reads EditFontsize. There is
  // no EditFontname here, which gives "Courier".
  FontSetting edit = ReadFontSetting(ini, "Edit");
  EXPECT_EQ(edit.name, "Courier");
  EXPECT_EQ(edit.size, 10);
  EXPECT_EQ(ReadFontSetting(ini, "Stat").size, 10);
}

TEST(ProgramIni, SavingTheFoldersReopensTheOptionsFromTheNewFolder) {
  TempDir user, other;
  PathContext context(user.path() / "prog", user.path() / "home", user.path());
  ProgramIni ini(context);
  ini.LoadDirectories();
  // The values that apply while no directory INI exists yet.
  EXPECT_EQ(ini.Dirs.IniLoc, 0);
  EXPECT_EQ(ini.Dirs.SetLoc, 1);
  EXPECT_EQ(ini.Dirs.SoundLoc, 1);
  ini.OpenIniFile();
  ini.WriteString("Settings", "Clock", "0");
  // Kept now, because SaveDirectories switches File() to the new folder.
  const auto oldFile = ini.File().FileName();

  // Location 2 goes with a folder named in IniDir.
  ini.Dirs.IniLoc = 2;
  ini.Dirs.IniDir = other.path().string();
  ini.SaveDirectories();
  EXPECT_NE(ini.File().FileName(), oldFile);
  EXPECT_EQ(ini.File().FileName().parent_path(), other.path());
  // The option written before the change stayed in the old file.
  EXPECT_EQ(ini.ReadString("Settings", "Clock", "none"), "none");
  EXPECT_EQ(IniFile(oldFile).ReadString("Settings", "Clock", ""), "0");
  // The directory INI remembers the choice.
  ProgramIni again(context);
  again.LoadDirectories();
  EXPECT_EQ(again.Dirs.IniLoc, 2);
  EXPECT_EQ(again.Dirs.IniDir, other.path().string());
}

TEST(ProgramIni, TheDirectoryIniAndTheOptionsAreOneFileInTheUserFolder) {
  TempDir user;
  PathContext context(user.path() / "prog", user.path() / "home", user.path());
  // Written before LoadDirectories so that it is found as the directory INI.
  user.write("home/tessel.ini", "[Settings]\nClock=0\n");
  ProgramIni ini(context);
  ini.LoadDirectories();
  ini.OpenIniFile();
  EXPECT_EQ(ini.File().FileName(), std::filesystem::path(ini.DirectoryIniName()));
  // The fallback is true, so false must have been read from the "Clock=0" in the file.
  EXPECT_FALSE(ini.GetBool("Settings", "Clock", true));
}

}  // namespace
}  // namespace tessel
