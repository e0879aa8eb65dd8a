// The map window in the desktop: opened from the frame's menu for the
// current session, it follows the walk the game confirms, a double click
// walks back, and "Keep on top" is kept in the program's INI file.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QMouseEvent>

#include "core/mud_file.h"
#include "frame/parent_form.h"
#include "frame/session_window.h"
#include "mapper/map_paint.h"
#include "mapper/view/map_window.h"
#include "tests/frame/frame_fixture.h"

namespace tessel {
namespace {

using test::FrameRig;
using test::kWaitMs;
using test::LoopbackServer;
using test::WaitUntil;

// Looks one level deep, in the items directly under the menu bar's menus, and returns the first
// whose text matches. The text must include the mnemonic ampersand, as in "Auto&Mapper". Returns
// nullptr when nothing matches, so callers assert before they trigger.
QAction* MenuAction(TParentForm& f, const QString& text) {
  for (QAction* menu : f.menuBar()->actions())
    if (menu->menu())
      for (QAction* a : menu->menu()->actions())
        if (a->text() == text) return a;
  return nullptr;
}

TEST(MapWindowInTheFrame, OpensFromTheMenuFollowsTheWalkAndWalksBack) {
  FrameRig rig;
  {
    // These defaults must be on disk before ConnectTo, because the new session takes its
    // directions and exit pattern from them.
    PrefData defaults;
    defaults.SetDirection('e', 'w', "e|east", kDirEast);
    defaults.SetDirection('w', 'e', "w|west", kDirWest);
    defaults.MapExitPatterns[0] = "Exits: (*)";
    defaults.FileName = "DEFAULT.MUD";
    SaveSettings(rig.paths.UserFolder(), defaults, rig.paths);
  }
  TParentForm& f = *rig.frame;
  f.show();
  LoopbackServer server;
  SessionWindow* w = f.ConnectTo("127.0.0.1", server.Port());
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return w->Session().IsConnected(); }, kWaitMs));

  QAction* open = MenuAction(f, "Auto&Mapper");
  ASSERT_NE(open, nullptr);
  open->trigger();
  ASSERT_NE(w->MapWindow(), nullptr);
  EXPECT_TRUE(w->MapWindow()->isVisible());
  EXPECT_TRUE(w->Session().Prefs().MapperOn);
  TMap& map = w->MapWindow()->View().Map();

  for (const char* room : {"Temple Square", "Market"}) {
    // Counted before the step, so the wait below proves that this reply added exactly one room.
    const std::size_t rooms = map.Rooms().size();
    w->Session().ExecuteCommand("e");
    ASSERT_TRUE(
        WaitUntil([&] { return server.received[0].find("e\r\n") != std::string::npos; }, kWaitMs));
    // Emptied so that the second round cannot be satisfied by the first "e", and so that the walk
    // back can be compared as a whole string.
    server.received[0].clear();
    server.Send(0, std::string(room) + "\r\nA place.\r\nExits: east west\r\n> ");
    ASSERT_TRUE(WaitUntil([&] { return map.Rooms().size() == rooms + 1; }, kWaitMs)) << room;
  }
  // The map starts at 256 and one step east adds 2 to LocX, so two steps give 256 + 2 * 2 = 260.
  EXPECT_EQ(map.LocX, 260);
  QApplication::processEvents();
  const QImage shot = w->MapWindow()->grab().toImage();
  shot.save(QStringLiteral(TESSEL_BINARY_DIR "/map-window.png"));
  EXPECT_FALSE(shot.isNull());

  // Double-clicking the start room walks back there.
  const MapRect start = MapGeometry::Of(map).CellRect(256, 256);
  // The middle of the start room's cell, in the coordinates of the map view.
  const QPointF at((start.left + start.right) / 2, (start.top + start.bottom) / 2);
  QMouseEvent click(QEvent::MouseButtonDblClick, at, w->MapWindow()->View().mapToGlobal(at),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w->MapWindow()->View(), &click);
  // Two rooms east of the start, the way back is two "w" commands. Equality holds because the
  // buffer was emptied before the last reply.
  EXPECT_TRUE(WaitUntil([&] { return server.received[0] == "w\r\nw\r\n"; }, kWaitMs))
      << server.received[0];

  // "Keep on top" goes into the program's INI file.
  w->MapWindow()->KeepOnTop().trigger();
  // The first trigger stores "0" and the second "1", so the window begins on top. The empty
  // fallback makes an unwritten key fail here.
  EXPECT_EQ(f.Ini().ReadString("Settings", "MapTop", ""), "0");
  w->MapWindow()->KeepOnTop().trigger();
  EXPECT_EQ(f.Ini().ReadString("Settings", "MapTop", ""), "1");
}

TEST(MapWindowInTheFrame, ASessionWithTheMapperOnOpensWithItsMap) {
  FrameRig rig;
  {
    PrefData defaults;
    defaults.MapperOn = true;
    defaults.FileName = "DEFAULT.MUD";
    SaveSettings(rig.paths.UserFolder(), defaults, rig.paths);
  }
  TParentForm& f = *rig.frame;
  f.show();
  LoopbackServer server;
  SessionWindow* w = f.ConnectTo("127.0.0.1", server.Port());
  ASSERT_NE(w, nullptr);
  // No menu action is triggered in this test: MapperOn in the saved defaults is enough, and the
  // map window exists as soon as ConnectTo returns.
  ASSERT_NE(w->MapWindow(), nullptr);
  EXPECT_TRUE(w->MapWindow()->isVisible());
  EXPECT_EQ(w->Session().MapWindow() != nullptr, true);
}

}  // namespace
}  // namespace tessel
