/*
 * Draws one level of a map onto a MapCanvas and converts between grid cells and pixels. SetScale
 * stores the scale and margins in the map, and MapGeometry::Of reads them back for each cell, so
 * the scale must be set before painting for sizes and positions to agree. PaintMap hands the
 * elements to DrawCell, which skips other levels and cells outside the clip. Within a room the
 * order of drawing matters, because later shapes cover earlier ones.
 */
#include "mapper/map_paint.h"

#include <algorithm>

namespace tessel {

namespace {

// Rounds towards minus infinity for a positive b. Plain division would put pixel -1 in cell 0;
// with b = 11 this gives -1 for -1 to -11 and -2 for -12.
int FloorDiv(int a, int b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

MapRect Shifted(const MapRect& r, int d) {
  return {r.left + d, r.top + d, r.right + d, r.bottom + d};
}

}  // namespace

void DrawLines(MapCanvas& canvas, const MapRect& r, std::uint16_t bits, int penWidth) {
  // The rectangle is inset by half the pen, and its far edges are the last pixels inside. An 11
  // pixel cell with pen 1 has its centre at 5 and its far edge at 10. A rectangle smaller than the
  // pen shrinks to a point instead of turning inside out.
  const int o = penWidth / 2;
  const int l = r.left + o, t = r.top + o;
  const int w = std::max(0, r.right - r.left - std::max(penWidth, 1));
  const int h = std::max(0, r.bottom - r.top - std::max(penWidth, 1));
  const int rr = l + w, b = t + h;
  const int cx = l + w / 2, cy = t + h / 2;
  // Indexed by direction number, clockwise from the top, so the order must follow the line bits.
  const int ends[8][2] = {{cx, t}, {rr, t}, {rr, cy}, {rr, b}, {cx, b}, {l, b}, {l, cy}, {l, t}};
  for (int d = 0; d < 8; ++d)
    if (bits & LineBit(d)) canvas.Line(cx, cy, ends[d][0], ends[d][1]);
}

MapGeometry MapGeometry::Of(const TMap& map) {
  MapGeometry g;
  // Always odd and at least 1, which gives a cell a middle pixel and keeps CellAtPoint from
  // dividing by zero. Scale 5 gives 11.
  g.cell = 2 * std::max<int>(0, map.Display.Scale) + 1;
  g.minX = map.MinX;
  g.minY = map.MinY;
  g.marginX = map.MarginX;
  g.marginY = map.MarginY;
  return g;
}

std::pair<int, int> MapGeometry::CellAtPoint(int px, int py) const {
  return {FloorDiv(px, cell) + minX - marginX, FloorDiv(py, cell) + minY - marginY};
}

MapControlSize SetScale(TMap& map, int scale, int clientWidth, int clientHeight) {
  map.Display.Scale = static_cast<std::int16_t>(std::clamp(scale, 0, 32767));
  const int cell = 2 * map.Display.Scale + 1;
  // With scale 5 and a client area of 320 by 200, 29 by 18 whole cells fit, the margins are 14 and
  // 9, and a map of one cell gets a control of 330 by 209.
  const int cw = std::max(0, clientWidth) / cell;
  const int ch = std::max(0, clientHeight) / cell;
  map.MarginX = cw / 2;
  map.MarginY = ch / 2;
  // An extent that was never grown (no element yet) counts as one cell.
  const int spanX = map.MaxX >= map.MinX ? map.MaxX - map.MinX : 0;
  const int spanY = map.MaxY >= map.MinY ? map.MaxY - map.MinY : 0;
  return {cell * (spanX + cw + 1), cell * (spanY + ch + 1)};
}

void DrawCell(const TMap& map, MapCanvas& canvas, const TMapIcon* e, std::uint16_t bits, int x,
              int y, int z, const MapRect& clip) {
  const MapDisplay& d = map.Display;
  const MapGeometry g = MapGeometry::Of(map);
  const int cell = g.cell;
  const int s = std::max(1, std::max<int>(0, d.Scale) / 3);
  const MapRect cellRect = g.CellRect(x, y);
  if (z != map.SelZ || !cellRect.Intersects(clip)) return;

  if (e && e->IsRoomLike()) {
    const TRoom* room = static_cast<const TRoom*>(e);
    std::uint32_t brush = d.RoomColor;
    if (room->IsPortal()) {
      brush = d.ZoneColor;
    } else {
      switch (room->GetRoomType()) {
        case TRoom::kWater:
          brush = d.WaterColor;
          break;
        case TRoom::kFly:
          brush = d.FlyColor;
          break;
        case TRoom::kTrap:
          brush = d.TrapColor;
          break;
        default:
          break;
      }
    }
    const std::uint32_t pen = e == map.SelElement ? d.CurColor : d.BorderColor;
    const int half = d.RoomWidth / 2;
    const MapRect rect{cellRect.left + half, cellRect.top + half, cellRect.right - half,
                       cellRect.bottom - half};

    canvas.SetPen(d.LineColor, d.LineWidth);
    canvas.SetBrush(d.Background);
    // The up and down exits are copies of the room's box, shifted up-left and down-right. They
    // must come before the box itself, which covers all but their edges.
    if (room->Exits[kDirUp]) canvas.Rectangle(Shifted(rect, -s));
    if (room->Exits[kDirDown]) canvas.Rectangle(Shifted(rect, s));
    for (int dir = 0; dir < 8; ++dir) {
      if (!room->Exits[dir]) continue;
      const MapDirStep& step = kMapDirSteps[dir];
      // The line is drawn in the neighbouring cell, from its centre back towards this room.
      // Trimming the far side by s moves that centre closer to the room.
      MapRect n = g.CellRect(x + step.dx, y + step.dy);
      if (step.dx < 0) n.left += s;
      if (step.dx > 0) n.right -= s;
      if (step.dy < 0) n.top += s;
      if (step.dy > 0) n.bottom -= s;
      if (dir == kDirNorthEast) n.top += 1;
      if (dir == kDirSouthWest) n.bottom -= 1;
      DrawLines(canvas, n, LineBitBack(dir), d.LineWidth);
    }

    canvas.SetPen(pen, d.RoomWidth);
    canvas.SetBrush(brush);
    canvas.Rectangle(rect);
    if (room->IsCrossed()) {
      // The box is half open, so the cross ends at right - 1 and bottom - 1.
      canvas.Line(rect.left, rect.top, rect.right - 1, rect.bottom - 1);
      canvas.Line(rect.right - 1, rect.top, rect.left, rect.bottom - 1);
    }

    const int cx = cellRect.left + cell / 2, cy = cellRect.top + cell / 2;
    // An 11 pixel cell gets a 3 pixel mark starting 1 before the centre, so the mark sits on the
    // middle pixel.
    const int mark = std::max(3, cell / 3);
    const int back = std::max(1, cell / 6);
    if (e->X == map.LocX && e->Y == map.LocY && e->Z == map.LocZ) {
      canvas.SetPen(kLocationColor, 1);
      canvas.SetBrush(kLocationColor);
      canvas.Rectangle({cx - back, cy - back, cx - back + mark, cy - back + mark});
    }

    const int stepPx = s * 3 / 2;
    // At scale 15 the cell is 31, s is 5 and stepPx 7, so three marks fit in a row and the fourth
    // starts the next. Mobs fill rows from the top down, objects from the bottom up. At scale 0
    // perRow is 0, and the test below prevents a division by zero.
    const int perRow = stepPx > 0 ? (cell - s) / stepPx : 0;
    if (perRow > 0) {
      for (int i = 0; i < room->MobCount; ++i) {
        const int left = rect.left + s + (i % perRow) * stepPx;
        const int top = rect.top + s + (i / perRow) * stepPx;
        canvas.Fill({left, top, left + s, top + s}, d.MobColor);
      }
      for (int i = 0; i < room->ObjCount; ++i) {
        const int left = rect.left + s + (i % perRow) * stepPx;
        const int top = rect.bottom - 2 * s - (i / perRow) * stepPx;
        canvas.Fill({left, top, left + s, top + s}, d.ObjColor);
      }
    }

    // A line leads here but no exit is recorded.
    for (int dir = 0; dir < 8; ++dir) {
      if (room->Exits[dir]) continue;
      const MapDirStep& step = kMapDirSteps[dir];
      const TMapIcon* n = e->Neighbour(step.dx, step.dy);
      // Only a line cell has Lines, so IsDir must be tested before the cast.
      if (!n || !n->IsDir() || (static_cast<const TDir*>(n)->Lines & LineBitBack(dir)) == 0)
        continue;
      const int pull = back + half;
      const int ex = cx + step.dx * (cell / 2 - pull);
      const int ey = cy + step.dy * (cell / 2 - pull);
      canvas.Fill({ex - mark / 2, ey - mark / 2, ex - mark / 2 + mark, ey - mark / 2 + mark},
                  kMissingExitColor);
    }
    return;
  }

  // Without the test of e, an empty cell would take the selection colour whenever SelElement is
  // null. The bits are passed apart from e so that a cell without an element can still show lines.
  canvas.SetPen(e && e == map.SelElement ? d.CurColor : d.LineColor, d.LineWidth);
  canvas.SetBrush(d.Background);
  if (bits != 0)
    DrawLines(canvas, cellRect, bits, d.LineWidth);
  else
    canvas.Fill(cellRect, d.Background);
}

// Rooms and portals pass 0 for the bits because DrawCell does not read them for such elements.
// Line cells come last and so paint over the exit lines that rooms drew into their cells.
void PaintMap(const TMap& map, MapCanvas& canvas, const MapRect& clip) {
  if (!map.Ready) return;
  for (const auto& r : map.Rooms())
    if (r) DrawCell(map, canvas, r.get(), 0, r->X, r->Y, r->Z, clip);
  for (const auto& p : map.Portals())
    if (p) DrawCell(map, canvas, p.get(), 0, p->X, p->Y, p->Z, clip);
  for (const auto& l : map.Dirs())
    if (l) DrawCell(map, canvas, l.get(), l->Lines, l->X, l->Y, l->Z, clip);
}

}  // namespace tessel
