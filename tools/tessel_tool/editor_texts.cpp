// tessel-tool sample-pattern [--alarm|--expression|--verbatim] PATTERN
//   the sample line the trigger editor proposes for a pattern (default
//   special characters, no aliases or variables)
// tessel-tool cmdlist-split SEP TEXT
//   a command text as the command-list editor shows it, one line each
// tessel-tool cmdlist-join SEP [LINE]...
//   lines of the command-list editor (or standard input) as one command text

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "core/pref_data.h"
#include "dialogs/model/command_list.h"
#include "dialogs/model/sample_pattern.h"
#include "tools/tessel_tool/registry.h"

namespace {

int RunSamplePattern(const std::vector<std::string>& args) {
  tessel::TriggerType type = tessel::TriggerType::Pattern;
  bool verbatim = false;
  std::vector<std::string> rest;
  for (const std::string& a : args) {
    if (a == "--alarm") {
      type = tessel::TriggerType::Alarm;
    } else if (a == "--expression") {
      type = tessel::TriggerType::Expression;
    } else if (a == "--verbatim") {
      verbatim = true;
    } else {
      rest.push_back(a);
    }
  }
  if (rest.size() != 1) {
    std::fprintf(stderr,
                 "usage: tessel-tool sample-pattern [--alarm|--expression|--verbatim] PATTERN\n");
    return 2;
  }
  tessel::PrefData prefs;
  std::printf("%s\n", tessel::SamplePattern(rest[0], type, verbatim, prefs).c_str());
  return 0;
}

bool Separator(const std::string& arg, char& sep) {
  if (arg.size() != 1) return false;
  sep = arg[0];
  return true;
}

int RunSplit(const std::vector<std::string>& args) {
  char sep = 0;
  if (args.size() != 2 || !Separator(args[0], sep)) {
    std::fprintf(stderr, "usage: tessel-tool cmdlist-split SEP TEXT\n");
    return 2;
  }
  for (const std::string& line : tessel::SplitCommandList(args[1], sep))
    std::printf("%s\n", line.c_str());
  return 0;
}

int RunJoin(const std::vector<std::string>& args) {
  char sep = 0;
  if (args.empty() || !Separator(args[0], sep)) {
    std::fprintf(stderr, "usage: tessel-tool cmdlist-join SEP [LINE]...\n");
    return 2;
  }
  std::vector<std::string> lines(args.begin() + 1, args.end());
  if (args.size() == 1) {
    for (std::string line; std::getline(std::cin, line);) lines.push_back(line);
  }
  std::printf("%s\n", tessel::JoinCommandList(lines, sep).c_str());
  return 0;
}

}  // namespace

TESSEL_SUBCOMMAND(sample_pattern, "sample-pattern",
                  "[--alarm|--expression|--verbatim] PATTERN   the trigger editor's sample line",
                  RunSamplePattern);
TESSEL_SUBCOMMAND(cmdlist_split, "cmdlist-split",
                  "SEP TEXT   a command text as one command per line", RunSplit);
TESSEL_SUBCOMMAND(cmdlist_join, "cmdlist-join",
                  "SEP [LINE]...   lines (or standard input) as one command text", RunJoin);
