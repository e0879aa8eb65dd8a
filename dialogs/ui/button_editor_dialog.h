#pragma once

// The button editor window over ButtonEditorModel, with a sample button that
// shows the selected button as the bar will.

#include "dialogs/model/button_editor.h"
#include "dialogs/ui/editor_window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;

namespace tessel {

class TBigBtn;

class ButtonEditorDialog : public ItemEditorWindow<ButtonEditorModel> {
  Q_OBJECT

 public:
  // Without a frame: a window for the sample pictures (BindDetached).
  explicit ButtonEditorDialog(TParentForm* frame);

  // Opens (or brings up) the editor bound to the session on button number
  // `button` (1-based; 0 makes a new one).
  static ButtonEditorDialog* Open(TParentForm& frame, TMUDForm& session, int button);
  static ButtonEditorDialog* Instance();

  TBigBtn& SampleButton() { return *test_; }
  void Refresh() override;

 protected:
  // The button being edited is loaded again.
  void ReloadBound() override;

 private:
  void Build();
  QLineEdit* TextField(QWidget* parent, const char* name, const char* hint);
  void DrawSample();
  void ChooseColor(bool on);

  bool refreshing_ = false;
  QLabel* listCaption_ = nullptr;
  QListWidget* list_ = nullptr;
  QLineEdit* onCaption_ = nullptr;
  QLineEdit* offCaption_ = nullptr;
  QLineEdit* onCommand_ = nullptr;
  QLineEdit* offCommand_ = nullptr;
  QLineEdit* boolVal_ = nullptr;
  QLineEdit* toggle_ = nullptr;
  QLineEdit* bitName_ = nullptr;
  QCheckBox* isToggle_ = nullptr;
  QCheckBox* autoSize_ = nullptr;
  QCheckBox* autoPos_ = nullptr;
  QCheckBox* seper_ = nullptr;
  QSpinBox* width_ = nullptr;
  QSpinBox* height_ = nullptr;
  QSpinBox* left_ = nullptr;
  QSpinBox* top_ = nullptr;
  QSpinBox* margin_ = nullptr;
  QLabel* onColor_ = nullptr;
  QLabel* offColor_ = nullptr;
  QLabel* inherited_ = nullptr;
  QRadioButton* positions_[5] = {};
  TBigBtn* test_ = nullptr;
};

}  // namespace tessel
