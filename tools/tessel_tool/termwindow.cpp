/*
 * Reads the bytes for the terminal subcommands, optionally replays them through a headless
 * session, and sets up the window they are then written to.
 */
#include "tools/tessel_tool/termwindow.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>

#include "core/file_names.h"
#include "session/headless/headless_session.h"
#include "session/language/com_defs.h"
#include "session/mud_form.h"

namespace tessel::tool {

std::optional<std::string> ReadTerminalInput(const char* subcommand, const std::string& file) {
  if (file.empty()) {
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  }
  // Binary mode keeps CR and LF bytes as they are; an empty file gives an empty string, not
  // nullopt.
  std::ifstream f(file, std::ios::binary);
  if (!f) {
    std::fprintf(stderr, "tessel-tool %s: cannot read %s\n", subcommand, file.c_str());
    return std::nullopt;
  }
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::string ThroughReceivePath(const std::string& bytes) {
  HeadlessSession session(FindComDefFile(ProgramFolder()));
  FeedReceived(*session.form, *session.offline, bytes);
  TermModel& term = session.form->UserOut();
  std::string out;
  for (int i = 0; i < term.GetLineCount(); ++i) {
    out += term.GetLogicalLineText(i, true, false);
    // The reset comes before the CR so this line's colours don't run into the next.
    if (term.Line(i).LineEnd() == '\r') out += "\x1b[0m\r";
  }
  return out;
}

void ShowTerminalWindow(TTerm& term, int cols, int rows) {
  TermModel& m = term.Model();
  m.SetDefColor(7);
  m.SetTextAttr(7);
  m.SetInsMode(false);
  // The margin is added to the width so that all cols cells still fit beside it.
  term.resize(m.CharWidth() * cols + m.Margin(), m.LineHeight() * rows);
  term.show();
}

}  // namespace tessel::tool
