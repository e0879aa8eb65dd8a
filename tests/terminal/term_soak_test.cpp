/*
 * Runs 20000 randomly chosen operations on one terminal model and checks after each that the
 * buffer holds at most 12 lines and that no line exceeds the length limit. Results of the calls
 * are dropped, since only these bounds and memory errors count here. State builds up from step to
 * step, so a failure can depend on operations done long before. The seed is fixed, so one build
 * repeats the same sequence.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>

#include "terminal/term_model.h"
#include "tests/terminal/term_fixture.h"

namespace tessel {
namespace {

// Every operation with arbitrary positions, as triggers and commands may pass
// them: nothing may read or write outside a line, and the buffer keeps its
// bounds. The sanitized run of the tests is what makes this one bite.
TEST(TermModelSoak, ArbitraryPositionsKeepTheBufferSound) {
  std::mt19937 rng(7);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // Half of the draws fall in 0 to 12, where 12 is already one past the last line the buffer can
  // hold. The rest are negative, mostly far too large, or one above the lowest int.
  auto anyLine = [&] {
    switch (pick(0, 5)) {
      case 0:
        return pick(-250, -1);
      case 1:
        return pick(40, 100000);
      case 2:
        return -2147483647;
      default:
        return pick(0, 12);
    }
  };
  // The two extreme values can overflow if a column is added to or subtracted from before it is
  // limited.
  auto anyCol = [&] {
    switch (pick(0, 9)) {
      case 0:
        return INT_MAX;
      case 1:
        return INT_MIN;
      default:
        return pick(-1, 30);
    }
  };
  auto anyPos = [&] { return TermPos{anyCol(), anyLine()}; };

  TermModel m;
  m.SetMaxSize(12);
  m.UpdateFontMetrics(PropMetrics());
  m.ResizeTerm(200, 100);
  for (int step = 0; step < 20000; ++step) {
    switch (pick(0, 13)) {
      case 0: {
        LineBuffer b;
        int len = pick(0, 20);
        for (int c = 0; c < len; ++c)
          b.Append(static_cast<char>(pick(32, 126)), Attr(pick(0, 0x7FF)));
        if (pick(0, 2)) b.Append(pick(0, 1) ? '\r' : '\n', 7);
        m.StoreLine(pick(-210, 14), b);
        break;
      }
      case 1: {
        int line = pick(0, 14);
        m.InsertLine(line);
        break;
      }
      case 2:
        m.DeleteLine(anyLine(), pick(0, 1));
        break;
      case 3:
        m.DeleteRange(anyPos(), anyPos(), pick(0, 1));
        break;
      case 4:
        m.SetRangeAttr(anyPos(), anyPos(), Attr(pick(0, 0xFFFF)), std::uint16_t(pick(0, 0xFFFF)));
        break;
      case 5:
        m.SetLineAttr(anyLine(), Attr(pick(0, 0xFFFF)), kColorComplete, pick(0, 1));
        break;
      case 6:
        m.GetRangeText(anyPos(), anyPos(), pick(0, 1));
        break;
      case 7:
        m.FindText(anyPos(), pick(0, 1), std::string(1, char(pick(97, 100))), pick(0, 1),
                   pick(0, 1));
        break;
      case 8:
        m.GetWordAt(anyPos());
        m.GetAttrAt(anyPos(), pick(0, 1));
        break;
      case 9: {
        TermPos p = anyPos();
        m.SetCursorPos(p.col, p.line);
        m.PushPosition(anyPos());
        break;
      }
      case 10:
        m.StartSelection(anyPos());
        m.ExtendSelection(anyPos());
        m.GetSelText();
        break;
      case 11:
        m.GetLogicalLineText(anyLine(), pick(0, 1), pick(0, 1));
        m.LinePixelWidth(anyLine());
        break;
      case 12:
        m.SetSplitPos(pick(-1, 1) * pick(0, 120));
        break;
      case 13:
        // A clear comes about once in 2800 steps, which gives the buffer time to fill up again in
        // between.
        if (pick(0, 200) == 0) m.ClearBuffer();
        break;
    }
    ASSERT_LE(m.GetLineCount(), 12);
    for (int i = 0; i < m.GetLineCount(); ++i) ASSERT_LE(m.Line(i).Length(), kMaxLineLength);
  }
}

}  // namespace
}  // namespace tessel
