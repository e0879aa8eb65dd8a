#pragma once

// Finding a session window by the text a command or the user gives, and the
// icon box's clock text. Plain functions, so they are tested without windows.

#include <string>
#include <string_view>
#include <vector>

namespace tessel {

// The 0-based position in the window list of the window a text names: a text
// starting with a digit is a window number (1 for the first window); any
// other text names the first window whose name begins with it, compared in
// lower case (A-Z only). -1 when the text is empty, the number is out of
// range (however many digits it has), or no name matches. A window whose name
// starts with a digit is therefore found by number only.
int FindSessionIndex(std::string_view text, const std::vector<std::string>& windowNames);

// The time as the icon box shows it: "h:nn" on a 12-hour clock without a
// leading zero, "a" or "p", then three blanks ("12:05a   ", "1:45p   ").
std::string ClockText(int hour, int minute);

}  // namespace tessel
