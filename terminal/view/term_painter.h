#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

#include "terminal/term_model.h"
#include "terminal/view/term_style.h"

class QPainter;

namespace tessel {

// One painted run of blinking text, kept so that the blink timer can hide
// and show it again without painting the row.
struct BlinkRun {
  QRect rect;
  QString text;
  std::vector<int> xs;  // each character's left edge
  CellStyle style;
};

// Paints buffer lines row by row, in runs of equal attribute; the screen and
// the printer share it. Each character is placed at the sum of the widths
// before it, the same sum the model wraps and hit-tests with, so text never
// drifts from where the mouse finds it.
class TermRowPainter {
 public:
  using WidthFn = std::function<int(unsigned char, Attr)>;

  TermRowPainter(const TermModel& model, QPainter& painter, const QFont& font, int ascent,
                 int lineHeight, WidthFn width);

  // The base of the colour rules (palettes, effects, switches); the painter
  // sets `highlighted` per run.
  StyleOptions style;
  // The selection is drawn in the highlight colours (not when printing).
  bool showSelection = true;
  // Blink runs are collected here when set; hidden runs are drawn blank.
  std::vector<BlinkRun>* blinks = nullptr;
  bool blinkHidden = false;
  // The width of one column (the continuation indent is counted in them).
  int columnWidth = 0;

  struct Row {
    int textWidth = 0;  // pixels from the left edge of the text
    int columns = 0;    // characters drawn
  };
  // Paints `line` on the row at y: from `left` (the margin) with the
  // continuation indent, the characters from column firstCol up to lastCol
  // (-1: the end), then the background up to `right`.
  Row PaintRow(int line, int y, int left, int right, int hOffset, int firstCol, int lastCol = -1);
  // Fills a row (or part) with the control's background.
  void FillBackground(const QRect& r);
  int LineHeight() const { return lineHeight_; }

 private:
  void DrawRun(int x, int y, const std::vector<unsigned char>& chars, const std::vector<int>& xs,
               int width, const CellStyle& st);
  const QFont& FaceFor(const CellStyle& st);

  const TermModel& model_;
  QPainter& p_;
  QFont faces_[4];  // regular, bold, underline, bold underline
  int ascent_;
  int lineHeight_;
  WidthFn width_;
};

}  // namespace tessel
