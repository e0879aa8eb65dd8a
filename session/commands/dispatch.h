#pragma once

// The command set: what a command word introduced by ComChar does. The
// pipeline finds the word's definition, prepares its argument words by the
// definition's types and hands the number over here; the behaviour of each
// number is a handler installed in the program's command table by the unit
// of its command family.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "session/language/definition_rows.h"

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

// The behaviour of the command numbers. A command family installs each
// handler under the name of its row in the definitions table; the table's
// rows give the name its number, so renumbering or adding a row never needs
// an edit here or in the family.
class CommandTable {
 public:
  explicit CommandTable(std::span<const DefinitionRow> rows = BuiltInDefinitionRows());

  // Installs the behaviour of the command row called name and gives back
  // the handler it replaces. A name that is no command row changes nothing:
  // it is kept in Unbound() and an empty handler comes back.
  CommandHandler Set(std::string_view name, CommandHandler handler);
  // Installs the behaviour of a command word without a definition (number
  // 0) and gives back the handler it replaces.
  CommandHandler SetWithoutDefinition(CommandHandler handler);
  // The handler of a number, or null.
  const CommandHandler* Find(int number) const;
  // The row name of a command number; empty for 0, for numbers of no row
  // and for numbers whose row is a function or unused.
  std::string_view Name(int number) const;
  bool IsCommand(int number) const { return !Name(number).empty(); }
  // The names given to Set that name no command row.
  const std::vector<std::string>& Unbound() const { return unbound_; }

 private:
  std::vector<std::string_view> names_;  // by number; empty: no command
  std::vector<CommandHandler> handlers_;
  std::vector<std::string> unbound_;
};

// The program's command table, filled by the command families on first use.
CommandTable& ProgramCommands();

// Runs the command: the handler of its number when it has one. A command
// row without behaviour yet shows "<name>: not available yet"; a number that
// is no command (42, 195, the functions, numbers past the table) does
// nothing at all: nothing is sent and no message shown.
void DispatchCommand(CommandContext& context);

}  // namespace tessel
