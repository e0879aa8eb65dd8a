#include "mapper/view/map_window.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/cp1252.h"
#include "session/services.h"

namespace tessel {

TMapWin::TMapWin(MapSession& map, IniServices* ini, QWidget* parent)
    : QWidget(parent, Qt::Tool), map_(map), ini_(ini) {
  setWindowTitle(QStringLiteral("Map"));
  setAccessibleName(QStringLiteral("Map window"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* menus = new QMenuBar(this);
  QMenu* options = menus->addMenu(QStringLiteral("&Options"));
  keepOnTop_ = options->addAction(QStringLiteral("Keep on top"));
  keepOnTop_->setCheckable(true);
  layout->setMenuBar(menus);

  scroll_ = new QScrollArea(this);
  scroll_->setWidgetResizable(false);
  view_ = new TMapView(map_.Map());
  scroll_->setWidget(view_);
  layout->addWidget(scroll_, 1);
  status_ = new QLabel(this);
  status_->setAccessibleName(QStringLiteral("Map status"));
  layout->addWidget(status_);

  const bool onTop = ini_ && ini_->ReadString("Settings", "MapTop", "0") == "1";
  keepOnTop_->setChecked(onTop);
  if (onTop) setWindowFlag(Qt::WindowStaysOnTopHint, true);
  connect(keepOnTop_, &QAction::toggled, this, [this](bool on) { SetKeepOnTop(on); });

  view_->OnCellDoubleClicked = [this](int x, int y) {
    TMapIcon* e = map_.Map().FindRoomAt(x, y, map_.Map().SelZ);
    if (e && e->IsRoomLike()) map_.WalkToCell(x, y, map_.Map().SelZ);
  };
  view_->OnCellPressed = [this](int x, int y, Qt::MouseButton button) {
    TMap& m = map_.Map();
    if (button == Qt::RightButton) {
      m.SetLocation(x, y, m.SelZ, nullptr);
      map_.Mapper().ResetParse();
    } else if (button == Qt::LeftButton) {
      m.SetSelection(x, y, m.SelZ, nullptr);
    }
    Refresh();
  };
  map_.OnChanged = [this] { Refresh(); };
  resize(320, 260);
  Refresh();
}

TMapWin::~TMapWin() {
  map_.OnChanged = nullptr;
}

QString TMapWin::StatusText() const {
  return status_->text();
}

void TMapWin::SetKeepOnTop(bool on) {
  if (ini_) ini_->WriteString("Settings", "MapTop", on ? "1" : "0");
  const bool visible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, on);
  if (visible) show();
}

void TMapWin::Refresh() {
  TMap& m = map_.Map();
  view_->SetScale(m.Display.Scale, scroll_->viewport()->size());
  const MapGeometry g = MapGeometry::Of(m);
  const MapRect loc = g.CellRect(m.LocX, m.LocY);
  scroll_->ensureVisible((loc.left + loc.right) / 2, (loc.top + loc.bottom) / 2,
                         scroll_->viewport()->width() / 3, scroll_->viewport()->height() / 3);
  const TMapIcon* here = m.LocElement;
  QString text = QStringLiteral("Level: %1").arg(m.SelZ);
  if (here && here->IsRoomLike())
    text += QStringLiteral("  ") + Cp1252ToQString(static_cast<const TRoom*>(here)->Name);
  status_->setText(text);
  view_->RepaintCurrent();
  view_->update();
}

void TMapWin::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Refresh();
}

}  // namespace tessel
