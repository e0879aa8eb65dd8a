/*
 * Shows a TermModel in a widget by way of an off-screen image. Changes mark rows in dirty_, or in
 * areaDirty_ for the scrolling area, whose marks count from the top last painted. paintEvent
 * shifts the image by the scrolled distance, draws the marked rows again and copies the image to
 * the window, laying the caret over the copy only. Blinking runs met while drawing are listed in
 * blinks_, and BlinkTick redraws them in the image. Scroll bar actions go to the model, and its
 * state is copied back to the bars.
 */
#include "terminal/view/tterm.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <cstdlib>

namespace tessel {

namespace {

// A fixed-pitch face that every installation has (scripts/deps.sh installs
// it), so the window looks the same on every machine.
QFont DefaultTermFont() {
  QFont f(QStringLiteral("DejaVu Sans Mono"));
  // The hint and the pitch flag steer Qt to a similar face should the family not be found.
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  f.setPointSize(10);
  return f;
}

}  // namespace

// model_ refers to what ownModel_ points to, so ownModel_ has to be declared first in the class.
TTerm::TTerm(QWidget* parent)
    : QWidget(parent), ownModel_(std::make_unique<TermModel>()), model_(*ownModel_) {
  Init();
}

// The caller keeps ownership, and the model has to outlive the widget, whose destructor still
// calls it.
TTerm::TTerm(TermModel& model, QWidget* parent) : QWidget(parent), model_(model) {
  Init();
}

void TTerm::Init() {
  // Qt no longer clears the window before a paint, so paintEvent has to cover all exposed pixels,
  // which copying the image does.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::IBeamCursor);
  model_.SetViewSink(this);
  keyboard_.Paste = [this] { PasteFromClipboard(); };
  setMouseTracking(true);
  // metrics_ is still null here, so changeEvent ignores this font change and the call below does
  // the measuring.
  setFont(DefaultTermFont());
  UpdateFontMetrics();
}

TTerm::~TTerm() {
  model_.SetViewSink(nullptr);
}

QSize TTerm::sizeHint() const {
  // 80 columns by 24 rows in the current font. Without a cell size the fallback is that of 8 by 16
  // pixel cells: 640 by 384.
  int w = model_.CharWidth() > 0 ? model_.CharWidth() * 80 + model_.Margin() : 640;
  int h = model_.LineHeight() > 0 ? model_.LineHeight() * 24 : 384;
  return {w, h};
}

// ------------------------------------------------------------------- font

void TTerm::UpdateFontMetrics() {
  metrics_ = std::make_unique<QtTermMetrics>(font());
  model_.UpdateFontMetrics(*metrics_);
  model_.ResizeTerm(width(), height());
  InvalidateAll();
}

void TTerm::SetVertSpace(int v) {
  model_.SetVertSpace(v);
  model_.ResizeTerm(width(), height());
  InvalidateAll();
}

void TTerm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange && metrics_) UpdateFontMetrics();
}

void TTerm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  model_.ResizeTerm(width(), height());
  InvalidateAll();
}

// ----------------------------------------------------------------- layout

TTerm::Layout TTerm::PaneLayout() const {
  // Rows are counted from the widget's top in line heights. With 5 split rows, 2 top, 15 area and
  // 2 bottom rows, the separator is row 5, topRow 6, areaRow 8, bottomRow 23 and endRow 25.
  Layout l;
  int row = 0;
  if (model_.AllowSplit() && model_.SplitPos() > 0) {
    l.splitRows = model_.SplitRows();
    row += l.splitRows;
    l.separator = true;
    l.separatorRow = row++;
  }
  l.topRow = row;
  l.topRows = model_.TopRows();
  row += l.topRows;
  l.areaRow = row;
  l.areaRows = model_.VisibleRows();
  row += l.areaRows;
  l.bottomRow = row;
  l.bottomRows = model_.BottomRows();
  row += l.bottomRows;
  l.endRow = row;
  return l;
}

