#pragma once

namespace tessel {

class DialogRegistry;

// Registers every dialog of this folder under the names the frame opens them
// by ("Aliases", "Variables", "MacroKeys", "Triggers", ...).
void RegisterSettingsEditors(DialogRegistry& registry);

}  // namespace tessel
