#pragma once

// What the colour, font and preferences dialogs need of the program around
// them: the program's INI file, the frame's program-wide switches, fonts and
// line limits, the folder choices, the windows for the memory page, and the
// session whose settings are edited (to show the new settings at once). The
// frame gives the real one; tests give their own.

#include <array>
#include <string>
#include <vector>

namespace tessel {

class IniFile;

// A font as the INI file and the settings keep it: a name, a point size and
// style bits (0 bold, 1 italic, 2 underline, 3 strike-out).
struct FontChoice {
  std::string name = "Courier";
  int size = 10;
  int style = 0;
  bool operator==(const FontChoice&) const = default;
};

// One folder choice: 0 the program's folder, 1 the current folder, 2 the text.
struct FolderChoice {
  int loc = 0;
  std::string dir;
  bool operator==(const FolderChoice&) const = default;
};

// The folder choices in the order the Directories page shows them.
enum FolderGroup : int { kIniFolder = 0, kCharFolder, kSetFolder, kSoundFolder };
using FolderChoices = std::array<FolderChoice, 4>;

// The frame's own options that the dialogs edit.
struct FrameOptions {
  bool ToolBar = true;
  bool WindowTabs = true;
  bool Clock = true;
  bool Autosave = true;
  bool Backup = true;
  bool NumLock = true;
  bool Hints = true;
  int HistorySize = 20;
  int MainLines = 1000;
  int ChildLines = 1000;
  int EditLines = 1000;
  // Attribute byte of the status window's text.
  int StatColor = 2;
  // The frame's background colour as the INI file keeps colours (0x00BBGGRR).
  int BackColor = 0x808080;
  FontChoice InputFont;
  FontChoice EditFont;
  FontChoice StatFont;
};

// One window of the frame as the memory page lists it.
struct MemoryWindow {
  std::string id;
  // The owner's ID for a sub-window, else empty.
  std::string owner;
  int lines = 0;
  int limit = 0;
};

class PrefsHost {
 public:
  virtual ~PrefsHost() = default;
  // "TESSEL.INI".
  virtual IniFile& Ini() = 0;
  virtual FrameOptions Options() const = 0;
  // Puts the options into effect: tool bar, window tabs, clock, autosave,
  // backups, NumLock, hints, history size, line limits, status colour and
  // the fonts of the input line, editor and status window.
  virtual void SetOptions(const FrameOptions& options) = 0;
  virtual FolderChoices Folders() const = 0;
  // Stores the folder choices and opens "TESSEL.INI" again from its folder.
  virtual void SaveDirectories(const FolderChoices& folders) = 0;
  // The frame's windows in the frame's order.
  virtual std::vector<MemoryWindow> Windows() const = 0;
  // The edited settings belong to a session with a window.
  virtual bool HasSession() const = 0;
  // That session's window shows its settings again (terminal switches,
  // palette, colours, font).
  virtual void ApplySessionSettings() = 0;
  // That session's terminal keeps this many lines.
  virtual void SetSessionLineLimit(int lines) = 0;
  virtual void UpdateIconBox() = 0;
};

}  // namespace tessel
