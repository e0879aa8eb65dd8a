// The interpreter's escape and control-sequence finals, and the emulated
// screen's coordinates.

#include <algorithm>
#include <string>

#include "terminal/term_writer.h"

namespace tessel {

namespace {

// Until the first resize the emulated screen has no height; the usual one
// keeps the arithmetic sane meanwhile.
int ScreenHeight(int screenRows) {
  return screenRows > 0 ? screenRows : 24;
}

int AtLeastOne(int n) {
  return n < 1 ? 1 : n;
}

constexpr std::string_view kDeviceAttributes = "\x1b[?1;0c";

// The tab stops the host may set and clear.
constexpr int kTabHostColumns = 132;

}  // namespace

// ------------------------------------------------------- screen coordinates

TermPos TermModel::GetScreenPos(TermPos p) const {
  int rows = ScreenHeight(screenRows_);
  int row;
  if (p.line < kBottomAreaFirst) {
    row = p.line - kTopAreaFirst;
  } else if (p.line < 0) {
    row = p.line - kBottomAreaFirst + scrollBottom_;
  } else if (scrollBottom_ && p.line == topLine_ + visibleRows_ - 1) {
    row = scrollBottom_ - 1;
  } else if (scrollTop_) {
    row = p.line - topLine_ + scrollTop_ - 1;
  } else {
    row = p.line - topLine_;
  }
  row = std::clamp(row, 0, rows - 1);
  if (originMode_) {
    if (scrollTop_) row = row + 1 - scrollTop_;
    if (scrollBottom_) row = std::min(row, scrollBottom_ - scrollTop_);
    row = std::clamp(row, 0, rows - 1);
  }
  return {std::max(0, p.col) + 1, row + 1};
}

TermPos TermModel::ScreenToBuffer(int col, int row) const {
  int rows = ScreenHeight(screenRows_);
  if (col > 0) --col;
  if (row > 0) --row;
  col = std::clamp(col, 0, TermWriter::kMaxCol);
  // A row below the screen would address lines past the buffer's end.
  row = std::clamp(row, 0, rows - 1);
  if (originMode_) {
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
      line = topLine_ + visibleRows_ - 1;
    } else {
      line = topLine_ + row - (scrollTop_ ? scrollTop_ - 1 : 0);
    }
    line = std::clamp(line, 0, maxSize_ - 1);
  }
  return {col, line};
}

// ------------------------------------------------------------------ moves

void TermWriter::MoveTo(TermPos p) {
  Store();
  col_ = std::clamp(p.col, 0, kMaxCol);
  line_ = p.line;
  Load();
  m_.Repaint();
}

void TermWriter::SetScreenPos(int col, int row) {
  MoveTo(m_.ScreenToBuffer(col, row));
}

void TermWriter::MoveBy(int dx, int dy) {
  int line = line_ + dy;
  if (line_ < kBottomAreaFirst) {
    line = std::clamp(line, kTopAreaFirst, kTopAreaFirst + std::max(0, m_.topRows_ - 1));
  } else if (line_ < 0) {
    line = std::clamp(line, kBottomAreaFirst, kBottomAreaFirst + std::max(0, m_.bottomRows_ - 1));
  } else {
    int last = std::min(m_.topLine_ + m_.visibleRows_ - 1, m_.maxSize_ - 1);
    line = std::clamp(line, 0, std::max(0, last));
  }
  MoveTo({col_ + dx, line});
}

void TermWriter::Index() {
  int row = m_.GetScreenPos({col_, line_}).line;
  int rows = ScreenHeight(m_.screenRows_);
  if (line_ >= 0 && (row >= rows || (m_.scrollBottom_ && row == m_.scrollBottom_))) {
    // At the bottom: on to the next buffer line, a new one if need be.
    Store();
    GoToLine(line_ + 1);
    Load();
    m_.Repaint();
  } else if (line_ >= 0) {
    int last = std::max(line_, m_.GetLineCount() - 1);
    MoveTo({col_, std::min(line_ + 1, last)});
  } else {
    MoveBy(0, 1);
  }
}

void TermWriter::ReverseIndex() {
  if (line_ >= 0) {
    MoveTo({col_, std::max(0, line_ - 1)});
  } else {
    MoveBy(0, -1);
  }
}