QRect TTerm::RowRect(int row) const {
  int lh = model_.LineHeight();
  return {0, row * lh, width(), lh};
}

StyleOptions TTerm::BaseStyle() const {
  StyleOptions o;
  o.effects = model_.Effects();
  // The palettes are reached through a non-const model but only copied into the options here.
  auto& m = const_cast<TermModel&>(model_);
  o.fgPalette = m.FgPalette();
  o.bgPalette = m.BgPalette();
  o.defColor = model_.DefColor();
  o.enableBackground = model_.EnableBackground();
  o.lockBackground = model_.LockBackground();
  return o;
}

// ----------------------------------------------------------- invalidation

void TTerm::RequestUpdate() {
  // While updates are off, the dirty regions go on collecting until UpdateScreenChanged asks for a
  // paint.
  if (model_.UpdateScreen()) update();
}

void TTerm::InvalidateLine(int line) {
  int lh = model_.LineHeight();
  if (lh <= 0) return;
  Layout l = PaneLayout();
  // The fixed areas have negative line numbers: below kBottomAreaFirst lies the top area, from
  // there to -1 the bottom area, and from 0 on the buffer.
  if (line < kBottomAreaFirst) {
    int r = line - kTopAreaFirst;
    if (r >= 0 && r < l.topRows) dirty_ += RowRect(l.topRow + r);
  } else if (line < 0) {
    int r = line - kBottomAreaFirst;
    if (r < l.bottomRows) dirty_ += RowRect(l.bottomRow + r);
  } else {
    // ApplyPendingScroll discards areaDirty_ while the view is frozen, so such a row goes straight
    // into dirty_.
    if (model_.ViewFrozen()) {
      int r = line - model_.ViewTop();
      if (r >= 0 && r < l.areaRows) dirty_ += RowRect(l.areaRow + r);
    } else {
      // Counted from the top the pixels show now; they may move first.
      long long r = static_cast<long long>(line) - model_.PaintedTop();
      // A scroll shorter than the area can only bring in rows within two area heights, and a
      // longer one redraws the whole area, so rows further off need no mark. With 24 rows, -49 to
      // 49 are kept.
      if (r > -2LL * l.areaRows - 2 && r < 2LL * l.areaRows + 2) {
        areaDirty_ += QRect(0, static_cast<int>(r) * lh, width(), lh);
      }
    }
    // The split pane can show the same line as the scrolling area, so it is checked as well.
    int s = line - model_.SplitTop();
    if (l.splitRows > 0 && s >= 0 && s < l.splitRows) dirty_ += RowRect(s);
  }
  RequestUpdate();
}

void TTerm::InvalidateAll() {
  dirty_ = QRegion(rect());
  // The whole widget is dirty already, so the marks of the area add nothing.
  areaDirty_ = QRegion();
  RequestUpdate();
}

void TTerm::CaretChanged() {
  // A caret that moves shows at once; it blinks again from there.
  caretHidden_ = false;
  caretTicks_ = 0;
  // The caret is drawn over the image at every paint; only the pixels it
  // leaves and enters need showing again.
  if (!lastCaret_.isEmpty() && model_.UpdateScreen()) update(lastCaret_);
  QRect now = CaretRect();
  if (!now.isEmpty() && model_.UpdateScreen()) update(now);
  // The view may have moved to keep the cursor visible.
  if (model_.TopLine() != model_.PaintedTop()) RequestUpdate();
}

void TTerm::UpdateScreenChanged(bool on) {
  if (!on) return;
  // What was asked for meanwhile is painted now, not at some later idle time.
  update();
  repaint();
}

// ------------------------------------------------------------------- paint

