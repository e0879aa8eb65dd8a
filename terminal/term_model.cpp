#include "terminal/term_model.h"

#include <algorithm>
#include <climits>

namespace tessel {

namespace {

// The program's sixteen colours in PC order, 0x00BBGGRR.
constexpr std::array<std::uint32_t, 16> kDefaultPalette = {
    0x00000000, 0x00800000, 0x00008000, 0x00808000, 0x00000080, 0x00800080, 0x00008080, 0x00C0C0C0,
    0x00808080, 0x00FF0000, 0x0000FF00, 0x00FFFF00, 0x000000FF, 0x00FF00FF, 0x0000FFFF, 0x00FFFFFF,
};

constexpr int kBoldFaceEffect = 3;

constexpr int kMinMaxSize = 2;
constexpr int kMaxMaxSize = 16384;

}  // namespace

TermModel::TermModel()
    : main_(true, 100, 1000), top_(false, 24, kAreaMaxLines), bottom_(false, 24, kAreaMaxLines) {
  std::copy(kDefaultPalette.begin(), kDefaultPalette.end(), fgPalette_.begin());
  std::copy(kDefaultPalette.begin(), kDefaultPalette.begin() + 8, bgPalette_.begin());
  for (int c = 0; c < kTabColumns; ++c) tabStops_[c] = c % 8 == 0;
  wrapCol_ = 0;
}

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
  margin_ = v < 0 ? 0 : v;
  Repaint();
}

void TermModel::SetWordWrap(int v) {
  wordWrap_ = v;
  WrapLines(v, -1);
}

void TermModel::RewrapAll() {
  // No wrap column is -1, so the buffer is wrapped whatever WrapCol was.
  wrapCol_ = -1;
  WrapLines(wordWrap_, -1);
}

void TermModel::SetVertSpace(int v) {
  vertSpace_ = v;
  if (fontHeight_ > 0) {
    lineHeight_ = fontHeight_ + vertSpace_;
    ResizeTerm(clientWidth_, clientHeight_);
  }
}

void TermModel::SetMaxSize(int v) {
  maxSize_ = std::clamp(v, kMinMaxSize, kMaxMaxSize);
  main_.SetMaxLines(maxSize_);
}

void TermModel::RaiseStatus() {
  lastStatus_ = CurrentStatus();
  if (OnStatus) OnStatus(cursor_.col, cursor_.line, insMode_, splitPos_);
}

// ------------------------------------------------------------ font and widths

void TermModel::UpdateFontMetrics(const TermMetrics& metrics) {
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
  maxCharWidth_ = 0;
  for (int c = 0; c < 256; ++c) {
    widths_[c] =
        static_cast<std::uint16_t>(metrics.CharWidth(static_cast<unsigned char>(c), false));
    if (c >= 32 && c <= 126) maxCharWidth_ = std::max<int>(maxCharWidth_, widths_[c]);
  }
  DropWidthCache();
  ResizeTerm(clientWidth_, clientHeight_);
  // Other widths put the breaks elsewhere even where the columns stay.
  RewrapAll();
}

void TermModel::SetEffects(int bold, int underline, int blink, int reverse) {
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
  if (widthsChange) {
    DropWidthCache();
    RewrapAll();
  }
  Repaint();
}

void TermModel::DropWidthCache() {
  for (int i = 0; i < main_.Count(); ++i) main_.SetLineInfo(i, -1);
}

int TermModel::CharPixelWidth(unsigned char c, Attr attr) const {
  if (c < 32) return 0;
  static constexpr Attr kBits[4] = {kAttrBold, kAttrUnderline, kAttrBlink, kAttrReverse};
  bool boldFace = false;
  for (int i = 0; i < 4; ++i) {
    if ((attr & kBits[i]) && effects_[i] == kBoldFaceEffect) boldFace = true;
  }
  if (fixedPitch_) return boldFace ? boldCharWidth_ : charWidth_;
  return boldFace ? boldWidths_[c] : widths_[c];
}

int TermModel::TextPixelWidth(std::string_view text, const Attr* attrs) const {
  if (text.empty()) return 0;
  if (fixedPitch_ && charWidth_ == boldCharWidth_) {
    // Line ends and other control characters take no room, as in the slow path.
    int printable = 0;
    for (unsigned char c : text) printable += c >= 32;
    return printable * charWidth_;
  }
  int sum = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    sum += CharPixelWidth(static_cast<unsigned char>(text[i]), attrs ? attrs[i] : defColor_);
  }
  return sum;
}

