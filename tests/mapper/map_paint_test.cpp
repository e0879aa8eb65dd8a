#include "mapper/map_paint.h"

#include <gtest/gtest.h>

#include <random>

#include "mapper/view/map_view.h"
#include "tests/mapper/map_builders.h"
#include "tests/mapper/map_fixtures.h"

namespace {

using tessel::MapRect;
using tessel::TMap;
using tessel::TRoom;
using tessel::test::Grow;

// Records what is drawn, with the pen and brush of the moment.
struct Recorder : tessel::MapCanvas {
  struct Op {
    char kind;  // 'R' rectangle, 'L' line, 'F' fill
    MapRect r;
    std::uint32_t pen, brush;
  };
  std::vector<Op> ops;
  std::uint32_t pen = 0, brush = 0;
  void SetPen(std::uint32_t c, int) override { pen = c; }
  void SetBrush(std::uint32_t c) override { brush = c; }
  void Rectangle(const MapRect& r) override { ops.push_back({'R', r, pen, brush}); }
  void Line(int x1, int y1, int x2, int y2) override {
    ops.push_back({'L', {x1, y1, x2, y2}, pen, brush});
  }
  void Fill(const MapRect& r, std::uint32_t c) override { ops.push_back({'F', r, pen, c}); }
  int Count(char kind, std::uint32_t color) const {
    int n = 0;
    for (const Op& op : ops)
      if (op.kind == kind && (kind == 'R' ? op.brush : kind == 'F' ? op.brush : op.pen) == color)
        ++n;
    return n;
  }
};

const MapRect kAll{-100000, -100000, 100000, 100000};

// A map with no margins, so cell (x, y) starts at ((x - MinX) * cell, ...).
void Draw(TMap& map, Recorder& rec, int scale = 5) {
  tessel::SetScale(map, scale, 0, 0);
  tessel::PaintMap(map, rec, kAll);
}

TEST(MapPaint, RoomGeometryAtScaleFive) {
  TMap map;
  TRoom* room = map.RoomAt(0);
  Recorder rec;
  Draw(map, rec);
  const tessel::MapGeometry g = tessel::MapGeometry::Of(map);
  EXPECT_EQ(g.cell, 11);
  const MapRect cell = g.CellRect(256, 256);
  // The room: its rectangle outlined in the selection colour (it is the
  // selected room), filled with the room colour.
  ASSERT_GE(rec.ops.size(), 2u);
  EXPECT_EQ(rec.ops[0].kind, 'R');
  EXPECT_EQ(rec.ops[0].r, cell);
  EXPECT_EQ(rec.ops[0].pen, map.Display.CurColor);
  EXPECT_EQ(rec.ops[0].brush, map.Display.RoomColor);
  // The location mark: 3 pixels square, one above and left of the centre.
  EXPECT_EQ(rec.ops[1].r, (MapRect{cell.left + 4, cell.top + 4, cell.left + 7, cell.top + 7}));
  EXPECT_EQ(rec.ops[1].brush, tessel::kLocationColor);

  // Not selected: the border colour.
  map.SetSelection(0, 0, 0, nullptr);
  Recorder other;
  Draw(map, other);
  EXPECT_EQ(other.ops[0].pen, map.Display.BorderColor);
  (void)room;
}

TEST(MapPaint, KindsCrossesExitsAndShadows) {
  TMap map;
  TRoom* a = map.RoomAt(0);
  TRoom* water = Grow(map, a, tessel::kDirEast);
  water->SetRoomType(TRoom::kWater);
  water->SetCrossed(true);
  TRoom* portal = Grow(map, a, tessel::kDirSouth);
  map.ConvertRoomToPortal(portal, 2, 0);
  TRoom* above = Grow(map, a, tessel::kDirUp);
  Recorder rec;
  Draw(map, rec);
  EXPECT_EQ(rec.Count('R', map.Display.WaterColor), 1);
  EXPECT_EQ(rec.Count('R', map.Display.ZoneColor), 1);
  // The crossed room's two diagonals, in its outline colour.
  const MapRect w = tessel::MapGeometry::Of(map).CellRect(water->X, water->Y);
  int diagonals = 0;
  for (const auto& op : rec.ops)
    if (op.kind == 'L' && ((op.r == MapRect{w.left, w.top, w.right - 1, w.bottom - 1}) ||
                           (op.r == MapRect{w.right - 1, w.top, w.left, w.bottom - 1})))
      ++diagonals;
  EXPECT_EQ(diagonals, 2);
  // The east exit's half line lies in the east neighbour's cell, from its
  // centre back west.
  const tessel::MapGeometry g = tessel::MapGeometry::Of(map);
  const MapRect east = g.CellRect(a->X + 1, a->Y);
  bool halfLine = false;
  for (const auto& op : rec.ops)
    if (op.kind == 'L' && op.r.left > east.left && op.r.left < east.right &&
        op.r.right == east.left)
      halfLine = true;
  EXPECT_TRUE(halfLine);
  // The room above is not drawn on level 0, but the up exit's shadow is:
  // the room's rectangle moved up and left by the inset.
  const MapRect room = g.CellRect(a->X, a->Y);
  int shadows = 0;
  for (const auto& op : rec.ops)
    if (op.kind == 'R' &&
        op.r == MapRect{room.left - 1, room.top - 1, room.right - 1, room.bottom - 1})
      ++shadows;
  EXPECT_EQ(shadows, 1);
  // The cell of the room above is the start room's on another level: only
  // one room is drawn there.
  int inCell = 0;
  for (const auto& op : rec.ops)
    if (op.kind == 'R' && op.r == g.CellRect(above->X, above->Y)) ++inCell;
  EXPECT_EQ(inCell, 1);
}

TEST(MapPaint, MarksAndMissingExits) {
  {
    TMap map;
    TRoom* a = map.RoomAt(0);
    a->MobCount = 4;
    a->ObjCount = 1;
    Recorder one;
    Draw(map, one, 1);  // cell 3, inset 1: two marks a row
    std::vector<MapRect> mobs;
    for (const auto& op : one.ops)
      if (op.kind == 'F' && op.brush == map.Display.MobColor) mobs.push_back(op.r);
    const MapRect c = tessel::MapGeometry::Of(map).CellRect(256, 256);
    ASSERT_EQ(mobs.size(), 4u);
    EXPECT_EQ(mobs[0], (MapRect{c.left + 1, c.top + 1, c.left + 2, c.top + 2}));
    EXPECT_EQ(mobs[1], (MapRect{c.left + 2, c.top + 1, c.left + 3, c.top + 2}));
    EXPECT_EQ(mobs[2], (MapRect{c.left + 1, c.top + 2, c.left + 2, c.top + 3}));
    EXPECT_EQ(one.Count('F', map.Display.ObjColor), 1);
    Recorder none;
    Draw(map, none, 0);  // a cell of one pixel has no room for marks
    EXPECT_EQ(none.Count('F', map.Display.MobColor), 0);
  }
  {
    TMap map;
    TRoom* a = map.RoomAt(0);
    TRoom* b = Grow(map, a, tessel::kDirEast);
    Recorder linked;
    Draw(map, linked);
    EXPECT_EQ(linked.Count('F', tessel::kMissingExitColor), 0);
    // The line still leads into b, but b no longer has the exit back.
    b->SetExit(tessel::kDirWest, nullptr);
    Recorder missing;
    Draw(map, missing);
    EXPECT_EQ(missing.Count('F', tessel::kMissingExitColor), 1);
  }
}

TEST(MapPaint, ScaleSizeAndPixelsToCells) {
  TMap map;
  Grow(map, map.RoomAt(0), tessel::kDirEast);
  auto size = tessel::SetScale(map, -3, 100, 100);
  EXPECT_EQ(map.Display.Scale, 0);
  size = tessel::SetScale(map, 5, 110, 55);
  EXPECT_EQ(map.MarginX, 5);
  EXPECT_EQ(map.MarginY, 2);
  EXPECT_EQ(size.width, 11 * (258 - 256 + 10 + 1));
  EXPECT_EQ(size.height, 11 * (0 + 5 + 1));
  std::mt19937 rng(3);
  for (int i = 0; i < 200; ++i) {
    const int scale = static_cast<int>(rng() % 12);
    tessel::SetScale(map, scale, static_cast<int>(rng() % 500), static_cast<int>(rng() % 500));
    const tessel::MapGeometry g = tessel::MapGeometry::Of(map);
    const int x = 200 + static_cast<int>(rng() % 100), y = 200 + static_cast<int>(rng() % 100);
    const MapRect r = g.CellRect(x, y);
    EXPECT_EQ(g.CellAtPoint(r.left, r.top), std::make_pair(x, y));
    EXPECT_EQ(g.CellAtPoint(r.right - 1, r.bottom - 1), std::make_pair(x, y));
  }
  EXPECT_EQ(tessel::ScrollPosition(10, 11, 100), 5 + 110 - 50);
}

TEST(MapPaint, APictureOfTheCastle) {
  TMap map;
  tessel::test::BuildCastle(map);
  map.Display.Scale = 10;
  const QImage image = tessel::RenderMapImage(map, QSize(100, 100));
  const tessel::MapGeometry g = tessel::MapGeometry::Of(map);
  auto centre = [&](int x, int y) {
    const MapRect r = g.CellRect(x, y);
    return image.pixelColor((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  };
  auto near = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
  };
  EXPECT_TRUE(near(centre(256, 256), QColor(0, 0, 255)));      // the location
  EXPECT_TRUE(near(centre(258, 254), QColor(0, 255, 255)));    // the well: water
  EXPECT_TRUE(near(centre(256, 258), QColor(0, 0, 0)));        // the portal
  EXPECT_TRUE(near(centre(258, 256), QColor(255, 255, 255)));  // nothing there
  // The selected room's outline, in red.
  const MapRect gate = g.CellRect(256, 256);
  EXPECT_TRUE(near(image.pixelColor(gate.left, (gate.top + gate.bottom) / 2), QColor(255, 0, 0)));
}

}  // namespace
