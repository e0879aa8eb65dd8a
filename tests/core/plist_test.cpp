/*
 * Exercises the two list types: pList, which owns objects through unique_ptr and may have empty
 * slots, and PStrings, which holds texts. Ownership is observed through Tracked, whose destructor
 * writes its name into a log, so a test can tell whether an object was destroyed, kept or handed
 * back, and in which order. Layout walks the links of a pList and checks them against Tail and
 * Count on the way. The log is declared before the list in each test, because a list that goes out
 * of scope still writes to it.
 */
#include "core/plist.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/warnings.h"

namespace tessel {
namespace {

// An item that writes its name into a log when it is destroyed.
struct Tracked {
  Tracked(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}
  ~Tracked() {
    // The log may be null, for an object whose destruction is of no interest.
    if (log) log->push_back(name);
  }
  std::string name;
  std::vector<std::string>* log;
};

std::unique_ptr<Tracked> Make(const std::string& name, std::vector<std::string>& log) {
  return std::make_unique<Tracked>(name, &log);
}

// The names in the list, "-" for an empty slot, walking the links forwards and
// checking the backward links on the way.
std::string Layout(const pList<Tracked>& list) {
  std::string out;
  const pNode<Tracked>* prev = nullptr;
  int seen = 0;
  for (auto* node = list.First(); node; node = pList<Tracked>::NextNode(node)) {
    // The back link of each node must name the node visited just before; for the first node that
    // is null.
    EXPECT_EQ(node->Prev, prev);
    Tracked* item = pList<Tracked>::NodeData(node);
    out += item ? item->name : "-";
    prev = node;
    ++seen;
  }
  // On an empty list the loop does not run, so Tail must be null and Count zero.
  EXPECT_EQ(prev, list.Tail());
  EXPECT_EQ(seen, list.Count());
  return out;
}

TEST(ObjectList, DestroysItemsFromTheLastToTheFirst) {
  std::vector<std::string> log;
  {
    pList<Tracked> list;
    list.Add(Make("A", log));
    list.Add(Make("B", log));
    list.Add(Make("C", log));
  }
  EXPECT_EQ(log, (std::vector<std::string>{"C", "B", "A"}));

  log.clear();
  pList<Tracked> list;
  list.Add(Make("A", log));
  // A null item takes up a slot, but there is nothing to destroy in it, so the log below has two
  // names and not three.
  list.Add(nullptr);
  list.Add(Make("C", log));
  list.Clear();
  EXPECT_EQ(log, (std::vector<std::string>{"C", "A"}));
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Head(), nullptr);
  EXPECT_EQ(list.Tail(), nullptr);
}

// If destroying one node destroyed the next from within its own destructor, 200000 nodes would
// nest that many calls and could exhaust the stack.
TEST(ObjectList, DestroysAVeryLongListWithoutDeepRecursion) {
  pList<int> list;
  for (int i = 0; i < 200000; ++i) list.Add(std::make_unique<int>(i));
  EXPECT_EQ(*list.Get(199999), 199999);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(ObjectList, StoreGrowsWithGapsAndDestroysOnlyADifferentItem) {
  std::vector<std::string> log;
  pList<Tracked> list;
  // Storing at position 4 of an empty list creates positions 0 to 3 as empty slots, which makes
  // the count 5.
  EXPECT_TRUE(list.Store(4, Make("x", log)));
  EXPECT_EQ(list.Count(), 5);
  EXPECT_EQ(Layout(list), "----x");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list.Get(i), nullptr);

  // The same object handed in again (a second owner of it) stays where it is.
  Tracked* x = list.Get(4);
  // For this call two unique_ptr objects own x, the list's and the argument. Store has to notice
  // the equal address and let go of one without deleting; otherwise x would be destroyed while it
  // is still in the list, and again later.
  EXPECT_TRUE(list.Store(4, std::unique_ptr<Tracked>(x)));
  EXPECT_EQ(list.Get(4), x);
  EXPECT_TRUE(log.empty());

  EXPECT_TRUE(list.Store(4, Make("y", log)));
  EXPECT_EQ(log, (std::vector<std::string>{"x"}));
  EXPECT_TRUE(list.Store(1, Make("b", log)));
  EXPECT_EQ(Layout(list), "-b--y");

  EXPECT_FALSE(list.Store(-1, Make("neg", log)));
  EXPECT_EQ(list.Count(), 5);
}

TEST(ObjectList, StoreRefusesAPositionNoListCouldNeed) {
  std::vector<std::string> warnings;
  ScopedWarningSink sink([&](const std::string& text) { warnings.push_back(text); });
  pList<int> list;
  EXPECT_FALSE(list.Store(2000000000, std::make_unique<int>(1)));
  EXPECT_EQ(list.Count(), 0);
  // ASSERT stops the test here if there is no warning, since the next line reads the first one.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("2000000000"), std::string::npos);
}

TEST(ObjectList, SetAtHandsTheOldItemBack) {
  std::vector<std::string> log;
  pList<Tracked> list;
  list.Add(Make("a", log));
  list.Add(Make("b", log));

  std::unique_ptr<Tracked> old = list.SetAt(1, Make("c", log));
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->name, "b");
  // An empty log proves that "b" was handed over and not destroyed on replacement.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Layout(list), "ac");

  // No such position: nothing changes and the given item comes back.
  std::unique_ptr<Tracked> refused = list.SetAt(5, Make("d", log));
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(refused->name, "d");
  EXPECT_EQ(list.Count(), 2);

