#pragma once

// "Export": which kinds of items a session writes as a script file, and the
// export run from the session's Settings menu.

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "dialogs/model/export_dialog.h"

class QCheckBox;

namespace tessel {

class TParentForm;
class TMUDForm;

class ExportSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ExportSettingsDialog(ExportDialogModel& model, QWidget* parent = nullptr);

  // OK: the check boxes into the model.
  void accept() override;

  QCheckBox* Box(bool ExportDialogModel::*field) const;

  // Where the script goes: a file chosen by the user, none when cancelled.
  using FileChooser = std::function<std::optional<std::string>(QWidget* parent)>;
  // The save dialog of the export ("KSC" added to a name without an
  // extension, asking before a file is replaced), starting in the folder of
  // the last export.
  static std::optional<std::string> ChooseScriptFile(QWidget* parent);

  // The menu item: the dialog, then the file, then the export of the
  // session's settings. False when cancelled or when the file could not be
  // written (the reason is shown).
  static bool Run(TParentForm& frame, TMUDForm& session,
                  const FileChooser& choose = ChooseScriptFile);

 private:
  void ShowModel();

  ExportDialogModel& model_;
  struct Item {
    bool ExportDialogModel::*field;
    QCheckBox* box;
  };
  std::vector<Item> items_;
};

}  // namespace tessel
