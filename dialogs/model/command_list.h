#pragma once

// A one-line command text edited as one command per line: split after every
// separator (the separator stays at the end of its line), joined back with
// line ends removed.

#include <string>
#include <string_view>
#include <vector>

namespace tessel {

std::vector<std::string> SplitCommandList(std::string_view text, char separator);

// Joins lines into one command text: a line that does not end with the
// separator gets one before the next line, so two commands never run into
// one; empty lines are dropped; a final separator is dropped.
std::string JoinCommandList(const std::vector<std::string>& lines, char separator);

// The text of an edit box (lines ended by CR LF, LF or CR) as lines.
std::vector<std::string> TextLines(std::string_view text);

// The help texts of the dialogs name the default special characters; a
// session shows its own: the first `from` replaced by `to`, or every one.
std::string ReplaceFirst(std::string text, char from, char to);
std::string ReplaceEvery(std::string text, char from, char to);

}  // namespace tessel
