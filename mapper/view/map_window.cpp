/*
 * Runs the automapper window: menus, tool bar, map view, status bar and a data panel for the
 * selected cell. A click on the map reaches CellPressed, which first serves a pending operation,
 * such as choosing the target of a link, and otherwise applies the current tool. The data panel
 * writes edits to the selected room through RoomEdited, and ShowRoomData fills the same widgets
 * with filling_ set, so that a fill is not taken for an edit. SetPrompt and ClearPrompt switch the
 * status bar between a prompt and its normal content. The session calls back through OnChanged and
 * the MapUi methods, which the destructor unhooks.
 */
#include "mapper/view/map_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "mapper/map_edit.h"
#include "mapper/view/dir_graphic.h"
#include "mapper/view/map_prefs_dialog.h"
#include "mapper/view/zone_dialog.h"
#include "platform/cp1252.h"
#include "session/mud_form.h"
#include "session/services.h"

namespace tessel {

namespace {

// Indexed by the number of the MapMode. The mode buttons and the mode menu cast their index back
// to a MapMode, so the order must match the enum.
const char* const kModeNames[5] = {"Off", "Follow", "Track", "Explore", "Edit"};
// Indexed by direction, in the order of a room's Exits and of the cell table of the links page.
const char* const kLinkNames[kExitCount] = {"NLink",  "NELink", "ELink",  "SELink", "SLink",
                                            "SWLink", "WLink",  "NWLink", "ULink",  "DLink"};

// Filters a file dialog understands, from "Map Files|*.map|All Files|*.*".
QString QtFilter(const std::string& filter) {
  // The parts come in pairs of name and pattern, so the example becomes "Map Files (*.map);;All
  // Files (*.*)". A last part without a partner is dropped.
  const QStringList parts = Q(filter).split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2)
    out << parts[i] + QStringLiteral(" (") + parts[i + 1] + QStringLiteral(")");
  return out.join(QStringLiteral(";;"));
}

}  // namespace

// The map session has to outlive the window, since the destructor still uses it. The ini services
// may be null; the window then starts on top and does not store the choice.
TMapWin::TMapWin(MapSession& map, IniServices* ini, QWidget* parent)
    : QWidget(parent, Qt::Tool), map_(map), ini_(ini) {
  setWindowTitle(QStringLiteral("Automapper"));
  setAccessibleName(QStringLiteral("Map window"));
  // The widget must really be a QDialog, because the cast is not checked.
  RunDialog = [](QWidget& dialog) {
    return static_cast<QDialog&>(dialog).exec() == QDialog::Accepted;
  };
  RunZoneDialog = [this](bool asZoneList) {
    TLinkZone dialog(map_.Zones(), asZoneList, this);
    dialog.ShowHelp = [this](const std::string& topic) { ShowHelpTopic(topic); };
    // A rejected or closed dialog returns 0, which is replaced by 2 before the cast; other codes
    // go through unchanged. The chosen zone is returned in either case, so callers look at the
    // result first.
    const int result = dialog.exec();
    return std::make_pair(static_cast<ZoneDialogResult>(result == 0 ? 2 : result), dialog.Chosen());
  };
  RunFileDialog = [this](bool save, const std::string& title, const std::filesystem::path& folder,
                         const std::string& filter) -> std::optional<std::string> {
    const QString dir = QString::fromStdString(folder.string());
    const QString name = save ? QFileDialog::getSaveFileName(this, Q(title), dir, QtFilter(filter))
                              : QFileDialog::getOpenFileName(this, Q(title), dir, QtFilter(filter));
    // The file dialogs return an empty name when the user cancels.
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
  };

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Has to exist before BuildToolBar, which makes it the default action of the first button.
  keepOnTop_ = new QAction(QStringLiteral("Keep on top"), this);
  keepOnTop_->setCheckable(true);
  keepOnTop_->setToolTip(QStringLiteral("Keep the map above the other windows"));
  menus_ = new QMenuBar(this);
  layout->setMenuBar(menus_);
  speedPanel_ = BuildToolBar();
  layout->addWidget(speedPanel_);

  auto* middle = new QHBoxLayout;
  middle->setSpacing(0);
  scroll_ = new QScrollArea(this);
  // The view sets its own size in SetScale from the map and the viewport, so the scroll area must
  // not stretch it.
  scroll_->setWidgetResizable(false);
  view_ = new TMapView(map_.Map());
  // Hands the view to the scroll area, which owns it from here on.
  scroll_->setWidget(view_);
  middle->addWidget(scroll_, 1);
  zoomPanel_ = BuildViewPanel();
  middle->addWidget(zoomPanel_);
  layout->addLayout(middle, 1);
  statPanel_ = BuildStatusBar();
  layout->addWidget(statPanel_);
  dataPage_ = static_cast<QStackedWidget*>(BuildDataPanel());
  layout->addWidget(dataPage_);
  BuildMenus(menus_);

  // On unless the ini file says otherwise: without ini services, or without a stored value, the
  // result is true.
  const bool onTop = !ini_ || ini_->ReadString("Settings", "MapTop", "1") == "1";
  keepOnTop_->setChecked(onTop);
  if (onTop) setWindowFlag(Qt::WindowStaysOnTopHint, true);
  // Connected after the first setChecked, so that opening the window does not write the setting
  // back to the ini file.
  connect(keepOnTop_, &QAction::toggled, this, [this](bool on) { SetKeepOnTop(on); });

  view_->OnCellDoubleClicked = [this](int x, int y) { CellDoubleClicked(x, y); };
  view_->OnCellPressed = [this](int x, int y, Qt::MouseButton button,
                                Qt::KeyboardModifiers modifiers) {
    CellPressed(x, y, button, modifiers);
  };
  // Tool tip requests for the map are answered in eventFilter, which looks up the cell under the
  // mouse.
  view_->installEventFilter(this);
  map_.OnChanged = [this] { Refresh(); };
  map_.SetUi(this);
  // The room width follows the scale as in ZoomBy, an eighth of it rounded down: scale 10 gives 1.
  map_.Map().Display.RoomWidth = static_cast<std::int16_t>(map_.Map().Display.Scale / 8);
  const MasterMap& master = map_.Zones().Master();
  ShowBars(master.ToolBar, master.ViewPanel);
  dataPage_->hide();
  // The data panel starts open in Edit mode only, the same rule as in SetMode. ApplyLayout below
  // reads the flag, so it has to be set first.
  dataShown_ = Mode() == MapMode::Edit;
  resize(420, 360);
  ApplyLayout();
  FillZoneBox();
  ShowRoomData();
  Refresh();
}

// Removes the two hooks set by the constructor, so the session cannot call into a window that no
// longer exists.
TMapWin::~TMapWin() {
  map_.OnChanged = nullptr;
  map_.SetUi(nullptr);
}

// --- Building the window ---

QWidget* TMapWin::BuildToolBar() {
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("SpeedPanel"));
  auto* h = new QHBoxLayout(bar);
  h->setContentsMargins(2, 2, 2, 2);
  h->setSpacing(2);
  auto* top = new QToolButton(bar);
  // The button takes its text, tip and checked state from the action and toggles it, so the two
  // cannot get out of step.
  top->setDefaultAction(keepOnTop_);
  top->setObjectName(QStringLiteral("TopBtn"));
  h->addWidget(top);
  auto* modes = new QButtonGroup(bar);
  modes->setExclusive(true);
  static const char* const buttonNames[5] = {"OffBtn", "FollowBtn", "TrackBtn", "ExploreBtn",
                                             "EditBtn"};
  for (int m = 0; m < 5; ++m) {
    auto* b = new QToolButton(bar);
    b->setText(QString::fromLatin1(kModeNames[m]));
    b->setToolTip(QString::fromLatin1(kModeNames[m]));
    b->setObjectName(QString::fromLatin1(buttonNames[m]));
    b->setCheckable(true);
    modes->addButton(b, m);
    modeButtons_[m] = b;
    h->addWidget(b);
    // Uses clicked and not toggled, because ApplyLayout checks these buttons itself and would
    // otherwise call SetMode again.
    connect(b, &QToolButton::clicked, this, [this, m] { SetMode(static_cast<MapMode>(m)); });
  }
  explorePanel_ = new QWidget(bar);
  explorePanel_->setObjectName(QStringLiteral("ExplorePanel"));
  auto* eh = new QHBoxLayout(explorePanel_);
  eh->setContentsMargins(6, 0, 0, 0);
  auto* look = new QToolButton(explorePanel_);
  look->setText(QStringLiteral("Look"));
  look->setToolTip(QStringLiteral("Update the room's description (look)"));
  connect(look, &QToolButton::clicked, this, [this] { map_.Look(); });
  auto* find = new QToolButton(explorePanel_);
  find->setText(QStringLiteral("Find"));
  find->setToolTip(QStringLiteral("Find the location on the map"));
  connect(find, &QToolButton::clicked, this, [this] { map_.FindLocation(); });
  eh->addWidget(look);
  eh->addWidget(find);
  h->addWidget(explorePanel_);

  editPanel_ = new QWidget(bar);
  editPanel_->setObjectName(QStringLiteral("EditPanel"));
  auto* dh = new QHBoxLayout(editPanel_);
  dh->setContentsMargins(6, 0, 0, 0);
  auto* tools = new QButtonGroup(editPanel_);
  static const char* const toolNames[4] = {"Select", "Delete Icon", "Add Room", "Add Line"};
  // Runs parallel to the names above, and SetTool maps a tool back to the same button index. A new
  // tool button needs an entry in all three places.
  static const Tool toolOf[4] = {Tool::Select, Tool::DeleteIcon, Tool::AddRoom, Tool::AddLine};
  for (int t = 0; t < 4; ++t) {
    auto* b = new QToolButton(editPanel_);
    b->setText(QString::fromLatin1(toolNames[t]));
    b->setToolTip(QString::fromLatin1(toolNames[t]) + QStringLiteral(" (Shift keeps the tool)"));
    b->setCheckable(true);
    tools->addButton(b, t);
    toolButtons_[t] = b;
    dh->addWidget(b);
    const Tool tool = toolOf[t];
    connect(b, &QToolButton::clicked, this, [this, tool] { SetTool(tool); });
  }
  static const char* const moveNames[4] = {"Move room south", "Move room north", "Move room west",
                                           "Move room east"};
  static const char* const moveText[4] = {"S", "N", "W", "E"};
  // Parallel to the two text tables, so button 0 moves the room south and button 3 east.
  static const int moveDir[4] = {kDirSouth, kDirNorth, kDirWest, kDirEast};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QToolButton(editPanel_);
    b->setText(QString::fromLatin1(moveText[i]));
    b->setToolTip(QString::fromLatin1(moveNames[i]));
    b->setAccessibleName(QString::fromLatin1(moveNames[i]));
    const int d = moveDir[i];
    connect(b, &QToolButton::clicked, this, [this, d] { MoveRoom(d); });
    dh->addWidget(b);
  }
  h->addWidget(editPanel_);
  h->addStretch();
  return bar;
}

