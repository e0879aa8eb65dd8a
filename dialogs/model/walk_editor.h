#pragma once

// The paths and directions editor ("Speed Walking"): the session's named
// paths (alias entries MoveChar + name holding MoveChar + the steps), its
// direction table and its slow-walk settings on three pages, and the
// control panel that walks, steps, reverses and records paths in the
// session. A path or direction is written into the settings when the user
// leaves it (another row, another page, another window, OK).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/model/sorted_rows.h"

namespace tessel {

class EditorSession;
class PrefData;

class WalkEditorModel {
 public:
  static constexpr const char* kWindowCaption = "Speed Walking";
  static constexpr const char* kTopKey = "SpeedWalkTop";
  static constexpr const char* kPlacementSection = "Walk";
  static constexpr int kHelpContext = 130;
  static constexpr int kSlowRows = 32;
  static constexpr int kMapNone = 10;
  enum class Page { Actions, Settings, Directions };
  // The map directions in the order of the drop-down (values 0 to 10).
  static const char* const kMapDirections[11];
  // A question with a caption and a prompt; nullopt when cancelled.
  using AskText = std::function<std::optional<std::string>(const std::string& caption,
                                                           const std::string& prompt)>;

  void ChangeMUD(EditorSession* session) { session_ = session; }
  EditorSession* Session() const { return session_; }
  std::string ListCaption() const;

  // How the editor was asked for: speedwalking opens on "Actions" with no
  // path selected, directions on "Directions", slow walking on "Settings".
  void OpenOn(Page page);
  void FormShow();
  void FormActivate();
  void FormDeactivate();
  // Leaving a page saves the path and the direction.
  void PageChanged(Page page);
  // Cancel: the current direction and path as they were stored.
  void Cancel();
  // "Update for active MUD", after rebinding.
  void Reload();
  // Paths or directions changed elsewhere (a command).
  void UpdateList() { Reload(); }

  // --- Paths ---
  void LoadList();
  void Load(int row);
  int SaveItem(int index);
  void Save(int row);
  void Cleanup();
  void Find(int index);
  void NewPath();
  void CopyPath();
  void DeletePath();
  void ClickPath(int row);
  void PathNameChanged(const std::string& text);
  void CurrentPathChanged(const std::string& text);

  // --- Walking: true when the editor closes afterwards ---
  bool FastWalk();
  bool SlowWalk();
  bool StopWalkClick();
  bool Reverse();
  void TurnAround();
  void Step();
  void Backup();
  // Start / Stop Recording (one button); asks for a name when the path
  // name field is empty.
  bool RecordClick(const AskText& ask);

  // The session's slow walking ended while the editor shows it (a step
  // timed out, or the walk was stopped elsewhere): STOP walk goes back to
  // Slow walk. True when that changed what is shown.
  bool FollowSession();

  // --- Settings page ---
  void MoveCharChanged(const std::string& text);

  // --- Directions ---
  void LoadDirList();
  void LoadDir(int row);
  int SaveDirItem(int index);
  void SaveDir(int row);
  void CleanupDir();
  void FindDir(int index);
  void NewDir();
  void CopyDir();
  void DeleteDir();
  void ClickDir(int row);
  void DirCharChanged(const std::string& text);
  void RevCharChanged(const std::string& text);
  void DirStrChanged(const std::string& text);
  void MapDirChanged(int item) { MapDir = item; }

  bool RowValid(int row) const;
  bool DirRowValid(int row) const;

  // Shown state.
  bool Loaded = false;
  int CurIndex = -1;
  int DirIndex = -1;
  // The rows selected in the two lists. A list keeps its selection while the
  // window is away; coming back takes the selected row as the current one,
  // with the session's paths in the path fields (so leaving it again stores
  // the way walked meanwhile into the selected path).
  int PathListRow = -1;
  int DirListRow = -1;
  Page CurrentPage = Page::Actions;
  SortedRows Paths;
  SortedRows Dirs;
  std::string PathName;
  std::string CurrentPath;
  std::string PBehind;
  bool InheritedShown = false;
  bool RecordingShown = false;    // "RECORDING" and Stop Recording
  bool SlowWalkingShown = false;  // "Slow Walking" and STOP walk
  std::string MoveCharText;
  std::string SampleText;
  std::string SlowTimeText;
  bool SlowTimeout = false;
  std::vector<std::string> SlowList = std::vector<std::string>(kSlowRows);
  std::string DirChar;
  std::string RevChar;
  std::string DirStr;
  int MapDir = -1;  // the drop-down's item, -1 none
  bool InheritedDirShown = false;
  // Where the focus should go after an action (cleared by the view).
  enum class Focus { None, PathList, PathName, DirChar };
  Focus FocusOn = Focus::None;

 private:
  PrefData* Pref() const;
  char Move() const;
  void CopyFieldsToSession();
  void RefreshFromSession();
  std::string Sample(char c) const;

  EditorSession* session_ = nullptr;
};

}  // namespace tessel
