/*
 * Keeps the arithmetic that turns font widths and a window size into rows, columns and the lines
 * on show. Order matters: SetMetrics supplies the character width and row height, SetClientSize
 * divides the window by them, and RecomputeVisibleRows then takes off the fixed and split rows.
 * SetClientSize does not refresh the visible rows itself, while SetSplit does. The Follow
 * functions shift the top lines of the scrolling area, the split pane and the frozen view as lines
 * come and go, so each must be told of a change once.
 */
#include "terminal/term_view.h"

#include <algorithm>
#include <climits>

#include "terminal/term_types.h"

namespace tessel {

namespace {

// The program's sixteen colours in PC order, 0x00BBGGRR.
constexpr std::array<std::uint32_t, 16> kDefaultPalette = {
    0x00000000, 0x00800000, 0x00008000, 0x00808000, 0x00000080, 0x00800080, 0x00008080, 0x00C0C0C0,
    0x00808080, 0x00FF0000, 0x0000FF00, 0x00FFFF00, 0x000000FF, 0x00FF00FF, 0x0000FFFF, 0x00FFFFFF,
};

constexpr int kBoldFaceEffect = 3;

}  // namespace

TermView::TermView() {
  std::copy(kDefaultPalette.begin(), kDefaultPalette.end(), fgPalette_.begin());
  std::copy(kDefaultPalette.begin(), kDefaultPalette.begin() + 8, bgPalette_.begin());
}

// ------------------------------------------------------------ font and widths

void TermView::SetMetrics(const TermMetrics& metrics) {
  // The bold face first, then the regular one, as the painter selects them.
  boldCharWidth_ = metrics.AverageWidth(true);
  for (int c = 0; c < 256; ++c) {
    boldWidths_[c] =
        static_cast<std::uint16_t>(metrics.CharWidth(static_cast<unsigned char>(c), true));
  }
  charWidth_ = metrics.AverageWidth(false);
  fontHeight_ = metrics.LineHeight();
  lineHeight_ = fontHeight_ + vertSpace_;
  fixedPitch_ = metrics.FixedPitch();
  // Starts again from zero so that a narrower font can lower the maximum; just printable ASCII (32
  // to 126) counts towards it.
  maxCharWidth_ = 0;
  for (int c = 0; c < 256; ++c) {
    widths_[c] =
        static_cast<std::uint16_t>(metrics.CharWidth(static_cast<unsigned char>(c), false));
    if (c >= 32 && c <= 126) maxCharWidth_ = std::max<int>(maxCharWidth_, widths_[c]);
  }
}

// Before a font is measured the value is merely stored, and SetMetrics adds it later. The row
// count stays as it was until SetClientSize runs again.
bool TermView::SetVertSpace(int v) {
  vertSpace_ = v;
  if (fontHeight_ <= 0) return false;
  lineHeight_ = fontHeight_ + vertSpace_;
  return true;
}

bool TermView::SetEffects(int bold, int underline, int blink, int reverse) {
  // One bit per attribute drawn in the bold face. Going from {3,4,5,6} to {4,3,5,6} turns mask 1
  // into 2 and so changes widths; swapping other effects does not.
  auto boldFaceBits = [](const std::array<int, 4>& e) {
    int bits = 0;
    for (int i = 0; i < 4; ++i) {
      if (e[i] == kBoldFaceEffect) bits |= 1 << i;
    }
    return bits;
  };
  std::array<int, 4> next{bold, underline, blink, reverse};
  bool widthsChange = boldFaceBits(next) != boldFaceBits(effects_);
  effects_ = next;
  return widthsChange;
}

int TermView::CharPixelWidth(unsigned char c, Attr attr) const {
  if (c < 32) return 0;
  static constexpr Attr kBits[4] = {kAttrBold, kAttrUnderline, kAttrBlink, kAttrReverse};
  bool boldFace = false;
  for (int i = 0; i < 4; ++i) {
    if ((attr & kBits[i]) && effects_[i] == kBoldFaceEffect) boldFace = true;
  }
  if (fixedPitch_) return boldFace ? boldCharWidth_ : charWidth_;
  return boldFace ? boldWidths_[c] : widths_[c];
}

int TermView::TextPixelWidth(std::string_view text, const Attr* attrs, Attr defColor) const {
  if (text.empty()) return 0;
  // Attributes can be ignored here, because bold and regular characters are equally wide.
  if (UniformWidths()) {
    // Line ends and other control characters take no room, as in the slow path.
    int printable = 0;
    for (unsigned char c : text) printable += c >= 32;
    return printable * charWidth_;
  }
  int sum = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    sum += CharPixelWidth(static_cast<unsigned char>(text[i]), attrs ? attrs[i] : defColor);
  }
  return sum;
}

// ---------------------------------------------------------------- the window

