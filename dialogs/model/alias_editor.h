#pragma once

// The alias editor and the variables editor: the entries of a session's
// alias list shown in a sorted list, one of them in the edit fields. An
// entry is written into the settings when the user leaves it (another row,
// another window, OK); an entry whose name is emptied is deleted then.
//
// The variables editor is the same editor on the entries whose names begin
// with the session's VarChar (shown without it), with the default value
// (kept as the entry's class) as a third field and no Execute.

#include <optional>
#include <string>

#include "dialogs/model/sorted_rows.h"

namespace tessel {

class EditorSession;
class PrefData;

class AliasEditorModel {
 public:
  enum class Kind { Aliases, Variables };
  explicit AliasEditorModel(Kind kind) : kind_(kind) {}

  Kind GetKind() const { return kind_; }
  // The window's caption, list caption and INI names.
  const char* WindowCaption() const;
  std::string ListCaption() const;
  const char* TopKey() const { return kind_ == Kind::Aliases ? "AliasTop" : "VarTop"; }
  const char* PlacementSection() const { return kind_ == Kind::Aliases ? "Alias" : "Vars"; }
  int HelpContext() const { return kind_ == Kind::Aliases ? 103 : 170; }
  // "separate multiple commands with a ; character" with the session's
  // separator (aliases only).
  std::string HelpText() const;

  // Binds the editor to a session (before every showing, and "Update for
  // active MUD").
  void ChangeMUD(EditorSession* session);
  EditorSession* Session() const { return session_; }

  // The window's life: shown, activated, deactivated (which saves).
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
  // A new entry, with a command text when given; selected.
  void NewItem(std::optional<std::string> commands = std::nullopt);
  void Copy();
  void Delete();
  // A click on a row: the current entry is saved first.
  void ClickRow(int row);
  // Double click or "Execute": runs the current entry's commands in the
  // session; the editor closes afterwards in every case.
  void Execute();
  // Cancel: the current entry as it was stored.
  void Cancel() { Load(CurIndex); }
  // The user typed into a field.
  void NameChanged(const std::string& text);
  void CommandChanged(const std::string& text);
  void DefaultChanged(const std::string& text);

  bool RowValid(int row) const;

  // Shown state.
  bool Loaded = false;
  int CurIndex = 0;
  std::optional<std::string> NewCommand;
  char Prefix = 0;
  std::string Name;
  std::string Command;
  std::string Default;
  bool InheritedShown = false;
  // Set when the name field should take the focus (after New and Copy).
  bool FocusName = false;
  SortedRows Rows;

 private:
  bool Shows(const std::string& name) const;
  int IndexOf(int row) const;
  PrefData* Pref() const;

  Kind kind_;
  EditorSession* session_ = nullptr;
};

}  // namespace tessel
