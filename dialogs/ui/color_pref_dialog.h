#pragma once

// "Color Preferences": the thin window over ColorPrefsModel.

#include <QDialog>
#include <array>

#include "dialogs/model/color_prefs.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace tessel {

class ColorPanel;
class PrefData;
class PrefsHost;

class ColorPrefDialog : public QDialog {
  Q_OBJECT

 public:
  // Shows the settings as they are; OK stores them through the host.
  ColorPrefDialog(PrefData& prefs, PrefsHost& host, QWidget* parent = nullptr);
  ColorPrefsModel& Model() { return model_; }
  QTabWidget& Pages() { return *pages_; }
  // The model's values into the controls and back.
  void ShowModel();
  void ReadControls();
  // The samples and the syntax page's colour labels.
  void UpdateColors();

 private:
  void Build();
  void PickPanel(ColorPanel* panel);
  void PickSystemColor(int tag);
  void ShowTestImage();
  void OKBtnClick();

  PrefData& prefs_;
  PrefsHost& host_;
  ColorPrefsModel model_;
  QTabWidget* pages_ = nullptr;
  std::array<QLabel*, 5> samples_{};
  std::array<QComboBox*, 4> mapping_{};
  std::array<ColorPanel*, 16> color_{};
  std::array<ColorPanel*, 8> back_{};
  QCheckBox* lockBack_ = nullptr;
  QCheckBox* syntaxEn_ = nullptr;
  std::array<QLineEdit*, ColorPrefsModel::kSyntaxFields> syntax_{};
  std::array<QLabel*, 24> codeLabels_{};
  ColorPanel* backColor_ = nullptr;
  QLineEdit* backName_ = nullptr;
  QCheckBox* useBitmap_ = nullptr;
  QLabel* testImage_ = nullptr;
  QCheckBox* useColor_ = nullptr;
};

}  // namespace tessel
