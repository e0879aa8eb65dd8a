/*
 * Works out the speed menu's entries, the command behind each, and where an Edit command goes. An
 * item's tag is its caption's index and also the index into MenuCommands, so the two lists must
 * stay in step.
 */
#include "frame/session_menus.h"

#include "session/mud_form.h"

namespace tessel {

std::vector<SpeedMenuItem> SpeedMenuItems(TMUDForm& session) {
  std::vector<SpeedMenuItem> items;
  const PStrings& captions = session.Prefs().MenuCaptions;
  for (int i = 0; i < captions.Count(); ++i)
    items.push_back({session.ExpandText(captions.Get(i), 0, /*plain=*/true), i});
  if (!items.empty()) items.push_back({"", SpeedMenuItem::kSeparator});
  items.push_back({"Edit Menu", SpeedMenuItem::kEditMenu});
  return items;
}

std::optional<std::string> SpeedMenuCommand(TMUDForm& session, int tag) {
  const PStrings& commands = session.Prefs().MenuCommands;
  // The range check also turns away the negative separator and editor tags.
  if (tag < 0 || tag >= commands.Count()) return std::nullopt;
  return session.ExpandText(commands.Get(tag), 0);
}

std::string LastWordOf(const std::string& text) {
  const std::size_t blank = text.rfind(' ');
  // "go north" gives "north", and text without a blank comes back whole.
  return blank == std::string::npos ? text : text.substr(blank + 1);
}

EditTarget EditTargetFor(EditCommand command, bool inputLineFocused, bool terminalHasSelection) {
  if (!inputLineFocused) return EditTarget::FocusedControl;
  if ((command == EditCommand::Cut || command == EditCommand::Copy) && terminalHasSelection)
    return EditTarget::TerminalSelection;
  return EditTarget::InputLine;
}

}  // namespace tessel
