// Re-flows that make or remove several lines at once: blanks wider than a
// line inserted into the first piece of a long logical line (its rest is cut
// into several new lines in one round), characters deleted from it where
// the pieces after it are narrower (text comes back from several lines),
// the wrap column narrowed or widened under it, and whole ranges of its
// lines deleted; then more lines written, so that a full buffer drops its
// oldest lines afterwards. Everything that can be seen is pinned (lines
// with colours, line ends and cached widths, the cursor and every mark, the
// selection, the view, the new-line handler's calls). The digests were taken
// from the store that moved the lines on one side of every line inserted or
// removed; a case that differs prints its state.
//
// The work these take must grow with the text, not with the square of the
// number of lines: the lines the store moves are counted.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "terminal/term_dump.h"
#include "tests/support/term_state_digest.h"
#include "tests/terminal/term_write_support.h"

namespace tessel {
namespace {

using test::State;
using test::WriteHarness;

enum class Edit { kInsertBlanks, kDeleteChars, kNarrow, kWiden, kDeleteLines };
enum class View { kPlain, kSplitOpen, kFrozenSelection };

struct Case {
  Edit edit;
  int maxSize;
  int wrap;
  int indent;
  View view;
};

std::string Name(const Case& c) {
  const char* edits[] = {"insert blanks", "delete chars", "narrow", "widen", "delete lines"};
  const char* views[] = {"plain", "split open", "frozen selection"};
  return std::string(edits[static_cast<int>(c.edit)]) + " size " + std::to_string(c.maxSize) +
         " wrap " + std::to_string(c.wrap) + " indent " + std::to_string(c.indent) + " " +
         views[static_cast<int>(c.view)];
}

std::string RunCase(const Case& c) {
  // Narrowing starts from a wider column, widening ends at one.
  const int written = c.edit == Edit::kNarrow ? 7 * c.wrap : c.wrap;
  WriteHarness h([&](TermModel& m) {
    m.SetMaxSize(c.maxSize);
    m.SetWrapIndent(c.indent);
    m.SetWordWrap(written);
  });
  TermModel& m = h.m;
  m.WriteBuf("first\r\x1b[31msecond\x1b[0m\r");
  for (int i = 0; c.maxSize == 400 && i < 200; ++i)
    m.WriteBuf(i % 2 ? "x\r" : "\x1b[33my\x1b[0m\r");
  // About 300 pieces at the case's wrap column, words in two colours.
  const int cells = 300 * std::max(1, c.wrap - c.indent);
  std::string words;
  for (int i = 0; i < cells; ++i) {
    if (i % 50 == 0) words += i % 100 ? "\x1b[0m" : "\x1b[44m";
    words += "ab cde f ghij "[i % 14];
  }
  const int start = m.Cursor().line;
  m.WriteBuf(words + "\x1b[0m\rafter\r");
  TermPos first, last;
  m.GetLogicalLine(start, first, last, true);
  const int n = last.line - first.line;
  for (int k : {0, 1, 2, n / 3, n / 2, n - 1, n}) {
    int line = first.line + std::max(0, std::min(k, n));
    m.PushPosition({k % 3, line});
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
  switch (c.edit) {
    case Edit::kInsertBlanks:
      m.SetCursorPos(1, first.line);
      m.WriteBuf("\x1b[7@\x1b[40@zz");
      break;
    case Edit::kDeleteChars:
      m.SetCursorPos(0, first.line);
      m.WriteBuf("\x1b[3P");
      m.WriteBuf("\x1b[1P");
      break;
    case Edit::kNarrow:
    case Edit::kWiden:
      m.SetWordWrap(c.edit == Edit::kNarrow ? c.wrap : 7 * c.wrap);
      break;
    case Edit::kDeleteLines:
      // A range over several of its lines, then the rest of it whole.
      m.DeleteRange({1, first.line + 2}, {1, first.line + n / 2}, false);
      m.SetCursorPos(0, first.line + 1);
      m.WriteBuf("\x1b[M");
      break;
  }
  m.FlushPromptLine();
  // More lines at the end of the buffer.
  m.SetInsMode(false);
  const int end = m.GetLineCount() - 1;
  m.SetCursorPos(m.Line(end).TextLength(), end);
  for (int i = 0; i < 30; ++i) m.WriteBuf("tail " + std::to_string(i) + "\r");
  m.WriteBuf("end");
  EXPECT_EQ(CheckBounds(m), "") << Name(c);
  return State(h, {.selectionAnchor = true, .lineCount = true});
}

std::vector<Case> Cases() {
  std::vector<Case> out;
  for (Edit edit :
       {Edit::kInsertBlanks, Edit::kDeleteChars, Edit::kNarrow, Edit::kWiden, Edit::kDeleteLines}) {
    for (int maxSize : {50, 400, 2000}) {
      for (int wrap : {1, 2, 3}) {
        for (int indent : {0, 1}) {
          for (View view : {View::kPlain, View::kSplitOpen, View::kFrozenSelection}) {
            out.push_back({edit, maxSize, wrap, indent, view});
          }
        }
      }
    }
  }
  return out;
}

// Digests of State for Cases() in order.
const std::uint64_t kDigests[] = {
    0xa2c103b188481a2dull,  // insert blanks size 50 wrap 1 indent 0 plain
    0xfc384e31ffc761d3ull,  // insert blanks size 50 wrap 1 indent 0 split open
    0x6c307294d60fe625ull,  // insert blanks size 50 wrap 1 indent 0 frozen selection
    0xa2c103b188481a2dull,  // insert blanks size 50 wrap 1 indent 1 plain
    0xfc384e31ffc761d3ull,  // insert blanks size 50 wrap 1 indent 1 split open
    0x6c307294d60fe625ull,  // insert blanks size 50 wrap 1 indent 1 frozen selection
    0x2b8396d5c0dd4fd3ull,  // insert blanks size 50 wrap 2 indent 0 plain
    0x822cbea34da42b25ull,  // insert blanks size 50 wrap 2 indent 0 split open
    0x87ee6689655d6d31ull,  // insert blanks size 50 wrap 2 indent 0 frozen selection
    0x204365e663b1ecc2ull,  // insert blanks size 50 wrap 2 indent 1 plain
    0xedbb0a1a720668edull,  // insert blanks size 50 wrap 2 indent 1 split open
    0x8165d47e43ac14d4ull,  // insert blanks size 50 wrap 2 indent 1 frozen selection
    0x05d33ddd30f4b696ull,  // insert blanks size 50 wrap 3 indent 0 plain
    0x0f32d4e3c2027a85ull,  // insert blanks size 50 wrap 3 indent 0 split open
    0x5ad04bc0711c7b3aull,  // insert blanks size 50 wrap 3 indent 0 frozen selection
    0x71bf40f2ffd9f243ull,  // insert blanks size 50 wrap 3 indent 1 plain
    0x3c695882ed5e2ae3ull,  // insert blanks size 50 wrap 3 indent 1 split open
    0xec7ff697233c8033ull,  // insert blanks size 50 wrap 3 indent 1 frozen selection
    0xf43a003c0be69e03ull,  // insert blanks size 400 wrap 1 indent 0 plain
    0xfe329976604d9a08ull,  // insert blanks size 400 wrap 1 indent 0 split open
    0x932f44fc99dc57d8ull,  // insert blanks size 400 wrap 1 indent 0 frozen selection
    0xf43a003c0be69e03ull,  // insert blanks size 400 wrap 1 indent 1 plain
    0xfe329976604d9a08ull,  // insert blanks size 400 wrap 1 indent 1 split open
    0x932f44fc99dc57d8ull,  // insert blanks size 400 wrap 1 indent 1 frozen selection
    0x88a8b61c94e5b429ull,  // insert blanks size 400 wrap 2 indent 0 plain
    0xad376b6ded2a580full,  // insert blanks size 400 wrap 2 indent 0 split open
    0x10c66a7456dedfeaull,  // insert blanks size 400 wrap 2 indent 0 frozen selection
    0xb0653ae36dbb8cadull,  // insert blanks size 400 wrap 2 indent 1 plain
    0x187e51dbdb3ac889ull,  // insert blanks size 400 wrap 2 indent 1 split open
    0x300cbbdc5697d3dbull,  // insert blanks size 400 wrap 2 indent 1 frozen selection
    0xdf36e7994aed61c3ull,  // insert blanks size 400 wrap 3 indent 0 plain
    0xef87aab3d1ee34faull,  // insert blanks size 400 wrap 3 indent 0 split open
    0x2c243dd3f4652673ull,  // insert blanks size 400 wrap 3 indent 0 frozen selection
    0x75ae1bc0a751f403ull,  // insert blanks size 400 wrap 3 indent 1 plain
    0x2144f768f9f89ddaull,  // insert blanks size 400 wrap 3 indent 1 split open
    0xd5e116b8c5d9b73full,  // insert blanks size 400 wrap 3 indent 1 frozen selection
    0x45802495d7a59391ull,  // insert blanks size 2000 wrap 1 indent 0 plain
    0x49e19a94bfdf3728ull,  // insert blanks size 2000 wrap 1 indent 0 split open
    0x462f461722adf5b1ull,  // insert blanks size 2000 wrap 1 indent 0 frozen selection
    0x45802495d7a59391ull,  // insert blanks size 2000 wrap 1 indent 1 plain
    0x49e19a94bfdf3728ull,  // insert blanks size 2000 wrap 1 indent 1 split open
    0x462f461722adf5b1ull,  // insert blanks size 2000 wrap 1 indent 1 frozen selection
    0x7b525d9cb6f227ccull,  // insert blanks size 2000 wrap 2 indent 0 plain
    0x3187af71e1ecde23ull,  // insert blanks size 2000 wrap 2 indent 0 split open
    0xde5de72b697e0e4bull,  // insert blanks size 2000 wrap 2 indent 0 frozen selection
    0x3de38863d0d1b1a3ull,  // insert blanks size 2000 wrap 2 indent 1 plain
    0x7f722f3b2ac1bef2ull,  // insert blanks size 2000 wrap 2 indent 1 split open
    0x0a2c127546871152ull,  // insert blanks size 2000 wrap 2 indent 1 frozen selection
    0xd68ce7aa5788e610ull,  // insert blanks size 2000 wrap 3 indent 0 plain
    0x1ca5ab3fb7aa36dcull,  // insert blanks size 2000 wrap 3 indent 0 split open
    0xc56d0d791523db29ull,  // insert blanks size 2000 wrap 3 indent 0 frozen selection
    0x771c6484d8fda3a1ull,  // insert blanks size 2000 wrap 3 indent 1 plain
    0xfd878aebfe4d7f2dull,  // insert blanks size 2000 wrap 3 indent 1 split open
    0x2be19f2c78509e10ull,  // insert blanks size 2000 wrap 3 indent 1 frozen selection
    0x1d997431991f0365ull,  // delete chars size 50 wrap 1 indent 0 plain
    0x96da9b46c33157a3ull,  // delete chars size 50 wrap 1 indent 0 split open
    0x542914a6bca869ddull,  // delete chars size 50 wrap 1 indent 0 frozen selection
    0x1d997431991f0365ull,  // delete chars size 50 wrap 1 indent 1 plain
    0x96da9b46c33157a3ull,  // delete chars size 50 wrap 1 indent 1 split open
    0x542914a6bca869ddull,  // delete chars size 50 wrap 1 indent 1 frozen selection
    0x4c3006ce8c948470ull,  // delete chars size 50 wrap 2 indent 0 plain
    0xbac0ff5e64b90aa6ull,  // delete chars size 50 wrap 2 indent 0 split open
    0xe5ba643da28933b8ull,  // delete chars size 50 wrap 2 indent 0 frozen selection
    0xadd02b70e22435afull,  // delete chars size 50 wrap 2 indent 1 plain
    0x32da60c5c82a9282ull,  // delete chars size 50 wrap 2 indent 1 split open
    0x19e2f3401cacf9e3ull,  // delete chars size 50 wrap 2 indent 1 frozen selection
    0xaf14151a54617bd8ull,  // delete chars size 50 wrap 3 indent 0 plain
    0x86974bbd0a0a453full,  // delete chars size 50 wrap 3 indent 0 split open
    0x42eb2e63cbe13588ull,  // delete chars size 50 wrap 3 indent 0 frozen selection
    0xec97dc62e3e57e61ull,  // delete chars size 50 wrap 3 indent 1 plain
    0xc157f3a16883f775ull,  // delete chars size 50 wrap 3 indent 1 split open
    0x8555f618acb49d4full,  // delete chars size 50 wrap 3 indent 1 frozen selection
    0x3a945800b465b801ull,  // delete chars size 400 wrap 1 indent 0 plain
    0x2705f0baf09e6d30ull,  // delete chars size 400 wrap 1 indent 0 split open
    0x518d2afa3698b932ull,  // delete chars size 400 wrap 1 indent 0 frozen selection
    0x3a945800b465b801ull,  // delete chars size 400 wrap 1 indent 1 plain
    0x2705f0baf09e6d30ull,  // delete chars size 400 wrap 1 indent 1 split open
    0x518d2afa3698b932ull,  // delete chars size 400 wrap 1 indent 1 frozen selection
    0xe1e5519e12e94feaull,  // delete chars size 400 wrap 2 indent 0 plain
    0x84cb07afa6bb4a4cull,  // delete chars size 400 wrap 2 indent 0 split open
    0x6439bfe499b7fdb6ull,  // delete chars size 400 wrap 2 indent 0 frozen selection
    0xa668f57a751370baull,  // delete chars size 400 wrap 2 indent 1 plain
    0xb73a9a16b7e335dbull,  // delete chars size 400 wrap 2 indent 1 split open
    0x742a77b0fabaccc0ull,  // delete chars size 400 wrap 2 indent 1 frozen selection
    0x114f4c9aa6ab7ebfull,  // delete chars size 400 wrap 3 indent 0 plain
    0x8a9ebeb054103008ull,  // delete chars size 400 wrap 3 indent 0 split open
    0x29bd706565aa648bull,  // delete chars size 400 wrap 3 indent 0 frozen selection
    0xedda155ca6704c3dull,  // delete chars size 400 wrap 3 indent 1 plain
    0xec1ce60ef01ea059ull,  // delete chars size 400 wrap 3 indent 1 split open
    0x877020da202aa844ull,  // delete chars size 400 wrap 3 indent 1 frozen selection
    0x3abd7e3c6b1881f0ull,  // delete chars size 2000 wrap 1 indent 0 plain
    0x0ff3c94cfb6b29b1ull,  // delete chars size 2000 wrap 1 indent 0 split open
    0x123ef060c134c577ull,  // delete chars size 2000 wrap 1 indent 0 frozen selection
    0x3abd7e3c6b1881f0ull,  // delete chars size 2000 wrap 1 indent 1 plain
    0x0ff3c94cfb6b29b1ull,  // delete chars size 2000 wrap 1 indent 1 split open
    0x123ef060c134c577ull,  // delete chars size 2000 wrap 1 indent 1 frozen selection
    0x8d6fee0aef125483ull,  // delete chars size 2000 wrap 2 indent 0 plain
    0xca69c0b0edd78e19ull,  // delete chars size 2000 wrap 2 indent 0 split open
    0xad047da2501485c4ull,  // delete chars size 2000 wrap 2 indent 0 frozen selection
    0x6f25450e91d31824ull,  // delete chars size 2000 wrap 2 indent 1 plain
    0x134187bc41005781ull,  // delete chars size 2000 wrap 2 indent 1 split open
    0x3ffea1b531442da7ull,  // delete chars size 2000 wrap 2 indent 1 frozen selection
    0xd93e32528cc1a006ull,  // delete chars size 2000 wrap 3 indent 0 plain
    0x594bd8870f06200aull,  // delete chars size 2000 wrap 3 indent 0 split open
    0x0efc2016bef245aaull,  // delete chars size 2000 wrap 3 indent 0 frozen selection
    0x1c0b992bf59aa8ccull,  // delete chars size 2000 wrap 3 indent 1 plain
    0x29a7afc857e1d851ull,  // delete chars size 2000 wrap 3 indent 1 split open
    0x3a174256c4d0e964ull,  // delete chars size 2000 wrap 3 indent 1 frozen selection
    0x1f93c31779fe3706ull,  // narrow size 50 wrap 1 indent 0 plain
    0xb97b443d05e9390full,  // narrow size 50 wrap 1 indent 0 split open
    0xb8889794e30945ccull,  // narrow size 50 wrap 1 indent 0 frozen selection
    0xab69ce564ea811f8ull,  // narrow size 50 wrap 1 indent 1 plain
    0x304200ca811a9844ull,  // narrow size 50 wrap 1 indent 1 split open
    0x5d012ce0826ad9f8ull,  // narrow size 50 wrap 1 indent 1 frozen selection
    0xbb6f3a6a1c6cdc83ull,  // narrow size 50 wrap 2 indent 0 plain
    0x2c889b5dcfa1feb8ull,  // narrow size 50 wrap 2 indent 0 split open
    0x13ed5489b5959e85ull,  // narrow size 50 wrap 2 indent 0 frozen selection
    0xdb79ce5859793fd8ull,  // narrow size 50 wrap 2 indent 1 plain
    0x31025cbb0d5de441ull,  // narrow size 50 wrap 2 indent 1 split open
    0xac8a368416ccaefaull,  // narrow size 50 wrap 2 indent 1 frozen selection
    0x57c3cdfdf54bd8e9ull,  // narrow size 50 wrap 3 indent 0 plain
    0x77971499326af455ull,  // narrow size 50 wrap 3 indent 0 split open
    0x3b3ec2f33f7f72c1ull,  // narrow size 50 wrap 3 indent 0 frozen selection
    0xd49beb250ca1a497ull,  // narrow size 50 wrap 3 indent 1 plain
    0x2fbfe3aa24a46e4cull,  // narrow size 50 wrap 3 indent 1 split open
    0xf3e459f1dbb1d46dull,  // narrow size 50 wrap 3 indent 1 frozen selection
    0x16bebb360a21b15eull,  // narrow size 400 wrap 1 indent 0 plain
    0xa11ceb918edb8a72ull,  // narrow size 400 wrap 1 indent 0 split open
    0xc577c45b4bdee520ull,  // narrow size 400 wrap 1 indent 0 frozen selection
    0x179cb0631797131cull,  // narrow size 400 wrap 1 indent 1 plain
    0xed001c4d2377f413ull,  // narrow size 400 wrap 1 indent 1 split open
    0x473265771d549313ull,  // narrow size 400 wrap 1 indent 1 frozen selection
    0x580e841de39324ccull,  // narrow size 400 wrap 2 indent 0 plain
    0x1346efa863beb82dull,  // narrow size 400 wrap 2 indent 0 split open
    0x58013be2f311ed42ull,  // narrow size 400 wrap 2 indent 0 frozen selection
    0x9c39b1724c396545ull,  // narrow size 400 wrap 2 indent 1 plain
    0xc4385e07be929580ull,  // narrow size 400 wrap 2 indent 1 split open
    0xf2fee88740a2bc48ull,  // narrow size 400 wrap 2 indent 1 frozen selection
    0x5c4dccd107ab2440ull,  // narrow size 400 wrap 3 indent 0 plain
    0x469474809d788ed2ull,  // narrow size 400 wrap 3 indent 0 split open
    0x0764d9ce96a6beadull,  // narrow size 400 wrap 3 indent 0 frozen selection
    0x2b323f57c3c6db91ull,  // narrow size 400 wrap 3 indent 1 plain
    0xd96d95bbeaf4f19aull,  // narrow size 400 wrap 3 indent 1 split open
    0x96523b60004f6e51ull,  // narrow size 400 wrap 3 indent 1 frozen selection
    0x7bb9d441f89fbc4cull,  // narrow size 2000 wrap 1 indent 0 plain
    0x82e630e071e10f97ull,  // narrow size 2000 wrap 1 indent 0 split open
    0x5ba299fb48fc0ebdull,  // narrow size 2000 wrap 1 indent 0 frozen selection
    0x4113ce412cdc7addull,  // narrow size 2000 wrap 1 indent 1 plain
    0xb5f2a8de6c936944ull,  // narrow size 2000 wrap 1 indent 1 split open
    0x6f2dbfbf980bdb9full,  // narrow size 2000 wrap 1 indent 1 frozen selection
    0x0613f0e791392ea8ull,  // narrow size 2000 wrap 2 indent 0 plain
    0x0b1836f1e377dcb3ull,  // narrow size 2000 wrap 2 indent 0 split open
    0xa73f83cfc546d347ull,  // narrow size 2000 wrap 2 indent 0 frozen selection
    0x77e7da5cd89ff554ull,  // narrow size 2000 wrap 2 indent 1 plain
    0x7ecceba53c3a0d61ull,  // narrow size 2000 wrap 2 indent 1 split open
    0xc0d5bea0399e4255ull,  // narrow size 2000 wrap 2 indent 1 frozen selection
    0xf664206f72ea3313ull,  // narrow size 2000 wrap 3 indent 0 plain
    0xbe08e681a9f49ebaull,  // narrow size 2000 wrap 3 indent 0 split open
    0x665b37c2afa30392ull,  // narrow size 2000 wrap 3 indent 0 frozen selection
    0xc05a4dff4be0ff2full,  // narrow size 2000 wrap 3 indent 1 plain
    0x6f74700cdfa35d35ull,  // narrow size 2000 wrap 3 indent 1 split open
    0xcb9c9cd6bbabc57full,  // narrow size 2000 wrap 3 indent 1 frozen selection
    0x3ce44c299813c55eull,  // widen size 50 wrap 1 indent 0 plain
    0x51e609176caaa9b8ull,  // widen size 50 wrap 1 indent 0 split open
    0xdd991954dd58aa06ull,  // widen size 50 wrap 1 indent 0 frozen selection
    0xf9f301fa3d0b45d4ull,  // widen size 50 wrap 1 indent 1 plain
    0x35ff7a06d8454051ull,  // widen size 50 wrap 1 indent 1 split open
    0x6da722f3f5d7c815ull,  // widen size 50 wrap 1 indent 1 frozen selection
    0x3448327ac0f9b642ull,  // widen size 50 wrap 2 indent 0 plain
    0x7de86dff0d6fa444ull,  // widen size 50 wrap 2 indent 0 split open
    0x8f6ce85c8eea501eull,  // widen size 50 wrap 2 indent 0 frozen selection
    0xd1a093fc0fbfd5fbull,  // widen size 50 wrap 2 indent 1 plain
    0xb36aeba8fc0496d9ull,  // widen size 50 wrap 2 indent 1 split open
    0x2c8000abd648f6bcull,  // widen size 50 wrap 2 indent 1 frozen selection
    0xd0ab9b5f1eb5d46cull,  // widen size 50 wrap 3 indent 0 plain
    0x2b7cfd0e4ef35085ull,  // widen size 50 wrap 3 indent 0 split open
    0xdc7a271e22b1efa8ull,  // widen size 50 wrap 3 indent 0 frozen selection
    0x8404d1419fb466ccull,  // widen size 50 wrap 3 indent 1 plain
    0xc2ed32d7c5a2b04full,  // widen size 50 wrap 3 indent 1 split open
    0x58982520181a5b03ull,  // widen size 50 wrap 3 indent 1 frozen selection
    0x88b670ea6b9a0257ull,  // widen size 400 wrap 1 indent 0 plain
    0xb2c35c4bd7c0a5f2ull,  // widen size 400 wrap 1 indent 0 split open
    0xe8899fde32cfc7ebull,  // widen size 400 wrap 1 indent 0 frozen selection
    0x6a1a13f337cdb978ull,  // widen size 400 wrap 1 indent 1 plain
    0x83247ddb7a29196cull,  // widen size 400 wrap 1 indent 1 split open
    0x91206bce0eab0481ull,  // widen size 400 wrap 1 indent 1 frozen selection
    0x2e2d647aaefede29ull,  // widen size 400 wrap 2 indent 0 plain
    0xafaec08e91236ee2ull,  // widen size 400 wrap 2 indent 0 split open
    0x1a8d297f8c6cf8bfull,  // widen size 400 wrap 2 indent 0 frozen selection
    0x9a1071805199848eull,  // widen size 400 wrap 2 indent 1 plain
    0x20f1d62a67c2c067ull,  // widen size 400 wrap 2 indent 1 split open
    0x65b81e94113877f8ull,  // widen size 400 wrap 2 indent 1 frozen selection
    0x72d4c83021bea38full,  // widen size 400 wrap 3 indent 0 plain
    0xd1626593971ab98bull,  // widen size 400 wrap 3 indent 0 split open
    0x3614d247571d2cebull,  // widen size 400 wrap 3 indent 0 frozen selection
    0x3a071f6a783c50c9ull,  // widen size 400 wrap 3 indent 1 plain
    0x05d016f1cc7df8e7ull,  // widen size 400 wrap 3 indent 1 split open
    0x96c2474420515f45ull,  // widen size 400 wrap 3 indent 1 frozen selection
    0x0d25afa1b369607dull,  // widen size 2000 wrap 1 indent 0 plain
    0xd8b914f61d20c912ull,  // widen size 2000 wrap 1 indent 0 split open
    0xe33e58944d7b15d3ull,  // widen size 2000 wrap 1 indent 0 frozen selection
    0x1096581df00d0d4bull,  // widen size 2000 wrap 1 indent 1 plain
    0xa7ad56b057354097ull,  // widen size 2000 wrap 1 indent 1 split open
    0xff3c536288c84a50ull,  // widen size 2000 wrap 1 indent 1 frozen selection
    0x8b55d0bc8cac9ed5ull,  // widen size 2000 wrap 2 indent 0 plain
    0x44378d9935b72d40ull,  // widen size 2000 wrap 2 indent 0 split open
    0xb907fb8f533390eaull,  // widen size 2000 wrap 2 indent 0 frozen selection
    0x2a3128b95c24d390ull,  // widen size 2000 wrap 2 indent 1 plain
    0xadc0993a5dc8b49full,  // widen size 2000 wrap 2 indent 1 split open
    0x7a851af5c6229cddull,  // widen size 2000 wrap 2 indent 1 frozen selection
    0x8548fcf8a9964da3ull,  // widen size 2000 wrap 3 indent 0 plain
    0x3245bd95b1379102ull,  // widen size 2000 wrap 3 indent 0 split open
    0xf92e496cc1148330ull,  // widen size 2000 wrap 3 indent 0 frozen selection
    0xe68fff15ca4490ccull,  // widen size 2000 wrap 3 indent 1 plain
    0x92631f00902f8c83ull,  // widen size 2000 wrap 3 indent 1 split open
    0x516e00da7f625846ull,  // widen size 2000 wrap 3 indent 1 frozen selection
    0x192d433bf6581d8dull,  // delete lines size 50 wrap 1 indent 0 plain
    0xbef8c0bc67ef4294ull,  // delete lines size 50 wrap 1 indent 0 split open
    0xa2eea8cd2fe1cd55ull,  // delete lines size 50 wrap 1 indent 0 frozen selection
    0x192d433bf6581d8dull,  // delete lines size 50 wrap 1 indent 1 plain
    0xbef8c0bc67ef4294ull,  // delete lines size 50 wrap 1 indent 1 split open
    0xa2eea8cd2fe1cd55ull,  // delete lines size 50 wrap 1 indent 1 frozen selection
    0x0ae3f7203842f842ull,  // delete lines size 50 wrap 2 indent 0 plain
    0xc43b9d863a799574ull,  // delete lines size 50 wrap 2 indent 0 split open
    0x1c9c4cd9741729e6ull,  // delete lines size 50 wrap 2 indent 0 frozen selection
    0xb5b1bd1d46ba8f47ull,  // delete lines size 50 wrap 2 indent 1 plain
    0xaf058c0e589584aaull,  // delete lines size 50 wrap 2 indent 1 split open
    0x695af7e0fb79aeabull,  // delete lines size 50 wrap 2 indent 1 frozen selection
    0x3e42dd7076ce6528ull,  // delete lines size 50 wrap 3 indent 0 plain
    0xca9ede5a18ee52c1ull,  // delete lines size 50 wrap 3 indent 0 split open
    0x24c26fd450eee898ull,  // delete lines size 50 wrap 3 indent 0 frozen selection
    0xec8b64af97dd5e7eull,  // delete lines size 50 wrap 3 indent 1 plain
    0x295521f90929c3d8ull,  // delete lines size 50 wrap 3 indent 1 split open
    0x064b3bd7e09e559eull,  // delete lines size 50 wrap 3 indent 1 frozen selection
    0x306f3ed1a25ee06aull,  // delete lines size 400 wrap 1 indent 0 plain
    0x31f7195df476bea1ull,  // delete lines size 400 wrap 1 indent 0 split open
    0xf7277c378ff4f710ull,  // delete lines size 400 wrap 1 indent 0 frozen selection
    0x306f3ed1a25ee06aull,  // delete lines size 400 wrap 1 indent 1 plain
    0x31f7195df476bea1ull,  // delete lines size 400 wrap 1 indent 1 split open
    0xf7277c378ff4f710ull,  // delete lines size 400 wrap 1 indent 1 frozen selection
    0xf8ad0b97c884a537ull,  // delete lines size 400 wrap 2 indent 0 plain
    0x5e9489bbc9cab34full,  // delete lines size 400 wrap 2 indent 0 split open
    0xa6dc5475899689ffull,  // delete lines size 400 wrap 2 indent 0 frozen selection
    0x475d4ac3d9b59c32ull,  // delete lines size 400 wrap 2 indent 1 plain
    0xad242085ec530c65ull,  // delete lines size 400 wrap 2 indent 1 split open
    0x462d9ffc43c1ac9aull,  // delete lines size 400 wrap 2 indent 1 frozen selection
    0x6f01013345364c99ull,  // delete lines size 400 wrap 3 indent 0 plain
    0x6043b138982dde45ull,  // delete lines size 400 wrap 3 indent 0 split open
    0xd9f7aef250943285ull,  // delete lines size 400 wrap 3 indent 0 frozen selection
    0xe3c582bb53e56cadull,  // delete lines size 400 wrap 3 indent 1 plain
    0x728d4fea982fa595ull,  // delete lines size 400 wrap 3 indent 1 split open
    0x368d9da414a8beb7ull,  // delete lines size 400 wrap 3 indent 1 frozen selection
    0x41dc32ec5e31ee50ull,  // delete lines size 2000 wrap 1 indent 0 plain
    0x86dbf0b924034894ull,  // delete lines size 2000 wrap 1 indent 0 split open
    0x38b4f0ae1f6c0387ull,  // delete lines size 2000 wrap 1 indent 0 frozen selection
    0x41dc32ec5e31ee50ull,  // delete lines size 2000 wrap 1 indent 1 plain
    0x86dbf0b924034894ull,  // delete lines size 2000 wrap 1 indent 1 split open
    0x38b4f0ae1f6c0387ull,  // delete lines size 2000 wrap 1 indent 1 frozen selection
    0x32a6c7b7986f88d0ull,  // delete lines size 2000 wrap 2 indent 0 plain
    0xe9b6d903c803af3full,  // delete lines size 2000 wrap 2 indent 0 split open
    0x2037b7d1bbf54892ull,  // delete lines size 2000 wrap 2 indent 0 frozen selection
    0x3f9d2c020b97c8a1ull,  // delete lines size 2000 wrap 2 indent 1 plain
    0xe5ecc87399c19df0ull,  // delete lines size 2000 wrap 2 indent 1 split open
    0xda24c80fd3773ec7ull,  // delete lines size 2000 wrap 2 indent 1 frozen selection
    0x1d83f4e6392ca52cull,  // delete lines size 2000 wrap 3 indent 0 plain
    0x0de095e8c6ae87e4ull,  // delete lines size 2000 wrap 3 indent 0 split open
    0xffebfed0f328f8c6ull,  // delete lines size 2000 wrap 3 indent 0 frozen selection
    0x997fcce6a8a1dc6cull,  // delete lines size 2000 wrap 3 indent 1 plain
    0x0fce070d5b342c7full,  // delete lines size 2000 wrap 3 indent 1 split open
    0x9f3bcce6bf6187d3ull,  // delete lines size 2000 wrap 3 indent 1 frozen selection
};

TEST(Rewrap, SeveralLinesAtOnceChangeNothingThatShows) {
  test::ExpectPinnedStates<Case>(Cases(), kDigests, RunCase, Name);
}

// Several lines at once: a re-flow round that cuts a rest wider than a line
// into several new lines (blanks inserted into the first piece, the wrap
// column narrowed), and one that takes text back from several following
// lines (the wrap column widened). The lines the store moves for them stay
// within a few times the buffer, whatever the length; making room for each
// new line, or closing up after each line taken back, by moving the rest of
// the logical line every time made them quadratic.
TEST(Rewrap, LinesMovedStayLinearWhenSeveralLinesComeOrGo) {
  enum class Change { kInsertBlanks, kNarrow, kWiden };
  struct Size {
    const char* name;
    Change change;
    int wrap;    // while the line is written
    int rewrap;  // the new wrap column (kNarrow, kWiden)
    int indent;
    bool full;  // the buffer filled with short lines first
  };
  // A full buffer of 12,800 lines fills its ring exactly (it grows by
  // doubling from 100 slots): a line inserted there has no spare slot but
  // the one the oldest line left.
  const Size sizes[] = {
      {"blanks inserted, wrap 2", Change::kInsertBlanks, 2, 0, 0, false},
      {"blanks inserted, wrap 3 indent 1, full", Change::kInsertBlanks, 3, 0, 1, true},
      {"wrap 80 narrowed to 1", Change::kNarrow, 80, 1, 0, false},
      {"wrap 40 narrowed to 3 indent 1, full", Change::kNarrow, 40, 3, 1, true},
      {"wrap 1 widened to 80", Change::kWiden, 1, 80, 0, false},
      {"wrap 3 widened to 40 indent 1, full", Change::kWiden, 3, 40, 1, true},
  };
  for (const Size& s : sizes) {
    const int maxSize = s.full ? 12800 : 16384;
    for (int cells : {4000, 8000, 16000}) {
      WriteHarness h([&](TermModel& m) {
        m.SetMaxSize(maxSize);
        m.SetWrapIndent(s.indent);
        m.SetWordWrap(s.wrap);
      });
      TermModel& m = h.m;
      for (int i = 0; s.full && i < maxSize; ++i) m.WriteBuf("x\r");
      std::string text;
      for (int i = 0; i < cells; ++i) text += "ab cde f ghij "[i % 14];
      m.WriteBuf(text + "\r" + "end");
      // The long line is the logical line before the last one's.
      auto longLine = [&] {
        TermPos first, last;
        m.GetLogicalLine(m.GetLineCount() - 1, first, last, true);
        m.GetLogicalLine(first.line - 1, first, last, true);
        return first.line;
      };
      const int linesBefore = m.GetLineCount();
      const std::uint64_t before = m.History().Moved();
      if (s.change == Change::kInsertBlanks) {
        // The re-flow comes with the character after them.
        m.SetCursorPos(1, longLine());
        m.SetInsMode(true);
        m.WriteBuf("\x1b[" + std::to_string(cells / 4) + "@z");
      } else {
        m.SetWordWrap(s.rewrap);
      }
      const std::uint64_t moved = m.History().Moved() - before;
      const int lines = std::max(linesBefore, m.GetLineCount());
      EXPECT_LE(moved, 4u * static_cast<std::uint64_t>(lines))
          << s.name << ", " << cells << " cells";
      // The text is all there, with the blanks and the character after its
      // first character.
      std::string want = text;
      if (s.change == Change::kInsertBlanks)
        want.insert(1, std::string(static_cast<std::size_t>(cells / 4), ' ') + "z");
      EXPECT_TRUE(m.GetLogicalLineText(longLine(), false, true) == want)
          << s.name << ", " << cells << " cells";
      EXPECT_EQ(m.GetLogicalLineText(m.GetLineCount() - 1, false, true), "end") << s.name;
      EXPECT_EQ(CheckBounds(m), "") << s.name;
    }
  }
}

}  // namespace
}  // namespace tessel
