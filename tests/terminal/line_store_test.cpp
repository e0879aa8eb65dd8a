#include "terminal/line_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "terminal/ring_array.h"

namespace tessel {
namespace {

TermLine Text(const std::string& s) {
  return TermLine::Make(s, nullptr);
}

std::string At(const LineStore& store, int i) {
  return std::string(store.GetLine(i).Text());
}

TEST(RingArray, GetPastTheCapacityGrowsAndReadsEmpty) {
  RingArray<int> ring(100);
  EXPECT_EQ(ring.Get(250), 0);
  EXPECT_EQ(ring.Capacity(), 260);
  EXPECT_EQ(ring.Count(), 0);  // a read does not count as written
  ring.Put(-1, 7);             // ignored
  ring.Put(3, 9);
  EXPECT_EQ(ring.Count(), 4);
}

// Growing a ring whose start has moved must keep every item at its index and
// give new, empty slots: a slot shared by two indexes would let a later store
// into a spare slot overwrite (or free) a live line.
TEST(LineStore, GrowAfterDroppingKeepsEveryLiveLine) {
  for (int dropped : {3, 50}) {
    LineStore store(true, 60, 60);
    for (int i = 0; i < 60; ++i) store.SetLine(i, Text("line " + std::to_string(i)));
    for (int i = 0; i < dropped; ++i) store.SetLine(60, Text("new " + std::to_string(i)));
    store.SetMaxLines(200);
    // The store is full and wrapped; these go past the capacity and grow it.
    for (int i = 0; i < 10; ++i) store.SetLine(60 + i, Text("more " + std::to_string(i)));
    ASSERT_EQ(store.Count(), 70) << dropped;
    for (int i = 0; i < 60 - dropped; ++i) {
      EXPECT_EQ(At(store, i), "line " + std::to_string(i + dropped)) << dropped << " " << i;
    }
    for (int i = 0; i < dropped; ++i) {
      EXPECT_EQ(At(store, 60 - dropped + i), "new " + std::to_string(i)) << dropped;
    }
    for (int i = 0; i < 10; ++i) EXPECT_EQ(At(store, 60 + i), "more " + std::to_string(i));
  }
}

TEST(LineStore, StoringPastTheMaximumDropsTheOldest) {
  LineStore store(true, 2, 3);
  for (int i = 0; i < 4; ++i) store.SetLine(i, Text("t" + std::to_string(i)));
  ASSERT_EQ(store.Count(), 3);
  EXPECT_EQ(At(store, 0), "t1");
  EXPECT_EQ(At(store, 1), "t2");
  EXPECT_EQ(At(store, 2), "t3");
  EXPECT_EQ(store.GetValue(2), -1);  // a stored line's width is not known yet
  // A read at or past the maximum returns nothing and does not grow.
  int capacity = store.Capacity();
  EXPECT_TRUE(store.GetLine(3).Empty());
  EXPECT_TRUE(store.GetLine(5000).Empty());
  EXPECT_EQ(store.Capacity(), capacity);
}

TEST(LineStore, InsertDeleteAndDropFirstKeepTheLinesInOrder) {
  LineStore store(true, 4, 5);
  for (int i = 0; i < 4; ++i) store.SetLine(i, Text(std::string(1, char('a' + i))));
  store.SetLineInfo(2, 42);

  int at = 1;
  store.InsertLine(at);
  EXPECT_EQ(at, 1);
  ASSERT_EQ(store.Count(), 5);
  EXPECT_EQ(At(store, 0) + "|" + At(store, 1) + "|" + At(store, 2) + At(store, 3) + At(store, 4),
            "a||bcd");
  EXPECT_EQ(store.GetValue(3), 42);  // the value moved with its line

  // Full: inserting drops the oldest line first and the index follows.
  at = 3;
  store.InsertLine(at);
  EXPECT_EQ(at, 2);
  EXPECT_EQ(At(store, 0) + "|" + At(store, 1) + "|" + At(store, 2) + "|" + At(store, 3), "|b||c");

  store.DeleteLine(store.Count() - 1);
  EXPECT_EQ(store.Count(), 4);
  EXPECT_TRUE(store.GetLine(4).Empty());  // the slot past the end reads empty

  int before = store.Count();
  store.DropFirst(1);
  EXPECT_EQ(store.Count(), before);  // the last index now addresses an empty line
  EXPECT_EQ(At(store, 0), "b");
  EXPECT_TRUE(store.GetLine(before - 1).Empty());
}

// Inserts and removals anywhere, runs of them at neighbouring indexes, drops
// from the front, stores and reads past the end, against a plain vector:
// every index keeps its item, and the slots past the end read empty.
TEST(RingArray, KeepsEveryItemThroughInsertsRemovalsAndDrops) {
  std::mt19937 random(17);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  RingArray<int> ring(16);
  std::vector<int> model;
  int next = 1;
  for (int step = 0; step < 20000; ++step) {
    const int count = static_cast<int>(model.size());
    // Kept small, so that the gap often stands near either end.
    const int op = count > 40 ? 3 + below(3) : below(10);
    if (op < 3 || count == 0) {
      // A run of inserts one after the other, as a line cut into pieces.
      int at = below(count + 1);
      for (int k = below(4); k >= 0; --k, ++at) {
        ring.InsertAt(at);
        ring.Get(at) = next;
        model.insert(model.begin() + at, next++);
      }
    } else if (op < 6) {
      // A run of removals at one index, as lines joined.
      int at = below(count);
      for (int k = below(4); k >= 0 && at < static_cast<int>(model.size()); --k) {
        ring.EraseAt(at);
        model.erase(model.begin() + at);
      }
    } else if (op == 6) {
      // The owner empties what leaves, as the line store does.
      int n = 1 + below(3);
      for (int k = 0; k < std::min(n, count); ++k) ring.Get(k) = 0;
      ring.DropFirst(n);
      model.erase(model.begin(), model.begin() + std::min(n, count));
      if (below(2)) {
        // The store keeps its count: the last indexes address empty slots.
        ring.SetCount(count);
        model.resize(static_cast<std::size_t>(count), 0);
      }
    } else if (op == 7) {
      int at = count + below(3);
      ring.Put(at, next);
      model.resize(static_cast<std::size_t>(at), 0);
      model.push_back(next++);
    } else if (op == 8) {
      EXPECT_EQ(ring.Get(count + below(5)), 0) << "step " << step;
    } else {
      ring.EraseAt(count - 1);  // the last one, then one past it is empty
      model.pop_back();
      EXPECT_EQ(ring.Get(count - 1), 0) << "step " << step;
    }
    ASSERT_EQ(ring.Count(), static_cast<int>(model.size())) << "step " << step;
    for (int i = 0; i < ring.Count(); ++i) {
      ASSERT_NE(ring.Peek(i), nullptr) << "step " << step << " index " << i;
      ASSERT_EQ(*ring.Peek(i), model[static_cast<std::size_t>(i)])
          << "step " << step << " index " << i;
    }
    for (int i = ring.Count(); i < ring.Capacity(); ++i) {
      const int* p = ring.Peek(i);
      ASSERT_TRUE(p == nullptr || *p == 0) << "step " << step << " index " << i;
    }
  }
}

// A run of inserts at neighbouring indexes in the middle, and a run of
// removals at one index, move the items between them once, not half the
// ring each time.
TEST(RingArray, RunsOfInsertsAndRemovalsInTheMiddleMoveLittle) {
  RingArray<int> ring(16);
  for (int i = 0; i < 10000; ++i) ring.Put(i, i + 1);
  const std::uint64_t before = ring.Moved();
  for (int k = 0; k < 1000; ++k) ring.InsertAt(4000 + k);
  for (int k = 0; k < 1000; ++k) ring.EraseAt(6000);
  for (int k = 0; k < 1000; ++k) ring.EraseAt(3000);
  EXPECT_LE(ring.Moved() - before, 10000u);
  // A store past the end closes the gap again: the items on its shorter
  // side move.
  const std::uint64_t beforeClosing = ring.Moved();
  ring.Put(9000, 1);
  EXPECT_LE(ring.Moved() - beforeClosing, 3000u);
  ASSERT_EQ(ring.Count(), 9001);
  EXPECT_EQ(ring.Get(2999), 3000);
  EXPECT_EQ(ring.Get(3000), 0);  // an inserted item
  EXPECT_EQ(ring.Get(4999), 5000);
  EXPECT_EQ(ring.Get(5000), 6001);

  // Far from the gap, an insert or a removal costs no more than moving the
  // shorter sides: the gap goes back to the end and a new one opens there.
  struct Step {
    bool insert;
    int at;
  };
  for (Step step : {Step{true, 10}, Step{true, 8990}, Step{false, 20}, Step{false, 8970}}) {
    const int at = step.at;
    const std::uint64_t start = ring.Moved();
    if (step.insert) {
      ring.InsertAt(at);
    } else {
      ring.EraseAt(at);
    }
    EXPECT_LE(ring.Moved() - start, 40u) << at;
  }
}

TEST(TermLine, KeepsTextAndAttributesInOneBlock) {
  const Attr attrs[] = {1, 2, 3, 0x7FF};
  TermLine line = TermLine::Make("ab\x01\r", attrs);
  EXPECT_EQ(line.Length(), 4);
  EXPECT_EQ(line.TextLength(), 3);
  EXPECT_EQ(line.LineEnd(), '\r');
  EXPECT_EQ(line.AttrAt(3, 9), 0x7FF);
  TermLine plain = TermLine::Make("xy\n", nullptr);
  EXPECT_EQ(plain.AttrAt(0, 9), 9);  // no attributes: the default colour
  EXPECT_EQ(plain.LineEnd(), '\n');

  // Reassigning a shorter text reuses the block; a copy is independent.
  LineBuffer b;
  b.Append('z', 5);
  TermLine copy = line;
  line.Assign(b);
  EXPECT_EQ(line.Text(), "z");
  EXPECT_EQ(copy.Text(), "ab\x01\r");
  std::string longText(20000, 'q');
  EXPECT_EQ(TermLine::Make(longText, nullptr).Length(), 16384);
}

}  // namespace
}  // namespace tessel
