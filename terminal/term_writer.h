#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "terminal/term_model.h"

namespace tessel {

// One WriteText call: the working copy of the line under the cursor, the
// cursor and the line's pixel width live here, not in the model, so that a
// new-line handler may write into the same terminal (echo lines), delete the
// line just ended or edit other lines; the writer stores its line and cursor
// before every such call-out and loads both again afterwards.
//
// It is the sink of the escape machine (escape_machine.h).
class TermWriter {
 public:
  // Columns a character may take; the last cell of a full line is kept for
  // its line end, so a stored line never exceeds kMaxLineLength.
  static constexpr int kMaxCol = TermScreen::kMaxCol;

  TermWriter(TermModel& model, TermPos& record);
  ~TermWriter();
  // The working line and the line just ended.
  struct Lines;
  TermWriter(const TermWriter&) = delete;
  TermWriter& operator=(const TermWriter&) = delete;

  void Run(const char* data, std::size_t n);

  // ---- sink of the escape machine
  bool Ansi() const { return m_.Ansi(); }
  bool Vt100() const { return m_.Vt100(); }
  bool Emulate() const { return m_.Emulate(); }
  bool MrTerm() const { return m_.MrTerm(); }
  Attr TextAttr() const { return screen_.TextAttr(); }
  Attr DefColor() const { return m_.DefColor(); }
  void SetTextAttr(Attr a) { screen_.SetTextAttr(a); }
  void PutRun(const unsigned char* p, std::size_t n);
  void PutCode(unsigned char c);
  void LineEnd(unsigned char c);
  void ColumnZero() { col_ = 0; }
  void Bell();
  void Backspace();
  void Tab();
  void FormFeed();
  void EscapeFinal(unsigned char c);
  void SequenceFinal(unsigned char c, TermParserState params);

 private:
  // ---- the working line
  void Load();
  void Store();
  // The working line is what its store holds already (text, colours and
  // measured width).
  bool Unchanged() const;
  // The working line's line is the empty one in the store that the writer
  // noted when it loaded it, and nothing changed in the store since.
  bool NotedEmpty() const {
    const TermModel::EmptyLineNote& note = m_.WriterNote();
    return line_ >= 0 && line_ == note.line && history_.Edits() == note.edits;
  }
  // Stores the line and hands the cursor to the record; Reload takes it back.
  void WriteBack();
  void Reload();
  // Runs f with the line stored and the cursor in the record, the record
  // following the text meanwhile, and loads both again afterwards.
  template <typename F>
  void Outside(F f);

  int Width(unsigned char c, Attr a) const;
  int TextLength() const {
    const int n = buf_->Length();
    return n > 0 && IsLineEndByte(buf_->text.back()) ? n - 1 : n;
  }
  static bool IsLineEndByte(char c) { return c == kLineEndCR || c == kLineEndLF; }
  void Remeasure();
  // Fills the line with spaces up to the cursor when it stands past the end.
  void PadToCursor() {
    if (col_ > TextLength()) PadLine();
  }
  void PadLine();
  void PutChar(unsigned char c, Attr attr);
  void WrapCheck();
  void Wrap();
  void NewLine(unsigned char c);
  void ScrollOnNewLine();
  // fixedRow: the fixed row of a scroll region the line end ended, else 0.
  void RaiseNewLine(int fixedRow);
  // Moves the working position to another line, dropping the oldest line
  // when that would pass the buffer's maximum.
  void GoToLine(int line);
  void Answer(std::string_view bytes);

  // ---- finals (term_finals.cpp)
  void MoveTo(TermPos p);
  void SetScreenPos(int col, int row);
  void MoveBy(int dx, int dy);
  void Index();
  void ReverseIndex();
  void EraseDisplay(int n);
  void EraseLine(int n);
  void DeleteChars(int n);
  void InsertSpaces(int n);
  void InsertLines(int n);
  void DeleteLines(int n);
  void SetModes(bool on, int n, bool isPrivate);
  void SetRegion(const TermParserState& p);
  int RowsToBottom() const;

  TermModel& m_;
  TermScreen& screen_;
  TermView& view_;
  TermHistory& history_;
  TermPos& record_;
  int col_ = 0;
  int line_ = 0;
  Lines* lines_ = nullptr;
  std::unique_ptr<Lines> own_;  // for writes nested too deep to have kept lines
  LineBuffer* buf_ = nullptr;
  // The line a line end just stored, kept for its new-line event
  // (endedHeld_ while it is that line).
  LineBuffer* ended_ = nullptr;
  bool endedHeld_ = false;
  int width_ = 0;   // pixel width of the working line
  int indent_ = 0;  // wrap indent of the working line in columns
};

template <typename F>
inline void TermWriter::Outside(F f) {
  WriteBack();
  {
    // The terminal's own cursor is one of its marks already; any other
    // record is registered for the time being.
    std::optional<TermModel::MarkerGuard> guard;
    if (&record_ != &screen_.CursorRecord()) guard.emplace(m_, record_);
    f();
  }
  Reload();
}

}  // namespace tessel
