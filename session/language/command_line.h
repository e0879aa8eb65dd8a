#pragma once

// The two scanners of a command line: NextWord, the tokenizer that the
// pipeline and the command set share, and the split rule that finds where
// the first command of a line ends. Both work on text whose escaped
// characters are already encoded (escapes.h).

#include <string>
#include <string_view>

#include "core/pref_data.h"

namespace tessel {

// Where the word last returned lies: 1-based, end just past its last
// character.
struct WordBounds {
  int start = 1;
  int end = 1;
};

// The word at the 1-based position (blanks before it skipped), and the
// position moved past it and past the blanks that follow. A word ends at a
// blank or at the separator, except inside a group: '...', "...", (...),
// [...] and {...}, where the group's own brackets nest. A group that never
// closes does not group: its opening character is an ordinary one. Empty
// when the position stands on a separator or at the end.
std::string NextWord(std::string_view text, int& position, char sepChar,
                     WordBounds* bounds = nullptr);
// NextWord as a view of the text.
std::string_view NextWordView(std::string_view text, int& position, char sepChar,
                              WordBounds* bounds = nullptr);

// True for the characters after which a separator splits the line: a blank,
// quotes, digits, letters, '<', '[', '{' and the special characters other
// than the separator itself. So ";)" after a word stays in the text.
bool IsSplitChar(char c, const SpecialChars& chars);

// The 0-based index of the separator that ends the first command of the
// line, or its length when none does. A doubled separator on the way is made
// single and stays in the command; a separator at the very start, or one
// followed by a character that does not split, stays too.
std::size_t FindCommandEnd(std::string& line, const SpecialChars& chars);

// Takes the first command off the line: returns the text before its
// separator, and leaves in line what follows the separator without its
// leading blanks. afterSeparator (when given) gets what followed the
// separator as it stood.
std::string TakeFirstCommand(std::string& line, const SpecialChars& chars,
                             std::string* afterSeparator = nullptr);

}  // namespace tessel
