/*
 * Checks the path strings, in which a count before a letter repeats that step, so 3n2e is three n
 * and two e. Steps are added or taken at either end, and the counts are rewritten as they change.
 * With a direction table a path can also be reversed, tested for being walkable, or turned into
 * the commands to send. The last test checks the table loaded from DEFAULT.MUD.
 */
#include "session/walk/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/mud_file.h"

namespace tessel {
namespace {

TEST(PathSteps, AddingAndTakingSteps) {
  // A count of 1 is written as the bare letter, so taking a step from 2ne leaves ne. Counts stop
  // at 99: one more n after 99n starts a new group, 99nn. A letter of 0 means no step was found,
  // and the path is then empty, which lets callers loop until 0. A trailing count without a letter
  // is dropped, so 3n2 gives n and leaves 2n.
  struct Case {
    const char* op;
    std::string path;
    char letter;  // the letter added, or the letter expected back
    std::string after;
  } cases[] = {
      {"append", "", 'n', "n"},
      {"append", "n", 'n', "2n"},
      {"append", "9n", 'n', "10n"},
      {"append", "12n", 'n', "13n"},
      {"append", "2e", 'n', "2en"},
      {"append", "99n", 'n', "99nn"},
      {"append", "1n", 'n', "2n"},
      {"prepend", "", 'n', "n"},
      {"prepend", "n", 'n', "2n"},
      {"prepend", "9ne", 'n', "10ne"},
      {"prepend", "42n", 'n', "43n"},
      {"prepend", "3e", 'n', "n3e"},
      {"prepend", "99n", 'n', "n99n"},
      {"popfirst", "10n", 'n', "9n"},
      {"popfirst", "2ne", 'n', "ne"},
      {"popfirst", "ne", 'n', "e"},
      {"popfirst", "", 0, ""},
      // A count of 1 or 0 is one step; a count without a letter is none.
      {"popfirst", "1ne", 'n', "e"},
      {"popfirst", "0ne", 'n', "e"},
      {"popfirst", "12", 0, ""},
      // Counts read past 99 are 99.
      {"popfirst", "150n", 'n', "98n"},
      {"poplast", "3n10e", 'e', "3n9e"},
      {"poplast", "3n2e", 'e', "3ne"},
      {"poplast", "n2n", 'n', "nn"},
      {"poplast", "2en", 'n', "2e"},
      {"poplast", "3n2", 'n', "2n"},
      {"poplast", "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " " + c.path);
    std::string path = c.path;
    std::string op = c.op;
    if (op == "append") {
      AppendStep(path, c.letter);
    } else if (op == "prepend") {
      PrependStep(path, c.letter);
    } else {
      char got = op == "popfirst" ? PopFirstStep(path) : PopLastStep(path);
      EXPECT_EQ(got, c.letter);
    }
    EXPECT_EQ(path, c.after);
  }
}

TEST(PathSteps, AFullPathIsNotExtended) {
  // With e in front and n at the end, adding n or prepending e would turn a bare letter into 2n or
  // 2e. That also needs one more character, so a full path refuses it just like the new letter u.
  std::string full(kPathMax, 'n');
  full[0] = 'e';
  std::string path = full;
  AppendStep(path, 'n');
  AppendStep(path, 'u');
  PrependStep(path, 'e');
  EXPECT_EQ(path, full);
  // One short of full, a count still grows by a character.
  path = std::string(kPathMax - 3, 'e') + "9n";
  AppendStep(path, 'n');
  EXPECT_EQ(path.size(), kPathMax);
  EXPECT_EQ(path.substr(path.size() - 3), "10n");
}

TEST(PathSteps, WalkingAPathOneStepAtATimeEndsAndCountsRight) {
  // Every step is taken exactly once, whatever the counts.
  for (std::string path : {"3n2e", "10n", "99e1n0s", "2"}) {
    SCOPED_TRACE(path);
    std::string ahead = path, behind;
    int steps = 0;
    while (char letter = PopFirstStep(ahead)) {
      AppendStep(behind, letter);
      // Stops the test if a step is ever handed out without shortening the path, which would loop
      // forever. The longest path here has 101 steps.
      ASSERT_LT(++steps, 1000);
    }
    std::string expected = path == "99e1n0s" ? "99ens" : path == "2" ? "" : path;
    EXPECT_EQ(behind, expected);
  }
}

class PathDirections : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.SetDirection('n', 's', "n|north", 0);
    settings.SetDirection('s', 'n', "s|south", 4);
    settings.SetDirection('e', 'w', "e|east", 2);
    settings.SetDirection('w', 'e', "w|west", 6);
    // The blank reverse letter marks a direction with no way back, which is why 3nx reverses to
    // 3s.
    settings.SetDirection('x', ' ', "xyzzy", 10);
  }
  PrefData settings;
};

TEST_F(PathDirections, Reversing) {
  // Groups are reversed in order and each letter is swapped for its reverse, keeping the count:
  // 3n2e becomes 2w3s. Capitals are accepted, and a count of 1 disappears, so 12e1n gives s12w.
  struct Case {
    std::string path, reversed;
  } cases[] = {
      {"3n2e", "2w3s"},  {"n", "s"}, {"N", "s"}, {"", ""}, {"3nq2e", "2w3s"},  // no entry: left out
      {"3nx", "3s"},  // no reverse letter: left out
      {"12e1n", "s12w"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReversePath(c.path, settings), c.reversed) << c.path;
  EXPECT_LE(ReversePath(std::string(kPathMax, 'n') + "e", settings).size(), kPathMax);
}

TEST_F(PathDirections, WhichPathsCanBeWalked) {
  struct Case {
    std::string path;
    bool walkable;
  } cases[] = {
      {"3n2e", true}, {".3n2e", true}, {"", true},
      {"3nq", false}, {"3n2", false},  // a count left without a letter
      {"N", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsWalkablePath(c.path, settings), c.walkable) << c.path;
  // Of the alternatives in "n|north" the first is the one sent.
  EXPECT_EQ(StepCommand(settings.GetDirection(settings.FindDirection('n'))), "n");
  EXPECT_EQ(StepCommand(settings.GetDirection(settings.FindDirection('x'))), "xyzzy");
}

}  // namespace
}  // namespace tessel

namespace tessel {
namespace {

// The directions a new session gets from the shipped DEFAULT.MUD.
TEST(DefaultDirections, ShipWithThePathsAPlayerExpects) {
  PrefData settings;
  LoadSettings((std::filesystem::path(TESSEL_BINARY_DIR) / "frame" / "DEFAULT.MUD").string(),
               settings);
  EXPECT_EQ(ReversePath("3n2e", settings), "2w3s");
  // Reversing swaps both the order and the letters, so ud comes out as itself.
  EXPECT_EQ(ReversePath("ud", settings), "ud");
  // Path letters are single characters, so the diagonals have letters of their own, such as p for
  // ne and z for its reverse sw. Map directions 0 to 7 run clockwise from north, with 8 for up and
  // 9 for down.
  struct Case {
    char letter, reverse;
    int map;
    const char* command;
  } cases[] = {{'n', 's', 0, "n"},  {'s', 'n', 4, "s"}, {'e', 'w', 2, "e"},  {'w', 'e', 6, "w"},
               {'u', 'd', 8, "u"},  {'d', 'u', 9, "d"}, {'p', 'z', 1, "ne"}, {'q', 'm', 7, "nw"},
               {'m', 'q', 3, "se"}, {'z', 'p', 5, "sw"}};
  EXPECT_EQ(settings.Directions.Count(), 10);
  for (const Case& c : cases) {
    int pos = settings.FindDirection(c.letter);
    ASSERT_GE(pos, 0) << c.letter;
    DirectionInfo d = settings.GetDirection(pos);
    EXPECT_EQ(d.reverse, c.reverse) << c.letter;
    EXPECT_EQ(d.mapDirection, c.map) << c.letter;
    EXPECT_EQ(StepCommand(d), c.command) << c.letter;
  }
  EXPECT_EQ(settings.GetDirection(settings.FindDirection('n')).commands, "n|north");
}

}  // namespace
}  // namespace tessel
