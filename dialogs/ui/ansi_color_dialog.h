#pragma once

// "Select ANSI Color": one character attribute picked from a palette, and the
// clickable colour panel the colour dialogs are made of.

#include <QDialog>
#include <QFrame>
#include <array>
#include <optional>

#include "dialogs/model/color_prefs.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace tessel {

QColor ToQColor(ColorValue value);
ColorValue FromQColor(const QColor& color);

// A box filled with one colour; a click and a double click are reported.
class ColorPanel : public QFrame {
  Q_OBJECT

 public:
  explicit ColorPanel(QWidget* parent = nullptr);
  void SetColor(ColorValue value);
  ColorValue Color() const { return color_; }

 signals:
  void clicked();
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  ColorValue color_ = 0;
};

class AnsiColorDialog : public QDialog {
  Q_OBJECT

 public:
  // The options group is shown or not as the model says.
  explicit AnsiColorDialog(const AnsiColorModel& model, QWidget* parent = nullptr);
  AnsiColorModel& Model() { return model_; }
  ColorPanel* Foreground(int n) const { return fore_[n]; }
  ColorPanel* Background(int n) const { return back_[n]; }
  // A picker run modally; the chosen attribute, or none for Cancel.
  static std::optional<int> Pick(const AnsiColorModel& model, QWidget* parent);
  // Cancel: the attribute goes back to what it was when shown.
  void reject() override;

 private:
  void UpdateSample();

  AnsiColorModel model_;
  std::array<ColorPanel*, 16> fore_{};
  std::array<ColorPanel*, 8> back_{};
  QGroupBox* options_ = nullptr;
  std::array<QCheckBox*, 4> flags_{};
  QLabel* sample_ = nullptr;
};

}  // namespace tessel
