#pragma once

// The macro key editor: the macro keys of a session in a list sorted by key
// name, the selected one's key and commands in the fields. A key typed by
// name is stored as soon as the text names a key; a macro left without a key
// is deleted. Also the rules of capturing one key combination.

#include <string>

#include "dialogs/model/sorted_rows.h"

namespace tessel {

class EditorSession;
class PrefData;

// What capturing a key found: -3 nothing yet (a modifier alone), -2 a key
// that cannot carry a macro, -1 a free key, n >= 0 the key of macro n.
struct KeyCapture {
  int result = -3;
  int value = 0;  // the key code
};
// A key pressed (virtual key and Shift/Alt/Ctrl bits) against a session's
// settings.
KeyCapture CaptureKey(const PrefData& prefs, int virtualKey, int modifiers);
// The message for a captured key in the macro editor, empty for none.
std::string CaptureMessage(const KeyCapture& capture);

class MacroEditorModel {
 public:
  static constexpr const char* kWindowCaption = "Macro Keys";
  static constexpr const char* kTopKey = "MacroTop";
  static constexpr const char* kPlacementSection = "Macro";
  static constexpr int kHelpContext = 102;

  void ChangeMUD(EditorSession* session) { session_ = session; }
  EditorSession* Session() const { return session_; }
  std::string ListCaption() const;
  std::string HelpText() const;
  // The two help lines about the quote character, with the session's own.
  std::string AppendHelp() const;
  std::string SendHelp() const;

  void FormShow();
  void FormActivate();
  void FormDeactivate() { Save(CurIndex); }
  void LoadList();
  // The list changed elsewhere (a command): shown again on the same row.
  // The window asks for it only while it is not the active one.
  void UpdateList() {
    LoadList();
    Load(CurIndex);
  }
  void Load(int row);
  int SaveItem(int index);
  void Save(int row);
  void Cleanup();
  void Find(int index);
  void NewMacro(const std::string& commands = {});
  void Copy();
  void Delete();
  void ClickRow(int row);
  void Execute();
  void Cancel() { Load(CurIndex); }
  void KeyNameChanged(const std::string& text);
  void CommandChanged(const std::string& text);
  // A key chosen with the capture dialog.
  void KeyCaptured(const KeyCapture& capture);

  bool RowValid(int row) const;

  bool Loaded = false;
  int CurIndex = 0;
  std::string Key;  // the key code as decimal text
  std::string KeyNameText;
  std::string Command;
  bool InheritedShown = false;
  bool FocusKey = false;
  std::string Message;  // a message to show, set by KeyCaptured
  SortedRows Rows;

 private:
  PrefData* Pref() const;
  int IndexOf(int row) const { return Rows.Object(row); }
  EditorSession* session_ = nullptr;
};

}  // namespace tessel