QWidget* TMapWin::BuildViewPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("ZoomPanel"));
  auto* v = new QVBoxLayout(panel);
  v->setContentsMargins(2, 2, 2, 2);
  v->setSpacing(2);
  // Returns the button so that the caller can keep it; only the data button is kept, because
  // ApplyLayout changes its tip.
  auto add = [&](const char* text, const char* tip, std::function<void()> action) {
    auto* b = new QPushButton(QString::fromLatin1(text), panel);
    b->setToolTip(QString::fromLatin1(tip));
    connect(b, &QPushButton::clicked, this, std::move(action));
    v->addWidget(b);
    return b;
  };
  add("+", "Zoom in", [this] { ZoomBy(1); });
  add("-", "Zoom out", [this] { ZoomBy(-1); });
  add("1:1", "Default zoom", [this] { DefaultZoom(); });
  add("Fit", "Fit to window", [this] { FitToWindow(); });
  add("Center", "Center", [this] { Center(); });
  add("Up", "Up level", [this] { ChangeLevel(1); });
  add("Down", "Down level", [this] { ChangeLevel(-1); });
  // Reads dataShown_ at the time of the click, so the same button opens and closes the panel.
  showDataButton_ = add("Data", "Show data", [this] { ShowData(!dataShown_); });
  v->addStretch();
  return panel;
}

// Holds two groups that take turns: the buttons for a pending operation on the left, and the
// level, room and zone controls on the right. SetPrompt shows the first and hides the second, and
// ClearPrompt does the reverse.
QWidget* TMapWin::BuildStatusBar() {
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("StatPanel"));
  auto* h = new QHBoxLayout(bar);
  h->setContentsMargins(2, 1, 2, 1);
  statBtnPanel_ = new QWidget(bar);
  auto* bh = new QHBoxLayout(statBtnPanel_);
  bh->setContentsMargins(0, 0, 0, 0);
  auto* cancel = new QPushButton(QStringLiteral("Cancel Operation"), statBtnPanel_);
  connect(cancel, &QPushButton::clicked, this, [this] { CancelOperation(); });
  auto* unknown = new QPushButton(QStringLiteral("Unknown Exit"), statBtnPanel_);
  connect(unknown, &QPushButton::clicked, this, [this] { SetPendingExit(true); });
  auto* del = new QPushButton(QStringLiteral("Delete Exit"), statBtnPanel_);
  connect(del, &QPushButton::clicked, this, [this] { SetPendingExit(false); });
  bh->addWidget(cancel);
  bh->addWidget(unknown);
  bh->addWidget(del);
  // Whether this panel is hidden is also a signal: Refresh and ShowRoomData write the room name
  // into the status line only while it is, so a prompt is not overwritten.
  statBtnPanel_->hide();
  h->addWidget(statBtnPanel_);
  statText_ = new QLabel(bar);
  statText_->setAccessibleName(QStringLiteral("Map status"));
  h->addWidget(statText_, 1);
  zonePanel_ = new QWidget(bar);
  zonePanel_->setObjectName(QStringLiteral("ZonePanel"));
  auto* zh = new QHBoxLayout(zonePanel_);
  zh->setContentsMargins(0, 0, 0, 0);
  zh->addWidget(new QLabel(QStringLiteral("Level:"), zonePanel_));
  levelText_ = new QLabel(QStringLiteral("0"), zonePanel_);
  zh->addWidget(levelText_);
  roomBox_ = new QComboBox(zonePanel_);
  roomBox_->setObjectName(QStringLiteral("RoomBox"));
  roomBox_->setToolTip(QStringLiteral("Speedwalk to Room"));
  roomBox_->setAccessibleName(QStringLiteral("Speedwalk to Room"));
  roomBox_->setMinimumContentsLength(10);
  // activated comes from a choice by the user only, so refilling the box does not start a walk.
  connect(roomBox_, &QComboBox::activated, this,
          [this](int i) { ChooseRoomBoxEntry(roomBox_->itemText(i)); });
  zoneBox_ = new QComboBox(zonePanel_);
  zoneBox_->setObjectName(QStringLiteral("ZoneBox"));
  zoneBox_->setToolTip(QStringLiteral("Map Zone"));
  zoneBox_->setAccessibleName(QStringLiteral("Map Zone"));
  zoneBox_->setMinimumContentsLength(10);
  connect(zoneBox_, &QComboBox::activated, this, [this](int i) {
    // The zone number is stored with the entry because the position in the box is not the number;
    // FillZoneBox leaves out empty slots. An entry without data gives 0 and is ignored, as is the
    // zone already shown.
    const int zone = zoneBox_->itemData(i).toInt();
    if (zone > 0 && zone != map_.Zones().CurrentZone()) map_.Zones().SwitchZone(zone, -1);
  });
  // Typing into the zone box renames the zone shown.
  zoneBox_->setEditable(true);
  // Without this, pressing Enter would add the typed text as a new entry that carries no zone
  // number.
  zoneBox_->setInsertPolicy(QComboBox::NoInsert);
  // textEdited reports typing only, so FillZoneBox cannot rename a zone by setting the text. Each
  // keystroke changes the zone's name and the matching entry in the drop-down list, which is found
  // by the zone number.
  connect(zoneBox_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    ZoneController& z = map_.Zones();
    if (ZoneNode* zone = z.Master().Zone(z.CurrentZone())) {
      zone->ZoneName = S(text);
      z.MasterModified = true;
      const int row = zoneBox_->findData(z.CurrentZone());
      if (row >= 0) zoneBox_->setItemText(row, text);
    }
  });
  // A double click on it opens the zone list.
  zoneBox_->lineEdit()->installEventFilter(this);
  zh->addWidget(roomBox_);
  zh->addWidget(zoneBox_);
  h->addWidget(zonePanel_);
  return bar;
}

