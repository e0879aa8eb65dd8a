// mkdefaultmud TABLE OUTPUT...
//
// Reads the default-settings table (data/defaults.txt) and writes it as a
// settings file to every OUTPUT. A slip in the table stops the build.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/mud_file.h"
#include "core/pref_data.h"

namespace {

bool ParseMap(const std::string& text, int& value) {
  if (text.empty() || text.size() > 2) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value <= 10;
}

// The error of a line, or empty when it was taken.
std::string ReadLine(const std::string& line, tessel::PrefData& settings) {
  std::istringstream in(line);
  std::string key;
  if (!(in >> key) || key[0] == '#') return {};
  if (key != "direction") return "unknown entry \"" + key + "\"";
  std::string letter, reverse, map, commands, extra;
  if (!(in >> letter >> reverse >> map >> commands) || (in >> extra))
    return "a direction needs LETTER REVERSE MAP COMMANDS";
  int mapDirection = 0;
  if (letter.size() != 1 || reverse.size() != 1 || (letter[0] >= '0' && letter[0] <= '9') ||
      (reverse[0] >= '0' && reverse[0] <= '9'))
    return "a step letter is one character and no digit";
  if (!ParseMap(map, mapDirection)) return "map direction 0..10 expected";
  if (settings.FindDirection(letter[0]) >= 0) return "direction " + letter + " given twice";
  settings.SetDirection(letter[0], reverse[0], commands, mapDirection);
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: mkdefaultmud TABLE OUTPUT...\n");
    return 2;
  }
  std::ifstream table(argv[1]);
  if (!table) {
    std::fprintf(stderr, "mkdefaultmud: cannot read %s\n", argv[1]);
    return 1;
  }
  tessel::PrefData settings;
  std::string line;
  int number = 0;
  while (std::getline(table, line)) {
    ++number;
    std::string error = ReadLine(line, settings);
    if (!error.empty()) {
      std::fprintf(stderr, "%s:%d: %s\n", argv[1], number, error.c_str());
      return 1;
    }
  }
  // Every reverse letter must walk back: it is a direction of the table
  // whose own reverse is the letter.
  for (int i = 0; i < settings.Directions.Count(); ++i) {
    tessel::DirectionInfo d = settings.GetDirection(i);
    int back = settings.FindDirection(d.reverse);
    if (back < 0 || settings.GetDirection(back).reverse != d.letter) {
      std::fprintf(stderr, "%s: the reverse of %c does not lead back\n", argv[1], d.letter);
      return 1;
    }
  }
  settings.Modified = false;
  const std::string bytes = tessel::WriteSettingsBytes(settings, true);
  for (int i = 2; i < argc; ++i) {
    std::ofstream out(argv[i], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "mkdefaultmud: cannot write %s\n", argv[i]);
      return 1;
    }
  }
  return 0;
}
