// The map window over a session's map, offscreen: it follows the moves the
// game confirms, a double click walks, "Keep on top" is remembered; its modes,
// edit tools, room data panel, view controls, zone and portal commands, and
// the preferences it opens.

#include "mapper/view/map_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <algorithm>

#include "core/mud_file.h"
#include "mapper/map_edit.h"
#include "mapper/session/map_session.h"
#include "mapper/view/dir_graphic.h"
#include "mapper/view/map_prefs_dialog.h"
#include "session/headless/headless_session.h"
#include "session/mud_form.h"
#include "tests/support/tempdir.h"

namespace {

using tessel::MapRect;
using tessel::TMapWin;
using tessel::TRoom;

// The window uses the map session, and the map session uses the form in the harness. The members
// are declared in that order so that they are also destroyed safely in reverse, with the window
// first.
struct Rig {
  tessel::test::TempDir dir;
  tessel::HeadlessSession harness;
  std::unique_ptr<tessel::MapSession> map;
  std::unique_ptr<tessel::TMapWin> window;

  Rig() {
    // Gives the mapper the four directions it needs to recognise "e" or "west" as a move, with the
    // letter that leads back: "w" for "e".
    tessel::PrefData& p = harness.form->Prefs();
    p.SetDirection('n', 's', "n|north", tessel::kDirNorth);
    p.SetDirection('s', 'n', "s|south", tessel::kDirSouth);
    p.SetDirection('e', 'w', "e|east", tessel::kDirEast);
    p.SetDirection('w', 'e', "w|west", tessel::kDirWest);
    p.MapperOn = true;
    // Has to match the exits line that Walk feeds in, since the mapper finds the exits by this
    // pattern.
    p.MapExitPatterns[0] = "Exits: (*)";
    map = std::make_unique<tessel::MapSession>(*harness.form, dir.path());
    harness.form->SetMapWindow(map.get());
    window = std::make_unique<tessel::TMapWin>(*map, &harness.ini);
    // Saving asks where: zones into "Maps", the master map beside it.
    window->RunFileDialog = [this](bool save, const std::string& title,
                                   const std::filesystem::path& folder,
                                   const std::string&) -> std::optional<std::string> {
      fileTitles.push_back(title);
      if (!save) return openAnswer;
      std::filesystem::create_directories(folder);
      if (title.rfind("Save map for zone: ", 0) == 0)
        return (folder / ("zone" + std::to_string(++zoneFiles) + ".MAP")).string();
      return (folder / "char.VVV").string();
    };
    window->show();
    QApplication::processEvents();
  }
  // The window goes first, while its session still exists. The form is then detached, because it
  // holds a plain pointer to the session that is about to be destroyed.
  ~Rig() {
    window.reset();
    harness.form->SetMapWindow(nullptr);
  }
  std::vector<std::string> fileTitles;
  std::optional<std::string> openAnswer;
  int zoneFiles = 0;
  tessel::TMap& Map() { return map->Map(); }
  // A mouse press on the centre of a cell, through the map control.
  void Press(int x, int y, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The geometry is worked out anew for each press, because the zoom or the level may have
    // changed since the last one.
    const MapRect c = tessel::MapGeometry::Of(Map()).CellRect(x, y);
    const QPoint at((c.left + c.right) / 2, (c.top + c.bottom) / 2);
    QTest::mousePress(&window->View(), button, modifiers, at);
    QTest::mouseRelease(&window->View(), button, modifiers, at);
  }
  // Looks on the level being shown, not on level 0. The cast is only valid for room-like elements,
  // so a line cell gives null just as an empty cell does.
  TRoom* RoomIn(int x, int y) {
    tessel::TMapIcon* e = Map().FindRoomAt(x, y, Map().SelZ);
    return e && e->IsRoomLike() ? static_cast<TRoom*>(e) : nullptr;
  }
  // Finds a widget by its object name. The check is an EXPECT because gtest's ASSERT macros can't
  // be used in a function that returns a value.
  template <typename W>
  W* Child(const char* name) {
    W* w = window->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // One confirmed move: the command puts the move in the queue, and the room text that follows is
  // the game's answer to it. The text has name, description and exits in the default parse order.
  // Events are processed afterwards so that the window has caught up before a test looks at it.
  void Walk(const std::string& dir, const std::string& room) {
    harness.form->ExecuteCommand(dir);
    tessel::FeedReceived(*harness.form, *harness.offline,
                         room + "\r\nA place.\r\nExits: east west\r\n> ");
    QApplication::processEvents();
  }
  // Samples the cell's left edge at half its height, where a room's outline is drawn.
  QColor PixelAtLeftEdge(int x, int y) {
    const QImage image = window->View().grab().toImage();
    const MapRect r = tessel::MapGeometry::Of(map->Map()).CellRect(x, y);
    return image.pixelColor(r.left, (r.top + r.bottom) / 2);
  }
};

// Compares channel by channel and accepts differences up to 39, which still keeps white, black and
// red well apart.
bool Near(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
         std::abs(a.blue() - b.blue()) < 40;
}

// The first room is at 256,256. Rooms lie two cells apart because the cell between them holds the
// line, so two moves east lead to columns 258 and 260.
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
  // Sent as a single event, whereas QTest::mouseDClick would also deliver presses and releases
  // before it.
  QMouseEvent click(QEvent::MouseButtonDblClick, at, r.window->View().mapToGlobal(at),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&r.window->View(), &click);
  // Two rooms back from 260 to 256 make two commands, sent without waiting for the game to answer
  // the first.
  EXPECT_EQ(r.harness.offline->bytes, "w\r\nw\r\n");
}

TEST(MapWindow, KeepOnTopIsRemembered) {
  Rig r;
  // On top until the user says otherwise.
  EXPECT_TRUE(r.window->KeepOnTop().isChecked());
  EXPECT_TRUE(r.window->windowFlags() & Qt::WindowStaysOnTopHint);
  // Triggering the action flips its check mark, so this turns the option off and the second
  // trigger below turns it on again.
  r.window->KeepOnTop().trigger();
  EXPECT_EQ(r.harness.ini.ReadString("Settings", "MapTop", ""), "0");
  EXPECT_FALSE(r.window->windowFlags() & Qt::WindowStaysOnTopHint);
  // A window opened later starts as it was left.
  {
    // Built on the same session and ini file, so the unchecked state can only have come from the
    // stored "0".
    tessel::TMapWin again(*r.map, &r.harness.ini);
    EXPECT_FALSE(again.KeepOnTop().isChecked());
  }
  r.window->KeepOnTop().trigger();
  EXPECT_EQ(r.harness.ini.ReadString("Settings", "MapTop", ""), "1");
  EXPECT_TRUE(r.window->windowFlags() & Qt::WindowStaysOnTopHint);
}

// The modes are switched one after another in the same window, so each row also checks that parts
// shown by the mode before are hidden again. Off shows none of the six parts and Edit shows all of
// them.
TEST(MapWindow, EachModeShowsItsParts) {
  using Parts = TMapWin::Parts;
  struct Case {
    tessel::MapMode mode;
    Parts parts;
  };
  const Case cases[] = {
      {tessel::MapMode::Off, {false, false, false, false, false, false}},
      {tessel::MapMode::Follow, {false, false, true, false, false, false}},
      {tessel::MapMode::Track, {true, true, true, true, false, false}},
      {tessel::MapMode::Explore, {true, true, true, true, false, false}},
      {tessel::MapMode::Edit, {true, true, true, true, true, true}},
  };
  Rig r;
  for (const Case& c : cases) {
    r.window->SetMode(c.mode);
    EXPECT_EQ(r.map->Mapper().Mode(), c.mode);
    EXPECT_TRUE(r.window->VisibleParts() == c.parts) << static_cast<int>(c.mode);
    // A mode change has to leave the Select tool active, otherwise the next click could still
    // place or delete something.
    EXPECT_EQ(r.window->CurrentTool(), TMapWin::Tool::Select);
  }
  // Leaving Edit for Off hides everything: the window gets shorter.
  const int tall = r.window->height();
  r.window->SetMode(tessel::MapMode::Off);
  EXPECT_LT(r.window->height(), tall);
  // Explore offers the data panel without showing it.
  r.window->SetMode(tessel::MapMode::Explore);
  // The panel was visible in Edit, but that does not carry over: Explore shows it only after
  // ShowData(true).
  EXPECT_FALSE(r.window->DataShown());
  r.window->ShowData(true);
  EXPECT_TRUE(r.window->VisibleParts().dataPanel);
}

TEST(MapWindow, EditToolsPlaceAndDelete) {
  Rig r;
  r.window->SetMode(tessel::MapMode::Edit);
  tessel::TMap& m = r.Map();
  // With Shift the tool stays for the next click; without, it goes back to
  // select after one.
  r.window->SetTool(TMapWin::Tool::AddRoom);
  EXPECT_TRUE(r.window->StatusText().contains("Click on a location to create a room"));
  // The row at 252 is clear of the start room at 256, and columns four apart keep the new rooms
  // from touching.
  for (int x : {256, 260, 264}) r.Press(x, 252, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(r.window->CurrentTool(), TMapWin::Tool::AddRoom);
  // This click has no Shift. It still places its room at 268 and only then returns the tool to
  // Select.
  r.Press(268, 252);
  EXPECT_EQ(r.window->CurrentTool(), TMapWin::Tool::Select);
  for (int x : {256, 260, 264, 268}) EXPECT_NE(r.RoomIn(x, 252), nullptr) << x;

  // Deleting a room leaves the exits that led to it unexplored; deleting a
  // link leaves none.
  r.Walk("e", "Temple Square");
  r.Walk("e", "Market");
  TRoom* start = r.RoomIn(256, 256);
  TRoom* temple = r.RoomIn(258, 256);
  ASSERT_TRUE(start && temple);
  EXPECT_EQ(start->Exits[tessel::kDirEast], temple);
  r.window->SetTool(TMapWin::Tool::DeleteIcon);
  r.Press(258, 256);
  EXPECT_EQ(r.RoomIn(258, 256), nullptr);
  // The exit is not set to null: the start room still has a way east, but where it leads is no
  // longer known.
  EXPECT_EQ(start->Exits[tessel::kDirEast], m.UnexploredRoom());
  TRoom* market = r.RoomIn(260, 256);
  ASSERT_NE(market, nullptr);
  r.window->SetTool(TMapWin::Tool::DeleteLink);
  // The link tool also removes the room that is clicked, and like the other tools it returns to
  // Select after one click without Shift.
  r.Press(256, 256);
  EXPECT_EQ(r.RoomIn(256, 256), nullptr);
  EXPECT_EQ(r.window->CurrentTool(), TMapWin::Tool::Select);
}

TEST(MapWindow, LinksAreMadeByClickingTheRoomTheyLeadTo) {
  Rig r;
  r.window->SetMode(tessel::MapMode::Edit);
  r.Walk("e", "Temple Square");
  TRoom* start = r.RoomIn(256, 256);
  TRoom* temple = r.RoomIn(258, 256);
  // Selecting Temple Square first shows two states of a link button: a room number for the known
  // way back west, and "?" for the east exit that the game listed but nobody has walked.
  r.Press(258, 256);
  EXPECT_EQ(r.window->LinkButton(tessel::kDirWest)->text(),
            QString::number(tessel::TMap::ElementIndex(start)));
  EXPECT_EQ(r.window->LinkButton(tessel::kDirEast)->text(), "?");
  r.Press(256, 256);  // select the start room
  ASSERT_EQ(r.Map().SelElement, start);
  // The link buttons show where the exits lead.
  EXPECT_EQ(r.window->LinkButton(tessel::kDirEast)->text(),
            QString::number(tessel::TMap::ElementIndex(temple)));
  EXPECT_EQ(r.window->LinkButton(tessel::kDirEast)->toolTip(), "Temple Square");
  // An empty text means that there is no exit, as opposed to "?" for an unexplored one.
  EXPECT_EQ(r.window->LinkButton(tessel::kDirNorth)->text(), "");

  r.window->LinkButton(tessel::kDirNorth)->click();
  EXPECT_EQ(r.window->PendingOperation(), TMapWin::Pending::LinkEdit);
  EXPECT_TRUE(r.window->StatusText().contains("Click on the room to link to"));
  r.Press(257, 256);  // the line cell between them: no exit ends there
  EXPECT_EQ(r.window->PendingOperation(), TMapWin::Pending::LinkEdit);
  // Completes the link. While a link is pending, a click names the target and does not select it,
  // which is why the start room is still selected afterwards.
  r.Press(258, 256);
  EXPECT_EQ(r.window->PendingOperation(), TMapWin::Pending::None);
  EXPECT_EQ(start->Exits[tessel::kDirNorth], temple);
  EXPECT_EQ(r.Map().SelElement, start);

  // Shows the two other ways to finish a pending link: as an unexplored exit without a target, or
  // with a right click, which here also removes the north exit made above.
  r.window->BeginLinkEdit(tessel::kDirSouth);
  r.window->SetPendingExit(true);  // "Unknown Exit"
  EXPECT_EQ(start->Exits[tessel::kDirSouth], r.Map().UnexploredRoom());
  r.window->BeginLinkEdit(tessel::kDirNorth);
  r.Press(300, 300, Qt::RightButton);  // a right click: no exit
  EXPECT_EQ(start->Exits[tessel::kDirNorth], nullptr);
  EXPECT_EQ(r.window->PendingOperation(), TMapWin::Pending::None);
}

TEST(MapWindow, RightClickSetsTheLocationAndDropsPendingMoves) {
  Rig r;
  r.Walk("e", "Temple Square");
  // With no answer from the game, the move stays in the queue and the location stays at Temple
  // Square.
  r.harness.form->ExecuteCommand("e");  // not answered yet
  EXPECT_EQ(r.map->Mapper().Queue().size(), 1u);
  r.Press(256, 256, Qt::RightButton);
  // The waiting move was made from the old location. If it stayed in the queue, the next room text
  // would be applied from the wrong room.
  EXPECT_TRUE(r.map->Mapper().Queue().empty());
  EXPECT_EQ(r.Map().LocX, 256);
  EXPECT_EQ(r.Map().LocElement, r.RoomIn(256, 256));
}

TEST(MapWindow, TheDataPanelEditsTheSelectedRoom) {
  Rig r;
  r.window->SetMode(tessel::MapMode::Edit);
  r.Walk("e", "Temple Square");
  tessel::TMap& m = r.Map();
  TRoom* temple = r.RoomIn(258, 256);
  // Walking has changed the map, so the flag is cleared before the selection fills the panel's
  // fields. Filling them must not count as an edit.
  m.Modified = false;
  r.Press(258, 256);
  // Showing the room's data writes nothing back.
  EXPECT_FALSE(m.Modified);
  auto* name = r.Child<QLineEdit>("RoomName");
  EXPECT_EQ(name->text(), "Temple Square");
  // The keys go in at the end of the existing text, and the room is updated as they are typed,
  // with no separate confirmation.
  QTest::keyClicks(name, " East");
  EXPECT_EQ(temple->Name, "Temple Square East");
  EXPECT_TRUE(m.Modified);
  QTest::keyClicks(r.Child<QLineEdit>("RoomID"), "temple");
  EXPECT_EQ(temple->ShortName, "temple");
  // The "checked" property is set through Qt's meta-object system, so the test does not need to
  // know the class of the button.
  r.Child<QWidget>("WaterRoom")->setProperty("checked", true);
  EXPECT_EQ(temple->GetRoomType(), TRoom::kWater);
  r.Child<QWidget>("NormalRoom")->setProperty("checked", true);
  EXPECT_EQ(temple->GetRoomType(), TRoom::kNormal);

  // Typing a teleport command with no row chosen makes a new entry.
  QTest::keyClicks(r.Child<QLineEdit>("TeleName"), "enter portal");
  ASSERT_EQ(temple->TeleportCount(), 1);
  EXPECT_EQ(temple->GetTeleportName(0), "enter portal");
  // Leaves the current entry, so that the next keys start a second one. Without it, typing would
  // go on editing "enter portal".
  r.Child<QPushButton>("NewBtn")->click();
  QTest::keyClicks(r.Child<QLineEdit>("TeleName"), "pray");
  ASSERT_EQ(temple->TeleportCount(), 2);
  EXPECT_EQ(temple->GetTeleportName(1), "pray");
  EXPECT_EQ(temple->GetTeleportName(0), "enter portal");

  // The short name is offered in the room box, and choosing it walks there.
  r.Press(256, 256, Qt::RightButton);
  r.window->FillRoomBox();
  // findText returns -1 for a missing entry, so 0 or more means that the short name is listed.
  ASSERT_GE(r.window->RoomBox().findText("temple"), 0);
  r.harness.offline->bytes.clear();
  r.window->ChooseRoomBoxEntry("temple");
  EXPECT_EQ(r.harness.offline->bytes, "e\r\n");
}

TEST(MapWindow, ZoomFitAndLevels) {
  Rig r;
  tessel::TMap& m = r.Map();
  ASSERT_EQ(m.Display.Scale, 5);
  // Seven steps down from 5 would give -2, so this also checks that the scale stops at 0.
  for (int i = 0; i < 7; ++i) r.window->ZoomBy(-1);
  EXPECT_EQ(m.Display.Scale, 0);
  r.window->DefaultZoom();
  EXPECT_EQ(m.Display.Scale, 10);
  EXPECT_EQ(m.Display.RoomWidth, 1);
  r.Walk("e", "Temple Square");
  r.Walk("e", "Market");
  r.window->FitToWindow();
  // The view's parent provides the space to fit into, so its size goes into the expected scale,
  // not the size of the view.
  const QSize client = r.window->View().parentWidget()->size();
  EXPECT_EQ(m.Display.Scale, tessel::FitScale(m, client.width(), client.height()));

  // Changing the level affects only what is shown. The character stays on level 0, and Center goes
  // back there.
  r.window->ChangeLevel(1);
  EXPECT_EQ(m.SelZ, 1);
  r.window->Center();
  EXPECT_EQ(m.SelZ, 0);
  EXPECT_EQ(m.SelX, m.LocX);

  // Re-numbering moves the level shown to the number given.
  r.harness.prompts.promptAnswers = {"3"};
  r.window->RenumberLevel();
  EXPECT_EQ(m.SelZ, 3);
  // RoomIn searches the level shown, so a room is found only if the rooms and the shown level have
  // both moved to 3.
  EXPECT_NE(r.RoomIn(256, 256), nullptr);
  EXPECT_EQ(r.RoomIn(256, 256)->Z, 3);
}

TEST(MapWindow, MapPreferencesRecolourTheMapAndLastAcrossSessions) {
  Rig r;
  r.Walk("e", "Temple Square");
  // Only the middle byte is set, so the value is the same green whether red or blue is stored in
  // the lowest byte: 0, 0xC0, 0.
  constexpr std::uint32_t kGreen = 0x00C000;
  bool shown = false;
  // Takes the place of running the dialog modally. The test works its controls directly, then
  // accepts it and returns true as a confirmed dialog would. Missing controls are reported with
  // EXPECT and skipped, because ASSERT is not possible in a lambda that returns a value.
  r.window->RunDialog = [&](QWidget& w) {
    auto& dialog = static_cast<tessel::TMapPref&>(w);
    shown = true;
    EXPECT_EQ(dialog.windowTitle(), "Map Preferences");
    // Replaces the colour picker, so that clicking the colour field yields the green at once.
    dialog.ChooseColor = [&](std::uint32_t) { return std::optional<std::uint32_t>(kGreen); };
    QWidget* roomColor = dialog.findChild<QWidget*>("RoomC");
    EXPECT_NE(roomColor, nullptr);
    if (roomColor) QTest::mouseClick(roomColor, Qt::LeftButton);
    auto* exits = dialog.findChild<QLineEdit*>("ExitP");
    EXPECT_NE(exits, nullptr);
    if (exits) exits->setText("Ways out: (*)");
    dialog.accept();
    return true;
  };
  r.window->OpenPreferences();
  // Without this check, a dialog that never opened would show up only as puzzling failures further
  // down.
  ASSERT_TRUE(shown);
  tessel::TMap& m = r.Map();
  EXPECT_EQ(m.Display.RoomColor, kGreen);
  EXPECT_EQ(m.Parse.ExitPatterns[0], "Ways out: (*)");
  EXPECT_EQ(r.harness.form->Prefs().MapExitPatterns[0], "Ways out: (*)");
  EXPECT_TRUE(r.harness.form->Prefs().Modified);

  // A room that is not selected is drawn in the new colour.
  QApplication::processEvents();
  const QImage image = r.window->View().grab().toImage();
  const MapRect start = tessel::MapGeometry::Of(m).CellRect(256, 256);
  EXPECT_TRUE(Near(image.pixelColor((start.left + start.right) / 2, (start.top + start.bottom) / 2),
                   QColor(0, 0xC0, 0)));
  // The automapper reads exits by the new pattern.
  r.harness.form->ExecuteCommand("e");
  // The exits line now starts with "Ways out:", which the old pattern would not match. The
  // location moving on to 260 shows that the move was accepted.
  tessel::FeedReceived(*r.harness.form, *r.harness.offline,
                       "Market\r\nA place.\r\nWays out: east west\r\n> ");
  EXPECT_EQ(m.LocX, 260);

  // Saved with the session and read again by the next one.
  r.map->Close();
  tessel::PrefData& prefs = r.harness.form->Prefs();
  ASSERT_FALSE(prefs.MasterMapFile.empty());
  EXPECT_EQ(prefs.MasterMapFile, "char.VVV");
  tessel::SaveSettingsAs(r.dir.path(), "char.mud", prefs);
  // A separate session with its own preferences, so the colour and pattern checked below can only
  // come from the files.
  tessel::HeadlessSession next;
  tessel::LoadSettings((r.dir.path() / "char.mud").string(), next.form->Prefs());
  tessel::MapSession again(*next.form, r.dir.path());
  again.OpenFromSettings();
  EXPECT_EQ(again.Map().Display.RoomColor, kGreen);
  EXPECT_EQ(again.Map().Parse.ExitPatterns[0], "Ways out: (*)");
  // The start room, Temple Square and Market.
  EXPECT_EQ(again.Map().Rooms().size(), 3u);
}

TEST(MapWindow, ZoneCommandsAndPortals) {
  Rig r;
  tessel::ZoneController& zones = r.map->Zones();
  // "Zone List": New Zone makes one; OK with a zone switches to it.
  r.harness.prompts.promptAnswers = {"Cellar"};
  // Takes the place of the zone dialog. It returns the button chosen and a zone number, and its
  // argument tells whether it was opened as the zone list or to pick a portal's target.
  r.window->RunZoneDialog = [](bool asZoneList) {
    EXPECT_TRUE(asZoneList);
    return std::make_pair(tessel::ZoneDialogResult::NewZone, 0);
  };
  r.window->OpenZoneList();
  // The new zone takes the next number, 2, and becomes the current one at once.
  ASSERT_EQ(zones.CurrentZone(), 2);
  EXPECT_EQ(zones.ZoneName(2), "Cellar");
  EXPECT_GE(r.window->ZoneBox().findText("Cellar"), 0);
  r.window->RunZoneDialog = [](bool) { return std::make_pair(tessel::ZoneDialogResult::Ok, 1); };
  r.window->OpenZoneList();
  EXPECT_EQ(zones.CurrentZone(), 1);

  // "Create portal...", linking to a zone that is there: the next click on
  // a room of that zone completes the link.
  r.Walk("e", "Temple Square");
  // CreatePortal works on the selected room, so the room to be turned into a portal is selected
  // first.
  r.Press(258, 256);
  r.window->RunZoneDialog = [](bool asZoneList) {
    EXPECT_FALSE(asZoneList);
    return std::make_pair(tessel::ZoneDialogResult::Ok, 2);
  };
  r.window->CreatePortal();
  // The window has switched to the target zone and waits there, because the link still needs a
  // room at the other end.
  ASSERT_EQ(zones.CurrentZone(), 2);
  EXPECT_EQ(r.window->PendingOperation(), TMapWin::Pending::PortalLink);
  // This cell belongs to Cellar, not to the zone in which Temple Square was made.
  r.Press(256, 256);
  EXPECT_EQ(r.window->PendingOperation(), TMapWin::Pending::None);
  EXPECT_EQ(zones.CurrentZone(), 2);
  // The room clicked takes over the name of the room that became the portal.
  EXPECT_EQ(r.RoomIn(256, 256)->Name, "Temple Square");
  // The first zone has to be current again before its elements can be looked up, since Map() holds
  // the current zone.
  zones.SwitchZone(1, -1);
  tessel::TMapIcon* origin = r.Map().FindRoomAt(258, 256, 0);
  ASSERT_NE(origin, nullptr);
  EXPECT_TRUE(origin->IsPortal());
}

TEST(MapWindow, TheDirGraphicTogglesALineCellsDirections) {
  // Quarter column and row of a click to the bit it toggles.
  const std::uint16_t bits[4][4] = {{0x80, 0x01, 0x01, 0x02},
                                    {0x40, 0x01, 0x01, 0x04},
                                    {0x40, 0x10, 0x10, 0x04},
                                    {0x20, 0x10, 0x10, 0x08}};
  // The bits run clockwise in steps of 45 degrees: 0x01 is up, 0x04 right, 0x10 down and 0x40
  // left, with the diagonals in between. The two middle columns give up in the upper half and down
  // in the lower half.
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col)
      EXPECT_EQ(tessel::DirGraphBit(col, row), bits[row][col]) << col << "," << row;

  Rig r;
  r.window->SetMode(tessel::MapMode::Edit);
  r.Walk("e", "Temple Square");
  r.Press(257, 256);  // the line cell between the rooms
  auto* graph = r.Child<tessel::TDirGraphic>("DirGraph");
  ASSERT_TRUE(graph);
  // A line cell is a TDir and not a room, so it is looked up directly; RoomIn would return null
  // for it.
  auto* line = static_cast<tessel::TDir*>(r.Map().FindRoomAt(257, 256, 0));
  ASSERT_TRUE(line && line->IsDir());
  EXPECT_EQ(graph->Dir(), line->Lines);
  const std::uint16_t before = line->Lines;
  // Half the width and two pixels from the top is column 2, row 0, which stands for bit 0x01. The
  // click toggles that bit and leaves the others alone.
  QTest::mouseClick(graph, Qt::LeftButton, Qt::NoModifier, QPoint(graph->width() / 2, 2));
  EXPECT_EQ(line->Lines, before ^ 0x01);
  EXPECT_EQ(r.Map().LastLines, line->Lines);
}

TEST(MapWindow, HintsNameWhatIsUnderTheMouse) {
  Rig r;
  r.Walk("e", "Temple Square");
  r.Walk("e", "Market");
  // The room now has both names, so the hint below shows that the short name is preferred to the
  // full one.
  r.RoomIn(258, 256)->ShortName = "temple";
  EXPECT_EQ(r.window->HintAt(258, 256), "temple");
  EXPECT_EQ(r.window->HintAt(260, 256), "Market");
  EXPECT_EQ(r.window->HintAt(259, 256), "");  // a line cell
  EXPECT_EQ(r.window->HintAt(300, 300), "");
  const int cellar = r.map->Zones().Master().AddZone("Cellar", "");
  // The hint is put together from the target zone's name and the number passed here: zone "Cellar"
  // and 7.
  r.Map().ConvertRoomToPortal(r.RoomIn(260, 256), cellar, 7);
  EXPECT_EQ(r.window->HintAt(260, 256), "Portal to Cellar 7");
}

TEST(MapWindow, ATeleportEntryTakesTheRoomClickedNext) {
  Rig r;
  r.window->SetMode(tessel::MapMode::Edit);
  r.Walk("e", "Temple Square");
  r.Walk("e", "Market");
  TRoom* temple = r.RoomIn(258, 256);
  TRoom* market = r.RoomIn(260, 256);
  // Set before the room is selected, because selecting it is what fills the grid.
  temple->SetTeleportName(0, "pray");
  r.Press(258, 256);
  auto* grid = r.Child<QTableWidget>("ExitGrid");
  ASSERT_TRUE(grid);
  ASSERT_EQ(grid->rowCount(), 3);  // the entry and two more
  // The entries start at grid row 1, so this row stands for teleport entry 0.
  grid->setCurrentCell(1, 0);
  EXPECT_EQ(r.Child<QLineEdit>("TeleName")->text(), "pray");
  r.window->BeginTeleportSet();
  EXPECT_EQ(r.window->PendingOperation(), TMapWin::Pending::TeleportSet);
  // While the entry waits for its target, the click supplies zone and room and does not select
  // Market. Temple Square stays the room being edited.
  r.Press(260, 256);
  EXPECT_EQ(r.window->PendingOperation(), TMapWin::Pending::None);
  EXPECT_EQ(temple->GetTeleportZone(0), 1);
  EXPECT_EQ(temple->GetTeleportRoom(0), tessel::TMap::ElementIndex(market));
  // The second column shows the target as zone name and room number. Zone 1 has not been renamed,
  // hence "untitled".
  EXPECT_EQ(grid->item(1, 1)->text(), QString("untitled %1").arg(market->Index));
  // A right click instead clears the link.
  grid->setCurrentCell(1, 0);
  r.window->BeginTeleportSet();
  r.Press(260, 256, Qt::RightButton);
  // Zone 0 is not a valid zone number, so 0 and 0 together mean that the entry has no target.
  EXPECT_EQ(temple->GetTeleportZone(0), 0);
  EXPECT_EQ(temple->GetTeleportRoom(0), 0);
}

TEST(MapWindow, ANewMasterMapHoldsOneZone) {
  Rig r;
  tessel::ZoneController& zones = r.map->Zones();
  // A second zone, so that a count of 1 afterwards proves that the old list was replaced and not
  // added to.
  zones.Master().AddZone("Old", "old.MAP");
  r.openAnswer = (r.dir.path() / "Maps" / "home.MAP").string();
  r.harness.prompts.promptAnswers = {"Home"};
  r.window->NewMasterMap();
  const tessel::MasterMap& master = zones.Master();
  ASSERT_EQ(master.SlotCount(), 1);
  EXPECT_EQ(master.ZoneName(1), "Home");
  // Only the file name is kept, without the folder "Maps" that was part of the answer.
  EXPECT_EQ(master.Zone(1)->ZoneFile, "home.MAP");
  EXPECT_EQ(master.CurrentZone, 1);
  EXPECT_TRUE(master.StartLoc);
  EXPECT_EQ(r.window->ZoneBox().count(), 1);
  // Cancelling the name changes nothing.
  r.harness.prompts.promptAnswers.clear();
  zones.Master().AddZone("Other", "");
  r.window->NewMasterMap();
  EXPECT_EQ(zones.Master().SlotCount(), 2);
}

TEST(MapWindow, TypingIntoTheZoneBoxRenamesTheZoneAndClosingTurnsTheMapperOff) {
  Rig r;
  QComboBox& box = r.window->ZoneBox();
  // A combo box has a line edit only while it is editable. Otherwise lineEdit() returns null and
  // the calls below would crash.
  ASSERT_TRUE(box.isEditable());
  // With the old name selected, the first key replaces it instead of adding to "untitled".
  box.lineEdit()->selectAll();
  QTest::keyClicks(box.lineEdit(), "Town");
  EXPECT_EQ(r.map->Zones().ZoneName(1), "Town");
  EXPECT_TRUE(r.map->Zones().MasterModified);
  EXPECT_EQ(box.itemText(0), "Town");
  // A double click on the box opens the zone list.
  bool listed = false;
  r.window->RunZoneDialog = [&](bool asZoneList) {
    listed = asZoneList;
    return std::make_pair(tessel::ZoneDialogResult::Cancel, 0);
  };
  QTest::mouseDClick(box.lineEdit(), Qt::LeftButton);
  EXPECT_TRUE(listed);

  ASSERT_TRUE(r.harness.form->Prefs().MapperOn);
  // Closing does more than hide the window: it also clears the MapperOn preference that the Rig
  // had set.
  r.window->close();
  EXPECT_FALSE(r.window->isVisible());
  EXPECT_FALSE(r.harness.form->Prefs().MapperOn);
}

TEST(MapWindow, ClearingTheToolBarInThePreferencesShortensTheWindow) {
  Rig r;
  ASSERT_TRUE(r.window->ToolBarPanel()->isVisible());
  const int tall = r.window->height();
  // Measured while the bar is still visible, as the amount by which the window is expected to
  // shrink.
  const int bar = r.window->ToolBarPanel()->sizeHint().height();
  r.window->RunDialog = [](QWidget& w) {
    auto* box = w.findChild<QCheckBox*>("DoToolBar");
    EXPECT_NE(box, nullptr);
    if (box) box->setChecked(false);
    static_cast<tessel::TMapPref&>(w).accept();
    return true;
  };
  // The tool bar setting belongs to the master map, so that is what gets marked as changed, not
  // just the window's layout.
  r.window->OpenPreferences();
  EXPECT_FALSE(r.map->Zones().Master().ToolBar);
  EXPECT_TRUE(r.map->Zones().MasterModified);
  EXPECT_FALSE(r.window->ToolBarPanel()->isVisible());
  EXPECT_EQ(r.window->height(), tall - bar);
}

TEST(MapWindow, APortalToAZoneReadFromAMapFile) {
  Rig r;
  const std::filesystem::path cave = r.dir.path() / "Maps" / "cave.MAP";
  {
    // Writes a map file with one named room through a map of its own, which is gone before the
    // window reads the file.
    std::filesystem::create_directories(cave.parent_path());
    tessel::TMap other;
    other.RoomAt(0)->Name = "Cave mouth";
    other.SaveMapFile(cave);
  }
  r.Walk("e", "Temple Square");
  r.Press(258, 256);
  r.openAnswer = cave.string();
  // Used when the file is linked, because the map file has to be given a zone name in the master
  // map.
  r.harness.prompts.promptAnswers = {"Cave"};  // the new zone's name
  r.window->RunZoneDialog = [](bool) {
    return std::make_pair(tessel::ZoneDialogResult::LinkMapFile, 0);
  };
  r.window->CreatePortal();
  // Shows that the file was asked for through the open dialog and not taken from somewhere else.
  EXPECT_NE(std::find(r.fileTitles.begin(), r.fileTitles.end(), "Select Map to Open"),
            r.fileTitles.end());
  tessel::ZoneController& zones = r.map->Zones();
  ASSERT_EQ(zones.CurrentZone(), 2);
  EXPECT_EQ(zones.ZoneName(2), "Cave");
  EXPECT_EQ(r.window->PendingOperation(), TMapWin::Pending::PortalLink);
  r.Press(256, 256);
  EXPECT_EQ(r.window->PendingOperation(), TMapWin::Pending::None);
  EXPECT_EQ(zones.CurrentZone(), 2);
  // The room was saved as "Cave mouth", so its new name shows that the link was made with a room
  // from the file.
  EXPECT_EQ(r.RoomIn(256, 256)->Name, "Temple Square");
  zones.SwitchZone(1, -1);
  tessel::TMapIcon* origin = r.Map().FindRoomAt(258, 256, 0);
  ASSERT_NE(origin, nullptr);
  ASSERT_TRUE(origin->IsPortal());
  // The cast to TExit is valid only because IsPortal was asserted just before. The portal stores
  // the number of the zone made from the file.
  EXPECT_EQ(static_cast<tessel::TExit*>(origin)->ZoneNum, 2);
}

}  // namespace