// ------------------------------------------------------------------ edits

int TermWriter::RowsToBottom() const {
  return std::max(1, m_.topLine_ + m_.visibleRows_ - line_);
}

void TermWriter::EraseDisplay(int n) {
  int last = m_.topLine_ + m_.visibleRows_ - 1;
  if (n == 0) {
    if (col_ == 0 && line_ == m_.topLine_) {
      Outside([&] { m_.ClearScreen(); });
    } else if (line_ == last) {
      if (buf_->Length() > col_) {
        buf_->Resize(col_, ' ', m_.defColor_);
        Remeasure();
      }
    } else {
      // The line end of the last visible line stays.
      Outside([&] { m_.DeleteRange(record_, {kEndOfLine, last}, false); });
    }
  } else if (n == 1) {
    Outside([&] { m_.DeleteRange({0, m_.topLine_}, {record_.col + 1, record_.line}, false); });
  } else {
    Outside([&] { m_.ClearScreen(); });
  }
  m_.Repaint();
}

void TermWriter::EraseLine(int n) {
  LineBuffer& b = *buf_;
  if (n == 0) {
    PadToCursor();
    if (b.Length() > col_) b.Resize(col_, ' ', m_.defColor_);
  } else if (n == 1) {
    b.Erase(0, std::min(col_ + 1, TextLength()));
    col_ = 0;
  } else if (n == 2) {
    b.Clear();
    col_ = 0;
  } else {
    return;
  }
  Remeasure();
}

void TermWriter::DeleteChars(int n) {
  int end = TextLength();
  if (n <= 0 || col_ >= end) return;
  buf_->Erase(col_, std::min(n, end - col_));
  Remeasure();
}

void TermWriter::InsertSpaces(int n) {
  if (n <= 0) return;
  PadToCursor();
  // As many as the line has room for.
  int k = std::min(n, kMaxCol - TextLength());
  if (k <= 0) return;
  if (line_ >= 0) ShiftMarksRight(m_, line_, col_, k);
  std::string spaces(static_cast<std::size_t>(k), ' ');
  std::vector<Attr> attrs(static_cast<std::size_t>(k), m_.textAttr_);
  buf_->Insert(col_, spaces, attrs.data());
  width_ += k * Width(' ', m_.textAttr_);
  col_ = std::min(col_ + k, kMaxCol);
}

void TermWriter::InsertLines(int n) {
  // No more breaks than rows below the cursor: a host cannot make one
  // sequence raise thousands of new-line events.
  if (n <= 0 || line_ < 0) return;
  n = std::min(n, RowsToBottom());
  Outside([&] {
    for (int i = 0; i < n; ++i) m_.InsertLineBreak(record_);
  });
  m_.Repaint();
}

void TermWriter::DeleteLines(int n) {
  if (n <= 0 || line_ < 0) return;
  n = std::min(n, RowsToBottom());
  Outside([&] {
    for (int i = 0; i < n && record_.line < m_.GetLineCount(); ++i) {
      m_.DeleteLine(record_.line, true);
    }
  });
  m_.Repaint();
}

void TermWriter::SetModes(bool on, int n, bool isPrivate) {
  if (isPrivate) {
    if (n == 1) m_.cursorMode_ = on;
    if (n == 6) m_.originMode_ = on;
  } else if (n == 4) {
    m_.insMode_ = on;
    if (m_.cursorOn_) m_.sink_->CaretChanged();
  }
  if (&record_ == &m_.cursor_) m_.cursor_ = {col_, line_};
  m_.RaiseStatus();
}

