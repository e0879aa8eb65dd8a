/*
 * Holds the state behind an editor for aliases or variables, which share the list Pref()->Aliases;
 * a variable is told by VarChar at the start of its name. LoadList fills Rows with names and their
 * positions in that list, Load copies one entry into the fields, the change handlers alter the
 * fields and mark the settings modified, and Save writes the fields back. Positions held in Rows
 * go out of date when the list changes, so adding or deleting is followed by LoadList. While
 * Loaded is false the handlers store their text and mark nothing.
 */
#include "dialogs/model/alias_editor.h"

#include "core/pref_data.h"
#include "core/records.h"
#include "dialogs/model/command_list.h"
#include "dialogs/model/editor_session.h"

namespace tessel {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return !SortedRows::Less(a, b) && !SortedRows::Less(b, a);
}

}  // namespace

const char* AliasEditorModel::WindowCaption() const {
  return kind_ == Kind::Aliases ? "Aliases" : "Variables";
}

std::string AliasEditorModel::ListCaption() const {
  return std::string(kind_ == Kind::Aliases ? "Aliases for " : "Variables for ") +
         (session_ ? session_->Caption() : std::string());
}

std::string AliasEditorModel::HelpText() const {
  const std::string text = "separate multiple commands with a ; character";
  return Pref() ? ReplaceFirst(text, ';', Pref()->SepChar) : text;
}

// Null without a session; Shows and SaveItem use the result unchecked, so their callers test
// first.
PrefData* AliasEditorModel::Pref() const {
  return session_ ? &session_->Prefs() : nullptr;
}

void AliasEditorModel::ChangeMUD(EditorSession* session) {
  session_ = session;
}

bool AliasEditorModel::Shows(const std::string& name) const {
  const char c = name.empty() ? 0 : name[0];
  if (Prefix != 0) return c == Prefix;
  return c != Pref()->MoveChar && c != Pref()->VarChar;
}

int AliasEditorModel::IndexOf(int row) const {
  return Rows.Object(row);
}

bool AliasEditorModel::RowValid(int row) const {
  if (!Pref() || !Rows.Valid(row)) return false;
  const int index = IndexOf(row);
  return index >= 0 && index < Pref()->Aliases.Count();
}

void AliasEditorModel::FormShow() {
  Prefix = kind_ == Kind::Variables && Pref() ? Pref()->VarChar : 0;
  LoadList();
  if (Name.empty() && Command.empty() && Rows.Count() == 0) NewItem();
}

void AliasEditorModel::FormActivate() {
  Prefix = kind_ == Kind::Variables && Pref() ? Pref()->VarChar : 0;
  Loaded = true;
  if (NewCommand && kind_ == Kind::Aliases) {
    // Taken out and reset before NewItem, so a later activation does not create the same alias
    // again.
    std::string commands = std::move(*NewCommand);
    NewCommand.reset();
    NewItem(std::move(commands));
    return;
  }
  NewCommand.reset();
  LoadList();
  Load(CurIndex);
}

void AliasEditorModel::LoadList() {
  if (!Pref()) return;
  // The selection survives as a row number, not as an entry, and is cut to the last row; an empty
  // list gives -1.
  int row = CurIndex < 0 ? 0 : CurIndex;
  Rows.Clear();
  for (int i = 0; i < Pref()->Aliases.Count(); ++i) {
    const AliasRec* entry = Pref()->Aliases.Get(i);
    if (!entry || !Shows(entry->Name)) continue;
    Rows.Add(Prefix != 0 ? entry->Name.substr(1) : entry->Name, i);
  }
  if (row >= Rows.Count()) row = Rows.Count() - 1;
  CurIndex = row;
}

void AliasEditorModel::Load(int row) {
  if (!RowValid(row)) return;
  const int index = IndexOf(row);
  const AliasRec* entry = Pref()->Aliases.Get(index);
  CurIndex = row;
  Loaded = false;
  std::string name = entry->Name.substr(0, 255);
  if (Prefix != 0 && !name.empty() && name[0] == Prefix) name.erase(0, 1);
  Name = name;
  Command = entry->Value;
  Default = kind_ == Kind::Variables ? entry->Class : std::string();
  InheritedShown = index < Pref()->InheritedAliases;
  Loaded = true;
}

