/*
 * Keeps a splitter bar stretched across its parent and fits the windows on its two sides to it.
 * PlaceBar is the centre: parent resizes, style and thickness changes and the bar's own move and
 * resize events lead there, and it ends in AdjustWindows. A drag passes from press through move to
 * release in dragRect_, the place last proposed, and ends in MoveTo. The placing_ flag keeps the
 * bar's own geometry changes from starting PlaceBar again.
 */
#include "frame/grab_bar.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <algorithm>

namespace tessel {

TGrabBar::TGrabBar(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::SplitVCursor);
  resize(100, thickness_);
  HookParent();
}

TGrabBar::~TGrabBar() {
  if (hooked_) hooked_->removeEventFilter(this);
}

void TGrabBar::SetStyle(TGrabBarStyle style) {
  style_ = style;
  if (Vertical()) {
    setCursor(Qt::SplitHCursor);
    resize(thickness_, height());
  } else {
    setCursor(Qt::SplitVCursor);
    resize(width(), thickness_);
  }
  PlaceBar();
}

void TGrabBar::SetThickness(int value) {
  if (value < 0 || value == thickness_) return;
  thickness_ = value;
  PlaceBar();
}

void TGrabBar::SetWindowA(QWidget* w) {
  // Null detaches the window. The bar itself and the window already on the other side are refused,
  // as one widget cannot be sized from both roles.
  if (w == this || w == windowA_ || (w && w == windowB_)) return;
  windowA_ = w;
  AdjustWindows();
}

void TGrabBar::SetWindowB(QWidget* w) {
  if (w == this || w == windowB_ || (w && w == windowA_)) return;
  windowB_ = w;
  AdjustWindows();
}

void TGrabBar::HookParent() {
  if (hooked_ == parentWidget()) return;
  if (hooked_) hooked_->removeEventFilter(this);
  hooked_ = parentWidget();
  if (hooked_) hooked_->installEventFilter(this);
}

bool TGrabBar::event(QEvent* event) {
  // The event filter must follow the bar to its new parent, or that parent's resizes would go
  // unnoticed.
  if (event->type() == QEvent::ParentChange) {
    HookParent();
    PlaceBar();
  }
  return QWidget::event(event);
}

bool TGrabBar::eventFilter(QObject* watched, QEvent* event) {
  // A minimized parent is skipped so that its size does not squeeze the windows. The event is only
  // watched: the parent still receives it.
  if (watched == hooked_ && event->type() == QEvent::Resize && !hooked_->isMinimized()) PlaceBar();
  return QWidget::eventFilter(watched, event);
}

void TGrabBar::PlaceBar() {
  QWidget* p = parentWidget();
  if (!p || placing_) return;
  // setGeometry can send move and resize events whose handlers call PlaceBar; the flag stops them.
  placing_ = true;
  // One pixel short of the parent's far edge, as the bar always was.
  if (Vertical())
    setGeometry(x(), 0, thickness_, p->height() - 1);
  else
    setGeometry(0, y(), p->width() - 1, thickness_);
  placing_ = false;
  AdjustWindows();
}

void TGrabBar::AdjustWindows() {
  if (Vertical()) {
    if (windowA_)
      windowA_->setGeometry(windowA_->x(), windowA_->y(), std::max(0, x() - windowA_->x()),
                            windowA_->height());
    if (windowB_) {
      const int right = windowB_->geometry().right();
      const int left = x() + thickness_;
      // QRect::right() is left + width - 1, hence the + 1. With the far edge at 199 and a 4 pixel
      // bar moved to 150, the window gets left 154 and width 46.
      windowB_->setGeometry(left, windowB_->y(), std::max(0, right - left + 1), windowB_->height());
    }
  } else {
    if (windowA_)
      windowA_->setGeometry(windowA_->x(), windowA_->y(), windowA_->width(),
                            std::max(0, y() - windowA_->y()));
    if (windowB_) {
      const int bottom = windowB_->geometry().bottom();
      const int top = y() + thickness_;
      windowB_->setGeometry(windowB_->x(), top, windowB_->width(), std::max(0, bottom - top + 1));
    }
  }
}

void TGrabBar::MoveTo(int position) {
  if (Vertical())
    move(position, y());
  else
    move(x(), position);
  // A hidden bar gets its move event only when it is shown, so the windows are sized here as well.
  AdjustWindows();
}

void TGrabBar::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (!placing_) PlaceBar();
}

void TGrabBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!placing_) PlaceBar();
}

void TGrabBar::DragRange(int& low, int& high) const {
  QRect area;
  QWidget* p = parentWidget();
  if (windowA_) area = area.united(windowA_->geometry());
  if (windowB_) area = area.united(windowB_->geometry());
  if (area.isEmpty() && p) area = p->rect();
  const int half = thickness_ / 2;
  if (Vertical()) {
    // For windows spanning 0 to 199 and thickness 4 the centre may run from 2 to 198, which puts
    // the bar's left edge between 0 and 196.
    low = area.left() + half;
    high = area.right() + 1 - half;
  } else {
    low = area.top() + half;
    high = area.bottom() + 1 - half;
  }
  // Where the bar has too little room one position is left; std::clamp in mouseMoveEvent needs low
  // <= high.
  if (high < low) high = low;
}

void TGrabBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !parentWidget()) return;
  dragging_ = true;
  dragRect_ = geometry();
  if (!DragUpdate) {
    if (!outline_) outline_ = new QRubberBand(QRubberBand::Rectangle, parentWidget());
    outline_->setGeometry(dragRect_);
    outline_->show();
  }
}

void TGrabBar::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
  QWidget* p = parentWidget();
  // Event positions are relative to the bar, which itself moves under DragUpdate, so they are
  // first mapped to the parent.
  const QPoint at = mapToParent(event->position().toPoint());
  int low = 0, high = 0;
  DragRange(low, high);
  const int half = thickness_ / 2;
  QRect r;
  if (Vertical()) {
    const int cx = std::clamp(at.x(), low, high);
    r = QRect(cx - half, 0, thickness_, p->height());
  } else {
    const int cy = std::clamp(at.y(), low, high);
    r = QRect(0, cy - half, p->width(), thickness_);
  }
  if (r == dragRect_ || r.isEmpty()) return;
  dragRect_ = r;
  if (DragUpdate)
    MoveTo(Vertical() ? r.left() : r.top());
  else if (outline_)
    outline_->setGeometry(r);
}

void TGrabBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) return;
  dragging_ = false;
  if (outline_) outline_->hide();
  if (!dragRect_.isEmpty()) MoveTo(Vertical() ? dragRect_.left() : dragRect_.top());
  update();
  // The drag state is cleared before OnMove, so the callback sees the drag as over.
  dragRect_ = QRect();
  if (OnMove) OnMove();
}

void TGrabBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QRect r = rect();
  p.setPen(SingleBorder ? palette().color(QPalette::WindowText) : Color);
  p.setBrush(Color);
  p.drawRect(r.adjusted(0, 0, -1, -1));
  if (Ctl3D && r.width() > 2 && r.height() > 2) {
    QRect in = SingleBorder ? r.adjusted(1, 1, -1, -1) : r;
    p.setPen(Qt::white);
    p.drawLine(in.topLeft(), QPoint(in.left(), in.bottom() - 1));
    p.drawLine(in.topLeft(), QPoint(in.right() - 1, in.top()));
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawLine(QPoint(in.right() - 1, in.top()), QPoint(in.right() - 1, in.bottom() - 1));
    p.drawLine(QPoint(in.left(), in.bottom() - 1), QPoint(in.right() - 1, in.bottom() - 1));
  }
}

}  // namespace tessel
