/*
 * Edits a session's macros through a list whose rows carry the macro's index in the settings,
 * because the sorted order differs from the stored one. The fields show the macro at CurIndex:
 * Load fills them, the change handlers react to typing, and Save writes them back before another
 * row is shown. Whatever alters a key rebuilds the rows with LoadList and then uses Find to get
 * back to the same macro. Without a session the list operations do nothing.
 */
#include "dialogs/model/macro_editor.h"

#include "core/key_names.h"
#include "core/pref_data.h"
#include "core/strings.h"
#include "dialogs/model/command_list.h"
#include "dialogs/model/editor_session.h"

namespace tessel {

KeyCapture CaptureKey(const PrefData& prefs, int virtualKey, int modifiers) {
  KeyCapture c;
  if (virtualKey <= 0) return c;  // no key of ours yet (a modifier being held)
  c.value = MakeKeyCode(virtualKey, modifiers);
  c.result = prefs.FindMacro(virtualKey, modifiers);
  // A negative code from MakeKeyCode outranks the lookup, so a refused key is never reported as
  // free or in use.
  if (c.value < 0) c.result = c.value;  // a refusal, or a modifier alone
  return c;
}

std::string CaptureMessage(const KeyCapture& capture) {
  if (capture.result == kKeyRefusedPlain) return "Cannot assign a macro to this key";
  if (capture.result >= 0) return "Key " + KeyName(capture.value) + " already in use";
  return {};
}

PrefData* MacroEditorModel::Pref() const {
  return session_ ? &session_->Prefs() : nullptr;
}

std::string MacroEditorModel::ListCaption() const {
  return "Macros for " + (session_ ? session_->Caption() : std::string());
}

std::string MacroEditorModel::HelpText() const {
  const std::string text = "separate multiple commands with a ; character";
  return Pref() ? ReplaceFirst(text, ';', Pref()->SepChar) : text;
}

std::string MacroEditorModel::AppendHelp() const {
  const std::string text = "End commands with ~ to append to command line instead";
  return Pref() ? ReplaceFirst(text, '~', Pref()->QuoteChar) : text;
}

std::string MacroEditorModel::SendHelp() const {
  const std::string text = "Begin commands with ~ to append to command line and ";
  return Pref() ? ReplaceFirst(text, '~', Pref()->QuoteChar) : text;
}

bool MacroEditorModel::RowValid(int row) const {
  if (!Pref() || !Rows.Valid(row)) return false;
  // The rows can be older than the settings, so the index is checked against the current macro
  // count too.
  const int index = IndexOf(row);
  return index >= 0 && index < Pref()->MacroKeys.Count();
}

void MacroEditorModel::FormShow() {
  LoadList();
  if (KeyNameText.empty() && Command.empty() && Rows.Count() == 0) NewMacro();
}

void MacroEditorModel::FormActivate() {
  Loaded = true;
  LoadList();
  Load(CurIndex);
}

void MacroEditorModel::LoadList() {
  if (!Pref()) return;
  // The row number is kept across the rebuild and pulled back to the last row if the list got
  // shorter; an empty list gives -1.
  int row = CurIndex < 0 ? 0 : CurIndex;
  Rows.Clear();
  for (int i = 0; i < Pref()->MacroKeys.Count(); ++i) Rows.Add(KeyName(Pref()->MacroCode(i)), i);
  if (row >= Rows.Count()) row = Rows.Count() - 1;
  CurIndex = row;
}

void MacroEditorModel::Load(int row) {
  if (!RowValid(row)) return;
  const int index = IndexOf(row);
  CurIndex = row;
  // While Loaded is false the change handlers store nothing, so filling the fields is not taken
  // for typing.
  Loaded = false;
  Key = Pref()->MacroKeys.Get(index);
  KeyNameText = KeyName(StrToIntLooseOr(Key, 0));
  // The command list may be shorter than the key list; a missing command reads as empty.
  Command = index < Pref()->MacroCommands.Count() ? Pref()->MacroCommands.Get(index) : "";
  InheritedShown = index < Pref()->InheritedMacros;
  Loaded = true;
}

int MacroEditorModel::SaveItem(int index) {
  PrefData& pref = *Pref();
  const int code = StrToIntLooseOr(Key, 0);
  // A copy shares its original's key until the key is changed, and looking
  // the key up finds the original: the copy's command belongs to the copy.
  if (pref.FindMacro(code, kModifiersInKeyWord) != index && index >= pref.InheritedMacros &&
      pref.MacroCode(index) == code) {
    if (pref.MacroCommands.Count() <= index || pref.MacroCommands.Get(index) != Command)
      pref.Modified = true;
    pref.MacroCommands.Store(index, Command);
    return index;
  }
  return pref.SetMacro(code, kModifiersInKeyWord, Command, index);
}

void MacroEditorModel::Save(int row) {
  if (!RowValid(row)) return;
  CurIndex = row;
  if (!Key.empty() && Key != "0") {
    const int index = IndexOf(row);
    // A different index means the command did not end up in this macro, so the rows are built
    // anew.
    if (SaveItem(index) != index) LoadList();
  } else {
    Cleanup();
  }
}

void MacroEditorModel::Cleanup() {
  if (!RowValid(CurIndex) || !(Key.empty() || Key == "0")) return;
  Pref()->DeleteMacro(IndexOf(CurIndex));
  LoadList();
}

void MacroEditorModel::Find(int index) {
  const int row = Rows.FindObject(index);
  // A macro not in the list gives a row past the end, which RowValid refuses.
  CurIndex = row < 0 ? Rows.Count() : row;
}

void MacroEditorModel::NewMacro(const std::string& commands) {
  if (!Pref()) return;
  // The macro starts with key code 0; if no key is chosen, the next Save deletes it through
  // Cleanup.
  const int index = Pref()->AddMacro(0, 0);
  if (index < 0) return;
  Pref()->MacroCommands.Store(index, commands);
  LoadList();
  Find(index);
  Load(CurIndex);
  FocusKey = true;
}

void MacroEditorModel::Copy() {
  // Saving first lets the copy take the command as edited. It can also delete a keyless macro,
  // hence the check of the row afterwards.
  Save(CurIndex);
  if (!RowValid(CurIndex)) return;
  const int from = IndexOf(CurIndex);
  const std::string command =
      from < Pref()->MacroCommands.Count() ? Pref()->MacroCommands.Get(from) : "";
  const int index = Pref()->AddMacro(Pref()->MacroCode(from), kModifiersInKeyWord);
  if (index < 0) return;
  Pref()->MacroCommands.Store(index, command);
  LoadList();
  Find(index);
  Load(CurIndex);
  FocusKey = true;
}

void MacroEditorModel::Delete() {
  if (!RowValid(CurIndex)) return;
  Pref()->DeleteMacro(IndexOf(CurIndex));
  CurIndex = Rows.RemoveDeleted(CurIndex);
  LoadList();
  Load(CurIndex);
}

void MacroEditorModel::ClickRow(int row) {
  if (!Rows.Valid(row)) return;
  // The index is read before Save, which may rebuild the rows; Find then looks up the row again.
  const int index = IndexOf(row);
  Save(CurIndex);
  Find(index);
  if (!Rows.Valid(CurIndex)) CurIndex = row;
  Load(CurIndex);
}

void MacroEditorModel::Execute() {
  if (session_) session_->ExecuteCommand(Command);
}

void MacroEditorModel::KeyNameChanged(const std::string& text) {
  KeyNameText = text;
  if (!Loaded || !RowValid(CurIndex)) return;
  const int code = KeyCode(text);
  // A text that names no key yet, or a key that cannot carry a macro,
  // changes nothing.
  if (code == 0 || MakeKeyCode(code, kModifiersInKeyWord) < 0) return;
  const int index = IndexOf(CurIndex);
  Key = std::to_string(code);
  Pref()->MacroKeys.Store(index, Key);
  Pref()->Modified = true;
  InheritedShown = false;
  // A new key name can sort elsewhere: the row may move from 5 to 2 while the macro's index stays
  // the same.
  LoadList();
  Find(index);
}

void MacroEditorModel::CommandChanged(const std::string& text) {
  Command = text;
  if (!Loaded || !Pref()) return;
  InheritedShown = false;
  Pref()->Modified = true;
}

void MacroEditorModel::KeyCaptured(const KeyCapture& capture) {
  Message = CaptureMessage(capture);
  // Only a free key is taken over, by the same path as a typed name; other results leave the macro
  // as it is.
  if (capture.result == -1) KeyNameChanged(KeyName(capture.value));
}

}  // namespace tessel
