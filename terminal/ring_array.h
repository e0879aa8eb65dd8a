#pragma once

#include <utility>
#include <vector>

namespace tessel {

// A growable ring of slots: dropping items from the front only moves the
// start, so the oldest line of a full scroll-back leaves without any copying.
// Item i lives in slot (start + i) modulo the capacity. Each slot owns its
// value; a slot that was never written holds a default-constructed T.
template <typename T>
class RingArray {
 public:
  explicit RingArray(int capacity = 0) : slots_(capacity > 0 ? capacity : 0) {}

  int Capacity() const { return static_cast<int>(slots_.size()); }
  int Count() const { return count_; }
  int Start() const { return start_; }

  // Index past the capacity grows the ring (by the distance plus 10 spare
  // slots, so a store filling up line by line reallocates rarely). The index
  // is not compared with Count: slots past it read as whatever they hold.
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
    if (n <= 0 || Capacity() == 0) return;
    start_ = (start_ + n) % Capacity();
    count_ = count_ > n ? count_ - n : 0;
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
    if (i >= Capacity()) Grow(i - Capacity() + 10);
  }

  std::vector<T> slots_;
  int start_ = 0;
  int count_ = 0;
};

}  // namespace tessel
