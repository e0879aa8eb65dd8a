#pragma once

// The Sounds dialog: the program's event sounds (kept in TESSEL.INI) and the
// sound list of a session, the sounds its game has asked for by the sound
// protocol, each with the file played, a class and an enabled mark. The list
// shows the sounds of one class (or all), sorted by name; a sound whose file
// cannot be found in the sound folders is shown in red.

#include <string>
#include <vector>

#include "core/path_context.h"
#include "dialogs/model/sorted_rows.h"

namespace tessel {

class PrefData;
class IniServices;

// What the dialog needs of the session and the program.
class SoundsHost {
 public:
  virtual ~SoundsHost() = default;
  virtual PrefData& Prefs() = 0;
  // The caption of the session's window.
  virtual std::string Caption() const = 0;
  // The character's settings folder, a sub-folder of the sound folder.
  virtual std::string SettingsFolder() const = 0;
  // The sound folder choice (0 the user folder, 1 the current folder, 2 the
  // folder text) and its folder text.
  virtual int SoundLoc() const = 0;
  virtual std::string SoundDir() const = 0;
  virtual const PathContext& Context() const = 0;
  // The program's sound switch.
  virtual bool SoundOn() const = 0;
  virtual void SetSoundOn(bool on) = 0;
  virtual IniServices& Ini() = 0;
  // Plays a file for the session at full volume, once, restarting whatever
  // plays.
  virtual void PlaySound(const std::string& file) = 0;
  // A beep of a kind (the beep command's kinds).
  virtual void Beep(int type) = 0;
};

// The INI keys of the event sounds, with the defaults the program plays by.
struct EventSoundKey {
  const char* key;
  const char* fallback;
};
inline constexpr EventSoundKey kEventSounds[4] = {
    {"Beep", "0"},
    {"Startup", "\\windows\\media\\themic~1.wav"},
    {"Connect", "\\windows\\media\\themic~1.wav"},
    {"Disconnect", "\\windows\\media\\chimes.wav"},
};

class SoundsDialogModel {
 public:
  static constexpr const char* kAllClasses = "-All-";

  void ChangeMUD(SoundsHost* host) { host_ = host; }

  // Showing: every control from the INI file and the session, the filter on
  // every class.
  void FormActivate();
  // The sorted list of the sounds that pass the filter, the found-on-disk
  // marks, and (when asked for) the class items.
  void LoadList();
  // The fields from the sound of a row (nothing when the row has none).
  void Load(int row);
  // The fields into the sound of a row.
  void Save(int row);

  // A click on a grid row: the current one is saved, the clicked one loaded
  // (a row past the last sound selects the last).
  void GridClick(int row);
  // A double click flips the current sound's enabled mark.
  void GridDblClick();
  // "Delete sound trigger": the current sound goes; the same row stays
  // current (the new last row when the last one went).
  void DelBtnClick();
  // "Enable Class" / "Disable Class": every sound of the filter's class.
  void EnableClassBtnClick() { SetClass(true); }
  void DisableClassBtnClick() { SetClass(false); }
  // A class chosen from the drop-down list, or typed and left: the list
  // shows that class (the class items stay as they are).
  void ApplyFilter(const std::string& text);

  // The file of the current sound on disk, for the MSP file chooser to start
  // from; empty when it is refused (a name leading outside the folders).
  std::string CurrentSoundPath() const;
  // A file chosen for the current sound, stored relative to the first sound
  // folder that holds it.
  void SoundFileChosen(const std::string& file);
  // The folder a chooser for an event sound starts in when none was used
  // yet: the sound folder.
  std::string SoundFolder() const;
  // Test buttons: an event sound's file (a field that starts with "-" or a
  // digit is a kind of beep), and the current sound's file when it lies in
  // the sound folders.
  void TestEventSound(const std::string& file);
  void TestSoundFile();

  // OK: the current sound, the two protocol options, the sound switch and
  // the four event sounds.
  void OKBtnClick();

  // Whether a sound's file lies in the sound folders, where the player looks
  // for it. A name leading outside them (absolute, a drive, "..") is never
  // found.
  bool SoundFound(const std::string& file) const;

  // The controls.
  std::string Caption;
  bool EnableSound = true;
  std::string EventFiles[4];  // Beep, Startup, Connect, Disconnect
  bool EnableMSP = true;
  bool EchoMSP = false;
  std::string Filter = kAllClasses;
  std::vector<std::string> ClassItems;
  SortedRows SoundList;
  int CurRow = 0;
  std::string SoundName;
  std::string SoundFile;
  std::string SoundClass;
  bool Enable = false;
  bool RebuildClasses = true;

  // Rows of the grid: one per sound of the session, and one more.
  int GridRowCount() const;
  // The sound of a grid row, or null.
  const struct SoundRec* SoundAt(int row) const;

 private:
  void SetClass(bool on);
  void ClearFields();

  SoundsHost* host_ = nullptr;
};

}  // namespace tessel
