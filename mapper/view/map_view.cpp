/*
 * Paints the map into a widget or an image and turns mouse positions into grid cells. Both outputs
 * wrap a QPainter in a QtMapCanvas and hand it to PaintMap, which issues the drawing calls. The
 * view keeps the selection and location it last painted, so RepaintCurrent can refresh the cells
 * they left as well as those they moved to.
 */
#include "mapper/view/map_view.h"

#include <QMouseEvent>
#include <QPaintEvent>

namespace tessel {

// Reads 0x0080FF as red 255, green 128 and blue 0; bits above the low 24 are ignored.
QColor ToQColor(std::uint32_t value) {
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

void QtMapCanvas::SetPen(std::uint32_t color, int width) {
  // A width of 0 or 1 is the one-pixel pen.
  QPen pen(ToQColor(color));
  // Width 0 is Qt's cosmetic pen, one pixel wide under any transform.
  pen.setWidth(width <= 1 ? 0 : width);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  painter_.setPen(pen);
}

void QtMapCanvas::SetBrush(std::uint32_t color) {
  painter_.setBrush(ToQColor(color));
}

void QtMapCanvas::Rectangle(const MapRect& r) {
  if (r.right - r.left < 1 || r.bottom - r.top < 1) return;
  // The outline of drawRect reaches one pixel past the given size, so 1 is taken off: left 0 and
  // right 10 cover pixels 0 to 9.
  painter_.drawRect(QRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1));
}

void QtMapCanvas::Line(int x1, int y1, int x2, int y2) {
  painter_.drawLine(x1, y1, x2, y2);
}

void QtMapCanvas::Fill(const MapRect& r, std::uint32_t color) {
  if (r.right - r.left < 1 || r.bottom - r.top < 1) return;
  painter_.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), ToQColor(color));
}

TMapView::TMapView(TMap& map, QWidget* parent) : QWidget(parent), map_(map) {
  // paintEvent fills the background of the clip itself, so Qt need not erase it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAccessibleName("Map");
}

void TMapView::SetScale(int scale, QSize client) {
  // The qualifier reaches the free function, which this method's own name would hide.
  const MapControlSize size = tessel::SetScale(map_, scale, client.width(), client.height());
  resize(size.width, size.height);
  update();
}

std::pair<int, int> TMapView::CellAtPoint(QPoint point) const {
  return MapGeometry::Of(map_).CellAtPoint(point.x(), point.y());
}

QRect TMapView::CellArea(int x, int y) const {
  const MapGeometry g = MapGeometry::Of(map_);
  // The shadows of up and down exits reach a little past the cell.
  const int s = std::max(1, map_.Display.Scale / 3) + 1;
  // At scale 10 the margin s is 3 + 1, so the area reaches 4 pixels past the cell on each side.
  return QRect(g.CellLeft(x) - s, g.CellTop(y) - s, g.cell + 2 * s, g.cell + 2 * s);
}

void TMapView::RepaintCurrent() {
  if (map_.SelZ != lastSelZ_ || map_.LocZ != lastLocZ_) {
    update();
  } else {
    // A cell's exits are drawn in the cells around it.
    auto around = [this](int x, int y) {
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) update(CellArea(x + dx, y + dy));
    };
    // The old positions are repainted too, or their marks would stay on the screen.
    around(lastSelX_, lastSelY_);
    around(lastLocX_, lastLocY_);
    around(map_.SelX, map_.SelY);
    around(map_.LocX, map_.LocY);
  }
  lastSelX_ = map_.SelX;
  lastSelY_ = map_.SelY;
  lastSelZ_ = map_.SelZ;
  lastLocX_ = map_.LocX;
  lastLocY_ = map_.LocY;
  lastLocZ_ = map_.LocZ;
}

void TMapView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect clip = event->rect();
  painter.fillRect(clip, ToQColor(map_.Display.Background));
  QtMapCanvas canvas(painter);
  // QRect's right and bottom are the last pixels inside, while MapRect's edges lie outside, hence
  // the + 1.
  PaintMap(map_, canvas, {clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1});
  lastSelX_ = map_.SelX;
  lastSelY_ = map_.SelY;
  lastSelZ_ = map_.SelZ;
  lastLocX_ = map_.LocX;
  lastLocY_ = map_.LocY;
  lastLocZ_ = map_.LocZ;
}

void TMapView::mousePressEvent(QMouseEvent* event) {
  auto [x, y] = CellAtPoint(event->pos());
  if (OnCellPressed) OnCellPressed(x, y, event->button(), event->modifiers());
}

void TMapView::mouseDoubleClickEvent(QMouseEvent* event) {
  auto [x, y] = CellAtPoint(event->pos());
  if (OnCellDoubleClicked) OnCellDoubleClicked(x, y);
}

QImage RenderMapImage(TMap& map, QSize client) {
  const MapControlSize size =
      tessel::SetScale(map, map.Display.Scale, client.width(), client.height());
  // A picture without width or height would be a null image that no painter can draw on, so each
  // side is at least 1.
  QImage image(std::max(1, size.width), std::max(1, size.height), QImage::Format_RGB32);
  image.fill(ToQColor(map.Display.Background));
  QPainter painter(&image);
  QtMapCanvas canvas(painter);
  PaintMap(map, canvas, {0, 0, image.width(), image.height()});
  return image;
}

}  // namespace tessel