int TermModel::LinePixelWidth(int line) {
  const TermLine& t = Line(line);
  auto measure = [&] {
    if (t.HasAttrs() || (fixedPitch_ && charWidth_ == boldCharWidth_)) {
      LineBuffer b;
      t.LoadInto(b, defColor_);
      return TextPixelWidth(b.text, b.attrs.data());
    }
    return TextPixelWidth(t.Text(), nullptr);
  };
  if (line < 0) return measure();
  int cached = main_.GetValue(line);
  if (cached >= 0) return cached;
  int w = measure();
  if (line < main_.Count()) main_.SetLineInfo(line, w);
  return w;
}

// ---------------------------------------------------------------------- view

void TermModel::ResizeTerm(int clientWidth, int clientHeight) {
  int oldWidth = clientWidth_;
  clientWidth_ = std::max(0, clientWidth);
  clientHeight_ = std::max(0, clientHeight);
  if (lineHeight_ <= 0 || charWidth_ <= 0) return;
  rows_ = clientHeight_ / lineHeight_;
  cols_ = std::max(0, (clientWidth_ - margin_) / charWidth_);
  // The fixed areas and an open split pane keep their rows; the scrolling
  // area gets what is left of the new height.
  splitRows_ = splitPos_ > 0 ? splitPos_ / lineHeight_ : 0;
  RecomputeVisibleRows();
  vPage_ = splitPos_ > 0 ? splitRows_ : visibleRows_;
  // Wrapping at the window's width: its limit moves with every pixel, even
  // where the column count stays.
  if (wordWrap_ < 0 && clientWidth_ != oldWidth) {
    RewrapAll();
  } else {
    WrapLines(wordWrap_, -1);
  }
  int count = GetLineCount();
  if (allowSplit_) {
    topLine_ = std::max(0, MainFull() ? count - visibleRows_ + 1 : count - visibleRows_);
  }
  if (splitPos_ > 0) splitTop_ = std::max(0, std::min(splitTop_, count - splitRows_));
  screenRows_ = 24;
  // The host hears of every resize once it has agreed to, whether or not
  // keys go to it as terminal sequences.
  SendWindowSize();
  UpdateScrollPos();
}

void TermModel::SetFixedRows(int top, int bottom) {
  topRows_ = std::clamp(top, 0, kAreaMaxLines);
  bottomRows_ = std::clamp(bottom, 0, kAreaMaxLines);
}

bool TermModel::IsContinuation(int line) const {
  // The first line of each store has no line before it.
  if (line == 0 || line == kBottomAreaFirst || line <= kTopAreaFirst) return false;
  return Line(line - 1).LineEnd() == kLineEndLF;
}

int TermModel::IndentOf(int line) const {
  if (!IsContinuation(line)) return 0;
  return std::max(0, wrapIndent_ - hOffset_);
}

void TermModel::SetSplitPos(int value) {
  if (!allowSplit_ || value == splitPos_) return;
  if (splitPercent_ < 0 || splitPercent_ > 100) splitPercent_ = 70;
  int paneHeight = rows_ * lineHeight_;
  if (value == -1) {
    splitPos_ = std::max(1, splitPercent_ * rows_ * lineHeight_ / 100);
  } else {
    splitPos_ = std::max(0, value);
  }
  splitRows_ = lineHeight_ > 0 ? splitPos_ / lineHeight_ : 0;
  RecomputeVisibleRows();
  int count = GetLineCount();
  topLine_ = std::max(0, count - visibleRows_);
  paintedTop_ = topLine_;
  if (value == -1) {
    splitTop_ = topLine_ + visibleRows_ - splitRows_;
  } else {
    splitTop_ = std::min(splitTop_, count - splitRows_);
  }
  splitTop_ = std::max(0, splitTop_);
  // A window shorter than one line keeps the share it had.
  if (splitPos_ > 0 && value != -1 && paneHeight > 0) {
    splitPercent_ = splitPos_ * 100 / paneHeight;
  }
  vPage_ = splitPos_ > 0 ? splitRows_ : visibleRows_;
  Repaint();
  RaiseStatus();
}

