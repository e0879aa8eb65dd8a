#pragma once

// The commands that list, define, change and delete the other items of a
// session's settings: triggers and alarms, macro keys, buttons, tab words,
// the status definitions, trigger classes and the trigger switch, the
// special-character stack, the parser switch, recording into an alias, and
// loading and saving the settings file.

#include <string>
#include <vector>

namespace tessel {

class CommandTable;
class TMUDForm;

// With an empty pattern lists the triggers; otherwise adds or replaces the
// trigger of that pattern and class, its flag bits from flags (bit 0
// Enabled, 1 EnableOnLoad, 2 OnNewline, 3 IsAlarm, 4 IsExpression, 5
// DisableOnLoad, 6 OnPrompt, 7 CaseSensitive, 8 Verbatim, 9 TrigOnTrig).
void TriggerCommand(TMUDForm& session, std::string pattern, std::string command, std::string cls,
                    int flags);
// words[2..] are the button's fields in the order the settings export writes
// them; a button number of 0 or less lists the buttons.
void ButtonCommand(TMUDForm& session, int number, const std::vector<std::string>& words);
// Runs button k's command (1-based) as a click does and switches a toggle's
// state (and its variable). Nothing for a position without a button.
void RunButtonPress(TMUDForm& session, int k);

// The highest button number a command may define.
inline constexpr int kMaxButtonNumber = 255;

void InstallItemCommands(CommandTable& table);

}  // namespace tessel
