#pragma once

// The commands that act on what the user sees: messages, colouring, gagging
// and substituting received lines (or defining triggers that do), copying
// output into other windows, the split view and word wrap, the message
// window, the input line and history, help, web addresses, searching the
// output and the information commands.

#include <string>

namespace tessel {

class CommandTable;
class TMUDForm;

void InstallOutputCommands(CommandTable& table);

// Defines (or replaces) a trigger on a pattern that runs a command, enabled,
// on new lines, letting its output fire triggers: what the pattern forms of
// the colour, gag, substitute and nomap commands define.
void DefineOutputTrigger(TMUDForm& session, std::string pattern, std::string command);

// The message a command gives while the part of the program it needs is
// not there yet.
void ServiceMissing(TMUDForm& session, const std::string& name);

}  // namespace tessel
