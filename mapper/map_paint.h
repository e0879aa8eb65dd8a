#pragma once

// Drawing one level of a zone: the geometry of the map control (cells,
// margins, the control's size, pixels to cells) and the drawing of every
// cell onto a canvas of primitives. No toolkit here: the map control gives
// a canvas over its painter, tests give one that records what is drawn.
//
// Rectangles are half open: right and bottom are one past the last pixel.

#include <cstdint>
#include <utility>

#include "mapper/map.h"

namespace tessel {

struct MapRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Intersects(const MapRect& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
  bool operator==(const MapRect&) const = default;
};

// What the map is drawn on. Colours are 32-bit colour values (red in the
// low byte).
class MapCanvas {
 public:
  virtual ~MapCanvas() = default;
  virtual void SetPen(std::uint32_t color, int width) = 0;
  virtual void SetBrush(std::uint32_t color) = 0;
  // Outlined with the pen, filled with the brush.
  virtual void Rectangle(const MapRect& r) = 0;
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  virtual void Fill(const MapRect& r, std::uint32_t color) = 0;
};

// The blue of the location mark and the black of a missing-exit mark.
inline constexpr std::uint32_t kLocationColor = 0xFF0000;
inline constexpr std::uint32_t kMissingExitColor = 0x000000;

// Where the cells of a map lie on the control.
struct MapGeometry {
  int cell = 11;
  int minX = 256, minY = 256;
  int marginX = 0, marginY = 0;

  static MapGeometry Of(const TMap& map);
  int CellLeft(int x) const { return (x - minX + marginX) * cell; }
  int CellTop(int y) const { return (y - minY + marginY) * cell; }
  MapRect CellRect(int x, int y) const {
    return {CellLeft(x), CellTop(y), CellLeft(x) + cell, CellTop(y) + cell};
  }
  // The grid column and row at a pixel.
  std::pair<int, int> CellAtPoint(int px, int py) const;
};

// The scroll position that centres cell index (column or row) in a client
// extent.
constexpr int ScrollPosition(int index, int cell, int extent) {
  return cell / 2 + index * cell - extent / 2;
}

struct MapControlSize {
  int width = 0, height = 0;
};

// Sets the scale (negative becomes 0) and, for a client area of that many
// pixels, the margins (half the whole cells that fit across and down);
// gives the control's size: the extent plus one client area of cells.
MapControlSize SetScale(TMap& map, int scale, int clientWidth, int clientHeight);

// The lines of a line cell in a rectangle: from the centre towards each
// direction whose bit is set, to the rectangle's edge or corner.
void DrawLines(MapCanvas& canvas, const MapRect& r, std::uint16_t bits, int penWidth);

// Draws every element of the level shown (SelZ) whose cell meets clip:
// rooms, then portals, then line cells.
void PaintMap(const TMap& map, MapCanvas& canvas, const MapRect& clip);
// Draws one element (or, for none, the line bits or an empty cell) in its
// cell.
void DrawCell(const TMap& map, MapCanvas& canvas, const TMapIcon* e, std::uint16_t bits, int x,
              int y, int z, const MapRect& clip);

}  // namespace tessel
