// The interpreter's work grows with its input, whatever counts the host
// sends and however narrow the wrap: every line the terminal stores is
// counted with its length, through the view sink every store notifies, and
// the total must stay within a fixed multiple of the input plus one full
// line. A write that re-copies the rest of a long line for every piece it
// cuts off, or that keeps cutting a line apart again for every character,
// stores quadratically many bytes and fails here long before it would time
// out.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "terminal/ring_array.h"
#include "terminal/term_dump.h"
#include "tests/terminal/term_write_support.h"

namespace tessel {
namespace {

using test::WriteHarness;

class StoredBytes : public TermViewSink {
 public:
  explicit StoredBytes(const TermModel& m) : m_(m) {}
  void InvalidateLine(int line) override {
    bytes += static_cast<std::uint64_t>(m_.Line(line).Length());
  }
  std::uint64_t bytes = 0;

 private:
  const TermModel& m_;
};

std::string Letters(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

TEST(TermWriteCost, StoredBytesStayLinearInTheInput) {
  struct Case {
    const char* name;
    std::string input;
    int wordWrap;
    int maxSize;
    bool insMode;
  };
  const std::string crNul("\r\0", 2);
  const Case cases[] = {
      // A line made full width at once, then written over from its start at
      // a wrap column of one: each character used to cut the line apart
      // again, one more piece every time.
      {"full_line_rewritten", "\x1b[37778@" + crNul + Letters(20000), 1, 16384, false},
      {"full_line_rewritten_small_buffer", "\x1b[37778@" + crNul + Letters(20000), 1, 50, false},
      {"full_line_inserted_into", "\x1b[37778@" + crNul + Letters(20000), 1, 16384, true},
      // One long line cut into one-character pieces.
      {"one_long_line", "\x1b[16000@" + crNul + "x", 1, 16384, false},
      {"padded_line", "\x1b[16000Cx", 1, 16384, false},
      {"long_text_narrow_wrap", Letters(50000) + "\r", 3, 1000, false},
  };
  for (const Case& c : cases) {
    WriteHarness h([&](TermModel& m) {
      m.SetMaxSize(c.maxSize);
      m.SetWordWrap(c.wordWrap);
      m.SetInsMode(c.insMode);
    });
    StoredBytes sink(h.m);
    h.m.SetViewSink(&sink);
    h.m.WriteBuf(c.input);
    h.m.SetViewSink(nullptr);
    std::uint64_t bound = 16 * (c.input.size() + kMaxLineLength);
    EXPECT_LE(sink.bytes, bound) << c.name;
    EXPECT_EQ(CheckBounds(h.m), "") << c.name;
  }
}

// The cursor follows its text when the line it is on is wrapped while it is
// the oldest line of a full buffer (the line leaves, the rest stays): it
// stays just after the last character written instead of drifting right.
TEST(TermWriteCost, CursorStaysOnItsTextWhenTheOldestLineWraps) {
  WriteHarness h([](TermModel& m) {
    m.SetMaxSize(5);
    m.SetWordWrap(1);
  });
  h.m.WriteBuf(std::string("\x1b[20@\r\0", 7));
  for (char c : std::string("abcdefghijkl")) h.m.WriteBuf(std::string(1, c));
  TermPos cursor = h.m.Cursor();
  EXPECT_EQ(cursor.col, 1);
  EXPECT_EQ(h.m.Line(cursor.line).Text().substr(0, 1), "l");
  EXPECT_EQ(CheckBounds(h.m), "");
}

// Items go in and out near either end of the ring (the cheap side moves)
// and in the middle, and every index keeps its item.
TEST(RingArray, InsertAndEraseKeepTheOrderOnEitherSide) {
  for (int dropped : {0, 3, 7}) {
    RingArray<int> ring(8);
    std::vector<int> expected;
    for (int i = 0; i < 6 + dropped; ++i) ring.Put(i, i + 1);
    ring.DropFirst(dropped);  // the start moves: the ring wraps around
    for (int i = dropped; i < 6 + dropped; ++i) expected.push_back(i + 1);
    auto check = [&](const char* step) {
      ASSERT_EQ(ring.Count(), static_cast<int>(expected.size())) << step << " " << dropped;
      for (int i = 0; i < ring.Count(); ++i)
        EXPECT_EQ(ring.Get(i), expected[i]) << step << " " << i;
    };
    ring.InsertAt(1);
    expected.insert(expected.begin() + 1, 0);
    check("insert near the front");
    ring.InsertAt(ring.Count() - 1);
    expected.insert(expected.end() - 1, 0);
    check("insert near the back");
    for (int k = 0; k < 10; ++k) {  // past the capacity: the ring grows
      ring.InsertAt(3);
      expected.insert(expected.begin() + 3, 0);
    }
    check("insert in the middle");
    ring.EraseAt(0);
    expected.erase(expected.begin());
    ring.EraseAt(ring.Count() - 2);
    expected.erase(expected.end() - 2);
    ring.EraseAt(5);
    expected.erase(expected.begin() + 5);
    check("erase");
  }
}

}  // namespace
}  // namespace tessel
