// The program itself: started on a file of commands that ends it through
// File > Exit, it closes its window and ends with status 0, and (in the
// sanitized build) with no report.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/tempdir.h"

namespace tessel {
namespace {

TEST(Program, FileExitEndsTheProgramCleanly) {
  test::TempDir dir;
  const auto commands = dir.write("bye.txt", "#var seen 1\r\n#menu {file|exit}\r\n");
  const auto err = dir.path() / "stderr.txt";
  // Offscreen, without sound and without the user's session bus.
  const std::string line = "env TESSEL_HOME='" + (dir.path() / "home").string() +
                           "' QT_QPA_PLATFORM=offscreen TESSEL_SOUND=null "
                           "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent timeout 120 '" +
                           std::string(TESSEL_EXE_PATH) + "' '" + commands.string() + "' 2>'" +
                           err.string() + "' >/dev/null";
  const int status = std::system(line.c_str());
  std::ifstream in(err);
  std::stringstream text;
  text << in.rdbuf();
  const std::string said = text.str();
  ASSERT_TRUE(WIFEXITED(status)) << said;
  EXPECT_EQ(WEXITSTATUS(status), 0) << said;
  EXPECT_EQ(said.find("Sanitizer"), std::string::npos) << said;
  EXPECT_EQ(said.find("runtime error"), std::string::npos) << said;
}

}  // namespace
}  // namespace tessel
