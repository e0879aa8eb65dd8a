/*
 * Builds a tabbed dialog that edits a MapPrefs model and writes it back when OK is pressed. The
 * constructor loads the model, builds the pages with empty widgets and then has FillFromModel put
 * the model's values into them. Colour choices, the order lists and pattern edits change the model
 * at once, while the remaining fields stay in their widgets until TakeFields collects them. accept
 * runs TakeFields and then Apply, so a cancelled dialog applies nothing. The filling_ flag
 * separates the dialog's own filling of widgets from edits by the user.
 */
#include "mapper/view/map_prefs_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDrag>
#include <QDropEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/pref_data.h"
#include "mapper/view/map_view.h"
#include "platform/cp1252.h"

namespace tessel {

// A colour panel: shows its colour, a click asks for another.
class MapColorPanel : public QFrame {
 public:
  explicit MapColorPanel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setMinimumSize(40, 18);
    // The colour is painted through the palette's Window role, and a child widget paints that role
    // itself only when its background is auto-filled.
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
  }
  void SetColor(std::uint32_t value) {
    // Starts from the panel's present palette so that only the Window role changes and the frame
    // keeps its colours.
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(value));
    setPalette(p);
  }
  // May be left empty, in which case a click does nothing. MakeColorsPage sets it to open the
  // colour chooser for the panel's tag.
  std::function<void()> OnClicked;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && OnClicked) OnClicked();
  }
};

// An order list: steps dragged from the item panels are inserted at the row
// under the drop point (below the last row appends).
class MapOrderList : public QListWidget {
 public:
  explicit MapOrderList(QWidget* parent) : QListWidget(parent) {
    setAcceptDrops(true);
    // Rows cannot be dragged out of the list or around inside it; the Up and Down buttons of the
    // page reorder them.
    setDragDropMode(QAbstractItemView::DropOnly);
    // The insertion row is computed in dropEvent from the pointer, so Qt's own indicator, which
    // follows the item view's drop logic, would not belong to it.
    setDropIndicatorShown(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
  }
  // Receives the step number carried by the drag and the index to insert at, from 0 up to and
  // including count().
  std::function<void(int kind, int row)> OnDropped;

 protected:
  // Accepts by mime type alone and leaves out the base class handler, so the item view's own drag
  // format plays no part here.
  void dragEnterEvent(QDragEnterEvent* event) override {
    if (event->mimeData()->hasFormat(TMapPref::StepMimeType())) event->acceptProposedAction();
  }
  void dragMoveEvent(QDragMoveEvent* event) override {
    if (event->mimeData()->hasFormat(TMapPref::StepMimeType())) event->acceptProposedAction();
  }
  // Turns the drop point into a row: the y in the viewport plus the scroll offset is the y in the
  // whole list, and dividing by the row height gives the index. With rows of 20 pixels and no
  // scrolling, y 50 gives row 2. In a list of three rows y 90 gives 4, which is cut to 3 and so
  // appends.
  void dropEvent(QDropEvent* event) override {
    if (!event->mimeData()->hasFormat(TMapPref::StepMimeType())) return;
    const int kind = event->mimeData()->data(TMapPref::StepMimeType()).toInt();
    // Takes row 0 as the height of all rows. An empty list has no row to measure and uses the font
    // height, and the floor of 1 keeps the division below from dividing by zero.
    const int itemHeight = std::max(1, count() > 0 ? sizeHintForRow(0) : fontMetrics().height());
    const int y = static_cast<int>(event->position().y()) + verticalOffset();
    const int row = std::min(std::max(0, y / itemHeight), count());
    event->acceptProposedAction();
    if (OnDropped) OnDropped(kind, row);
  }
};

namespace {

// An item panel that can be dragged onto an order list.
class StepPanel : public QLabel {
 public:
  // The kind is what the drag carries. MakeParsePage hands out 1 to 5, in the order of its step
  // texts.
  StepPanel(const QString& text, int kind, QWidget* parent) : QLabel(text, parent), kind_(kind) {
    // A raised tile in the button colour, so it reads as something to pick up.
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setMargin(2);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setCursor(Qt::OpenHandCursor);
    setToolTip(QStringLiteral("Drag onto the list to add this line"));
  }

