#pragma once

// TGrabBar: a splitter bar that resizes the two windows beside it. A vertical
// bar moves left and right between WindowA (left of it) and WindowB (right of
// it); a horizontal bar moves up and down between a window above and one
// below. WindowB keeps its far edge while WindowA grows or shrinks.
//
// While dragging, the bar's new place is kept inside the two windows (the
// union of their rectangles, narrowed by half the bar's thickness), so a drag
// can never end outside them. Without DragUpdate an outline shows the new
// place and nothing moves until the button is released.

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>

class QRubberBand;

namespace tessel {

class TGrabBar : public QWidget {
  Q_OBJECT

 public:
  enum TGrabBarStyle { gbHorizontal, gbVertical };

  explicit TGrabBar(QWidget* parent = nullptr);
  ~TGrabBar() override;

  TGrabBarStyle Style() const { return style_; }
  void SetStyle(TGrabBarStyle style);
  int Thickness() const { return thickness_; }
  void SetThickness(int value);
  bool DragUpdate = false;
  bool SingleBorder = true;
  bool Ctl3D = true;
  QColor Color{192, 192, 192};

  QWidget* WindowA() const { return windowA_; }
  QWidget* WindowB() const { return windowB_; }
  void SetWindowA(QWidget* w);
  void SetWindowB(QWidget* w);

  // After a drag ended.
  std::function<void()> OnMove;

  bool Dragging() const { return dragging_; }
  QRect DragRect() const { return dragRect_; }

  // Places the bar across its parent and sizes the two windows to it.
  void PlaceBar();
  void AdjustWindows();
  // Moves the bar to a position on its moving axis (left or top) and sizes
  // the windows.
  void MoveTo(int position);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  bool Vertical() const { return style_ == gbVertical; }
  // The range the bar's centre may take on its axis, in parent coordinates.
  void DragRange(int& low, int& high) const;
  void HookParent();

  TGrabBarStyle style_ = gbHorizontal;
  int thickness_ = 4;
  QPointer<QWidget> windowA_;
  QPointer<QWidget> windowB_;
  QPointer<QWidget> hooked_;
  bool dragging_ = false;
  QRect dragRect_;
  QRubberBand* outline_ = nullptr;
  bool placing_ = false;
};

}  // namespace tessel
