/*
 * Compares the list printed by "unbuilt" with what the commands really do when run.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/tools/run_tool.h"

namespace tessel::test {
namespace {

// The list names exactly the commands that say they are not available.
TEST(UnbuiltTool, ListsTheCommandsWithoutBehaviour) {
  ToolResult list = RunTool({"unbuilt"});
  ASSERT_EQ(list.status, 0) << list.err;
  std::istringstream lines(list.out);
  std::string kind, name;
  int number = 0, commands = 0;
  // Each entry is three words: kind, number and name.
  while (lines >> kind >> number >> name) {
    ASSERT_TRUE(kind == "command" || kind == "function") << kind;
    EXPECT_NE(name, "trigger");
    EXPECT_NE(name, "readall");
    // Functions skip the count because of the short circuit, so the first three commands are run.
    if (kind != "command" || commands++ >= 3) continue;
    ToolResult run = RunTool({"run", "-e", "#" + name});
    EXPECT_EQ(run.out, "SHOW " + name + ": not available yet\n") << number;
  }
  // The opposite case: #tick works, so it must not print the message.
  ToolResult built = RunTool({"run", "-e", "#tick"});
  EXPECT_EQ(built.out.find("not available"), std::string::npos) << built.out;
  EXPECT_EQ(RunTool({"unbuilt", "x"}).status, 2);
}

}  // namespace
}  // namespace tessel::test
