// Characters inserted into (or deleted from) the first piece of a long
// logical line re-flow every later piece: each piece hands its last
// characters on to the next one. Everything that can be seen afterwards is
// pinned (lines with colours, line ends and cached widths, the cursor and
// every mark, the selection, the view's lines, the new-line handler's
// calls), for buffers that stay below their maximum and full ones, narrow
// wrap columns, words and blanks, the split pane open or not allowed, and a
// frozen view. The digests were taken from the re-flow that inserts a line
// for each piece's rest and joins the next line into it; a case that differs
// prints its state.
//
// The work a re-flow does must grow with the text it moves, not with the
// square of the number of pieces: the lines the store moves to make room for
// or close up after a line are counted.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "terminal/term_dump.h"
#include "tests/support/term_state_digest.h"
#include "tests/terminal/term_write_support.h"

namespace tessel {
namespace {

using test::State;
using test::WriteHarness;

enum class Text { kBlanks, kWords };
enum class Edit { kInsert, kDelete };
enum class View { kPlain, kNoSplit, kSplitOpen, kFrozenSelection };

struct Case {
  Text text;
  Edit edit;
  int maxSize;
  int wrap;
  View view;
};

std::string Name(const Case& c) {
  const char* views[] = {"plain", "no split", "split open", "frozen selection"};
  return std::string(c.text == Text::kBlanks ? "blanks" : "words") +
         (c.edit == Edit::kInsert ? " insert" : " delete") + " size " + std::to_string(c.maxSize) +
         " wrap " + std::to_string(c.wrap) + " " + views[static_cast<int>(c.view)];
}

// Lines before the long one (enough to fill a buffer of 400 lines with it),
// then the long line of `cells` characters with the cursor at column 1 of
// its first piece.
void Prepare(WriteHarness& h, const Case& c, int cells) {
  TermModel& m = h.m;
  m.WriteBuf("first\r\x1b[31msecond\x1b[0m\r");
  for (int i = 0; c.maxSize == 400 && i < 200; ++i)
    m.WriteBuf(i % 2 ? "x\r" : "\x1b[33my\x1b[0m\r");
  const std::string crNul("\r\0", 2);
  m.WriteBuf("\x1b[" + std::to_string(cells) + "@" + crNul);
  if (c.text == Text::kWords) {
    std::string words;
    for (int i = 0; i < cells - 1; ++i) words += "ab cde f ghij "[i % 14];
    m.WriteBuf("\x1b[44m" + words + "\x1b[0m");
  } else {
    m.WriteBuf("a");
  }
  TermPos first, last;
  m.GetLogicalLine(m.Cursor().line, first, last, true);
  m.SetCursorPos(1, first.line);
}

std::string RunCase(const Case& c) {
  WriteHarness h([&](TermModel& m) {
    m.SetMaxSize(c.maxSize);
    m.SetWrapIndent(c.wrap == 3 ? 1 : 0);
    m.SetWordWrap(c.wrap);
    m.SetAllowSplit(c.view != View::kNoSplit);
  });
  TermModel& m = h.m;
  // About 300 lines of pieces.
  Prepare(h, c, 300 * (c.wrap == 3 ? 2 : c.wrap));
  TermPos first, last;
  m.GetLogicalLine(m.Cursor().line, first, last, true);
  const int n = last.line - first.line;
  for (int k : {0, 1, 2, n / 3, n / 2, n - 1, n}) {
    int line = first.line + std::max(0, std::min(k, n));
    m.PushPosition({std::max(0, k) % 3, line});
    m.PushPosition({m.Line(line).TextLength(), line});
  }
  if (c.view == View::kSplitOpen) {
    m.SetSplitPos(-1);
    m.SetSplitTop(first.line + n / 2);
  }
  if (c.view == View::kFrozenSelection) {
    m.FreezeView();
    m.StartSelection({1, first.line + 1});
    m.ExtendSelection({1, first.line + n / 2});
  }
  m.SetInsMode(true);
  if (c.edit == Edit::kInsert) {
    m.WriteBuf("xyz \x1b[32mwv\x1b[0m uts rqp");
  } else {
    m.WriteBuf("\x1b[3P");
    m.WriteBuf("\x1b[1P");
  }
  m.FlushPromptLine();
  EXPECT_EQ(CheckBounds(m), "") << Name(c);
  return State(h, {.selectionAnchor = true, .lineCount = true});
}

std::vector<Case> Cases() {
  std::vector<Case> out;
  for (Text text : {Text::kBlanks, Text::kWords}) {
    for (Edit edit : {Edit::kInsert, Edit::kDelete}) {
      for (int maxSize : {50, 400, 2000}) {
        for (int wrap : {1, 2, 3}) {
          for (View view :
               {View::kPlain, View::kNoSplit, View::kSplitOpen, View::kFrozenSelection}) {
            out.push_back({text, edit, maxSize, wrap, view});
          }
        }
      }
    }
  }
  return out;
}

// Digests of State for Cases() in order.
const std::uint64_t kDigests[] = {
    0xffea7dcbaf0180caull,  // blanks insert size 50 wrap 1 plain
    0xffea7dcbaf0180caull,  // blanks insert size 50 wrap 1 no split
    0x69ddbcd9d08bf7cdull,  // blanks insert size 50 wrap 1 split open
    0x2698f772295f84bdull,  // blanks insert size 50 wrap 1 frozen selection
    0x219a8c1e6410ecfeull,  // blanks insert size 50 wrap 2 plain
    0x8f4396598cf942d3ull,  // blanks insert size 50 wrap 2 no split
    0x0995da59b36b95ddull,  // blanks insert size 50 wrap 2 split open
    0x3ba06043efb9ef37ull,  // blanks insert size 50 wrap 2 frozen selection
    0xa7d043a6ce1af2dbull,  // blanks insert size 50 wrap 3 plain
    0x98c82ffaaa2495f0ull,  // blanks insert size 50 wrap 3 no split
    0xae405ab7917d4b94ull,  // blanks insert size 50 wrap 3 split open
    0xccc96c116d1d944cull,  // blanks insert size 50 wrap 3 frozen selection
    0xeb9f3819433c8f3aull,  // blanks insert size 400 wrap 1 plain
    0xdd3a11a4204dd7d2ull,  // blanks insert size 400 wrap 1 no split
    0xf25bde74f9a74019ull,  // blanks insert size 400 wrap 1 split open
    0x33c69825419fd4f4ull,  // blanks insert size 400 wrap 1 frozen selection
    0xaf7de5119c929bf2ull,  // blanks insert size 400 wrap 2 plain
    0x1cc1dbc04950d64full,  // blanks insert size 400 wrap 2 no split
    0xe74c1ac75b917a4bull,  // blanks insert size 400 wrap 2 split open
    0x7b44ccbde2b6ae82ull,  // blanks insert size 400 wrap 2 frozen selection
    0x2478d50bd8742d92ull,  // blanks insert size 400 wrap 3 plain
    0x0a5e254230efc6b0ull,  // blanks insert size 400 wrap 3 no split
    0xaa1bff24a7857bfaull,  // blanks insert size 400 wrap 3 split open
    0x980d4348a9dc32adull,  // blanks insert size 400 wrap 3 frozen selection
    0x5c28ca41da6a41b8ull,  // blanks insert size 2000 wrap 1 plain
    0xa2e0124a16021aaeull,  // blanks insert size 2000 wrap 1 no split
    0x4735ffbe3fb11bb0ull,  // blanks insert size 2000 wrap 1 split open
    0x71226931455fafe6ull,  // blanks insert size 2000 wrap 1 frozen selection
    0x506e3923f380c081ull,  // blanks insert size 2000 wrap 2 plain
    0xc1ce63a0e0e8d6deull,  // blanks insert size 2000 wrap 2 no split
    0x9f53ba94fbf7b822ull,  // blanks insert size 2000 wrap 2 split open
    0x9f6a1d84f818a965ull,  // blanks insert size 2000 wrap 2 frozen selection
    0xc09f03997e6f1780ull,  // blanks insert size 2000 wrap 3 plain
    0x571689e4573dcf7aull,  // blanks insert size 2000 wrap 3 no split
    0xee65d059ec55dd7full,  // blanks insert size 2000 wrap 3 split open
    0x983939bd86b7c25eull,  // blanks insert size 2000 wrap 3 frozen selection
    0xc1e580c60d28624aull,  // blanks delete size 50 wrap 1 plain
    0xc1e580c60d28624aull,  // blanks delete size 50 wrap 1 no split
    0x541d234547ff5c8dull,  // blanks delete size 50 wrap 1 split open
    0x89cb89286223777dull,  // blanks delete size 50 wrap 1 frozen selection
    0xcea884c1152168dbull,  // blanks delete size 50 wrap 2 plain
    0xcea884c1152168dbull,  // blanks delete size 50 wrap 2 no split
    0x5dd43808f536f266ull,  // blanks delete size 50 wrap 2 split open
    0xd934b44bf1ac7dc6ull,  // blanks delete size 50 wrap 2 frozen selection
    0x4eee79f753afcd48ull,  // blanks delete size 50 wrap 3 plain
    0x4eee79f753afcd48ull,  // blanks delete size 50 wrap 3 no split
    0x48668d7430aac713ull,  // blanks delete size 50 wrap 3 split open
    0xc9be31dd13f0170bull,  // blanks delete size 50 wrap 3 frozen selection
    0x8e02788017b88766ull,  // blanks delete size 400 wrap 1 plain
    0x704537fb0458a268ull,  // blanks delete size 400 wrap 1 no split
    0x0b00c3bc7fc2e39cull,  // blanks delete size 400 wrap 1 split open
    0xf5614462ca255832ull,  // blanks delete size 400 wrap 1 frozen selection
    0xe3be46e9024d337full,  // blanks delete size 400 wrap 2 plain
    0xef31f0b5b525d2e9ull,  // blanks delete size 400 wrap 2 no split
    0x693a90c016fd8b75ull,  // blanks delete size 400 wrap 2 split open
    0xc8c7200a7bbfd88bull,  // blanks delete size 400 wrap 2 frozen selection
    0xfd7b16eeb106c0d6ull,  // blanks delete size 400 wrap 3 plain
    0x70a8f37a89158b83ull,  // blanks delete size 400 wrap 3 no split
    0xd746838b78dace07ull,  // blanks delete size 400 wrap 3 split open
    0xc731247fbf8b111aull,  // blanks delete size 400 wrap 3 frozen selection
    0x4698fa7856a90babull,  // blanks delete size 2000 wrap 1 plain
    0x2331477a1eb5187bull,  // blanks delete size 2000 wrap 1 no split
    0x15e4f113fe4c0f05ull,  // blanks delete size 2000 wrap 1 split open
    0x83789ab3c06b9295ull,  // blanks delete size 2000 wrap 1 frozen selection
    0x349acf83729d0747ull,  // blanks delete size 2000 wrap 2 plain
    0xfe14020422ae24a7ull,  // blanks delete size 2000 wrap 2 no split
    0x8651cebcc5c6c002ull,  // blanks delete size 2000 wrap 2 split open
    0x58a66c26ff0a5ddfull,  // blanks delete size 2000 wrap 2 frozen selection
    0xe1b5337b07a43055ull,  // blanks delete size 2000 wrap 3 plain
    0xc0c73a2123ae71a7ull,  // blanks delete size 2000 wrap 3 no split
    0xb7165a9211186b56ull,  // blanks delete size 2000 wrap 3 split open
    0xb0a38d4d1e49b536ull,  // blanks delete size 2000 wrap 3 frozen selection
    0xfa8282cb9585c0a5ull,  // words insert size 50 wrap 1 plain
    0xfa8282cb9585c0a5ull,  // words insert size 50 wrap 1 no split
    0x72764cce118092baull,  // words insert size 50 wrap 1 split open
    0x14ad32f785b3cee7ull,  // words insert size 50 wrap 1 frozen selection
    0xdbc124279ab068ecull,  // words insert size 50 wrap 2 plain
    0xdbc124279ab068ecull,  // words insert size 50 wrap 2 no split
    0x07c78681af8d50f3ull,  // words insert size 50 wrap 2 split open
    0x29195a0ff1db092eull,  // words insert size 50 wrap 2 frozen selection
    0x7704298cfb81d449ull,  // words insert size 50 wrap 3 plain
    0x7704298cfb81d449ull,  // words insert size 50 wrap 3 no split
    0x6b30ae41ffb256a4ull,  // words insert size 50 wrap 3 split open
    0x82103d3e6087aa38ull,  // words insert size 50 wrap 3 frozen selection
    0xf6b8747df0494e83ull,  // words insert size 400 wrap 1 plain
    0x42befedb1c0f5c74ull,  // words insert size 400 wrap 1 no split
    0x6eeb45f1efddb7ddull,  // words insert size 400 wrap 1 split open
    0x51bd94cfd6fc43bdull,  // words insert size 400 wrap 1 frozen selection
    0xb90c32ab5810e17dull,  // words insert size 400 wrap 2 plain
    0x2053be18636bfa64ull,  // words insert size 400 wrap 2 no split
    0xf1f830d3986b3b70ull,  // words insert size 400 wrap 2 split open
    0x06242561cb098d1eull,  // words insert size 400 wrap 2 frozen selection
    0xbabe834b0877f710ull,  // words insert size 400 wrap 3 plain
    0x5a8659524399bfd4ull,  // words insert size 400 wrap 3 no split
    0x070f9b4118cb33e3ull,  // words insert size 400 wrap 3 split open
    0x56fe5cf8cee082c5ull,  // words insert size 400 wrap 3 frozen selection
    0x5529b3ca76ce28e6ull,  // words insert size 2000 wrap 1 plain
    0xf4c949c5159a3410ull,  // words insert size 2000 wrap 1 no split
    0x1072397e53fe6cf6ull,  // words insert size 2000 wrap 1 split open
    0x1be095feaf318376ull,  // words insert size 2000 wrap 1 frozen selection
    0xba9ea4897b6dcea2ull,  // words insert size 2000 wrap 2 plain
    0x718b130d4b64a239ull,  // words insert size 2000 wrap 2 no split
    0x45fde3011a606710ull,  // words insert size 2000 wrap 2 split open
    0x5a827ff1d11132b9ull,  // words insert size 2000 wrap 2 frozen selection
    0xdabe6142ad3aec74ull,  // words insert size 2000 wrap 3 plain
    0xaddd88b51d062dc4ull,  // words insert size 2000 wrap 3 no split
    0xcd4894ff1463a533ull,  // words insert size 2000 wrap 3 split open
    0x5052be9e93abca5full,  // words insert size 2000 wrap 3 frozen selection
    0xc43f39be3b6a8fe8ull,  // words delete size 50 wrap 1 plain
    0xc43f39be3b6a8fe8ull,  // words delete size 50 wrap 1 no split
    0xbbb7b25e19a53b85ull,  // words delete size 50 wrap 1 split open
    0x81eb6722ac7dc689ull,  // words delete size 50 wrap 1 frozen selection
    0x94b5862728dc195bull,  // words delete size 50 wrap 2 plain
    0x94b5862728dc195bull,  // words delete size 50 wrap 2 no split
    0x03b1eeab3b0c8b4eull,  // words delete size 50 wrap 2 split open
    0xfabaa1e9ea31885cull,  // words delete size 50 wrap 2 frozen selection
    0xf6406e834c507a05ull,  // words delete size 50 wrap 3 plain
    0xf6406e834c507a05ull,  // words delete size 50 wrap 3 no split
    0x2115ec028dc42060ull,  // words delete size 50 wrap 3 split open
    0x6f74d6d83bdedfb2ull,  // words delete size 50 wrap 3 frozen selection
    0xa5dd09ff77d1fa9cull,  // words delete size 400 wrap 1 plain
    0xcfab7767e8d6e4e1ull,  // words delete size 400 wrap 1 no split
    0xfe72de3491b9e1e8ull,  // words delete size 400 wrap 1 split open
    0x758186baeddf2aa2ull,  // words delete size 400 wrap 1 frozen selection
    0xef6abfde1d8414c9ull,  // words delete size 400 wrap 2 plain
    0xc972538ae5a467b3ull,  // words delete size 400 wrap 2 no split
    0x6f9f39bb799ec665ull,  // words delete size 400 wrap 2 split open
    0xc29b538339aa016bull,  // words delete size 400 wrap 2 frozen selection
    0x60a4b1b82a6240f6ull,  // words delete size 400 wrap 3 plain
    0x3f681a0676e89d3eull,  // words delete size 400 wrap 3 no split
    0xee3337c694f384f3ull,  // words delete size 400 wrap 3 split open
    0xfc66bbfecd706894ull,  // words delete size 400 wrap 3 frozen selection
    0x513fdfa74b4e611dull,  // words delete size 2000 wrap 1 plain
    0x513fdfa74b4e611dull,  // words delete size 2000 wrap 1 no split
    0x486816b924204903ull,  // words delete size 2000 wrap 1 split open
    0x04ed9f094ef86075ull,  // words delete size 2000 wrap 1 frozen selection
    0x54aef2287bf7f038ull,  // words delete size 2000 wrap 2 plain
    0x54aef2287bf7f038ull,  // words delete size 2000 wrap 2 no split
    0xa68cd0d8ff547054ull,  // words delete size 2000 wrap 2 split open
    0x563233a6fc12d707ull,  // words delete size 2000 wrap 2 frozen selection
    0xb3d851efa2d8fd0eull,  // words delete size 2000 wrap 3 plain
    0xb3d851efa2d8fd0eull,  // words delete size 2000 wrap 3 no split
    0x37e76db9d928fec8ull,  // words delete size 2000 wrap 3 split open
    0x6f66826280f6b23cull,  // words delete size 2000 wrap 3 frozen selection
};

TEST(Rewrap, HandingTheRestOnChangesNothingThatShows) {
  test::ExpectPinnedStates<Case>(Cases(), kDigests, RunCase, Name);
}

// Twenty characters inserted at the start of a logical line of thousands of
// pieces: each one re-flows every piece, and the store must not move the
// rest of the line's lines for each of them (that made it quadratic: about
// 40 million lines moved for 4,000 cells, 640 million for 16,000). The lines
// moved stay within a few times the buffer, whatever the length.
TEST(Rewrap, LinesMovedStayLinearInTheLineLength) {
  struct Size {
    const char* name;
    int wrap;
    int indent;
    int maxSize;
    int filler;  // short lines written first; -1: enough to fill the buffer
    bool words;
  };
  const Size sizes[] = {
      {"blanks wrap 2", 2, 0, 16384, 0, false},
      {"words wrap 4 indent 1", 4, 1, 16384, 0, true},
      {"full buffer", 2, 0, 16384, -1, false},
  };
  const std::string crNul("\r\0", 2);
  for (const Size& s : sizes) {
    for (int cells : {4000, 8000, 16000}) {
      WriteHarness h([&](TermModel& m) {
        m.SetMaxSize(s.maxSize);
        m.SetWrapIndent(s.indent);
        m.SetWordWrap(s.wrap);
      });
      TermModel& m = h.m;
      const int filler = s.filler < 0 ? s.maxSize - cells / 2 + 100 : s.filler;
      for (int i = 0; i < filler; ++i) m.WriteBuf("x\r");
      std::string text = "a";
      for (int i = 1; s.words && i < cells; ++i) text += "ab cde f ghij "[i % 14];
      m.WriteBuf("\x1b[" + std::to_string(cells) + "@" + crNul + text);
      TermPos first, last;
      m.GetLogicalLine(m.Cursor().line, first, last, true);
      m.SetCursorPos(1, first.line);
      m.SetInsMode(true);
      const std::uint64_t before = m.History().Moved();
      m.WriteBuf("abcdefghijklmnopqrst");
      const std::uint64_t moved = m.History().Moved() - before;
      EXPECT_LE(moved, 4u * static_cast<std::uint64_t>(m.GetLineCount()))
          << s.name << ", " << cells << " cells";
      // The text went in whole, and the line still ends with the blanks.
      EXPECT_EQ(m.GetLogicalLineText(m.Cursor().line, false, true).substr(0, 22),
                s.words ? "aabcdefghijklmnopqrstb" : "aabcdefghijklmnopqrst ")
          << s.name << ", " << cells << " cells";
      EXPECT_EQ(CheckBounds(m), "") << s.name;
    }
  }
}

}  // namespace
}  // namespace tessel