void TTerm::ApplyPendingScroll(const Layout& l) {
  int lh = model_.LineHeight();
  QRect area(0, l.areaRow * lh, width(), l.areaRows * lh);
  // Returns without setting PaintedTop, so the distance scrolled meanwhile remains to be applied
  // after the freeze.
  if (model_.ViewFrozen()) {
    areaDirty_ = QRegion();
    return;
  }
  // Positive when the text moves up: from top 100 to 103 it is 3, or 48 pixels with lines of 16.
  int diff = model_.TopLine() - model_.PaintedTop();
  if (diff != 0 && !area.isEmpty()) {
    if (std::abs(diff) < l.areaRows) {
      int dy = diff * lh;
      qreal dpr = image_.devicePixelRatio();
      // src is the part of the old picture that stays visible. Moving 3 of 24 rows up keeps the
      // lower 21 and puts them at the area's top; moving down keeps the upper 21 and puts them 3
      // rows lower.
      QRect src = diff > 0 ? area.adjusted(0, dy, 0, 0) : area.adjusted(0, 0, 0, dy);
      QPoint dst = diff > 0 ? area.topLeft() : area.topLeft() - QPoint(0, dy);
      // QImage::copy counts image pixels, not widget units: at a ratio of 2, y 48 is pixel 96.
      QRect srcPx(QPoint(qRound(src.x() * dpr), qRound(src.y() * dpr)),
                  QSize(qRound(src.width() * dpr), qRound(src.height() * dpr)));
      // Source and target overlap in the same image, so the pixels are taken out first.
      QImage moved = image_.copy(srcPx);
      {
        // The inner scope ends this painter before Render opens its own on the image.
        QPainter p(&image_);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(dst, moved);
      }
      // bottom() is the last row inside a QRect, hence the + 1: in an area from 0 to 383 with dy
      // 48 the strip starts at 336.
      QRect uncovered = diff > 0 ? QRect(0, area.bottom() + 1 - dy, width(), dy)
                                 : QRect(0, area.top(), width(), -dy);
      dirty_ += uncovered;
      // Blinking runs move with their text; those pushed out are gone.
      std::erase_if(blinks_, [&](BlinkRun& run) {
        // Runs of the split and fixed panes do not scroll. The x positions in a run stay valid,
        // since the move is vertical.
        if (!area.contains(run.rect)) return false;
        run.rect.translate(0, -dy);
        return !area.contains(run.rect);
      });
    } else {
      dirty_ += area;
      std::erase_if(blinks_, [&](const BlinkRun& run) { return run.rect.intersects(area); });
    }
  }
  // Rows asked for before the move are drawn where their text is now.
  dirty_ += areaDirty_.translated(0, area.top() - diff * lh) & area;
  // Cleared together with the new painted top, from which later marks are counted.
  areaDirty_ = QRegion();
  model_.SetPaintedTop(model_.TopLine());
}

