// tessel-tool termprint [--title TEXT] [--mono] [--screen] --pdf FILE.pdf [INPUT]
// Feeds bytes (INPUT or standard input) to an 80 x 24 terminal window as
// received text and prints its whole buffer (or, with --screen, what the
// window shows) to a PDF file, with the page header the program prints.
// Prints "pages N" and the number of lines printed.

#include <QApplication>
#include <QPrinter>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "terminal/view/term_print.h"
#include "terminal/view/tterm.h"
#include "tools/tessel_tool/registry.h"
#include "tools/tessel_tool/termwindow.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: tessel-tool termprint [--title TEXT] [--mono] [--screen] --pdf FILE.pdf "
               "[INPUT]\n");
  return 2;
}

int TermPrint(const std::vector<std::string>& args) {
  std::string pdf, in, title;
  bool mono = false, screen = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--pdf" && i + 1 < args.size()) {
      pdf = args[++i];
    } else if (a == "--title" && i + 1 < args.size()) {
      title = args[++i];
    } else if (a == "--mono") {
      mono = true;
    } else if (a == "--screen") {
      screen = true;
    } else if (!a.empty() && a[0] != '-' && in.empty()) {
      in = a;
    } else {
      return Usage();
    }
  }
  if (pdf.empty()) return Usage();
  auto input = tessel::tool::ReadTerminalInput("termprint", in);
  if (!input) return 1;
  const std::string& bytes = *input;

  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "tessel-tool";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  tessel::TTerm term;
  tessel::TermModel& m = term.Model();
  m.SetPrintTitle(title);
  term.SetMonochromePrint(mono);
  tessel::tool::ShowTerminalWindow(term, 80, 24);
  m.WriteBuf(bytes);

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  printer.setPageSize(QPageSize(QPageSize::A4));  // the same pages whatever the locale
  tessel::TermPos from = screen ? tessel::TermPos{0, -1} : tessel::TermPos{0, 0};
  tessel::TermPos to{tessel::kEndOfLine, std::max(0, m.GetLineCount() - 1)};
  tessel::PrintReport r = tessel::PrintRange(term, from, to, printer);
  if (r.status == tessel::PrintStatus::kFailed) {
    std::fprintf(stderr, "tessel-tool termprint: cannot print to %s\n", pdf.c_str());
    return 1;
  }
  std::printf("pages %d\nlines %zu\n", r.pages, r.lines.size());
  return 0;
}

}  // namespace

TESSEL_SUBCOMMAND(termprint, "termprint",
                  "[--title TEXT] [--mono] [--screen] --pdf FILE.pdf [INPUT]  a terminal's buffer "
                  "(or screen) printed to PDF",
                  TermPrint);
