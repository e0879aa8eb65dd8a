#pragma once

// The speed menu editor and the tab-completion words editor: modal windows
// over MenuEditorModel and TabWordsModel, made for one use.

#include <QDialog>

#include "dialogs/model/menu_editor.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace tessel {

class MenuEditorDialog : public QDialog {
  Q_OBJECT

 public:
  MenuEditorDialog(PrefData& pref, QWidget* parent = nullptr);
  MenuEditorModel& Model() { return model_; }
  void Refresh();
  // OK and Cancel, as their buttons.
  void OkClicked();
  void CancelClicked();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  MenuEditorModel model_;
  bool refreshing_ = false;
  bool activated_ = false;
  QListWidget* list_ = nullptr;
  QLineEdit* caption_ = nullptr;
  QLineEdit* commands_ = nullptr;
  QCheckBox* defItem_ = nullptr;
  QCheckBox* defDef_ = nullptr;
};

class TabWordsDialog : public QDialog {
  Q_OBJECT

 public:
  TabWordsDialog(PrefData& pref, QWidget* parent = nullptr);
  TabWordsModel& Model() { return model_; }
  QPlainTextEdit& Words() { return *words_; }
  void OkClicked();

 private:
  TabWordsModel model_;
  QPlainTextEdit* words_ = nullptr;
};

}  // namespace tessel
