#include "terminal/line_store.h"

#include <utility>

namespace tessel {

namespace {
const TermLine kNoLine;
}

LineStore::LineStore(bool withInfo, int capacity, int maxLines)
    : slots_(capacity), maxLines_(maxLines), withInfo_(withInfo) {}

const TermLine& LineStore::GetLine(int i) const {
  if (i < 0 || i >= maxLines_) return kNoLine;
  const Slot* s = slots_.Peek(i);
  return s ? s->line : kNoLine;
}

int LineStore::GetValue(int i) const {
  if (!withInfo_ || i < 0 || i >= maxLines_) return -1;
  const Slot* s = slots_.Peek(i);
  return s ? s->value : 0;
}

void LineStore::SetLineInfo(int i, int value) {
  if (!withInfo_ || i < 0) return;
  slots_.Get(i).value = value;
}

void LineStore::DropOldest() {
  if (slots_.Count() == 0) return;
  Slot& oldest = slots_.Get(0);
  oldest.line = TermLine();
  oldest.value = 0;
  slots_.DropFirst(1);
}

void LineStore::SetLine(int i, TermLine line) {
  if (i < 0) return;
  if (i >= maxLines_) {
    DropOldest();
    i = maxLines_ - 1;
  }
  if (i >= slots_.Count()) slots_.SetCount(i + 1);
  Slot& s = slots_.Get(i);
  s.line = std::move(line);
  s.value = -1;
}

void LineStore::SetLine(int i, const LineBuffer& buffer) {
  if (i < 0) return;
  if (i >= maxLines_) {
    DropOldest();
    i = maxLines_ - 1;
  }
  if (i >= slots_.Count()) slots_.SetCount(i + 1);
  Slot& s = slots_.Get(i);
  s.line.Assign(buffer);
  s.value = -1;
}

void LineStore::InsertLine(int& i) {
  int count = slots_.Count();
  if (count >= maxLines_) {
    DropOldest();
    --i;
    --count;
  }
  if (i >= maxLines_) i = maxLines_ - 1;
  if (i < 0) i = 0;
  slots_.Get(count);  // make room for the line that moves up
  for (int k = count - 1; k >= i; --k) slots_.Get(k + 1) = std::move(slots_.Get(k));
  Slot& s = slots_.Get(i);
  s.line = TermLine();
  s.value = 0;
  slots_.SetCount(count + 1 > i + 1 ? count + 1 : i + 1);
}

void LineStore::DeleteLine(int i) {
  int count = slots_.Count();
  if (i < 0 || i >= count) return;
  for (int k = i; k < count - 1; ++k) slots_.Get(k) = std::move(slots_.Get(k + 1));
  Slot& last = slots_.Get(count - 1);
  last.line = TermLine();
  last.value = 0;
  slots_.SetCount(count - 1);
}

void LineStore::DropFirst(int n) {
  int count = slots_.Count();
  for (int k = 0; k < n && k < count; ++k) {
    Slot& s = slots_.Get(k);
    s.line = TermLine();
    s.value = 0;
  }
  slots_.DropFirst(n);
  slots_.SetCount(count);
  // The slots now past the old end held the dropped lines; they are empty.
}

void LineStore::Clear() {
  for (int k = 0; k < slots_.Count(); ++k) {
    Slot& s = slots_.Get(k);
    s.line = TermLine();
    s.value = 0;
  }
  slots_.Clear();
}

}  // namespace tessel