QWidget* TMapWin::BuildDataPanel() {
  // Page 0 is the set of room tabs and page 1 the line graphic. ShowRoomData switches between them
  // by number, so the order of the two addWidget calls must stay.
  auto* stack = new QStackedWidget(this);
  stack->setObjectName(QStringLiteral("DataPage"));
  roomTabs_ = new QTabWidget(stack);
  stack->addWidget(roomTabs_);

  // General
  auto* general = new QWidget;
  auto* gv = new QFormLayout(general);
  roomName_ = new QLineEdit(general);
  roomName_->setObjectName(QStringLiteral("RoomName"));
  gv->addRow(QStringLiteral("Room name:"), roomName_);
  roomId_ = new QLineEdit(general);
  roomId_->setObjectName(QStringLiteral("RoomID"));
  gv->addRow(QStringLiteral("Short name  (for speedwalking) :"), roomId_);
  auto* typeRow = new QHBoxLayout;
  auto* typeGroup = new QButtonGroup(general);
  static const char* const typeNames[4] = {"Normal", "Water", "Fly", "Trap"};
  static const char* const typeObjects[4] = {"NormalRoom", "WaterRoom", "FlyRoom", "TrapRoom"};
  for (int t = 0; t < 4; ++t) {
    types_[t] = new QRadioButton(QString::fromLatin1(typeNames[t]), general);
    types_[t]->setObjectName(QString::fromLatin1(typeObjects[t]));
    typeGroup->addButton(types_[t], t);
    typeRow->addWidget(types_[t]);
    // The signal comes for the button that goes off as well as for the one that goes on, and only
    // the latter may set the type. The button's index is the room type itself.
    connect(types_[t], &QRadioButton::toggled, this, [this, t](bool on) {
      if (on) RoomEdited([t](TRoom& r) { r.SetRoomType(t); }, true);
    });
  }
  gv->addRow(typeRow);
  enterRoom_ = new QCheckBox(QStringLiteral("Do not enter"), general);
  enterRoom_->setObjectName(QStringLiteral("EnterRoom"));
  roomTemp_ = new QCheckBox(QStringLiteral("Reload description when room is entered"), general);
  roomTemp_->setObjectName(QStringLiteral("RoomTemp"));
  gv->addRow(enterRoom_);
  gv->addRow(roomTemp_);
  roomDesc_ = new QPlainTextEdit(general);
  roomDesc_->setObjectName(QStringLiteral("RoomDesc"));
  roomDesc_->setAccessibleName(QStringLiteral("Room description"));
  gv->addRow(roomDesc_);
  roomTabs_->addTab(general, QStringLiteral("General"));

  // Notes
  roomNotes_ = new QPlainTextEdit;
  roomNotes_->setObjectName(QStringLiteral("RoomNotes"));
  roomNotes_->setAccessibleName(QStringLiteral("Room notes"));
  roomTabs_->addTab(roomNotes_, QStringLiteral("Notes"));

  // Links
  auto* linksPage = new QWidget;
  auto* lg = new QGridLayout(linksPage);
  // Row and column of each direction's button, laid out as a compass around the room number in
  // cell 1, 1. Index 1, north-east, sits in row 0, column 2; up and down stand apart in column 4.
  static const int cellOf[kExitCount][2] = {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1},
                                            {2, 0}, {1, 0}, {0, 0}, {0, 4}, {2, 4}};
  for (int d = 0; d < kExitCount; ++d) {
    auto* b = new QPushButton(linksPage);
    b->setObjectName(QString::fromLatin1(kLinkNames[d]));
    b->setAccessibleName(QString::fromLatin1(DirShortName(d)) + QStringLiteral(" link"));
    b->setMinimumWidth(40);
    links_[d] = b;
    lg->addWidget(b, cellOf[d][0], cellOf[d][1]);
    connect(b, &QPushButton::clicked, this, [this, d] { BeginLinkEdit(d); });
  }
  roomNumber_ = new QLabel(linksPage);
  roomNumber_->setAlignment(Qt::AlignCenter);
  lg->addWidget(roomNumber_, 1, 1);
  roomTabs_->addTab(linksPage, QStringLiteral("Links"));

  // Portals
  auto* portals = new QWidget;
  auto* pv = new QVBoxLayout(portals);
  exitGrid_ = new QTableWidget(portals);
  exitGrid_->setObjectName(QStringLiteral("ExitGrid"));
  exitGrid_->setColumnCount(2);
  exitGrid_->setHorizontalHeaderLabels({QStringLiteral("Exit"), QStringLiteral("Teleport Link")});
  exitGrid_->horizontalHeader()->setStretchLastSection(true);
  exitGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  exitGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  exitGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
  pv->addWidget(exitGrid_, 1);
  auto* ph = new QHBoxLayout;
  teleName_ = new QLineEdit(portals);
  teleName_->setObjectName(QStringLiteral("TeleName"));
  teleName_->setAccessibleName(QStringLiteral("Teleport command"));
  ph->addWidget(teleName_, 1);
  auto* newBtn = new QPushButton(QStringLiteral("New"), portals);
  newBtn->setObjectName(QStringLiteral("NewBtn"));
  auto* delBtn = new QPushButton(QStringLiteral("Delete"), portals);
  delBtn->setObjectName(QStringLiteral("DelTeleport"));
  auto* setBtn = new QPushButton(QStringLiteral("Set teleport location"), portals);
  ph->addWidget(newBtn);
  ph->addWidget(delBtn);
  ph->addWidget(setBtn);
  pv->addLayout(ph);
  roomTabs_->addTab(portals, QStringLiteral("Portals"));
  connect(exitGrid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    if (filling_) return;
    TRoom* room = SelectedRoom();
    // Teleports begin at grid row 1, so row 3 is teleport 2. A row that holds none sets -1, which
    // clears the name field and turns off Delete and Set teleport location.
    teleSelected_ = (room && row >= 1 && row <= room->TeleportCount()) ? row - 1 : -1;
    filling_ = true;
    teleName_->setText(teleSelected_ >= 0 ? Q(room->GetTeleportName(teleSelected_)) : QString());
    filling_ = false;
  });
  connect(teleName_, &QLineEdit::textEdited, this, [this](const QString& text) {
    TRoom* room = SelectedRoom();
    if (filling_ || !room) return;
    // With no valid teleport chosen, typing starts a new one at the index after the last: with
    // three teleports the name goes to index 3. Further keystrokes find that index valid and go on
    // changing the same name.
    if (teleSelected_ < 0 || teleSelected_ >= room->TeleportCount())
      teleSelected_ = room->TeleportCount();
    room->SetTeleportName(teleSelected_, S(text));
    map_.Map().Modified = true;
    FillPortalGrid(room);
  });
  connect(newBtn, &QPushButton::clicked, this, [this] {
    TRoom* room = SelectedRoom();
    if (!room) return;
    // Only prepares the index after the last one; the room is unchanged until a name is typed.
    teleSelected_ = room->TeleportCount();
    // Moving the current cell raises currentCellChanged, whose handler would see a row past the
    // last teleport and set teleSelected_ back to -1. The flag keeps it out.
    filling_ = true;
    teleName_->clear();
    exitGrid_->setCurrentCell(teleSelected_ + 1, 0);
    filling_ = false;
    teleName_->setFocus();
  });
  connect(delBtn, &QPushButton::clicked, this, [this] {
    TRoom* room = SelectedRoom();
    if (!room || teleSelected_ < 0 || teleSelected_ >= room->TeleportCount()) return;
    // The teleports after the erased one move down by one index, so the old index would name a
    // different teleport; it is therefore reset to -1 before the grid is filled again.
    room->Teleports.erase(room->Teleports.begin() + teleSelected_);
    teleSelected_ = -1;
    map_.Map().Modified = true;
    FillPortalGrid(room);
  });
  connect(setBtn, &QPushButton::clicked, this, [this] { BeginTeleportSet(); });

  // Advanced
  auto* advanced = new QWidget;
  auto* af = new QFormLayout(advanced);
  roomCom_ = new QLineEdit(advanced);
  roomCom_->setObjectName(QStringLiteral("RoomCom"));
  af->addRow(QStringLiteral("Command to execute when room is entered:"), roomCom_);
  cost_ = new QSpinBox(advanced);
  cost_->setObjectName(QStringLiteral("Cost"));
  // The cost is a byte in the zone file.
  cost_->setRange(1, 255);
  numMob_ = new QSpinBox(advanced);
  numMob_->setObjectName(QStringLiteral("NumMob"));
  // The counts are stored in bytes, and the limit of 255 here is what lets the handlers below cast
  // without loss.
  numMob_->setRange(0, 255);
  numObj_ = new QSpinBox(advanced);
  numObj_->setObjectName(QStringLiteral("NumObj"));
  numObj_->setRange(0, 255);
  af->addRow(QStringLiteral("Cost:"), cost_);
  af->addRow(QStringLiteral("MOBs:"), numMob_);
  af->addRow(QStringLiteral("Objects:"), numObj_);
  roomTabs_->addTab(advanced, QStringLiteral("Advanced"));

  // Dir
  dirGraph_ = new TDirGraphic(stack);
  dirGraph_->setObjectName(QStringLiteral("DirGraph"));
  dirGraph_->setFixedSize(96, 96);
  auto* dirPage = new QWidget(stack);
  auto* dv = new QHBoxLayout(dirPage);
  dv->addWidget(dirGraph_);
  dv->addStretch();
  stack->addWidget(dirPage);
  // The graphic has already changed its bits when it calls this, so they are read back and stored
  // in the selected line cell. LastLines follows, as it does when ShowRoomData shows a line cell.
  dirGraph_->OnToggled = [this] {
    TMap& m = map_.Map();
    if (m.SelElement && m.SelElement->IsDir()) {
      auto* d = static_cast<TDir*>(m.SelElement);
      d->Lines = dirGraph_->Dir();
      m.LastLines = d->Lines;
      m.Modified = true;
      Repaint();
    }
  };

  // textEdited stays silent when ShowRoomData sets the text. The plain text editors, spin boxes
  // and check boxes below do signal then, and for them RoomEdited's test of filling_ is what
  // prevents a write. The inner functions may capture by reference because RoomEdited calls them
  // before it returns.
  connect(roomName_, &QLineEdit::textEdited, this,
          [this](const QString& t) { RoomEdited([&](TRoom& r) { r.Name = S(t); }, false); });
  connect(roomId_, &QLineEdit::textEdited, this,
          [this](const QString& t) { RoomEdited([&](TRoom& r) { r.ShortName = S(t); }, false); });
  connect(roomCom_, &QLineEdit::textEdited, this,
          [this](const QString& t) { RoomEdited([&](TRoom& r) { r.EnterCom = S(t); }, false); });
  connect(roomDesc_, &QPlainTextEdit::textChanged, this, [this] {
    // The editor separates lines with a single line feed, while the room keeps carriage return and
    // line feed. ShowRoomData converts the other way, so the text survives a round trip.
    const std::string text = S(roomDesc_->toPlainText().replace(QLatin1Char('\n'), "\r\n"));
    RoomEdited([&](TRoom& r) { r.Desc = text; }, false);
  });
  connect(roomNotes_, &QPlainTextEdit::textChanged, this, [this] {
    const std::string text = S(roomNotes_->toPlainText().replace(QLatin1Char('\n'), "\r\n"));
    RoomEdited([&](TRoom& r) { r.Notes = text; }, false);
  });
  connect(cost_, &QSpinBox::valueChanged, this,
          [this](int v) { RoomEdited([v](TRoom& r) { r.SetCost(v); }, false); });
  connect(numMob_, &QSpinBox::valueChanged, this, [this](int v) {
    RoomEdited([v](TRoom& r) { r.MobCount = static_cast<std::uint8_t>(v); }, true);
  });
  connect(numObj_, &QSpinBox::valueChanged, this, [this](int v) {
    RoomEdited([v](TRoom& r) { r.ObjCount = static_cast<std::uint8_t>(v); }, true);
  });
  connect(enterRoom_, &QCheckBox::toggled, this,
          [this](bool on) { RoomEdited([on](TRoom& r) { r.SetCrossed(on); }, true); });
  connect(roomTemp_, &QCheckBox::toggled, this,
          [this](bool on) { RoomEdited([on](TRoom& r) { r.Reload = on; }, true); });
  return stack;
}

