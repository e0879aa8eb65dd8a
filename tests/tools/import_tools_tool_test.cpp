/*
 * Runs the tintin-import and mudlist subcommands on small files written into a TempDir and
 * compares the converted text with literals. Results go to standard output and the import's
 * warnings to standard error, so the two are checked apart. The import also leaves an error file
 * beside its script.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/tempdir.h"
#include "tests/tools/run_tool.h"

namespace {

using tessel::test::ReadFileBytes;
using tessel::test::RunTool;
using tessel::test::TempDir;

TEST(ImportTools, TinTinImportPrintsWhatRunsAndWritesTheErrorFile) {
  TempDir dir;
  auto script = dir.write("sample.tin",
                          "#ACTION {%1 tells you %2} {#showme %2}\r\n"
                          "#system ls\r\n"
                          "#alias {k} {kill %1}\r\n");
  auto run = RunTool({"tintin-import", script.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  // In the pattern %1 and %2 each become (*), while the %2 in the command stays, since it refers
  // to what was matched. The #system line is missing here because it could not be translated.
  EXPECT_EQ(run.out, "#ACTION {\"(*) tells you (*)\"} {#say %2}\n#alias {k} {kill %1}\n");
  for (const char* warning : {"Line 1: You should examine all triggers and possibly replace\n",
                              "Line 1:    patterns (*) with (%w) or (%d)\n",
                              "Line 2: Cannot translate #system commands\n"})
    EXPECT_NE(run.err.find(warning), std::string::npos) << warning;
  // The error file takes the script's base name and holds just the untranslated line, ended by a
  // bare newline instead of the script's CR LF.
  EXPECT_EQ(ReadFileBytes(dir.path() / "sample.ERR"), "#system ls\n");

  auto missing = RunTool({"tintin-import", (dir.path() / "none.tin").string()});
  EXPECT_EQ(missing.status, 1);
}

TEST(ImportTools, MudListPrintsOneLinePerGame) {
  TempDir dir;
  auto db = dir.write("mudlist2.db", "today\n1\tAlpha\talpha.example.org\t4000\t\n\n");
  auto run = RunTool({"mudlist", db.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  // The leading 1 of the record is not printed, and the fields the file leaves out stay as empty
  // columns, so a game has seven columns in either format.
  EXPECT_EQ(run.out, "status| List updated: today\nAlpha|alpha.example.org|4000||||\n");

  // The lines A and B after the WWW line are absent from the result; the description starts at
  // One. and its line break is printed as a backslash and n, which keeps the game on one line.
  auto doc = dir.write("list.txt",
                       "Last Updated: now\nMud         : Dragon\nCode Base   : Circle\n"
                       "Site        : d.example.org 23 [192.0.2.1]\nWWW         : \nA\nB\n"
                       "One.\nTwo.\n");
  run = RunTool({"mudlist", doc.string(), "--format", "doc"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "status| Last Updated: now\nDragon|d.example.org|23|192.0.2.1|Circle||One.\\nTwo.\n");

  EXPECT_EQ(RunTool({"mudlist", (dir.path() / "none.db").string()}).status, 1);
  EXPECT_EQ(RunTool({"mudlist", db.string(), "--format", "xls"}).status, 2);
}

}  // namespace
