#include "tools/tessel_tool/termwindow.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>

namespace tessel::tool {

std::optional<std::string> ReadTerminalInput(const char* subcommand, const std::string& file) {
  if (file.empty()) {
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  }
  std::ifstream f(file, std::ios::binary);
  if (!f) {
    std::fprintf(stderr, "tessel-tool %s: cannot read %s\n", subcommand, file.c_str());
    return std::nullopt;
  }
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void ShowTerminalWindow(TTerm& term, int cols, int rows) {
  TermModel& m = term.Model();
  m.SetDefColor(7);
  m.SetTextAttr(7);
  m.SetInsMode(false);
  term.resize(m.CharWidth() * cols + m.Margin(), m.LineHeight() * rows);
  term.show();
}

}  // namespace tessel::tool
