// tessel-tool termdump [FILE]
// Builds a terminal buffer from a description (FILE or standard input), runs
// the operations it lists, then prints every buffer line with its line end and
// attribute runs, the cursor, the selection and what the operations reported.
//
// Description lines ('#' starts a comment; texts in double quotes with the
// escapes \r \n \t \\ \" \xHH; attributes and flags in hex):
//   set NAME VALUE        defcolor textattr maxsize readonly allowsplit insmode
//                         wrapindent margin
//   size COLS ROWS        client area of COLS x ROWS cells of 8 x 16 pixels
//   line "TEXT" CR|LF|- [FROM-TO:ATTR ...]   append a line (runs inclusive)
//   cursor COL LINE | push COL LINE | select COL LINE COL LINE
//   find "TEXT" [back] [word] [show] [from COL LINE]
//   delete COL LINE COL LINE [logical]
//   attr COL LINE COL LINE ATTR FLAGS | lineattr LINE ATTR FLAGS [whole]
//   gag LINE [whole]
//   text COL LINE COL LINE [ansi] | logical LINE [ansi] [part] | word COL LINE

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "terminal/term_model.h"
#include "tools/tessel-tool/registry.h"

namespace {

using tessel::Attr;
using tessel::TermModel;
using tessel::TermPos;

// Thrown for a bad description line. RunTermdump catches it, adds the line number and stops with
// status 2 before anything is dumped.
struct DescriptionError {
  std::string message;
};

// Keeps a text on one printed line by escaping quotes, backslashes and bytes outside 32..126; an
// escape byte comes out as \x1b and a tab as \x09.
std::string Quote(std::string_view s) {
  std::string out = "\"";
  // Unsigned, so bytes from 128 up stay positive and print as two hex digits.
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 32 || c >= 127) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// Splits a line at blanks. A quoted text becomes one token that keeps its opening quote but not
// its closing one: "a b" CR gives two tokens, the first being "a b without the end quote. A #
// starts a comment where a token could begin; inside a bare word or a quoted text it is an
// ordinary character.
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
        // A backslash that ends the line has nothing to escape and is kept as it is; the missing
        // quote is then reported below.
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
          // Covers \" and \\, which stand for the character itself, as does a backslash before
          // another letter.
          default:
            t += e;
        }
      }
      // The loop stops at a closing quote or at the end of the line; the latter means the quote
      // was left open.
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

// Applies description lines to one terminal model. Run changes the model and puts results and
// callbacks into events_ in the order they happen; Print then shows the final state, followed by
// those events.
class Runner {
 public:
  Runner() {
    model_.SetDefColor(7);
    model_.SetTextAttr(7);
    model_.UpdateFontMetrics(metrics_);
    // The callbacks capture this, so a Runner must stay where it was built and not be copied or
    // moved.
    model_.OnNewLine = [this](std::string_view s, bool waitCR) {
      events_.push_back("newline " + Quote(s) + " cr=" + (waitCR ? "1" : "0"));
    };
    model_.OnSend = [this](std::string_view bytes) {
      std::string e = "send";
      for (unsigned char c : bytes) {
        char hex[4];
        // Four bytes hold a blank, two digits and the terminating null; a carriage return is
        // reported as "send 0d".
        std::snprintf(hex, sizeof hex, " %02x", c);
        e += hex;
      }
      events_.push_back(e);
    };
    model_.OnBell = [this] { events_.push_back("bell"); };
  }

  // Expects at least one token, because t[0] is the operation. Each branch checks its argument
  // count with Need before it indexes further tokens.
  void Run(const std::vector<std::string>& t) {
    const std::string& op = t[0];
    if (op == "set") {
      Need(t, 3);
      Set(t[1], t[2]);
    } else if (op == "size") {
      Need(t, 3);
      // Cells become pixels with the same 8 x 16 as metrics_, and the margin is added to the width
      // so it takes no columns: size 80 24 asks for 640 plus the margin by 384.
      model_.ResizeTerm(Int(t[1]) * 8 + model_.Margin(), Int(t[2]) * 16);
    } else if (op == "line") {
      Need(t, 3);
      AddLine(t);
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
      // Tokens 1 to 4 are the two positions, so optional words are looked for from index 5.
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
      // The last argument is true unless "part" is given, the reverse of the other flags.
      events_.push_back("text " + Quote(model_.GetLogicalLineText(Int(t[1]), Has(t, 2, "ansi"),
                                                                  !Has(t, 2, "part"))));
    } else if (op == "word") {
      Need(t, 3);
      events_.push_back("word " + Quote(model_.GetWordAt(Pos(t, 1))));
    } else {
      throw DescriptionError{"unknown operation \"" + op + "\""};
    }
  }

  void Print() const {
    // Lines below 0 are the fixed areas and are left out when empty; lines from 0 up are printed
    // even when empty.
    for (int l = tessel::kTopAreaFirst; l < model_.GetLineCount(); ++l) {
      if (l < 0 && model_.Line(l).Empty()) continue;
      // The order of the tests matters: top-area numbers lie below kBottomAreaFirst and are
      // negative too, so they must be sorted out before the l < 0 test. Each area counts from 0 in
      // its own label.
      std::string label = l < tessel::kBottomAreaFirst
                              ? "T" + std::to_string(l - tessel::kTopAreaFirst)
                          : l < 0 ? "B" + std::to_string(l - tessel::kBottomAreaFirst)
                                  : "L" + std::to_string(l);
      PrintLine(label, l);
    }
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
    for (const auto& e : events_) std::printf("%s\n", e.c_str());
  }

