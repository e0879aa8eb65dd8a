/*
 * Sets a variable by defining an alias whose name starts with the session's variable character.
 */
#include "session/commands/variable_commands.h"

#include "core/pref_data.h"
#include "session/commands/dispatch.h"
#include "session/mud_form.h"

namespace tessel {

namespace {

// variable name value: sets the variable, keeping its class.
void VariableCommand(CommandContext& c) {
  std::string name = c.Word(1);
  if (name.empty()) return;
  const char varChar = c.session.Prefs().VarChar;
  // Added only when absent: if VarChar is "@", both "hp" and "@hp" set "@hp".
  if (name[0] != varChar) name.insert(name.begin(), varChar);
  c.session.DefineAlias(std::move(name), c.Tail(2), KeepClassMarker);
}

}  // namespace

void InstallVariableCommands(CommandTable& table) {
  table.Set("variable", VariableCommand);
  table.Set("set", VariableCommand);
}

}  // namespace tessel