 protected:
  // The drag begins on the press itself, without waiting for the mouse to move. exec does not
  // return until the drag has ended, so the list's dropEvent and its OnDropped run inside this
  // call.
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    auto* data = new QMimeData;
    data->setData(TMapPref::StepMimeType(), QByteArray::number(kind_));
    // The drag takes ownership of the mime data, and Qt deletes the drag object once it has
    // finished, so nothing is freed here.
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
  }

 private:
  int kind_;
};

// Tab titles by profile number: 0 is full, 1 is brief and 2 is look. The same index picks the slot
// in each of the dialog's per-profile arrays, and the ampersand marks the shortcut letter.
const char* const kProfileNames[kParseProfiles] = {"&Full Parsing", "&Brief Parsing",
                                                   "&Look Parsing"};

}  // namespace

// The tiles write this type and the order lists test for it, so both sides must take it from here
// to recognise each other.
const char* TMapPref::StepMimeType() {
  return "application/x-tessel-map-step";
}

// Keeps references to the map, the master map, the echo flag and the settings rather than copies.
// They must outlive the dialog, because accept writes through them.
TMapPref::TMapPref(TMap& map, MasterMap& master, bool& echoRooms, PrefData& settings,
                   QWidget* parent)
    : QDialog(parent), map_(map), master_(master), echoRooms_(echoRooms), settings_(settings) {
  setWindowTitle(QStringLiteral("Map Preferences"));
  setObjectName(QStringLiteral("MapPref"));
  ChooseColor = [this](std::uint32_t value) -> std::optional<std::uint32_t> {
    // A cancelled colour dialog returns an invalid colour, which becomes an empty result and
    // leaves the panel as it is.
    const QColor c = QColorDialog::getColor(ToQColor(value), this);
    if (!c.isValid()) return std::nullopt;
    // Packs the colour with red in the low byte, the reverse of ToQColor: red 255, green 128 and
    // blue 0 give 0x0080FF.
    return static_cast<std::uint32_t>(c.red() | (c.green() << 8) | (c.blue() << 16));
  };
  // Loading comes before FillFromModel, which reads the model. FillFromModel in turn has to wait
  // until all pages exist, since it dereferences widgets from each of them.
  model_.Load(map_, master_, echoRooms_, settings_);

  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  // Six pages: the dialog is made wide enough to show every tab.
  pages_->setUsesScrollButtons(false);
  pages_->addTab(MakeGeneralPage(), QStringLiteral("&General"));
  pages_->addTab(MakeColorsPage(), QStringLiteral("&Colors"));
  pages_->addTab(MakeStringsPage(), QStringLiteral("&Strings"));
  for (int p = 0; p < kParseProfiles; ++p)
    pages_->addTab(MakeParsePage(p), QString::fromLatin1(kProfileNames[p]));
  layout->addWidget(pages_);
  auto* buttons =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  FillFromModel();
}

QWidget* TMapPref::MakeGeneralPage() {
  // The page is created without a parent; addTab in the constructor gives it to the tab widget,
  // which then owns it. The other page builders work the same way.
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto box = [&](const char* name, const char* text) {
    auto* b = new QCheckBox(QString::fromLatin1(text), page);
    b->setObjectName(QString::fromLatin1(name));
    v->addWidget(b);
    return b;
  };
  startLoc_ = box("StartLoc", "Teleport to Start location when map is loaded");
  confirmRoom_ = box("ConfirmRoom", "Confirm entry to \"Do not enter\" rooms");
  doToolBar_ = box("DoToolBar", "Display upper tool bar");
  doViewBar_ = box("DoViewBar", "Display right view panel");
  echoRoomsBox_ = box("EchoRooms", "Echo room data when using map offline");
  v->addStretch();
  return page;
}

