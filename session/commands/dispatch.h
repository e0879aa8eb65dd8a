#pragma once

// The command set: what a command word introduced by ComChar does. The
// pipeline finds the word's definition, prepares its argument words by the
// definition's types and hands the number over here; the behaviour of each
// number is a handler installed in the program's command table by the unit
// of its command family.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tessel {

class TMUDForm;

// What a command receives.
struct CommandContext {
  CommandContext(TMUDForm& s) : session(s) {}

  TMUDForm& session;
  // The session that issued the command through a focus prefix, or none.
  TMUDForm* origin = nullptr;
  // 0 when the word has no definition.
  int number = 0;
  // The command word as typed, lower-cased and without ComChar.
  std::string name;
  // The three argument types; the fourth and later words use the third.
  std::array<std::uint8_t, 3> argTypes{};
  bool preExpanded = false;
  // Word 0 is the raw text after the command word; words 1..n are the
  // prepared argument words. The lists hold n + 1 entries, the form the
  // parameter substitution takes.
  std::vector<std::string> words;
  // Tail k is words k..n joined by blanks; tail 0 is empty.
  std::vector<std::string> tails;
  int n = 0;

  // Empty past the end.
  const std::string& Word(int k) const { return At(words, k); }
  const std::string& Tail(int k) const { return At(tails, k); }
  int ArgType(int k) const { return argTypes[k < 1 ? 0 : (k > 3 ? 2 : k - 1)]; }

 private:
  static const std::string& At(const std::vector<std::string>& list, int k) {
    static const std::string empty;
    return k >= 0 && k < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(k)] : empty;
  }
};

// Fills word 0 with the raw text and words 1..n with the prepared words, and
// rebuilds the tails from them.
void SetCommandWords(CommandContext& context, std::string raw, std::vector<std::string> prepared);

using CommandHandler = std::function<void(CommandContext&)>;

// True for 0 (a word without a definition) and the numbers of the command
// set. Functions, 42, 195 and numbers above 196 are not commands: used as
// commands they do nothing.
bool IsCommandNumber(int number);

class CommandTable {
 public:
  static constexpr int kMaxNumber = 196;
  // Installs the behaviour of a command number and gives back the handler it
  // replaces. A number that is not a command is refused (nothing changes
  // and an empty handler comes back).
  CommandHandler Set(int number, CommandHandler handler);
  // The handler of a number, or null.
  const CommandHandler* Find(int number) const;

 private:
  std::array<CommandHandler, kMaxNumber + 1> handlers_;
};

// The program's command table, filled by the command families on first use.
CommandTable& ProgramCommands();

// Runs the command. The numbers 3 to 194 of the main families run here,
// every other one goes on to DispatchCommandTail. A number without behaviour
// does nothing at all: nothing is sent and no message shown.
void DispatchCommand(CommandContext& context);
// The second half: 0, 1, 34, 40, 41, 46, 52, 79, 94, 95, 96, 102, 103, 127,
// 149, 175, 184, 185, 189, 190, 191 and 196; every other number is ignored.
void DispatchCommandTail(CommandContext& context);

}  // namespace tessel
