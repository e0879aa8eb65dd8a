#pragma once

#include <cstdint>

#include "terminal/ring_array.h"
#include "terminal/term_line.h"

namespace tessel {

// An indexed, bounded store of lines on a ring: when it is full, storing a
// further line drops the oldest one without moving the others. Each line
// carries its text and attributes and, in a store "with info", one 32-bit
// value for the owner (the terminal caches the line's pixel width there;
// -1 = not measured).
class LineStore {
 public:
  LineStore(bool withInfo, int capacity, int maxLines);

  int Count() const { return slots_.Count(); }
  int MaxLines() const { return maxLines_; }
  void SetMaxLines(int maxLines) {
    maxLines_ = maxLines;
    ++edits_;
  }
  bool WithInfo() const { return withInfo_; }
  int Capacity() const { return slots_.Capacity(); }
  // Counts every change to the store (a line or its value stored, lines
  // inserted, deleted, dropped, cleared): equal counts mean equal contents.
  std::uint64_t Edits() const { return edits_; }
  // Lines moved so far to make room for an inserted line or to close up
  // after a deleted one (the work those take).
  std::uint64_t Moved() const { return slots_.Moved(); }

  // An empty line for indexes at or past MaxLines (the store does not grow
  // for a read) and for slots never written.
  const TermLine& GetLine(int i) const {
    if (i < 0 || i >= maxLines_) return NoLine();
    const Slot* s = slots_.Peek(i);
    return s ? s->line : NoLine();
  }
  // The value stored for a line; -1 without info or past MaxLines.
  int GetValue(int i) const;
  void SetLineInfo(int i, int value);

  // Stores a line; at or past MaxLines the oldest line is dropped first and
  // the line goes to the last index. The value becomes -1 (not measured), or
  // the one given with the buffer.
  void SetLine(int i, TermLine line);
  void SetLine(int i, const LineBuffer& buffer, int value = -1);
  // Inserts an empty line at i (i may change: a full store drops its oldest
  // line first, and i is kept below MaxLines).
  void InsertLine(int& i);
  // Removes line i; later lines move down one index.
  void DeleteLine(int i);
  // The n oldest lines leave; the count stays, so the last indexes address
  // empty lines that the owner fills next.
  void DropFirst(int n);
  void Clear();

 private:
  struct Slot {
    TermLine line;
    std::int32_t value = 0;
  };
  static const TermLine& NoLine();
  void DropOldest();
  void FetchLeavingBlocks();
  // Empties a line that leaves, keeping its block as the spare.
  void Retire(TermLine& line);
  // Stores buffer into a slot, in the spare block when the slot has none.
  void Fill(Slot& s, const LineBuffer& buffer, int value);

  RingArray<Slot> slots_;
  TermLine spare_;
  int dropped_ = 0;  // lines dropped since the blocks ahead were last read
  std::uint64_t edits_ = 0;
  int maxLines_;
  bool withInfo_;
};

}  // namespace tessel
