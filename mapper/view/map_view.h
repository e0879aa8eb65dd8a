#pragma once

// The map control: one level of a zone drawn as a grid of cells, sized to
// the zone's extent plus one client area of margin, for a scroll area to
// scroll. The drawing itself is PaintMap; this is its painter and its mouse.

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <functional>

#include "mapper/map.h"
#include "mapper/map_paint.h"

namespace tessel {

// The canvas over a painter: colour values become colours, and rectangles
// keep their right and bottom edges outside, as the drawing expects.
class QtMapCanvas : public MapCanvas {
 public:
  explicit QtMapCanvas(QPainter& painter) : painter_(painter) {}
  void SetPen(std::uint32_t color, int width) override;
  void SetBrush(std::uint32_t color) override;
  void Rectangle(const MapRect& r) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void Fill(const MapRect& r, std::uint32_t color) override;

 private:
  QPainter& painter_;
};

// A colour value (red in the low byte) as a colour.
QColor ToQColor(std::uint32_t value);

class TMapView : public QWidget {
 public:
  explicit TMapView(TMap& map, QWidget* parent = nullptr);

  TMap& Map() { return map_; }
  // Sets the scale for a client area (the scroll area's viewport) and
  // resizes the control.
  void SetScale(int scale, QSize client);
  // The grid cell at a point of the control.
  std::pair<int, int> CellAtPoint(QPoint point) const;
  // Repaints the cells of the selection and location, or everything when
  // the level shown changed.
  void RepaintCurrent();

  // Mouse presses and double clicks on a cell.
  std::function<void(int x, int y, Qt::MouseButton, Qt::KeyboardModifiers)> OnCellPressed;
  std::function<void(int x, int y)> OnCellDoubleClicked;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QRect CellArea(int x, int y) const;

  TMap& map_;
  int lastSelX_ = 0, lastSelY_ = 0, lastSelZ_ = 0;
  int lastLocX_ = 0, lastLocY_ = 0, lastLocZ_ = 0;
};

// The whole control as a picture, for a client area of that size.
QImage RenderMapImage(TMap& map, QSize client);

}  // namespace tessel
