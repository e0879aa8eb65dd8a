#pragma once

// The capture of a login typed by hand: the first lines typed after a
// session connects, with the prompt that was on the screen when each was
// typed. Once a name and a password are known, the frame offers to make them
// an automatic login (an "atconnect" alias and two prompt triggers).

#include <string>

namespace tessel {

class TMUDForm;

// The five fields the auto-login wizard shows and gives back.
struct AutologinFields {
  std::string initial;     // short answers typed before the name
  std::string namePrompt;  // the prompt the name answered
  std::string name;
  std::string passPrompt;  // the prompt the password answered
  std::string password;
};

class LoginCapture {
 public:
  // 0 waiting for the name, 1 for the password, 2 both captured, 3 done.
  int Step = 0;
  AutologinFields Fields;

  // Starts again for a new connection.
  void Reset() { *this = LoginCapture(); }
  // A line typed while connected, with the prompt on the screen. True when
  // name and password are now both known.
  bool Capture(const std::string& text, const std::string& currentLine, char sepChar);
  // A name line of several words: the first word joins the initial text,
  // a third word is the password.
  void SplitLoginName(char sepChar);
};

// The text of the line the terminal is still writing (a prompt without a
// line end), or empty.
std::string CurrentPromptLine(const TMUDForm& session);

// Accepted wizard fields: the character takes the name and password (and
// the window its name), and the settings get the "atconnect" alias and the
// two triggers of class " autolog" that log in next time.
void ApplyAutologin(TMUDForm& session, AutologinFields fields);

}  // namespace tessel