void TMapWin::BuildMenus(QMenuBar* menus) {
  auto item = [this](QMenu* menu, const char* text, std::function<void()> action) {
    QAction* a = menu->addAction(QString::fromLatin1(text));
    connect(a, &QAction::triggered, this, std::move(action));
    return a;
  };
  // Refers to the session's own controller and not to a local object, so the actions that capture
  // it by reference stay valid after this method returns.
  ZoneController& z = map_.Zones();

  QMenu* file = menus->addMenu(QStringLiteral("&File"));
  item(file, "New", [this] { NewMasterMap(); });
  item(file, "Open...", [this, &z] {
    // An empty result means the user cancelled, and the present master map stays open. Save As
    // below works the same way.
    if (std::optional<std::string> name = RunFileDialog(
            false, "Load Master map", z.SettingsFolder(), "Master Map Files|*.vvv|All Files|*.*"))
      z.OpenMasterMap(z.StoredMasterName(*name));
  });
  item(file, "Save", [&z] { z.SaveMasterMap(); });
  item(file, "Save As...", [this, &z] {
    if (std::optional<std::string> name = RunFileDialog(true, "Save Master map", z.SettingsFolder(),
                                                        "Master Map Files|*.vvv|All Files|*.*"))
      z.SaveMasterMap(z.StoredMasterName(*name));
  });
  item(file, "Close", [this] { close(); });

  QMenu* zone = menus->addMenu(QStringLiteral("&Zone"));
  item(zone, "Zone List", [this] { OpenZoneList(); });
  item(zone, "New zone", [&z] { z.NewZone(); });
  item(zone, "Load map...", [&z] { z.LoadZone(false); });
  item(zone, "Load map as Template...", [&z] { z.LoadZone(true); });
  item(zone, "Save zone", [&z] { z.SaveZone(); });
  item(zone, "Save zone As...", [&z] { z.SaveZoneAs(); });
  item(zone, "Rename...", [&z] { z.RenameZone(); });
  zone->addAction(QStringLiteral("Print zone"))->setEnabled(false);

  QMenu* mode = menus->addMenu(QStringLiteral("&Mode"));
  for (int m = 0; m < 5; ++m) {
    modeActions_[m] = item(mode, kModeNames[m], [this, m] { SetMode(static_cast<MapMode>(m)); });
    modeActions_[m]->setCheckable(true);
  }
  mode->addSeparator();
  // The master map holds the true state. Qt flips the check mark on a click by itself, and
  // UpdateModeMenus sets it from the master map each time the menu is about to open.
  swimming_ = item(mode, "Swimming", [this] {
    MasterMap& master = map_.Zones().Master();
    master.Swim = !master.Swim;
  });
  swimming_->setCheckable(true);
  flying_ = item(mode, "Flying", [this] {
    MasterMap& master = map_.Zones().Master();
    master.Fly = !master.Fly;
  });
  flying_->setCheckable(true);
  // The caption names the parse mode in force, which UpdateModeMenus fills in before the menu is
  // shown.
  parseMode_ = item(mode, "Parse mode:", [this] { map_.SetBriefMode(!map_.BriefMode()); });
  connect(mode, &QMenu::aboutToShow, this, [this] { UpdateModeMenus(); });

  QMenu* view = menus->addMenu(QStringLiteral("&View"));
  item(view, "Zoom In", [this] { ZoomBy(1); });
  item(view, "Zoom Out", [this] { ZoomBy(-1); });
  item(view, "Default Zoom", [this] { DefaultZoom(); });
  item(view, "Fit to Window", [this] { FitToWindow(); });
  item(view, "Center", [this] { Center(); });
  item(view, "Level Up", [this] { ChangeLevel(1); });
  item(view, "Level Down", [this] { ChangeLevel(-1); });
  editPanelAction_ = item(view, "Edit panel", [this] { ShowData(!dataShown_); });
  editPanelAction_->setCheckable(true);

  QMenu* edit = menus->addMenu(QStringLiteral("&Edit"));
  item(edit, "Create portal...", [this] { CreatePortal(); });
  QMenu* move = edit->addMenu(QStringLiteral("Move"));
  static const char* const moveNames[6] = {"North", "East", "South", "West", "Up", "Down"};
  static const int moveDirs[6] = {kDirNorth, kDirEast, kDirSouth, kDirWest, kDirUp, kDirDown};
  for (int i = 0; i < 6; ++i) {
    const int d = moveDirs[i];
    item(move, moveNames[i], [this, d] { MoveRoom(d); });
  }
  item(edit, "Delete room/line", [this] { SetTool(Tool::DeleteIcon); });
  item(edit, "Delete link", [this] { SetTool(Tool::DeleteLink); });
  item(edit, "Create room", [this] { SetTool(Tool::AddRoom); });
  item(edit, "Create line", [this] { SetTool(Tool::AddLine); });
  // Does nothing unless the selected element is a portal. The panel is filled again afterwards
  // because it still shows the portal's data.
  item(edit, "Convert portal to room", [this] {
    TMap& m = map_.Map();
    if (m.SelElement && m.SelElement->IsPortal()) {
      m.ConvertPortalToRoom(static_cast<TExit*>(m.SelElement));
      m.Modified = true;
      ShowRoomData();
      Repaint();
    }
  });
  item(edit, "Re-number level", [this] { RenumberLevel(); });
  item(edit, "&Preferences...", [this] { OpenPreferences(); });

  QMenu* actions = menus->addMenu(QStringLiteral("&Actions"));
  item(actions, "Update description (look)", [this] { map_.Look(); });
  item(actions, "Find location", [this] { map_.FindLocation(); });
  item(actions, "Set location", [this] { SetLocationHere(); });
  item(actions, "Recall", [this] { map_.Recall(); });
  item(actions, "Set Start room", [&z] { z.SetStartRoom(); });
  item(actions, "Recompute map", [this] { RecomputeMap(); });
  connect(actions, &QMenu::aboutToShow, this, [this] { UpdateModeMenus(); });

  QMenu* help = menus->addMenu(QStringLiteral("&Help"));
  static const char* const helpItems[6][2] = {
      {"Introduction", "mapper"}, {"Configuration", "map_config"},
      {"Examples", "map_exam"},   {"Basic Usage", "map_usage"},
      {"Zones", "zones"},         {"Advanced Usage", "map_adv"}};
  for (const auto& h : helpItems) {
    // Copied into a string so that the action owns its topic.
    const std::string topic = h[1];
    item(help, h[0], [this, topic] { ShowHelpTopic(topic); });
  }
}

