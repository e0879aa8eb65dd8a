// tessel-tool termdump [OPTIONS] [FILE]
// Feeds bytes (FILE or standard input) through a terminal's output
// interpreter as received text, then prints every buffer line with its line
// end and attribute runs, the cursor, the selection, the view and the events
// in order (new lines, bytes sent to the host, bells).
//
// Options: --cols N --rows N (client area of N cells of 8 x 16 pixels; 80 x
// 24), --maxsize N, --defcolor HEX (also the starting text attribute; 7),
// --wordwrap N, --wrapindent N, --margin N, --switch NAME=0|1 (insmode,
// emulate, vt100, ansi, mrterm, allowsplit, readonly; insert mode is off as
// in a session's output), --naws (the host agreed to window-size reports: the
// report of the window is sent before the input, which may then be absent),
// --receive (the bytes go through a session's receive path first, as from a
// game: telnet commands, CR LF line ends, sound tags),
// --split PERCENT (the split view opened at that share of the window after
// the input), --script (FILE or standard input is a description, below,
// instead of bytes). The rows of the view are printed when a scroll region or
// the split view divides it.
//
// Description lines ('#' starts a comment; texts in double quotes with the
// escapes \r \n \t \\ \" \xHH; attributes and flags in hex):
//   set NAME VALUE        defcolor textattr maxsize readonly allowsplit insmode
//                         wrapindent margin
//   size COLS ROWS        client area of COLS x ROWS cells of 8 x 16 pixels
//   line "TEXT" CR|LF|- [FROM-TO:ATTR ...]   append a line (runs inclusive)
//   write "TEXT"          feed bytes through the interpreter at the cursor
//   cursor COL LINE | push COL LINE | select COL LINE COL LINE
//   find "TEXT" [back] [word] [show] [from COL LINE]
//   delete COL LINE COL LINE [logical]
//   attr COL LINE COL LINE ATTR FLAGS | lineattr LINE ATTR FLAGS [whole]
//   gag LINE [whole]
//   text COL LINE COL LINE [ansi] | logical LINE [ansi] [part] | word COL LINE

#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "terminal/term_dump.h"
#include "terminal/term_model.h"
#include "tools/tessel_tool/registry.h"
#include "tools/tessel_tool/termwindow.h"

namespace {

using tessel::Attr;
using tessel::TermModel;
using tessel::TermPos;

struct DescriptionError {
  std::string message;
};

std::string Quote(std::string_view s) {
  return tessel::QuoteBytes(s);
}

std::vector<std::string> Tokens(const std::string& line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      // Keep the quote as a marker so an empty text is still a token.
      std::string t = "\"";
      ++i;
      while (i < line.size() && line[i] != '"') {
        char d = line[i++];
        if (d != '\\' || i >= line.size()) {
          t += d;
          continue;
        }
        char e = line[i++];
        switch (e) {
          case 'r':
            t += '\r';
            break;
          case 'n':
            t += '\n';
            break;
          case 't':
            t += '\t';
            break;
          case 'x':
            if (i + 2 > line.size()) throw DescriptionError{"bad \\x escape"};
            t += static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
            i += 2;
            break;
          default:
            t += e;
        }
      }
      if (i >= line.size()) throw DescriptionError{"unclosed quote"};
      ++i;
      out.push_back(t);
    } else {
      std::size_t j = i;
      while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
      out.push_back(line.substr(i, j - i));
      i = j;
    }
  }
  return out;
}

class Runner {
 public:
  Runner() {
    model_.SetDefColor(7);
    model_.SetTextAttr(7);
    model_.UpdateFontMetrics(metrics_);
    model_.OnNewLine = [this](std::string_view s, bool waitCR) {
      events_.push_back("newline " + Quote(s) + " cr=" + (waitCR ? "1" : "0"));
    };
    model_.OnSend = [this](std::string_view bytes) {
      std::string e = "send";
      for (unsigned char c : bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02x", c);
        e += hex;
      }
      events_.push_back(e);
    };
    model_.OnBell = [this] { events_.push_back("bell"); };
  }

