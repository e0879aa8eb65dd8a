#pragma once

// Rules of a session window's menus that do not need widgets: the speed
// menu's items, the command a speed-menu item sends, the word Add Tab Word
// takes, and which control the Edit commands act on.

#include <optional>
#include <string>
#include <vector>

namespace tessel {

class TMUDForm;

struct SpeedMenuItem {
  std::string caption;
  // The index of the command; kSeparator for the line, kEditMenu for the
  // item that opens the speed menu editor.
  int tag = 0;
  static constexpr int kSeparator = -2;
  static constexpr int kEditMenu = -1;
};

// One item per caption, expanded as a value; a separator when there is at
// least one; then "Edit Menu".
std::vector<SpeedMenuItem> SpeedMenuItems(TMUDForm& session);
// The expanded command of a speed-menu item; none for a tag without one.
std::optional<std::string> SpeedMenuCommand(TMUDForm& session, int tag);

// The text after the last blank.
std::string LastWordOf(const std::string& text);

// What an Edit command acts on.
enum class EditTarget { TerminalSelection, InputLine, FocusedControl };
// With the input line focused, Cut and Copy prefer the terminal's selection;
// Paste, Select All and Clear always act on the input line there. Any other
// focused edit control or terminal acts on itself.
enum class EditCommand { Cut, Copy, Paste, SelectAll, Clear };
EditTarget EditTargetFor(EditCommand command, bool inputLineFocused, bool terminalHasSelection);

}  // namespace tessel
