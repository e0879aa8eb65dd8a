// tessel-tool termshot [--cols N] [--rows N] [--split PERCENT] [--receive] --out FILE.png
//                      [INPUT]
// Feeds bytes (INPUT or standard input) to a terminal window as received
// text and writes a picture of the window. With --receive the bytes first go
// through a session's receive path, as from a game (telnet commands, CR LF
// line ends, sound tags); without it they go straight into the terminal: colours, effects, the
// split view and fixed rows as the user would see them. The window is light grey on black
// (attribute 7) in the terminal's default face.

#include <QApplication>
#include <QImage>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "terminal/view/tterm.h"
#include "tools/tessel_tool/registry.h"
#include "tools/tessel_tool/termwindow.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: tessel-tool termshot [--cols N] [--rows N] [--split PERCENT] [--receive] "
               "--out FILE.png [INPUT]\n");
  return 2;
}

int TermShot(const std::vector<std::string>& args) {
  int cols = 80, rows = 24, split = 0;
  bool receive = false;
  std::string out, in;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](int& target) {
      if (i + 1 >= args.size()) return false;
      try {
        target = std::stoi(args[++i]);
      } catch (...) {
        return false;
      }
      return true;
    };
    if (a == "--cols") {
      if (!value(cols) || cols < 1 || cols > 1000) return Usage();
    } else if (a == "--rows") {
      if (!value(rows) || rows < 1 || rows > 500) return Usage();
    } else if (a == "--split") {
      if (!value(split) || split < 0 || split > 100) return Usage();
    } else if (a == "--receive") {
      receive = true;
    } else if (a == "--out" && i + 1 < args.size()) {
      out = args[++i];
    } else if (!a.empty() && a[0] != '-' && in.empty()) {
      in = a;
    } else {
      return Usage();
    }
  }
  if (out.empty()) return Usage();
  auto input = tessel::tool::ReadTerminalInput("termshot", in);
  if (!input) return 1;
  const std::string& bytes = *input;

  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "tessel-tool";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  tessel::TTerm term;
  tessel::TermModel& m = term.Model();
  tessel::tool::ShowTerminalWindow(term, cols, rows);
  m.WriteBuf(receive ? tessel::tool::ThroughReceivePath(bytes) : bytes);
  if (split > 0) {
    m.SetSplitPercent(split);
    m.SetSplitPos(-1);
  }
  QApplication::processEvents();
  if (!term.grab().toImage().save(QString::fromStdString(out), "PNG")) {
    std::fprintf(stderr, "tessel-tool termshot: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

TESSEL_SUBCOMMAND(termshot, "termshot",
                  "[--cols N] [--rows N] [--split PERCENT] [--receive] --out FILE.png [INPUT]  a "
                  "terminal window as a picture",
                  TermShot);
