/*
 * Fills a settings object, writes it as bytes, and checks that the tool's mud-dump and
 * mud-roundtrip commands treat the file as the library does. Damaged input must end with status 1
 * and missing arguments with 2.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/mud_file.h"
#include "core/pref_data.h"
#include "tests/core/mud_rich.h"
#include "tests/support/tempdir.h"
#include "tests/tools/run_tool.h"

namespace {

using tessel::test::ReadFileBytes;
using tessel::test::RunTool;
using tessel::test::TempDir;

TEST(MudTools, DumpAndRoundTripARichFile) {
  TempDir dir;
  tessel::PrefData rich(nullptr, nullptr);
  tessel::test::FillRich(rich);
  const std::string bytes = tessel::WriteSettingsBytes(rich, true);
  auto in = dir.write("rich.mud", bytes);

  auto dump = RunTool({"mud-dump", in.string()});
  ASSERT_EQ(dump.status, 0) << dump.err;
  // The expected text comes from the object in memory, not from the file, so a value lost in
  // writing or reading shows up as a difference.
  EXPECT_EQ(dump.out, tessel::MudDump(rich));
  // A few lines as they stand, so the format itself is pinned.
  for (const char* line : {"OwnChars=\"$|&?^/=`\"\n", "Macro[0]=\"1136\",\"cast heal\"\n",
                           "Direction[1]=\"ud\\x08\",\"up\"\n", "OwnForeground[0]=0x102030\n",
                           "MapParseOrder[0]=2,1,3,0,0,0,0,0,0,4\n",
                           "Sound[0]=\"bell\",\"sounds\\\\bell.wav\",\"alerts\",Enabled=0\n"})
    EXPECT_NE(dump.out.find(line), std::string::npos) << line;

  auto out = dir.path() / "copy.mud";
  auto trip = RunTool({"mud-roundtrip", in.string(), out.string()});
  ASSERT_EQ(trip.status, 0) << trip.err;
  // The copy must match byte for byte; an equal dump alone would miss a change that the dump does
  // not print.
  EXPECT_EQ(ReadFileBytes(out), bytes);
  EXPECT_EQ(RunTool({"mud-dump", out.string()}).out, dump.out);
}

TEST(MudTools, RefuseDamagedFilesAndBadArguments) {
  TempDir dir;
  auto cut = dir.write("cut.mud", std::string("\xa7#;@", 4));
  auto r = RunTool({"mud-dump", cut.string()});
  EXPECT_EQ(r.status, 1);
  // A refused file leaves stdout empty, so a partial dump can't be taken for a whole one; the
  // message on stderr names the file.
  EXPECT_TRUE(r.out.empty());
  EXPECT_NE(r.err.find("cut.mud"), std::string::npos) << r.err;

  auto out = dir.path() / "out.mud";
  r = RunTool({"mud-roundtrip", cut.string(), out.string()});
  EXPECT_EQ(r.status, 1);
  // The input has to be accepted before the output is created, or a failed run would leave a file
  // behind.
  EXPECT_FALSE(std::filesystem::exists(out));

  EXPECT_EQ(RunTool({"mud-dump"}).status, 2);
  EXPECT_EQ(RunTool({"mud-roundtrip", "a"}).status, 2);
}

}  // namespace
