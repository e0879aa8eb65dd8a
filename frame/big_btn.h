#pragma once

// TBigBtn: a speed button whose face is painted in a colour of its own. It
// can be a push button (GroupIndex 0) or stay down: buttons of one group
// index inside the same parent are down one at a time, and AllowAllUp lets
// the down one come up again when clicked.

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

namespace tessel {

class TBigBtn : public QAbstractButton {
  Q_OBJECT

 public:
  explicit TBigBtn(QWidget* parent = nullptr);

  QColor Color;
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int g) { groupIndex_ = g < 0 ? 0 : g; }
  bool AllowAllUp = false;
  bool Down() const { return down_; }
  // Sets the state; a button coming down in a group puts the others of the
  // group up.
  void SetDown(bool down);
  // -1 centres the glyph and caption; values below -1 are refused.
  int Margin() const { return margin_; }
  void SetMargin(int m) {
    if (m >= -1) margin_ = m;
  }
  void SetGlyph(const QPixmap& glyph) {
    glyph_ = glyph;
    update();
  }
  const QPixmap& Glyph() const { return glyph_; }
  bool Pressed() const { return pressedLook_; }

  QSize sizeHint() const override { return {25, 25}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int groupIndex_ = 0;
  bool down_ = false;
  int margin_ = -1;
  QPixmap glyph_;
  bool pressedLook_ = false;
};

}  // namespace tessel
