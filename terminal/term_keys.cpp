/*
 * Turns keys into sequences for the host, scroll moves or edits of the model. HandleKey offers a
 * key to TerminalKey, ScrollBackKey and EditingKey in that order, each under its own conditions,
 * and stops at the first that uses it. A used key zeroes lastKey_, which makes the KeyPress that
 * follows drop its character, so HandleKey has to run before KeyPress. The cursor functions keep
 * no state: they read the cursor from the model, fit it to the text and set it back.
 */
#include "terminal/term_keys.h"

#include <algorithm>
#include <string>

#include "core/key_names.h"

namespace tessel {

namespace {

constexpr int kModifiers = kModShift | kModCtrl | kModAlt;

bool IsNavigation(int key) {
  return key == vk::kPrior || key == vk::kNext || key == vk::kEnd || key == vk::kHome ||
         (key >= vk::kLeft && key <= vk::kDown);
}

// An empty buffer gives 0, not -1, because std::clamp needs an upper bound that is not below the
// lower one.
int LastLine(const TermModel& m) {
  return std::max(0, m.GetLineCount() - 1);
}

int EndOf(const TermModel& m, int line) {
  return m.Line(line).TextLength();
}

}  // namespace

// The vertical step comes first, so dx works on the new line. A sideways step past an end lands
// exactly on the neighbour's end or start, however large dx is; at the buffer's ends it stops.
void MoveCursor(TermModel& m, int dx, int dy) {
  TermPos c = m.Cursor();
  int last = LastLine(m);
  int line = std::clamp(c.line, 0, last);
  int col = std::clamp(c.col, 0, EndOf(m, line));
  if (dy != 0) {
    line = std::clamp(line + dy, 0, last);
    // The old column is not remembered: from column 40 over a line of 10 characters the cursor
    // continues from column 10.
    col = std::min(col, EndOf(m, line));
  }
  if (dx != 0) {
    col += dx;
    if (col < 0) {
      if (line > 0) {
        --line;
        col = EndOf(m, line);
      } else {
        col = 0;
      }
    } else if (col > EndOf(m, line)) {
      if (line < last) {
        ++line;
        col = 0;
      } else {
        col = EndOf(m, line);
      }
    }
  }
  m.SetCursorPos(col, line);
}

// Only a space separates words, so punctuation belongs to them. In "ab  cd", column 0 leads to 4,
// and 4 leads to the next line's first word, or to column 6 on the last line.
void WordRight(TermModel& m) {
  TermPos c = m.Cursor();
  int last = LastLine(m);
  int line = std::clamp(c.line, 0, last);
  int col = std::min(c.col, EndOf(m, line));
  std::string_view text = m.Line(line).Text();
  int end = EndOf(m, line);
  while (col < end && text[col] != ' ') ++col;
  while (col < end && text[col] == ' ') ++col;
  if (col >= end && line < last) {
    // On at the first word of the next line.
    ++line;
    // The view and the end still describe the old line and must be taken again.
    text = m.Line(line).Text();
    end = EndOf(m, line);
    col = 0;
    while (col < end && text[col] == ' ') ++col;
  }
  m.SetCursorPos(col, line);
}

void WordLeft(TermModel& m) {
  TermPos c = m.Cursor();
  int line = std::clamp(c.line, 0, LastLine(m));
  int col = std::min(c.col, EndOf(m, line));
  // A line's start leads to the end of the line before, not to its last word.
  if (col == 0) {
    if (line > 0) m.SetCursorPos(EndOf(m, line - 1), line - 1);
    return;
  }
  std::string_view text = m.Line(line).Text();
  // Stepping back first makes text[col] a valid character and leaves the present word start. In
  // "ab  cd", column 6 goes to 4, and 4 goes over both spaces to 0.
  --col;
  while (col > 0 && text[col - 1] == ' ' && text[col] == ' ') --col;
  while (col > 0 && text[col - 1] != ' ') --col;
  m.SetCursorPos(col, line);
}

void DeleteSelection(TermModel& m) {
  if (!m.HasSelection()) return;
  // Both ends are copied before ClearSelection, as they are still needed for the delete and the
  // cursor.
  TermPos from = m.SelStart(), to = m.SelEnd();
  m.ClearSelection();
  m.DeleteRange(from, to, false);
  m.SetCursorPos(from.col, from.line);
}

// ------------------------------------------------------------------ keys

bool TermKeyboard::TerminalKey(int key, int shift) {
  std::string seq;
  bool plain = (shift & kModifiers) == 0;
  if (key >= vk::kLeft && key <= vk::kDown && plain) {
    static constexpr char kFinal[] = {'D', 'A', 'C', 'B'};  // left, up, right, down
    seq = m_.CursorMode() ? "\x1bO" : "\x1b[";
    // The table follows the key numbers 37 to 40: Right is 39, index 2, and sends 'C'.
    seq += kFinal[key - vk::kLeft];
  } else if (key >= vk::kF1 && key <= vk::kF4 && !plain) {
    seq = "\x1bO";
    seq += static_cast<char>('P' + (key - vk::kF1));
  } else if (plain && ((key >= vk::kNumpad0 && key <= vk::kDecimal) && key != 108)) {
    static constexpr char kPlain[] = "0123456789*+?-.";
    static constexpr char kApp[] = "pqrstuvwxyMl?mn";
    int i = key - vk::kNumpad0;
    if (m_.Keypad()) {
      seq = "\x1bO";
      seq += kApp[i];
    } else {
      seq = std::string(1, kPlain[i]);
    }
  }
  if (seq.empty()) return false;
  // Without a listener the key still counts as used, so its character is not typed either.
  if (m_.OnSend) m_.OnSend(seq);
  return true;
}

bool TermKeyboard::ScrollBackKey(int key) {
  using Code = TermModel::ScrollCode;
  TermModel::ScrollState s = m_.VScrollState();
  int pos = s.pos;
  Code code;
  switch (key) {
    case vk::kPrior:
      code = Code::kPageUp;
      pos = std::max(0, pos - s.page);
      break;
    case vk::kNext:
      code = Code::kPageDown;
      pos = std::min(s.max, pos + s.page);
      break;
    case vk::kUp:
      code = Code::kLineUp;
      pos = std::max(0, pos - 1);
      break;
    case vk::kDown:
      code = Code::kLineDown;
      pos = std::min(s.max, pos + 1);
      break;
    default:
      return false;
  }
  // As the bar would: the move, then the end of the scroll.
  pos = m_.VScrollEvent(code, pos);
  m_.VScrollEvent(Code::kEndScroll, pos);
  return true;
}

bool TermKeyboard::EditingKey(int key, int shift) {
  bool withShift = shift & kModShift;
  bool ctrl = shift & kModCtrl;
  if (IsNavigation(key)) {
    if (withShift && m_.SelEnd().col < 0) {
      m_.StartSelection(m_.Cursor());
    } else {
      m_.ClearSelection();
    }
    int last = LastLine(m_);
    switch (key) {
      case vk::kLeft:
        ctrl ? WordLeft(m_) : MoveCursor(m_, -1, 0);
        break;
      case vk::kRight:
        ctrl ? WordRight(m_) : MoveCursor(m_, 1, 0);
        break;
      case vk::kUp:
        MoveCursor(m_, 0, -1);
        break;
      case vk::kDown:
        MoveCursor(m_, 0, 1);
        break;
      case vk::kPrior:
        ctrl ? m_.SetCursorPos(0, 0) : MoveCursor(m_, 0, -m_.VisibleRows());
        break;
      case vk::kNext:
        ctrl ? m_.SetCursorPos(EndOf(m_, last), last) : MoveCursor(m_, 0, m_.VisibleRows());
        break;
      case vk::kHome:
        ctrl ? m_.SetCursorPos(0, 0) : m_.SetCursorPos(0, m_.Cursor().line);
        break;
      case vk::kEnd:
        if (ctrl) {
          m_.SetCursorPos(EndOf(m_, last), last);
        } else {
          m_.SetCursorPos(EndOf(m_, m_.Cursor().line), m_.Cursor().line);
        }
        break;
    }
    if (withShift) m_.ExtendSelection(m_.Cursor());
    return true;
  }
  switch (key) {
    case vk::kBack:
      // Tested before the selection: Ctrl+Backspace empties the whole buffer even when text is
      // selected.
      if (ctrl) {
        m_.ClearBuffer();
      } else if (m_.HasSelection()) {
        DeleteSelection(m_);
      } else {
        // One step back; at a line's start that joins the line to the one before.
        TermPos before = m_.Cursor();
        // The cursor may stand past the text. With 5 characters and the cursor at 9, before
        // becomes 5, MoveCursor goes to 4, and one character is deleted.
        before.col = std::min(before.col, EndOf(m_, before.line));
        MoveCursor(m_, -1, 0);
        TermPos at = m_.Cursor();
        // At the buffer's start the cursor cannot move back, and nothing is deleted.
        if (at < before) {
          m_.DeleteRange(at, before, false);
          m_.SetCursorPos(at.col, at.line);
        }
      }
      return true;
    case vk::kDelete:
      if (m_.HasSelection()) {
        DeleteSelection(m_);
      } else {
        TermPos at = m_.Cursor();
        at.col = std::min(at.col, EndOf(m_, at.line));
        // At the end of the text this range covers the line-end byte, if the line has one.
        m_.DeleteRange(at, {at.col + 1, at.line}, false);
        m_.SetCursorPos(at.col, at.line);
      }
      return true;
    case vk::kInsert:
      if (withShift) {
        if (Paste) Paste();
      } else {
        m_.SetInsMode(!m_.InsMode());
      }
      return true;
    default:
      return false;
  }
}

bool TermKeyboard::HandleKey(int& key, int shift) {
  lastShift_ = shift;
  lastKey_ = key;
  bool used = false;
  if (m_.Telnet() && !m_.OverrideKey()) used = TerminalKey(key, shift);
  bool splitOpen = m_.SplitPos() > 0;
  // With the split open, plain page and up/down keys scroll even in an editable terminal; other
  // keys go on to EditingKey.
  if (!used && (m_.ReadOnly() || splitOpen) && (shift & kModifiers) == 0 && hasScrollBar) {
    used = ScrollBackKey(key);
  }
  if (!used && !m_.ReadOnly()) used = EditingKey(key, shift);
  if (used) {
    key = 0;
    lastKey_ = 0;  // the character of this key is not typed as well
  }
  return used;
}

bool TermKeyboard::KeyPress(unsigned char c, int shift) {
  if (m_.ReadOnly() || lastKey_ == 0) return false;
  bool enter = c == '\r' && (shift & kModifiers) == 0;
  // Return is the one control character let through, and only without modifiers.
  if ((c < 32 && !enter) || c == 255) return false;
  // Comes before the write, so that typing replaces the selected text.
  DeleteSelection(m_);
  m_.Write(std::string(1, static_cast<char>(c)));
  return true;
}

}  // namespace tessel
