#pragma once

// The character database dialog: the grid of characters (the most recently
// connected on top), the fields of the entry being edited, and the actions
// that add, copy, delete, save and pick entries. Every change of an entry is
// saved to the database file at once. Also the connection wizard, which turns
// a game picked from a list into a new entry.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/char_db.h"
#include "core/date_time.h"
#include "dialogs/model/char_folder_move.h"
#include "dialogs/model/sorted_rows.h"

namespace tessel {

// What the dialog's controls show of one entry. Numbers are texts as typed.
struct CharFields {
  std::string Name;  // the ID
  std::string Title, Host, Port, Addr;
  bool UseAddr = false;
  std::string MudType, CharName, Password, Comments;
  std::string LastTime, TotalSec;  // shown only
  std::string FileName, Parent, Folder, WarnDays;
  std::string Notes;
};

// A game as the game picker gives it back.
struct MudPick {
  std::string Name, Host, Addr, Port, MudType;
  bool UseAddr = false;
};
// Shows the game picker with the caption of its default button; the result
// is 1 (picked), 2 (cancelled) or anything else (show it again).
using MudPicker = std::function<int(const std::string& nextCaption, MudPick& pick)>;

// The types offered in the MUD type box (any other text is allowed too).
const std::vector<std::string>& MudTypeNames();

// "m/d/yy h:nn am/pm".
std::string FormatLastTime(DateTime time);
// Below a minute "0:ss"; else days, two blanks, then h:mm:ss.
std::string FormatTotalSec(std::int32_t seconds);
// The grid's order line of an entry: its last-connected time (with a
// four-digit year, so that 1999 sorts before 2000), character name, title
// and list index.
std::string CharOrderKey(const pCharRec& entry, int index);
// True when the entry has warning days and has not been connected for longer.
bool CharIsOld(const pCharRec& entry, DateTime now);
// The ID the wizard gives a new entry: the title's letters and digits, or
// the entry's position when none remain.
std::string WizardCharId(const std::string& title, int index);

// Runs the picker until it gives 1 or 2; on 1 appends the new entry, saves
// the database and makes the entry current. fromMenu: the picker's button
// reads "&Connect", else "OK". A failed save is reported through error (the
// entry stays in memory).
bool RunConnectionWizard(CharDatabase& db, bool fromMenu, const MudPicker& picker,
                         std::string* error = nullptr);

// The rules of the dialog's address lookup. A dotted address is answered at
// once. A lookup not answered in time is started again with one second more,
// up to six seconds; the time-out keeps its raised value for later lookups.
// After the last try the lookup gives up (the busy cursor ends).
class HostLookup {
 public:
  enum Step { kNothing, kAnswered, kStarted, kRetry, kGiveUp };
  int TimeOut = 1;  // seconds
  bool Busy = false;

  // A dotted address is written to address at once.
  Step Start(const std::string& host, std::string& address);
  Step TimedOut();
  void Answered() { Busy = false; }
};

class CharDialogModel {
 public:
  CharDialogModel(CharDatabase& db, CharFolders folders);

  CharFields Fields;

  // --- The grid ---
  int CurRow() const { return curRow_; }
  // Entries shown (the grid has one empty row more, and the header).
  int EntryCount() const { return order_.Count(); }
  // The character-list index shown on a display row; -1 outside.
  int EntryOf(int row) const;
  const pCharRec* EntryAt(int row) const;
  bool ValidRow(int row) const { return row >= 0 && row < EntryCount(); }

  // --- The dialog's operations ---
  void LoadList();
  void Load(int row);
  void Save(int row);
  void Find(int index);
  void DeleteChar(int index);
  void Cleanup();
  void NewChar();

  // --- What the controls do ---
  // Opening: the most recent character, or a new entry when there is none
  // (NewEntryShown is then true: the view shows the connection page with
  // the ID field focused).
  void Show();
  bool NewEntryShown = false;
  // A click on a grid row (display row; past the last entry: the last).
  void Click(int row);
  void NewClick();
  void CopyClick();
  void DeleteClick();
  // Connect, Offline and the blank window: save, then make the current row's
  // entry the program's current character (a new unlisted one when no row is
  // valid).
  void ChooseCurrent();
  // The blank window only saves.
  void SaveCurrent() { Save(curRow_); }
  // The wizard button.
  void WizardClick(const MudPicker& picker);
  // Cancel.
  void CancelClick() { Cleanup(); }

  // Messages for the user (failed saves, files not moved); the view shows
  // and clears them.
  std::vector<std::string> Messages;

  // The ID field changed: the view's cue for the grid.
  const CharFolders& Folders() const { return folders_; }

 private:
  // The folder split: an empty Folder takes the directory of a primary
  // file that has one, made relative where possible.
  void SplitFolder(CharFields& f) const;
  void SaveDatabase();

  CharDatabase& db_;
  CharFolders folders_;
  SortedRows order_;
  int curRow_ = -1;
  std::string oldFolder_;
};

}  // namespace tessel
