/*
 * Shows a set of line directions, one bit each, and lets a left click toggle one. The click is
 * placed in a 4 by 4 grid, DirGraphBit turns that cell into a bit, and SetDir stores the new set
 * and repaints before OnToggled is called.
 */
#include "mapper/view/dir_graphic.h"

#include <QMouseEvent>
#include <QPainter>

#include "mapper/map_paint.h"
#include "mapper/view/map_view.h"

namespace tessel {

// Bits run clockwise from 0x01 at the top. The middle columns are tested first, so the four centre
// cells count as top or bottom; column 0, row 3 gives 0x20.
std::uint16_t DirGraphBit(int column, int row) {
  if (column == 1 || column == 2) return row <= 1 ? 0x01 : 0x10;
  if (row == 1 || row == 2) return column <= 1 ? 0x40 : 0x04;
  if (column == 0) return row == 0 ? 0x80 : 0x20;
  return row == 0 ? 0x02 : 0x08;
}

TDirGraphic::TDirGraphic(QWidget* parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("Line directions"));
  setToolTip(QStringLiteral("Click towards a direction to add or remove its line"));
  setMinimumSize(48, 48);
}

void TDirGraphic::SetDir(std::uint16_t bits) {
  dir_ = bits & 0xFF;
  update();
}

void TDirGraphic::SetLineCol(std::uint32_t color) {
  lineCol_ = color;
  update();
}

void TDirGraphic::SetBackground(std::uint32_t color) {
  color_ = color;
  update();
}

void TDirGraphic::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QtMapCanvas canvas(painter);
  const MapRect all{0, 0, width(), height()};
  canvas.SetPen(color_, 1);
  canvas.SetBrush(color_);
  canvas.Rectangle(all);
  canvas.SetPen(lineCol_, 1);
  DrawLines(canvas, all, dir_, 1);
}

void TDirGraphic::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || width() <= 0 || height() <= 0) return;
  const QPoint p = event->position().toPoint();
  // At width 48, x = 30 gives 120 / 48 = column 2.
  const int c = std::clamp(p.x() * 4 / width(), 0, 3);
  const int r = std::clamp(p.y() * 4 / height(), 0, 3);
  SetDir(static_cast<std::uint16_t>(dir_ ^ DirGraphBit(c, r)));
  if (OnToggled) OnToggled();
}

}  // namespace tessel
