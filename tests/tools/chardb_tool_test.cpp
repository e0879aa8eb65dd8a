/*
 * Runs the chardb-dump and chardb-roundtrip subcommands through RunTool on files written into a
 * TempDir, and checks the exit status, the output streams and the files left behind. The inputs
 * come from the byte builders in chardb_bytes.h or from a few literal bytes, so the expected text
 * can be traced to them. Success is status 0, a file that cannot be read is 1 and a bad command
 * line is 2. Every test makes its own directory, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/char_db.h"
#include "tests/core/chardb_bytes.h"
#include "tests/support/tempdir.h"
#include "tests/tools/run_tool.h"

namespace {

using tessel::test::ReadFileBytes;
using tessel::test::RunTool;
using tessel::test::TempDir;

TEST(CharDbTools, DumpShowsAFixedRecordFileAndHidesPasswords) {
  TempDir dir;
  auto in = dir.write("MUDCHAR.DAT", tessel::test::TwoFixedRecords());
  auto dump = RunTool({"chardb-dump", in.string()});
  ASSERT_EQ(dump.status, 0) << dump.err;
  // The tool must print what the library's own reader and dumper give for the same bytes. A change
  // in CharDbDump would move both sides of this comparison together, so the literal lines below
  // pin the format itself.
  EXPECT_EQ(dump.out, tessel::CharDbDump(tessel::ReadCharDatabaseBytes(ReadFileBytes(in))));
  for (const char* line :
       {"Version=fixed-record\n", "Count=2\n", "LastCharIndex=1\n", "Char[0].Name=\"Aragorn\"\n",
        "Char[0].Addr=\"\"\n", "Char[0].LastTime=729594\n", "Char[0].Password=(set)\n",
        "Char[1].Addr=\"192.168.1.2\"\n", "Char[1].UseAddr=1\n",
        "Char[1].Notes=\"line1\\x0d\\x0aline2\"\n", "Char[1].WarnDays=10\n"})
    EXPECT_NE(dump.out.find(line), std::string::npos) << line;
  // Both passwords are looked for in the whole output, so a leak into another field's line is
  // caught as well.
  EXPECT_EQ(dump.out.find("s3cret"), std::string::npos);
  EXPECT_EQ(dump.out.find("plain"), std::string::npos);

  auto shown = RunTool({"chardb-dump", "--show-passwords", in.string()});
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.out.find("Char[0].Password=\"plain\"\n"), std::string::npos);
  EXPECT_NE(shown.out.find("Char[1].Password=\"s3cret\"\n"), std::string::npos);
  // Dumping does not touch the file.
  EXPECT_EQ(ReadFileBytes(in), tessel::test::TwoFixedRecords());
}

TEST(CharDbTools, RoundTripWritesVersionTenOwnerOnly) {
  TempDir dir;
  tessel::pCharRec e;
  e.Name = "Bob";
  e.Host = "example.org";
  e.Password = "abc";
  e.LastTime = 729600.5;
  // The password is scrambled with 0xc3 and the tool gets the same value as --key=c3 below; the
  // byte comparison of input and output relies on the two agreeing.
  const std::string v10 = tessel::test::VersionedFile(
      10,
      {tessel::test::VersionedRecord(10, e, e.LastTime, tessel::test::ScrambledWith("abc", 0xc3))});
  auto in = dir.write("in.dat", v10);
  auto out = dir.path() / "out.dat";
  auto r = RunTool({"chardb-roundtrip", in.string(), out.string(), "--key=c3"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFileBytes(out), v10);
  // The comparison is exact: a group or other bit fails it just as a missing owner bit does.
  EXPECT_EQ(std::filesystem::status(out).permissions(), std::filesystem::perms(0600));

  // The fixed-record file becomes version 10 with the same content.
  auto fixed = dir.write("fixed.dat", tessel::test::TwoFixedRecords());
  auto converted = dir.path() / "converted.dat";
  ASSERT_EQ(RunTool({"chardb-roundtrip", fixed.string(), converted.string()}).status, 0);
  auto a = RunTool({"chardb-dump", "--show-passwords", fixed.string()}).out;
  auto b = RunTool({"chardb-dump", "--show-passwords", converted.string()}).out;
  // The version line stands before Count= and rightly differs (fixed-record against 10), so both
  // dumps are compared from Count= on. If Count= were missing, substr would throw and fail the
  // test.
  EXPECT_EQ(a.substr(a.find("Count=")), b.substr(b.find("Count=")));
  EXPECT_NE(b.find("Version=10\n"), std::string::npos);
}

TEST(CharDbTools, RefuseDamagedFilesAndBadArguments) {
  TempDir dir;
  // The length is given because the literal holds a zero byte, at which the constructor without a
  // length would stop after one byte.
  auto cut = dir.write("cut.dat", std::string("\x0a\x00\x01", 3));
  auto r = RunTool({"chardb-dump", cut.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.out.empty());
  EXPECT_NE(r.err.find("cut.dat"), std::string::npos) << r.err;

  auto out = dir.path() / "out.dat";
  EXPECT_EQ(RunTool({"chardb-roundtrip", cut.string(), out.string()}).status, 1);
  EXPECT_EQ(RunTool({"chardb-roundtrip", (dir.path() / "none").string(), out.string()}).status, 1);
  // Neither of the two failed runs above may leave an output file, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_EQ(RunTool({"chardb-dump", (dir.path() / "none").string()}).status, 1);

  // Too few paths, too many paths and a key that is not hexadecimal are all usage errors, told
  // apart from the status 1 of an unreadable file.
  EXPECT_EQ(RunTool({"chardb-dump"}).status, 2);
  EXPECT_EQ(RunTool({"chardb-dump", "a", "b"}).status, 2);
  EXPECT_EQ(RunTool({"chardb-roundtrip", "a"}).status, 2);
  EXPECT_EQ(RunTool({"chardb-roundtrip", "a", "b", "--key=zz"}).status, 2);
}

}  // namespace