  void Run(const std::vector<std::string>& t) {
    const std::string& op = t[0];
    if (op == "set") {
      Need(t, 3);
      Set(t[1], t[2]);
    } else if (op == "size") {
      Need(t, 3);
      model_.ResizeTerm(Int(t[1]) * 8 + model_.Margin(), Int(t[2]) * 16);
    } else if (op == "line") {
      Need(t, 3);
      AddLine(t);
    } else if (op == "write") {
      Need(t, 2);
      Feed(Text(t[1]));
    } else if (op == "cursor") {
      Need(t, 3);
      model_.SetCursorPos(Int(t[1]), Int(t[2]));
    } else if (op == "push") {
      Need(t, 3);
      model_.PushPosition(Pos(t, 1));
    } else if (op == "select") {
      Need(t, 5);
      model_.StartSelection(Pos(t, 1));
      model_.ExtendSelection(Pos(t, 3));
    } else if (op == "find") {
      Need(t, 2);
      Find(t);
    } else if (op == "delete") {
      Need(t, 5);
      model_.DeleteRange(Pos(t, 1), Pos(t, 3), Has(t, 5, "logical"));
    } else if (op == "attr") {
      Need(t, 7);
      model_.SetRangeAttr(Pos(t, 1), Pos(t, 3), static_cast<Attr>(Hex(t[5])),
                          static_cast<std::uint16_t>(Hex(t[6])));
    } else if (op == "lineattr") {
      Need(t, 4);
      model_.SetLineAttr(Int(t[1]), static_cast<Attr>(Hex(t[2])),
                         static_cast<std::uint16_t>(Hex(t[3])), Has(t, 4, "whole"));
    } else if (op == "gag") {
      Need(t, 2);
      model_.DeleteLine(Int(t[1]), Has(t, 2, "whole"));
    } else if (op == "text") {
      Need(t, 5);
      events_.push_back("text " +
                        Quote(model_.GetRangeText(Pos(t, 1), Pos(t, 3), Has(t, 5, "ansi"))));
    } else if (op == "logical") {
      Need(t, 2);
      events_.push_back("text " + Quote(model_.GetLogicalLineText(Int(t[1]), Has(t, 2, "ansi"),
                                                                  !Has(t, 2, "part"))));
    } else if (op == "word") {
      Need(t, 3);
      events_.push_back("word " + Quote(model_.GetWordAt(Pos(t, 1))));
    } else {
      throw DescriptionError{"unknown operation \"" + op + "\""};
    }
  }

  // Received text: written as it comes, then the pending prompt reported
  // as the session does after each receive pass.
  void Feed(std::string_view bytes) {
    model_.WriteBuf(bytes);
    model_.FlushPromptLine();
  }

  TermModel& Model() { return model_; }

  void Print() const {
    std::fputs(tessel::DumpLines(model_).c_str(), stdout);
    TermPos c = model_.Cursor();
    std::printf("cursor %d,%d\n", c.col, c.line);
    std::printf("textattr %04x\n", model_.TextAttr());
    if (model_.HasSelection()) {
      std::printf("selection %d,%d-%d,%d\n", model_.SelStart().col, model_.SelStart().line,
                  model_.SelEnd().col, model_.SelEnd().line);
    } else {
      std::printf("selection none\n");
    }
    std::printf("view top=%d split=%d splittop=%d\n", model_.TopLine(), model_.SplitPos(),
                model_.SplitTop());
    if (model_.TopRows() || model_.BottomRows() || model_.SplitPos()) {
      std::printf("rows window=%d screen=%d top=%d bottom=%d visible=%d split=%d\n", model_.Rows(),
                  model_.ScreenRows(), model_.TopRows(), model_.BottomRows(), model_.VisibleRows(),
                  model_.SplitRows());
    }
    for (const auto& e : events_) std::printf("%s\n", e.c_str());
  }