void TTerm::Render(const QRegion& region) {
  int lh = model_.LineHeight();
  QPainter p(&image_);
  // A touched row is painted whole; the clip keeps the pixels outside the region as they are.
  p.setClipRegion(region);
  TermRowPainter rp(model_, p, font(), metrics_->Ascent(), std::max(1, lh),
                    [this](unsigned char c, Attr a) { return model_.CharPixelWidth(c, a); });
  rp.style = BaseStyle();
  rp.blinks = &blinks_;
  rp.blinkHidden = blinkHidden_;
  if (lh <= 0) {
    rp.FillBackground(rect());
    return;
  }
  QRect bounds = region.boundingRect();
  if (bounds.top() <= 0 && bounds.bottom() >= height() - 1) {
    // Everything is drawn again, so the runs are recorded again.
    blinks_.clear();
    // In a partial paint the value can only grow, because the rows left out may be the widest.
    widestColumns_ = 0;
  }
  Layout l = PaneLayout();
  int margin = model_.Margin();
  int hOffset = model_.HOffset();
  // Paints a block of rows from widget row firstRow with consecutive lines from firstLine, leaving
  // out rows the region does not touch.
  auto pane = [&](int firstRow, int rows, int firstLine) {
    for (int r = 0; r < rows; ++r) {
      QRect rr = RowRect(firstRow + r);
      if (!region.intersects(rr)) continue;
      TermRowPainter::Row row =
          rp.PaintRow(firstLine + r, rr.y(), margin, width(), hOffset, hOffset);
      // PaintRow started at hOffset, so the columns scrolled off are added: 70 drawn from column
      // 10 make 80.
      widestColumns_ = std::max(widestColumns_, row.columns + hOffset);
    }
  };
  QColor face = palette().color(QPalette::Button);
  pane(0, l.splitRows, model_.SplitTop());
  if (l.separator) {
    rp.FillBackground(RowRect(l.separatorRow));
    // The bar stands at the split position in pixels, which need not fall on the row grid, so its
    // row is filled with background first.
    int y = model_.SplitPos();
    p.fillRect(QRect(0, y, width(), 4), face);
    p.fillRect(QRect(0, y, width(), 1), palette().color(QPalette::Light));
    p.fillRect(QRect(0, y + 3, width(), 1), palette().color(QPalette::Dark));
  }
  pane(l.topRow, l.topRows, kTopAreaFirst);
  // Lies on the last pixel line of the top area, so it is drawn after the text there.
  if (l.topRows > 0) p.fillRect(QRect(0, (l.topRow + l.topRows) * lh - 1, width(), 1), face);
  pane(l.areaRow, l.areaRows, ShownTop());
  pane(l.bottomRow, l.bottomRows, kBottomAreaFirst);
  if (l.bottomRows > 0) p.fillRect(QRect(0, l.bottomRow * lh, width(), 1), face);
  // What remains below the last row: 24 rows of 16 pixels in a height of 390 leave 6 to fill.
  int rest = l.endRow * lh;
  if (rest < height()) rp.FillBackground(QRect(0, rest, width(), height() - rest));
}

void TTerm::paintEvent(QPaintEvent* event) {
  // A window grabbed before it was ever shown has had no resize event.
  if (model_.ClientWidth() != width() || model_.ClientHeight() != height()) {
    model_.ResizeTerm(width(), height());
  }
  qreal dpr = devicePixelRatioF();
  QSize px(qRound(width() * dpr), qRound(height() * dpr));
  // The image is held in device pixels: 800 by 600 at a ratio of 1.5 makes 1200 by 900. A new one
  // has nothing to reuse, so all rows are marked and the recorded runs dropped.
  if (image_.size() != px) {
    image_ = QImage(px, QImage::Format_RGB32);
    image_.setDevicePixelRatio(dpr);
    image_.fill(TermColor(ControlBackground(BaseStyle())));
    dirty_ = QRegion(rect());
    areaDirty_ = QRegion();
    blinks_.clear();
  }
  // With updates off, exposed parts are still restored from the image, which stays as it was.
  if (model_.UpdateScreen()) {
    // Has to run before dirty_ is read, as it adds the uncovered rows to it.
    ApplyPendingScroll(PaneLayout());
    QRegion todo = dirty_ & rect();
    dirty_ = QRegion();
    if (!todo.isEmpty()) {
      Render(todo);
      // This paint is clipped to the event's region, so rows drawn outside it need another one to
      // reach the window.
      QRegion unseen = todo - event->region();
      if (!unseen.isEmpty()) update(unseen);
    }
  }
  QPainter p(this);
  for (const QRect& r : event->region()) {
    QRectF srcPx(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr);
    p.drawImage(QRectF(r), image_, srcPx);
  }
  // Kept even while the caret is hidden, so that CaretChanged and focusOutEvent know which pixels
  // to restore.
  lastCaret_ = CaretRect();
  if (!lastCaret_.isEmpty() && !caretHidden_) {
    // Exclusive-or with white inverts what lies below, so the caret shows on dark and light cells
    // alike.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.fillRect(lastCaret_, Qt::white);
  }
  p.end();
  // After Render, which may have changed widestColumns_, the range of the horizontal bar.
  SyncScrollBars();
  model_.NoteStatus();
}