void TermWriter::SetRegion(const TermParserState& p) {
  int top = p.count == 0 ? p.number : p.previous;
  int bottom = p.count == 0 ? 0 : p.number;
  int rows = ScreenHeight(m_.screenRows_);
  if ((top == 0 && bottom == 0) || (top == 1 && bottom == rows)) {
    Outside([&] { m_.ResetView(); });
    return;
  }
  // A region must lie on the screen and hold at least two rows, as a VT100
  // demands; anything else is ignored. The fixed rows above and below it
  // have a hundred lines each at most.
  top = std::min({top, rows, kAreaMaxLines + 1});
  bottom = std::min(bottom, rows);
  if (bottom != 0) bottom = std::max(bottom, rows - kAreaMaxLines);
  if (bottom != 0 && top >= bottom) return;
  Outside([&] {
    m_.scrollTop_ = top;
    m_.scrollBottom_ = bottom;
    // However high the emulated screen, the window keeps a row of the region.
    int room = std::max(0, m_.rows_ - 1);
    int topRows = std::min(top ? top - 1 : 0, room);
    m_.SetFixedRows(topRows, std::min(bottom ? rows - bottom : 0, room - topRows));
    m_.top_.Clear();
    m_.bottom_.Clear();
    m_.RecomputeVisibleRows();
    m_.visibleRows_ = std::max(1, m_.visibleRows_);
    // The region shows the end of the buffer.
    m_.UpdateScrollPos();
    record_ = m_.ScreenToBuffer(1, m_.originMode_ ? 1 : std::max(1, top));
    m_.sink_->CaretChanged();
  });
  m_.Repaint();
}

// ------------------------------------------------------------------ finals

void TermWriter::EscapeFinal(unsigned char c) {
  switch (c) {
    case 'D':
      Index();
      break;
    case 'E':
      Index();
      col_ = 0;
      break;
    case 'H':
      if (col_ < kTabHostColumns) m_.SetTabStop(col_, true);
      break;
    case 'M':
      ReverseIndex();
      break;
    case 'Z':
      Answer(kDeviceAttributes);
      break;
    case '7':
      m_.savedCursor_ = m_.GetScreenPos({col_, line_});
      break;
    case '8':
      SetScreenPos(m_.savedCursor_.col, m_.savedCursor_.line);
      break;
    case '=':
    case '>':
      m_.keypad_ = c == '=';
      if (&record_ == &m_.cursor_) m_.cursor_ = {col_, line_};
      m_.RaiseStatus();
      break;
    default:
      break;
  }
}

void TermWriter::SequenceFinal(unsigned char c, TermParserState p) {
  int n = p.number;
  bool vt = m_.vt100_;
  switch (c) {
    case 'A':
      if (vt) MoveBy(0, -AtLeastOne(n));
      break;
    case 'B':
      if (vt) MoveBy(0, AtLeastOne(n));
      break;
    case 'C':
      if (vt) {
        col_ = std::min(col_ + AtLeastOne(n), kMaxCol);
        PadToCursor();
      }
      break;
    case 'D':
      if (vt) col_ = std::max(0, col_ - AtLeastOne(n));
      break;
    case 'H':
    case 'f':
      if (vt) {
        if (p.count == 0) {
          SetScreenPos(1, n);
        } else {
          SetScreenPos(n, p.previous);
        }
      }
      break;
    case 'J':
      if (vt) EraseDisplay(n);
      break;
    case 'K':
      if (vt) EraseLine(n);
      break;
    case 'L':
      if (vt) InsertLines(n);
      break;
    case 'M':
      if (vt) DeleteLines(n);
      break;
    case 'P':
      if (vt) DeleteChars(n);
      break;
    case 'X':
      if (vt) DeleteChars(AtLeastOne(n));
      break;
    case '@':
      if (vt) InsertSpaces(n);
      break;
    case 'c':
      if (vt) Answer(kDeviceAttributes);
      break;
    case 'g':
      if (vt && n == 0 && col_ < kTabHostColumns) m_.SetTabStop(col_, false);
      if (vt && n == 3) {
        for (int i = 0; i < kTabHostColumns; ++i) m_.SetTabStop(i, false);
      }
      break;
    case 'h':
    case 'l':
      if (vt) SetModes(c == 'h', n, p.isPrivate);
      break;
    case 'r':
      if (vt) SetRegion(p);
      break;
    case 'n':
      if (m_.ansi_ && n == 6) {
        TermPos s = m_.GetScreenPos({col_, line_});
        Answer("\x1b[" + std::to_string(s.line) + ";" + std::to_string(s.col) + "R");
      }
      break;
    case 's':
      if (m_.ansi_) m_.savedCursor_ = m_.GetScreenPos({col_, line_});
      break;
    case 'u':
      if (m_.ansi_) SetScreenPos(m_.savedCursor_.col, m_.savedCursor_.line);
      break;
    default:
      break;
  }
}

}  // namespace tessel
