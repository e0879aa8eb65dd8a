#pragma once

// "Define Status": the status line and the status window of a session.

#include <QDialog>
#include <functional>

#include "dialogs/model/status_definition.h"

class QLineEdit;
class QPushButton;
class QPlainTextEdit;

namespace tessel {

class TParentForm;
class TMUDForm;

class StatusDefinitionDialog : public QDialog {
  Q_OBJECT

 public:
  // Shows the model's definitions (FormShow has been run by the caller).
  explicit StatusDefinitionDialog(StatusDefinitionModel& model, QWidget* parent = nullptr);

  // OK: the controls into the model's definitions.
  void accept() override;

  QLineEdit* StatLine() const { return statLine_; }
  QPlainTextEdit* StatWin() const { return statWin_; }
  QPushButton* HelpButton() const { return help_; }
  // What Help does; without it the button is disabled.
  void SetHelp(std::function<void()> help);

  // The session menu's Define Status Bar (and the status window's): shown
  // modally; OK stores both definitions into the session's settings,
  // refreshes the status window and the session's bar, and gives the input
  // line the focus back.
  static void Open(TParentForm& frame, TMUDForm& session, bool fromStatusWindow);

 private:
  StatusDefinitionModel& model_;
  QLineEdit* statLine_ = nullptr;
  QPlainTextEdit* statWin_ = nullptr;
  QPushButton* help_ = nullptr;
  std::function<void()> onHelp_;
};

}  // namespace tessel
