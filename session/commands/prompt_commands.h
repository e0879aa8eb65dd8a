#pragma once

// The choice boxes of the command language: a pick list, a question with
// buttons and a text entry, shown through the session's prompt services,
// with the commands and functions that use them.

#include <string>
#include <vector>

namespace tessel {

class CommandTable;
class FunctionTable;
class TMUDForm;

// Items come from words 1..n: each word (without one pair of quotes or
// brackets) holds items separated by "|". An item "caption:command" shows
// its caption and stands for its command; "p:..." and "o:..." items are
// shown whole (the dialog reads them as its prompt and options) and stand
// for no command; any other item stands for itself.
//
// Shows the pick list. On OK word 0 becomes the commands of the chosen rows
// joined by the separator, and the answer is true.
bool PickFromList(TMUDForm& session, char separator, std::vector<std::string>& words);

// The answer of a question: the value of the button chosen (its 1-based
// item number; 1 Yes and 0 No without items), or -1 for Cancel.
struct QuestionAnswer {
  int value = -1;
  // Set when the chosen button has a command entry (then word value - 1
  // holds it).
  bool hasCommand = false;
};

// Shows word 1 (only the part after its first ":" when it has one) as the
// question, with a button per item of words 2..n. A "caption:command" item
// gives its button that command; a plain item gives a button with the
// item as caption and an empty command when keepPlainItems is set, and an
// empty caption and no command otherwise. Afterwards words 0, 1, ... hold
// the commands of the buttons in order, as far as the last button with a
// command; the words after that keep their text.
QuestionAnswer AskYesNo(TMUDForm& session, bool keepPlainItems, std::vector<std::string>& words);

// Installs "pick", "question" and "prompt" (a prompt for a variable).
void InstallPromptCommands(CommandTable& table);
// Installs the "pick", "ask" and "question" functions.
void InstallPromptFunctions(FunctionTable& table);

}  // namespace tessel