 private:
  static void Need(const std::vector<std::string>& t, std::size_t n) {
    if (t.size() < n) throw DescriptionError{"too few arguments for \"" + t[0] + "\""};
  }
  static bool Has(const std::vector<std::string>& t, std::size_t from, const char* word) {
    for (std::size_t i = from; i < t.size(); ++i) {
      if (t[i] == word) return true;
    }
    return false;
  }
  static int Int(const std::string& s) {
    try {
      std::size_t used = 0;
      int v = std::stoi(s, &used, 10);
      if (used == s.size()) return v;
    } catch (...) {
    }
    throw DescriptionError{"not a number: \"" + s + "\""};
  }
  static unsigned Hex(const std::string& s) {
    try {
      std::size_t used = 0;
      unsigned long v = std::stoul(s, &used, 16);
      if (used == s.size() && v <= 0xFFFF) return static_cast<unsigned>(v);
    } catch (...) {
    }
    throw DescriptionError{"not a hex word: \"" + s + "\""};
  }
  static std::string Text(const std::string& token) {
    if (token.empty() || token[0] != '"') throw DescriptionError{"expected a quoted text"};
    return token.substr(1);
  }
  static TermPos Pos(const std::vector<std::string>& t, std::size_t i) {
    return {Int(t[i]), Int(t[i + 1])};
  }

  void Set(const std::string& name, const std::string& value) {
    if (name == "defcolor") {
      model_.SetDefColor(static_cast<Attr>(Hex(value)));
    } else if (name == "textattr") {
      model_.SetTextAttr(static_cast<Attr>(Hex(value)));
    } else if (name == "maxsize") {
      model_.SetMaxSize(Int(value));
    } else if (name == "readonly") {
      model_.SetReadOnly(Int(value) != 0);
    } else if (name == "allowsplit") {
      model_.SetAllowSplit(Int(value) != 0);
    } else if (name == "insmode") {
      model_.SetInsMode(Int(value) != 0);
    } else if (name == "wrapindent") {
      model_.SetWrapIndent(Int(value));
    } else if (name == "margin") {
      model_.SetMargin(Int(value));
    } else {
      throw DescriptionError{"unknown setting \"" + name + "\""};
    }
  }

  void AddLine(const std::vector<std::string>& t) {
    tessel::LineBuffer b;
    std::string text = Text(t[1]);
    for (char c : text) b.Append(c, model_.DefColor());
    for (std::size_t i = 3; i < t.size(); ++i) {
      int from = 0, to = 0;
      unsigned attr = 0;
      char colon = 0, dash = 0;
      std::istringstream run(t[i]);
      run >> from >> dash >> to >> colon >> std::hex >> attr;
      if (!run || dash != '-' || colon != ':' || from < 0 || to < from ||
          to >= static_cast<int>(text.size())) {
        throw DescriptionError{"bad attribute run \"" + t[i] + "\""};
      }
      for (int c = from; c <= to; ++c)
        b.attrs[static_cast<std::size_t>(c)] = static_cast<Attr>(attr);
    }
    if (t[2] == "CR") {
      b.Append(tessel::kLineEndCR, model_.DefColor());
    } else if (t[2] == "LF") {
      b.Append(tessel::kLineEndLF, model_.DefColor());
    } else if (t[2] != "-") {
      throw DescriptionError{"a line end is CR, LF or -"};
    }
    model_.StoreLine(model_.GetLineCount(), b);
  }

  void Find(const std::vector<std::string>& t) {
    std::string text = Text(t[1]);
    TermPos from{0, -1};
    for (std::size_t i = 2; i < t.size(); ++i) {
      if (t[i] == "from") {
        Need(t, i + 3);
        from = Pos(t, i + 1);
      }
    }
    auto hit =
        model_.FindText(from, !Has(t, 2, "back"), text, Has(t, 2, "word"), Has(t, 2, "show"));
    events_.push_back(hit ? "find " + std::to_string(hit->col) + "," + std::to_string(hit->line)
                          : "find none");
  }

  tessel::FixedMetrics metrics_{8, 16};
  TermModel model_;
  std::vector<std::string> events_;
};

struct Options {
  bool script = false;
  std::string file;
  int cols = 80;
  int rows = 24;
  bool naws = false;
  bool receive = false;
  int split = -1;  // percent; -1 leaves the view whole
};

