#pragma once

// "Sounds": the event sounds of the program and a session's sound list.

#include <QDialog>

#include "dialogs/model/sounds_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTabWidget;

namespace tessel {

class TParentForm;
class TMUDForm;

class SoundsDialog : public QDialog {
  Q_OBJECT

 public:
  // The model is bound and shown (FormActivate) by the caller.
  explicit SoundsDialog(SoundsDialogModel& model, QWidget* parent = nullptr);

  // OK: the controls into the model, then its OK.
  void accept() override;
  // Shows the model's state in every control.
  void Refresh();

  // The session menu's Sounds: the dialog for the session, modal.
  static void Open(TParentForm& frame, TMUDForm& session);

  QTabWidget* Pages() const { return pages_; }
  QTableWidget* Grid() const { return grid_; }
  QComboBox* ClassFilter() const { return classFilter_; }
  QLineEdit* EventField(int i) const { return events_[i]; }
  QLineEdit* SoundFileField() const { return soundFile_; }

 private:
  void BuildGeneral(QWidget* page);
  void BuildMsp(QWidget* page);
  void RefreshGrid();
  void RefreshItem();
  // The fields of the current sound back into the model.
  void TakeItem();
  void TakeGeneral();
  void ChooseEventSound(int i);
  void ChooseSoundFile();

  SoundsDialogModel& model_;
  bool refreshing_ = false;
  QTabWidget* pages_ = nullptr;
  QCheckBox* enableSound_ = nullptr;
  QLineEdit* events_[4] = {};
  QComboBox* classFilter_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QLabel* sClass_ = nullptr;
  QLabel* soundName_ = nullptr;
  QLineEdit* soundFile_ = nullptr;
  QCheckBox* enable_ = nullptr;
  QCheckBox* enableMsp_ = nullptr;
  QCheckBox* echoMsp_ = nullptr;
};

}  // namespace tessel
