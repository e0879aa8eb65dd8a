#pragma once

// The paths and directions editor window over WalkEditorModel.

#include "dialogs/model/walk_editor.h"
#include "dialogs/ui/editor_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;

namespace tessel {

class WalkEditorDialog : public ItemEditorWindow<WalkEditorModel> {
  Q_OBJECT

 public:
  // Without a frame: a window for the sample pictures (BindDetached).
  explicit WalkEditorDialog(TParentForm* frame);

  // Opens (or brings up) the editor bound to the session on a page.
  static WalkEditorDialog* Open(TParentForm& frame, TMUDForm& session, WalkEditorModel::Page page);
  static WalkEditorDialog* Instance();

  void Refresh() override;

 protected:
  // Paths and directions are loaded again.
  void ReloadBound() override { model_.Reload(); }
  // The name of a recorded path is asked for.
  bool ActivationHeld() const override { return prompting_; }

 private:
  void Build();
  // A list of stored entries ("Stored Paths") with New, Copy and Delete
  // under it, for entries of a kind ("path").
  struct StoredList {
    QListWidget* list = nullptr;
    QPushButton* added = nullptr;
    QPushButton* copied = nullptr;
    QPushButton* deleted = nullptr;
  };
  struct ListOperations {
    void (WalkEditorModel::*click)(int);
    int WalkEditorModel::*current;
    void (WalkEditorModel::*added)();
    void (WalkEditorModel::*copied)();
    void (WalkEditorModel::*deleted)();
  };
  StoredList AddStoredList(QWidget* page, QVBoxLayout* into, const char* caption, const char* hint,
                           const char* what);
  // A click, the popup menu (the walking entries given first) and the three
  // buttons of a stored list run the model's operations.
  void ConnectStoredList(
      const StoredList& stored, const ListOperations& ops,
      std::initializer_list<std::pair<QString, bool (WalkEditorModel::*)()>> walks);
  QWidget* ActionsPage();
  QWidget* SettingsPage();
  QWidget* DirectionsPage();
  // Runs a walking action; closes the editor when it says so.
  void Walk(bool closes);
  std::optional<std::string> AskName(const std::string& caption, const std::string& prompt);

  bool refreshing_ = false;
  bool prompting_ = false;
  QTabWidget* tabs_ = nullptr;
  QLabel* listCaption_ = nullptr;
  QListWidget* paths_ = nullptr;
  QLineEdit* pathName_ = nullptr;
  QLineEdit* ahead_ = nullptr;
  QLineEdit* behind_ = nullptr;
  QLabel* inherited_ = nullptr;
  QLabel* recording_ = nullptr;
  QLabel* slowLabel_ = nullptr;
  QPushButton* slowBtn_ = nullptr;
  QPushButton* stopWalk_ = nullptr;
  QPushButton* startBtn_ = nullptr;
  QPushButton* stopBtn_ = nullptr;
  QLineEdit* moveChar_ = nullptr;
  QLabel* sample_ = nullptr;
  QCheckBox* slowTimeout_ = nullptr;
  QLineEdit* slowTime_ = nullptr;
  QTableWidget* slowList_ = nullptr;
  QListWidget* dirs_ = nullptr;
  QLineEdit* dirChar_ = nullptr;
  QLineEdit* revChar_ = nullptr;
  QLineEdit* dirStr_ = nullptr;
  QComboBox* mapDir_ = nullptr;
  QLabel* inheritedDir_ = nullptr;
};

}  // namespace tessel
