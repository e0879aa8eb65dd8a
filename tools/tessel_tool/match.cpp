// tessel-tool match: runs one pattern against one text the way a trigger
// does, so that a pattern can be tried from the shell.
//
//   col=N end=N count=N [p0=...] p1=... pN=...
//
// col 0 means no match. The exit status is 0 for a match, 1 for none and 2
// for a usage error.

#include <cstdio>
#include <string>
#include <vector>

#include "core/matcher.h"
#include "tools/tessel_tool/registry.h"

namespace {

constexpr const char* kUsage =
    "[-c] [-f] [-e] [-x CHARS] [-q C] PATTERN TEXT  (-c case sensitive, -f full matcher only,"
    " -e read \\r \\n \\t \\e \\\\ \\xHH, -x excluded characters (default \"@#;%\"),"
    " -q quote character (default \"~\"))";

// Gives 0 to 15 for a hexadecimal digit of either case and -1 for other characters, which lets
// Unescape check both digits before combining them.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Works in one pass from left to right and never rescans its output. An unlisted escape loses its
// backslash, so a doubled backslash becomes one, while a lone backslash at the end is kept.
std::string Unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 >= s.size()) {
      out += s[i];
      continue;
    }
    char c = s[++i];
    switch (c) {
      case 'r':
        out += '\r';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'e':
        out += '\x1b';
        break;
      case 'x':
        // Both digits must be present: "\x41" gives 4 * 16 + 1 = 65, the letter A. Otherwise the
        // backslash and x stay, and the characters after them are read as ordinary text.
        if (i + 2 < s.size() && Hex(s[i + 1]) >= 0 && Hex(s[i + 2]) >= 0) {
          out += static_cast<char>(Hex(s[i + 1]) * 16 + Hex(s[i + 2]));
          i += 2;
        } else {
          out += "\\x";
        }
        break;
      default:
        out += c;
        break;
    }
  }
  return out;
}

int Usage() {
  std::fprintf(stderr, "usage: tessel-tool match %s\n", kUsage);
  return 2;
}

int RunMatch(const std::vector<std::string>& args) {
  bool caseSensitive = false;
  bool fullOnly = false;
  bool escapes = false;
  tessel::MatchConfig config;
  config.SetWildcardExcluded("@#;%");
  std::vector<std::string> operands;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Options end at the first operand, so TEXT may begin with a dash, as may a lone "-". A longer
    // PATTERN that begins with a dash needs "--" before it, or it is taken for an option.
    if (!operands.empty() || a.size() < 2 || a[0] != '-') {
      operands.push_back(a);
    } else if (a == "-c") {
      caseSensitive = true;
    } else if (a == "-f") {
      fullOnly = true;
    } else if (a == "-e") {
      escapes = true;
    } else if (a == "-x" && i + 1 < args.size()) {
      config.SetWildcardExcluded(args[++i]);
    } else if (a == "-q" && i + 1 < args.size() && args[i + 1].size() == 1) {
      config.PatternQuoteChar = args[++i][0];
    } else if (a == "--") {
      operands.assign(args.begin() + static_cast<long>(i) + 1, args.end());
      break;
    } else {
      return Usage();
    }
  }
  if (operands.size() != 2) return Usage();
  std::string pattern = escapes ? Unescape(operands[0]) : operands[0];
  std::string text = escapes ? Unescape(operands[1]) : operands[1];

  // Set before the matching starts, so that warnings go to standard error and standard output
  // holds just the result line.
  tessel::SetMatchWarningSink(
      [](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); });
  std::vector<std::string> params;
  int count = 0;
  int end = 0;
  int col = 0;
  if (fullOnly) {
    col = tessel::MatchPattern(pattern, text, params, count, end, caseSensitive, config);
  } else {
    tessel::TriggerCache cache;
    col = tessel::MatchTrigger(pattern, text, cache, params, count, end, caseSensitive, config);
  }
  std::string line = "col=" + std::to_string(col) + " end=" + std::to_string(end) +
                     " count=" + std::to_string(count);
  // Parameter 0 is printed only when it has text, but 1 to count are always printed, left blank
  // where params is shorter than count.
  if (!params.empty() && !params[0].empty()) line += " p0=" + params[0];
  for (int n = 1; n <= count; ++n) {
    line += " p" + std::to_string(n) + "=";
    if (static_cast<std::size_t>(n) < params.size()) line += params[n];
  }
  std::printf("%s\n", line.c_str());
  return col > 0 ? 0 : 1;
}

}  // namespace

TESSEL_SUBCOMMAND(match, "match", kUsage, RunMatch);