// Finds a menu by its title without the shortcut mark, so "File" matches "&File". Returns null
// when no title matches. text() gives a copy, so removing the mark leaves the menu's own title
// alone.
QMenu* TMapWin::Menu(const QString& title) const {
  for (QAction* a : menus_->actions())
    if (a->menu() && a->text().remove(QLatin1Char('&')) == title) return a->menu();
  return nullptr;
}

QWidget* TMapWin::DataPanel() const {
  return dataPage_;
}
QWidget* TMapWin::ToolBarPanel() const {
  return speedPanel_;
}
QWidget* TMapWin::ViewPanelWidget() const {
  return zoomPanel_;
}

// Runs when the Mode or Actions menu is about to open, so the marks are right even if the state
// was changed elsewhere.
void TMapWin::UpdateModeMenus() {
  const MasterMap& master = map_.Zones().Master();
  swimming_->setChecked(master.Swim);
  flying_->setChecked(master.Fly);
  parseMode_->setText(map_.BriefMode() ? QStringLiteral("Parse mode: BRIEF")
                                       : QStringLiteral("Parse mode: FULL"));
  const int m = static_cast<int>(Mode());
  for (int i = 0; i < 5; ++i) modeActions_[i]->setChecked(i == m);
}

// --- Modes and layout ---

MapMode TMapWin::Mode() const {
  // The mapper is the only holder of the mode; the window keeps no copy that could differ.
  return map_.Mapper().Mode();
}

// Goes back to the Select tool first, so that a prompt such as the one for deleting does not
// outlast the mode it was chosen in. The panel opens with Edit and closes with the other modes,
// and it is filled after the layout has shown it.
void TMapWin::SetMode(MapMode mode) {
  SetTool(Tool::Select);
  map_.Mapper().SetMode(mode);
  map_.Mapper().ResetParse();
  dataShown_ = mode == MapMode::Edit;
  ApplyLayout();
  if (dataShown_) ShowRoomData();
}

TMapWin::Parts TMapWin::VisibleParts() const {
  // isHidden tells the state of each part itself, while isVisible would be false for all of them
  // as long as the window is not shown.
  return {!scroll_->isHidden(),       !zoomPanel_->isHidden(), !statPanel_->isHidden(),
          !explorePanel_->isHidden(), !editPanel_->isHidden(), !dataPage_->isHidden()};
}

// Shows the parts that belong to the mode. Off leaves the map and the status bar hidden, Follow
// shows just the status bar, and Track, Explore and Edit show the map with the explore buttons.
// The move and tool buttons need Edit, while the view panel also depends on the master map and the
// data panel on dataShown_.
void TMapWin::ApplyLayout() {
  const MapMode mode = Mode();
  const bool shown = mode != MapMode::Off && mode != MapMode::Follow;
  // Measured before anything is shown or hidden, for comparison with the height afterwards.
  const int before = sizeHint().height();
  const bool wasData = !dataPage_->isHidden();
  scroll_->setVisible(shown);
  zoomPanel_->setVisible(shown && map_.Zones().Master().ViewPanel);
  statPanel_->setVisible(mode != MapMode::Off);
  explorePanel_->setVisible(shown);
  editPanel_->setVisible(mode == MapMode::Edit);
  dataPage_->setVisible(shown && dataShown_);
  showDataButton_->setToolTip(dataShown_ ? QStringLiteral("Hide data")
                                         : QStringLiteral("Show data"));
  editPanelAction_->setChecked(dataShown_);
  const int m = static_cast<int>(mode);
  for (int i = 0; i < 5; ++i) modeButtons_[i]->setChecked(i == m);
  // The window grows and shrinks by the parts shown or hidden.
  const int after = sizeHint().height();
  // If the size hint goes from 300 to 420, a window 360 high becomes 480, so the map keeps its
  // height. The height does not fall below the minimum hint. A window not yet on the screen keeps
  // the size it was given.
  if (isVisible() && (after != before || wasData != dataShown_))
    resize(width(), std::max(minimumSizeHint().height(), height() + after - before));
}

// Opening fills the panel, because Refresh leaves it alone while it is closed and its contents may
// be old.
void TMapWin::ShowData(bool on) {
  dataShown_ = on;
  ApplyLayout();
  if (on) ShowRoomData();
}

bool TMapWin::DataShown() const {
  return dataShown_;
}

// Changes the window's height by that of the tool bar alone, so the map below keeps its size.
// Before the window is visible nothing is resized.
void TMapWin::ShowBars(bool toolBar, bool viewPanel) {
  const int before = speedPanel_->isHidden() ? 0 : speedPanel_->sizeHint().height();
  speedPanel_->setVisible(toolBar);
  const int after = toolBar ? speedPanel_->sizeHint().height() : 0;
  if (isVisible() && before != after) resize(width(), height() + after - before);
  // The view panel stands beside the map and stays hidden when the mode hides the map, whatever
  // the setting says.
  zoomPanel_->setVisible(viewPanel && !scroll_->isHidden());
}

// --- Tools and pending operations ---

void TMapWin::SetTool(Tool tool) {
  tool_ = tool;
  // DeleteLink is chosen from the Edit menu and has no button, so it maps to -1.
  const int index = tool == Tool::Select       ? 0
                    : tool == Tool::DeleteIcon ? 1
                    : tool == Tool::AddRoom    ? 2
                    : tool == Tool::AddLine    ? 3
                                               : -1;
  for (int i = 0; i < 4; ++i) toolButtons_[i]->setChecked(i == index);
  switch (tool) {
    case Tool::Select:
      // A pending operation keeps its prompt and buttons when the tool falls back to Select; only
      // without one is the status bar given back.
      if (pending_ == Pending::None) ClearPrompt();
      map_.Mapper().ResetParse();
      break;
    case Tool::DeleteIcon:
    case Tool::DeleteLink:
      SetPrompt("Click on room/line to delete");
      break;
    case Tool::AddRoom:
      SetPrompt("Click on a location to create a room");
      break;
    case Tool::AddLine:
      SetPrompt("Click on a location to create a line segment");
      break;
  }
}

// Puts the status bar into its asking state: the text, the buttons for cancelling or setting an
// exit, and a cross cursor over the map. It stays like that until ClearPrompt.
void TMapWin::SetPrompt(const std::string& text) {
  statText_->setText(QStringLiteral(" ") + Q(text));
  statBtnPanel_->show();
  zonePanel_->hide();
  view_->setCursor(Qt::CrossCursor);
}

// Gives the status bar back. ShowRoomData comes last because it writes the room name only when the
// buttons are hidden and nothing is pending, so callers set pending_ to None before calling this.
void TMapWin::ClearPrompt() {
  statBtnPanel_->hide();
  zonePanel_->show();
  view_->unsetCursor();
  ShowRoomData();
}

void TMapWin::BeginLinkEdit(int direction) {
  // Ignored without a selected room, since the exit would have no room to start from. From here a
  // left click sets the exit, a right click clears it, and the status buttons mark it unknown,
  // delete it or cancel.
  if (!SelectedRoom() || direction < 0 || direction >= kExitCount) return;
  pending_ = Pending::LinkEdit;
  linkDir_ = direction;
  SetPrompt("Click on the room to link to, or click the cancel button");
}

void TMapWin::CancelOperation() {
  // The user may have changed zones while looking for the target, so the map returns to the zone
  // and room the operation started from. This has to happen while pending_ still tells which
  // operation it was.
  if (pending_ == Pending::TeleportSet && map_.Zones().CurrentZone() != teleZone_)
    map_.Zones().SwitchZone(teleZone_, teleRoom_);
  if (pending_ == Pending::PortalLink) map_.Zones().CancelPortalLink();
  pending_ = Pending::None;
  SetTool(Tool::Select);
  ClearPrompt();
}

// True points the exit at the shared unexplored room, which the links page shows as "?"; false
// removes the exit. Both status buttons act on a pending link edit only and do nothing during
// other prompts.
void TMapWin::SetPendingExit(bool unexplored) {
  if (pending_ == Pending::LinkEdit) {
    if (TRoom* room = SelectedRoom()) {
      room->SetExit(linkDir_, unexplored ? map_.Map().UnexploredRoom() : nullptr);
      map_.Map().Modified = true;
    }
    pending_ = Pending::None;
    ClearPrompt();
    Repaint();
  }
}

// Null for an empty cell, for a line cell and for the shared unexplored room, which stands for
// unknown exits and must not be edited. Portals do count as rooms here, so callers that cannot use
// one have to test for it.
TRoom* TMapWin::SelectedRoom() const {
  TMapIcon* e = map_.Map().SelElement;
  return (e && e->IsRoomLike() && e != map_.Map().UnexploredRoom()) ? static_cast<TRoom*>(e)
                                                                    : nullptr;
}