void TermModel::UpdateScrollPos() {
  if (readOnly_) {
    topLine_ = std::max(0, GetLineCount() - visibleRows_);
    paintedTop_ = topLine_;
  }
  Repaint();
  NoteStatus();
}

void TermModel::SetCursorPos(int col, int line) {
  col = std::clamp(col, 0, kMaxLineLength);  // no line is longer
  cursor_ = {col, line};
  if (line >= 0 && line < INT_MAX - kMaxLineLength && visibleRows_ > 0) {
    if (line < topLine_) {
      topLine_ = line;
    } else if (line >= topLine_ + visibleRows_) {
      topLine_ = line - visibleRows_ + 1;
    }
  }
  if (cols_ > 0 && col >= 0) {
    int x = col + (IsContinuation(line) ? wrapIndent_ : 0);
    int offset = hOffset_;
    if (x < offset) offset = x;
    if (x >= offset + cols_) offset = x - cols_ + 1;
    if (offset != hOffset_) {
      hOffset_ = offset;
      Repaint();
    }
  }
  sink_->CaretChanged();
  RaiseStatus();
}

// -------------------------------------------------------------------- buffer

LineStore* TermModel::StoreOf(int line, int& index) {
  return const_cast<LineStore*>(std::as_const(*this).StoreOf(line, index));
}

const LineStore* TermModel::StoreOf(int line, int& index) const {
  if (line >= 0) {
    index = line;
    return &main_;
  }
  if (line >= kBottomAreaFirst) {
    index = line - kBottomAreaFirst;
    return &bottom_;
  }
  if (line >= kTopAreaFirst) {
    index = line - kTopAreaFirst;
    return &top_;
  }
  return nullptr;
}

const TermLine& TermModel::Line(int line) const {
  static const TermLine kNone;
  int index = 0;
  const LineStore* store = StoreOf(line, index);
  return store ? store->GetLine(index) : kNone;
}

void TermModel::StoreLine(int line, const LineBuffer& buffer) {
  int index = 0;
  LineStore* store = StoreOf(line, index);
  if (!store) return;
  if (store == &main_ && index >= main_.MaxLines()) {
    // Everything before the new line moves up with the text.
    DropOldestLine(index);
    index = main_.MaxLines() - 1;
  }
  store->SetLine(index, buffer);
  sink_->InvalidateLine(line);
}

int TermModel::GetCurrentLine() const {
  int line = cursor_.line;
  if (line < 0) {
    // A fixed row of a scroll region: the row before, within the same area;
    // never a line of the scroll-back.
    int first = line < kBottomAreaFirst ? kTopAreaFirst : kBottomAreaFirst;
    return cursor_.col == 0 && line > first ? line - 1 : line;
  }
  if (cursor_.col == 0) return std::max(0, line - 1);
  return line;
}

void TermModel::InsertLine(int& line) {
  bool dropping = MainFull();
  main_.InsertLine(line);
  ShiftMarks(line, true, false, dropping);
}

void TermModel::DropOldestLine(int line) {
  main_.DropFirst(1);
  ShiftMarks(line, false, false, true);
}

void TermModel::DeleteLine(int line, bool whole) {
  int index = 0;
  LineStore* store = StoreOf(line, index);
  if (!store || index >= store->Count()) return;
  if (store != &main_) {
    store->DeleteLine(index);
    sink_->InvalidateAll();
    return;
  }
  int first = line, last = line;
  if (whole) LogicalBounds(line, first, last);
  for (int i = last; i >= first; --i) {
    main_.DeleteLine(i);
    ShiftMarkers(i, true, true);
  }
}

void TermModel::SetLineAttr(int line, Attr attr, std::uint16_t flags, bool whole) {
  int first = line, last = line;
  if (whole && line >= 0) LogicalBounds(line, first, last);
  SetRangeAttr({0, first}, {kEndOfLine, last}, attr, flags);
}

void TermModel::ClearBuffer() {
  main_.Clear();
  top_.Clear();
  bottom_.Clear();
  topRows_ = bottomRows_ = 0;
  splitPos_ = 0;
  splitRows_ = 0;
  visibleRows_ = rows_;
  textAttr_ = defColor_;
  cursor_ = {0, 0};
  wrapAnchor_ = {0, 0};
  topLine_ = paintedTop_ = 0;
  splitTop_ = 0;
  scrollTop_ = scrollBottom_ = 0;
  selStart_ = selEnd_ = selAnchor_ = {-1, 0};
  vPage_ = visibleRows_;
  Repaint();
  sink_->CaretChanged();
  NoteStatus();
}