QWidget* TMapPref::MakeColorsPage() {
  // Both tables are indexed by the colour's tag, the same index as in the model's Colors and in
  // colors_, so the three must keep one order.
  static const char* const names[MapPrefs::kColorCount] = {
      "BackC", "RoomC", "LineC", "CurrentC", "WaterC", "FlyC", "TrapC", "MobC", "ObjC"};
  static const char* const labels[MapPrefs::kColorCount] = {
      "Background Color:", "Room Color:", "Line Color:", "Current Room Color:", "Water Color:",
      "Fly Color:",        "Trap Color:", "MOB Color:",  "Object Color:"};
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  for (int tag = 0; tag < MapPrefs::kColorCount; ++tag) {
    auto* label = new QLabel(QString::fromLatin1(labels[tag]), page);
    auto* panel = new MapColorPanel(page);
    panel->setObjectName(QString::fromLatin1(names[tag]));
    // Drops the colon at the end, so that "Room Color:" is announced as "Room Color".
    panel->setAccessibleName(QString::fromLatin1(labels[tag]).chopped(1));
    panel->setToolTip(QStringLiteral("Click to choose the colour"));
    label->setBuddy(panel);
    // The tag is captured by value because the loop variable is long gone when the click arrives.
    panel->OnClicked = [this, tag] { ColorClicked(tag); };
    colors_[tag] = panel;
    // Fills five rows and then goes on in a second pair of columns: tag 7 gets row 2, with its
    // label in column 2 and its panel in column 3.
    const int row = tag % 5, col = (tag / 5) * 2;
    grid->addWidget(label, row, col);
    grid->addWidget(panel, row, col + 1);
  }
  // Row 5 is the first one below the panels. It takes the spare height, so the panels stay
  // together at the top.
  grid->setRowStretch(5, 1);
  return page;
}

QWidget* TMapPref::MakeStringsPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  // Only the column is set up here; FillFromModel sets the row count and the items from the model.
  blocked_ = new QTableWidget(page);
  blocked_->setObjectName(QStringLiteral("Blocked"));
  blocked_->setColumnCount(1);
  blocked_->setHorizontalHeaderLabels({QStringLiteral("Can't go that direction")});
  blocked_->horizontalHeader()->setStretchLastSection(true);
  blocked_->setAccessibleName(QStringLiteral("Can't go that direction"));
  v->addWidget(blocked_, 1);
  auto* form = new QFormLayout;
  roomDark_ = new QLineEdit(page);
  roomDark_->setObjectName(QStringLiteral("RoomDark"));
  lookCmd_ = new QLineEdit(page);
  lookCmd_->setObjectName(QStringLiteral("LookCmd"));
  form->addRow(QStringLiteral("Room is dark:"), roomDark_);
  form->addRow(QStringLiteral("LOOK command:"), lookCmd_);
  v->addLayout(form);
  return page;
}

