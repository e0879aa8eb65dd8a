#pragma once

// Writing settings as a command script: one command line per entry, in the
// form the command language reads back (aliases, variables, paths, triggers,
// macros and buttons).
//
// Values go between braces. A value whose braces pair up is written as it
// stands, so it reads back unchanged. In any other value every brace, and an
// escape character that would swallow a closing brace, are written escaped,
// so that a value
// (variables often hold text the game sent) can never close its braces early
// and smuggle in a command of its own. An entry whose value holds a line
// break, or whose name cannot stand outside braces, is left out with a
// warning: written, it would either break into two lines or run as two
// commands. The command keyword uses the settings' own command character.

#include <string>

#include "core/load_order.h"
#include "core/path_context.h"

namespace tessel {

class PrefData;
struct TriggerRec;

struct ScriptExportKinds {
  bool aliases = false;
  bool paths = false;
  bool variables = false;
  bool triggers = false;
  bool macros = false;
  bool buttons = false;
};

// The script text: kinds in the order aliases, variables, paths, triggers,
// macros, buttons; every line ends with CR LF. Without all, each kind starts
// after its inherited entries.
std::string ExportScriptText(const PrefData& settings, bool all, const ScriptExportKinds& kinds);

// Writes the script to the file, found in the settings directory with the
// character's settings folder; an existing file is replaced (atomically).
// Throws SettingsFileError when it cannot be written.
void ExportScript(const std::string& fileName, const std::string& settingsFolder, bool all,
                  bool aliases, bool paths, bool variables, bool triggers, bool macros,
                  bool buttons, const PrefData& settings, const SettingsDirectory& directory = {},
                  const PathContext& context = PathContext::Process());

// The trigger's flags as the script's option number.
int TriggerOptionNumber(const TriggerRec& trigger);

}  // namespace tessel
