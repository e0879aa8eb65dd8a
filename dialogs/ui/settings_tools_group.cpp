#include "dialogs/ui/dialog_groups.h"

namespace tessel {

void RegisterSettingsToolDialogs(DialogRegistry&) {}

void AddSettingsToolSamples(std::vector<DialogSample>&) {}

}  // namespace tessel
