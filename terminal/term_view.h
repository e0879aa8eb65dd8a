#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "core/colors.h"
#include "terminal/term_metrics.h"

namespace tessel {

// How the buffer is shown: the font's widths and the row height, the window
// in rows and columns, which lines the scrolling area and the split
// (history) pane show, the first shown column, the wrap limit and the
// palette. It holds numbers and their arithmetic only; which lines exist is
// the buffer's business, so the operations that need the line count take it.
class TermView {
 public:
  TermView();

  // ---- font and widths
  // Takes the widths of a font (regular and bold tables, averages, row height).
  void SetMetrics(const TermMetrics& metrics);
  int CharWidth() const { return charWidth_; }
  int BoldCharWidth() const { return boldCharWidth_; }
  int MaxCharWidth() const { return maxCharWidth_; }
  int LineHeight() const { return lineHeight_; }
  bool FixedPitch() const { return fixedPitch_; }
  // Every character that takes room takes CharWidth, bold or not.
  bool UniformWidths() const { return fixedPitch_ && charWidth_ == boldCharWidth_; }
  int VertSpace() const { return vertSpace_; }
  // Returns whether the row height changed (a font is measured).
  bool SetVertSpace(int v);
  // How each attribute bit is shown (0-6; 3 = bold face, which has its own
  // widths). Returns whether the widths of some attribute changed.
  bool SetEffects(int bold, int underline, int blink, int reverse);
  std::array<int, 4> Effects() const { return effects_; }
  int CharPixelWidth(unsigned char c, Attr attr) const;
  // attrs may be null: every character is then in defColor.
  int TextPixelWidth(std::string_view text, const Attr* attrs, Attr defColor) const;

  // ---- wrapping
  int Margin() const { return margin_; }
  void SetMargin(int v) { margin_ = v < 0 ? 0 : v; }
  int WordWrap() const { return wordWrap_; }
  void SetWordWrap(int v) { wordWrap_ = v; }
  int WrapIndent() const { return wrapIndent_; }
  void SetWrapIndent(int v) { wrapIndent_ = v < 0 ? 0 : v; }
  // The column the buffer is wrapped at now (-1: to be wrapped afresh).
  int WrapCol() const { return wrapCol_; }
  void SetWrapCol(int v) { wrapCol_ = v; }
  // The pixel width a line may take before it wraps, and what is left of it
  // for a line indented by `indent` columns (at least one column's worth
  // unless the limit itself is smaller).
  int WrapPixelLimit() const {
    // A window without a single column (not shown yet, or minimised) is no
    // width to wrap at.
    if (wordWrap_ < 0 && cols_ <= 0) return kNoWrapColumns * charWidth_;
    if (wordWrap_ < 0) return clientWidth_ - 2 * margin_;
    return (wordWrap_ == 0 ? kNoWrapColumns : wordWrap_) * charWidth_;
  }
  int WrapAvail(int indent) const {
    int limit = WrapPixelLimit();
    if (charWidth_ > 0 && indent > 0) {
      // An indent that would leave less than one column is reduced.
      indent = std::min(indent, std::max(0, (limit - charWidth_) / charWidth_));
    }
    return limit - indent * charWidth_;
  }
  // The wrap column of "no wrapping".
  static constexpr int kNoWrapColumns = 32000;

  // ---- the window
  // Returns false while there is no font to count rows and columns by.
  bool SetClientSize(int width, int height);
  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }
  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  int VisibleRows() const { return visibleRows_; }
  void SetVisibleRows(int v) { visibleRows_ = v < 0 ? 0 : v; }
  // VisibleRows from the window's rows less the fixed rows of a scroll
  // region and the split pane with its separator row.
  void RecomputeVisibleRows(int fixedRows);
  int TopLine() const { return topLine_; }
  void SetTopLine(int v) { topLine_ = v; }
  int LastVisibleLine() const { return topLine_ + visibleRows_ - 1; }
  int PaintedTop() const { return paintedTop_; }
  void SetPaintedTop(int v) { paintedTop_ = v; }
  // The scrolling area shows the end of a buffer of count lines.
  void ScrollToEnd(int count);
  int HOffset() const { return hOffset_; }
  void SetHOffset(int v) { hOffset_ = v < 0 ? 0 : v; }
  // Scrolls so that a line (a main-buffer one) and a column (counted from
  // the line's left edge, indent included) are shown; true when the first
  // shown column changed.
  void KeepLineInView(int line);
  bool KeepColumnInView(int x);