 private:
  // The count n includes the operation name, so two arguments need n = 3.
  static void Need(const std::vector<std::string>& t, std::size_t n) {
    if (t.size() < n) throw DescriptionError{"too few arguments for \"" + t[0] + "\""};
  }
  // Flags may come in any order after their start index. A quoted text cannot be mistaken for one,
  // since its token begins with a quote.
  static bool Has(const std::vector<std::string>& t, std::size_t from, const char* word) {
    for (std::size_t i = from; i < t.size(); ++i) {
      if (t[i] == word) return true;
    }
    return false;
  }
  // The whole token must be a number: for "12x" stoi reads 12 but used is 2 of 3, so it is
  // refused. Exceptions from stoi are swallowed and end in the same error.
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
      // The bound keeps values within 16 bits and also refuses "-1", which stoul wraps to a huge
      // number.
      if (used == s.size() && v <= 0xFFFF) return static_cast<unsigned>(v);
    } catch (...) {
    }
    throw DescriptionError{"not a hex word: \"" + s + "\""};
  }
  // Strips the marker quote left by Tokens, so an empty quoted text gives an empty string while a
  // bare word is an error.
  static std::string Text(const std::string& token) {
    if (token.empty() || token[0] != '"') throw DescriptionError{"expected a quoted text"};
    return token.substr(1);
  }
  // Reads t[i] and t[i + 1] unchecked, so the caller must have called Need first.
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
    // The whole text gets the default colour first; the runs below then override parts of it.
    for (char c : text) b.Append(c, model_.DefColor());
    for (std::size_t i = 3; i < t.size(); ++i) {
      int from = 0, to = 0;
      unsigned attr = 0;
      char colon = 0, dash = 0;
      std::istringstream run(t[i]);
      // Columns are read as decimal and the attribute as hex: 0-2:0007 covers columns 0, 1 and 2.
      // A run must lie within the text, so an empty text accepts none.
      run >> from >> dash >> to >> colon >> std::hex >> attr;
      if (!run || dash != '-' || colon != ':' || from < 0 || to < from ||
          to >= static_cast<int>(text.size())) {
        throw DescriptionError{"bad attribute run \"" + t[i] + "\""};
      }
      for (int c = from; c <= to; ++c)
        b.attrs[static_cast<std::size_t>(c)] = static_cast<Attr>(attr);
    }
    if (t[2] == "CR") {
      // The line end is one more character after the text, appended after the runs so that they
      // cannot cover it.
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
    // Passed to the search when the description names no start position.
    TermPos from{0, -1};
    for (std::size_t i = 2; i < t.size(); ++i) {
      if (t[i] == "from") {
        // The word "from" at index i needs tokens i + 1 and i + 2, hence a size of at least i + 3.
        Need(t, i + 3);
        from = Pos(t, i + 1);
      }
    }
    auto hit =
        model_.FindText(from, !Has(t, 2, "back"), text, Has(t, 2, "word"), Has(t, 2, "show"));
    events_.push_back(hit ? "find " + std::to_string(hit->col) + "," + std::to_string(hit->line)
                          : "find none");
  }

  // Prints label, quoted text, line end and attribute runs. The text is cut to TextLength and the
  // line end is written as a word of its own.
  void PrintLine(const std::string& label, int l) const {
    const tessel::TermLine& line = model_.Line(l);
    char end = line.LineEnd();
    std::string out = label + " " + Quote(line.Text().substr(0, line.TextLength())) + " " +
                      (end == tessel::kLineEndCR   ? "CR"
                       : end == tessel::kLineEndLF ? "LF"
                                                   : "-");
    int n = line.TextLength();
    // Joins neighbouring columns of equal attribute: 7 7 7 1 prints as 0-2:0007 3-3:0001. A line
    // without text prints no runs.
    for (int start = 0; start < n;) {
      Attr a = line.AttrAt(start, model_.DefColor());
      int stop = start;
      while (stop + 1 < n && line.AttrAt(stop + 1, model_.DefColor()) == a) ++stop;
      char run[32];
      std::snprintf(run, sizeof run, " %d-%d:%04x", start, stop, a);
      out += run;
      start = stop + 1;
    }
    std::printf("%s\n", out.c_str());
  }

  tessel::FixedMetrics metrics_{8, 16};
  TermModel model_;
  std::vector<std::string> events_;
};

// Reads the whole description before printing, so a bad line leaves standard output empty. A wrong
// argument count, an unreadable file and a bad line all return 2.
int RunTermdump(const std::vector<std::string>& args) {
  if (args.size() > 1) {
    std::fprintf(stderr, "usage: tessel-tool termdump [FILE]\n");
    return 2;
  }
  std::ifstream file;
  if (!args.empty()) {
    file.open(args[0], std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "termdump: cannot read %s\n", args[0].c_str());
      return 2;
    }
  }
  std::istream& in = args.empty() ? std::cin : file;
  Runner runner;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // The file is opened in binary mode, so the carriage return of a CR LF line end has to be
    // removed here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    try {
      auto tokens = Tokens(line);
      // Blank and comment lines give no tokens and must not reach Run, but they still count in the
      // line number.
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

TESSEL_SUBCOMMAND(termdump, "termdump",
                  "[FILE]   build a terminal buffer from a description, dump it", RunTermdump);
