// mkcomdefs [--rows ROWS] TABLE OUTPUT...
//
// Reads the definitions table (data/comdefs.txt) and writes the definitions
// file, version 6 at the level the program requires, to every OUTPUT. The
// table is checked first, so a slip in it stops the build instead of shipping
// a file in which a command word finds the wrong number.
//
// With --rows it also writes ROWS, the number, kind and name of every row as
// C++ initialisers: the engine compiles them in and binds each command
// family's handlers to the rows by name, so the numbers live in the table
// alone.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "session/language/com_defs.h"

namespace {

using tessel::TComDef;

struct TableError {
  int line;
  std::string message;
};

std::string Trim(const std::string& text) {
  auto begin = text.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return {};
  auto end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    auto bar = line.find('|', start);
    fields.push_back(
        Trim(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return fields;
}

bool ParseNumber(const std::string& text, int low, int high, int& value) {
  if (text.empty() || text.size() > 4) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value >= low && value <= high;
}

// "-", "Type", "Type:label" or "Type:label*".
bool ParseArgument(const std::string& text, TComDef& def, int k, std::string& problem) {
  if (text == "-") return true;
  auto colon = text.find(':');
  std::string typeName = Trim(text.substr(0, colon));
  std::string label = colon == std::string::npos ? "" : Trim(text.substr(colon + 1));
  int type = tessel::ArgTypeFromName(typeName);
  if (type < 0) {
    problem = "unknown argument type \"" + typeName + "\"";
    return false;
  }
  bool required = !label.empty() && label.back() == '*';
  if (required) label = Trim(label.substr(0, label.size() - 1));
  if (required && label.empty()) {
    problem = "a required argument needs a label";
    return false;
  }
  def.ArgType[k] = static_cast<std::uint8_t>(type);
  def.ArgLabel[k] = label;
  def.Required[k] = required ? 1 : 0;
  return true;
}

bool ParseRow(const std::vector<std::string>& f, int expectedNumber, TComDef& def,
              std::string& problem) {
  if (f.size() != 11) {
    problem = "expected 11 fields, found " + std::to_string(f.size());
    return false;
  }
  int number = 0, group = 0, exact = 0, pre = 0;
  if (!ParseNumber(f[0], 1, 255, number) || number != expectedNumber) {
    problem = "expected number " + std::to_string(expectedNumber) + ", found \"" + f[0] + "\"";
    return false;
  }
  if (f[1] == "C") {
    def.DefKind = tessel::KindCommand;
  } else if (f[1] == "F") {
    def.DefKind = tessel::KindFunction;
  } else if (f[1] == "-") {
    def.DefKind = tessel::KindNone;
  } else {
    problem = "kind must be C, F or -";
    return false;
  }
  def.DefName = f[2];
  for (char c : def.DefName) {
    if (c >= 'A' && c <= 'Z') {
      problem = "names are stored in lower case (an upper-case name is never found)";
      return false;
    }
    if (c == ' ' || c == '\t') {
      problem = "a name is one word";
      return false;
    }
  }
  if (def.DefKind != tessel::KindNone && def.DefName.empty()) {
    problem = "a command or function needs a name";
    return false;
  }
  if (!ParseNumber(f[3], 0, 255, group) || !ParseNumber(f[4], 0, 1, exact) ||
      !ParseNumber(f[5], 0, 1, pre)) {
    problem = "group is 0..255, exact and pre are 0 or 1";
    return false;
  }
  def.DefGroup = static_cast<std::uint8_t>(group);
  def.ExactName = static_cast<std::uint8_t>(exact);
  def.PreExpanded = static_cast<std::uint8_t>(pre);
  if (def.ExactName == 0 && def.DefName.size() == 1) {
    problem = "a one-letter name can only be found with exact set";
    return false;
  }
  for (int k = 0; k < 3; ++k) {
    if (!ParseArgument(f[6 + k], def, k, problem)) return false;
  }
  def.DefHelp = f[9];
  def.DefDescription = f[10];
  return true;
}

bool ReadTable(const std::string& file, std::vector<TComDef>& defs,
               std::vector<TableError>& errors) {
  std::ifstream in(file);
  if (!in) {
    errors.push_back({0, "cannot read " + file});
    return false;
  }
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    TComDef def;
    std::string problem;
    if (!ParseRow(SplitFields(trimmed), static_cast<int>(defs.size()) + 1, def, problem)) {
      errors.push_back({lineNumber, problem});
      defs.push_back(TComDef{});  // keep the numbering so later errors still make sense
      continue;
    }
    defs.push_back(std::move(def));
  }
  return errors.empty();
}

// Every definition must be reachable by its own full name: an earlier one of
// the same kind whose name begins with it would take the word first.
void CheckReachable(const std::vector<TComDef>& defs, std::vector<TableError>& errors) {
  tessel::ComDefList list;
  list.defs = defs;
  for (std::size_t i = 0; i < defs.size(); ++i) {
    const TComDef& def = defs[i];
    if (def.DefKind == tessel::KindNone) continue;
    int found = list.FindComDef(def.DefKind, def.DefName).number;
    if (found != static_cast<int>(i) + 1) {
      errors.push_back({0, "number " + std::to_string(i + 1) + " \"" + def.DefName +
                               "\" is found as number " + std::to_string(found)});
    }
  }
}

// One initialiser per definition: {number, kind, "name"}, kind 'C', 'F' or
// '-'. Names are lower-case letters, digits and signs without quotes or
// backslashes (ParseRow refuses blanks; the check below the rest).
bool WriteRows(const std::string& file, const std::vector<TComDef>& defs) {
  std::ostringstream text;
  text << "// Written by mkcomdefs from data/comdefs.txt; edit the table, not this file.\n";
  for (std::size_t i = 0; i < defs.size(); ++i) {
    const TComDef& def = defs[i];
    char kind = def.DefKind == tessel::KindCommand    ? 'C'
                : def.DefKind == tessel::KindFunction ? 'F'
                                                      : '-';
    text << "{" << i + 1 << ", '" << kind << "', \"" << def.DefName << "\"},\n";
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text.str();
  out.close();
  return static_cast<bool>(out);
}

void CheckNames(const std::vector<TComDef>& defs, std::vector<TableError>& errors) {
  for (std::size_t i = 0; i < defs.size(); ++i) {
    for (char c : defs[i].DefName) {
      if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 32) {
        errors.push_back({0, "number " + std::to_string(i + 1) +
                                 ": a name holds no quote, backslash or control character"});
        break;
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string rowsFile;
  if (argc >= 3 && std::string(argv[1]) == "--rows") {
    rowsFile = argv[2];
    argc -= 2;
    argv += 2;
  }
  if (argc < 2 || (argc < 3 && rowsFile.empty())) {
    std::fprintf(stderr, "usage: mkcomdefs [--rows ROWS] TABLE OUTPUT...\n");
    return 2;
  }
  std::vector<TComDef> defs;
  std::vector<TableError> errors;
  if (ReadTable(argv[1], defs, errors)) {
    CheckReachable(defs, errors);
    CheckNames(defs, errors);
  }
  if (defs.size() > 255 && errors.empty()) errors.push_back({0, "more than 255 definitions"});
  if (!errors.empty()) {
    for (const auto& e : errors) {
      if (e.line > 0) {
        std::fprintf(stderr, "%s:%d: %s\n", argv[1], e.line, e.message.c_str());
      } else {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.message.c_str());
      }
    }
    return 1;
  }
  std::string image = tessel::WriteComDefs(6, tessel::ComDefRequiredLevel, defs);
  for (int i = 2; i < argc; ++i) {
    std::ofstream out(argv[i], std::ios::binary | std::ios::trunc);
    out.write(image.data(), static_cast<std::streamsize>(image.size()));
    out.close();
    if (!out) {
      std::fprintf(stderr, "mkcomdefs: cannot write %s\n", argv[i]);
      return 1;
    }
  }
  if (!rowsFile.empty() && !WriteRows(rowsFile, defs)) {
    std::fprintf(stderr, "mkcomdefs: cannot write %s\n", rowsFile.c_str());
    return 1;
  }
  return 0;
}
