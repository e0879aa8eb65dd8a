#pragma once

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QScrollBar>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "terminal/term_keys.h"
#include "terminal/term_model.h"
#include "terminal/term_view_sink.h"
#include "terminal/view/qt_term_metrics.h"
#include "terminal/view/term_painter.h"

namespace tessel {

// The terminal window: owns a TermModel and shows it. The session's output,
// the status window and the command editor each use one.
//
// Painting goes into an image of the whole window first. That lets the view
// move its pixels when the buffer scrolls (the rows that merely moved are not
// drawn again), lets the blink timer hide and show runs between paints, and
// keeps what the window shows while repaints are held back.
class TTerm : public QWidget, private TermViewSink {
  Q_OBJECT

 public:
  explicit TTerm(QWidget* parent = nullptr);
  // Shows a model that lives elsewhere (a session's output terminal); the
  // model must outlive the widget.
  explicit TTerm(TermModel& model, QWidget* parent = nullptr);
  ~TTerm() override;

  TermModel& Model() { return model_; }
  const TermModel& Model() const { return model_; }

  // Measures the widget's font and lays the view out again; runs by itself
  // when the font changes.
  void UpdateFontMetrics();
  const QtTermMetrics& Metrics() const { return *metrics_; }
  // Extra pixels between rows.
  void SetVertSpace(int v);

  // The scroll bars the terminal drives (owned by the window around it).
  void SetVScroll(QScrollBar* bar);
  void SetHScroll(QScrollBar* bar);
  QScrollBar* VScroll() const { return vScroll_; }
  QScrollBar* HScroll() const { return hScroll_; }

  // Called by the program's blink timer (every 250 ms): blinking runs are
  // hidden and shown in turn, and the caret every other tick.
  void BlinkTick();
  // The caret is drawn now (it blinks; it shows at once when it moves).
  bool CaretShown() const { return !CaretRect().isEmpty() && !caretHidden_; }
  bool BlinkHidden() const { return blinkHidden_; }
  const std::vector<BlinkRun>& BlinkRuns() const { return blinks_; }

  // The pixel rectangle of a row of the window, and the first row of each
  // pane (the split pane starts at 0).
  struct Layout {
    int splitRows = 0;
    bool separator = false;
    int separatorRow = 0;
    int topRow = 0;
    int topRows = 0;
    int areaRow = 0;
    int areaRows = 0;
    int bottomRow = 0;
    int bottomRows = 0;
    int endRow = 0;
  };
  Layout PaneLayout() const;
  QRect RowRect(int row) const;
  // The line shown at the top of the scrolling area.
  int ShownTop() const { return model_.ViewTop(); }
  // The caret rectangle, empty when no caret is shown.
  QRect CaretRect() const;

  QSize sizeHint() const override;

  // ---- mouse, clipboard and keys
  // The buffer position under a pixel of the window.
  TermPos PosAt(QPoint p) const;
  // Both forms of the selection onto the clipboard (nothing without one).
  void CopyToClipboard(bool clearAfter);
  void CutToClipboard();
  // Writes the clipboard at the cursor of an editable terminal.
  void PasteFromClipboard();
  // The terminal's key handling; the frame calls it for keys that go
  // straight to the terminal. Returns true (and sets key to 0) when used.
  bool HandleKey(int& key, int shift);
  TermKeyboard& Keyboard() { return keyboard_; }

  // Raised before the terminal looks at a key; a handler that uses the key
  // sets it to 0 and the terminal leaves it alone.
  std::function<void(int& key, int shift)> OnKeyDown;
  std::function<void()> OnDblClick;
  std::function<void()> OnRDblClick;

  // ---- printing (see term_print.h)
  // Drawn at the top left of every printed page when set.
  void SetPrintLogo(const QImage& logo) { printLogo_ = logo; }
  const QImage& PrintLogo() const { return printLogo_; }
  // Every foreground black and every background the paper.
  void SetMonochromePrint(bool v) { monochromePrint_ = v; }
  bool MonochromePrint() const { return monochromePrint_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // TermViewSink
  void InvalidateLine(int line) override;
  void InvalidateAll() override;
  void CaretChanged() override;
  void UpdateScreenChanged(bool on) override;

  void Init();
  void RequestUpdate();
  StyleOptions BaseStyle() const;
  // Moves the scrolling area's pixels to where TopLine now wants them.
  void ApplyPendingScroll(const Layout& l);
  void Render(const QRegion& region);
  void SyncScrollBars();
  void OnVScrollAction(int action);
  void OnVScrollReleased();
  void OnHScrollAction(int action);
  int CaretX(int line, int col) const;
  // The line shown on a row of the window.
  int LineAtRow(int row) const;
  bool OnSeparator(QPoint p) const;
  // PosAt, with column -1 (the end of the line) inside the left margin.
  TermPos SelectPosAt(QPoint p) const;

  std::unique_ptr<TermModel> ownModel_;
  TermModel& model_;
  std::unique_ptr<QtTermMetrics> metrics_;
  QImage image_;
  // Parts of the image to draw again: dirty_ in window pixels; areaDirty_
  // for the scrolling area in rows counted from PaintedTop, because its
  // pixels may still move before they are drawn.
  QRegion dirty_;
  QRegion areaDirty_;
  std::vector<BlinkRun> blinks_;
  bool blinkHidden_ = false;
  int widestColumns_ = 0;
  QPointer<QScrollBar> vScroll_;
  QPointer<QScrollBar> hScroll_;
  QRect lastCaret_;
  bool caretHidden_ = false;
  int caretTicks_ = 0;

  TermKeyboard keyboard_{model_};
  QPoint pressAt_;
  TermPos pressPos_;
  bool selecting_ = false;
  bool dragMoved_ = false;
  bool draggingSplit_ = false;
  bool justDoubleClicked_ = false;

  QImage printLogo_;
  bool monochromePrint_ = false;
};

}  // namespace tessel
