#pragma once

// The trigger editor: every trigger of a session in a grid grouped by class
// (the classless ones last) with its enabled mark, the fields and options of
// the selected one, and a test page that runs the real matcher on a sample
// line it proposes. Edits reach the settings when the user leaves a trigger;
// a trigger whose pattern is emptied is deleted then.

#include <optional>
#include <string>
#include <vector>

#include "dialogs/model/sample_pattern.h"
#include "dialogs/model/sorted_rows.h"

namespace tessel {

class EditorSession;
class PrefData;
struct TriggerRec;

class TriggerEditorModel {
 public:
  static constexpr const char* kWindowCaption = "Triggers";
  static constexpr const char* kTopKey = "TriggerTop";
  static constexpr const char* kPlacementSection = "Trigger";
  static constexpr int kHelpContext = 104;

  void ChangeMUD(EditorSession* session) { session_ = session; }
  EditorSession* Session() const { return session_; }
  std::string ListCaption() const;

  // The row title that orders the triggers: class, ": " and pattern, with a
  // prefix after every class name for the classless ones.
  std::string GetTitle(const std::string& cls, const std::string& pattern);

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
  void NewTrigger(std::optional<std::string> pattern = std::nullopt);
  void Copy();
  void Delete();
  // The grid: rows are 1-based under the header; the row after the last
  // trigger is empty.
  int GridRowCount() const { return Rows.Count() + 2; }
  void SelectGridRow(int gridRow);
  // Double click on a row: the trigger's enabled flag inverted.
  void ToggleEnabled();
  void SetEnable(bool on);
  void EnableClass(bool on);
  void Cancel() { Load(CurIndex); }

  // What the user changes.
  void ClassChanged(const std::string& text);
  void ClassLeft();
  void PatternChanged(const std::string& text);
  void CommandChanged(const std::string& text);
  void SetType(TriggerType type);
  enum class Option { Inited, DisInit, WaitCR, BothCR, CaseSens, IsColor, Verbatim, TrigTrig };
  void SetOption(Option option, bool on);
  bool OptionEnabled(Option option) const;
  const char* PatternLabel() const;

  // The test page.
  void ComputeSample();
  struct TestResult {
    bool matched = false;
    int start = 0;  // 1-based columns of the matched part of the sample
    int end = 0;
    std::vector<std::string> params;  // the rows of the parameter list
  };
  TestResult Test();
  static std::string ParamRow(int n, const std::string& value);

  bool RowValid(int row) const;
  TriggerRec* Current() const;

  // Shown state.
  bool FillClasses = false;
  bool Loaded = false;
  int CurIndex = 0;
  std::optional<std::string> NewCommand;
  std::string Class;
  std::string Pattern;
  std::string Command;
  bool Enabled = true;
  TriggerType Type = TriggerType::Pattern;
  bool Inited = true, DisInit = false, WaitCR = true, BothCR = false, CaseSens = false,
       IsColor = false, Verbatim = false, TrigTrig = true;
  bool InheritedShown = false;
  bool LockPat = false;
  std::string TestPat;
  std::vector<std::string> ClassItems;
  SortedRows Rows;
  // Which field should take the focus, and which page should show.
  enum class Focus { None, Pattern, Command } FocusField = Focus::None;
  bool ShowTriggerPage = false;

 private:
  PrefData* Pref() const;
  int IndexOf(int row) const { return Rows.Object(row); }

  EditorSession* session_ = nullptr;
};

}  // namespace tessel
