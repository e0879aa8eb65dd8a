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
  EXPECT_EQ(run.out, "#ACTION {\"(*) tells you (*)\"} {#say %2}\n#alias {k} {kill %1}\n");
  for (const char* warning : {"Line 1: You should examine all triggers and possibly replace\n",
                              "Line 1:    patterns (*) with (%w) or (%d)\n",
                              "Line 2: Cannot translate #system commands\n"})
    EXPECT_NE(run.err.find(warning), std::string::npos) << warning;
  EXPECT_EQ(ReadFileBytes(dir.path() / "sample.ERR"), "#system ls\n");

  auto missing = RunTool({"tintin-import", (dir.path() / "none.tin").string()});
  EXPECT_EQ(missing.status, 1);
}

}  // namespace
