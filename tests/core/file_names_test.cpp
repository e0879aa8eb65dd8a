/*
 * Checks how path texts are split, joined and shortened, and how a name is looked up on disk. The
 * first tests work on strings alone. Those on the ResolveTree fixture build real folders under a
 * temporary directory, pass them to the resolver through a PathContext and compare the result with
 * the spelling on disk. ResolveFileName may also rewrite the name it is given, so some tests check
 * both its result and that variable, while ResolveDataFileName gives an empty optional for a name
 * it refuses.
 */
#include "core/file_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/tempdir.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;

std::string Slashed(std::string text) {
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  return text;
}

// A drive colon ends the directory just as a separator does, so "C:f.txt" splits into "C:" and
// "f.txt". The separator is dropped after "C:\dir" but kept in "C:\", since "C:" alone means
// another folder. Only the last dot starts the extension.
TEST(FileNames, SplittingWorksWithEitherSeparator) {
  struct Case {
    std::string path, fileName, withoutExt, directory;
  };
  // Written with "\"; each case runs again with "/" in its place.
  const std::vector<Case> cases = {
      {"C:\\dir\\f.txt", "f.txt", "f", "C:\\dir"},
      {"C:\\f.txt", "f.txt", "f", "C:\\"},
      {"C:f.txt", "f.txt", "f", "C:"},
      {"\\f.txt", "f.txt", "f", "\\"},
      {"C:\\dir\\f.x.txt", "f.x.txt", "f.x", "C:\\dir"},
      {"sounds\\rain.wav", "rain.wav", "rain", "sounds"},
      {"a\\b\\", "", "", "a\\b"},
      {"plain", "plain", "plain", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    for (bool slashed : {false, true}) {
      auto form = [&](const std::string& text) { return slashed ? Slashed(text) : text; };
      SCOPED_TRACE("path " + form(c.path));
      EXPECT_EQ(FileNameOfPath(form(c.path)), form(c.fileName));
      EXPECT_EQ(NameWithoutExt(form(c.path)), form(c.withoutExt));
      EXPECT_EQ(DirectoryOfPath(form(c.path)), form(c.directory));
    }
  }
}

// A text that is empty or ends in a colon or separator is left as it is. Otherwise the added
// separator is of the kind already in the path, and "logs", which has none, gets a slash.
TEST(FileNames, AddBackslashKeepsThePathsOwnSeparator) {
  EXPECT_EQ(AddBackslash("C:"), "C:");
  EXPECT_EQ(AddBackslash("C:\\dir\\"), "C:\\dir\\");
  EXPECT_EQ(AddBackslash("C:\\dir"), "C:\\dir\\");
  EXPECT_EQ(AddBackslash("/home/u/dir"), "/home/u/dir/");
  EXPECT_EQ(AddBackslash("/home/u/dir/"), "/home/u/dir/");
  EXPECT_EQ(AddBackslash("logs"), "logs/");
  EXPECT_EQ(AddBackslash(""), "");
}

TEST(FileNames, RemoveDirFromPathIgnoresCaseAndSeparatorKind) {
  EXPECT_EQ(RemoveDirFromPath("C:\\Prog\\Sets\\a.mud", "c:\\prog\\sets"), "a.mud");
  EXPECT_EQ(RemoveDirFromPath("C:\\Prog\\Sets\\A.mud", "c:/prog/sets/"), "A.mud");
  EXPECT_EQ(RemoveDirFromPath("/home/u/x/prog/a", "prog"), "/home/u/x/a");  // anywhere
  EXPECT_EQ(RemoveDirFromPath("/home/u/a.mud", "/home/v"), "/home/u/a.mud");
  EXPECT_EQ(RemoveDirFromPath("/home/u/a.mud", ""), "/home/u/a.mud");
}

// DefaultTxtName rewrites its argument: the folder part goes, a name without an extension gets
// ".TXT", and an empty result means refusal. "TESSEL.HLP.txt" is refused too, so the last
// extension alone does not decide.
TEST(FileNames, DefaultTxtNameKeepsLogsAwayFromProgramAndSettingsFiles) {
  struct Case {
    std::string name, result;
  };
  const std::vector<Case> cases = {
      {"C:\\logs\\game", "game.TXT"},
      {"C:game", "game.TXT"},
      {"a.log", "a.log"},
      {"x.MUD", ""},
      {"x.mud", ""},
      {"../../x.mud", ""},
      {"../../.bashrc", ".bashrc"},
      {"/etc/cron.d/job", "job.TXT"},
      {"tessel.Exe", ""},
      {"TESSEL.HLP.txt", ""},
      {"logs/..", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("name " + c.name);
    std::string name = c.name;
    DefaultTxtName(name);
    EXPECT_EQ(name, c.result);
  }
}

// A program folder, a user folder and a current folder side by side, with
// names in mixed letter case the way files copied from Windows often are.
class ResolveTree : public testing::Test {
 protected:
  ResolveTree()
      : prog(tmp.path() / "prog"),
        user(tmp.path() / "user"),
        cur(tmp.path() / "cur"),
        paths(prog, user, cur) {
    for (const char* file :
         {"user/DEFAULT.MUD", "user/sets/bob/a.mud", "user/sets/dup.txt", "user/dup.txt",
          "user/both.txt", "cur/both.txt", "cur/only_here.txt", "user/Sounds/Rain.WAV",
          "user/Sounds/weather/rain.wav", "prog/TESSEL.DAT"}) {
      tmp.write(file, "x");
    }
  }

  // Takes the name by value, so any shortening done by ResolveFileName is lost here; tests that
  // check the shortened name call that function themselves.
  std::string Resolve(std::string name, int choice, std::string_view s1 = "",
                      std::string_view s2 = "", std::string_view other = "") {
    return ResolveFileName(name, choice, s1, s2, other, paths);
  }

  // Members are initialised in this order, and the paths below are built from tmp.path(), so tmp
  // must stay first and paths last.
  test::TempDir tmp;
  fs::path prog, user, cur;
  PathContext paths;
};

// Choice 0 starts in the user folder and 1 in the current one. The tries run from choice/s1/s2
// through choice/s1 to the choice itself, then the other of the two folders, then the program
// folder. "dup.txt" with "sets" and "bob" is not in user/sets/bob, so user/sets/dup.txt wins over
// user/dup.txt.
TEST_F(ResolveTree, RelativeNamesFollowTheCandidateOrder) {
  struct Case {
    std::string name;
    int choice;
    std::string s1, s2;
    fs::path expected;
  };
  const std::vector<Case> cases = {
      {"default.mud", 0, "", "", user / "DEFAULT.MUD"},  // case-insensitive hit
      {"a.mud", 0, "sets", "bob", user / "sets/bob/a.mud"},
      {"A.MUD", 0, "SETS", "Bob", user / "sets/bob/a.mud"},  // sub-folders too
      {"dup.txt", 0, "sets", "bob", user / "sets/dup.txt"},  // choice/s1 before choice
      {"dup.txt", 0, "", "bob", user / "dup.txt"},           // s2 alone counts for nothing
      {"both.txt", 0, "", "", user / "both.txt"},            // the choice before the current folder
      {"both.txt", 1, "", "", cur / "both.txt"},
      {"only_here.txt", 0, "sets", "", cur / "only_here.txt"},
      {"dup.txt", 1, "", "", user / "dup.txt"},        // the user folder after the current one
      {"tessel.dat", 0, "", "", prog / "TESSEL.DAT"},  // shipped data last
      {"sounds\\rain.wav", 0, "", "", user / "Sounds/Rain.WAV"},
      {"Sounds/Weather/RAIN.wav", 0, "", "", user / "Sounds/weather/rain.wav"},
      {"sets", 0, "", "", user / "sets"},  // a folder counts as found
      // Found nowhere: the first candidate, existing folders as on disk.
      {"new.txt", 0, "SETS", "bob", user / "sets/bob/new.txt"},
      {"new.txt", 0, "", "", user / "new.txt"},
      {"new.txt", 1, "", "", cur / "new.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " choice " + std::to_string(c.choice) + " in " + c.s1 + "/" + c.s2);
    EXPECT_EQ(Resolve(c.name, c.choice, c.s1, c.s2), c.expected.string());
  }
}

TEST_F(ResolveTree, TheOtherFolderChoice) {
  EXPECT_EQ(Resolve("both.txt", 2, "", "", cur.string()), (cur / "both.txt").string());
  EXPECT_EQ(Resolve("both.txt", 2, "", "", ""), (user / "both.txt").string());
  // A folder written on Windows cannot be here: the user folder stands in.
  EXPECT_EQ(Resolve("both.txt", 2, "", "", "C:\\MUD\\"), (user / "both.txt").string());
  EXPECT_EQ(Resolve("new.txt", 2, "", "", (tmp.path() / "CUR").string()),
            (cur / "new.txt").string());
}

// The name is an in-out argument: the returned path is full, while the name keeps only what
// follows the first candidate folder that contains it. With "sets" and "bob" that folder is
// user/sets/bob, leaving "a.mud"; with "sets" alone it leaves "bob/a.mud".
TEST_F(ResolveTree, AbsoluteNamesAreShortenedByTheFirstCandidateInThem) {
  std::string full = (user / "sets/bob/a.mud").string();

  std::string name = full;
  EXPECT_EQ(ResolveFileName(name, 0, "sets", "bob", "", paths), full);
  EXPECT_EQ(name, "a.mud");

  name = full;
  EXPECT_EQ(ResolveFileName(name, 0, "sets", "", "", paths), full);
  EXPECT_EQ(name, "bob/a.mud");

  name = (user / "SETS/Bob/A.MUD").string();  // the letter case as someone typed it
  EXPECT_EQ(ResolveFileName(name, 0, "sets", "bob", "", paths), full);
  EXPECT_EQ(name, "A.MUD");

  name = "/elsewhere/x.mud";
  EXPECT_EQ(ResolveFileName(name, 0, "sets", "", "", paths), "/elsewhere/x.mud");
  EXPECT_EQ(name, "/elsewhere/x.mud");
}

// A drive path has no place in this folder tree, so its tail is tried below the candidate folders:
// sets\bob\a.mud matches user/sets/bob/a.mud.
TEST_F(ResolveTree, WindowsNamesAreLookedUpByTheirTrailingParts) {
  std::string name = "C:\\prog\\sets\\bob\\a.mud";
  EXPECT_EQ(ResolveFileName(name, 0, "", "", "", paths), (user / "sets/bob/a.mud").string());
  EXPECT_EQ(name, "C:\\prog\\sets\\bob\\a.mud");  // kept for the user to see

  EXPECT_EQ(Resolve("D:\\games\\SOUNDS\\rain.wav", 0), (user / "Sounds/Rain.WAV").string());
  EXPECT_EQ(Resolve("\\games\\nothing.wav", 0, "Sounds"), (user / "Sounds/nothing.wav").string());
}

// "weather/../../x.wav" goes one folder down and two up, which ends above Sounds, so looking at
// the first part of a name is not enough.
TEST_F(ResolveTree, TheConfinedVariantRefusesNamesThatLeaveTheFolders) {
  for (const char* name : {"/etc/passwd", "..\\x.wav", "../x.wav", "C:\\x.wav", "C:x.wav",
                           "\\x.wav", "weather/../../x.wav", "", "/"}) {
    SCOPED_TRACE(std::string("name ") + name);
    EXPECT_FALSE(ResolveDataFileName(name, 0, "Sounds", "", "", paths).has_value());
  }
  // The length is given because a plain literal would end at the zero byte and test the name "a"
  // instead.
  EXPECT_FALSE(ResolveDataFileName(std::string("a\0b", 3), 0, "Sounds", "", "", paths).has_value());

  EXPECT_EQ(ResolveDataFileName("weather/rain.wav", 0, "sounds", "", "", paths),
            (user / "Sounds/weather/rain.wav").string());
  EXPECT_EQ(ResolveDataFileName("RAIN.wav", 0, "sounds", "", "", paths),
            (user / "Sounds/Rain.WAV").string());
  // A file that does not exist yet still gets a path, so an empty optional means refusal and not a
  // missing file.
  EXPECT_EQ(ResolveDataFileName("new.wav", 0, "sounds", "", "", paths),
            (user / "Sounds/new.wav").string());
}

TEST_F(ResolveTree, TheConfinedVariantRefusesALinkOutOfTheFolder) {
  fs::path outside = tmp.write("secret/key.txt", "k");
  fs::create_symlink(outside, user / "Sounds/evil.wav");
  fs::create_symlink(outside.parent_path(), user / "Sounds/door");
  // A relative link target counts from the link's own folder, so this one leads to Sounds/weather.
  fs::create_symlink("weather", user / "Sounds/alias");

  EXPECT_FALSE(ResolveDataFileName("evil.wav", 0, "Sounds", "", "", paths).has_value());
  EXPECT_FALSE(ResolveDataFileName("door/key.txt", 0, "Sounds", "", "", paths).has_value());
  // This file does not exist, so the refusal must come from the folder link on the way to it.
  EXPECT_FALSE(ResolveDataFileName("door/new.txt", 0, "Sounds", "", "", paths).has_value());
  // A link that stays inside is fine.
  EXPECT_EQ(ResolveDataFileName("alias/rain.wav", 0, "Sounds", "", "", paths),
            (user / "Sounds/alias/rain.wav").string());
}

TEST_F(ResolveTree, DirExistsMatchesIgnoringCase) {
  EXPECT_TRUE(DirExists((user / "SOUNDS/Weather").string(), paths));
  EXPECT_TRUE(DirExists("..\\USER\\sets", PathContext(prog, user, cur)));
  EXPECT_FALSE(DirExists((user / "DEFAULT.MUD").string(), paths));  // a file
  EXPECT_FALSE(DirExists((user / "none").string(), paths));
  EXPECT_FALSE(DirExists("C:\\", paths));
  EXPECT_FALSE(DirExists("", paths));
}

}  // namespace
}  // namespace tessel
