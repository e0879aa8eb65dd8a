#include <optional>
#include <string>

#include "dialogs/ui/alias_editor_dialog.h"
#include "dialogs/ui/dialog_groups.h"
#include "dialogs/ui/macro_editor_dialog.h"
#include "dialogs/ui/trigger_editor_dialog.h"
#include "dialogs/ui/walk_editor_dialog.h"
#include "frame/dialog_registry.h"
#include "frame/parent_form.h"

namespace tessel {

namespace {

// Make Alias and Make Trigger ask for a new item holding a text.
std::optional<std::string> NewItemText(const DialogRequest& request) {
  if (request.index == 0 && !request.text.empty()) return request.text;
  return std::nullopt;
}

}  // namespace

void RegisterEditorDialogs(DialogRegistry& registry) {
  registry.Register("Aliases", [](TParentForm& frame, TMUDForm* session, const DialogRequest& r) {
    if (session)
      AliasEditorDialog::Open(frame, *session, AliasEditorModel::Kind::Aliases, NewItemText(r));
  });
  registry.Register("Variables", [](TParentForm& frame, TMUDForm* session, const DialogRequest&) {
    if (session) AliasEditorDialog::Open(frame, *session, AliasEditorModel::Kind::Variables);
  });
  registry.Register("MacroKeys", [](TParentForm& frame, TMUDForm* session, const DialogRequest&) {
    if (session) MacroEditorDialog::Open(frame, *session);
  });
  registry.Register("Triggers", [](TParentForm& frame, TMUDForm* session, const DialogRequest& r) {
    if (session) TriggerEditorDialog::Open(frame, *session, NewItemText(r));
  });
  // Speedwalking opens on the paths; the slow-walk settings and the
  // directions have pages of their own.
  registry.Register("Paths", [](TParentForm& frame, TMUDForm* session, const DialogRequest& r) {
    using Page = WalkEditorModel::Page;
    const Page page = r.page == "Settings"     ? Page::Settings
                      : r.page == "Directions" ? Page::Directions
                                               : Page::Actions;
    if (session) WalkEditorDialog::Open(frame, *session, page);
  });
  registry.Register("Directions", [](TParentForm& frame, TMUDForm* session, const DialogRequest&) {
    if (session) WalkEditorDialog::Open(frame, *session, WalkEditorModel::Page::Directions);
  });
}

void AddEditorSamples(std::vector<DialogSample>&) {}

}  // namespace tessel
