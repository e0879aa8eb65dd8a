/*
 * Fans two folder-wide calls out to the per-group functions: one fills the registry, the other
 * gathers samples into one vector. Both go through the groups in the same order, so a new group
 * needs a line in each.
 */
#include "dialogs/ui/settings_editors.h"

#include "dialogs/ui/dialog_groups.h"

namespace tessel {

void RegisterSettingsEditors(DialogRegistry& registry) {
  RegisterEditorDialogs(registry);
  RegisterPreferenceDialogs(registry);
  RegisterSettingsToolDialogs(registry);
  RegisterImportToolDialogs(registry);
  RegisterWizardDialogs(registry);
  RegisterMapDialogs(registry);
}

std::vector<DialogSample> DialogsDialogSamples() {
  std::vector<DialogSample> samples;
  AddEditorSamples(samples);
  AddPreferenceSamples(samples);
  AddSettingsToolSamples(samples);
  AddImportToolSamples(samples);
  AddWizardSamples(samples);
  AddMapDialogSamples(samples);
  return samples;
}

}  // namespace tessel
