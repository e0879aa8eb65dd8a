#include "terminal/term_writer.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "terminal/escape_machine.h"

namespace tessel {

namespace {

// Spare lines for the rest of a line split in insert mode, reused from
// call to call.
thread_local std::vector<std::unique_ptr<LineBuffer>> bufferPool;

std::unique_ptr<LineBuffer> TakeBuffer() {
  if (bufferPool.empty()) return std::make_unique<LineBuffer>();
  auto b = std::move(bufferPool.back());
  bufferPool.pop_back();
  return b;
}

// The text handed to the new-line handler, one string per nesting depth (a
// handler writing lines of its own raises the event again), kept from line
// to line.
class NewLineText {
 public:
  NewLineText() : slot_(depth_ < kKept ? &kept_[depth_] : &own_) { ++depth_; }
  ~NewLineText() {
    --depth_;
    // A very long line is no reason to hold its memory.
    if (slot_->capacity() > 4096) std::string().swap(*slot_);
  }
  NewLineText(const NewLineText&) = delete;
  NewLineText& operator=(const NewLineText&) = delete;
  std::string& Text() {
    slot_->clear();
    return *slot_;
  }

 private:
  static constexpr int kKept = 8;
  static thread_local inline std::string kept_[kKept];
  static thread_local inline int depth_ = 0;
  std::string own_;
  std::string* slot_;
};

}  // namespace

struct TermWriter::Lines {
  LineBuffer line;
  LineBuffer ended;
};

namespace {

// The working lines of a write, kept from call to call, one pair per
// nesting depth (a handler writing lines of its own starts a write inside
// the write that raised its event); deeper writes have their own.
constexpr int kKeptDepths = 8;
thread_local TermWriter::Lines keptLines[kKeptDepths];
thread_local int writeDepth = 0;

}  // namespace

TermWriter::TermWriter(TermModel& model, TermPos& record)
    : m_(model),
      screen_(model.Screen()),
      view_(model.View()),
      history_(model.History()),
      record_(record) {
  Lines* lines = writeDepth < kKeptDepths ? &keptLines[writeDepth] : nullptr;
  if (!lines) {
    own_ = std::make_unique<Lines>();
    lines = own_.get();
  }
  ++writeDepth;
  lines_ = lines;
  buf_ = &lines->line;
  ended_ = &lines->ended;
}

TermWriter::~TermWriter() {
  --writeDepth;
  // A very long line is no reason to hold its memory.
  for (LineBuffer* b : {&lines_->line, &lines_->ended}) {
    if (b->text.capacity() > 4096) *b = LineBuffer();
  }
}

void TermWriter::Run(const char* data, std::size_t n) {
  Reload();
  InterpretBytes(m_.Parser(), data, n, *this);
  WriteBack();
}

// ------------------------------------------------------------ working line

void TermWriter::Load() {
  const TermLine& t = m_.Line(line_);
  LineBuffer& b = *buf_;
  if (t.Empty()) {
    b.Clear();
    width_ = 0;
    indent_ = m_.IndentOf(line_);
    if (line_ >= 0 && line_ < history_.Count()) {
      m_.WriterNote() = {line_, history_.Edits(), m_.ContinuationIndent(), indent_};
    }
    return;
  }
  t.LoadInto(b, m_.DefColor());
  if (b.Length() > kMaxLineLength) {
    b.Resize(kMaxLineLength, ' ', m_.DefColor());
    Remeasure();
  } else {
    width_ = m_.LinePixelWidth(line_);
  }
  indent_ = m_.IndentOf(line_);
}

bool TermWriter::Unchanged() const {
  // Only a line its store already holds; storing one past the end makes it.
  if (screen_.StoreIndex(line_) >= screen_.StoreCount(line_)) return false;
  const TermLine& t = m_.Line(line_);
  const LineBuffer& b = *buf_;
  const int n = b.Length();
  if (t.Length() != n) return false;
  if (n == 0) return true;
  if (line_ >= 0 && history_.CachedWidth(line_) != width_) return false;
  const Attr* attrs = t.Attrs();
  return attrs && std::memcmp(t.Text().data(), b.text.data(), static_cast<std::size_t>(n)) == 0 &&
         std::memcmp(attrs, b.attrs.data(), static_cast<std::size_t>(n) * sizeof(Attr)) == 0;
}

void TermWriter::Store() {
  // The working line is stored at every line end, before every call-out and
  // at the end of every write; most of those times it is still what was
  // loaded (the empty line after a line end), and storing it again would
  // cost a copy and a repaint of a line that did not change.
  // A line the writer noted as empty in the store differs from it exactly
  // when the working line is not empty.
  if (NotedEmpty() ? !buf_->text.empty() : !Unchanged()) {
    m_.StoreLine(line_, *buf_, width_);
  }
  int n = TextLength();
  screen_.SetLastLine(std::string_view(buf_->text.data(), static_cast<std::size_t>(n)));
}

void TermWriter::WriteBack() {
  Store();
  record_ = {col_, line_};
}

void TermWriter::Reload() {
  col_ = std::clamp(record_.col, 0, kMaxCol);
  line_ = record_.line;
  if (line_ >= m_.MaxSize()) line_ = m_.MaxSize() - 1;
  if (line_ < kTopAreaFirst) line_ = kTopAreaFirst;
  // Most writes start on the empty line the last one left, and most
  // new-line handlers change nothing: then the line is as it was loaded.
  const TermModel::EmptyLineNote& note = m_.WriterNote();
  if (NotedEmpty() && m_.ContinuationIndent() == note.continuationIndent) {
    buf_->Clear();
    width_ = 0;
    indent_ = note.indent;
    return;
  }
  Load();
}

int TermWriter::Width(unsigned char c, Attr a) const {
  if (view_.UniformWidths()) return c < 32 ? 0 : view_.CharWidth();
  return m_.CharPixelWidth(c, a);
}

void TermWriter::Remeasure() {
  width_ = m_.TextPixelWidth(buf_->text, buf_->attrs.data());
}

// --------------------------------------------------------------- characters

void TermWriter::PadLine() {
  LineBuffer& b = *buf_;
  int end = TextLength();
  // A line end standing at the end is overwritten by the padding.
  if (b.Length() > end) b.Resize(end, ' ', screen_.TextAttr());
  int pad = col_ - end;
  b.Resize(col_, ' ', screen_.TextAttr());
  width_ += pad * Width(' ', screen_.TextAttr());
}

void TermWriter::PutChar(unsigned char c, Attr attr) {
  bool lineEnd = c == '\r' || c == '\n';
  if (!lineEnd && col_ >= kMaxCol) return;  // the line is full: the character is dropped
  PadToCursor();
  LineBuffer& b = *buf_;
  if (m_.InsMode()) {
    if (b.Length() >= kMaxLineLength) {
      if (!lineEnd) return;
      width_ -= Width(static_cast<unsigned char>(b.text.back()), b.attrs.back());
      b.Erase(b.Length() - 1, 1);
    }
    if (!lineEnd && b.Length() >= kMaxCol) return;
    if (line_ >= 0) m_.ShiftMarksRight(line_, col_, 1);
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
  Attr attr = screen_.TextAttr();
  while (n > 0) {
    if (col_ >= kMaxCol) return;
    PadToCursor();
    LineBuffer& b = *buf_;
    if (m_.InsMode() || col_ != b.Length()) {
      PutChar(*p++, attr);
      --n;
      continue;
    }
    // Appending at the end of the line, the common case: take as many bytes
    // as fit before the wrap check would fire, in one go.
    std::size_t k = std::min(n, static_cast<std::size_t>(kMaxCol - col_));
    bool wraps = false;
    if (line_ >= 0) {
      int avail = view_.WrapAvail(indent_);
      if (view_.UniformWidths() && (k == 1 || p[0] >= 32)) {
        // Every byte of a run is printable except a lone control byte.
        int w = Width(p[0], attr);
        if (w > 0) {
          // The check fires at the first byte past the room; the division
          // that finds it is only needed when it lies within the run.
          int room = avail - width_;
          if (room < 0 || static_cast<long long>(room) < static_cast<long long>(k) * w) {
            k = room < 0 ? 1 : static_cast<std::size_t>(room / w) + 1;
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
    b.AppendRun(reinterpret_cast<const char*>(p), k, attr);
    col_ += static_cast<int>(k);
    p += k;
    n -= k;
    if (wraps) Wrap();
  }
}

void TermWriter::PutCode(unsigned char c) {
  std::string code = "<" + std::to_string(c) + ">";
  for (char ch : code) PutChar(static_cast<unsigned char>(ch), screen_.TextAttr());
}

void TermWriter::WrapCheck() {
  if (line_ < 0) return;  // the fixed rows of a scroll region do not wrap
  if (width_ > view_.WrapAvail(indent_)) Wrap();
}

void TermWriter::Wrap() {
  // The cursor rides through the re-wrap in the wrap anchor, which follows
  // the text onto a continuation line.
  // The anchor's own value is kept aside meanwhile, following the text too.
  TermPos saved = screen_.WrapAnchor();
  TermModel::AppendedBreak cut;
  bool broken = false;
  {
    TermModel::MarkerGuard keep(m_, saved);
    screen_.SetWrapAnchor({col_, line_});
    // Output running past the wrap limit at the end of a line breaks once;
    // that is done from the working line itself, without storing the whole
    // line, reading it back and measuring it again.
    broken = m_.BreakAppendedLine(line_, *buf_, cut);
    if (!broken) {
      Store();
      m_.WrapLines(view_.WordWrap(), line_);
    }
    TermPos anchor = screen_.WrapAnchor();
    col_ = std::clamp(anchor.col, 0, kMaxCol);
    line_ = anchor.line;
  }
  screen_.SetWrapAnchor(saved);
  if (broken) {
    // The rest is not stored yet. Output appended at the end goes on in it
    // as the working line, stored at the next store point like any other;
    // a cursor left on the head (inserting) stores it first.
    buf_->Erase(0, cut.cut);
    width_ = cut.restWidth;
    if (line_ == cut.next) {
      indent_ = m_.IndentOf(line_);
    } else {
      m_.StoreLine(cut.next, *buf_, cut.restWidth);
      Load();
    }
  } else {
    Load();
  }
  // A continuation line below the view brings the view along; in a full
  // buffer the dropped line would otherwise make the view lag the output by
  // one line per wrap.
  int last = view_.LastVisibleLine();
  if (line_ >= 0 && view_.VisibleRows() > 0 && line_ > last) {
    view_.SetTopLine(line_ - view_.VisibleRows() + 1);
    m_.Repaint();
  }
}

// -------------------------------------------------------------- line ends

void TermWriter::LineEnd(unsigned char c) {
  if (!m_.InsMode() && m_.AllowSplit()) col_ = TextLength();
  // In a fixed area the row after may be the same one (the area's last).
  int fixedRow = std::min(line_, 0);
  NewLine(c);
  if (c == '\r' && m_.OnNewLine) RaiseNewLine(fixedRow);
}

void TermWriter::NewLine(unsigned char c) {
  endedHeld_ = false;
  LineBuffer& b = *buf_;
  if (!m_.InsMode() && col_ == b.Length() && (col_ == 0 || !IsLineEndByte(b.text.back()))) {
    // At the end of a line without a line end, as after almost every line:
    // what PutChar would do.
    b.Append(static_cast<char>(c), m_.DefColor());
    width_ += Width(c, m_.DefColor());
    ++col_;
  } else {
    PutChar(c, m_.DefColor());
  }
  int cut = col_;
  std::unique_ptr<LineBuffer> tail;
  if (m_.InsMode() && b.Length() > cut) {
    tail = TakeBuffer();
    tail->text.assign(b.text, static_cast<std::size_t>(cut));
    tail->attrs.assign(b.attrs.begin() + cut, b.attrs.end());
  }
  if (b.Length() > cut) {
    b.Resize(cut, ' ', m_.DefColor());
    Remeasure();
  }
  Store();
  ScrollOnNewLine();
  int oldLine = line_;
  col_ = 0;
  if (line_ < 0) {
    // A fixed row: the next row of its area, the last one staying put.
    line_ = std::min(line_ + 1, screen_.AreaLastLine(line_));
    if (m_.InsMode() && tail) {
      std::swap(*buf_, *tail);
      Remeasure();
      indent_ = 0;
    } else {
      Load();
    }
  } else if (m_.InsMode()) {
    line_ = m_.InsertLineAfter(oldLine);
    // A line that left a full buffer keeps its marks where its text goes on.
    m_.MoveMarksDown(oldLine >= 0 ? oldLine : line_, cut, line_);
    if (tail) {
      std::swap(*buf_, *tail);
      Remeasure();
    } else {
      buf_->Clear();
      width_ = 0;
    }
    indent_ = m_.IndentOf(line_);
    int last = view_.LastVisibleLine();
    for (int l = std::max(0, oldLine - 1); l <= last; ++l) m_.Sink().InvalidateLine(l);
  } else {
    // The ended line keeps its buffer until its new-line event is over:
    // that buffer holds what was stored, the event's text in the usual case.
    std::swap(buf_, ended_);
    endedHeld_ = true;
    GoToLine(line_ + 1);
    Load();
  }
  if (tail) {
    tail->Clear();
    if (bufferPool.size() < 8) bufferPool.push_back(std::move(tail));
  }
}

void TermWriter::GoToLine(int line) {
  if (line >= m_.MaxSize()) {
    // The buffer is full: the oldest line leaves and every mark moves up
    // with the text.
    m_.DropOldestLine(m_.MaxSize());
    line = m_.MaxSize() - 1;
  }
  line_ = std::max(0, line);
}

void TermWriter::ScrollOnNewLine() {
  if (line_ < 0) return;
  int count = m_.GetLineCount();
  int top = view_.TopLine();
  bool scroll = line_ == view_.LastVisibleLine();
  if (m_.AllowSplit()) {
    scroll = scroll || line_ == m_.MaxSize() - 1 ||
             (m_.InsMode() && top <= line_ && top == count - view_.VisibleRows());
  }
  // The view's top never passes the line the cursor goes to.
  if (!scroll || top > line_) return;
  view_.SetTopLine(top + 1);
  if (m_.LazyScroll()) {
    m_.Sink().InvalidateLine(line_);
  } else {
    view_.SetPaintedTop(view_.PaintedTop() + 1);
    m_.Sink().InvalidateAll();
  }
}

void TermWriter::RaiseNewLine(int fixedRow) {
  int ended = fixedRow < 0 ? fixedRow : col_ == 0 ? std::max(0, line_ - 1) : line_;
  const bool held = endedHeld_;
  endedHeld_ = false;
  Outside([&] {
    // The handler's own writes (echo lines) start in the ground state and
    // cannot disturb a sequence of the outer text.
    auto raise = [&](std::string_view text) {
      TermParserState saved = m_.SaveParserState();
      m_.OnNewLine(text, true);
      m_.Parser() = saved;
    };
    if (held && fixedRow == 0 && ended_->Length() > 0 && ended_->text.back() == kLineEndCR) {
      // The ended line's buffer, which no handler can reach, holds what was
      // stored: the logical line's text is the lines it goes on from, then
      // that buffer without the line end.
      const int length = ended_->Length() - 1;
      int first = ended;
      while (first > 0 && history_.Continues(first - 1)) --first;
      m_.SetLastLogicalLine({0, first}, {length, ended});
      const std::string_view own(ended_->text.data(), static_cast<std::size_t>(length));
      if (first == ended) {
        raise(own);
        return;
      }
      NewLineText kept;
      std::string& text = kept.Text();
      for (int l = first; l < ended; ++l) {
        const TermLine& t = m_.Line(l);
        text.append(t.Text().data(), static_cast<std::size_t>(t.TextLength()));
      }
      text.append(own);
      raise(text);
      return;
    }
    // Otherwise the text goes into a kept string, so a line costs no
    // allocation.
    NewLineText kept;
    std::string& text = kept.Text();
    if (fixedRow < 0) {
      m_.AppendRangeText(text, {0, ended}, {kEndOfLine, ended}, false);
    } else {
      m_.AppendLogicalLineText(text, ended, false, true);
    }
    raise(text);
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
  for (int c = col_ + 1; c < 132 && !screen_.TabStop(c); ++c) ++spaces;
  for (int i = 0; i < spaces; ++i) PutChar(' ', screen_.TextAttr());
}

void TermWriter::FormFeed() {
  Outside([&] { m_.ClearScreen(); });
  m_.Repaint();
}

void TermWriter::Answer(std::string_view bytes) {
  if (m_.OnSend) m_.OnSend(bytes);
}

}  // namespace tessel
