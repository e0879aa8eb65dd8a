#pragma once

// "Import Settings": items of another settings file into a session's.

#include <QDialog>
#include <QTableWidget>
#include <functional>
#include <optional>
#include <string>

#include "dialogs/model/settings_import.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QGroupBox;

namespace tessel {

class TParentForm;
class TMUDForm;

// One side's grid: every mouse and key action goes to the model, which keeps
// the marks; the grid only draws them.
class ImportGrid : public QTableWidget {
  Q_OBJECT

 public:
  ImportGrid(SettingsImportModel& model, int side, QWidget* parent);
  // Shows the model's rows and marks of this side.
  void Refresh();
  std::function<void()> OnChanged;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  SettingsImportModel& model_;
  int side_;
  bool refreshing_ = false;
};

class SettingsImportDialog : public QDialog {
  Q_OBJECT

 public:
  // The file chooser of the load step: a file, none when cancelled.
  using FileChooser = std::function<std::optional<std::string>(const std::string& current)>;

  SettingsImportDialog(SettingsImportModel& model, FileChooser choose, QWidget* parent = nullptr);

  // Runs the load step at once; false when no file was chosen (the dialog
  // is then not shown).
  bool Start();
  // Import: the selection into the session's settings, then closes.
  void accept() override;
  void Refresh();

  ImportGrid* InGrid() const { return inGrid_; }
  ImportGrid* OutGrid() const { return outGrid_; }
  QRadioButton* KindButton(int kind) const { return kinds_[kind]; }

  // The session menu's Import > Settings: the dialog over the session's
  // settings; afterwards the session window shows what came in.
  static void Open(TParentForm& frame, TMUDForm& session);
  static std::optional<std::string> ChooseSettingsFile(QWidget* parent, const std::string& current);

 private:
  void Load();

  SettingsImportModel& model_;
  FileChooser choose_;
  QLineEdit* inFile_ = nullptr;
  QRadioButton* kinds_[SettingsImportModel::kKindCount] = {};
  ImportGrid* inGrid_ = nullptr;
  ImportGrid* outGrid_ = nullptr;
  QLabel* nameLabel_ = nullptr;
  QLabel* valueLabel_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* value_ = nullptr;
};

}  // namespace tessel
