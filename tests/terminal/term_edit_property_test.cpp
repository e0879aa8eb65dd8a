/*
 * Checks DeleteRange against a plain string erase. Each round builds a small random buffer, works
 * out from the flat text what must be left, then deletes and compares text, attributes and cursor.
 * Positions are compared as offsets into the flat text, because joined lines change line numbers
 * but not what an offset points at. The expected values must be taken before the deletion, since
 * Flat, FlatAttrs and Offset read the model as it stands.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "terminal/term_model.h"
#include "tests/terminal/term_fixture.h"

namespace tessel {
namespace {

using test::Runs;
using test::SetBuffer;

// The whole buffer as one text: joining and splitting lines never changes it,
// so a deletion must be exactly an erase of the flat text.
std::string Flat(const TermModel& m) {
  std::string s;
  for (int i = 0; i < m.GetLineCount(); ++i) s += m.Line(i).Text();
  return s;
}

std::vector<Attr> FlatAttrs(const TermModel& m) {
  std::vector<Attr> all;
  for (int i = 0; i < m.GetLineCount(); ++i) {
    auto a = test::Attrs(m, i);
    all.insert(all.end(), a.begin(), a.end());
  }
  return all;
}

int Offset(const TermModel& m, TermPos p) {
  int off = 0;
  for (int i = 0; i < p.line; ++i) off += m.Line(i).Length();
  return off + p.col;
}

TEST(DeleteRange, IsAnEraseOfTheFlatTextAndTheCursorFollows) {
  // The fixed seed repeats the same rounds, so the round number in a failure is enough to find it
  // again.
  std::mt19937 rng(20261218);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int round = 0; round < 3000; ++round) {
    TermModel m;
    std::vector<LineBuffer> lines;
    int n = pick(1, 6);
    for (int i = 0; i < n; ++i) {
      LineBuffer b;
      int len = pick(0, 6);
      for (int c = 0; c < len; ++c)
        b.Append(static_cast<char>('a' + pick(0, 25)), Attr(pick(0, 0x7FF)));
      if (i < n - 1 || pick(0, 3) == 0) b.Append(pick(0, 1) ? '\r' : '\n', 7);
      lines.push_back(b);
    }
    SetBuffer(m, lines);

    TermPos from{pick(-1, 8), pick(0, n - 1)};
    // With at most 7 characters in a line, column 8 lies past its end. The end may also lie past
    // the buffer, or before the start on the same line, which must delete nothing.
    TermPos to{pick(-1, 8), pick(from.line, n + 1)};
    // The positions as the deletion reads them.
    auto clampFrom = [&](TermPos p) {
      const TermLine& t = m.Line(p.line);
      // For "abc\r" column -1 becomes 3, before the line end, while column 8 becomes 4, behind it,
      // so that the line end is deleted too.
      p.col = p.col < 0 ? t.TextLength() : std::min(p.col, t.Length());
      return p;
    };
    TermPos f = clampFrom(from);
    TermPos t = to.line >= n ? TermPos{kEndOfLine, n - 1} : to;
    t = {t.col < 0 ? m.Line(t.line).TextLength() : std::min(t.col, m.Line(t.line).Length()),
         t.line};
    int offFrom = Offset(m, f), offTo = Offset(m, t);

    TermPos cursor{0, pick(0, n - 1)};
    cursor.col = pick(0, m.Line(cursor.line).TextLength());
    m.SetCursorPos(cursor.col, cursor.line);
    int offCursor = Offset(m, cursor);

    std::string flat = Flat(m);
    std::vector<Attr> attrs = FlatAttrs(m);
    if (offFrom < offTo) {
      flat.erase(offFrom, offTo - offFrom);
      attrs.erase(attrs.begin() + offFrom, attrs.begin() + offTo);
      // Erasing 2 to 5 takes a cursor at 4 to 2, the start of the gap, and one at 7 to 4.
      if (offCursor > offFrom) offCursor = std::max(offFrom, offCursor - (offTo - offFrom));
    }
    m.DeleteRange(from, to, false);
    std::string context = "round " + std::to_string(round) + " from " + std::to_string(from.col) +
                          "," + std::to_string(from.line) + " to " + std::to_string(to.col) + "," +
                          std::to_string(to.line);
    ASSERT_EQ(Flat(m), flat) << context;
    ASSERT_EQ(FlatAttrs(m), attrs) << context;
    ASSERT_EQ(Offset(m, m.Cursor()), offCursor) << context;
    // Only a line end ends a line, and no line but the last is empty.
    for (int i = 0; i < m.GetLineCount(); ++i) {
      const TermLine& line = m.Line(i);
      std::string_view text = line.Text();
      // Written as c + 1 < size() because size() - 1 would wrap round for an empty text.
      for (std::size_t c = 0; c + 1 < text.size(); ++c) {
        ASSERT_NE(text[c], '\r') << context;
        ASSERT_NE(text[c], '\n') << context;
      }
      if (i < m.GetLineCount() - 1) {
        ASSERT_TRUE(line.LineEnd()) << context << " line " << i;
      }
    }
  }
}

}  // namespace
}  // namespace tessel
