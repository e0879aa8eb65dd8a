#include "dialogs/ui/dialog_groups.h"

namespace tessel {

void RegisterImportToolDialogs(DialogRegistry&) {}

void AddImportToolSamples(std::vector<DialogSample>&) {}

}  // namespace tessel
