#include "dialogs/ui/dialog_groups.h"

namespace tessel {

void RegisterPreferenceDialogs(DialogRegistry&) {}

void AddPreferenceSamples(std::vector<DialogSample>&) {}

}  // namespace tessel
