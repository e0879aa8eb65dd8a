#pragma once

// "Tick Timer": the tick timer of the active session, shown and adjusted.
// One window, made on first use and shown without being modal; every
// session's clock refreshes its count once a second.

#include <QDialog>
#include <functional>

#include "dialogs/model/tick_timer.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tessel {

class TParentForm;
class TMUDForm;

class TickTimerDialog : public QDialog {
  Q_OBJECT

 public:
  // The session the dialog works on: the frame's active one.
  TickTimerDialog(std::function<TMUDForm*()> current, QWidget* parent = nullptr);

  static TickTimerDialog* Open(TParentForm& frame);
  static TickTimerDialog* Instance();

  TickTimerModel& Model() { return model_; }
  // Fills the controls from the active session.
  void FormShow();
  void UpdateTickDisplay();
  // Shows the model's fields as they stand.
  void ShowModel();

  QLabel* Secs() const { return secs_; }
  QPushButton* StopBtn() const { return stopBtn_; }
  QPushButton* StartBtn() const { return startBtn_; }
  QPushButton* SyncBtn() const { return syncBtn_; }
  QPushButton* ResetBtn() const { return resetBtn_; }
  QSpinBox* Interval() const { return interval_; }
  QSpinBox* TickMargin() const { return margin_; }
  QLineEdit* TimeCommand() const { return command_; }
  QPushButton* HelpButton() const { return help_; }
  // What Help does; without it the button is disabled.
  void SetHelp(std::function<void()> help);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowButtons();
  void ShowFields();

  std::function<TMUDForm*()> current_;
  TickTimerModel model_;
  bool filling_ = false;
  QLabel* secs_ = nullptr;
  QPushButton* stopBtn_ = nullptr;
  QPushButton* startBtn_ = nullptr;
  QPushButton* syncBtn_ = nullptr;
  QPushButton* resetBtn_ = nullptr;
  QSpinBox* interval_ = nullptr;
  QSpinBox* margin_ = nullptr;
  QLineEdit* command_ = nullptr;
  QPushButton* help_ = nullptr;
  std::function<void()> onHelp_;
};

}  // namespace tessel
