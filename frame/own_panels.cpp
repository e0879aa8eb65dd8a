/*
 * Paints bevelled panels and makes one of them behave as a push button. The paint events share one
 * method: a rectangle starts at the panel's edge, the bevel and ring helpers draw on its outline
 * and hand back what is left inside, and the face colour and caption go into the rest. The button
 * keeps its state in BevelOuter, pressed_ and framed_; mouse and focus handlers change these and
 * ask for a repaint. The combo box at the end decides by position whether a press opens its list.
 */
#include "frame/own_panels.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionComboBox>

namespace tessel {

TPanelBase::TPanelBase(QWidget* parent) : QWidget(parent) {
  Color = palette().color(QPalette::Button);
}

QRect TPanelBase::DrawBevel(QPainter& p, QRect r, Bevel bevel, int width) const {
  if (bevel == Bevel::None) return r;
  const QColor light = palette().color(QPalette::Light);
  const QColor dark = palette().color(QPalette::Dark);
  const QColor topLeft = bevel == Bevel::Raised ? light : dark;
  const QColor bottomRight = bevel == Bevel::Raised ? dark : light;
  // One pixel ring per pass, until the width is used up or r is too small. A width of 3 on a 4x4
  // rectangle draws two rings (4x4, then 2x2) and stops at 0x0.
  for (int i = 0; i < width && r.width() > 1 && r.height() > 1; ++i) {
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    // The second colour goes on last, so it owns the top right and bottom left corner pixels that
    // both pairs of lines touch.
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    r.adjust(1, 1, -1, -1);
  }
  return r;
}

QRect TPanelBase::DrawRing(QPainter& p, QRect r, int width, const QColor& color) const {
  for (int i = 0; i < width && r.width() > 1 && r.height() > 1; ++i) {
    p.setPen(color);
    p.setBrush(Qt::NoBrush);
    // An outline drawn with a one-pixel pen covers one pixel more than the rectangle's size, so
    // the -1 keeps the ring inside r.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
  }
  return r;
}

void TPanelBase::DrawCaption(QPainter& p, const QRect& r) const {
  if (Caption.isEmpty()) return;
  p.setPen(palette().color(QPalette::WindowText));
  p.setFont(font());
  p.drawText(r, Alignment | Qt::AlignVCenter | Qt::TextExpandTabs, Caption);
}

void TIconPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QRect r = rect().adjusted(0, 0, -1, -1);
  r = DrawBevel(p, r, BevelOuter, BevelWidth);
  r = DrawBevel(p, r, BevelInner, BevelWidth);
  p.fillRect(r.adjusted(0, 0, 1, 1), Color);
  DrawCaption(p, r);
  if (OnPaint) OnPaint(*this, p);
}

void TPanel2::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QRect r = rect().adjusted(0, 0, -1, -1);
  // The sunken border takes two pixels from every side before the ordinary bevels are drawn, which
  // leaves less room for the caption.
  if (border3D_) {
    r = DrawBevel(p, r, Bevel::Lowered, 1);
    r = DrawRing(p, r, 1, Qt::black);
  }
  r = DrawBevel(p, r, BevelOuter, BevelWidth);
  r = DrawRing(p, r, BorderWidth, Color);
  r = DrawBevel(p, r, BevelInner, BevelWidth);
  p.fillRect(r.adjusted(0, 0, 1, 1), Color);
  DrawCaption(p, r);
}

TBtnPanel::TBtnPanel(QWidget* parent) : TPanelBase(parent) {
  setFocusPolicy(Qt::StrongFocus);
}

// Searches nested children too, but finds just the labels that exist at the time of the call.
void TBtnPanel::Loaded() {
  for (QWidget* child : findChildren<QWidget*>()) {
    if (qobject_cast<QLabel*>(child)) child->installEventFilter(this);
  }
}

bool TBtnPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
    auto* me = static_cast<QMouseEvent*>(event);
    if (me->button() == Qt::LeftButton) {
      if (event->type() == QEvent::MouseButtonPress)
        Press();
      else
        Release(rect().contains(mapFromGlobal(me->globalPosition().toPoint())));
      return true;
    }
  }
  return TPanelBase::eventFilter(watched, event);
}

// savedBevel_ holds the bevel to go back to and has meaning only while pressed_ is set. repaint()
// draws at once instead of waiting for the event loop.
void TBtnPanel::Press() {
  pressed_ = true;
  savedBevel_ = BevelOuter;
  BevelOuter = Bevel::Lowered;
  repaint();
}

// A release without a press before it is ignored. The raised look is restored and painted before
// OnClick, so a slow handler does not leave the button looking pressed; letting go outside the
// panel cancels the click.
void TBtnPanel::Release(bool inside) {
  if (!pressed_) return;
  pressed_ = false;
  BevelOuter = savedBevel_;
  repaint();
  if (inside && OnClick) OnClick();
}

void TBtnPanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Press();
}

void TBtnPanel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Release(rect().contains(event->position().toPoint()));
}

void TBtnPanel::focusInEvent(QFocusEvent* event) {
  framed_ = true;
  update();
  TPanelBase::focusInEvent(event);
}

void TBtnPanel::focusOutEvent(QFocusEvent* event) {
  framed_ = false;
  update();
  TPanelBase::focusOutEvent(event);
}

void TBtnPanel::enterEvent(QEnterEvent* event) {
  // Pointing at the button gives it the focus, and focusInEvent then turns on the ring.
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  TPanelBase::enterEvent(event);
}

void TBtnPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QRect r = rect().adjusted(0, 0, -1, -1);
  if (BevelOuter != Bevel::None) {
    if (BevelWidth == 2) {
      const bool raised = BevelOuter == Bevel::Raised;
      // White over black, then face over shadow (the reverse when lowered).
      QColor a = raised ? Qt::white : Qt::black, b = raised ? Qt::black : Qt::white;
      p.setPen(a);
      p.drawLine(r.topLeft(), r.topRight());
      p.drawLine(r.topLeft(), r.bottomLeft());
      p.setPen(b);
      p.drawLine(r.bottomLeft(), r.bottomRight());
      p.drawLine(r.topRight(), r.bottomRight());
      r.adjust(1, 1, -1, -1);
      const QColor face = palette().color(QPalette::Button);
      const QColor shadow = palette().color(QPalette::Dark);
      p.setPen(raised ? face : shadow);
      p.drawLine(r.topLeft(), r.topRight());
      p.drawLine(r.topLeft(), r.bottomLeft());
      p.setPen(raised ? shadow : face);
      p.drawLine(r.bottomLeft(), r.bottomRight());
      p.drawLine(r.topRight(), r.bottomRight());
      r.adjust(1, 1, -1, -1);
    } else {
      r = DrawBevel(p, r, BevelOuter, BevelWidth);
    }
  }
  // The ring is drawn in the face colour when the button has no focus, so the space it takes stays
  // the same and the caption does not move.
  r = DrawRing(p, r, BorderWidth, framed_ ? BorderColor : Color);
  r = DrawBevel(p, r, BevelInner, BevelWidth);
  p.fillRect(r.adjusted(0, 0, 1, 1), Color);
  DrawCaption(p, r);
}

void TDropList::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && !MouseDrop) {
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QRect arrow =
        style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, this);
    // The style supplies the arrow's rectangle. A press elsewhere never reaches QComboBox, so the
    // list stays shut even when OnClick is empty.
    if (!arrow.contains(event->position().toPoint())) {
      if (OnClick) OnClick();
      event->accept();
      return;
    }
  }
  QComboBox::mousePressEvent(event);
}

}  // namespace tessel