  // ---- the split pane
  int SplitPos() const { return splitPos_; }
  int SplitPercent() const { return splitPercent_; }
  void SetSplitPercent(int v) { splitPercent_ = v; }
  int SplitTop() const { return splitTop_; }
  void SetSplitTop(int v) { splitTop_ = v; }
  int SplitRows() const { return splitRows_; }
  // Opens the pane at a height in pixels (-1: its share of the window) or
  // closes it (0), over a buffer of count lines.
  void SetSplit(int value, int count, int fixedRows);
  // The view of an empty buffer: no pane, every window row for the
  // scrolling area, the first line at the top.
  void Reset();
  // The scroll bar's page: the pane's rows while it is open.
  int Page() const { return page_; }
  void UpdatePage() { page_ = splitPos_ > 0 ? splitRows_ : visibleRows_; }

  // ---- the vertical scroll bar
  struct ScrollState {
    int max = 0;
    int pos = 0;
    int page = 0;
    friend bool operator==(const ScrollState&, const ScrollState&) = default;
  };
  // Every write compares it with the last one reported, so it is inline.
  ScrollState VScrollState(int count, bool full) const {
    ScrollState s;
    s.page = page_;
    if (splitPos_ > 0) {
      s.max = count - splitRows_;
      s.pos = splitTop_;
    } else {
      s.max = full ? count - visibleRows_ + 1 : count - visibleRows_;
      s.pos = ViewTop();
    }
    s.max = std::max(0, s.max);
    s.pos = std::clamp(s.pos, 0, s.max);
    return s;
  }

  // ---- the frozen view (a mouse selection under way)
  void Freeze();
  // Returns whether it was frozen.
  bool Thaw();
  bool Frozen() const { return frozen_; }
  int ViewTop() const { return frozen_ ? frozenTop_ : topLine_; }

  // ---- following the text as lines come and go
  // A line was removed (the others moved up): count lines are left.
  void FollowRemoved(int line, int count, bool allowSplit, bool frozenToo);
  // The oldest line left while a line was added at `line`: what stood
  // before the new line moves up with the text, so the view does not jump.
  void FollowDropped(int line) {
    if (frozen_ && frozenTop_ > 0 && frozenTop_ <= line) --frozenTop_;
    if (topLine_ > 0 && topLine_ <= line) {
      --topLine_;
      paintedTop_ = paintedTop_ == 0 ? topLine_ : paintedTop_ - 1;
    }
    if (splitTop_ > 0 && splitTop_ <= line) --splitTop_;
  }
  // A line was added at the end of a buffer now count lines long.
  void FollowAdded(int count, bool allowSplit);
  // Whether a change at line shows in the scrolling area or the split pane.
  bool Shows(int line, int count, bool deleted) const;

  // ---- palette (for the painter), 0x00BBGGRR
  std::array<std::uint32_t, 16>& FgPalette() { return fgPalette_; }
  std::array<std::uint32_t, 8>& BgPalette() { return bgPalette_; }

 private:
  int charWidth_ = 0;
  int boldCharWidth_ = 0;
  int maxCharWidth_ = 0;
  int fontHeight_ = 0;
  int lineHeight_ = 0;
  bool fixedPitch_ = true;
  int vertSpace_ = 0;
  std::array<std::uint16_t, 256> widths_{};
  std::array<std::uint16_t, 256> boldWidths_{};
  std::array<int, 4> effects_{3, 4, 5, 6};
  std::array<std::uint32_t, 16> fgPalette_;
  std::array<std::uint32_t, 8> bgPalette_;

  int margin_ = 0;
  int wordWrap_ = -1;
  int wrapIndent_ = 0;
  int wrapCol_ = 0;

  int clientWidth_ = 0;
  int clientHeight_ = 0;
  int rows_ = 0;
  int cols_ = 0;
  int visibleRows_ = 0;
  int topLine_ = 0;
  int paintedTop_ = 0;
  int hOffset_ = 0;

  int splitPos_ = 0;
  int splitPercent_ = 70;
  int splitTop_ = 0;
  int splitRows_ = 0;
  int page_ = 0;

  bool frozen_ = false;
  int frozenTop_ = 0;
};

}  // namespace tessel
