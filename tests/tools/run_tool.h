#pragma once

#include <string>
#include <vector>

namespace tessel::test {

struct ToolResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the built tessel-tool with the arguments (no shell in between).
ToolResult RunTool(const std::vector<std::string>& args, const std::string& input = "");

}  // namespace tessel::test
