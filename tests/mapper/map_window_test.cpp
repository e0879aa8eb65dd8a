// The map window over a session's map, offscreen: it follows the moves the
// game confirms, a double click walks, "Keep on top" is remembered.

#include "mapper/view/map_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "mapper/session/map_session.h"
#include "session/headless/headless_session.h"
#include "session/mud_form.h"
#include "tests/support/tempdir.h"

namespace {

using tessel::MapRect;

struct Rig {
  tessel::test::TempDir dir;
  tessel::HeadlessSession harness;
  std::unique_ptr<tessel::MapSession> map;
  std::unique_ptr<tessel::TMapWin> window;

  Rig() {
    tessel::PrefData& p = harness.form->Prefs();
    p.SetDirection('n', 's', "n|north", tessel::kDirNorth);
    p.SetDirection('s', 'n', "s|south", tessel::kDirSouth);
    p.SetDirection('e', 'w', "e|east", tessel::kDirEast);
    p.SetDirection('w', 'e', "w|west", tessel::kDirWest);
    p.MapperOn = true;
    p.MapExitPatterns[0] = "Exits: (*)";
    map = std::make_unique<tessel::MapSession>(*harness.form, dir.path());
    harness.form->SetMapWindow(map.get());
    window = std::make_unique<tessel::TMapWin>(*map, &harness.ini);
    window->show();
    QApplication::processEvents();
  }
  ~Rig() { harness.form->SetMapWindow(nullptr); }
  void Walk(const std::string& dir, const std::string& room) {
    harness.form->ExecuteCommand(dir);
    tessel::FeedReceived(*harness.form, *harness.offline,
                         room + "\r\nA place.\r\nExits: east west\r\n> ");
    QApplication::processEvents();
  }
  QColor PixelAtLeftEdge(int x, int y) {
    const QImage image = window->View().grab().toImage();
    const MapRect r = tessel::MapGeometry::Of(map->Map()).CellRect(x, y);
    return image.pixelColor(r.left, (r.top + r.bottom) / 2);
  }
};

bool Near(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
         std::abs(a.blue() - b.blue()) < 40;
}

TEST(MapWindow, FollowsTheGameAndWalksOnADoubleClick) {
  Rig r;
  // Nothing drawn east of the start yet.
  EXPECT_TRUE(Near(r.PixelAtLeftEdge(258, 256), Qt::white));
  r.Walk("e", "Temple Square");
  r.Walk("e", "Market");
  tessel::TMap& m = r.map->Map();
  ASSERT_EQ(m.Rooms().size(), 3u);
  EXPECT_EQ(m.LocX, 260);
  // The first new room outlined in the border colour, the one the
  // character is in (selected) in red.
  EXPECT_TRUE(Near(r.PixelAtLeftEdge(258, 256), Qt::black));
  EXPECT_TRUE(Near(r.PixelAtLeftEdge(260, 256), Qt::red));
  EXPECT_TRUE(r.window->StatusText().contains("Market"));

  // A double click on the start room walks back there.
  r.harness.offline->bytes.clear();
  const MapRect start = tessel::MapGeometry::Of(m).CellRect(256, 256);
  const QPointF at((start.left + start.right) / 2, (start.top + start.bottom) / 2);
  QMouseEvent click(QEvent::MouseButtonDblClick, at, r.window->View().mapToGlobal(at),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&r.window->View(), &click);
  EXPECT_EQ(r.harness.offline->bytes, "w\r\nw\r\n");
}

TEST(MapWindow, KeepOnTopIsRemembered) {
  Rig r;
  EXPECT_FALSE(r.window->KeepOnTop().isChecked());
  r.window->KeepOnTop().trigger();
  EXPECT_EQ(r.harness.ini.ReadString("Settings", "MapTop", ""), "1");
  EXPECT_TRUE(r.window->windowFlags() & Qt::WindowStaysOnTopHint);
  r.window->KeepOnTop().trigger();
  EXPECT_EQ(r.harness.ini.ReadString("Settings", "MapTop", ""), "0");
  // A window opened later starts as it was left.
  r.window->KeepOnTop().trigger();
  tessel::TMapWin again(*r.map, &r.harness.ini);
  EXPECT_TRUE(again.KeepOnTop().isChecked());
}

}  // namespace
