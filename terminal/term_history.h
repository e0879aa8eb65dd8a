#pragma once

#include "terminal/line_store.h"
#include "terminal/term_line.h"
#include "terminal/term_types.h"

namespace tessel {

// The scroll-back: the main buffer's lines 0.., oldest first, at most
// MaxLines of them, each with its cached pixel width (-1 = not measured).
// When the buffer is full the oldest line leaves without the others moving.
// It knows lines and line ends only; the marks that follow the text and the
// view that shows it are the terminal's business.
class TermHistory {
 public:
  TermHistory();

  int Count() const { return store_.Count(); }
  int MaxLines() const { return store_.MaxLines(); }
  void SetMaxLines(int n) { store_.SetMaxLines(n); }
  bool Full() const { return store_.Count() >= store_.MaxLines(); }
  // Changes so far; equal counts mean the same lines (see LineStore::Edits).
  std::uint64_t Edits() const { return store_.Edits(); }
  // Lines moved by inserts and deletes so far (see LineStore::Moved).
  std::uint64_t Moved() const { return store_.Moved(); }

  // An empty line past the end.
  const TermLine& Line(int i) const { return store_.GetLine(i); }
  // Stores line i (below MaxLines: the caller drops the oldest line first);
  // its width is then not measured, or the one given.
  void Store(int i, const LineBuffer& buffer, int width = -1) { store_.SetLine(i, buffer, width); }
  // An empty line at i; a full buffer drops its oldest line first and i
  // steps back one (see LineStore::InsertLine).
  void Insert(int& i) { store_.InsertLine(i); }
  // Removes line i; later lines move down one.
  void Delete(int i) { store_.DeleteLine(i); }
  // The oldest line leaves; the count stays, so the last index addresses an
  // empty line that the writer fills next.
  void DropOldest() { store_.DropFirst(1); }
  void Clear() { store_.Clear(); }

  int CachedWidth(int i) const { return store_.GetValue(i); }
  void SetCachedWidth(int i, int width) { store_.SetLineInfo(i, width); }
  // After the font or the bold face changed: every line is measured again.
  void DropWidths();

  // A line that ends with a wrap break continues on the next one.
  bool Continues(int i) const { return Line(i).LineEnd() == kLineEndLF; }
  // The first and last lines of the logical line holding line (a negative or
  // too large line: the last one).
  void LogicalBounds(int line, int& first, int& last) const;

 private:
  LineStore store_;
};

}  // namespace tessel