// Runs once for each profile and fills slot [profile] of the per-profile arrays. The handlers
// capture the profile by value, so each page edits its own order only.
QWidget* TMapPref::MakeParsePage(int profile) {
  static const char* const orderNames[kParseProfiles] = {"ParseOrder", "BriefParse", "LookParse"};
  static const char* const roomNames[kParseProfiles] = {"RoomP", "RoomPb", "RoomPl"};
  static const char* const exitNames[kParseProfiles] = {"ExitP", "ExitPb", "ExitPl"};
  static const char* const typeNames[kParseProfiles] = {"ExitType", "ExitTypeb", "ExitTypel"};
  static const char* const promptNames[kParseProfiles] = {"ExitPrp", "ExitPrb", "ExitPrl"};
  // The position plus one is the step's kind: "  Blank line" at index 3 is dragged as kind 4.
  // Changing the order here would change what a drop means to the model.
  static const char* const steps[5] = {"  Room name", "  Room description", "  Room exits",
                                       "  Blank line", "  Skip line"};
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;
  auto* list = new MapOrderList(page);
  list->setObjectName(QString::fromLatin1(orderNames[profile]));
  list->setAccessibleName(QStringLiteral("Parse order"));
  list->setToolTip(QStringLiteral("The lines of a room, in the order the game sends them"));
  orders_[profile] = list;
  // TakeFields goes first so that the model holds what the widgets show before it adds the step.
  // When the model accepts the drop, the list is rebuilt with the new row selected. The row fits
  // an unsigned index because dropEvent cuts it off at 0.
  list->OnDropped = [this, profile](int kind, int row) {
    TakeFields();
    if (model_.Drop(profile, kind, static_cast<std::size_t>(row))) FillOrder(profile, row);
  };
  top->addWidget(list, 1);
  auto* panels = new QVBoxLayout;
  for (int kind = 1; kind <= 5; ++kind)
    panels->addWidget(new StepPanel(QString::fromLatin1(steps[kind - 1]), kind, page));
  // The buttons stand under the tiles, so the order list keeps most of the width.
  auto* moves = new QVBoxLayout;
  auto button = [&](const char* text, const char* tip) {
    auto* b = new QPushButton(QString::fromLatin1(text), page);
    b->setToolTip(QString::fromLatin1(tip));
    moves->addWidget(b);
    return b;
  };
  QPushButton* up = button("Up", "Move the selected line up");
  QPushButton* down = button("Down", "Move the selected line down");
  QPushButton* del = button("Delete", "Delete the selected line");
  // The model returns the row to select after the move, and FillOrder shows it. With nothing
  // selected currentRow is -1, which is passed on as it is.
  connect(up, &QPushButton::clicked, this, [this, profile] {
    FillOrder(profile, model_.MoveUp(profile, orders_[profile]->currentRow()));
  });
  connect(down, &QPushButton::clicked, this, [this, profile] {
    FillOrder(profile, model_.MoveDown(profile, orders_[profile]->currentRow()));
  });
  connect(del, &QPushButton::clicked, this, [this, profile] {
    FillOrder(profile, model_.Delete(profile, orders_[profile]->currentRow()));
  });
  panels->addLayout(moves);
  panels->addStretch();
  top->addLayout(panels);
  v->addLayout(top, 1);

  auto* form = new QFormLayout;
  roomP_[profile] = new QLineEdit(page);
  roomP_[profile]->setObjectName(QString::fromLatin1(roomNames[profile]));
  exitP_[profile] = new QLineEdit(page);
  exitP_[profile]->setObjectName(QString::fromLatin1(exitNames[profile]));
  form->addRow(QStringLiteral("&Room pattern:"), roomP_[profile]);
  form->addRow(QStringLiteral("E&xit pattern:"), exitP_[profile]);
  v->addLayout(form);
  auto* type = new QGroupBox(QStringLiteral("Exit type"), page);
  type->setObjectName(QString::fromLatin1(typeNames[profile]));
  auto* th = new QHBoxLayout(type);
  // Radio buttons with the same parent exclude each other, so both are children of the group box.
  wholeWords_[profile] = new QRadioButton(QStringLiteral("Whole words"), type);
  singleChars_[profile] = new QRadioButton(QStringLiteral("Single characters"), type);
  th->addWidget(wholeWords_[profile]);
  th->addWidget(singleChars_[profile]);
  v->addWidget(type);
  exitPr_[profile] = new QCheckBox(QStringLiteral("Exit in Prompt"), page);
  exitPr_[profile]->setObjectName(QString::fromLatin1(promptNames[profile]));
  v->addWidget(exitPr_[profile]);
  // Only the look profile has this box, which is why useFull_ is a single pointer and not an
  // array.
  if (profile == 2) {
    useFull_ = new QCheckBox(QStringLiteral("Use FULL parse table"), page);
    useFull_->setObjectName(QStringLiteral("UseFull"));
    v->addWidget(useFull_);
  }
  // textChanged also fires for setText, so PatternsChanged has to test filling_ to tell a fill
  // from typing.
  connect(roomP_[profile], &QLineEdit::textChanged, this, [this] { PatternsChanged(); });
  connect(exitP_[profile], &QLineEdit::textChanged, this, [this] { PatternsChanged(); });
  // One button of the pair is enough: choosing either one toggles this one, and connecting both
  // would rebuild the lists twice.
  connect(singleChars_[profile], &QRadioButton::toggled, this, [this] { PatternsChanged(); });
  return page;
}

