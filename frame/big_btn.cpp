/*
 * Paints a flat-coloured button and runs its up and down state from the mouse. Pressing and
 * dragging alter just the sunken look; the lasting state changes on release, through SetDown,
 * which also lifts the other buttons of the group. Painting treats either as sunk.
 */
#include "frame/big_btn.h"

#include <QMouseEvent>
#include <QPainter>

namespace tessel {

TBigBtn::TBigBtn(QWidget* parent) : QAbstractButton(parent) {
  Color = palette().color(QPalette::Button);
  resize(25, 25);
  setFocusPolicy(Qt::NoFocus);
}

void TBigBtn::SetDown(bool down) {
  // A button without a group cannot stay down, so the group index has to be set before the state.
  if (groupIndex_ == 0) down = false;
  if (down == down_) return;
  down_ = down;
  if (down_ && parentWidget()) {
    // Only direct children of the same parent count as the group. Their state is cleared directly,
    // not by another SetDown.
    for (TBigBtn* other : parentWidget()->findChildren<TBigBtn*>(Qt::FindDirectChildrenOnly)) {
      if (other != this && other->groupIndex_ == groupIndex_ && other->down_) {
        other->down_ = false;
        other->update();
      }
    }
  }
  update();
}

void TBigBtn::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && isEnabled() && !down_) {
    pressedLook_ = true;
    update();
  }
  QAbstractButton::mousePressEvent(event);
}

void TBigBtn::mouseMoveEvent(QMouseEvent* event) {
  const bool inside = rect().contains(event->position().toPoint());
  if ((event->buttons() & Qt::LeftButton) && !down_ && pressedLook_ != inside) {
    pressedLook_ = inside;
    update();
  }
  QAbstractButton::mouseMoveEvent(event);
}

void TBigBtn::mouseReleaseEvent(QMouseEvent* event) {
  const bool inside = rect().contains(event->position().toPoint());
  // The state changes before the base class emits clicked, so a clicked handler already sees the
  // new Down. Releasing outside changes nothing.
  if (event->button() == Qt::LeftButton && inside && isEnabled() && groupIndex_ != 0) {
    if (!down_)
      SetDown(true);
    else if (AllowAllUp)
      SetDown(false);
  }
  pressedLook_ = false;
  update();
  QAbstractButton::mouseReleaseEvent(event);
}

void TBigBtn::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  const bool sunk = down_ || pressedLook_;
  p.fillRect(r, Color);
  // A one-pixel dark frame with a bevel inside it: raised when up, lowered
  // when down or pressed.
  const QColor light = palette().color(QPalette::Light);
  const QColor dark = palette().color(QPalette::Dark);
  p.setPen(Qt::black);
  p.drawRect(r.adjusted(0, 0, -1, -1));
  QRect in = r.adjusted(1, 1, -2, -2);
  p.setPen(sunk ? dark : light);
  p.drawLine(in.topLeft(), in.topRight());
  p.drawLine(in.topLeft(), in.bottomLeft());
  p.setPen(sunk ? light : dark);
  p.drawLine(in.bottomLeft(), in.bottomRight());
  p.drawLine(in.topRight(), in.bottomRight());

  QRect content = r.adjusted(3, 3, -3, -3);
  if (sunk) content.translate(1, 1);
  int x = content.left();
  if (!glyph_.isNull()) {
    const int gy = content.top() + (content.height() - glyph_.height()) / 2;
    // With margin 5 and a glyph 16 wide on a raised button, the glyph starts at 3 + 5 = 8 and the
    // caption's area at 8 + 16 + 4 = 28.
    const int gx = margin_ >= 0 ? content.left() + margin_ : x;
    p.drawPixmap(gx, gy, glyph_);
    x = gx + glyph_.width() + 4;
    content.setLeft(x);
  }
  p.setPen(isEnabled() ? palette().color(QPalette::ButtonText)
                       : palette().color(QPalette::Disabled, QPalette::ButtonText));
  p.setFont(font());
  const Qt::Alignment align =
      Qt::AlignVCenter | (margin_ >= 0 && glyph_.isNull() ? Qt::AlignLeft : Qt::AlignHCenter);
  if (margin_ >= 0 && glyph_.isNull()) content.setLeft(r.left() + margin_);
  p.drawText(content, align | Qt::TextSingleLine, text());
}

}  // namespace tessel
