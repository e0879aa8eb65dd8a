// tessel-tool run [-e LINE]... [-t LINE]... [--feed FILE]... [--expand TEXT]...
//                 [--eval TEXT]... [--dat FILE]
//
// Drives a headless session: -e runs a line as a script would, -t enters it
// as typed input (queued and run by the frame), --feed shows a file's bytes as
// received from the game, --expand expands a text as a value (mode 0) and
// --eval evaluates it as an expression, each as a command line of its own;
// they run in the order given. --dat takes the command definitions from FILE
// instead of the TESSEL.DAT beside the tool.
//
// After each step it prints what happened since the last one:
//   SEND <text>   a line sent to the game
//   SHOW <text>   a line shown in the session window
// then, for --expand and --eval, the resulting text as a line of its own;
// and at the end the unfinished last line of the window, if it holds text.

#include <QCoreApplication>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "session/comdefs.h"
#include "session/expansion.h"
#include "session/expression.h"
#include "session/harness.h"
#include "tools/tessel-tool/registry.h"

namespace {

struct Step {
  char kind;  // 'e', 't', 'f', 'x' (expand) or 'v' (evaluate)
  std::string text;
};

int Usage() {
  std::fprintf(stderr,
               "usage: tessel-tool run [-e LINE]... [-t LINE]... [--feed FILE]... "
               "[--expand TEXT]... [--eval TEXT]... [--dat FILE]\n");
  return 2;
}

// Prints the lines that are new since the last call; the last line of the
// window only once it is finished, unless this is the final call.
class Printer {
 public:
  explicit Printer(tessel::SessionHarness& h) : h_(h) {}
  void Flush(bool final) {
    auto sent = h_.sent();
    for (; sentShown_ < sent.size(); ++sentShown_) {
      std::printf("SEND %s\n", sent[sentShown_].c_str());
    }
    auto screen = h_.screen();
    std::size_t finished = screen.size();
    if (!final && finished > 0 && LastLineOpen()) --finished;
    for (; screenShown_ < finished; ++screenShown_) {
      std::printf("SHOW %s\n", screen[screenShown_].c_str());
    }
  }

 private:
  // An unfinished last line that holds text; an empty one is not among the
  // screen's lines, so it must not hold back the line before it.
  bool LastLineOpen() const {
    const auto& term = h_.session().UserOut();
    int count = term.GetLineCount();
    if (count == 0) return false;
    const auto& last = term.Line(count - 1);
    return last.LineEnd() != '\r' && last.TextLength() > 0;
  }

  tessel::SessionHarness& h_;
  std::size_t sentShown_ = 0;
  std::size_t screenShown_ = 0;
};

int RunSession(const std::vector<std::string>& args) {
  std::vector<Step> steps;
  std::filesystem::path dat;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (i + 1 >= args.size()) return Usage();
    const std::string& value = args[++i];
    if (a == "-e") {
      steps.push_back({'e', value});
    } else if (a == "-t") {
      steps.push_back({'t', value});
    } else if (a == "--feed") {
      std::ifstream in(value, std::ios::binary);
      if (!in) {
        std::fprintf(stderr, "tessel-tool run: cannot read %s\n", value.c_str());
        return 1;
      }
      steps.push_back({'f', std::string(std::istreambuf_iterator<char>(in), {})});
    } else if (a == "--expand") {
      steps.push_back({'x', value});
    } else if (a == "--eval") {
      steps.push_back({'v', value});
    } else if (a == "--dat") {
      dat = value;
    } else {
      return Usage();
    }
  }
  if (dat.empty()) dat = tessel::FindComDefFile(tessel::ProgramFolder());
  int argc = 1;
  char name[] = "tessel-tool";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  tessel::SessionHarness harness(dat);
  if (tessel::ProgramComDefs().level == 0) {
    std::fprintf(stderr, "tessel-tool run: no command definitions in %s\n", dat.c_str());
  }
  Printer printer(harness);
  for (const Step& step : steps) {
    if (step.kind == 'e') {
      harness.run(step.text);
      harness.settle();
    } else if (step.kind == 't') {
      harness.typed(step.text);
    } else if (step.kind == 'f') {
      harness.feed(step.text);
      harness.settle();
    } else {
      // A text of its own, with the fresh budgets of a command line.
      tessel::ProgramExpressionState().ResetLine();
      tessel::TMUDForm& session = harness.session();
      std::string value = step.kind == 'x' ? session.ExpandText(step.text, tessel::kExpandValues)
                                           : session.EvaluateExpression(step.text, true);
      printer.Flush(false);
      std::fwrite(value.data(), 1, value.size(), stdout);
      std::fputc('\n', stdout);
      continue;
    }
    printer.Flush(false);
  }
  printer.Flush(true);
  return 0;
}

}  // namespace

TESSEL_SUBCOMMAND(run, "run",
                  "[-e LINE]... [-t LINE]... [--feed FILE]... [--expand TEXT]... [--eval TEXT]... "
                  "[--dat FILE]  drive a headless session; prints SEND and SHOW lines and values",
                  RunSession);
