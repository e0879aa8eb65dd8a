/*
 * Resolves negative line numbers to one of two stores of fixed rows and converts between buffer
 * positions and 1-based screen coordinates. Line lookups go through AreaStore, which yields the
 * store and the index in it, or null for a line in neither. ScreenPos and BufferPos split the
 * screen alike into rows above, inside and below the scroll region, so a change to one usually
 * needs its counterpart in the other.
 */
#include "terminal/term_screen.h"

#include <algorithm>

namespace tessel {

TermScreen::TermScreen(TermHistory& history)
    : history_(history), top_(false, 24, kAreaMaxLines), bottom_(false, 24, kAreaMaxLines) {
  for (int c = 0; c < kTabColumns; ++c) tabStops_[c] = c % 8 == 0;
}

// --------------------------------------------------------------------- lines

LineStore* TermScreen::AreaStore(int line, int& index) {
  return const_cast<LineStore*>(std::as_const(*this).AreaStore(line, index));
}

const LineStore* TermScreen::AreaStore(int line, int& index) const {
  if (InBottomArea(line)) {
    index = line - kBottomAreaFirst;
    return &bottom_;
  }
  if (InTopArea(line)) {
    index = line - kTopAreaFirst;
    return &top_;
  }
  return nullptr;
}

const TermLine& TermScreen::AreaLine(int line) const {
  // Static because the caller gets a reference, which must outlive this call.
  static const TermLine kNone;
  int index = 0;
  const LineStore* store = AreaStore(line, index);
  return store ? store->GetLine(index) : kNone;
}

int TermScreen::AreaStoreCount(int line) const {
  int index = 0;
  const LineStore* store = AreaStore(line, index);
  return store ? store->Count() : 0;
}

int TermScreen::AreaStoreIndex(int line) const {
  int index = 0;
  return AreaStore(line, index) ? index : 0;
}

void TermScreen::StoreAreaLine(int line, const LineBuffer& buffer) {
  int index = 0;
  if (LineStore* store = AreaStore(line, index)) store->SetLine(index, buffer);
}

void TermScreen::DeleteAreaLine(int line) {
  int index = 0;
  LineStore* store = AreaStore(line, index);
  if (store && index < store->Count()) store->DeleteLine(index);
}

void TermScreen::ClearAreas() {
  top_.Clear();
  bottom_.Clear();
}

// --------------------------------------------------------------------- marks

TermPos TermScreen::PopPosition() {
  if (positionStack_.empty()) return {0, 0};
  TermPos p = positionStack_.back();
  positionStack_.pop_back();
  return p;
}

void TermScreen::RemoveMark(TermPos& pos) {
  auto it = std::find(extraMarks_.rbegin(), extraMarks_.rend(), &pos);
  // A reverse iterator's base() lies one element further on. With the match at the last of three
  // marks, it.base() is end(), while next(it).base() is index 2, the match itself.
  if (it != extraMarks_.rend()) extraMarks_.erase(std::next(it).base());
}

int TermScreen::GetCurrentLine() const {
  int line = cursor_.line;
  if (line < 0) {
    // A fixed row of a scroll region: the row before, within the same area;
    // never a line of the scroll-back.
    return cursor_.col == 0 && line > AreaFirstLine(line) ? line - 1 : line;
  }
  if (cursor_.col == 0) return std::max(0, line - 1);
  return line;
}

// -------------------------------------------------------------------- region

void TermScreen::SetFixedRows(int top, int bottom) {
  topRows_ = std::clamp(top, 0, kAreaMaxLines);
  bottomRows_ = std::clamp(bottom, 0, kAreaMaxLines);
}

int TermScreen::AreaLastLine(int line) const {
  int rows = line < kBottomAreaFirst ? topRows_ : bottomRows_;
  // With no rows this is the area's first line, not the one before it; three bottom rows give -98.
  return AreaFirstLine(line) + std::max(0, rows - 1);
}

TermPos TermScreen::ScreenPos(TermPos p, const Window& w) const {
  int rows = ScreenHeight();
  int row;
  if (p.line < kBottomAreaFirst) {
    row = p.line - kTopAreaFirst;
  } else if (p.line < 0) {
    row = p.line - kBottomAreaFirst + scrollBottom_;
  } else if (scrollBottom_ && p.line == w.topLine + w.visibleRows - 1) {
    // The last visible line is pinned to the region's last row, whatever number of lines the
    // window shows. BufferPos does the same in reverse.
    row = scrollBottom_ - 1;
  } else if (scrollTop_) {
    row = p.line - w.topLine + scrollTop_ - 1;
  } else {
    row = p.line - w.topLine;
  }
  row = std::clamp(row, 0, rows - 1);
  if (originMode_) {
    // Rows now count from the region's top: with scrollTop_ 5, 0-based row 4 becomes 0 and is
    // reported as 1.
    if (scrollTop_) row = row + 1 - scrollTop_;
    if (scrollBottom_) row = std::min(row, scrollBottom_ - scrollTop_);
    row = std::clamp(row, 0, rows - 1);
  }
  return {std::max(0, p.col) + 1, row + 1};
}

TermPos TermScreen::BufferPos(int col, int row, const Window& w) const {
  int rows = ScreenHeight();
  if (col > 0) --col;
  if (row > 0) --row;
  col = std::clamp(col, 0, kMaxCol);
  // A row below the screen would address lines past the buffer's end.
  row = std::clamp(row, 0, rows - 1);
  if (originMode_) {
    // Limited before the shift, while row is still relative to the region. For a region of 5 to
    // 20, row 30 is cut to 15 and then shifted to 19, the region's last row counted from 0.
    if (scrollBottom_) row = std::min(row, scrollBottom_ - scrollTop_);
    if (scrollTop_) row += scrollTop_ - 1;
    row = std::clamp(row, 0, rows - 1);
  }
  int line;
  if (scrollTop_ && row < scrollTop_ - 1) {
    line = std::min(kTopAreaFirst + row, kBottomAreaFirst - 1);
  } else if (scrollBottom_ && row > scrollBottom_ - 1) {
    line = std::min(kBottomAreaFirst + row - scrollBottom_, -1);
  } else {
    int lastRow = scrollBottom_ ? scrollBottom_ - 1 : rows - 1;
    if (row == lastRow) {
      line = w.topLine + w.visibleRows - 1;
    } else {
      line = w.topLine + row - (scrollTop_ ? scrollTop_ - 1 : 0);
    }
    // Needs maxLines of at least 1, or the bounds of the clamp would cross.
    line = std::clamp(line, 0, w.maxLines - 1);
  }
  return {col, line};
}

// Moves no marks, so a cursor on a fixed row would be left in an emptied area; Reset sets it
// afterwards.
void TermScreen::ResetRegion() {
  topRows_ = bottomRows_ = 0;
  scrollTop_ = scrollBottom_ = 0;
  ClearAreas();
}

void TermScreen::Reset(Attr textAttr) {
  ResetRegion();
  textAttr_ = textAttr;
  cursor_ = {0, 0};
  wrapAnchor_ = {0, 0};
}

}  // namespace tessel