bool TermView::SetClientSize(int width, int height) {
  clientWidth_ = std::max(0, width);
  clientHeight_ = std::max(0, height);
  if (lineHeight_ <= 0 || charWidth_ <= 0) return false;
  // Whole rows only: a height of 100 with 16-pixel lines gives 6.
  rows_ = clientHeight_ / lineHeight_;
  cols_ = std::max(0, (clientWidth_ - margin_) / charWidth_);
  // An open split pane keeps its rows; the scrolling area gets the rest.
  splitRows_ = splitPos_ > 0 ? splitPos_ / lineHeight_ : 0;
  return true;
}

// With 24 rows, 2 of them fixed and 8 in the pane, 14 remain, and the separator leaves 13.
void TermView::RecomputeVisibleRows(int fixedRows) {
  int v = rows_ - fixedRows - splitRows_;
  if (splitPos_ > 0 && v > 0) --v;  // the separator row
  visibleRows_ = std::max(0, v);
}

void TermView::ScrollToEnd(int count) {
  topLine_ = std::max(0, count - visibleRows_);
  paintedTop_ = topLine_;
}

void TermView::KeepLineInView(int line) {
  // Negative lines are fixed area rows, which do not scroll.
  if (line < 0 || line >= INT_MAX - kMaxLineLength || visibleRows_ <= 0) return;
  if (line < topLine_) {
    topLine_ = line;
  } else if (line >= topLine_ + visibleRows_) {
    topLine_ = line - visibleRows_ + 1;
  }
}

bool TermView::KeepColumnInView(int x) {
  if (cols_ <= 0) return false;
  int offset = hOffset_;
  if (x < offset) offset = x;
  if (x >= offset + cols_) offset = x - cols_ + 1;
  if (offset == hOffset_) return false;
  hOffset_ = offset;
  return true;
}

// ------------------------------------------------------------- the split pane

void TermView::SetSplit(int value, int count, int fixedRows) {
  if (splitPercent_ < 0 || splitPercent_ > 100) splitPercent_ = 70;
  int paneHeight = rows_ * lineHeight_;
  if (value == -1) {
    // At least one pixel, since 0 would mean closed.
    splitPos_ = std::max(1, splitPercent_ * rows_ * lineHeight_ / 100);
  } else {
    splitPos_ = std::max(0, value);
  }
  splitRows_ = lineHeight_ > 0 ? splitPos_ / lineHeight_ : 0;
  RecomputeVisibleRows(fixedRows);
  topLine_ = std::max(0, count - visibleRows_);
  paintedTop_ = topLine_;
  if (value == -1) {
    // Both panes end on the same line. With 24 rows of 10 pixels, 70 percent, no fixed rows and
    // 100 lines, the pane has 16 rows and the area 7, so the tops are 84 and 93.
    splitTop_ = topLine_ + visibleRows_ - splitRows_;
  } else {
    splitTop_ = std::min(splitTop_, count - splitRows_);
  }
  splitTop_ = std::max(0, splitTop_);
  // A window shorter than one line keeps the share it had.
  if (splitPos_ > 0 && value != -1 && paneHeight > 0) {
    // Skipped for -1 because rounding would wear the share down: 70 percent of 65 pixels is 45,
    // which reads back as 69.
    splitPercent_ = splitPos_ * 100 / paneHeight;
  }
  // Must come last, as the page is taken from the row counts set above.
  UpdatePage();
}

void TermView::Reset() {
  splitPos_ = 0;
  splitRows_ = 0;
  visibleRows_ = rows_;
  topLine_ = paintedTop_ = 0;
  splitTop_ = 0;
  UpdatePage();
}

// --------------------------------------------------------------- frozen view

void TermView::Freeze() {
  // A repeated call must not replace the top line held since the first.
  if (frozen_) return;
  frozen_ = true;
  frozenTop_ = topLine_;
}

bool TermView::Thaw() {
  if (!frozen_) return false;
  frozen_ = false;
  return true;
}

// ------------------------------------------------------ following the text

void TermView::FollowRemoved(int line, int count, bool allowSplit, bool frozenToo) {
  // A frozen view shows the same text while lines come and go under it.
  if (frozenToo && frozen_ && frozenTop_ > 0 && frozenTop_ > line) --frozenTop_;
  if (allowSplit) {
    ScrollToEnd(count);
  } else if (topLine_ > 0 && topLine_ > line) {
    --topLine_;
    // Moves along with the top line to keep their distance, but cannot go below zero.
    paintedTop_ = paintedTop_ == 0 ? topLine_ : paintedTop_ - 1;
  }
  if (splitTop_ > line) --splitTop_;
}

void TermView::FollowAdded(int count, bool allowSplit) {
  // One line further than ScrollToEnd: 100 lines and 10 visible rows give 91, not 90. The painted
  // top is left alone.
  if (allowSplit) topLine_ = std::max(0, count - visibleRows_ + 1);
}

bool TermView::Shows(int line, int count, bool deleted) const {
  bool inArea =
      topLine_ <= line && line < topLine_ + visibleRows_ && (deleted || line != count - 1);
  bool inSplit = splitPos_ > 0 && splitTop_ <= line && line < splitTop_ + splitRows_;
  return inArea || inSplit;
}

}  // namespace tessel
