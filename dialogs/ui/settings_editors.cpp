#include "dialogs/ui/settings_editors.h"

#include "dialogs/ui/alias_editor_dialog.h"
#include "dialogs/ui/trigger_editor_dialog.h"
#include "frame/dialog_registry.h"
#include "frame/parent_form.h"

namespace tessel {

void RegisterSettingsEditors(DialogRegistry& registry) {
  registry.Register("Aliases", [](TParentForm& frame, TMUDForm* session, int) {
    if (session) AliasEditorDialog::Open(frame, *session, AliasEditorModel::Kind::Aliases);
  });
  registry.Register("Variables", [](TParentForm& frame, TMUDForm* session, int) {
    if (session) AliasEditorDialog::Open(frame, *session, AliasEditorModel::Kind::Variables);
  });
  registry.Register("Triggers", [](TParentForm& frame, TMUDForm* session, int) {
    if (session) TriggerEditorDialog::Open(frame, *session);
  });
}

}  // namespace tessel
