/*
 * Holds the export dialog's choices and passes them to the script export, turning an exception
 * into a message for the caller.
 */
#include "dialogs/model/export_dialog.h"

#include "core/pref_data.h"

namespace tessel {

void ExportDialogModel::SetKinds(bool on) {
  // ExportInherited is left as it was.
  Aliases = Paths = Variables = Triggers = Macros = Buttons = on;
}

std::string RunExport(const ExportDialogModel& model, const std::string& file,
                      const std::string& settingsFolder, const PrefData& prefs,
                      const SettingsDirectory& directory, const PathContext& context) {
  try {
    ExportScript(file, settingsFolder, model.ExportInherited, model.Aliases, model.Paths,
                 model.Variables, model.Triggers, model.Macros, model.Buttons, prefs, directory,
                 context);
  } catch (const std::exception& error) {
    // Only exceptions derived from std::exception become a message; others pass through to the
    // caller.
    return error.what();
  }
  return std::string();
}

}  // namespace tessel
