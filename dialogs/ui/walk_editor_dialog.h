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

namespace tessel {

class WalkEditorDialog : public EditorWindow {
  Q_OBJECT

 public:
  // Without a frame: a window for the sample pictures (BindDetached).
  explicit WalkEditorDialog(TParentForm* frame);

  // Opens (or brings up) the editor bound to the session on a page.
  static WalkEditorDialog* Open(TParentForm& frame, TMUDForm& session, WalkEditorModel::Page page);
  static WalkEditorDialog* Instance();

  WalkEditorModel& Model() { return model_; }
  void Refresh() override;

 protected:
  void Activated() override;
  void Deactivated() override;
  void Rebound() override;
  void showEvent(QShowEvent* event) override;

 private:
  void Build();
  QWidget* ActionsPage();
  QWidget* SettingsPage();
  QWidget* DirectionsPage();
  // Runs a walking action; closes the editor when it says so.
  void Walk(bool closes);
  std::optional<std::string> AskName(const std::string& caption, const std::string& prompt);

  WalkEditorModel model_;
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
