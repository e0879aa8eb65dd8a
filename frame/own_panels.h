#pragma once

// Small panels of the program's forms: TIconPanel (a panel with a paint
// event, the frame's icon box), TPanel2 (a panel with an optional sunken 3-D
// border, used as a colour swatch), TBtnPanel (a panel that acts as a push
// button) and TDropList (a combo box whose text part can act as a button).

#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <functional>

class QPainter;

namespace tessel {

// Bevels of a panel: none, raised (highlight on top and left) or lowered.
enum class Bevel { None, Raised, Lowered };

// What the panels share: bevels, a border ring, the face colour and a caption.
class TPanelBase : public QWidget {
  Q_OBJECT
 public:
  explicit TPanelBase(QWidget* parent = nullptr);
  Bevel BevelOuter = Bevel::Raised;
  Bevel BevelInner = Bevel::None;
  int BevelWidth = 1;
  int BorderWidth = 0;
  QColor Color;
  QString Caption;
  Qt::Alignment Alignment = Qt::AlignHCenter;
  void SetCaption(const QString& caption) {
    Caption = caption;
    update();
  }

 protected:
  // Draws a bevel of the given width inside r and returns what is left.
  QRect DrawBevel(QPainter& p, QRect r, Bevel bevel, int width) const;
  QRect DrawRing(QPainter& p, QRect r, int width, const QColor& color) const;
  void DrawCaption(QPainter& p, const QRect& r) const;
};

class TIconPanel : public TPanelBase {
  Q_OBJECT
 public:
  explicit TIconPanel(QWidget* parent = nullptr) : TPanelBase(parent) {}
  // Called after the panel and its caption are drawn.
  std::function<void(TIconPanel& sender, QPainter& canvas)> OnPaint;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TPanel2 : public TPanelBase {
  Q_OBJECT
 public:
  explicit TPanel2(QWidget* parent = nullptr) : TPanelBase(parent) {}
  bool Border3D() const { return border3D_; }
  void SetBorder3D(bool on) {
    border3D_ = on;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool border3D_ = false;
};

class TBtnPanel : public TPanelBase {
  Q_OBJECT
 public:
  explicit TBtnPanel(QWidget* parent = nullptr);
  QColor BorderColor{Qt::black};
  bool Framed() const { return framed_; }
  std::function<void()> OnClick;
  // Lets the labels and pictures inside act on the panel (call after adding
  // them).
  void Loaded();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Press();
  void Release(bool inside);
  bool framed_ = false;
  bool pressed_ = false;
  Bevel savedBevel_ = Bevel::Raised;
};

class TDropList : public QComboBox {
  Q_OBJECT
 public:
  explicit TDropList(QWidget* parent = nullptr) : QComboBox(parent) {}
  // False: a press on the text part fires OnClick instead of dropping the list.
  bool MouseDrop = false;
  std::function<void()> OnClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace tessel