  // The object already in the slot stays and nothing comes back.
  Tracked* a = list.Get(0);
  // Returning the object here would leave it with two owners, the list and the caller, so null
  // comes back instead.
  EXPECT_EQ(list.SetAt(0, std::unique_ptr<Tracked>(a)), nullptr);
  EXPECT_EQ(list.Get(0), a);
  EXPECT_TRUE(log.empty());
}

TEST(ObjectList, DeleteRemoveAndIndexOf) {
  std::vector<std::string> log;
  pList<Tracked> list;
  Tracked* a = list.Add(Make("a", log));
  Tracked* b = list.Add(Make("b", log));
  Tracked* c = list.Add(Make("c", log));

  EXPECT_EQ(list.Get(5), nullptr);
  EXPECT_EQ(list.NodeAt(3), nullptr);
  EXPECT_FALSE(list.Delete(5));
  EXPECT_EQ(list.Count(), 3);

  EXPECT_EQ(list.IndexOf(c), 2);
  // It lives on the stack and was never added, so the list must neither find it nor take ownership
  // of it.
  Tracked stranger("s", nullptr);
  EXPECT_EQ(list.IndexOf(&stranger), -1);

  // Remove hands the object back alive and shortens the list.
  std::unique_ptr<Tracked> removed = list.Remove(b);
  EXPECT_EQ(removed.get(), b);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(removed->name, "b");
  EXPECT_EQ(Layout(list), "ac");
  EXPECT_EQ(list.Remove(&stranger), nullptr);

  // Deleting the head and then the tail keeps the links right.
  EXPECT_TRUE(list.Delete(0));
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  EXPECT_EQ(Layout(list), "c");
  // With one node left, head and tail are the same node; the next Delete then has to clear both.
  EXPECT_EQ(list.Head(), list.Tail());
  EXPECT_EQ(list.IndexOf(a), -1);
  EXPECT_TRUE(list.Delete(0));
  EXPECT_EQ(Layout(list), "");
}

TEST(ObjectList, NodesStayValidWhileOtherNodesGo) {
  std::vector<std::string> log;
  pList<Tracked> list;
  for (const char* name : {"a", "b", "c", "d"}) list.Add(Make(name, log));
  // The node is found at position 2. After two deletions in front of it, the same node is at
  // position 0, with its Prev reset to null.
  pNode<Tracked>* c = list.NodeAt(2);
  list.Delete(1);
  list.Delete(0);
  EXPECT_EQ(list.NodeAt(0), c);
  EXPECT_EQ(c->Prev, nullptr);
  EXPECT_EQ(c->Next->Data->name, "d");

  std::string names;
  for (Tracked* item : list) names += item->name;
  EXPECT_EQ(names, "cd");
}

TEST(TextList, StoreGetDeleteAndSetAt) {
  PStrings list;
  EXPECT_TRUE(list.Store(4, "x"));
  EXPECT_EQ(list.Count(), 5);
  EXPECT_EQ(list.Get(3), "");
  EXPECT_EQ(list.Get(4), "x");
  EXPECT_EQ(list.Get(9), "");

  // Storing a slot's own text back into it keeps the text.
  EXPECT_TRUE(list.Store(4, list.Get(4)));
  EXPECT_EQ(list.Get(4), "x");

  EXPECT_EQ(list.SetAt(4, "y"), "x");
  // Unlike Store, SetAt does not grow the list. Its empty result looks the same as that of an
  // empty slot, so the count is checked as well.
  EXPECT_EQ(list.SetAt(7, "z"), "");
  EXPECT_EQ(list.Count(), 5);

  EXPECT_FALSE(list.Store(-1, "neg"));
  EXPECT_FALSE(list.Delete(5));
  EXPECT_TRUE(list.Delete(0));
  EXPECT_EQ(list.Count(), 4);
  // Deleting position 0 moves the later texts down by one, so "y" goes from 4 to 3.
  EXPECT_EQ(list.Get(3), "y");

  std::string joined;
  for (const std::string& text : list) joined += "[" + text + "]";
  EXPECT_EQ(joined, "[][][][y]");

  // The copy has texts of its own, so clearing the source does not reach it.
  PStrings copy = list;
  list.Clear();
  EXPECT_EQ(copy.Count(), 4);
  EXPECT_EQ(copy.Get(3), "y");
}

TEST(TextList, StoreFarPastTheEndWarnsAndStillStores) {
  std::vector<std::string> warnings;
  ScopedWarningSink sink([&](const std::string& text) { warnings.push_back(text); });

  PStrings list;
  EXPECT_TRUE(list.Store(100, "near"));  // Count 0 + 100: no warning yet
  EXPECT_TRUE(warnings.empty());

  // A second, empty list is needed: the first one now has 101 entries, and position 150 would lie
  // within 100 of its end and give no warning.
  PStrings other;
  EXPECT_TRUE(other.Store(150, "t"));
  EXPECT_EQ(warnings, (std::vector<std::string>{"Possible Error in PString.Store: 150"}));
  EXPECT_EQ(other.Count(), 151);
  EXPECT_EQ(other.Get(150), "t");

  // Past any sane size the warning is followed by a refusal.
  warnings.clear();
  // The wording of the warning is the same as for a store that succeeds, so only the return value
  // and the unchanged count tell the two apart.
  EXPECT_FALSE(other.Store(50000000, "huge"));
  EXPECT_EQ(warnings, (std::vector<std::string>{"Possible Error in PString.Store: 50000000"}));
  EXPECT_EQ(other.Count(), 151);
}

}  // namespace
}  // namespace tessel
