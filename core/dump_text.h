#pragma once

#include <string>
#include <string_view>

namespace tessel {

// A text in double quotes for the field=value listings of the file tools;
// quotes, backslashes and bytes outside printable ASCII are escaped, so every
// line stays one line and shows every byte.
std::string DumpQuoted(std::string_view text);

}  // namespace tessel
