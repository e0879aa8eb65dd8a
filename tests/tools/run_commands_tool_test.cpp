/*
 * Drives the tool's run command through triggers, recorded paths, slow walking and record files,
 * comparing the whole printed transcript or the bytes written. The order of the arguments matters,
 * since each -e, -t or --feed acts on the state left by those before it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "tests/support/tempdir.h"
#include "tests/tools/run_tool.h"

namespace tessel::test {
namespace {

// The settings-item, path and file commands as a reviewer drives them.
TEST(RunToolCommands, TriggersPathsAndSlowWalking) {
  TempDir dir;
  const std::string tell = dir.write("tell.txt", "Bob tells you hello\r\n").string();
  ToolResult r =
      RunTool({"run", "-e", "#trigger {%1 tells you %2} {say hi %1}", "--feed", tell, "-e",
               "#trigger", "-e", "#untrigger {%1 tells you %2}", "-e", "#trigger"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The trigger fires before its line is shown: %1 takes Bob, "say hi Bob" is sent, and only then
  // do the game's line and the echo appear.
  EXPECT_EQ(r.out,
            "SEND say hi Bob\nSHOW Bob tells you hello\nSHOW say hi Bob\nSHOW Triggers:\n"
            "SHOW + %1 tells you %2 -> say hi %1\nSHOW Trigger {%1 tells you %2} removed.\n"
            "SHOW no triggers\n");

  r = RunTool({"run", "-e", "#mark", "-t", "n", "-t", "e", "-e", "#path home", "-e", "#path", "-e",
               ".home"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "SHOW Beginning of path set\nSEND n\nSHOW n\nSEND e\nSHOW e\n"
            "SHOW Path behind assigned to .home\nSHOW .home               .ne\n"
            "SHOW Path Ahead:  <empty>\nSHOW Path Behind: ne\nSEND n\nSEND e\nSHOW n\nSHOW e\n");

  const std::string walk = dir.write("walk.txt", "You walk.\r\n").string();
  // 2ne stands for n, n, e. The first step goes out with #slowwalk, the first two #ok send the
  // other two, and the third #ok finds nothing left to send.
  r = RunTool({"run", "-e", "#path home 2ne", "-e", "#slowwalk home", "--feed", walk, "-e", "#ok",
               "--feed", walk, "-e", "#ok", "--feed", walk, "-e", "#ok", "--feed", walk});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "SHOW .2ne assigned to .home\nSEND n\nSHOW n\nSHOW You walk.\nSEND n\nSHOW You walk.\n"
            "SHOW n\nSEND e\nSHOW You walk.\nSHOW e\nSHOW You walk.\n");
}

TEST(RunToolCommands, RecordFileBytes) {
  TempDir home;
  const char* old = getenv("TESSEL_HOME");
  // Copied because setenv may invalidate the pointer from getenv; afterwards old only tells
  // whether the variable was set.
  const std::string saved = old ? old : "";
  setenv("TESSEL_HOME", home.path().c_str(), 1);
  ToolResult r =
      RunTool({"run", "-e", "#open 6 rec", "-e", "#write 6 abc 0", "-e", "#write 6 def 0"});
  // Restored before the first ASSERT, which would leave the test early and pass the changed
  // variable on to later tests.
  if (old)
    setenv("TESSEL_HOME", saved.c_str(), 1);
  else
    unsetenv("TESSEL_HOME");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "SHOW Opened rec.TXT as file 6\n");
  const std::string bytes = ReadFileBytes(home.path() / "rec.TXT");
  ASSERT_EQ(bytes.size(), 1024u);
  // A length byte comes before the text. The literal is split because a, b and c are hex digits
  // and would otherwise be read as part of the \x escape.
  EXPECT_EQ(bytes.substr(256, 4), std::string("\x03"
                                              "abc"));
  EXPECT_EQ(bytes.substr(768, 4), std::string("\x03"
                                              "def"));
}

}  // namespace
}  // namespace tessel::test
