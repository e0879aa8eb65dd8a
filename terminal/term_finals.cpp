// The interpreter's escape and control-sequence finals, and the emulated
// screen's coordinates.

#include <algorithm>
#include <string>

#include "terminal/term_writer.h"

namespace tessel {

namespace {

int AtLeastOne(int n) {
  return n < 1 ? 1 : n;
}

constexpr std::string_view kDeviceAttributes = "\x1b[?1;0c";

// The tab stops the host may set and clear.
constexpr int kTabHostColumns = 132;

}  // namespace

// ------------------------------------------------------------------ moves

void TermWriter::MoveTo(TermPos p) {
  // Store has to run while line_ still names the old line, and Load once it names the new one.
  // Only the column is clamped here; the line is taken as given.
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
  if (line_ < 0) {
    line = std::clamp(line, TermScreen::AreaFirstLine(line_), screen_.AreaLastLine(line_));
  } else {
    int last = std::min(view_.LastVisibleLine(), m_.MaxSize() - 1);
    line = std::clamp(line, 0, std::max(0, last));
  }
  MoveTo({col_ + dx, line});
}

void TermWriter::Index() {
  int row = m_.GetScreenPos({col_, line_}).line;
  int rows = screen_.ScreenHeight();
  if (line_ >= 0 && (row >= rows || (screen_.ScrollBottom() && row == screen_.ScrollBottom()))) {
    // At the bottom: on to the next buffer line, a new one if need be.
    Store();
    GoToLine(line_ + 1);
    Load();
    m_.Repaint();
  } else if (line_ >= 0) {
    // Away from the bottom the cursor does not pass the last existing line, nor is it pulled back
    // when it already stands beyond it: with line_ 5 and 3 lines, last is 5 and the cursor stays.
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
  return std::max(1, view_.TopLine() + view_.VisibleRows() - line_);
}

void TermWriter::EraseDisplay(int n) {
  int last = view_.LastVisibleLine();
  if (n == 0) {
    if (col_ == 0 && line_ == view_.TopLine()) {
      Outside([&] { m_.ClearScreen(); });
    } else if (line_ == last) {
      if (buf_->Length() > col_) {
        buf_->Resize(col_, ' ', m_.DefColor());
        Remeasure();
      }
    } else {
      // The line end of the last visible line stays.
      Outside([&] { m_.DeleteRange(record_, {kEndOfLine, last}, false); });
    }
  } else if (n == 1) {
    Outside([&] { m_.DeleteRange({0, view_.TopLine()}, {record_.col + 1, record_.line}, false); });
  } else {
    Outside([&] { m_.ClearScreen(); });
  }
  m_.Repaint();
}

void TermWriter::EraseLine(int n) {
  LineBuffer& b = *buf_;
  if (n == 0) {
    PadToCursor();
    if (b.Length() > col_) b.Resize(col_, ' ', m_.DefColor());
  } else if (n == 1) {
    // The rest of the text closes up to the left, so the cursor goes to column 0: "abcdef" with
    // the cursor at column 2 becomes "def". The bound by TextLength keeps a line end out of the
    // erase.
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
  // Padding comes first, so that col_ is a valid index for the insertion and the room left is
  // worked out with the padding included.
  PadToCursor();
  // As many as the line has room for.
  int k = std::min(n, kMaxCol - TextLength());
  if (k <= 0) return;
  if (line_ >= 0) m_.ShiftMarksRight(line_, col_, k);
  std::string spaces(static_cast<std::size_t>(k), ' ');
  std::vector<Attr> attrs(static_cast<std::size_t>(k), screen_.TextAttr());
  buf_->Insert(col_, spaces, attrs.data());
  width_ += k * Width(' ', screen_.TextAttr());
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
    // The line number stays the same because the later lines move up into it; the count is checked
    // on each pass, as the buffer may end before n lines are gone.
    for (int i = 0; i < n && record_.line < m_.GetLineCount(); ++i) {
      m_.DeleteLine(record_.line, true);
    }
  });
  m_.Repaint();
}

void TermWriter::SetModes(bool on, int n, bool isPrivate) {
  // The status report shows the cursor where the writing stands.
  if (&record_ == &screen_.CursorRecord()) screen_.SetCursor({col_, line_});
  if (!isPrivate && n == 4) {
    m_.SetInsMode(on);  // the caret changes its shape, and the status is raised
    return;
  }
  if (isPrivate && n == 1) m_.SetCursorMode(on);
  if (isPrivate && n == 6) screen_.SetOriginMode(on);
  m_.RaiseStatus();
}

void TermWriter::SetRegion(const TermParserState& p) {
  // A single number is the top; bottom is then 0, which means no fixed rows below the region.
  int top = p.count == 0 ? p.number : p.previous;
  int bottom = p.count == 0 ? 0 : p.number;
  int rows = screen_.ScreenHeight();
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
    // However high the emulated screen, the window keeps a row of the region.
    int room = std::max(0, view_.Rows() - 1);
    // The rows above are served first and those below get what remains. On a 24-row screen the
    // region 5 to 20 asks for 4 and 4; a window of 6 rows has room for 5, so they get 4 and 1.
    int topRows = std::min(top ? top - 1 : 0, room);
    m_.SetScrollArea(top, bottom, topRows, std::min(bottom ? rows - bottom : 0, room - topRows));
    // Worked out after SetScrollArea, so that the position is mapped with the new region in place;
    // the max turns a top of 0 into row 1.
    record_ = m_.ScreenToBuffer(1, screen_.OriginMode() ? 1 : std::max(1, top));
    m_.Sink().CaretChanged();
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
      // Kept as a screen position rather than a buffer line, so that ESC 8 goes back to the same
      // place on the screen after the view has moved. CSI s and CSI u use the same saved position.
      screen_.SetSavedCursor(m_.GetScreenPos({col_, line_}));
      break;
    case '8':
      SetScreenPos(screen_.SavedCursor().col, screen_.SavedCursor().line);
      break;
    case '=':
    case '>':
      m_.SetKeypad(c == '=');
      if (&record_ == &screen_.CursorRecord()) screen_.SetCursor({col_, line_});
      m_.RaiseStatus();
      break;
    default:
      break;
  }
}

void TermWriter::SequenceFinal(unsigned char c, TermParserState p) {
  int n = p.number;
  // A final whose mode is off does nothing: n, s and u ask for ANSI mode, the others for VT100
  // mode.
  bool vt = m_.Vt100();
  switch (c) {
    case 'A':
      if (vt) MoveBy(0, -AtLeastOne(n));
      break;
    case 'B':
      if (vt) MoveBy(0, AtLeastOne(n));
      break;
    case 'C':
      if (vt) {
        // Moving right pads the line up to the new column, while moving left only changes col_.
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
        // A single number is the row, with column 1; with two, previous is the row: CSI 5;10H
        // calls SetScreenPos(10, 5).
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
      if (m_.Ansi() && n == 6) {
        TermPos s = m_.GetScreenPos({col_, line_});
        Answer("\x1b[" + std::to_string(s.line) + ";" + std::to_string(s.col) + "R");
      }
      break;
    case 's':
      if (m_.Ansi()) screen_.SetSavedCursor(m_.GetScreenPos({col_, line_}));
      break;
    case 'u':
      if (m_.Ansi()) SetScreenPos(screen_.SavedCursor().col, screen_.SavedCursor().line);
      break;
    default:
      break;
  }
}

}  // namespace tessel
