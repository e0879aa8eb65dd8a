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
  static constexpr int kMaxCol = kMaxLineLength - 1;

  TermWriter(TermModel& model, TermPos& record);
  ~TermWriter();
  TermWriter(const TermWriter&) = delete;
  TermWriter& operator=(const TermWriter&) = delete;

  void Run(const char* data, std::size_t n);

  // ---- sink of the escape machine
  bool Ansi() const { return m_.ansi_; }
  bool Vt100() const { return m_.vt100_; }
  bool Emulate() const { return m_.emulate_; }
  bool MrTerm() const { return m_.mrTerm_; }
  Attr TextAttr() const { return m_.textAttr_; }
  Attr DefColor() const { return m_.defColor_; }
  void SetTextAttr(Attr a) { m_.textAttr_ = a; }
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

  // Moves every mark that follows the text (the selection ends and the
  // model's moving marks) that stands on `line` at or after `col`: by `shift`
  // columns, or onto `toLine` with the column reduced by `col` (not below 0).
  static void ShiftMarksRight(TermModel& m, int line, int col, int shift);
  static void MoveMarksDown(TermModel& m, int line, int col, int toLine);
  // Inserts an empty main-buffer line after `line`, the marks following as
  // a line inserted there must (the oldest line may be dropped, in which
  // case `line` steps back one, to -1 when it was the oldest itself).
  // Returns the new line's number.
  static int InsertLineAfter(TermModel& m, int& line);

 private:
  // ---- the working line
  void Load();
  void Store();
  // Stores the line and hands the cursor to the record; Reload takes it back.
  void WriteBack();
  void Reload();
  // Runs f with the line stored and the cursor in the record, the record
  // following the text meanwhile, and loads both again afterwards.
  template <typename F>
  void Outside(F f);

  int Width(unsigned char c, Attr a) const;
  int TextLength() const;
  void Remeasure();
  void PadToCursor();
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
  TermPos& record_;
  int col_ = 0;
  int line_ = 0;
  std::unique_ptr<LineBuffer> buf_;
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
    if (&record_ != &m_.cursor_) guard.emplace(m_, record_);
    f();
  }
  Reload();
}

}  // namespace tessel
