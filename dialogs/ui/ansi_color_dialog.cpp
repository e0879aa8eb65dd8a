/*
 * Lets the user pick a text attribute from 16 foreground panels, 8 background panels and four
 * option boxes. Each click changes the dialog's own copy of the model, after which UpdateSample
 * redraws the sample text from it. Pick runs the dialog modally and hands back the attribute on
 * acceptance, while reject has the model cancel first. The two conversion functions translate
 * between ColorValue and QColor.
 */
#include "dialogs/ui/ansi_color_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessel {

// Red sits in the low byte, then green, then blue: 0x402010 gives red 16, green 32 and blue 64.
// Higher bits are ignored.
QColor ToQColor(ColorValue value) {
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Reverses ToQColor by shifting green up 8 bits and blue up 16. The alpha of the color is dropped.
ColorValue FromQColor(const QColor& color) {
  return color.red() | (color.green() << 8) | (color.blue() << 16);
}

ColorPanel::ColorPanel(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setCursor(Qt::PointingHandCursor);
}

void ColorPanel::SetColor(ColorValue value) {
  color_ = value;
  update();
}

// The fill stays 2 pixels inside the edge to leave room for the frame. The painter must end before
// the base class draws that frame, because a widget can have only one active painter at a time.
void ColorPanel::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.fillRect(rect().adjusted(2, 2, -2, -2), ToQColor(color_));
  p.end();
  QFrame::paintEvent(event);
}

void ColorPanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit clicked();
  QFrame::mousePressEvent(event);
}

// The base handler is left out on purpose of the signals: by default it treats a double click as
// another press, which would emit clicked again. The first press has already emitted it.
void ColorPanel::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit doubleClicked();
}

namespace {

// The form's geometry: the sample and the buttons sit right of the options
// group, which takes this much of the width.
constexpr int kOptionsWidth = 120;
constexpr int kPanel = 24;
// With 24 pixel panels, a step of 28 leaves a gap of 4 pixels between neighbours.
constexpr int kStep = 28;

}  // namespace

// Works on a copy of the given model, so the caller's object is never changed. Controls are placed
// by fixed coordinates, and the window size is fixed to match.
AnsiColorDialog::AnsiColorDialog(const AnsiColorModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setWindowTitle(tr("Select ANSI Color"));
  model_.Show();
  auto* foreLabel = new QLabel(tr("Foreground"), this);
  foreLabel->setGeometry(12, 6, 200, 18);
  for (int i = 0; i < 16; ++i) {
    auto* panel = new ColorPanel(this);
    // Two rows of eight: panel 10 has column 2 and row 1, so it lands at x = 12 + 56 = 68 and y =
    // 26 + 28 = 54.
    panel->setGeometry(12 + (i % 8) * kStep, 26 + (i / 8) * kStep, kPanel, kPanel);
    panel->SetColor(model_.Palette[i]);
    panel->setAccessibleName(QStringLiteral("Color%1").arg(i));
    panel->setToolTip(tr("Foreground color %1").arg(i));
    connect(panel, &ColorPanel::clicked, this, [this, i] {
      model_.ClickForeground(i);
      UpdateSample();
    });
    // The first press of the double click has already chosen this color, so accepting here returns
    // it.
    connect(panel, &ColorPanel::doubleClicked, this, &QDialog::accept);
    fore_[i] = panel;
  }
  auto* backLabel = new QLabel(tr("Background"), this);
  backLabel->setGeometry(12, 86, 200, 18);
  for (int i = 0; i < 8; ++i) {
    auto* panel = new ColorPanel(this);
    panel->setGeometry(12 + i * kStep, 106, kPanel, kPanel);
    // Background colors follow the 16 foreground ones in the palette, at entries 16 to 23.
    panel->SetColor(model_.Palette[16 + i]);
    panel->setAccessibleName(QStringLiteral("Back%1").arg(i));
    panel->setToolTip(tr("Background color %1").arg(i));
    connect(panel, &ColorPanel::clicked, this, [this, i] {
      model_.ClickBackground(i);
      UpdateSample();
    });
    connect(panel, &ColorPanel::doubleClicked, this, &QDialog::accept);
    back_[i] = panel;
  }
  const int left = 12 + 8 * kStep + 4;  // right of the panels
  options_ = new QGroupBox(tr("Options"), this);
  options_->setGeometry(left, 6, kOptionsWidth - 8, 124);
  auto* ol = new QVBoxLayout(options_);
  const std::array<std::pair<const char*, int>, 4> flags = {
      {{"Underlined", AnsiColorModel::kUnderline},
       {"Blink", AnsiColorModel::kBlink},
       {"Reverse", AnsiColorModel::kReverse},
       {"Bold", AnsiColorModel::kBold}}};
  for (std::size_t i = 0; i < flags.size(); ++i) {
    auto* box = new QCheckBox(tr(flags[i].first), options_);
    const int bit = flags[i].second;
    // Set before the signal is connected, so the starting state is not reported to the model as a
    // change.
    box->setChecked(model_.Flag(bit));
    connect(box, &QCheckBox::toggled, this, [this, bit](bool on) {
      model_.SetFlag(bit, on);
      UpdateSample();
    });
    ol->addWidget(box);
    flags_[i] = box;
  }
  // Hiding the options moves the right-hand controls left by the group's width. With options,
  // right is 240 + 120 = 360 and the window is 552 wide; without them, 240 and 432.
  const int shift = model_.ShowOptions ? 0 : kOptionsWidth;
  options_->setVisible(model_.ShowOptions);
  const int right = left + kOptionsWidth - shift;
  sample_ = new QLabel(tr("Sample Sample Sample"), this);
  sample_->setAlignment(Qt::AlignCenter);
  sample_->setAutoFillBackground(true);
  sample_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  sample_->setGeometry(right, 12, 180, 44);
  auto* ok = new QPushButton(tr("OK"), this);
  ok->setDefault(true);
  ok->setGeometry(right, 70, 72, 26);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setGeometry(right + 108, 70, 72, 26);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  setFixedSize(right + 180 + 12, 140);
  UpdateSample();
}

// Starts from the label's present palette and font and replaces only the two colors, bold and
// underline.
void AnsiColorDialog::UpdateSample() {
  QPalette pal = sample_->palette();
  pal.setColor(QPalette::WindowText, ToQColor(model_.SampleText()));
  pal.setColor(QPalette::Window, ToQColor(model_.SampleBack()));
  sample_->setPalette(pal);
  QFont f = sample_->font();
  f.setBold(model_.Flag(AnsiColorModel::kBold));
  f.setUnderline(model_.Flag(AnsiColorModel::kUnderline));
  sample_->setFont(f);
}

// The Cancel button, the Escape key and closing the window all arrive here, so the model is
// restored on each of these ways out.
void AnsiColorDialog::reject() {
  model_.Cancel();
  QDialog::reject();
}

// The attribute is read before the local dialog is destroyed. Any result other than Accepted gives
// an empty optional.
std::optional<int> AnsiColorDialog::Pick(const AnsiColorModel& model, QWidget* parent) {
  AnsiColorDialog dialog(model, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Model().Attr;
}

}  // namespace tessel
