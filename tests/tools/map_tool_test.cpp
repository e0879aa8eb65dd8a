/*
 * Runs the map subcommands on maps from the test data directory and checks the dumps, the
 * rewritten bytes, the paths and the picture file. Many expected texts are literals tied to
 * castle.MAP, so an edit of that map calls for edits here. Damaged inputs are made by cutting a
 * good file short, which leaves its beginning intact. As in the other tool tests, 1 stands for a
 * file that cannot be read and 2 for bad arguments, but map-path also answers 1 when there is no
 * path.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/tempdir.h"
#include "tests/tools/run_tool.h"

namespace {

using tessel::test::ReadFileBytes;
using tessel::test::RunTool;
using tessel::test::TempDir;

const std::string kCastle = std::string(TESSEL_TEST_DATA) + "/mapper/castle.MAP";

TEST(MapTools, DumpShowsEveryKindOfSlot) {
  auto dump = RunTool({"map-dump", kCastle});
  ASSERT_EQ(dump.status, 0) << dump.err;
  // R, P and L name rooms, portals and links, each with its own numbering, and empty slots are
  // listed so that the numbers stay in step. Going south raises the second coordinate by two: R0
  // is at (256,256,0) and its south exit P0 at (256,258,0). The odd values between are for links,
  // such as L0 at (256,255,0) on the way north.
  for (const char* line :
       {"version=120\n", "location=(256,256,0) R0\n",
        "R0 (256,256,0) name=\"Castle Gate\" short=\"gate\" flags=0x0000 cost=1 reload=1 mobs=0 "
        "objs=0 dist=0\n",
        "  exits N:R1 SE:R7 S:P0 SW:R8 D:R9\n", "  teleport[0]=\"recall\" zone=2 room=1\n",
        "R10 empty\n", "L7 empty\n", "  exits E:? NW:R0\n",
        "P0 (256,258,0) name=\"Road\" short=\"\" flags=0x0000 cost=1 reload=1 mobs=0 objs=0 "
        "dist=0 zone=2 zoneroom=0\n",
        "L0 (256,255,0) lines=0x11 dist=0\n"})
    EXPECT_NE(dump.out.find(line), std::string::npos) << line;
}

TEST(MapTools, RoundTripIsByteIdenticalAndDamageIsRefused) {
  TempDir dir;
  for (const char* name : {"castle.MAP", "town.MAP"}) {
    const std::string in = std::string(TESSEL_TEST_DATA) + "/mapper/" + name;
    auto out = dir.path() / name;
    auto r = RunTool({"map-roundtrip", in, out.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // Comparing bytes rather than dumps also catches changes in data that the dump does not print.
    EXPECT_EQ(ReadFileBytes(out), ReadFileBytes(in)) << name;
  }
  const std::string bytes = ReadFileBytes(kCastle);
  auto cut = dir.write("cut.map", bytes.substr(0, bytes.size() / 2));
  auto out = dir.path() / "never.map";
  auto r = RunTool({"map-roundtrip", cut.string(), out.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Cannot read map"), std::string::npos) << r.err;
  // A map that fails to load must not leave an output file behind.
  EXPECT_FALSE(std::filesystem::exists(out));
  r = RunTool({"map-dump", cut.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.out.empty());
  EXPECT_EQ(RunTool({"map-dump", (dir.path() / "none.map").string()}).status, 1);
  EXPECT_EQ(RunTool({"map-dump"}).status, 2);
}

TEST(MapTools, PathAnswersWithLettersOrSaysThereIsNone) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  };
  // A place can be a room number, a short name such as gate for R0, or a coordinate triple; -1
  // reaches portal P0, to which R0's exit S leads. When the target cannot be entered, the answer
  // is the part of the path that can be walked, still with status 0: without --swim, 0 to 2 gives
  // n instead of ne. Start and target being the same counts as no path.
  const Case cases[] = {
      {{"0", "2"}, 0, "n\n"},  // the well is water: not without swimming
      {{"0", "2", "--swim"}, 0, "ne\n"},
      {{"gate", "256,254,1", "--fly"}, 0, "nu\n"},
      {{"3", "0"}, 0, "du\n"},  // down the chute, one way
      {{"0", "-1"}, 0, "s\n"},  // the portal
      {{"9", "4"}, 0, "un\n"},  // the pit is not to be entered
      {{"0", "0"}, 1, ""},
      {{"0", "nowhere"}, 1, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"map-path", kCastle};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto r = RunTool(args);
    EXPECT_EQ(r.status, c.status) << c.args[1] << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[1];
  }
}

TEST(MapTools, VvvDumpListsTheZoneSlots) {
  // The input is a file of the fuzzing corpus, so replacing that file changes the text expected
  // here.
  const std::string file = std::string(TESSEL_SOURCE_DIR) + "/fuzz/corpus/mastermap/current";
  auto dump = RunTool({"vvv-dump", file});
  ASSERT_EQ(dump.status, 0) << dump.err;
  // The whole output is compared, so an added or reordered line fails. The empty slot 2 is
  // printed, which keeps zone 3 under its own number.
  EXPECT_EQ(dump.out,
            "version=106\n"
            "StartZone=1 CurrentZone=3 LastZone=3 StartLoc=1 Swim=1 Fly=0\n"
            "LastRoom=4 StartRoom=2 Opened=1 ToolBar=0 ViewPanel=1\n"
            "zone[1] name=\"untitled\" file=\"\" room=0\n"
            "zone[2] empty\n"
            "zone[3] name=\"Castle\" file=\"castle.map\" room=-1\n");
  TempDir dir;
  // Twelve bytes are too few for the whole record, and the message has to name the file.
  auto cut = dir.write("cut.vvv", ReadFileBytes(file).substr(0, 12));
  auto r = RunTool({"vvv-dump", cut.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cut.vvv"), std::string::npos) << r.err;
}

TEST(MapTools, ShotWritesAPicture) {
  TempDir dir;
  const auto png = dir.path() / "castle.png";
  auto r = RunTool({"map-shot", kCastle, "--out", png.string(), "--scale", "8"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Four bytes of the signature show that a PNG was written; the drawing itself is not examined.
  EXPECT_EQ(ReadFileBytes(png).substr(0, 4), "\x89PNG");
  // The output path is required and the scale must be a number, so both slips give 2, while the
  // missing map below gives 1.
  EXPECT_EQ(RunTool({"map-shot", kCastle}).status, 2);
  EXPECT_EQ(RunTool({"map-shot", kCastle, "--out", png.string(), "--scale", "x"}).status, 2);
  EXPECT_EQ(RunTool({"map-shot", (dir.path() / "none.map").string(), "--out", png.string()}).status,
            1);
}

}  // namespace

