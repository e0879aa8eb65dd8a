#pragma once

// The speed menu editor (the menu a right click on the output window opens)
// and the tab-completion words editor. Both are shown for one use and edit
// the settings of the session they are opened for.

#include <filesystem>
#include <string>
#include <vector>

namespace tessel {

class PrefData;

class MenuEditorModel {
 public:
  static constexpr const char* kWindowCaption = "Speed Menu";
  static constexpr int kHelpContext = 245;

  explicit MenuEditorModel(PrefData& pref) : pref_(pref) {}
  PrefData& Pref() const { return pref_; }

  // The help lines with the session's separator and function characters.
  std::string HelpText() const;
  std::string Help2() const;

  void FormActivate();
  void LoadList();
  void Load(int row);
  void Store(int row);
  void Cleanup();
  void ClickRow(int row);
  void NewItem();
  void MoveUp();
  void MoveDown();
  void DeleteItem();
  void CaptionChanged(const std::string& text);
  void CommandsChanged(const std::string& text);
  void DefDefClicked(bool on);
  void DefItemClicked(bool on) { DefItemChecked = on; }
  // OK stores the item shown; Cancel only drops it when its caption was
  // emptied.
  void Ok() { Store(CurIndex); }
  void Cancel() { Cleanup(); }

  bool Valid(int row) const;

  bool Loaded = false;
  int CurIndex = 0;
  int ListRow = -1;
  std::vector<std::string> Rows;
  std::string MenuCaption;
  std::string MenuCom;
  bool DefItemChecked = false;
  bool DefItemEnabled = true;
  bool DefDefChecked = true;
  bool FocusCaption = false;

 private:
  void Swap(int a, int b);

  PrefData& pref_;
};

// The tab-completion words, one per line.
class TabWordsModel {
 public:
  static constexpr const char* kWindowCaption = "Tab Completion";
  static constexpr int kHelpContext = 106;

  explicit TabWordsModel(PrefData& pref) : pref_(pref) {}

  // The words as lines, when the dialog is shown.
  std::vector<std::string> Lines() const;
  // OK: the words become the non-empty lines, in order.
  void Ok(const std::vector<std::string>& lines);
  // A word file: one word per line (lines ended by CR LF, LF or CR).
  static bool LoadWords(const std::filesystem::path& file, std::vector<std::string>& lines);
  static bool SaveWords(const std::filesystem::path& file, const std::vector<std::string>& lines,
                        std::string* error = nullptr);

 private:
  PrefData& pref_;
};

}  // namespace tessel
