#pragma once

#include <QFont>
#include <array>

#include "terminal/term_metrics.h"

class QPaintDevice;

namespace tessel {

// The widths of a real font, measured once for every character code (through
// the code page, as the painter draws them) in the regular and the bold face.
// Measured on a device (the printer) when given, else on the screen.
class QtTermMetrics : public TermMetrics {
 public:
  explicit QtTermMetrics(const QFont& font, QPaintDevice* device = nullptr);

  int CharWidth(unsigned char c, bool bold) const override {
    return bold ? boldWidths_[c] : widths_[c];
  }
  int AverageWidth(bool bold) const override { return bold ? boldAverage_ : average_; }
  int LineHeight() const override { return lineHeight_; }
  bool FixedPitch() const override { return fixedPitch_; }
  int Ascent() const { return ascent_; }

  // The faces the painter draws with: kerning off, so that glyphs stand at
  // the advances measured here.
  static QFont RegularFace(const QFont& font);
  static QFont BoldFace(const QFont& font);

 private:
  std::array<int, 256> widths_{};
  std::array<int, 256> boldWidths_{};
  int average_ = 0;
  int boldAverage_ = 0;
  int lineHeight_ = 0;
  int ascent_ = 0;
  bool fixedPitch_ = true;
};

}  // namespace tessel
