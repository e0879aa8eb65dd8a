#pragma once

// The commands that set variables.

namespace tessel {

class CommandTable;

// Installs "variable" and its second name "set".
void InstallVariableCommands(CommandTable& table);

}  // namespace tessel
