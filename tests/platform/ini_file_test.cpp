/*
 * Checks an INI reader and writer that edits files in place. Reads look names up without regard to
 * case and fall back to the caller's default, while writes must leave every other byte alone,
 * comments and odd spacing included. The tests therefore compare whole files, and open a second
 * IniFile where the value has to come from disk.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include "tests/support/tempdir.h"

namespace tessel {
namespace {

using test::ReadFileBytes;
using test::TempDir;

const char kFixture[] =
    "; options written by hand\r\n"
    "[settings]\r\n"
    "speedbuttons=0\r\n"
    "Clock = 1 \r\n"
    "\r\n"
    "; placement\r\n"
    "[Screen]\r\n"
    "Top=10\r\n"
    "Left=20\r\n"
    "\r\n"
    "[Sounds]\r\n"
    "Startup=a.wav\r\n";

TEST(IniFile, ReadsSectionsAndKeysWithoutRegardToCase) {
  TempDir dir;
  IniFile ini(dir.write("TESSEL.INI", kFixture));
  EXPECT_EQ(ini.ReadInteger("Settings", "SpeedButtons", 1), 0);
  EXPECT_TRUE(ini.ReadBool("SETTINGS", "clock", false));
  EXPECT_EQ(ini.ReadString("sounds", "STARTUP", ""), "a.wav");
  EXPECT_EQ(ini.ReadString("Sounds", "Missing", "dflt"), "dflt");
  EXPECT_EQ(ini.ReadInteger("Nowhere", "Top", -1), -1);
  // A comment is no key, and a key of another section is not found here.
  EXPECT_FALSE(ini.KeyExists("Settings", "; placement"));
  EXPECT_FALSE(ini.KeyExists("Settings", "Top"));
}

TEST(IniFile, AWriteChangesOnlyItsLineAndKeepsEverythingElse) {
  TempDir dir;
  const auto file = dir.write("TESSEL.INI", kFixture);
  IniFile ini(file);
  ASSERT_TRUE(ini.WriteInteger("screen", "TOP", 5));
  std::string expected = kFixture;
  // Only the value changes: the file keeps its own spelling "Top" although the call said "TOP".
  expected.replace(expected.find("Top=10"), 6, "Top=5");
  EXPECT_EQ(ReadFileBytes(file), expected);

  // A new key goes at the end of its own section, before the blank line.
  ASSERT_TRUE(ini.WriteBool("Settings", "Autosave", false));
  // The 12 is the length of the Clock line with its trailing space and CR LF, so the new key is
  // expected right behind it.
  expected.replace(expected.find("Clock = 1 \r\n") + 12, 0, "Autosave=0\r\n");
  EXPECT_EQ(ReadFileBytes(file), expected);

  // A new section is added at the end.
  ASSERT_TRUE(ini.WriteString("User", "name", "Bob"));
  EXPECT_EQ(ReadFileBytes(file), expected + "\r\n[User]\r\nname=Bob\r\n");
  IniFile again(file);
  EXPECT_EQ(again.ReadString("user", "NAME", ""), "Bob");
  EXPECT_FALSE(again.ReadBool("Settings", "Autosave", true));
}

TEST(IniFile, TextWithLineEndsCannotAddSectionsOrKeys) {
  TempDir dir;
  const auto file = dir.write("TESSEL.INI", kFixture);
  IniFile ini(file);
  const auto countLines = [&] {
    std::string s = ReadFileBytes(file);
    return std::count(s.begin(), s.end(), '\n');
  };
  const auto before = countLines();
  // The value is cut at its first line end, so only "1" is stored.
  ASSERT_TRUE(ini.WriteString("User", "x", "1\r\n[Settings]\r\nBackground=evil.bmp"));
  // "[User]" and "x=1" (and the blank line before the new section).
  EXPECT_EQ(countLines(), before + 3);
  IniFile again(file);
  EXPECT_EQ(again.ReadString("User", "x", ""), "1");
  EXPECT_FALSE(again.KeyExists("Settings", "Background"));

  struct Refused {
    const char* section;
    const char* key;
  };
  // Each of these names would read back as something else: a different key, a section header, a
  // comment or an extra line. Values are shortened, but names like these are refused and nothing
  // is written.
  for (const Refused& r : {Refused{"User", "a=b"}, Refused{"User", "[Settings]"},
                           Refused{"User", ";c"}, Refused{"User", ""}, Refused{"Us]er", "k"},
                           Refused{"", "k"}, Refused{"User", "\r\nBackground"}}) {
    EXPECT_FALSE(ini.WriteString(r.section, r.key, "v")) << r.section << " / " << r.key;
  }
  EXPECT_EQ(countLines(), before + 3);
}

TEST(IniFile, NumbersAreDecimalAndBooleansAreNumbers) {
  TempDir dir;
  IniFile ini(dir.write("a.ini", "[S]\nA=12\nB=-7\nC=12pt\nD=true\nE=\nF=+3\nG=0\n"));
  struct Case {
    const char* key;
    int value;
  };
  // The whole value must be a number, so "12pt" and an empty value give the fallback; 99 is used
  // because no key holds it.
  for (const Case& c : {Case{"A", 12}, Case{"B", -7}, Case{"C", 99}, Case{"D", 99}, Case{"E", 99},
                        Case{"F", 3}, Case{"G", 0}})
    EXPECT_EQ(ini.ReadInteger("S", c.key, 99), c.value) << c.key;
  // A hand-written "true" is no number: it reads as the fallback.
  EXPECT_FALSE(ini.ReadBool("S", "D", false));
  EXPECT_TRUE(ini.ReadBool("S", "D", true));
  // Any number but zero counts as true, here 12, and a stored 0 wins over a fallback of true.
  EXPECT_TRUE(ini.ReadBool("S", "A", false));
  EXPECT_FALSE(ini.ReadBool("S", "G", true));
}

TEST(IniFile, KeepsTheLineEndsOfAFileWrittenWithLineFeeds) {
  TempDir dir;
  const auto file = dir.write("a.ini", "[S]\nA=1\n");
  IniFile ini(file);
  ASSERT_TRUE(ini.WriteInteger("S", "B", 2));
  EXPECT_EQ(ReadFileBytes(file), "[S]\nA=1\nB=2\n");
  // A missing file is created by the first write, with CR LF.
  IniFile fresh(dir.path() / "sub" / "new.ini");
  ASSERT_TRUE(fresh.WriteString("Dirs", "IniLoc", "0"));
  // The missing folder is created as well, and the first section of a new file gets no blank line
  // before it.
  EXPECT_EQ(ReadFileBytes(dir.path() / "sub" / "new.ini"), "[Dirs]\r\nIniLoc=0\r\n");
}

}  // namespace
}  // namespace tessel
