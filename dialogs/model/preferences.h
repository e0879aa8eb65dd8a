#pragma once

// "Preferences" without its window: a session's parser, emulation, logging,
// wrap, spam and connection options and its special characters, together
// with the program-wide switches, folder choices and line limits of the frame
// and "TESSEL.INI". The fields are named after the dialog's controls.

#include <array>
#include <string>
#include <vector>

#include "core/pref_data.h"
#include "dialogs/model/prefs_host.h"

namespace tessel {

// One row of the memory page.
struct MemoryRow {
  std::string name;
  bool sub = false;  // a sub-window, shown indented under its owner
  int lines = 0;
  int limit = 0;
};

class PreferencesModel {
 public:
  // The pages in their order.
  static const std::array<const char*, 5> kPages;
  // The page a caller names ("General", "Characters", ...); 0 for others.
  static int PageIndex(const std::string& name);

  // Fills every field from the settings, the frame and "TESSEL.INI".
  void Load(const PrefData& prefs, PrefsHost& host);
  // OK: every field back, in the order that keeps paths and variables
  // findable when their characters change; the session shows the result.
  void Store(PrefData& prefs, PrefsHost& host) const;

  // "Restore Defaults" of the characters page.
  void RestoreDefaultChars();
  // What the wrap controls allow: AutoWrap only while Wrap is checked,
  // WrapCol only while Wrap is checked and AutoWrap is not.
  bool AutoWrapEnabled() const { return Wrap; }
  bool WrapColEnabled() const { return Wrap && !AutoWrap; }
  // A folder's text can be typed only while "Other:" is chosen.
  bool FolderTextEnabled(int group) const { return Folders[group].loc == 2; }
  // The memory page's rows and the largest line limit among them.
  const std::vector<MemoryRow>& MemRows() const { return memRows_; }
  int LargestLimit() const { return largestLimit_; }
  // "Used N lines out of M" for a row; empty texts when none is chosen.
  std::pair<std::string, std::string> MemCounts(int row) const;

  // --- General: command parser ---
  bool ShowTrigger = false;
  bool Echo = true;
  bool EchoInfo = true;
  bool CapCom = true;
  bool GagPass = true;
  bool DoSquare = true;
  bool DoCurly = true;
  bool DoAssign = true;
  bool StripQuotes = false;
  bool StripDouble = true;
  bool DoExpand = false;
  // --- General: emulation ---
  bool ANSI = true;
  bool DoVt = true;
  bool MrTerm = false;
  bool DoOption = true;
  bool DoTelnet = false;
  bool DoEmulate = true;
  // --- General: logging ---
  bool LogCom = true;
  bool LogGag = true;
  bool LogAnsi = false;
  int LogSave = 5;  // minutes, 0-255
  // --- General: word wrap ---
  bool Wrap = true;
  bool AutoWrap = true;
  int WrapCol = 80;  // 0-255
  int WrapInd = 3;   // 0-80
  // --- General: user interface ---
  bool AutoClear = false;
  bool SpeedButtons = true;
  bool HelpHint = true;
  bool ShowClock = true;
  bool WinTabs = true;
  bool NumLock = true;
  bool AutoSave = true;
  bool DoBackup = true;
  int Scroll = 6;      // 0-99
  int HistSize = 20;   // 0-999
  int TickTimer = 60;  // 0-255
  // --- General: spam protection ---
  int SpamCount = 0;
  int SpamLen = 1;
  std::string SpamCom;  // at most 80 characters
  // --- Connection ---
  bool CR = false;    // else LF
  int MinLookup = 1;  // 1-50
  int MaxLookup = 1;  // 1-99
  int LookupInc = 1;  // 1-10
  bool AutoRecon = true;
  bool Timer = true;
  int ConnTime = 10;  // 10-99
  int ConnTimer = 1;  // 1-99
  // --- Characters, by SpecialChar position ---
  std::array<std::string, kSpecialCharCount> CharEdit;
  std::array<bool, kSpecialCharCount> CharEnabled{};
  // "Use characters from Inherited settings file".
  bool UseChar = true;
  // --- Directories ---
  FolderChoices Folders;
  // --- Memory ---
  int MainMax = 1000;   // 24-16384
  int ChildMax = 1000;  // 24-16384
  int EditMax = 1000;   // 24-16384
  // The settings file's version.
  int Version = 0;

  static constexpr int kMaxSpamCommand = 80;

 private:
  void LoadMemory(PrefsHost& host);

  std::vector<MemoryRow> memRows_;
  int largestLimit_ = 0;
};

}  // namespace tessel
