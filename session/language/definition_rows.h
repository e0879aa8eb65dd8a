#pragma once

// The rows of the program's own definitions table, compiled in from data/ at
// build time: the number, kind and name of every definition. The command and
// function families install their handlers by name; these rows give each
// name its number, so a number is written down in the table alone.

#include <span>

namespace tessel {

struct DefinitionRow {
  int number;
  char kind;  // 'C' command, 'F' function, '-' no definition
  const char* name;
};

std::span<const DefinitionRow> BuiltInDefinitionRows();

}  // namespace tessel
