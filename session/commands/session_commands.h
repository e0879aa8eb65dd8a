#pragma once

// The commands that send the character's stored texts, connect, reconnect
// and disconnect, open, name and show session windows, and write the log
// and the raw capture file.

namespace tessel {

class CommandTable;

void InstallSessionCommands(CommandTable& table);

}  // namespace tessel
