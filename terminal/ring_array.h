#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace tessel {

// A growable ring of slots: dropping items from the front only moves the
// start, so the oldest line of a full scroll-back leaves without any copying.
// Each slot owns its value; a slot that was never written holds a
// default-constructed T, and so does every slot an item left (the owner
// empties the slots it drops).
//
// The free slots lie past the last item (up to the start again) and, after
// items went in or out in the middle, also in one gap inside: from the
// start, items [0, gapAt), the gap, items [gapAt, Count), the free slots at
// the end. An insert or a removal moves the gap to its index first, so a run
// of them close together (a long line re-flowed piece by piece, a range of
// lines deleted) moves only the items between them, not the rest of the
// ring every time. The gap goes back to the end when the slots past the end
// are wanted.
template <typename T>
class RingArray {
 public:
  explicit RingArray(int capacity = 0) : slots_(capacity > 0 ? capacity : 0) {}

  int Capacity() const { return static_cast<int>(slots_.size()); }
  int Count() const { return count_; }
  int Start() const { return start_; }
  // Items moved so far by InsertAt and EraseAt to make room or close up (the
  // gap's moves included).
  std::uint64_t Moved() const { return moved_; }

  // An index past the capacity grows the ring: to twice its size, or to the
  // index plus 10 spare slots when that is more, so that filling a store line
  // by line costs a constant per line. The index is not compared with Count:
  // slots past it read as whatever they hold.
  T& Get(int i) {
    EnsureSlot(i);
    return slots_[Slot(i)];
  }
  // Read-only access without growing; nullptr past the capacity, and past
  // the free slots at the end while a gap is open (those indexes have no
  // slot of their own until the gap closes; every free slot is empty).
  const T* Peek(int i) const {
    if (i < 0 || i >= Capacity()) return nullptr;
    if (gap_ > 0 && i >= count_ + FreeAtEnd()) return nullptr;
    return &slots_[Slot(i)];
  }

  void Put(int i, T value) {
    if (i < 0) return;
    EnsureSlot(i);
    slots_[Slot(i)] = std::move(value);
    if (i >= count_) count_ = i + 1;
  }

  // The first n items leave; their slots keep what they hold until reused.
  void DropFirst(int n) {
    const int capacity = Capacity();
    if (n <= 0 || capacity == 0) return;
    start_ = n < capacity ? start_ + n : (start_ + n) % capacity;
    if (start_ >= capacity) start_ -= capacity;
    count_ = count_ > n ? count_ - n : 0;
    // When items after the gap leave too, the gap is at the front now, and
    // the slots they and the gap leave follow the free ones at the end.
    gapAt_ -= n;
    Settle();
  }

  // A default item at i (0 <= i <= Count), the items from i on one index
  // further. The item takes a slot of the gap, moved to i first.
  void InsertAt(int i) {
    if (gap_ > 0 && Distance(i) > CloseCost() + std::min(i, count_ - i)) CloseGap();
    if (gap_ == 0) {
      // A gap of a few slots would soon be used up, and each new one moves
      // items again: it gets a quarter of the items at least.
      if (FreeAtEnd() < std::max(count_ / 4, 10)) Grow(std::max(Capacity(), 10));
      OpenGap(i);
    } else {
      MoveGap(i);
    }
    slots_[Raw(i)] = T();  // the gap's first slot
    --gap_;
    ++gapAt_;
    ++count_;
    Settle();
  }
  // Removes item i (0 <= i < Count); the items after it come one index
  // closer. Its slot joins the gap, moved next to it first; the slot is
  // emptied.
  void EraseAt(int i) {
    if (gap_ > 0 && i != gapAt_ && i != gapAt_ - 1) {
      // The gap goes next to the item, or back to the end so that a new one
      // opens at the item, whichever moves fewer items.
      if (Distance(i) - 1 <= CloseCost()) {
        MoveGap(i < gapAt_ ? i + 1 : i);
      } else {
        CloseGap();
      }
    }
    std::size_t s;
    if (gap_ == 0 || i == gapAt_ - 1) {
      s = Raw(i);  // the gap starts at the item
      gapAt_ = i;
    } else {
      s = Raw(i + gap_);  // the item follows the gap
    }
    slots_[s] = T();
    ++gap_;
    --count_;
    Settle();
  }

