#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/line_store.h"
#include "terminal/term_history.h"
#include "terminal/term_line.h"
#include "terminal/term_types.h"

namespace tessel {

// The emulated screen over the buffer: every line number mapped to its store
// (the scroll-back for 0.., the fixed rows above a scroll region for
// -200..-101, those below it for -100..-1), the cursor and the other marks
// that follow the text, the scroll region with its fixed rows, the tab stops
// and the attribute new text is written in.
class TermScreen {
 public:
  // Columns a character may take; the last cell of a full line is kept for
  // its line end, so a stored line never exceeds kMaxLineLength.
  static constexpr int kMaxCol = kMaxLineLength - 1;
  static constexpr int kTabColumns = 133;

  explicit TermScreen(TermHistory& history);
  TermScreen(const TermScreen&) = delete;
  TermScreen& operator=(const TermScreen&) = delete;

  // ---- lines
  static bool InTopArea(int line) { return line >= kTopAreaFirst && line < kBottomAreaFirst; }
  static bool InBottomArea(int line) { return line >= kBottomAreaFirst && line < 0; }
  // Any line number; lines outside every store read empty.
  const TermLine& Line(int line) const { return line >= 0 ? history_.Line(line) : AreaLine(line); }
  // Lines in the store that holds line (0 outside every store), and line's
  // index in it.
  int StoreCount(int line) const { return line >= 0 ? history_.Count() : AreaStoreCount(line); }
  int StoreIndex(int line) const { return line >= 0 ? line : AreaStoreIndex(line); }
  // The fixed areas' own lines (line < 0).
  void StoreAreaLine(int line, const LineBuffer& buffer);
  void DeleteAreaLine(int line);
  void ClearAreas();
  // A continuation line follows a line that ends with a wrap break; the first
  // line of each store has none before it.
  bool IsContinuation(int line) const {
    if (line == 0 || line == kBottomAreaFirst || line <= kTopAreaFirst) return false;
    return Line(line - 1).LineEnd() == kLineEndLF;
  }

  // ---- the cursor and the marks that follow the text
  TermPos Cursor() const { return cursor_; }
  void SetCursor(TermPos p) { cursor_ = p; }
  // The record the terminal's own writes run on.
  TermPos& CursorRecord() { return cursor_; }
  TermPos WrapAnchor() const { return wrapAnchor_; }
  void SetWrapAnchor(TermPos p) { wrapAnchor_ = p; }
  void PushPosition(TermPos p) { positionStack_.push_back(p); }
  // (0, 0) when the stack is empty.
  TermPos PopPosition();
  const std::vector<TermPos>& PositionStack() const { return positionStack_; }
  // A position kept by an operation in progress, following the text until
  // it is removed again (the last registration of it goes first).
  void AddMark(TermPos& pos) { extraMarks_.push_back(&pos); }
  void RemoveMark(TermPos& pos);
  // Applies f to the cursor, the wrap anchor, the stacked positions and the
  // registered marks.
  template <typename F>
  void ForEachMark(F f) {
    f(cursor_);
    f(wrapAnchor_);
    for (TermPos& p : positionStack_) f(p);
    for (TermPos* p : extraMarks_) f(*p);
  }
  // The last output line: the cursor's, or the one before when the cursor
  // stands at column 0 (in a fixed area, the one before in that area).
  int GetCurrentLine() const;

  // ---- scroll region (1-based screen rows, 0 = not set) and fixed rows
  int ScrollTop() const { return scrollTop_; }
  int ScrollBottom() const { return scrollBottom_; }
  void SetScrollRegion(int top, int bottom) {
    scrollTop_ = top;
    scrollBottom_ = bottom;
  }
  bool HasRegion() const { return topRows_ || bottomRows_ || scrollTop_ || scrollBottom_; }
  int TopRows() const { return topRows_; }
  int BottomRows() const { return bottomRows_; }
  // Each area has a hundred rows at most.
  void SetFixedRows(int top, int bottom);
  // The first and the last row of the fixed area a line (< 0) is in.
  static int AreaFirstLine(int line) {
    return line < kBottomAreaFirst ? kTopAreaFirst : kBottomAreaFirst;
  }
  int AreaLastLine(int line) const;
  // Rows of the emulated screen (0 until the window was first sized).
  int ScreenRows() const { return screenRows_; }
  void SetScreenRows(int v) { screenRows_ = v; }
  // The screen's height for arithmetic: before the first resize the usual one.
  int ScreenHeight() const { return screenRows_ > 0 ? screenRows_ : 24; }
  bool OriginMode() const { return originMode_; }
  void SetOriginMode(bool v) { originMode_ = v; }
  TermPos SavedCursor() const { return savedCursor_; }
  void SetSavedCursor(TermPos p) { savedCursor_ = p; }

  // Where the scrolling area lies in the buffer, for the screen coordinates.
  struct Window {
    int topLine = 0;
    int visibleRows = 0;
    int maxLines = 0;
  };
  // A position's 1-based screen column and row, and the reverse.
  TermPos ScreenPos(TermPos p, const Window& w) const;
  TermPos BufferPos(int col, int row, const Window& w) const;

  // ---- tab stops
  bool TabStop(int col) const { return col >= 0 && col < kTabColumns && tabStops_[col]; }
  void SetTabStop(int col, bool on) {
    if (col >= 0 && col < kTabColumns) tabStops_[col] = on;
  }

  // ---- text attribute and the last stored line
  Attr TextAttr() const { return textAttr_; }
  void SetTextAttr(Attr v) { textAttr_ = v; }
  std::string_view LastLine() const { return {lastLine_.data(), lastLineLength_}; }
  // Set at every store of the working line, so kept in place (its first
  // 255 characters) rather than in a string that is assigned each time.
  void SetLastLine(std::string_view s) {
    lastLineLength_ = std::min(s.size(), lastLine_.size());
    if (lastLineLength_ > 0) std::memmove(lastLine_.data(), s.data(), lastLineLength_);
  }

  // No scroll region: one scrolling area, the fixed rows emptied.
  void ResetRegion();
  // Back to an empty screen: no region, the cursor and the wrap anchor at
  // the start (the stacked positions stay).
  void Reset(Attr textAttr);

 private:
  LineStore* AreaStore(int line, int& index);
  const LineStore* AreaStore(int line, int& index) const;

  const TermLine& AreaLine(int line) const;
  int AreaStoreCount(int line) const;
  int AreaStoreIndex(int line) const;

  TermHistory& history_;
  LineStore top_;
  LineStore bottom_;

  TermPos cursor_;
  TermPos wrapAnchor_;
  std::vector<TermPos> positionStack_;
  std::vector<TermPos*> extraMarks_;

  int scrollTop_ = 0;
  int scrollBottom_ = 0;
  int topRows_ = 0;
  int bottomRows_ = 0;
  int screenRows_ = 0;
  bool originMode_ = false;
  TermPos savedCursor_{1, 1};
  std::array<bool, kTabColumns> tabStops_{};

  Attr textAttr_ = 2;
  std::array<char, 255> lastLine_{};
  std::size_t lastLineLength_ = 0;
};

}  // namespace tessel
