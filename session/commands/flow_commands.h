#pragma once

// The commands that decide what runs next: a command in a named session or
// in all of them, abort, execute and evaluate, if, case, the loops, while
// and until, and wait. Every command text they run goes through the
// pipeline as a nested line that is neither recorded nor typed.

namespace tessel {

class CommandTable;
class TMUDForm;
class Timer;

void InstallFlowCommands(CommandTable& table);

// The session's wait timer: when it runs out, the command the wait command
// left pending runs.
Timer& SessionWaitTimer(TMUDForm& session);

}  // namespace tessel
