#include "terminal/term_writer.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "terminal/escape_machine.h"

namespace tessel {

namespace {

bool IsLineEnd(char c) {
  return c == kLineEndCR || c == kLineEndLF;
}

// Working lines are reused from call to call; a write that nests inside
// another (a handler echoing) takes a second one.
thread_local std::vector<std::unique_ptr<LineBuffer>> bufferPool;

std::unique_ptr<LineBuffer> TakeBuffer() {
  if (bufferPool.empty()) return std::make_unique<LineBuffer>();
  auto b = std::move(bufferPool.back());
  bufferPool.pop_back();
  return b;
}

}  // namespace

TermWriter::TermWriter(TermModel& model, TermPos& record)
    : m_(model), record_(record), buf_(TakeBuffer()) {}

TermWriter::~TermWriter() {
  buf_->Clear();
  // Keep a few; a deep nesting of writes is no reason to hold memory.
  if (bufferPool.size() < 8 && buf_->text.capacity() <= 4096) bufferPool.push_back(std::move(buf_));
}

void TermWriter::Run(const char* data, std::size_t n) {
  Reload();
  InterpretBytes(m_.parser_, data, n, *this);
  WriteBack();
}

// ------------------------------------------------------------ working line

void TermWriter::Load() {
  const TermLine& t = m_.Line(line_);
  LineBuffer& b = *buf_;
  if (t.Empty()) {
    b.Clear();
    width_ = 0;
  } else {
    t.LoadInto(b, m_.defColor_);
    if (b.Length() > kMaxLineLength) {
      b.Resize(kMaxLineLength, ' ', m_.defColor_);
      Remeasure();
    } else {
      width_ = m_.LinePixelWidth(line_);
    }
  }
  indent_ = m_.IndentOf(line_);
}

void TermWriter::Store() {
  m_.StoreLine(line_, *buf_);
  if (line_ >= 0 && line_ < m_.main_.Count() && line_ < m_.main_.MaxLines()) {
    m_.main_.SetLineInfo(line_, width_);
  }
  int n = TextLength();
  m_.lastLine_.assign(buf_->text.data(), static_cast<std::size_t>(std::min(n, 255)));
}

void TermWriter::WriteBack() {
  Store();
  record_ = {col_, line_};
}

void TermWriter::Reload() {
  col_ = std::clamp(record_.col, 0, kMaxCol);
  line_ = record_.line;
  if (line_ >= m_.maxSize_) line_ = m_.maxSize_ - 1;
  if (line_ < kTopAreaFirst) line_ = kTopAreaFirst;
  Load();
}

int TermWriter::Width(unsigned char c, Attr a) const {
  if (m_.fixedPitch_ && m_.charWidth_ == m_.boldCharWidth_) return c < 32 ? 0 : m_.charWidth_;
  return m_.CharPixelWidth(c, a);
}

int TermWriter::TextLength() const {
  int n = buf_->Length();
  return n > 0 && IsLineEnd(buf_->text.back()) ? n - 1 : n;
}

void TermWriter::Remeasure() {
  width_ = m_.TextPixelWidth(buf_->text, buf_->attrs.data());
}

// --------------------------------------------------------------- characters

void TermWriter::PadToCursor() {
  LineBuffer& b = *buf_;
  int end = TextLength();
  if (col_ <= end) return;
  // A line end standing at the end is overwritten by the padding.
  if (b.Length() > end) b.Resize(end, ' ', m_.textAttr_);
  int pad = col_ - end;
  b.Resize(col_, ' ', m_.textAttr_);
  width_ += pad * Width(' ', m_.textAttr_);
}

void TermWriter::PutChar(unsigned char c, Attr attr) {
  bool lineEnd = c == '\r' || c == '\n';
  if (!lineEnd && col_ >= kMaxCol) return;  // the line is full: the character is dropped
  PadToCursor();
  LineBuffer& b = *buf_;
  if (m_.insMode_) {
    if (b.Length() >= kMaxLineLength) {
      if (!lineEnd) return;
      width_ -= Width(static_cast<unsigned char>(b.text.back()), b.attrs.back());
      b.Erase(b.Length() - 1, 1);
    }
    if (!lineEnd && b.Length() >= kMaxCol) return;
    if (line_ >= 0) ShiftMarksRight(m_, line_, col_, 1);
    char ch = static_cast<char>(c);
    b.Insert(col_, std::string_view(&ch, 1), &attr);
  } else if (col_ < b.Length()) {
    auto at = static_cast<std::size_t>(col_);
    width_ -= Width(static_cast<unsigned char>(b.text[at]), b.attrs[at]);
    b.text[at] = static_cast<char>(c);
    b.attrs[at] = attr;
  } else {
    b.Append(static_cast<char>(c), attr);
  }
  width_ += Width(c, attr);
  ++col_;
  if (!lineEnd) WrapCheck();
}

void TermWriter::PutRun(const unsigned char* p, std::size_t n) {
  Attr attr = m_.textAttr_;
  while (n > 0) {
    if (col_ >= kMaxCol) return;
    PadToCursor();
    LineBuffer& b = *buf_;
    if (m_.insMode_ || col_ != b.Length()) {
      PutChar(*p++, attr);
      --n;
      continue;
    }
    // Appending at the end of the line, the common case: take as many bytes
    // as fit before the wrap check would fire, in one go.
    std::size_t k = std::min(n, static_cast<std::size_t>(kMaxCol - col_));
    bool wraps = false;
    if (line_ >= 0) {
      int avail = m_.WrapAvail(indent_);
      if (m_.fixedPitch_ && m_.charWidth_ == m_.boldCharWidth_ && (k == 1 || p[0] >= 32)) {
        // Every byte of a run is printable except a lone control byte.
        int w = Width(p[0], attr);
        if (w > 0) {
          int room = avail - width_;
          std::size_t fire = room < 0 ? 1 : static_cast<std::size_t>(room / w) + 1;
          if (fire <= k) {
            k = fire;
            wraps = true;
          }
        }
        width_ += static_cast<int>(k) * w;
      } else {
        std::size_t i = 0;
        while (i < k) {
          width_ += Width(p[i], attr);
          ++i;
          if (width_ > avail) {
            wraps = true;
            break;
          }
        }
        k = i;
      }
    } else {
      for (std::size_t i = 0; i < k; ++i) width_ += Width(p[i], attr);
    }
    b.text.append(reinterpret_cast<const char*>(p), k);
    b.attrs.insert(b.attrs.end(), k, attr);
    col_ += static_cast<int>(k);
    p += k;
    n -= k;
    if (wraps) Wrap();
  }
}

void TermWriter::PutCode(unsigned char c) {
  std::string code = "<" + std::to_string(c) + ">";
  for (char ch : code) PutChar(static_cast<unsigned char>(ch), m_.textAttr_);
}

void TermWriter::WrapCheck() {
  if (line_ < 0) return;  // the fixed rows of a scroll region do not wrap
  if (width_ > m_.WrapAvail(indent_)) Wrap();
}

void TermWriter::Wrap() {
  // The cursor rides through the re-wrap in the wrap anchor, which follows
  // the text onto a continuation line.
  // The anchor's own value is kept aside meanwhile, following the text too.
  Store();
  TermPos saved = m_.wrapAnchor_;
  {
    TermModel::MarkerGuard keep(m_, saved);
    m_.wrapAnchor_ = {col_, line_};
    m_.WrapLines(m_.wordWrap_, line_);
    col_ = std::clamp(m_.wrapAnchor_.col, 0, kMaxCol);
    line_ = m_.wrapAnchor_.line;
  }
  m_.wrapAnchor_ = saved;
  Load();
  // A continuation line below the view brings the view along; in a full
  // buffer the dropped line would otherwise make the view lag the output by
  // one line per wrap.
  int last = m_.topLine_ + m_.visibleRows_ - 1;
  if (line_ >= 0 && m_.visibleRows_ > 0 && line_ > last) {
    m_.topLine_ = line_ - m_.visibleRows_ + 1;
    m_.Repaint();
  }
}

// -------------------------------------------------------------- line ends

void TermWriter::LineEnd(unsigned char c) {
  if (!m_.insMode_ && m_.allowSplit_) col_ = TextLength();
  // In a fixed area the row after may be the same one (the area's last).
  int fixedRow = std::min(line_, 0);
  NewLine(c);
  if (c == '\r' && m_.OnNewLine) RaiseNewLine(fixedRow);
}

void TermWriter::NewLine(unsigned char c) {
  PutChar(c, m_.defColor_);
  LineBuffer& b = *buf_;
  int cut = col_;
  std::unique_ptr<LineBuffer> tail;
  if (m_.insMode_ && b.Length() > cut) {
    tail = TakeBuffer();
    tail->text.assign(b.text, static_cast<std::size_t>(cut));
    tail->attrs.assign(b.attrs.begin() + cut, b.attrs.end());
  }
  if (b.Length() > cut) {
    b.Resize(cut, ' ', m_.defColor_);
    Remeasure();
  }
  Store();
  ScrollOnNewLine();
  int oldLine = line_;
  col_ = 0;
  if (line_ < 0) {
    // A fixed row: the next row of its area, the last one staying put.
    int first = line_ < kBottomAreaFirst ? kTopAreaFirst : kBottomAreaFirst;
    int rows = line_ < kBottomAreaFirst ? m_.topRows_ : m_.bottomRows_;
    line_ = std::min(line_ + 1, first + std::max(0, rows - 1));
    if (m_.insMode_ && tail) {
      std::swap(buf_, tail);
      Remeasure();
      indent_ = 0;
    } else {
      Load();
    }
  } else if (m_.insMode_) {
    line_ = InsertLineAfter(m_, oldLine);
    if (oldLine >= 0) MoveMarksDown(m_, oldLine, cut, line_);
    if (tail) {
      std::swap(buf_, tail);
      Remeasure();
    } else {
      buf_->Clear();
      width_ = 0;
    }
    indent_ = m_.IndentOf(line_);
    int last = m_.topLine_ + m_.visibleRows_ - 1;
    for (int l = std::max(0, oldLine - 1); l <= last; ++l) m_.sink_->InvalidateLine(l);
  } else {
    GoToLine(line_ + 1);
    Load();
  }
  if (tail) {
    tail->Clear();
    if (bufferPool.size() < 8) bufferPool.push_back(std::move(tail));
  }
}

void TermWriter::GoToLine(int line) {
  if (line >= m_.maxSize_) {
    // The buffer is full: the oldest line leaves and every mark moves up
    // with the text.
    m_.DropOldestLine(m_.maxSize_);
    line = m_.maxSize_ - 1;
  }
  line_ = std::max(0, line);
}

void TermWriter::ScrollOnNewLine() {
  if (line_ < 0) return;
  int count = m_.GetLineCount();
  bool scroll = line_ == m_.topLine_ + m_.visibleRows_ - 1;
  if (m_.allowSplit_) {
    scroll = scroll || line_ == m_.maxSize_ - 1 ||
             (m_.insMode_ && m_.topLine_ <= line_ && m_.topLine_ == count - m_.visibleRows_);
  }
  // The view's top never passes the line the cursor goes to.
  if (!scroll || m_.topLine_ > line_) return;
  ++m_.topLine_;
  if (m_.lazyScroll_) {
    m_.sink_->InvalidateLine(line_);
  } else {
    ++m_.paintedTop_;
    m_.sink_->InvalidateAll();
  }
}

void TermWriter::RaiseNewLine(int fixedRow) {
  int ended = fixedRow < 0 ? fixedRow : col_ == 0 ? std::max(0, line_ - 1) : line_;
  Outside([&] {
    std::string text = fixedRow < 0 ? m_.GetRangeText({0, ended}, {kEndOfLine, ended}, false)
                                    : m_.GetLogicalLineText(ended, false, true);
    // The handler's own writes (echo lines) start in the ground state and
    // cannot disturb a sequence of the outer text.
    TermParserState saved = m_.SaveParserState();
    m_.OnNewLine(text, true);
    m_.parser_ = saved;
  });
}

// ------------------------------------------------------- control characters

void TermWriter::Bell() {
  if (m_.OnBell) Outside([&] { m_.OnBell(); });
}

void TermWriter::Backspace() {
  if (col_ <= 0) return;
  LineBuffer& b = *buf_;
  int end = TextLength();
  if (end > 0) {
    int at = col_ - 1 < end ? col_ - 1 : end - 1;
    auto i = static_cast<std::size_t>(at);
    width_ -= Width(static_cast<unsigned char>(b.text[i]), b.attrs[i]);
    b.Erase(at, 1);
  }
  --col_;
}

void TermWriter::Tab() {
  // The count is taken before the first space goes in: a space that wraps
  // moves the column back, and a narrow window would never reach the stop.
  int spaces = 1;
  for (int c = col_ + 1; c < 132 && !m_.TabStop(c); ++c) ++spaces;
  for (int i = 0; i < spaces; ++i) PutChar(' ', m_.textAttr_);
}

void TermWriter::FormFeed() {
  Outside([&] { m_.ClearScreen(); });
  m_.Repaint();
}

void TermWriter::Answer(std::string_view bytes) {
  if (m_.OnSend) m_.OnSend(bytes);
}

// ------------------------------------------------------------------ marks

void TermWriter::ShiftMarksRight(TermModel& m, int line, int col, int shift) {
  auto move = [&](TermPos& p) {
    if (p.line == line && p.col >= col) p.col = std::min(p.col + shift, kMaxLineLength);
  };
  if (m.selStart_.col >= 0) move(m.selStart_);
  if (m.selEnd_.col >= 0) move(m.selEnd_);
  m.ForEachMovingMark(move);
}

void TermWriter::MoveMarksDown(TermModel& m, int line, int col, int toLine) {
  auto move = [&](TermPos& p) {
    if (p.line == line && p.col >= col) p = {std::max(0, p.col - col), toLine};
  };
  if (m.selStart_.col >= 0) move(m.selStart_);
  if (m.selEnd_.col >= 0) move(m.selEnd_);
  m.ForEachMovingMark(move);
}

int TermWriter::InsertLineAfter(TermModel& m, int& line) {
  int at = line + 1;
  bool full = m.MainFull();
  m.main_.InsertLine(at);
  if (full) {
    // The oldest line left: everything before the insertion point moved up
    // one line, the line itself included.
    m.ShiftMarks(line + 1, false, false, true);
    --line;
  } else {
    m.ShiftMarks(at, false, false, false);
  }
  return at;
}

}  // namespace tessel