int AliasEditorModel::SaveItem(int index) {
  PrefData& pref = *Pref();
  std::string name = Name;
  // Load strips the prefix from a variable's name, so it is put back here, but not doubled when
  // the field already starts with it.
  if (Prefix != 0 && (name.empty() || name[0] != Prefix)) name.insert(name.begin(), Prefix);
  AliasRec* edited = pref.Aliases.Get(index);
  // A copy carries its original's name until it is renamed, and looking the
  // name up finds the original: the edits of the copy belong to the copy.
  if (edited && SameName(edited->Name, name) && pref.FindAlias(name).pos != index &&
      index >= pref.InheritedAliases) {
    if (edited->Value != Command) pref.Modified = true;
    edited->Value = Command;
    if (kind_ == Kind::Variables) edited->Class = Default;
    return index;
  }
  // Aliases keep a class a command gave them; a variable's class is its
  // default value.
  if (kind_ == Kind::Variables) return pref.SetAlias(name, Command, AliasClass(Default), index);
  return pref.SetAlias(name, Command, KeepClassMarker, index);
}

void AliasEditorModel::Save(int row) {
  if (!RowValid(row)) return;
  // An emptied name deletes the entry through Cleanup, which works on CurIndex and so needs it set
  // first.
  CurIndex = row;
  if (!Name.empty()) {
    const int index = IndexOf(row);
    if (SaveItem(index) != index) LoadList();
  } else {
    Cleanup();
  }
}

void AliasEditorModel::Cleanup() {
  if (!RowValid(CurIndex) || !Name.empty()) return;
  Pref()->DeleteAlias(IndexOf(CurIndex));
  LoadList();
}

void AliasEditorModel::Find(int index) {
  const int row = Rows.FindObject(index);
  CurIndex = row < 0 ? Rows.Count() : row;
}

void AliasEditorModel::NewItem(std::optional<std::string> commands) {
  if (!Pref()) return;
  // A variable starts as the bare prefix, so Shows accepts it and its row text is empty. If it is
  // still unnamed when Save runs on it, it is deleted.
  std::string name = Prefix != 0 ? std::string(1, Prefix) : std::string();
  const int index = Pref()->AddAlias(name);
  if (AliasRec* entry = Pref()->Aliases.Get(index)) entry->Value = commands.value_or("");
  LoadList();
  Find(index);
  Load(CurIndex);
  FocusName = true;
}

void AliasEditorModel::Copy() {
  Save(CurIndex);
  if (!RowValid(CurIndex)) return;
  // Copied by value, so it does not depend on the list while AddAlias changes it.
  const AliasRec source = *Pref()->Aliases.Get(IndexOf(CurIndex));
  const int index = Pref()->AddAlias(std::string());
  if (AliasRec* entry = Pref()->Aliases.Get(index)) {
    // Set directly, giving two entries one name until the copy is renamed; SaveItem allows for
    // that.
    entry->Name = source.Name;
    entry->Value = source.Value;
    if (kind_ == Kind::Variables) entry->Class = source.Class;
  }
  Pref()->Modified = true;
  LoadList();
  Find(index);
  Load(CurIndex);
  FocusName = true;
}

void AliasEditorModel::Delete() {
  if (!RowValid(CurIndex)) return;
  Pref()->DeleteAlias(IndexOf(CurIndex));
  CurIndex = Rows.RemoveDeleted(CurIndex);
  LoadList();
  Load(CurIndex);
}

void AliasEditorModel::ClickRow(int row) {
  if (!Rows.Valid(row)) return;
  // Saving row 2 with an emptied name deletes its entry, which can move the clicked row 5 to 4.
  const std::string text = Rows.Text(row);
  Save(CurIndex);
  // Saving may have rebuilt the list: the row is found again by its text.
  const int now = Rows.FindText(text);
  CurIndex = now < 0 ? row : now;
  Load(CurIndex);
}

void AliasEditorModel::Execute() {
  if (kind_ != Kind::Aliases || !RowValid(CurIndex)) return;
  // Runs the stored value, not the Command field, so unsaved edits take no part. The local copy
  // stays valid if the command alters the aliases.
  const std::string commands = Pref()->Aliases.Get(IndexOf(CurIndex))->Value;
  session_->ExecuteCommand(commands);
}

void AliasEditorModel::NameChanged(const std::string& text) {
  Name = text;
  if (!Loaded || !RowValid(CurIndex)) return;
  // The row shows the new name at once; the entry itself gets it in Save.
  Rows.SetText(CurIndex, text);
  InheritedShown = false;
  Pref()->Modified = true;
}

void AliasEditorModel::CommandChanged(const std::string& text) {
  Command = text;
  if (!Loaded || !Pref()) return;
  InheritedShown = false;
  Pref()->Modified = true;
}

void AliasEditorModel::DefaultChanged(const std::string& text) {
  Default = text;
  if (!Loaded || !Pref()) return;
  InheritedShown = false;
  Pref()->Modified = true;
}

}  // namespace tessel
