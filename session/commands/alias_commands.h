#pragma once

// The commands that define, show, list and remove aliases and variables.

#include <optional>
#include <string>

#include "core/pref_data.h"

namespace tessel {

class CommandTable;
class TMUDForm;

// With an empty name: lists the aliases (no value given) or the entries
// whose names begin with the value's first character, the system variables
// after them. With a name and no value: shows that entry. Otherwise defines
// it.
void AliasCommand(TMUDForm& session, const std::string& name,
                  const std::optional<std::string>& value, const AliasClass& cls);

// Installs "alias", "func", "unalias" and "unvariable".
void InstallAliasCommands(CommandTable& table);

}  // namespace tessel
