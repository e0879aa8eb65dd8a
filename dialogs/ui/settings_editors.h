#pragma once

namespace tessel {

class DialogRegistry;

// Registers the settings editors under the names the frame opens them by
// ("Aliases", "Variables", "MacroKeys", "Triggers").
void RegisterSettingsEditors(DialogRegistry& registry);

}  // namespace tessel