// ------------------------------------------------------------------- caret

int TTerm::CaretX(int line, int col) const {
  const TermLine& t = model_.Line(line);
  int x = model_.Margin() + model_.IndentOf(line) * model_.CharWidth();
  // Sums the same widths the row was painted with. With margin 4, cells of 8 and no indent or
  // offset, column 5 of "abc" is at 4 + 24 + 16 = 44. A column left of the offset gives the text's
  // left edge.
  for (int c = model_.HOffset(); c < col; ++c) {
    if (c < t.Length()) {
      x += model_.CharPixelWidth(static_cast<unsigned char>(t.At(c)),
                                 t.AttrAt(c, model_.DefColor()));
    } else {
      x += model_.CharWidth();  // the line is padded with spaces up to the cursor
    }
  }
  return x;
}

QRect TTerm::CaretRect() const {
  int lh = model_.LineHeight();
  // An empty rectangle means there is no caret to draw, and the callers test for that.
  if (!model_.CursorOn() || !hasFocus() || lh <= 0) return {};
  TermPos c = model_.Cursor();
  Layout l = PaneLayout();
  int row = -1;
  if (c.line < kBottomAreaFirst) {
    int r = c.line - kTopAreaFirst;
    if (r >= 0 && r < l.topRows) row = l.topRow + r;
  } else if (c.line < 0) {
    int r = c.line - kBottomAreaFirst;
    if (r < l.bottomRows) row = l.bottomRow + r;
  } else {
    // ShownTop is also what Render paints from, so the caret stays with its text; a cursor
    // scrolled out of view leaves row at -1.
    long long r = static_cast<long long>(c.line) - ShownTop();
    if (r >= 0 && r < l.areaRows) row = l.areaRow + static_cast<int>(r);
  }
  if (row < 0) return {};
  // A thin bar in insert or read-only mode, a full cell when overwriting.
  int w = model_.InsMode() || model_.ReadOnly() ? 2 : model_.CharWidth();
  return {CaretX(c.line, c.col), row * lh, w, lh};
}

void TTerm::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  CaretChanged();
}

void TTerm::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  // Without focus CaretRect is empty, so the place is taken from the last paint.
  if (!lastCaret_.isEmpty()) update(lastCaret_);
}

// ------------------------------------------------------------------ blink

void TTerm::BlinkTick() {
  blinkHidden_ = !blinkHidden_;
  // Text changes on each tick and the caret on every second one, so it blinks at half the rate.
  if (++caretTicks_ % 2 == 0) {
    caretHidden_ = !caretHidden_;
    const QRect caret = CaretRect();
    if (!caret.isEmpty()) update(caret);
  }
  if (blinks_.empty() || image_.isNull() || !metrics_) return;
  QPainter p(&image_);
  StyleOptions base = BaseStyle();
  for (const BlinkRun& run : blinks_) {
    std::uint32_t back = run.style.hasBack ? run.style.back : ControlBackground(base);
    p.fillRect(run.rect, TermColor(back));
    if (!blinkHidden_) {
      // Built like the painter's faces, so the glyphs return exactly where the row had them.
      QFont f =
          run.style.bold ? QtTermMetrics::BoldFace(font()) : QtTermMetrics::RegularFace(font());
      f.setUnderline(run.style.underline);
      p.setFont(f);
      p.setPen(TermColor(run.style.fore));
      for (int i = 0; i < run.text.size(); ++i) {
        p.drawText(QPoint(run.xs[static_cast<std::size_t>(i)], run.rect.y() + metrics_->Ascent()),
                   QString(run.text[i]));
      }
    }
    update(run.rect);
  }
}

// ------------------------------------------------------------- scroll bars

