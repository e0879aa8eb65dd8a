#pragma once

// The commands that decide what runs next: a command in a named session or
// in all of them, abort, execute and evaluate, if, case, the loops, while
// and until, and wait. Every command text they run goes through the
// pipeline as a nested line that is neither recorded nor typed.

namespace tessel {

class CommandTable;

void InstallFlowCommands(CommandTable& table);

}  // namespace tessel