void TermModel::LogicalBounds(int line, int& first, int& last) const {
  int count = GetLineCount();
  if (line < 0 || line >= count) line = std::max(0, count - 1);
  first = last = line;
  while (first > 0 && Line(first - 1).LineEnd() == kLineEndLF) --first;
  while (last < count - 1 && Line(last).LineEnd() == kLineEndLF) ++last;
}

// --------------------------------------------------------------------- marks

TermPos TermModel::PopPosition() {
  if (positionStack_.empty()) return {0, 0};
  TermPos p = positionStack_.back();
  positionStack_.pop_back();
  return p;
}

TermModel::MarkerGuard::MarkerGuard(TermModel& model, TermPos& pos) : model_(model), pos_(&pos) {
  model_.extraMarks_.push_back(pos_);
}

TermModel::MarkerGuard::~MarkerGuard() {
  auto& marks = model_.extraMarks_;
  auto it = std::find(marks.rbegin(), marks.rend(), pos_);
  if (it != marks.rend()) marks.erase(std::next(it).base());
}

bool TermModel::SelectionVisible() const {
  if (!HasSelection()) return false;
  return selStart_.line < topLine_ + visibleRows_ && selEnd_.line >= topLine_;
}

void TermModel::ShiftMarkers(int line, bool repaint, bool deleted) {
  ShiftMarks(line, repaint, deleted, !deleted && MainFull());
}

void TermModel::ShiftMarks(int line, bool repaint, bool deleted, bool dropped) {
  if (line < 0) return;  // only the main buffer's lines come and go
  int count = GetLineCount();
  auto paintedFollows = [this] { paintedTop_ = paintedTop_ == 0 ? topLine_ : paintedTop_ - 1; };
  // A frozen view shows the same text while lines come and go under it.
  if (frozen_ && frozenTop_ > 0 && (deleted ? frozenTop_ > line : dropped && frozenTop_ <= line)) {
    --frozenTop_;
  }
  if (deleted) {
    if (allowSplit_) {
      topLine_ = std::max(0, count - visibleRows_);
      paintedTop_ = topLine_;
    } else if (topLine_ > 0 && topLine_ > line) {
      --topLine_;
      paintedFollows();
    }
    if (splitTop_ > line) --splitTop_;
    for (TermPos* p : {&selStart_, &selEnd_}) {
      if (p->line > line) --p->line;
    }
    ForEachMovingMark([line](TermPos& p) {
      if (p.line > line && p.line > 0) --p.line;
    });
  } else if (dropped) {
    // The oldest line left while a line was added at `line`: what stood
    // before that line moves up with the text, so the view does not jump.
    if (topLine_ > 0 && topLine_ <= line) {
      --topLine_;
      paintedFollows();
    }
    if (splitTop_ > 0 && splitTop_ <= line) --splitTop_;
    bool lost = false;
    for (TermPos* p : {&selStart_, &selEnd_}) {
      if (p->line >= 0 && p->line < line) {  // the fixed rows do not scroll
        if (p->line == 0) {
          lost = true;
        } else {
          --p->line;
        }
      }
    }
    if (lost) selEnd_.col = -1;
    ForEachMovingMark([line](TermPos& p) {
      if (p.line > 0 && p.line < line) --p.line;
    });
  } else {
    if (allowSplit_) topLine_ = std::max(0, count - visibleRows_ + 1);
    for (TermPos* p : {&selStart_, &selEnd_}) {
      if (p->line >= line && p->line < INT_MAX) ++p->line;
    }
    ForEachMovingMark([line](TermPos& p) {
      if (p.line >= line && p.line < INT_MAX) ++p.line;
    });
  }
  if (repaint || deleted) {
    bool inArea =
        topLine_ <= line && line < topLine_ + visibleRows_ && (deleted || line != count - 1);
    bool inSplit = splitPos_ > 0 && splitTop_ <= line && line < splitTop_ + splitRows_;
    if (inArea || inSplit || SelectionVisible()) Repaint();
  }
}

}  // namespace tessel
