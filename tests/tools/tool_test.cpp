/*
 * An unknown subcommand must give status 2 and name the problem in its error text.
 */
#include <gtest/gtest.h>

#include "tests/tools/run_tool.h"

TEST(TesselTool, RefusesAnUnknownSubcommand) {
  auto result = tessel::test::RunTool({"no-such-subcommand"});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("unknown subcommand"), std::string::npos);
}
