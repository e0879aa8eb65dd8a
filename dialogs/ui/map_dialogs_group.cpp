#include "dialogs/ui/dialog_groups.h"

namespace tessel {

void RegisterMapDialogs(DialogRegistry&) {}

void AddMapDialogSamples(std::vector<DialogSample>&) {}

}  // namespace tessel
