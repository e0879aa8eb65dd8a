#include "dialogs/ui/dialog_groups.h"

namespace tessel {

void RegisterWizardDialogs(DialogRegistry&) {}

void AddWizardSamples(std::vector<DialogSample>&) {}

}  // namespace tessel
