#pragma once

// The Export dialog: which kinds of items a session writes as a script file
// (the script export itself is the settings' own), and the export run from
// it.

#include <string>

#include "core/load_order.h"
#include "core/path_context.h"
#include "core/script_export.h"

namespace tessel {

class PrefData;

class ExportDialogModel {
 public:
  bool Aliases = true;
  bool Paths = true;
  bool Variables = true;
  bool Triggers = true;
  bool Macros = true;
  bool Buttons = true;
  bool ExportInherited = false;

  // "&All" and "&None": the six kinds, not Export Inherited.
  void All() { SetKinds(true); }
  void None() { SetKinds(false); }

 private:
  void SetKinds(bool on);
};

// The file filter of the export's save dialog (whose default extension is
// "KSC").
inline constexpr char kExportFileFilter[] =
    "Tessel scripts (*.KSC *.ksc);;Text file (*.TXT *.txt);;All files (*)";

// Writes the chosen kinds of the settings to the file, found as the settings
// files are (the settings directory with the character's settings folder).
// The empty text when written, else why not.
std::string RunExport(const ExportDialogModel& model, const std::string& file,
                      const std::string& settingsFolder, const PrefData& prefs,
                      const SettingsDirectory& directory = {},
                      const PathContext& context = PathContext::Process());

}  // namespace tessel
