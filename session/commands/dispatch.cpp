/*
 * Connects command numbers with the functions that carry them out. A CommandTable first takes its
 * names from the definition rows; the command families then attach their handlers by name, which
 * works only once the names are in place. ProgramCommands does both on first use, and
 * DispatchCommand looks up a context's number in that shared table. SetCommandWords fills the word
 * and tail lists the handlers read.
 */
#include "session/commands/dispatch.h"

#include <algorithm>
#include <utility>

#include "core/pref_data.h"
#include "session/commands/alias_commands.h"
#include "session/commands/file_commands.h"
#include "session/commands/dde_commands.h"
#include "session/commands/flow_commands.h"
#include "session/commands/item_commands.h"
#include "session/commands/map_commands.h"
#include "session/commands/path_commands.h"
#include "session/commands/output_commands.h"
#include "session/commands/prompt_commands.h"
#include "session/commands/sound_commands.h"
#include "session/commands/session_commands.h"
#include "session/commands/variable_commands.h"
#include "session/mud_form.h"

namespace tessel {

namespace {

// Each command family installs its handlers here.
void InstallCommandFamilies(CommandTable& table) {
  InstallAliasCommands(table);
  InstallVariableCommands(table);
  InstallFlowCommands(table);
  InstallPromptCommands(table);
  InstallItemCommands(table);
  InstallPathCommands(table);
  InstallFileCommands(table);
  InstallMapCommands(table);
  InstallSoundCommands(table);
  InstallDdeCommands(table);
  InstallOutputCommands(table);
  InstallSessionCommands(table);
}

}  // namespace

// Both arguments are taken by value, so a caller may pass the context's own words although the
// list is cleared here.
void SetCommandWords(CommandContext& context, std::string raw, std::vector<std::string> prepared) {
  context.n = static_cast<int>(prepared.size());
  context.words.clear();
  context.words.push_back(std::move(raw));
  for (auto& word : prepared) context.words.push_back(std::move(word));
  context.tails.assign(prepared.size() + 1, std::string());
  // Going backwards lets each tail build on the next: for the words a, b, c, tail 3 is "c", tail 2
  // "b c" and tail 1 "a b c".
  for (int k = context.n; k >= 1; --k) {
    auto i = static_cast<std::size_t>(k);
    context.tails[i] = context.words[i];
    if (k < context.n) context.tails[i] += " " + context.tails[i + 1];
  }
}

CommandTable::CommandTable(std::span<const DefinitionRow> rows) {
  int last = 0;
  for (const DefinitionRow& row : rows) last = std::max(last, row.number);
  // Sized by the highest number, so gaps between rows have an empty name. Entry 0 exists even
  // without rows and serves words without a definition.
  names_.assign(static_cast<std::size_t>(last) + 1, std::string_view());
  handlers_.resize(names_.size());
  for (const DefinitionRow& row : rows) {
    // The table keeps views of the names, so the rows' texts must outlive it.
    if (row.kind == 'C' && row.number > 0 && row.name && *row.name)
      names_[static_cast<std::size_t>(row.number)] = row.name;
  }
}

CommandHandler CommandTable::Set(std::string_view name, CommandHandler handler) {
  for (std::size_t number = 1; number < names_.size(); ++number) {
    if (names_[number] == name) return std::exchange(handlers_[number], std::move(handler));
  }
  unbound_.emplace_back(name);
  return {};
}

CommandHandler CommandTable::SetWithoutDefinition(CommandHandler handler) {
  return std::exchange(handlers_[0], std::move(handler));
}

const CommandHandler* CommandTable::Find(int number) const {
  if (number < 0 || number >= static_cast<int>(handlers_.size())) return nullptr;
  // Number 0 skips this test, as it has no name but may have a handler.
  if (number > 0 && names_[static_cast<std::size_t>(number)].empty()) return nullptr;
  const CommandHandler& handler = handlers_[static_cast<std::size_t>(number)];
  return handler ? &handler : nullptr;
}

std::string_view CommandTable::Name(int number) const {
  if (number <= 0 || number >= static_cast<int>(names_.size())) return {};
  return names_[static_cast<std::size_t>(number)];
}

CommandTable& ProgramCommands() {
  // The static is built once, on the first call. An installer must not call ProgramCommands
  // itself, because the table is still being initialised then.
  static CommandTable table = [] {
    CommandTable t;
    InstallCommandFamilies(t);
    return t;
  }();
  return table;
}

void DispatchCommand(CommandContext& context) {
  const CommandTable& table = ProgramCommands();
  if (const CommandHandler* handler = table.Find(context.number)) {
    (*handler)(context);
    return;
  }
  std::string_view name = table.Name(context.number);
  // A word without a definition has no name either, so it ends here silently unless a handler was
  // set for number 0.
  if (name.empty()) return;
  context.session.EchoText(std::string(name) + ": not available yet",
                           context.session.Prefs().InfoColor);
}

}  // namespace tessel