void TMapPref::FillFromModel() {
  // Setting the widgets below raises their change signals. Without the flag, filling the first
  // room pattern would run PatternsChanged, which would copy the other pages' still empty fields
  // over the model before they had been shown.
  filling_ = true;
  startLoc_->setChecked(model_.StartLoc);
  confirmRoom_->setChecked(model_.ConfirmRoom);
  doToolBar_->setChecked(model_.ToolBar);
  doViewBar_->setChecked(model_.ViewPanel);
  echoRoomsBox_->setChecked(model_.EchoRooms);
  for (int tag = 0; tag < MapPrefs::kColorCount; ++tag) colors_[tag]->SetColor(model_.Colors[tag]);
  // A spare row or more past the strings there are, never fewer than the
  // grid's own rows, so no string is left out.
  const std::size_t rows = std::max(MapPrefs::kBlockedRows, model_.Blocked.size() + 8);
  blocked_->setRowCount(static_cast<int>(rows));
  // Rows past the last string get an empty item. The table owns its items and deletes those that
  // are replaced.
  for (std::size_t i = 0; i < rows; ++i)
    blocked_->setItem(
        static_cast<int>(i), 0,
        new QTableWidgetItem(i < model_.Blocked.size() ? Q(model_.Blocked[i]) : QString()));
  roomDark_->setText(Q(model_.DarkPattern));
  lookCmd_->setText(Q(model_.LookCom));
  for (int p = 0; p < kParseProfiles; ++p) {
    roomP_[p]->setText(Q(model_.RoomPatterns[p]));
    exitP_[p]->setText(Q(model_.ExitPatterns[p]));
    (model_.ExitTypes[p] == 1 ? singleChars_[p] : wholeWords_[p])->setChecked(true);
    exitPr_[p]->setChecked(model_.PromptExits[p]);
    // Row -1 leaves the list without a selection.
    FillOrder(p, -1);
  }
  useFull_->setChecked(model_.LookFull);
  filling_ = false;
}

// Rebuilds the whole list from the model and then restores a selection. Callers read currentRow
// for the argument before the list is cleared here, so it survives the rebuild. A row outside the
// list, such as -1, selects nothing.
void TMapPref::FillOrder(int profile, int selectRow) {
  MapOrderList* list = orders_[profile];
  list->clear();
  for (const MapPrefs::Item& item : model_.Order(profile)) list->addItem(Q(item.text));
  if (selectRow >= 0 && selectRow < list->count()) list->setCurrentRow(selectRow);
}

// A change on one page takes the patterns and exit types of all three profiles into the model,
// refreshes the item texts there and rebuilds the three lists, keeping the selected row of each.
void TMapPref::PatternsChanged() {
  if (filling_) return;
  for (int p = 0; p < kParseProfiles; ++p) {
    model_.RoomPatterns[p] = S(roomP_[p]->text());
    model_.ExitPatterns[p] = S(exitP_[p]->text());
    model_.ExitTypes[p] = singleChars_[p]->isChecked() ? 1 : 0;
  }
  model_.RefreshTexts();
  for (int p = 0; p < kParseProfiles; ++p) FillOrder(p, orders_[p]->currentRow());
}

// The choice goes into the model at once and the panel merely shows it; TakeFields does not read
// the panels. An empty result changes neither.
void TMapPref::ColorClicked(int tag) {
  if (!ChooseColor) return;
  if (std::optional<std::uint32_t> c = ChooseColor(model_.Colors[tag])) {
    model_.Colors[tag] = *c;
    colors_[tag]->SetColor(*c);
  }
}

// Leaves out the colours and the parse orders, because those are changed in the model directly and
// no widget holds a newer value.
void TMapPref::TakeFields() {
  model_.StartLoc = startLoc_->isChecked();
  model_.ConfirmRoom = confirmRoom_->isChecked();
  model_.ToolBar = doToolBar_->isChecked();
  model_.ViewPanel = doViewBar_->isChecked();
  model_.EchoRooms = echoRoomsBox_->isChecked();
  // Builds the list anew from all rows, blank ones included, so a string keeps its row number. A
  // cell without an item counts as an empty string.
  model_.Blocked.clear();
  for (int i = 0; i < blocked_->rowCount(); ++i) {
    const QTableWidgetItem* item = blocked_->item(i, 0);
    model_.Blocked.push_back(item ? S(item->text()) : std::string());
  }
  model_.DarkPattern = S(roomDark_->text());
  model_.LookCom = S(lookCmd_->text());
  for (int p = 0; p < kParseProfiles; ++p) {
    model_.RoomPatterns[p] = S(roomP_[p]->text());
    model_.ExitPatterns[p] = S(exitP_[p]->text());
    model_.ExitTypes[p] = singleChars_[p]->isChecked() ? 1 : 0;
    model_.PromptExits[p] = exitPr_[p]->isChecked();
  }
  model_.LookFull = useFull_->isChecked();
}

// The order matters: the widgets go into the model, the model into the map and settings, and only
// then does the base class close the dialog with Accepted, so the caller finds everything written.
void TMapPref::accept() {
  TakeFields();
  model_.Apply(map_, master_, echoRooms_, settings_);
  QDialog::accept();
}

}  // namespace tessel
