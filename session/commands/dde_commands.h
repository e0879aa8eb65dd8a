#pragma once

// The command language's conversations with other programs and the frame's
// menus: the dde (34) and menu (96) commands, and the DDE functions
// dderequest (35), ddeclose (36), ddeexec (37), ddeopen (38) and ddepoke
// (39).
//
// There is one conversation for the whole program. A link opened with
// ddeopen stays open for the later calls (which then take the item, data or
// command as their first arguments) until ddeclose, another ddeopen or the
// dde command; a call without such a link opens one to its own service and
// topic for itself and closes it again.

namespace tessel {

class CommandTable;
class FunctionTable;

void InstallDdeCommands(CommandTable& table);
void InstallDdeFunctions(FunctionTable& table);

}  // namespace tessel
