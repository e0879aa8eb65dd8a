/*
 * Declares the trigger editor window, which keeps pointers to the widgets that Refresh and RunTest
 * must reach after building, while the layout itself stays private to Build.
 */
#pragma once

// The trigger editor window over TriggerEditorModel.

#include "dialogs/model/trigger_editor.h"
#include "dialogs/ui/editor_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace tessel {

class TriggerEditorDialog : public ItemEditorWindow<TriggerEditorModel> {
  Q_OBJECT

 public:
  explicit TriggerEditorDialog(TParentForm* frame);

  // Reuses the window if there is one. A newPattern, when given, goes into the model's NewCommand
  // and moves the index to 0.
  static TriggerEditorDialog* Open(TParentForm& frame, TMUDForm& session,
                                   std::optional<std::string> newPattern = std::nullopt);
  static TriggerEditorDialog* Instance();

  void Refresh() override;
  // The Test Trigger button.
  void RunTest();

 private:
  void Build();
  QCheckBox* OptionBox(TriggerEditorModel::Option option, const char* caption, const char* hint);

  bool refreshing_ = false;
  QTabWidget* tabs_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QComboBox* class_ = nullptr;
  QLineEdit* pattern_ = nullptr;
  // Second view of the same pattern, on the Testing page.
  QLineEdit* pattern2_ = nullptr;
  QLabel* patternLabel_ = nullptr;
  QLineEdit* command_ = nullptr;
  QPushButton* enable_ = nullptr;
  QRadioButton* types_[3] = {};
  // Filled by OptionBox and walked by Refresh, which sets each box's tick and whether it can be
  // changed.
  std::vector<std::pair<TriggerEditorModel::Option, QCheckBox*>> options_;
  QLabel* inherited_ = nullptr;
  QLineEdit* sample_ = nullptr;
  QPushButton* lock_ = nullptr;
  QLabel* matchYes_ = nullptr;
  QLabel* matchNo_ = nullptr;
  QLabel* matchText_ = nullptr;
  QListWidget* params_ = nullptr;
  QLabel* listCaption_ = nullptr;
};

}  // namespace tessel
