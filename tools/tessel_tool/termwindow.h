#pragma once

#include <optional>
#include <string>

#include "terminal/view/tterm.h"

namespace tessel::tool {

// The input of a picture or print subcommand: the named file, or standard
// input when no name is given. Says so on stderr and returns nothing when
// the file cannot be read.
std::optional<std::string> ReadTerminalInput(const char* subcommand, const std::string& file);

// The bytes as the terminal of a session shows them after the session's
// receive path (telnet commands, line ends, sound tags): the shown lines
// again, with their colours, ready to be written into another terminal. Needs
// a running Qt application object.
std::string ThroughReceivePath(const std::string& bytes);

// Gives a terminal window the session's default colours and output mode and
// shows it at cols × rows characters, ready to be written to.
void ShowTerminalWindow(TTerm& term, int cols, int rows);

}  // namespace tessel::tool