  void SetCount(int n) {
    if (n > count_) EnsureSlot(n - 1);
    if (n < count_) CloseGap();
    count_ = n;
    Settle();
  }
  void Clear() {
    start_ = 0;
    count_ = 0;
    gap_ = 0;
    gapAt_ = 0;
  }

  // Adds n slots after the last logical slot. The ring is laid out afresh
  // from slot 0, so every logical index keeps its item and the new slots are
  // empty; no slot is ever shared between two indexes.
  void Grow(int n) {
    if (n <= 0) return;
    CloseGap();
    std::vector<T> bigger(slots_.size() + static_cast<std::size_t>(n));
    for (int i = 0; i < Capacity(); ++i) bigger[i] = std::move(slots_[Slot(i)]);
    slots_ = std::move(bigger);
    start_ = 0;
  }

 private:
  int FreeAtEnd() const { return Capacity() - count_ - gap_; }
  std::size_t Raw(int k) const {
    int s = start_ + k;
    if (s >= Capacity()) s -= Capacity();
    return static_cast<std::size_t>(s);
  }
  // How far the gap is from index i.
  int Distance(int i) const { return i < gapAt_ ? gapAt_ - i : i - gapAt_; }
  std::size_t Slot(int i) const {
    int s = start_ + i + (i >= gapAt_ ? gap_ : 0);
    if (s >= Capacity()) s -= Capacity();
    return static_cast<std::size_t>(s);
  }
  void EnsureSlot(int i) {
    if (gap_ > 0 && i >= count_ + FreeAtEnd()) CloseGap();
    if (i >= Capacity()) Grow(std::max(i - Capacity() + 10, Capacity()));
  }
  // Moves one item between slots; the slot it leaves takes the empty value
  // the other held.
  void Shift(std::size_t from, std::size_t to) {
    std::swap(slots_[to], slots_[from]);
    ++moved_;
  }
  // Moves the gap so that it starts at index to.
  void MoveGap(int to) {
    // Items gapAt_ - 1 down to `to` move up past the gap; items gapAt_ up to
    // to - 1 move down before it.
    for (int k = gapAt_ - 1; k >= to; --k) Shift(Raw(k), Raw(k + gap_));
    for (int k = gapAt_; k < to; ++k) Shift(Raw(k + gap_), Raw(k));
    gapAt_ = to;
  }
  // What CloseGap moves.
  int CloseCost() const { return std::min(gapAt_, count_ - gapAt_); }
  // The gap joins the free slots at the end: the items on its shorter side
  // move over it.
  void CloseGap() {
    if (gap_ == 0) return;
    MoveGap(gapAt_ < count_ - gapAt_ ? 0 : count_);
    Settle();
  }
  // A gap of all the free slots at the end, opened at index i: the items on
  // the shorter side of i move over them.
  void OpenGap(int i) {
    const int capacity = Capacity();
    const int free = capacity - count_;
    if (i < count_ - i) {
      // The free slots come before the start: the items before i move back
      // over them.
      start_ -= free;
      if (start_ < 0) start_ += capacity;
      gap_ = free;
      gapAt_ = 0;
      MoveGap(i);
    } else {
      gap_ = free;
      gapAt_ = count_;
      MoveGap(i);
    }
  }
  // A gap at either end is part of the free slots at the end.
  void Settle() {
    if (gap_ == 0) {
      gapAt_ = count_;
    } else if (gapAt_ >= count_) {
      gap_ = 0;
      gapAt_ = count_;
    } else if (gapAt_ <= 0) {
      start_ += gap_;
      if (start_ >= Capacity()) start_ -= Capacity();
      gap_ = 0;
      gapAt_ = count_;
    }
  }

  std::vector<T> slots_;
  int start_ = 0;
  int count_ = 0;
  int gap_ = 0;    // free slots inside the ring
  int gapAt_ = 0;  // the index the gap stands before (Count when there is none)
  std::uint64_t moved_ = 0;
};

}  // namespace tessel
