#pragma once

// The commands of the session's two path texts (the path still to walk and
// the path walked since the mark), named paths, slow walking, and the tick
// timer.

#include <string>

namespace tessel {

class CommandTable;
class TMUDForm;

// With an empty name lists the named paths and both path texts; otherwise
// stores the steps (or, without steps, the path walked) as the named path.
void PathCommand(TMUDForm& session, const std::string& name, const std::string& steps);

void InstallPathCommands(CommandTable& table);

}  // namespace tessel
