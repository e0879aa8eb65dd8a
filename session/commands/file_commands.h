#pragma once

// The commands of the file slots (open, close, erase, rewind, write, read)
// and of whole text files (show, run, send), and the slot functions.

namespace tessel {

class CommandTable;
class FunctionTable;

void InstallFileCommands(CommandTable& table);
// readall and readline.
void InstallFileFunctions(FunctionTable& table);

}  // namespace tessel
