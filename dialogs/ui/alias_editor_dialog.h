#pragma once

// The alias editor and the variables editor windows over AliasEditorModel.

#include "dialogs/model/alias_editor.h"
#include "dialogs/ui/editor_window.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace tessel {

class AliasEditorDialog : public ItemEditorWindow<AliasEditorModel> {
  Q_OBJECT

 public:
  // Without a frame: a window for the sample pictures (BindDetached).
  AliasEditorDialog(TParentForm* frame, AliasEditorModel::Kind kind);

  // Opens (or brings up) the editor of this kind bound to the session; with
  // a command text (Make Alias) on a new alias holding it.
  static AliasEditorDialog* Open(TParentForm& frame, TMUDForm& session, AliasEditorModel::Kind kind,
                                 std::optional<std::string> newCommand = std::nullopt);
  static AliasEditorDialog* Instance(AliasEditorModel::Kind kind);

  // Shows the model's state in the controls.
  void Refresh() override;

 private:
  void Build();

  bool refreshing_ = false;
  QListWidget* list_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* command_ = nullptr;
  QLineEdit* default_ = nullptr;
  QLabel* inherited_ = nullptr;
  QLabel* helpLine_ = nullptr;
  QLabel* listCaption_ = nullptr;
};

}  // namespace tessel
