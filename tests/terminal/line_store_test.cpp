#include "terminal/line_store.h"

#include <gtest/gtest.h>

#include <string>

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
