#pragma once

// What the program's command line asks for at start: the most recently used
// character ("-last"), a character by its ID (a text without "."), a file of
// commands to run (the name of an existing file), or a host address.

#include <functional>
#include <string>
#include <vector>

namespace tessel {

struct StartupChoice {
  enum Kind { kWelcome, kLast, kCharacter, kFile, kHost };
  Kind kind = kWelcome;
  std::string text;  // the character's ID or the file's name
  std::string host;
  int port = 23;
};

// Reads the first parameter (the second one only for a host without ":").
// A host's address may start with anything up to "//"; its port follows
// ":" and ends at a "/"; a missing or empty port is 23.
StartupChoice ParseStartupLine(const std::vector<std::string>& args,
                               const std::function<bool(const std::string&)>& fileExists);

}  // namespace tessel