// A left click goes to the pending operation if there is one and to the current tool otherwise. A
// right click clears the link or teleport being set, and in other cases moves the location to the
// cell. The cell is looked up on the selected level.
void TMapWin::CellPressed(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  TMap& m = map_.Map();
  const int z = m.SelZ;
  if (button == Qt::LeftButton) {
    switch (pending_) {
      case Pending::LinkEdit: {
        TRoom* target = nullptr;
        // Returning here keeps the operation pending, so the user can try another cell.
        if (!LinkTargetAt(m, x, y, z, target)) return;  // a line cell ends no exit
        if (TRoom* room = SelectedRoom()) room->SetExit(linkDir_, target);
        m.Modified = true;
        pending_ = Pending::None;
        ClearPrompt();
        Repaint();
        return;
      }
      case Pending::TeleportSet: {
        TMapIcon* e = m.FindRoomAt(x, y, z);
        if (!e || !e->IsRoomLike()) return;
        // Zone and room number are taken before the switch below, because the element belongs to
        // the map shown now. A click on room 12 of zone 3 for a teleport in zone 1 notes 3 and 12,
        // returns to zone 1 and stores them there.
        const int zoneNow = map_.Zones().CurrentZone();
        const int number = TMap::ElementIndex(e);
        pending_ = Pending::None;
        if (zoneNow != teleZone_) map_.Zones().SwitchZone(teleZone_, teleRoom_);
        // The origin was kept as a number and not as a pointer, so it can be found again after the
        // zones were switched.
        if (TRoom* origin = m.RoomByNumber(teleRoom_)) {
          origin->SetTeleportZone(teleRow_, zoneNow);
          origin->SetTeleportRoom(teleRow_, number);
          m.Modified = true;
        }
        m.SelectElement(teleRoom_);
        ClearPrompt();
        Repaint();
        return;
      }
      case Pending::PortalLink: {
        // The clicked cell becomes the selection before the link is completed. A cell without a
        // room leaves the operation pending for another click.
        m.SetSelection(x, y, z, nullptr);
        if (m.SelElement && m.SelElement->IsRoomLike()) {
          pending_ = Pending::None;
          map_.Zones().CompletePortalLink();
          ClearPrompt();
        }
        Repaint();
        return;
      }
      case Pending::None:
        break;
    }
    switch (tool_) {
      case Tool::Select:
        m.SetSelection(x, y, z, nullptr);
        ShowRoomData();
        break;
      case Tool::DeleteIcon:
        if (TMapIcon* e = m.FindRoomAt(x, y, z)) {
          // Passes the unexplored room where DeleteLink passes null; that argument is the only
          // difference between the two tools.
          m.DeleteElement(e, m.UnexploredRoom(), true);
          m.Modified = true;
        }
        break;
      case Tool::DeleteLink:
        if (TMapIcon* e = m.FindRoomAt(x, y, z)) {
          m.DeleteElement(e, nullptr, true);
          m.Modified = true;
        }
        break;
      case Tool::AddRoom:
        m.PlaceDir(x, y, z, 256);
        m.Modified = true;
        break;
      case Tool::AddLine:
        m.PlaceDir(x, y, z, -1);
        m.Modified = true;
        break;
    }
    // A tool serves one click and falls back to Select, unless Shift is held to use it again.
    if (tool_ != Tool::Select && !(modifiers & Qt::ShiftModifier)) SetTool(Tool::Select);
    Refresh();
  } else if (button == Qt::RightButton) {
    if (pending_ == Pending::LinkEdit) {
      // A right click while a link is being set removes the exit instead of choosing a target.
      if (TRoom* room = SelectedRoom()) room->SetExit(linkDir_, nullptr);
      m.Modified = true;
      pending_ = Pending::None;
      ClearPrompt();
      Repaint();
      return;
    }
    if (pending_ == Pending::TeleportSet) {
      pending_ = Pending::None;
      if (map_.Zones().CurrentZone() != teleZone_) map_.Zones().SwitchZone(teleZone_, teleRoom_);
      if (TRoom* origin = m.RoomByNumber(teleRoom_)) {
        // Writes 0 for both zone and room. Zones are numbered from 1, so the teleport keeps its
        // name but leads to no zone in the list.
        origin->SetTeleportZone(teleRow_, 0);
        origin->SetTeleportRoom(teleRow_, 0);
        m.Modified = true;
      }
      m.SelectElement(teleRoom_);
      ClearPrompt();
      Repaint();
      return;
    }
    // The mapper's parse state is dropped before the location is moved by hand, so that what it
    // had gathered for the old place is not carried over.
    map_.Mapper().ResetParse();
    m.SetLocation(x, y, z, nullptr);
    ShowRoomData();
    Refresh();
  }
}

// The first press of the double click has already gone through CellPressed. Only a cell with a
// room starts a walk, but the input line gets the focus back in either case.
void TMapWin::CellDoubleClicked(int x, int y) {
  TMap& m = map_.Map();
  TMapIcon* e = m.FindRoomAt(x, y, m.SelZ);
  if (e && e->IsRoomLike()) map_.WalkToCell(x, y, m.SelZ);
  FocusInput();
}

// --- Editing ---

int TMapWin::Ask(const std::string& question) {
  return map_.Ask(question, true);
}

void TMapWin::MoveRoom(int direction) {
  if (MoveSelection(map_.Map(), direction, [this](const std::string& q) { return Ask(q); })) {
    // A vertical move ends on another level, so the level text and the room fields are filled
    // again even if the data panel is closed, when Refresh would skip them.
    if (direction == kDirUp || direction == kDirDown) ShowRoomData();
    Refresh();
  } else {
    Repaint();
  }
}

void TMapWin::RenumberLevel() {
  TMap& m = map_.Map();
  const std::optional<std::string> answer =
      Prompt("Re-number levels", "New value for current level: ", std::to_string(m.SelZ));
  if (!answer) return;
  char* end = nullptr;
  const long value = std::strtol(answer->c_str(), &end, 10);
  // strtol leaves end at the start when it finds no number, so such an answer changes nothing.
  if (end == answer->c_str()) return;
  // The map expects a shift and not the new number: on level 2 the answer 5 gives 3.
  m.RenumberLevel(0, 0, static_cast<int>(value) - m.SelZ);
  m.Modified = true;
  ShowRoomData();
  Refresh();
}

void TMapWin::RecomputeMap() {
  map_.Map().RecomputeMap();
  Refresh();
}

void TMapWin::SetLocationHere() {
  TMap& m = map_.Map();
  // Makes the selected cell the current location, then resets the parse so that the mapper starts
  // afresh from there.
  m.SetLocation(m.SelX, m.SelY, m.SelZ, m.SelElement);
  map_.Mapper().ResetParse();
  Refresh();
}

// The common path for edits of the room fields: it applies the change to the selected room and
// marks the map modified. During a fill it returns at once; otherwise merely showing a room would
// write the widgets' values into it and mark the map as changed. Pass true for repaint when the
// field shows on the map.
void TMapWin::RoomEdited(const std::function<void(TRoom&)>& edit, bool repaint) {
  if (filling_) return;
  TRoom* room = SelectedRoom();
  if (!room) return;
  edit(*room);
  map_.Map().Modified = true;
  if (repaint) Repaint();
}

// --- Dialogs ---

void TMapWin::OpenPreferences() {
  Automapper& automapper = map_.Mapper();
  TMapPref dialog(map_.Map(), map_.Zones().Master(), automapper.EchoRooms, map_.Session().Prefs(),
                  this);
  // A cancelled dialog leaves before the master map is marked modified.
  if (!RunDialog(dialog)) return;
  map_.Zones().MasterModified = true;
  const MasterMap& master = map_.Zones().Master();
  // The dialog may have switched the bars and changed the colours, so the bars, the layout, the
  // panel and the whole view are brought up to date.
  ShowBars(master.ToolBar, master.ViewPanel);
  ApplyLayout();
  ShowRoomData();
  view_->update();
  Refresh();
}

void TMapWin::OpenZoneList() {
  auto [result, zone] = RunZoneDialog(true);
  // Choosing the zone already shown does not switch again. The zone box is filled anew after any
  // result, cancelling included.
  if (result == ZoneDialogResult::Ok && zone > 0 && zone != map_.Zones().CurrentZone())
    map_.Zones().SwitchZone(zone, -1);
  else if (result == ZoneDialogResult::NewZone)
    map_.Zones().NewZone();
  FillZoneBox();
}

