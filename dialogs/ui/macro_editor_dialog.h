/*
 * The editor window and the capture dialog share no state: the editor runs the dialog, reads
 * Capture afterwards and passes the result to its model.
 */
#pragma once

// The macro key editor window, and "Define Key Macro", which captures one
// key combination.

#include <QDialog>

#include "dialogs/model/macro_editor.h"
#include "dialogs/ui/editor_window.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace tessel {

class PrefData;

class DefineKeyDialog : public QDialog {
  Q_OBJECT

 public:
  DefineKeyDialog(const PrefData& prefs, QWidget* parent);
  const KeyCapture& Capture() const { return capture_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const PrefData& prefs_;
  // Holds the latest key tried, including one that did not close the dialog; Cancel resets it.
  KeyCapture capture_;
  QLineEdit* field_ = nullptr;
};

class MacroEditorDialog : public ItemEditorWindow<MacroEditorModel> {
  Q_OBJECT

 public:
  explicit MacroEditorDialog(TParentForm* frame);
  static MacroEditorDialog* Open(TParentForm& frame, TMUDForm& session);
  static MacroEditorDialog* Instance();
  void Refresh() override;

 private:
  void Build();
  // True while Refresh fills the controls, so that the command field's change signal is ignored.
  bool refreshing_ = false;
  QListWidget* list_ = nullptr;
  QLineEdit* key_ = nullptr;
  QLineEdit* command_ = nullptr;
  QLabel* inherited_ = nullptr;
  QLabel* helpLine_ = nullptr;
  QLabel* appendHelp_ = nullptr;
  QLabel* sendHelp_ = nullptr;
  QLabel* listCaption_ = nullptr;
};

}  // namespace tessel
