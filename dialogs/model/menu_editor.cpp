/*
 * Edits the speed menu and the tab-completion words directly in a session's settings. Menu rows
 * stand in stored order, so a row number is also the item's index. ListRow is the row marked in
 * the list and CurIndex the item in the fields; Store writes the fields back before another item
 * is shown or moved, and an empty caption deletes the item. DblClickItem is an index as well, so
 * deleting and swapping must adjust it. The tab words are simply replaced as a whole on OK.
 */
#include "dialogs/model/menu_editor.h"

#include <algorithm>

#include "core/file_io.h"
#include "core/pref_data.h"
#include "dialogs/model/command_list.h"

namespace tessel {

// ------------------------------------------------------------ speed menu

std::string MenuEditorModel::HelpText() const {
  return ReplaceFirst("seperate multiple commands with a ; character", ';', pref_.SepChar);
}

std::string MenuEditorModel::Help2() const {
  // The text holds the sign twice, so each one is replaced.
  return ReplaceEvery("use %selword and %selline to refer to the word or line", '%',
                      pref_.ParamChar);
}

bool MenuEditorModel::Valid(int row) const {
  return row >= 0 && row < pref_.MenuCaptions.Count();
}

void MenuEditorModel::FormActivate() {
  Loaded = true;
  LoadList();
  CurIndex = 0;
  ListRow = Rows.empty() ? -1 : 0;
  if (!Rows.empty())
    Load(0);
  else
    NewItem();
}

void MenuEditorModel::LoadList() {
  // LoadList works from ListRow and copies it to CurIndex, so callers set ListRow before the call
  // or both after it.
  int row = ListRow;
  Rows.clear();
  for (int i = 0; i < pref_.MenuCaptions.Count(); ++i) Rows.push_back(pref_.MenuCaptions.Get(i));
  if (row >= static_cast<int>(Rows.size())) row = static_cast<int>(Rows.size()) - 1;
  ListRow = CurIndex = row;
}

void MenuEditorModel::Load(int row) {
  if (!Valid(row)) return;
  CurIndex = row;
  // With Loaded off, CaptionChanged and CommandsChanged do not mark the settings as modified while
  // the fields are filled.
  Loaded = false;
  MenuCaption = pref_.MenuCaptions.Get(row);
  MenuCom = row < pref_.MenuCommands.Count() ? pref_.MenuCommands.Get(row) : std::string();
  // DefItemChecked keeps its old value in the first case; Store ignores it while DefDefChecked is
  // on.
  if (pref_.RememberMenuItem) {
    DefDefChecked = true;
    DefItemEnabled = false;
  } else {
    DefDefChecked = false;
    DefItemEnabled = true;
    DefItemChecked = row == pref_.DblClickItem;
  }
  Loaded = true;
}

void MenuEditorModel::Store(int row) {
  if (!Valid(row)) return;
  CurIndex = row;
  if (MenuCaption.empty()) {
    Cleanup();
    return;
  }
  pref_.MenuCaptions.Store(row, MenuCaption);
  pref_.MenuCommands.Store(row, MenuCom);
  if (pref_.RememberMenuItem != DefDefChecked) pref_.Modified = true;
  pref_.RememberMenuItem = DefDefChecked;
  if (!DefDefChecked && DefItemChecked && pref_.DblClickItem != row) {
    pref_.DblClickItem = static_cast<std::int16_t>(row);
    pref_.Modified = true;
  }
}

void MenuEditorModel::Cleanup() {
  if (!MenuCaption.empty() || !Valid(CurIndex)) return;
  pref_.DeleteMenuItem(CurIndex);
  // The default item is the same item as before, or none when it went.
  if (pref_.DblClickItem == CurIndex)
    pref_.DblClickItem = -1;
  else if (pref_.DblClickItem > CurIndex)
    --pref_.DblClickItem;
  LoadList();
}

void MenuEditorModel::ClickRow(int row) {
  // ListRow is set first because Store may delete the emptied item and reload. With three items,
  // emptying item 0 and clicking row 2 leaves two rows, and ListRow becomes 1, the item clicked.
  ListRow = row;
  Store(CurIndex);
  CurIndex = ListRow;
  Load(CurIndex);
}

void MenuEditorModel::NewItem() {
  // On an empty menu CurIndex is not valid and this stores nothing.
  Store(CurIndex);
  const int index = pref_.AddMenuItem(std::string());
  LoadList();
  CurIndex = ListRow = index;
  Load(CurIndex);
  FocusCaption = true;
}

void MenuEditorModel::Swap(int a, int b) {
  // Item a is copied out first, as its place is overwritten before b is written.
  const std::string caption = pref_.MenuCaptions.Get(a);
  const std::string command = pref_.MenuCommands.Get(a);
  pref_.MenuCaptions.Store(a, pref_.MenuCaptions.Get(b));
  pref_.MenuCommands.Store(a, pref_.MenuCommands.Get(b));
  pref_.MenuCaptions.Store(b, caption);
  pref_.MenuCommands.Store(b, command);
  // The default item moves with its item.
  if (pref_.DblClickItem == a)
    pref_.DblClickItem = static_cast<std::int16_t>(b);
  else if (pref_.DblClickItem == b)
    pref_.DblClickItem = static_cast<std::int16_t>(a);
  pref_.Modified = true;
}

void MenuEditorModel::MoveUp() {
  const int a = ListRow;
  CurIndex = a;
  if (a <= 0 || !Valid(a)) return;
  const int count = pref_.MenuCaptions.Count();
  // Unsaved edits are stored so that they move with the item. An empty caption deletes it instead,
  // which the changed count shows.
  Store(a);
  if (pref_.MenuCaptions.Count() != count) return;  // it was emptied and went
  Swap(a - 1, a);
  CurIndex = ListRow = a - 1;
  LoadList();
}

void MenuEditorModel::MoveDown() {
  const int a = ListRow;
  CurIndex = a;
  // The last row has nothing below it to swap with.
  if (a < 0 || a >= pref_.MenuCaptions.Count() - 1) return;
  const int count = pref_.MenuCaptions.Count();
  Store(a);
  if (pref_.MenuCaptions.Count() != count) return;
  Swap(a, a + 1);
  CurIndex = ListRow = a + 1;
  LoadList();
}

void MenuEditorModel::DeleteItem() {
  const int a = ListRow;
  if (!Valid(a)) return;
  pref_.DeleteMenuItem(a);
  // Items after the deleted one move down by one: a default of 3 becomes 2 when row 1 goes.
  if (pref_.DblClickItem == a)
    pref_.DblClickItem = -1;
  else if (pref_.DblClickItem > a)
    --pref_.DblClickItem;
  LoadList();
  // The next item takes the deleted one's row. Deleting row 2 of three gives min(2, 1) = 1;
  // deleting the only item gives -1, and Load does nothing.
  CurIndex = ListRow = std::min(a, static_cast<int>(Rows.size()) - 1);
  Load(CurIndex);
}

void MenuEditorModel::CaptionChanged(const std::string& text) {
  MenuCaption = text;
  if (!Loaded || !Valid(CurIndex)) return;
  // Only the visible row changes here. The caption reaches the settings in Store, so clearing the
  // field while typing does not delete the item yet.
  Rows[static_cast<std::size_t>(CurIndex)] = text;
  ListRow = CurIndex;
  pref_.Modified = true;
}

void MenuEditorModel::CommandsChanged(const std::string& text) {
  MenuCom = text;
  if (Loaded) pref_.Modified = true;
}

void MenuEditorModel::DefDefClicked(bool on) {
  DefDefChecked = on;
  DefItemEnabled = !on;
}

// ------------------------------------------------------------- tab words

std::vector<std::string> TabWordsModel::Lines() const {
  std::vector<std::string> lines;
  for (int i = 0; i < pref_.TabWords.Count(); ++i) lines.push_back(pref_.TabWords.Get(i));
  return lines;
}

void TabWordsModel::Ok(const std::vector<std::string>& lines) {
  std::vector<std::string> words;
  for (const std::string& line : lines)
    if (!line.empty()) words.push_back(line);
  // A changed list is a change of the settings, to be saved with them.
  if (words != Lines()) pref_.Modified = true;
  pref_.TabWords.Clear();
  for (std::string& w : words) pref_.TabWords.Add(std::move(w));
}

bool TabWordsModel::LoadWords(const std::filesystem::path& file, std::vector<std::string>& lines) {
  const std::optional<std::string> bytes = ReadWholeFile(file);
  // On failure the caller's lines stay untouched.
  if (!bytes) return false;
  lines = TextLines(*bytes);
  return true;
}

bool TabWordsModel::SaveWords(const std::filesystem::path& file,
                              const std::vector<std::string>& lines, std::string* error) {
  std::string bytes;
  // The last word gets a line end too.
  for (const std::string& line : lines) bytes += line + "\n";
  return WriteFileAtomic(file, bytes, false, error);
}

}  // namespace tessel
