#include "terminal/term_model.h"

#include <algorithm>
#include <climits>

namespace tessel {

namespace {

constexpr int kMinMaxSize = 2;
constexpr int kMaxMaxSize = 16384;

}  // namespace

TermModel::TermModel() = default;

// ---------------------------------------------------------------- properties

void TermModel::SetInsMode(bool v) {
  insMode_ = v;
  if (cursorOn_) sink_->CaretChanged();
  RaiseStatus();
}

void TermModel::SetDefColor(Attr v) {
  defColor_ = v;
  Repaint();
}

void TermModel::SetMargin(int v) {
  view_.SetMargin(v);
  Repaint();
}

void TermModel::SetWordWrap(int v) {
  view_.SetWordWrap(v);
  WrapLines(v, -1);
}

void TermModel::RewrapAll() {
  // No wrap column is -1, so the buffer is wrapped whatever WrapCol was.
  view_.SetWrapCol(-1);
  WrapLines(view_.WordWrap(), -1);
}

void TermModel::SetVertSpace(int v) {
  if (view_.SetVertSpace(v)) ResizeTerm(view_.ClientWidth(), view_.ClientHeight());
}

void TermModel::SetMaxSize(int v) {
  maxSize_ = std::clamp(v, kMinMaxSize, kMaxMaxSize);
  history_.SetMaxLines(maxSize_);
}

void TermModel::RaiseStatus() {
  lastStatus_ = CurrentStatus();
  TermPos c = screen_.Cursor();
  if (OnStatus) OnStatus(c.col, c.line, insMode_, view_.SplitPos());
}

// ------------------------------------------------------------ font and widths

void TermModel::UpdateFontMetrics(const TermMetrics& metrics) {
  view_.SetMetrics(metrics);
  DropWidthCache();
  ResizeTerm(view_.ClientWidth(), view_.ClientHeight());
  // Other widths put the breaks elsewhere even where the columns stay.
  RewrapAll();
}

void TermModel::SetEffects(int bold, int underline, int blink, int reverse) {
  if (view_.SetEffects(bold, underline, blink, reverse)) {
    DropWidthCache();
    RewrapAll();
  }
  Repaint();
}

int TermModel::LinePixelWidth(int line) {
  const TermLine& t = Line(line);
  auto measure = [&] { return TextPixelWidth(t.Text(), t.Attrs()); };
  if (line < 0) return measure();
  int cached = history_.CachedWidth(line);
  if (cached >= 0) return cached;
  int w = measure();
  if (line < history_.Count()) history_.SetCachedWidth(line, w);
  return w;
}

// ---------------------------------------------------------------------- view

void TermModel::ResizeTerm(int clientWidth, int clientHeight) {
  int oldWidth = view_.ClientWidth();
  if (!view_.SetClientSize(clientWidth, clientHeight)) return;
  // The fixed areas and an open split pane keep their rows; the scrolling
  // area gets what is left of the new height.
  RecomputeVisibleRows();
  view_.UpdatePage();
  // Wrapping at the window's width: its limit moves with every pixel, even
  // where the column count stays.
  if (view_.WordWrap() < 0 && view_.ClientWidth() != oldWidth) {
    RewrapAll();
  } else {
    WrapLines(view_.WordWrap(), -1);
  }
  int count = GetLineCount();
  int visible = view_.VisibleRows();
  if (allowSplit_)
    view_.SetTopLine(std::max(0, MainFull() ? count - visible + 1 : count - visible));
  if (view_.SplitPos() > 0) {
    view_.SetSplitTop(std::max(0, std::min(view_.SplitTop(), count - view_.SplitRows())));
  }
  screen_.SetScreenRows(24);
  // The host hears of every resize once it has agreed to, whether or not
  // keys go to it as terminal sequences.
  SendWindowSize();
  UpdateScrollPos();
}

void TermModel::SetSplitPos(int value) {
  if (!allowSplit_ || value == view_.SplitPos()) return;
  view_.SetSplit(value, GetLineCount(), screen_.TopRows() + screen_.BottomRows());
  Repaint();
  RaiseStatus();
}

void TermModel::UpdateScrollPos() {
  if (readOnly_) view_.ScrollToEnd(GetLineCount());
  Repaint();
  NoteStatus();
}

void TermModel::SetCursorPos(int col, int line) {
  col = std::clamp(col, 0, kMaxLineLength);  // no line is longer
  screen_.SetCursor({col, line});
  view_.KeepLineInView(line);
  if (view_.KeepColumnInView(col + (IsContinuation(line) ? view_.WrapIndent() : 0))) Repaint();
  sink_->CaretChanged();
  RaiseStatus();
}

// -------------------------------------------------------------------- buffer

void TermModel::StoreLine(int line, const LineBuffer& buffer, int width) {
  if (line >= 0) {
    int index = line;
    if (index >= history_.MaxLines()) {
      // Everything before the new line moves up with the text.
      DropOldestLine(index);
      index = history_.MaxLines() - 1;
      width = -1;
    }
    history_.Store(index, buffer, width);
  } else {
    screen_.StoreAreaLine(line, buffer);
  }
  sink_->InvalidateLine(line);
}

void TermModel::InsertLine(int& line) {
  bool dropping = MainFull();
  history_.Insert(line);
  ShiftMarks(line, true, false, dropping);
}

void TermModel::DropOldestLine(int line) {
  history_.DropOldest();
  ShiftMarks(line, false, false, true);
}

void TermModel::DeleteLine(int line, bool whole) {
  if (screen_.StoreIndex(line) >= screen_.StoreCount(line)) return;
  if (line < 0) {
    screen_.DeleteAreaLine(line);
    sink_->InvalidateAll();
    return;
  }
  int first = line, last = line;
  if (whole) LogicalBounds(line, first, last);
  for (int i = last; i >= first; --i) {
    history_.Delete(i);
    ShiftMarkers(i, true, true);
  }
}

void TermModel::SetLineAttr(int line, Attr attr, std::uint16_t flags, bool whole) {
  int first = line, last = line;
  if (whole && line >= 0) LogicalBounds(line, first, last);
  SetRangeAttr({0, first}, {kEndOfLine, last}, attr, flags);
}

void TermModel::ClearBuffer() {
  history_.Clear();
  screen_.Reset(defColor_);
  view_.Reset();
  selection_.Reset();
  Repaint();
  sink_->CaretChanged();
  NoteStatus();
}

// --------------------------------------------------------------------- marks

TermModel::MarkerGuard::MarkerGuard(TermModel& model, TermPos& pos) : model_(model), pos_(&pos) {
  model_.screen_.AddMark(*pos_);
}

TermModel::MarkerGuard::~MarkerGuard() {
  model_.screen_.RemoveMark(*pos_);
}

void TermModel::ShiftMarkers(int line, bool repaint, bool deleted) {
  ShiftMarks(line, repaint, deleted, !deleted && MainFull());
}

void TermModel::ShiftMarks(int line, bool repaint, bool deleted, bool dropped) {
  if (line < 0) return;  // only the main buffer's lines come and go
  int count = GetLineCount();
  if (deleted) {
    view_.FollowRemoved(line, count, allowSplit_, true);
    selection_.LineRemoved(line);
    ForEachMovingMark([line](TermPos& p) {
      if (p.line > line && p.line > 0) --p.line;
    });
  } else if (dropped) {
    // The oldest line left while a line was added at `line`: what stood
    // before that line moves up with the text, so the view does not jump.
    view_.FollowDropped(line);
    selection_.LineDropped(line);
    ForEachMovingMark([line](TermPos& p) {
      if (p.line > 0 && p.line < line) --p.line;
    });
  } else {
    view_.FollowAdded(count, allowSplit_);
    selection_.LineInserted(line);
    ForEachMovingMark([line](TermPos& p) {
      if (p.line >= line && p.line < INT_MAX) ++p.line;
    });
  }
  if ((repaint || deleted) && (view_.Shows(line, count, deleted) || SelectionVisible())) Repaint();
}

void TermModel::ShiftMarksRight(int line, int col, int shift) {
  auto move = [&](TermPos& p) {
    if (p.line == line && p.col >= col) p.col = std::min(p.col + shift, kMaxLineLength);
  };
  selection_.ForEachEnd(move);
  ForEachMovingMark(move);
}

void TermModel::MoveMarksDown(int line, int col, int toLine) {
  auto move = [&](TermPos& p) {
    if (p.line == line && p.col >= col) p = {std::max(0, p.col - col), toLine};
  };
  selection_.ForEachEnd(move);
  ForEachMovingMark(move);
}

int TermModel::InsertLineAfter(int& line) {
  int at = line + 1;
  bool full = MainFull();
  history_.Insert(at);
  if (full) {
    // The oldest line left: everything before the insertion point moved up
    // one line, the line itself included.
    ShiftMarks(line + 1, false, false, true);
    --line;
  } else {
    ShiftMarks(at, false, false, false);
  }
  return at;
}

TermPos TermModel::GetScreenPos(TermPos p) const {
  return screen_.ScreenPos(p, ScreenWindow());
}

TermPos TermModel::ScreenToBuffer(int col, int row) const {
  return screen_.BufferPos(col, row, ScreenWindow());
}

void TermModel::SetScrollArea(int top, int bottom, int topRows, int bottomRows) {
  screen_.SetScrollRegion(top, bottom);
  screen_.SetFixedRows(topRows, bottomRows);
  screen_.ClearAreas();
  RecomputeVisibleRows();
  view_.SetVisibleRows(std::max(1, view_.VisibleRows()));
  // The region shows the end of the buffer.
  UpdateScrollPos();
}

}  // namespace tessel