void TMapWin::CreatePortal() {
  ZoneController& z = map_.Zones();
  TMap& m = map_.Map();
  // SelectedRoom also returns portals, so they are refused here explicitly: a portal cannot be the
  // start of another one.
  if (!SelectedRoom() || SelectedRoom()->IsPortal()) {
    Message("Select the room the portal leaves from first");
    return;
  }
  auto [result, zone] = RunZoneDialog(false);
  switch (result) {
    case ZoneDialogResult::Ok:
      if (zone <= 0) return;
      // Has to come before the switch, while the room the portal leaves from is still selected and
      // its zone is still shown. CellPressed completes the link when a room is clicked.
      z.BeginPortalLink();
      z.SwitchZone(zone, -1);
      pending_ = Pending::PortalLink;
      SetPrompt("Click on the room to link to, or click the cancel button");
      break;
    case ZoneDialogResult::NewZone:
      z.BeginPortalLink();
      if (!z.NewZone()) {
        z.CancelPortalLink();
        return;
      }
      // In a new zone there is nothing to choose from, so its current location is selected as the
      // target and the link is completed at once, without a prompt.
      m.SetSelection(m.LocX, m.LocY, m.LocZ, m.LocElement);
      z.CompletePortalLink();
      break;
    case ZoneDialogResult::LinkMapFile:
    case ZoneDialogResult::LinkTemplate:
      z.BeginPortalLink();
      // One path serves both a map file and a template; the flag and the title tell them apart. If
      // loading fails, the link is cancelled and nothing stays pending.
      if (!z.LoadZone(result == ZoneDialogResult::LinkTemplate,
                      result == ZoneDialogResult::LinkTemplate ? "Select Template to Open"
                                                               : "Select Map to Open")) {
        z.CancelPortalLink();
        return;
      }
      pending_ = Pending::PortalLink;
      SetPrompt("Click on the room to link to, or click the cancel button");
      break;
    case ZoneDialogResult::Cancel:
      return;
  }
  FillZoneBox();
  Refresh();
}

void TMapWin::BeginTeleportSet() {
  TRoom* room = SelectedRoom();
  if (!room || teleSelected_ < 0 || teleSelected_ >= room->TeleportCount()) return;
  // Zone, room number and teleport index are noted here, because the user may switch zones before
  // clicking the target. CellPressed and CancelOperation use them to find the way back.
  teleZone_ = map_.Zones().CurrentZone();
  teleRoom_ = TMap::ElementIndex(room);
  teleRow_ = teleSelected_;
  pending_ = Pending::TeleportSet;
  SetPrompt("Click on the room to link to");
}

void TMapWin::NewMasterMap() {
  ZoneController& z = map_.Zones();
  const std::optional<std::string> file =
      OpenFile("Open zone map", z.MapsFolder(), "Map Files|*.map");
  // Both questions are asked before anything is touched, so cancelling either one leaves the
  // present map and zones as they are.
  if (!file) return;
  const std::optional<std::string> name = Prompt("New Zone", "Name of zone", "");
  if (!name) return;
  MasterMap& master = z.Master();
  TMap& m = map_.Map();
  // Loading replaces the map in memory, so unsaved changes are written out first.
  if (m.Modified) z.SaveZone();
  std::filesystem::path path = *file;
  if (path.is_relative()) path = z.MapsFolder() / path;
  try {
    if (!m.LoadMapFile(path)) m.MapName = path.filename().string();
  } catch (const MapFileError& error) {
    // Leaving here keeps the zone list of the master map, which is replaced only after the file
    // has been read.
    Message(error.what());
    return;
  }
  std::string stored = path.string();
  std::error_code ec;
  const std::filesystem::path rel = std::filesystem::relative(path, z.MapsFolder(), ec);
  // A file below the maps folder is stored relative to it: a/b.map under the folder is kept as
  // "a/b.map". A relative path that starts with ".." lies outside, and then, or when no relative
  // path can be formed, the full path is kept.
  if (!ec && !rel.empty() && *rel.begin() != "..") stored = rel.string();
  master.Zones.clear();
  master.AddZone(*name, stored);
  // The list was just cleared, so the zone added above is number 1, both the current one and the
  // one to start in.
  master.CurrentZone = 1;
  master.StartZone = 1;
  master.StartLoc = true;
  m.MapName = stored;
  z.MasterModified = true;
  // Moves still waiting were meant for the previous map and have no meaning in this one.
  map_.Mapper().DropPendingMoves();
  FillZoneBox();
  ShowRoomData();
  Refresh();
}

// --- Showing ---

void TMapWin::ShowRoomData() {
  TMap& m = map_.Map();
  // Set for the whole fill, because the spin boxes, check boxes and text editors below signal a
  // change when they are set. Without it RoomEdited would write half of the new room's fields back
  // while the rest still showed the old room.
  filling_ = true;
  levelText_->setText(QString::number(m.SelZ));
  TMapIcon* e = m.SelElement;
  // A line cell shows the direction graphic on page 1, and anything else the room tabs on page 0.
  // With no room selected the fields are emptied and the numbers go to their lowest values.
  if (e && e->IsDir()) {
    dataPage_->setCurrentIndex(1);
    const auto* d = static_cast<const TDir*>(e);
    dirGraph_->SetLineCol(m.Display.LineColor);
    dirGraph_->SetBackground(m.Display.Background);
    dirGraph_->SetDir(d->Lines);
    m.LastLines = d->Lines;
    if (pending_ == Pending::None && statBtnPanel_->isHidden()) statText_->clear();
  } else {
    dataPage_->setCurrentIndex(0);
    TRoom* room = SelectedRoom();
    roomName_->setText(room ? Q(room->Name) : QString());
    roomId_->setText(room ? Q(room->ShortName) : QString());
    roomCom_->setText(room ? Q(room->EnterCom) : QString());
    roomNumber_->setText(room ? QString::number(TMap::ElementIndex(room)) : QString());
    roomDesc_->setPlainText(room ? Q(room->Desc).replace(QStringLiteral("\r\n"), "\n") : QString());
    roomNotes_->setPlainText(room ? Q(room->Notes).replace(QStringLiteral("\r\n"), "\n")
                                  : QString());
    cost_->setValue(room ? room->Cost : 1);
    numMob_->setValue(room ? room->MobCount : 0);
    numObj_->setValue(room ? room->ObjCount : 0);
    roomTemp_->setChecked(room && room->Reload);
    enterRoom_->setChecked(room && room->IsCrossed());
    const int type = room ? room->GetRoomType() : TRoom::kNormal;
    // A type outside 0 to 3 has no button and is shown as the first one, Normal.
    types_[type >= 0 && type < 4 ? type : 0]->setChecked(true);
    const MasterMap& master = map_.Zones().Master();
    for (int d = 0; d < kExitCount; ++d) {
      const TRoom* t = room ? room->Exits[d] : nullptr;
      QString caption, hint;
      // The shared unexplored room is tested first, because it would otherwise count as an
      // ordinary exit and show its number. The captions are "?" for unexplored, "*" for a portal,
      // the number of the target room, or nothing when there is no exit.
      if (t == m.UnexploredRoom()) {
        caption = QStringLiteral("?");
      } else if (t && t->IsPortal()) {
        const auto* p = static_cast<const TExit*>(t);
        caption = QStringLiteral("*");
        // The portal's zone may be absent from the master map, and only an existing one is asked
        // for its name.
        hint = master.Zone(p->ZoneNum)
                   ? QStringLiteral("Portal to ") + Q(master.ZoneName(p->ZoneNum)) +
                         QStringLiteral(" ") + QString::number(p->ZoneRoom)
                   : QStringLiteral("<undefined> Portal");
      } else if (t) {
        caption = QString::number(TMap::ElementIndex(t));
        hint = Q(t->Name);
      }
      links_[d]->setText(caption);
      links_[d]->setToolTip(hint);
    }
    // A prompt has priority over the room name, so the status line is left alone while one is
    // shown.
    if (room && pending_ == Pending::None && statBtnPanel_->isHidden())
      statText_->setText(QStringLiteral(" ") + Q(room->Name));
    FillPortalGrid(room);
  }
  filling_ = false;
}

void TMapWin::FillPortalGrid(TRoom* room) {
  // Called both from within ShowRoomData and alone after a teleport edit. Restoring the earlier
  // value, instead of clearing the flag, keeps it set for the rest of an outer fill.
  const bool wasFilling = filling_;
  filling_ = true;
  const MasterMap& master = map_.Zones().Master();
  const int count = room ? room->TeleportCount() : 0;
  exitGrid_->setRowCount(count + 2);
  exitGrid_->setVerticalHeaderLabels({});
  for (int i = 0; i < count; ++i) {
    // Teleport i goes to row i + 1, and the handlers of the grid subtract the 1 again.
    exitGrid_->setItem(i + 1, 0, new QTableWidgetItem(Q(room->GetTeleportName(i))));
    const int zone = room->GetTeleportZone(i);
    const QString link = master.Zone(zone) ? Q(master.ZoneName(zone)) + QStringLiteral(" ") +
                                                 QString::number(room->GetTeleportRoom(i))
                                           : QStringLiteral("?");
    exitGrid_->setItem(i + 1, 1, new QTableWidgetItem(link));
  }
  // Filling keeps the chosen teleport current. filling_ is still set, so the grid's handler does
  // not take this for a new choice.
  if (teleSelected_ >= 0 && teleSelected_ < count) exitGrid_->setCurrentCell(teleSelected_ + 1, 0);
  filling_ = wasFilling;
}

