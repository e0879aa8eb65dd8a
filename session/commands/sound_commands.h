#pragma once

// The sound commands of the command language: beep (12), media (94) and
// play (114). They act through the session's sound services and do nothing
// while the frame's sound option is off.

namespace tessel {

class CommandTable;

void InstallSoundCommands(CommandTable& table);

}  // namespace tessel
