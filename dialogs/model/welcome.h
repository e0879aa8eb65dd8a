#pragma once

// The welcome screen's choices: start the connection wizard, read the help's
// getting-started topic, open the character database, or resume one of the
// recent characters online or offline. It only reports the choice; the frame
// acts on it. The keys move between the four panels and flip the switch.

#include <string>
#include <vector>

namespace tessel {

class CharDatabase;

// One item of the recent characters list; index -1 is "<empty>".
struct RecentItem {
  std::string text;
  int index = -1;
};

// The list the frame fills: the most recently used character first, then
// the other entries from the last to the first, then "<empty>". Empty when
// the current character has no host (the resume panel is then hidden).
std::vector<RecentItem> RecentCharItems(const CharDatabase& db);

class WelcomeModel {
 public:
  enum Panel { kWizard, kHelp, kDatabase, kResume };
  // The dialog's results (0: still open, or closed without a choice).
  enum Result { kNoChoice = 0, kRunWizard = 1, kOffline = 4, kOnline = 6, kEditChars = 7 };
  enum Key { kEnter, kUp, kDown, kLeft, kRight, kOtherKey };

  WelcomeModel(std::vector<RecentItem> recent, bool online);

  // Showing: the focus goes to the resume panel when it is shown.
  void Show();
  bool ResumeShown() const { return !recent_.empty(); }
  const std::vector<RecentItem>& Recent() const { return recent_; }

  Panel Focus = kWizard;
  bool Online = true;
  int Selected = 0;  // the recent item shown
  int ResultCode = kNoChoice;
  bool Done = false;
  // The character the resume chose (the item's index; -1 for "<empty>").
  int ChosenIndex = -1;
  // Help topics asked for (the dialog stays open).
  std::vector<std::string> HelpTopics;

  // A key; true when it was consumed.
  bool KeyDown(Key key);
  // The action of a panel (a click, or Enter on it).
  void Activate(Panel panel);
  // A recent item picked from the list: it becomes the choice and the
  // dialog closes as the resume panel does.
  void ChooseRecent(int item);
  // The pointer over the resume panel focuses it only away from the list's
  // drop-down button.
  static bool FocusesResume(int x, int listWidth, int listHeight) {
    return x < listWidth - listHeight;
  }

 private:
  std::vector<RecentItem> recent_;
};

}  // namespace tessel
