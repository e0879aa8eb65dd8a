#include "terminal/line_store.h"

#include <algorithm>
#include <utility>

namespace tessel {

namespace {
const TermLine kNoLine;
}

LineStore::LineStore(bool withInfo, int capacity, int maxLines)
    : slots_(capacity), maxLines_(maxLines), withInfo_(withInfo) {}

const TermLine& LineStore::NoLine() {
  return kNoLine;
}

int LineStore::GetValue(int i) const {
  if (!withInfo_ || i < 0 || i >= maxLines_) return -1;
  const Slot* s = slots_.Peek(i);
  return s ? s->value : 0;
}

void LineStore::SetLineInfo(int i, int value) {
  if (!withInfo_ || i < 0) return;
  ++edits_;
  slots_.Get(i).value = value;
}

void LineStore::Retire(TermLine& line) {
  // The biggest block retired since the spare was last taken is kept for the
  // next line that needs room: a full store then takes in its lines without
  // allocating.
  if (line.Capacity() > spare_.Capacity()) spare_ = std::move(line);
  line = TermLine();
}

void LineStore::Fill(Slot& s, const LineBuffer& buffer, int value) {
  // A line outgrowing its block (or without one) takes the spare when that
  // is bigger, and leaves its own block as the spare.
  int n = buffer.Length();
  if (n > s.line.Capacity() && spare_.Capacity() > s.line.Capacity()) std::swap(s.line, spare_);
  s.line.Assign(buffer);
  s.value = value;
}

void LineStore::DropOldest() {
  if (slots_.Count() == 0) return;
  Slot& oldest = slots_.Get(0);
  Retire(oldest.line);
  oldest.value = 0;
  slots_.DropFirst(1);
  FetchLeavingBlocks();
}

void LineStore::FetchLeavingBlocks() {
  // The blocks of the lines to leave next have not been looked at since they
  // were written, a whole scroll-back ago, and reading one costs a trip to
  // memory that a prefetch hint, on the machines measured, did not save. So
  // every kBatch lines that leave, the headers of the kBatch lines after the
  // next kBatch are read in one go: the reads do not depend on each other,
  // the processor has them under way at the same time, and a line's block is
  // in the cache well before the line leaves and its block is written again.
  constexpr int kBatch = 16;
  if (++dropped_ < kBatch) return;
  dropped_ = 0;
  const int end = std::min(slots_.Count(), 2 * kBatch);
  int sum = 0;
  for (int i = kBatch; i < end; ++i) sum += slots_.Peek(i)->line.Capacity();
  // Keeps the reads without making anything depend on them.
  asm volatile("" : : "r"(sum));
}

void LineStore::SetLine(int i, TermLine line) {
  if (i < 0) return;
  ++edits_;
  if (i >= maxLines_) {
    DropOldest();
    i = maxLines_ - 1;
  }
  if (i >= slots_.Count()) slots_.SetCount(i + 1);
  Slot& s = slots_.Get(i);
  s.line = std::move(line);
  s.value = -1;
}

void LineStore::SetLine(int i, const LineBuffer& buffer, int value) {
  if (i < 0) return;
  ++edits_;
  if (i >= maxLines_) {
    DropOldest();
    i = maxLines_ - 1;
  }
  if (i >= slots_.Count()) slots_.SetCount(i + 1);
  Fill(slots_.Get(i), buffer, withInfo_ ? value : -1);
}

void LineStore::InsertLine(int& i) {
  ++edits_;
  int count = slots_.Count();
  if (count >= maxLines_) {
    DropOldest();
    --i;
    --count;
  }
  if (i >= maxLines_) i = maxLines_ - 1;
  if (i < 0) i = 0;
  if (i < count) {
    slots_.InsertAt(i);  // an empty slot; the lines on its shorter side move
  } else {
    Slot& s = slots_.Get(i);
    s.line = TermLine();
    s.value = 0;
    slots_.SetCount(i + 1);
  }
}

void LineStore::DeleteLine(int i) {
  int count = slots_.Count();
  if (i < 0 || i >= count) return;
  ++edits_;
  Retire(slots_.Get(i).line);
  slots_.EraseAt(i);  // the lines on the shorter side move; the slot left is empty
}

void LineStore::DropFirst(int n) {
  ++edits_;
  int count = slots_.Count();
  for (int k = 0; k < n && k < count; ++k) {
    Slot& s = slots_.Get(k);
    Retire(s.line);
    s.value = 0;
  }
  slots_.DropFirst(n);
  slots_.SetCount(count);
  FetchLeavingBlocks();
  // The slots now past the old end held the dropped lines; they are empty.
}

void LineStore::Clear() {
  ++edits_;
  for (int k = 0; k < slots_.Count(); ++k) {
    Slot& s = slots_.Get(k);
    s.line = TermLine();
    s.value = 0;
  }
  slots_.Clear();
}

}  // namespace tessel