void TTerm::SetVScroll(QScrollBar* bar) {
  // The old bar must no longer drive the model once another, or none, takes its place.
  if (vScroll_) vScroll_->disconnect(this);
  vScroll_ = bar;
  keyboard_.hasScrollBar = false;
  if (!bar) return;
  connect(bar, &QAbstractSlider::actionTriggered, this, &TTerm::OnVScrollAction);
  connect(bar, &QAbstractSlider::sliderReleased, this, &TTerm::OnVScrollReleased);
  keyboard_.hasScrollBar = true;
  SyncScrollBars();
}

void TTerm::SetHScroll(QScrollBar* bar) {
  if (hScroll_) hScroll_->disconnect(this);
  hScroll_ = bar;
  if (!bar) return;
  connect(bar, &QAbstractSlider::actionTriggered, this, &TTerm::OnHScrollAction);
  SyncScrollBars();
}

void TTerm::SyncScrollBars() {
  if (vScroll_) {
    TermModel::ScrollState s = model_.VScrollState();
    // Blocked so that copying the model's state does not make the bar report a change.
    QSignalBlocker block(vScroll_);
    // The range goes before the value, which Qt clamps to the range in force.
    vScroll_->setRange(0, s.max);
    vScroll_->setSingleStep(1);
    vScroll_->setPageStep(std::max(1, s.page));
    vScroll_->setValue(s.pos);
  }
  if (hScroll_) {
    QSignalBlocker block(hScroll_);
    hScroll_->setRange(0, widestColumns_);
    hScroll_->setPageStep(std::max(1, model_.Cols() / 2));
    hScroll_->setValue(model_.HOffset());
  }
}

void TTerm::OnVScrollAction(int action) {
  using Code = TermModel::ScrollCode;
  Code code = Code::kTrack;
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
      code = Code::kLineDown;
      break;
    case QAbstractSlider::SliderSingleStepSub:
      code = Code::kLineUp;
      break;
    case QAbstractSlider::SliderPageStepAdd:
      code = Code::kPageDown;
      break;
    case QAbstractSlider::SliderPageStepSub:
      code = Code::kPageUp;
      break;
    case QAbstractSlider::SliderToMinimum:
      code = Code::kTop;
      break;
    case QAbstractSlider::SliderToMaximum:
      code = Code::kBottom;
      break;
    default:
      // A move with the handle held is a drag to follow; otherwise it is a jump to a position.
      code = vScroll_->isSliderDown() ? Code::kTrack : Code::kPosition;
      break;
  }
  // Qt signals the action before it changes the value, so the wanted place is in sliderPosition.
  int pos = model_.VScrollEvent(code, vScroll_->sliderPosition());
  // A bar action that is not a drag is over at once; a drag ends on release.
  if (!vScroll_->isSliderDown()) pos = model_.VScrollEvent(Code::kEndScroll, pos);
  SyncScrollBars();
  // After this slot Qt takes the value from the slider position, so the model's answer has to be
  // put there.
  vScroll_->setSliderPosition(pos);
}

void TTerm::OnVScrollReleased() {
  // Sends the end of the drag, which OnVScrollAction holds back while the handle is down.
  int pos = model_.VScrollEvent(TermModel::ScrollCode::kEndScroll, vScroll_->sliderPosition());
  SyncScrollBars();
  QSignalBlocker block(vScroll_);
  vScroll_->setValue(pos);
}

void TTerm::OnHScrollAction(int) {
  // As with the other bar, value() would still be the old position here.
  model_.HScrollEvent(hScroll_->sliderPosition());
}

// ------------------------------------------------------------------ wheel

void TTerm::wheelEvent(QWheelEvent* event) {
  if (vScroll_) {
    // The bar turns the wheel into an action of its own, so wheel and bar reach the model by the
    // same path.
    QApplication::sendEvent(vScroll_, event);
    return;
  }
  QWidget::wheelEvent(event);
}

}  // namespace tessel
