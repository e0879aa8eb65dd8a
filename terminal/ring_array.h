#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace tessel {

// A growable ring of slots: dropping items from the front only moves the
// start, so the oldest line of a full scroll-back leaves without any copying.
// Item i lives in slot (start + i) modulo the capacity. Each slot owns its
// value; a slot that was never written holds a default-constructed T, and
// so does every slot an item left (the owner empties the slots it drops).
template <typename T>
class RingArray {
 public:
  explicit RingArray(int capacity = 0) : slots_(capacity > 0 ? capacity : 0) {}

  int Capacity() const { return static_cast<int>(slots_.size()); }
  int Count() const { return count_; }
  int Start() const { return start_; }
  // Items moved so far by InsertAt and EraseAt to make room or close up.
  std::uint64_t Moved() const { return moved_; }

  // An index past the capacity grows the ring: to twice its size, or to the
  // index plus 10 spare slots when that is more, so that filling a store line
  // by line costs a constant per line. The index is not compared with Count:
  // slots past it read as whatever they hold.
  T& Get(int i) {
    EnsureSlot(i);
    return slots_[Slot(i)];
  }
  // Read-only access without growing; nullptr past the capacity.
  const T* Peek(int i) const {
    if (i < 0 || i >= Capacity()) return nullptr;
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
  }

  // A default item at i (0 <= i <= Count), the items from i on one index
  // further. The shorter side moves, so an item goes in near either end at
  // constant cost.
  void InsertAt(int i) {
    if (count_ >= Capacity()) Grow(std::max(Capacity(), 10));
    moved_ += static_cast<std::uint64_t>(std::min(i, count_ - i));
    if (i < count_ - i) {
      // The items before i move one slot towards the front, into the spare
      // slot before the start.
      start_ = start_ == 0 ? Capacity() - 1 : start_ - 1;
      for (int k = 0; k < i; ++k) slots_[Slot(k)] = std::move(slots_[Slot(k + 1)]);
    } else {
      for (int k = count_; k > i; --k) slots_[Slot(k)] = std::move(slots_[Slot(k - 1)]);
    }
    slots_[Slot(i)] = T();
    ++count_;
  }
  // Removes item i (0 <= i < Count); the items after it come one index
  // closer. The shorter side moves; the slot left over is emptied.
  void EraseAt(int i) {
    moved_ += static_cast<std::uint64_t>(std::min(i, count_ - 1 - i));
    if (i < count_ - 1 - i) {
      for (int k = i; k > 0; --k) slots_[Slot(k)] = std::move(slots_[Slot(k - 1)]);
      slots_[Slot(0)] = T();
      start_ = start_ + 1 == Capacity() ? 0 : start_ + 1;
    } else {
      for (int k = i; k < count_ - 1; ++k) slots_[Slot(k)] = std::move(slots_[Slot(k + 1)]);
      slots_[Slot(count_ - 1)] = T();
    }
    --count_;
  }

  void SetCount(int n) { count_ = n; }
  void Clear() {
    start_ = 0;
    count_ = 0;
  }

  // Adds n slots after the last logical slot. The ring is laid out afresh
  // from slot 0, so every logical index keeps its item and the new slots are
  // empty; no slot is ever shared between two indexes.
  void Grow(int n) {
    if (n <= 0) return;
    std::vector<T> bigger(slots_.size() + static_cast<std::size_t>(n));
    for (int i = 0; i < Capacity(); ++i) bigger[i] = std::move(slots_[Slot(i)]);
    slots_ = std::move(bigger);
    start_ = 0;
  }

 private:
  std::size_t Slot(int i) const {
    int s = start_ + i;
    if (s >= Capacity()) s -= Capacity();
    return static_cast<std::size_t>(s);
  }
  void EnsureSlot(int i) {
    if (i >= Capacity()) Grow(std::max(i - Capacity() + 10, Capacity()));
  }

  std::vector<T> slots_;
  int start_ = 0;
  int count_ = 0;
  std::uint64_t moved_ = 0;
};

}  // namespace tessel