bool ParseInt(const std::string& s, int& out) {
  try {
    std::size_t used = 0;
    out = std::stoi(s, &used, 10);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

// Applies the options to the runner's terminal; false on a bad one.
bool ApplyOptions(const std::vector<std::string>& args, Options& o, TermModel& m) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--script") {
      o.script = true;
      continue;
    }
    if (a == "--naws") {
      o.naws = true;
      continue;
    }
    if (a == "--receive") {
      o.receive = true;
      continue;
    }
    if (a.size() < 2 || a.compare(0, 2, "--") != 0) {
      if (!o.file.empty()) return false;
      o.file = a;
      continue;
    }
    if (i + 1 >= args.size()) return false;
    const std::string& v = args[++i];
    int n = 0;
    if (a == "--switch") {
      std::size_t eq = v.find('=');
      if (eq == std::string::npos || !ParseInt(v.substr(eq + 1), n)) return false;
      std::string name = v.substr(0, eq);
      bool on = n != 0;
      if (name == "insmode") {
        m.SetInsMode(on);
      } else if (name == "emulate") {
        m.SetEmulate(on);
      } else if (name == "vt100") {
        m.SetVt100(on);
      } else if (name == "ansi") {
        m.SetAnsi(on);
      } else if (name == "mrterm") {
        m.SetMrTerm(on);
      } else if (name == "allowsplit") {
        m.SetAllowSplit(on);
      } else if (name == "readonly") {
        m.SetReadOnly(on);
      } else {
        return false;
      }
      continue;
    }
    if (a == "--defcolor") {
      try {
        std::size_t used = 0;
        unsigned long c = std::stoul(v, &used, 16);
        if (used != v.size() || c > 0xFFFF) return false;
        m.SetDefColor(static_cast<Attr>(c));
        m.SetTextAttr(static_cast<Attr>(c));
      } catch (...) {
        return false;
      }
      continue;
    }
    if (!ParseInt(v, n)) return false;
    if (a == "--cols" && n >= 0) {
      o.cols = n;
    } else if (a == "--rows" && n >= 0) {
      o.rows = n;
    } else if (a == "--split" && n >= 0 && n <= 100) {
      o.split = n;
    } else if (a == "--maxsize") {
      m.SetMaxSize(n);
    } else if (a == "--wordwrap") {
      m.SetWordWrap(n);
    } else if (a == "--wrapindent") {
      m.SetWrapIndent(n);
    } else if (a == "--margin") {
      m.SetMargin(n);
    } else {
      return false;
    }
  }
  return true;
}

int RunTermdump(const std::vector<std::string>& args) {
  Runner runner;
  Options options;
  // Received text goes to a session's output, which never inserts; a
  // description starts from the terminal's own defaults.
  bool script = std::find(args.begin(), args.end(), "--script") != args.end();
  runner.Model().SetInsMode(script);
  if (!ApplyOptions(args, options, runner.Model())) {
    std::fprintf(
        stderr,
        "usage: tessel-tool termdump [--cols N] [--rows N] [--maxsize N] "
        "[--defcolor HEX] [--wordwrap N] [--wrapindent N] [--margin N] "
        "[--switch NAME=0|1]... [--naws] [--receive] [--split PERCENT] [--script] [FILE]\n");
    return 2;
  }
  std::ifstream file;
  if (!options.file.empty()) {
    file.open(options.file, std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "termdump: cannot read %s\n", options.file.c_str());
      return 2;
    }
  }
  std::istream& in = options.file.empty() ? std::cin : file;
  if (!options.script) {
    TermModel& m = runner.Model();
    m.SetNawsOn(options.naws);
    m.ResizeTerm(options.cols * 8 + m.Margin(), options.rows * 16);
    // A window-size report needs no input: nothing is read from a terminal.
    std::string bytes;
    if (!options.naws || !options.file.empty() || !isatty(STDIN_FILENO)) {
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (options.receive) {
      int argc = 1;
      char name[] = "tessel-tool";
      char* argv[] = {name, nullptr};
      QCoreApplication app(argc, argv);
      bytes = tessel::tool::ThroughReceivePath(bytes);
    }
    runner.Feed(bytes);
    if (options.split >= 0) {
      m.SetSplitPercent(options.split);
      m.SetSplitPos(-1);
    }
    runner.Print();
    return 0;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    try {
      auto tokens = Tokens(line);
      if (!tokens.empty()) runner.Run(tokens);
    } catch (const DescriptionError& e) {
      std::fprintf(stderr, "termdump: line %d: %s\n", number, e.message.c_str());
      return 2;
    }
  }
  runner.Print();
  return 0;
}

}  // namespace

TESSEL_SUBCOMMAND(
    termdump, "termdump",
    "[OPTIONS] [--receive] [--script] [FILE]   feed bytes (or run a description) through a "
    "terminal, dump it",
    RunTermdump);
