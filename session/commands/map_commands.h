#pragma once

namespace tessel {

class CommandTable;

// The commands that act on the session's map: find location, look, recall,
// go to a room and walk to a room. Without a map they do nothing.
void InstallMapCommands(CommandTable& table);

}  // namespace tessel