void TMapWin::FillRoomBox() {
  // Lists the rooms that have a short name and then the portals whose zone exists, written like "[
  // Forest 12 ]". Empty slots in both tables are skipped. The entry's text is all that
  // ChooseRoomBoxEntry passes on, so a change of this format affects the walk as well.
  roomBox_->clear();
  TMap& m = map_.Map();
  for (const auto& r : m.Rooms())
    if (r && !r->ShortName.empty()) roomBox_->addItem(Q(r->ShortName));
  const MasterMap& master = map_.Zones().Master();
  for (const auto& p : m.Portals())
    if (p && master.Zone(p->ZoneNum))
      roomBox_->addItem(QStringLiteral("[ ") + Q(master.ZoneName(p->ZoneNum)) +
                        QStringLiteral(" ") + QString::number(p->ZoneRoom) + QStringLiteral(" ]"));
}

void TMapWin::ChooseRoomBoxEntry(const QString& text) {
  map_.WalkToRoom(S(text));
  FocusInput();
}

void TMapWin::FillZoneBox() {
  zoneBox_->clear();
  const MasterMap& master = map_.Zones().Master();
  // Slots are numbered from 1 and may be empty. With slots 1 and 3 in use, zone 3 is entry 1 of
  // the box, so the number is stored with the entry and looked up by findData.
  for (int n = 1; n <= master.SlotCount(); ++n)
    if (master.Zone(n)) zoneBox_->addItem(Q(master.ZoneName(n)), n);
  zoneBox_->setCurrentIndex(zoneBox_->findData(master.CurrentZone));
  FillRoomBox();
}

QString TMapWin::StatusText() const {
  return statText_->text();
}

void TMapWin::SetKeepOnTop(bool on) {
  if (ini_) ini_->WriteString("Settings", "MapTop", on ? "1" : "0");
  const bool visible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, on);
  // Qt hides a window when its flags change, so one that was visible has to be shown again.
  if (visible) show();
}

void TMapWin::ScrollToSelection() {
  TMap& m = map_.Map();
  const MapGeometry g = MapGeometry::Of(m);
  const QSize client = scroll_->viewport()->size();
  scroll_->horizontalScrollBar()->setValue(
      ScrollPosition(m.SelX - m.MinX + m.MarginX, g.cell, client.width()));
  scroll_->verticalScrollBar()->setValue(
      ScrollPosition(m.SelY - m.MinY + m.MarginY, g.cell, client.height()));
  Repaint();
}

void TMapWin::Repaint() {
  view_->RepaintCurrent();
  view_->update();
}

// Changes the scale by the given steps, not below 0, and brings the room width, the control's size
// and the scroll position in line. The width is a whole division: scale 15 gives 1 and 16 gives 2.
// DefaultZoom and FitToWindow set the scale themselves and call this with 0 for the rest.
void TMapWin::ZoomBy(int steps) {
  TMap& m = map_.Map();
  m.Display.Scale = static_cast<std::int16_t>(std::max(0, m.Display.Scale + steps));
  m.Display.RoomWidth = static_cast<std::int16_t>(m.Display.Scale / 8);
  view_->SetScale(m.Display.Scale, scroll_->viewport()->size());
  ScrollToSelection();
}

void TMapWin::DefaultZoom() {
  TMap& m = map_.Map();
  m.Display.Scale = 10;
  ZoomBy(0);
}

void TMapWin::FitToWindow() {
  TMap& m = map_.Map();
  const QSize client = scroll_->viewport()->size();
  m.Display.Scale = static_cast<std::int16_t>(FitScale(m, client.width(), client.height()));
  ZoomBy(0);
}

// Selects the current location, which also brings back its level when another one was being
// viewed, and then scrolls to it.
void TMapWin::Center() {
  TMap& m = map_.Map();
  m.SetSelection(m.LocX, m.LocY, m.LocZ, m.LocElement);
  ShowRoomData();
  ScrollToSelection();
}

void TMapWin::ChangeLevel(int dz) {
  TMap& m = map_.Map();
  // Keeps the column and row and moves only the level, so the same spot stays in view above or
  // below.
  m.SetSelection(m.SelX, m.SelY, m.SelZ + dz, nullptr);
  ShowRoomData();
  view_->update();
  ScrollToSelection();
}

void TMapWin::Refresh() {
  TMap& m = map_.Map();
  // The control gets its new size first, since the scrolling below works within the size it has at
  // that moment.
  view_->SetScale(m.Display.Scale, scroll_->viewport()->size());
  const MapGeometry g = MapGeometry::Of(m);
  const MapRect loc = g.CellRect(m.LocX, m.LocY);
  // Scrolls to the middle of the location's cell with a margin of a third of the viewport, so the
  // map moves only when the location comes near an edge.
  scroll_->ensureVisible((loc.left + loc.right) / 2, (loc.top + loc.bottom) / 2,
                         scroll_->viewport()->width() / 3, scroll_->viewport()->height() / 3);
  levelText_->setText(QString::number(m.SelZ));
  if (pending_ == Pending::None && statBtnPanel_->isHidden()) {
    // The level is on the zone panel; the status line names the room.
    const TMapIcon* here = m.LocElement;
    statText_->setText(here && here->IsRoomLike()
                           ? QStringLiteral(" ") + Q(static_cast<const TRoom*>(here)->Name)
                           : QString());
  }
  // Only an open panel is filled again, and not while a fill is already running.
  if (dataShown_ && !filling_) ShowRoomData();
  Repaint();
}

// Empty for a free cell and for a line cell, which makes eventFilter hide the tip. A portal names
// its zone and room; a room gives its short name, or its full name when it has none.
QString TMapWin::HintAt(int x, int y) const {
  const TMap& m = map_.Map();
  const TMapIcon* e = m.FindRoomAt(x, y, m.SelZ);
  if (!e || !e->IsRoomLike()) return {};
  if (e->IsPortal()) {
    const auto* p = static_cast<const TExit*>(e);
    return QStringLiteral("Portal to ") + Q(map_.Zones().ZoneName(p->ZoneNum)) +
           QStringLiteral(" ") + QString::number(p->ZoneRoom);
  }
  const auto* r = static_cast<const TRoom*>(e);
  return Q(r->ShortName.empty() ? r->Name : r->ShortName);
}

bool TMapWin::eventFilter(QObject* watched, QEvent* event) {
  if (watched == zoneBox_->lineEdit() && event->type() == QEvent::MouseButtonDblClick) {
    OpenZoneList();
    // Stops the double click here, so the line edit does not also select a word. The tool tip
    // branch returns true as well, because the tip has been dealt with.
    return true;
  }
  if (watched == view_ && event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const auto [x, y] = view_->CellAtPoint(help->pos());
    const QString hint = HintAt(x, y);
    if (hint.isEmpty()) {
      QToolTip::hideText();
    } else {
      // Below the mouse, and asked again once the mouse leaves a small square.
      const QRect around(help->pos() - QPoint(4, 4), QSize(9, 9));
      QToolTip::showText(help->globalPos() + QPoint(0, 20), hint, view_, around);
    }
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// The size of the map control depends on the viewport, so each change of the window's size has to
// compute it again.
void TMapWin::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Refresh();
}

void TMapWin::closeEvent(QCloseEvent* event) {
  // Closing hides the window and turns the mapper off; the map stays.
  map_.Session().Prefs().MapperOn = false;
  if (OnHidden) OnHidden();
  event->accept();
}

// --- MapUi ---

std::optional<std::string> TMapWin::Prompt(const std::string& caption, const std::string& label,
                                           const std::string& text) {
  PromptServices* prompts = map_.Session().Services().prompts;
  // Without prompt services the answer is the same as for a cancelled prompt, so callers need only
  // one test.
  if (!prompts) return std::nullopt;
  return prompts->PromptString(caption, label, text, 0);
}

std::optional<std::string> TMapWin::OpenFile(const std::string& title,
                                             const std::filesystem::path& folder,
                                             const std::string& filter) {
  return RunFileDialog(false, title, folder, filter);
}

std::optional<std::string> TMapWin::SaveFile(const std::string& title,
                                             const std::filesystem::path& folder,
                                             const std::string& filter) {
  return RunFileDialog(true, title, folder, filter);
}

void TMapWin::ShowHelpTopic(const std::string& topic) {
  // The help services may be missing; the status line then says so instead.
  if (HelpServices* help = map_.Session().Services().help)
    help->ShowTopic(topic);
  else
    Message("Help on " + topic + ": not available yet");
}

void TMapWin::Message(const std::string& text) {
  // The session window shows the message too.
  statText_->setText(QStringLiteral(" ") + Q(text));
}

// Shows the text just as given, without the leading space that Message puts in front.
void TMapWin::StatusText(const std::string& text) {
  statText_->setText(Q(text));
}

void TMapWin::ZonesChanged() {
  FillZoneBox();
}

void TMapWin::ZoneShown() {
  // During a pending operation the panel is not filled from here; Refresh still does so if it is
  // open.
  if (pending_ == Pending::None) ShowRoomData();
  Refresh();
}

void TMapWin::FocusInput() {
  if (OnFocusInput) OnFocusInput();
}

}  // namespace tessel
