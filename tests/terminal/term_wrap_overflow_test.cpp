// A line wrapped into more pieces than the buffer keeps: most pieces leave
// the buffer as soon as they are made. Everything that can be seen afterwards
// is pinned here (the lines with their colours, line ends and cached widths,
// the cursor and every mark, the view's lines, the new-line handler's calls),
// for small and larger buffers, narrow wrap columns, counts that stay within
// the buffer and counts far past it, wraps while writing and re-wraps of a
// buffer already written. The digests were taken from the writer that builds
// and stores every piece one by one; a case that differs prints its state.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "terminal/term_dump.h"
#include "tests/support/term_state_digest.h"
#include "tests/terminal/term_fixture.h"
#include "tests/terminal/term_write_support.h"

namespace tessel {
namespace {

using test::State;
using test::WriteHarness;

enum class Handler { kNone, kRecord, kEdit };
enum class Kind { kInsertBlanks, kInsertMode, kRewrap };

struct Case {
  Kind kind;
  int maxSize;
  int wrap;
  int indent;
  int count;
  Handler handler;
  bool selection;
};

std::string Name(const Case& c) {
  const char* kinds[] = {"insert blanks", "insert mode", "rewrap"};
  const char* handlers[] = {"no handler", "recording handler", "editing handler"};
  return std::string(kinds[static_cast<int>(c.kind)]) + " size " + std::to_string(c.maxSize) +
         " wrap " + std::to_string(c.wrap) + " indent " + std::to_string(c.indent) + " count " +
         std::to_string(c.count) + " " + handlers[static_cast<int>(c.handler)] +
         (c.selection ? " selection" : "");
}

std::string RunCase(const Case& c) {
  WriteHarness h([&](TermModel& m) {
    m.SetMaxSize(c.maxSize);
    m.SetWrapIndent(c.indent);
    m.SetInsMode(c.kind == Kind::kInsertMode);
    m.SetWordWrap(c.kind == Kind::kRewrap ? 0 : c.wrap);
  });
  TermModel& m = h.m;
  int depth = 0;
  unsigned turn = 0;
  if (c.handler == Handler::kNone) m.OnNewLine = nullptr;
  if (c.handler == Handler::kEdit) {
    // Gags, echoes and substitutes into the line just ended, by turns, and
    // records what it was handed.
    m.OnNewLine = [&](std::string_view text, bool waitCR) {
      h.events.push_back("newline " + QuoteBytes(text) + (waitCR ? " cr" : ""));
      if (depth > 0) return;
      ++depth;
      switch (turn++ % 4) {
        case 0:
          m.DeleteLine(m.GetCurrentLine(), true);
          break;
        case 1:
          m.Write("\x1b]\x05msg\x1b]\x08\r");
          break;
        case 2:
          m.InsertText("sub", {1, m.GetCurrentLine()}, true);
          break;
        default:
          m.FlushPromptLine();
          break;
      }
      --depth;
    };
  }
  const std::string count = std::to_string(c.count);
  // A carriage return without a new line: the cursor goes back to the start
  // of the line, and the next character written wraps all of it anew.
  const std::string crNul("\r\0", 2);
  m.WriteBuf("one\rtwo three\r\x1b[31mab\x1b[1;32mcd\x1b[0m");
  // Marks on the text about to be cut (the ones after the count's blanks
  // move right with them).
  const int cutLine = m.GetLineCount() - 1;
  for (int col : {1, 3, 4}) m.PushPosition({col, cutLine});
  if (c.selection) {
    // Ends on the line about to be cut and on the line before it.
    int last = m.GetLineCount() - 1;
    m.StartSelection({1, std::max(0, last - 1)});
    m.ExtendSelection({3, last});
  }
  if (c.kind == Kind::kRewrap) {
    // Words of several lengths, so the pieces differ in length, with the
    // saved cursor among them.
    std::string words;
    for (int i = 0; i < c.count % 97; ++i) words += "a bc def ghij "[i % 14];
    m.WriteBuf("\x1b[" + count + "@ef\rgh\x1b[44m" + words +
               "\x1b"
               "7" +
               words + "\x1b[0m\rtail");
    const int wordLine = m.GetLineCount() - 2;
    for (int col : {1, 7, 20, 2 + 2 * (c.count % 97)}) m.PushPosition({col, wordLine});
    m.SetWordWrap(c.wrap);
  } else if (c.kind == Kind::kInsertMode) {
    m.WriteBuf(
        "\x1b[2D\x1b"
        "7\x1b[" +
        count + "@" + crNul + "X\x1b[3Cyz\rend\r");
  } else {
    m.WriteBuf(
        "\x1b"
        "7\x1b[" +
        count + "@" + crNul + "ef\rg\x1b[" + count + "@" + crNul + "h\rtail");
  }
  m.FlushPromptLine();
  std::string problem = CheckBounds(m);
  EXPECT_EQ(problem, "") << Name(c);
  return State(h);
}

std::vector<Case> Cases() {
  std::vector<Case> out;
  for (Kind kind : {Kind::kInsertBlanks, Kind::kInsertMode, Kind::kRewrap}) {
    for (int maxSize : {2, 3, 50}) {
      for (int wrap : {1, 2, 3}) {
        for (int count : {4, 60, 37777}) {
          for (Handler handler : {Handler::kNone, Handler::kRecord, Handler::kEdit}) {
            for (bool selection : {false, true}) {
              out.push_back({kind, maxSize, wrap, wrap == 3 ? 1 : 0, count, handler, selection});
            }
          }
        }
      }
    }
  }
  return out;
}

// Digests of State for Cases() in order.
const std::uint64_t kDigests[] = {
    0xbb5d05715b67b18bull,  // insert blanks size 2 wrap 1 indent 0 count 4 no handler
    0xa7af7d6da2b74ff7ull,  // insert blanks size 2 wrap 1 indent 0 count 4 no handler selection
    0x77af43ebf2aee22eull,  // insert blanks size 2 wrap 1 indent 0 count 4 recording handler
    0x3d6d0b62789f4fd2ull,  // insert blanks size 2 wrap 1 indent 0 count 4 recording handler
                            // selection
    0x62cce742b89ce65eull,  // insert blanks size 2 wrap 1 indent 0 count 4 editing handler
    0xef172c1463f35146ull,  // insert blanks size 2 wrap 1 indent 0 count 4 editing handler
                            // selection
    0xbb5d05715b67b18bull,  // insert blanks size 2 wrap 1 indent 0 count 60 no handler
    0xa7af7d6da2b74ff7ull,  // insert blanks size 2 wrap 1 indent 0 count 60 no handler selection
    0x77af43ebf2aee22eull,  // insert blanks size 2 wrap 1 indent 0 count 60 recording handler
    0x3d6d0b62789f4fd2ull,  // insert blanks size 2 wrap 1 indent 0 count 60 recording handler
                            // selection
    0x62cce742b89ce65eull,  // insert blanks size 2 wrap 1 indent 0 count 60 editing handler
    0xef172c1463f35146ull,  // insert blanks size 2 wrap 1 indent 0 count 60 editing handler
                            // selection
    0x068cf117ed7c7b2aull,  // insert blanks size 2 wrap 1 indent 0 count 37777 no handler
    0x27d5801857e6fe86ull,  // insert blanks size 2 wrap 1 indent 0 count 37777 no handler selection
    0x4df2ec414d13417full,  // insert blanks size 2 wrap 1 indent 0 count 37777 recording handler
    0x99ebceb75023df73ull,  // insert blanks size 2 wrap 1 indent 0 count 37777 recording handler
                            // selection
    0x45e24e1798c213a1ull,  // insert blanks size 2 wrap 1 indent 0 count 37777 editing handler
    0x8d5321c2097de4c9ull,  // insert blanks size 2 wrap 1 indent 0 count 37777 editing handler
                            // selection
    0xc671b51adfad91bbull,  // insert blanks size 2 wrap 2 indent 0 count 4 no handler
    0x47f51fbd2731c7e6ull,  // insert blanks size 2 wrap 2 indent 0 count 4 no handler selection
    0x5a801555259f7991ull,  // insert blanks size 2 wrap 2 indent 0 count 4 recording handler
    0x18cb26c8a531edb4ull,  // insert blanks size 2 wrap 2 indent 0 count 4 recording handler
                            // selection
    0x0cb16b2fb24a4387ull,  // insert blanks size 2 wrap 2 indent 0 count 4 editing handler
    0x26f0b8f98023a48aull,  // insert blanks size 2 wrap 2 indent 0 count 4 editing handler
                            // selection
    0xc671b51adfad91bbull,  // insert blanks size 2 wrap 2 indent 0 count 60 no handler
    0x47f51fbd2731c7e6ull,  // insert blanks size 2 wrap 2 indent 0 count 60 no handler selection
    0x5a801555259f7991ull,  // insert blanks size 2 wrap 2 indent 0 count 60 recording handler
    0x18cb26c8a531edb4ull,  // insert blanks size 2 wrap 2 indent 0 count 60 recording handler
                            // selection
    0x0cb16b2fb24a4387ull,  // insert blanks size 2 wrap 2 indent 0 count 60 editing handler
    0x26f0b8f98023a48aull,  // insert blanks size 2 wrap 2 indent 0 count 60 editing handler
                            // selection
    0x502f343ba4842f7cull,  // insert blanks size 2 wrap 2 indent 0 count 37777 no handler
    0x45a0c23921e7b7fdull,  // insert blanks size 2 wrap 2 indent 0 count 37777 no handler selection
    0xce2707c1051b0236ull,  // insert blanks size 2 wrap 2 indent 0 count 37777 recording handler
    0x6d453a83d606de87ull,  // insert blanks size 2 wrap 2 indent 0 count 37777 recording handler
                            // selection
    0xf02c8b2cb8b0178cull,  // insert blanks size 2 wrap 2 indent 0 count 37777 editing handler
    0x46360a66ec793acdull,  // insert blanks size 2 wrap 2 indent 0 count 37777 editing handler
                            // selection
    0x9f60647c4554058eull,  // insert blanks size 2 wrap 3 indent 1 count 4 no handler
    0xb495da6673d3b153ull,  // insert blanks size 2 wrap 3 indent 1 count 4 no handler selection
    0x77d7fa3523d1d69full,  // insert blanks size 2 wrap 3 indent 1 count 4 recording handler
    0x67609a2de711a9fcull,  // insert blanks size 2 wrap 3 indent 1 count 4 recording handler
                            // selection
    0xe89bb1672e41ad1cull,  // insert blanks size 2 wrap 3 indent 1 count 4 editing handler
    0x9e8eb2e7b23ebcd4ull,  // insert blanks size 2 wrap 3 indent 1 count 4 editing handler
                            // selection
    0x9f60647c4554058eull,  // insert blanks size 2 wrap 3 indent 1 count 60 no handler
    0xb495da6673d3b153ull,  // insert blanks size 2 wrap 3 indent 1 count 60 no handler selection
    0xae7a91bb4474b173ull,  // insert blanks size 2 wrap 3 indent 1 count 60 recording handler
    0xcf9d90c1b220168eull,  // insert blanks size 2 wrap 3 indent 1 count 60 recording handler
                            // selection
    0x72ad22dadb1bbb46ull,  // insert blanks size 2 wrap 3 indent 1 count 60 editing handler
    0xc1cfd6985209c25eull,  // insert blanks size 2 wrap 3 indent 1 count 60 editing handler
                            // selection
    0x5d6bb6a48a2b9345ull,  // insert blanks size 2 wrap 3 indent 1 count 37777 no handler
    0x04a8991f532bac54ull,  // insert blanks size 2 wrap 3 indent 1 count 37777 no handler selection
    0x201fa4b8cc0e0974ull,  // insert blanks size 2 wrap 3 indent 1 count 37777 recording handler
    0x18d3eeaf6f0d37b5ull,  // insert blanks size 2 wrap 3 indent 1 count 37777 recording handler
                            // selection
    0xddeabaeadd3a2951ull,  // insert blanks size 2 wrap 3 indent 1 count 37777 editing handler
    0x9f5ef2f8f6d2dba9ull,  // insert blanks size 2 wrap 3 indent 1 count 37777 editing handler
                            // selection
    0xb8cde4cc138121aeull,  // insert blanks size 3 wrap 1 indent 0 count 4 no handler
    0xa2d2ac01ad5a8cd6ull,  // insert blanks size 3 wrap 1 indent 0 count 4 no handler selection
    0x09aadad3d5621a12ull,  // insert blanks size 3 wrap 1 indent 0 count 4 recording handler
    0x81c385b2518f9f2aull,  // insert blanks size 3 wrap 1 indent 0 count 4 recording handler
                            // selection
    0x2c5d963add813485ull,  // insert blanks size 3 wrap 1 indent 0 count 4 editing handler
    0xf86fa7fba3d980edull,  // insert blanks size 3 wrap 1 indent 0 count 4 editing handler
                            // selection
    0xb8cde4cc138121aeull,  // insert blanks size 3 wrap 1 indent 0 count 60 no handler
    0xa2d2ac01ad5a8cd6ull,  // insert blanks size 3 wrap 1 indent 0 count 60 no handler selection
    0x09aadad3d5621a12ull,  // insert blanks size 3 wrap 1 indent 0 count 60 recording handler
    0x81c385b2518f9f2aull,  // insert blanks size 3 wrap 1 indent 0 count 60 recording handler
                            // selection
    0x2c5d963add813485ull,  // insert blanks size 3 wrap 1 indent 0 count 60 editing handler
    0xf86fa7fba3d980edull,  // insert blanks size 3 wrap 1 indent 0 count 60 editing handler
                            // selection
    0x2cc7a14ae817c74dull,  // insert blanks size 3 wrap 1 indent 0 count 37777 no handler
    0x9e355ae3a46c2595ull,  // insert blanks size 3 wrap 1 indent 0 count 37777 no handler selection
    0x19eab151c47add89ull,  // insert blanks size 3 wrap 1 indent 0 count 37777 recording handler
    0x3db6d459e2ed3141ull,  // insert blanks size 3 wrap 1 indent 0 count 37777 recording handler
                            // selection
    0x7d2ed29bb1938cfcull,  // insert blanks size 3 wrap 1 indent 0 count 37777 editing handler
    0xdb56b6367bc245c4ull,  // insert blanks size 3 wrap 1 indent 0 count 37777 editing handler
                            // selection
    0xdc46469abdda412dull,  // insert blanks size 3 wrap 2 indent 0 count 4 no handler
    0x610898866cd02dc4ull,  // insert blanks size 3 wrap 2 indent 0 count 4 no handler selection
    0xfa82dab39715dc52ull,  // insert blanks size 3 wrap 2 indent 0 count 4 recording handler
    0x93a1696372f62123ull,  // insert blanks size 3 wrap 2 indent 0 count 4 recording handler
                            // selection
    0xb65266aa1ce33e70ull,  // insert blanks size 3 wrap 2 indent 0 count 4 editing handler
    0x5cb30bb1a41eef48ull,  // insert blanks size 3 wrap 2 indent 0 count 4 editing handler
                            // selection
    0xdc46469abdda412dull,  // insert blanks size 3 wrap 2 indent 0 count 60 no handler
    0x610898866cd02dc4ull,  // insert blanks size 3 wrap 2 indent 0 count 60 no handler selection
    0x920db23f227f959dull,  // insert blanks size 3 wrap 2 indent 0 count 60 recording handler
    0x98d64bbf0d8bb398ull,  // insert blanks size 3 wrap 2 indent 0 count 60 recording handler
                            // selection
    0x78e57a2eb09f3263ull,  // insert blanks size 3 wrap 2 indent 0 count 60 editing handler
    0x93338365df045d0eull,  // insert blanks size 3 wrap 2 indent 0 count 60 editing handler
                            // selection
    0xc0a34b24c362fafdull,  // insert blanks size 3 wrap 2 indent 0 count 37777 no handler
    0x363aaea9c3e13ddaull,  // insert blanks size 3 wrap 2 indent 0 count 37777 no handler selection
    0x2b24e378756a3eadull,  // insert blanks size 3 wrap 2 indent 0 count 37777 recording handler
    0x87209ae16f31b82eull,  // insert blanks size 3 wrap 2 indent 0 count 37777 recording handler
                            // selection
    0x109628634092f80bull,  // insert blanks size 3 wrap 2 indent 0 count 37777 editing handler
    0x4753ee44fef2654cull,  // insert blanks size 3 wrap 2 indent 0 count 37777 editing handler
                            // selection
    0xdd7ba0fb037466b6ull,  // insert blanks size 3 wrap 3 indent 1 count 4 no handler
    0xf6ddaae7264ba491ull,  // insert blanks size 3 wrap 3 indent 1 count 4 no handler selection
    0x8bef8e5e1e74f62dull,  // insert blanks size 3 wrap 3 indent 1 count 4 recording handler
    0xe8a6055ccae0d396ull,  // insert blanks size 3 wrap 3 indent 1 count 4 recording handler
                            // selection
    0xaada8631ac42c733ull,  // insert blanks size 3 wrap 3 indent 1 count 4 editing handler
    0x7b7cbac9525febd4ull,  // insert blanks size 3 wrap 3 indent 1 count 4 editing handler
                            // selection
    0xdd7ba0fb037466b6ull,  // insert blanks size 3 wrap 3 indent 1 count 60 no handler
    0xf6ddaae7264ba491ull,  // insert blanks size 3 wrap 3 indent 1 count 60 no handler selection
    0x863198ec88e8c5a2ull,  // insert blanks size 3 wrap 3 indent 1 count 60 recording handler
    0xb0162a98316d2039ull,  // insert blanks size 3 wrap 3 indent 1 count 60 recording handler
                            // selection
    0x85c5c34af9dc408full,  // insert blanks size 3 wrap 3 indent 1 count 60 editing handler
    0x9dc1484dd5a75909ull,  // insert blanks size 3 wrap 3 indent 1 count 60 editing handler
                            // selection
    0xb6de409f0c33e86cull,  // insert blanks size 3 wrap 3 indent 1 count 37777 no handler
    0xcd284e9b05fd7fddull,  // insert blanks size 3 wrap 3 indent 1 count 37777 no handler selection
    0x6b89a30d852f6960ull,  // insert blanks size 3 wrap 3 indent 1 count 37777 recording handler
    0x26f22b26ba5bbd4dull,  // insert blanks size 3 wrap 3 indent 1 count 37777 recording handler
                            // selection
    0xf3bcd6a5ad930609ull,  // insert blanks size 3 wrap 3 indent 1 count 37777 editing handler
    0x0c120f54324d7881ull,  // insert blanks size 3 wrap 3 indent 1 count 37777 editing handler
                            // selection
    0x95673bfd3c3df83eull,  // insert blanks size 50 wrap 1 indent 0 count 4 no handler
    0xfe79dc9c25752e91ull,  // insert blanks size 50 wrap 1 indent 0 count 4 no handler selection
    0xe9773859212abdb7ull,  // insert blanks size 50 wrap 1 indent 0 count 4 recording handler
    0xe734b53cdb2b1d16ull,  // insert blanks size 50 wrap 1 indent 0 count 4 recording handler
                            // selection
    0x6cf3086b98df9d05ull,  // insert blanks size 50 wrap 1 indent 0 count 4 editing handler
    0xafcc2d4d3b67d62bull,  // insert blanks size 50 wrap 1 indent 0 count 4 editing handler
                            // selection
    0x55773f376b6b3057ull,  // insert blanks size 50 wrap 1 indent 0 count 60 no handler
    0x54a8d670427c82b1ull,  // insert blanks size 50 wrap 1 indent 0 count 60 no handler selection
    0x55cb9dd5c8b246beull,  // insert blanks size 50 wrap 1 indent 0 count 60 recording handler
    0x41251206e9f9fd78ull,  // insert blanks size 50 wrap 1 indent 0 count 60 recording handler
                            // selection
    0x9e37352ee8c96966ull,  // insert blanks size 50 wrap 1 indent 0 count 60 editing handler
    0xbe8e3ac615e4ce6eull,  // insert blanks size 50 wrap 1 indent 0 count 60 editing handler
                            // selection
    0x5aac4095cee992d4ull,  // insert blanks size 50 wrap 1 indent 0 count 37777 no handler
    0xd36d966d4ff3d2a0ull,  // insert blanks size 50 wrap 1 indent 0 count 37777 no handler
                            // selection
    0xfffa29384c8ec5d9ull,  // insert blanks size 50 wrap 1 indent 0 count 37777 recording handler
    0xac3fba2565afeec5ull,  // insert blanks size 50 wrap 1 indent 0 count 37777 recording handler
                            // selection
    0x8765865e81cbadbbull,  // insert blanks size 50 wrap 1 indent 0 count 37777 editing handler
    0x38c71673112af9d7ull,  // insert blanks size 50 wrap 1 indent 0 count 37777 editing handler
                            // selection
    0x05a0d8f409f329f7ull,  // insert blanks size 50 wrap 2 indent 0 count 4 no handler
    0x1586b4f3efa0dec0ull,  // insert blanks size 50 wrap 2 indent 0 count 4 no handler selection
    0x005dbc186bfea937ull,  // insert blanks size 50 wrap 2 indent 0 count 4 recording handler
    0x15f4d58cfd1276d8ull,  // insert blanks size 50 wrap 2 indent 0 count 4 recording handler
                            // selection
    0xc26074505320a5caull,  // insert blanks size 50 wrap 2 indent 0 count 4 editing handler
    0x35c3418ead5d6ca1ull,  // insert blanks size 50 wrap 2 indent 0 count 4 editing handler
                            // selection
    0xe4e9b8e5f34bf3b5ull,  // insert blanks size 50 wrap 2 indent 0 count 60 no handler
    0x4e603358f48edfd5ull,  // insert blanks size 50 wrap 2 indent 0 count 60 no handler selection
    0x29d89be5a3af4ca1ull,  // insert blanks size 50 wrap 2 indent 0 count 60 recording handler
    0xea1b724e143bd401ull,  // insert blanks size 50 wrap 2 indent 0 count 60 recording handler
                            // selection
    0xe15adfd2fbe8db3bull,  // insert blanks size 50 wrap 2 indent 0 count 60 editing handler
    0x35d58d27e84c2ab5ull,  // insert blanks size 50 wrap 2 indent 0 count 60 editing handler
                            // selection
    0x66b13eec6a06645aull,  // insert blanks size 50 wrap 2 indent 0 count 37777 no handler
    0x6da53d4f4f16151full,  // insert blanks size 50 wrap 2 indent 0 count 37777 no handler
                            // selection
    0xe1e5f3ac6bccc5f8ull,  // insert blanks size 50 wrap 2 indent 0 count 37777 recording handler
    0xc35418b06760b2b9ull,  // insert blanks size 50 wrap 2 indent 0 count 37777 recording handler
                            // selection
    0xcb44645d56f5f967ull,  // insert blanks size 50 wrap 2 indent 0 count 37777 editing handler
    0x8f6c2b0276dd36deull,  // insert blanks size 50 wrap 2 indent 0 count 37777 editing handler
                            // selection
    0xd1207e57c6a0c167ull,  // insert blanks size 50 wrap 3 indent 1 count 4 no handler
    0xe14ab8c014191d4cull,  // insert blanks size 50 wrap 3 indent 1 count 4 no handler selection
    0xae22b58814dd2e92ull,  // insert blanks size 50 wrap 3 indent 1 count 4 recording handler
    0x06bf4c9de221f6d1ull,  // insert blanks size 50 wrap 3 indent 1 count 4 recording handler
                            // selection
    0x458fba17a0701964ull,  // insert blanks size 50 wrap 3 indent 1 count 4 editing handler
    0x24e4bf59a2e650abull,  // insert blanks size 50 wrap 3 indent 1 count 4 editing handler
                            // selection
    0xd5a2857209ec8fcaull,  // insert blanks size 50 wrap 3 indent 1 count 60 no handler
    0xce0de45c76903cb2ull,  // insert blanks size 50 wrap 3 indent 1 count 60 no handler selection
    0x7a5a41e8aa01b153ull,  // insert blanks size 50 wrap 3 indent 1 count 60 recording handler
    0xb079e98ea623820bull,  // insert blanks size 50 wrap 3 indent 1 count 60 recording handler
                            // selection
    0x08921c4d5942456bull,  // insert blanks size 50 wrap 3 indent 1 count 60 editing handler
    0x5de9c5bc77d17091ull,  // insert blanks size 50 wrap 3 indent 1 count 60 editing handler
                            // selection
    0xa39dabef236068f8ull,  // insert blanks size 50 wrap 3 indent 1 count 37777 no handler
    0x1b8eda33cacd689dull,  // insert blanks size 50 wrap 3 indent 1 count 37777 no handler
                            // selection
    0x6bb3f2a873bfde2eull,  // insert blanks size 50 wrap 3 indent 1 count 37777 recording handler
    0x3fae270b5238bbcfull,  // insert blanks size 50 wrap 3 indent 1 count 37777 recording handler
                            // selection
    0xbe79fa0d78133ce9ull,  // insert blanks size 50 wrap 3 indent 1 count 37777 editing handler
    0x7a3eda1837e4d91bull,  // insert blanks size 50 wrap 3 indent 1 count 37777 editing handler
                            // selection
    0x811a627b91ba8ffbull,  // insert mode size 2 wrap 1 indent 0 count 4 no handler
    0xf648ff19ba6f577full,  // insert mode size 2 wrap 1 indent 0 count 4 no handler selection
    0x3001165787b72c9bull,  // insert mode size 2 wrap 1 indent 0 count 4 recording handler
    0x82ed3344662b3d9full,  // insert mode size 2 wrap 1 indent 0 count 4 recording handler
                            // selection
    0x5fb3496ba0ed5205ull,  // insert mode size 2 wrap 1 indent 0 count 4 editing handler
    0xc54202d2f822e231ull,  // insert mode size 2 wrap 1 indent 0 count 4 editing handler selection
    0x811a627b91ba8ffbull,  // insert mode size 2 wrap 1 indent 0 count 60 no handler
    0xf648ff19ba6f577full,  // insert mode size 2 wrap 1 indent 0 count 60 no handler selection
    0x3001165787b72c9bull,  // insert mode size 2 wrap 1 indent 0 count 60 recording handler
    0x82ed3344662b3d9full,  // insert mode size 2 wrap 1 indent 0 count 60 recording handler
                            // selection
    0x5fb3496ba0ed5205ull,  // insert mode size 2 wrap 1 indent 0 count 60 editing handler
    0xc54202d2f822e231ull,  // insert mode size 2 wrap 1 indent 0 count 60 editing handler selection
    0xea5d9a4603e5758dull,  // insert mode size 2 wrap 1 indent 0 count 37777 no handler
    0x18c8e4962ca0c207ull,  // insert mode size 2 wrap 1 indent 0 count 37777 no handler selection
    0xbd7614407117281full,  // insert mode size 2 wrap 1 indent 0 count 37777 recording handler
    0x1744c1daa59a6a15ull,  // insert mode size 2 wrap 1 indent 0 count 37777 recording handler
                            // selection
    0xf034ce4d5aed5d63ull,  // insert mode size 2 wrap 1 indent 0 count 37777 editing handler
    0x5f95a30598a41fa1ull,  // insert mode size 2 wrap 1 indent 0 count 37777 editing handler
                            // selection
    0x4714246c2fb243fbull,  // insert mode size 2 wrap 2 indent 0 count 4 no handler
    0xe16454f733ec8307ull,  // insert mode size 2 wrap 2 indent 0 count 4 no handler selection
    0xa423afd7edbb0578ull,  // insert mode size 2 wrap 2 indent 0 count 4 recording handler
    0x73711908a8415834ull,  // insert mode size 2 wrap 2 indent 0 count 4 recording handler
                            // selection
    0x57c96170a34cca48ull,  // insert mode size 2 wrap 2 indent 0 count 4 editing handler
    0x98ca8fdae0ad9f94ull,  // insert mode size 2 wrap 2 indent 0 count 4 editing handler selection
    0x4714246c2fb243fbull,  // insert mode size 2 wrap 2 indent 0 count 60 no handler
    0xe16454f733ec8307ull,  // insert mode size 2 wrap 2 indent 0 count 60 no handler selection
    0xa423afd7edbb0578ull,  // insert mode size 2 wrap 2 indent 0 count 60 recording handler
    0x73711908a8415834ull,  // insert mode size 2 wrap 2 indent 0 count 60 recording handler
                            // selection
    0x57c96170a34cca48ull,  // insert mode size 2 wrap 2 indent 0 count 60 editing handler
    0x98ca8fdae0ad9f94ull,  // insert mode size 2 wrap 2 indent 0 count 60 editing handler selection
    0x11645370c5f61df5ull,  // insert mode size 2 wrap 2 indent 0 count 37777 no handler
    0x5452cfab1a9600e0ull,  // insert mode size 2 wrap 2 indent 0 count 37777 no handler selection
    0xb93502742f86d5abull,  // insert mode size 2 wrap 2 indent 0 count 37777 recording handler
    0x69c5f6315d4f736cull,  // insert mode size 2 wrap 2 indent 0 count 37777 recording handler
                            // selection
    0xf5f5d8e74857144full,  // insert mode size 2 wrap 2 indent 0 count 37777 editing handler
    0xa80ae7a27c1b3a8eull,  // insert mode size 2 wrap 2 indent 0 count 37777 editing handler
                            // selection
    0xb7ebc5b21ebea626ull,  // insert mode size 2 wrap 3 indent 1 count 4 no handler
    0x8c26d0c874a24489ull,  // insert mode size 2 wrap 3 indent 1 count 4 no handler selection
    0x4f6eacd464e5e0d9ull,  // insert mode size 2 wrap 3 indent 1 count 4 recording handler
    0x6e263e00d570e702ull,  // insert mode size 2 wrap 3 indent 1 count 4 recording handler
                            // selection
    0x30fde41957732dc9ull,  // insert mode size 2 wrap 3 indent 1 count 4 editing handler
    0x75a9e025bfc9894dull,  // insert mode size 2 wrap 3 indent 1 count 4 editing handler selection
    0xb7ebc5b21ebea626ull,  // insert mode size 2 wrap 3 indent 1 count 60 no handler
    0x8c26d0c874a24489ull,  // insert mode size 2 wrap 3 indent 1 count 60 no handler selection
    0x4f6eacd464e5e0d9ull,  // insert mode size 2 wrap 3 indent 1 count 60 recording handler
    0x6e263e00d570e702ull,  // insert mode size 2 wrap 3 indent 1 count 60 recording handler
                            // selection
    0x30fde41957732dc9ull,  // insert mode size 2 wrap 3 indent 1 count 60 editing handler
    0x75a9e025bfc9894dull,  // insert mode size 2 wrap 3 indent 1 count 60 editing handler selection
    0x1ee37d70d844e3e8ull,  // insert mode size 2 wrap 3 indent 1 count 37777 no handler
    0xd61fe61a40417b3aull,  // insert mode size 2 wrap 3 indent 1 count 37777 no handler selection
    0x99cbbef55fbdbce9ull,  // insert mode size 2 wrap 3 indent 1 count 37777 recording handler
    0x754924e3bdffb4bbull,  // insert mode size 2 wrap 3 indent 1 count 37777 recording handler
                            // selection
    0xb7a279b565fc66e9ull,  // insert mode size 2 wrap 3 indent 1 count 37777 editing handler
    0x4ad702d52f373707ull,  // insert mode size 2 wrap 3 indent 1 count 37777 editing handler
                            // selection
    0x2b4e99677ec35fd0ull,  // insert mode size 3 wrap 1 indent 0 count 4 no handler
    0x3adee5df2e5d2444ull,  // insert mode size 3 wrap 1 indent 0 count 4 no handler selection
    0xb7c678f76cdd449dull,  // insert mode size 3 wrap 1 indent 0 count 4 recording handler
    0x4a0b87fb09c35ea1ull,  // insert mode size 3 wrap 1 indent 0 count 4 recording handler
                            // selection
    0x98d82a3715ba1eb6ull,  // insert mode size 3 wrap 1 indent 0 count 4 editing handler
    0x243fda750baca93aull,  // insert mode size 3 wrap 1 indent 0 count 4 editing handler selection
    0x2b4e99677ec35fd0ull,  // insert mode size 3 wrap 1 indent 0 count 60 no handler
    0x3adee5df2e5d2444ull,  // insert mode size 3 wrap 1 indent 0 count 60 no handler selection
    0xb7c678f76cdd449dull,  // insert mode size 3 wrap 1 indent 0 count 60 recording handler
    0x4a0b87fb09c35ea1ull,  // insert mode size 3 wrap 1 indent 0 count 60 recording handler
                            // selection
    0x98d82a3715ba1eb6ull,  // insert mode size 3 wrap 1 indent 0 count 60 editing handler
    0x243fda750baca93aull,  // insert mode size 3 wrap 1 indent 0 count 60 editing handler selection
    0xa99e35332df57dc4ull,  // insert mode size 3 wrap 1 indent 0 count 37777 no handler
    0xdd6de76171c689d9ull,  // insert mode size 3 wrap 1 indent 0 count 37777 no handler selection
    0xfedd57c553096e5aull,  // insert mode size 3 wrap 1 indent 0 count 37777 recording handler
    0x8c6e932a2dcf14bdull,  // insert mode size 3 wrap 1 indent 0 count 37777 recording handler
                            // selection
    0x7822bfe990db504bull,  // insert mode size 3 wrap 1 indent 0 count 37777 editing handler
    0xa4f06d64f3a40a89ull,  // insert mode size 3 wrap 1 indent 0 count 37777 editing handler
                            // selection
    0x36ad9d1b50351cb6ull,  // insert mode size 3 wrap 2 indent 0 count 4 no handler
    0x07e571c65e5b8ffeull,  // insert mode size 3 wrap 2 indent 0 count 4 no handler selection
    0x995277e5dc9d1038ull,  // insert mode size 3 wrap 2 indent 0 count 4 recording handler
    0x28c96d338ca69fe0ull,  // insert mode size 3 wrap 2 indent 0 count 4 recording handler
                            // selection
    0xc3565fd5220deeb2ull,  // insert mode size 3 wrap 2 indent 0 count 4 editing handler
    0xbdbf47ff19e75c8aull,  // insert mode size 3 wrap 2 indent 0 count 4 editing handler selection
    0x36ad9d1b50351cb6ull,  // insert mode size 3 wrap 2 indent 0 count 60 no handler
    0x07e571c65e5b8ffeull,  // insert mode size 3 wrap 2 indent 0 count 60 no handler selection
    0x995277e5dc9d1038ull,  // insert mode size 3 wrap 2 indent 0 count 60 recording handler
    0x28c96d338ca69fe0ull,  // insert mode size 3 wrap 2 indent 0 count 60 recording handler
                            // selection
    0xc3565fd5220deeb2ull,  // insert mode size 3 wrap 2 indent 0 count 60 editing handler
    0xbdbf47ff19e75c8aull,  // insert mode size 3 wrap 2 indent 0 count 60 editing handler selection
    0x86bdff7c96b02344ull,  // insert mode size 3 wrap 2 indent 0 count 37777 no handler
    0x2466723f5e6ca905ull,  // insert mode size 3 wrap 2 indent 0 count 37777 no handler selection
    0x352c364676419975ull,  // insert mode size 3 wrap 2 indent 0 count 37777 recording handler
    0xf462d02d777f2e7aull,  // insert mode size 3 wrap 2 indent 0 count 37777 recording handler
                            // selection
    0xa891d8c66d7efe27ull,  // insert mode size 3 wrap 2 indent 0 count 37777 editing handler
    0xe8e67412507015b2ull,  // insert mode size 3 wrap 2 indent 0 count 37777 editing handler
                            // selection
    0x4b15b80fb9759835ull,  // insert mode size 3 wrap 3 indent 1 count 4 no handler
    0xf53b6447f8513847ull,  // insert mode size 3 wrap 3 indent 1 count 4 no handler selection
    0x35c91100263bf3cfull,  // insert mode size 3 wrap 3 indent 1 count 4 recording handler
    0x557c553f8f2c67edull,  // insert mode size 3 wrap 3 indent 1 count 4 recording handler
                            // selection
    0xf0a566878a3ffb5bull,  // insert mode size 3 wrap 3 indent 1 count 4 editing handler
    0xac6d0be788bd1404ull,  // insert mode size 3 wrap 3 indent 1 count 4 editing handler selection
    0x4b15b80fb9759835ull,  // insert mode size 3 wrap 3 indent 1 count 60 no handler
    0xe43f7e16dff1dfbaull,  // insert mode size 3 wrap 3 indent 1 count 60 no handler selection
    0x35c91100263bf3cfull,  // insert mode size 3 wrap 3 indent 1 count 60 recording handler
    0x8699638fbbddc0f4ull,  // insert mode size 3 wrap 3 indent 1 count 60 recording handler
                            // selection
    0xf0a566878a3ffb5bull,  // insert mode size 3 wrap 3 indent 1 count 60 editing handler
    0x6fcd13e6c948f407ull,  // insert mode size 3 wrap 3 indent 1 count 60 editing handler selection
    0xe586973201643191ull,  // insert mode size 3 wrap 3 indent 1 count 37777 no handler
    0xe29bfb02f8c8b003ull,  // insert mode size 3 wrap 3 indent 1 count 37777 no handler selection
    0x7a3d9abc547f74c7ull,  // insert mode size 3 wrap 3 indent 1 count 37777 recording handler
    0xdd25ba1b0d25a9a9ull,  // insert mode size 3 wrap 3 indent 1 count 37777 recording handler
                            // selection
    0x556919f1b3e30bffull,  // insert mode size 3 wrap 3 indent 1 count 37777 editing handler
    0x1fc2e972d1355b22ull,  // insert mode size 3 wrap 3 indent 1 count 37777 editing handler
                            // selection
    0xd4483165593c00c4ull,  // insert mode size 50 wrap 1 indent 0 count 4 no handler
    0xe6213a22e7faa179ull,  // insert mode size 50 wrap 1 indent 0 count 4 no handler selection
    0x6b423451822543d2ull,  // insert mode size 50 wrap 1 indent 0 count 4 recording handler
    0x626e6fed92aaae43ull,  // insert mode size 50 wrap 1 indent 0 count 4 recording handler
                            // selection
    0x5908d8dc6098db47ull,  // insert mode size 50 wrap 1 indent 0 count 4 editing handler
    0xf02659e3d473ae5aull,  // insert mode size 50 wrap 1 indent 0 count 4 editing handler selection
    0x2163ba49131cb69eull,  // insert mode size 50 wrap 1 indent 0 count 60 no handler
    0x7cff986b747368dbull,  // insert mode size 50 wrap 1 indent 0 count 60 no handler selection
    0x252a2a377942229eull,  // insert mode size 50 wrap 1 indent 0 count 60 recording handler
    0x002b4340a17b59b7ull,  // insert mode size 50 wrap 1 indent 0 count 60 recording handler
                            // selection
    0x5281efba41444594ull,  // insert mode size 50 wrap 1 indent 0 count 60 editing handler
    0xbfe05fa3f7bb36d9ull,  // insert mode size 50 wrap 1 indent 0 count 60 editing handler
                            // selection
    0x1ee36898cb181414ull,  // insert mode size 50 wrap 1 indent 0 count 37777 no handler
    0xbee735f5c2b9a6b1ull,  // insert mode size 50 wrap 1 indent 0 count 37777 no handler selection
    0x2995f84173781984ull,  // insert mode size 50 wrap 1 indent 0 count 37777 recording handler
    0x67677e63a4ac9709ull,  // insert mode size 50 wrap 1 indent 0 count 37777 recording handler
                            // selection
    0x4a5d567f3016be2aull,  // insert mode size 50 wrap 1 indent 0 count 37777 editing handler
    0xaf62e68fa4dbafe9ull,  // insert mode size 50 wrap 1 indent 0 count 37777 editing handler
                            // selection
    0x0a120050c834efeeull,  // insert mode size 50 wrap 2 indent 0 count 4 no handler
    0x6dc8ee9de9c47d50ull,  // insert mode size 50 wrap 2 indent 0 count 4 no handler selection
    0x77356602483631c7ull,  // insert mode size 50 wrap 2 indent 0 count 4 recording handler
    0x4332f6fdf1b066b5ull,  // insert mode size 50 wrap 2 indent 0 count 4 recording handler
                            // selection
    0xb153c3bb898b4ff3ull,  // insert mode size 50 wrap 2 indent 0 count 4 editing handler
    0x2c406a01294d3ddfull,  // insert mode size 50 wrap 2 indent 0 count 4 editing handler selection
    0x0d3095cb6632d2a5ull,  // insert mode size 50 wrap 2 indent 0 count 60 no handler
    0x42a4324279fa7d34ull,  // insert mode size 50 wrap 2 indent 0 count 60 no handler selection
    0x20057b061d404cd2ull,  // insert mode size 50 wrap 2 indent 0 count 60 recording handler
    0x63e5441d81a77b41ull,  // insert mode size 50 wrap 2 indent 0 count 60 recording handler
                            // selection
    0xacb930b5917f4810ull,  // insert mode size 50 wrap 2 indent 0 count 60 editing handler
    0xf9717f56558d7ac7ull,  // insert mode size 50 wrap 2 indent 0 count 60 editing handler
                            // selection
    0x4c6f76c2dc41c5bcull,  // insert mode size 50 wrap 2 indent 0 count 37777 no handler
    0x4130a020f7d49d01ull,  // insert mode size 50 wrap 2 indent 0 count 37777 no handler selection
    0xb4abbca291a933fbull,  // insert mode size 50 wrap 2 indent 0 count 37777 recording handler
    0x44e5539d58e0def4ull,  // insert mode size 50 wrap 2 indent 0 count 37777 recording handler
                            // selection
    0x4f31b1ed0c5ed781ull,  // insert mode size 50 wrap 2 indent 0 count 37777 editing handler
    0xdccc93d0eeea96fcull,  // insert mode size 50 wrap 2 indent 0 count 37777 editing handler
                            // selection
    0xa0620fb66f2d7c39ull,  // insert mode size 50 wrap 3 indent 1 count 4 no handler
    0x86cfb60e87bbe5fcull,  // insert mode size 50 wrap 3 indent 1 count 4 no handler selection
    0xa3a7d12caf7bb403ull,  // insert mode size 50 wrap 3 indent 1 count 4 recording handler
    0x4836435d3375842aull,  // insert mode size 50 wrap 3 indent 1 count 4 recording handler
                            // selection
    0x25a7be05ad5f23e0ull,  // insert mode size 50 wrap 3 indent 1 count 4 editing handler
    0x413d41f56b5ef743ull,  // insert mode size 50 wrap 3 indent 1 count 4 editing handler selection
    0x506b065b917abb49ull,  // insert mode size 50 wrap 3 indent 1 count 60 no handler
    0x1cd18b857816f989ull,  // insert mode size 50 wrap 3 indent 1 count 60 no handler selection
    0x0c28b90c972b65f3ull,  // insert mode size 50 wrap 3 indent 1 count 60 recording handler
    0xc938ebd4d725b233ull,  // insert mode size 50 wrap 3 indent 1 count 60 recording handler
                            // selection
    0x1cd9629e8640bb1eull,  // insert mode size 50 wrap 3 indent 1 count 60 editing handler
    0x56f8dd89e62f24eeull,  // insert mode size 50 wrap 3 indent 1 count 60 editing handler
                            // selection
    0xdd567e253da74ab0ull,  // insert mode size 50 wrap 3 indent 1 count 37777 no handler
    0xdb5a4f4ada394cfeull,  // insert mode size 50 wrap 3 indent 1 count 37777 no handler selection
    0xeb743842b62b1872ull,  // insert mode size 50 wrap 3 indent 1 count 37777 recording handler
    0x3ab1339ab5588dc8ull,  // insert mode size 50 wrap 3 indent 1 count 37777 recording handler
                            // selection
    0xd45d253398253ab8ull,  // insert mode size 50 wrap 3 indent 1 count 37777 editing handler
    0x06381b1f0ea099aaull,  // insert mode size 50 wrap 3 indent 1 count 37777 editing handler
                            // selection
    0xeeeaf53c5abf7c20ull,  // rewrap size 2 wrap 1 indent 0 count 4 no handler
    0x04c765161c57762aull,  // rewrap size 2 wrap 1 indent 0 count 4 no handler selection
    0x88b867a3ce61981dull,  // rewrap size 2 wrap 1 indent 0 count 4 recording handler
    0x22299965ae392443ull,  // rewrap size 2 wrap 1 indent 0 count 4 recording handler selection
    0x2e45ee97ca26147eull,  // rewrap size 2 wrap 1 indent 0 count 4 editing handler
    0xad179362148c52c8ull,  // rewrap size 2 wrap 1 indent 0 count 4 editing handler selection
    0x03cc7d75873765cfull,  // rewrap size 2 wrap 1 indent 0 count 60 no handler
    0x46accf1dfd0f2aadull,  // rewrap size 2 wrap 1 indent 0 count 60 no handler selection
    0xfa81f6905602ae12ull,  // rewrap size 2 wrap 1 indent 0 count 60 recording handler
    0xc5e10e406de2d4bcull,  // rewrap size 2 wrap 1 indent 0 count 60 recording handler selection
    0x6e9c8ba025841f58ull,  // rewrap size 2 wrap 1 indent 0 count 60 editing handler
    0x4add58e55110c3eeull,  // rewrap size 2 wrap 1 indent 0 count 60 editing handler selection
    0x326c00a60288c283ull,  // rewrap size 2 wrap 1 indent 0 count 37777 no handler
    0xaadac7d517ea03c5ull,  // rewrap size 2 wrap 1 indent 0 count 37777 no handler selection
    0xf4302011ffb722bdull,  // rewrap size 2 wrap 1 indent 0 count 37777 recording handler
    0xa524363b6d2d785bull,  // rewrap size 2 wrap 1 indent 0 count 37777 recording handler selection
    0x275192b7602d1c1cull,  // rewrap size 2 wrap 1 indent 0 count 37777 editing handler
    0xf9c3861fa08542d6ull,  // rewrap size 2 wrap 1 indent 0 count 37777 editing handler selection
    0xa2f908494d9ca99aull,  // rewrap size 2 wrap 2 indent 0 count 4 no handler
    0xda6c5feb456d62c5ull,  // rewrap size 2 wrap 2 indent 0 count 4 no handler selection
    0x923f800b1b6dc5f6ull,  // rewrap size 2 wrap 2 indent 0 count 4 recording handler
    0x7886c3766193fa91ull,  // rewrap size 2 wrap 2 indent 0 count 4 recording handler selection
    0xc287f17269164f4cull,  // rewrap size 2 wrap 2 indent 0 count 4 editing handler
    0xa46dab01e7367c38ull,  // rewrap size 2 wrap 2 indent 0 count 4 editing handler selection
    0x5acebd76c3ad4e88ull,  // rewrap size 2 wrap 2 indent 0 count 60 no handler
    0x4eaae4ede26684c6ull,  // rewrap size 2 wrap 2 indent 0 count 60 no handler selection
    0x7ddb6f3ffe6245e0ull,  // rewrap size 2 wrap 2 indent 0 count 60 recording handler
    0xcc6d0deaa35ade52ull,  // rewrap size 2 wrap 2 indent 0 count 60 recording handler selection
    0xa0ef9669f8f6a498ull,  // rewrap size 2 wrap 2 indent 0 count 60 editing handler
    0x2a1e82f72edb3facull,  // rewrap size 2 wrap 2 indent 0 count 60 editing handler selection
    0xf1c32aa516d1be7aull,  // rewrap size 2 wrap 2 indent 0 count 37777 no handler
    0x5ccbb0140f8ac270ull,  // rewrap size 2 wrap 2 indent 0 count 37777 no handler selection
    0x7f840d2bb329d203ull,  // rewrap size 2 wrap 2 indent 0 count 37777 recording handler
    0xe8b3f41b77fd0fe5ull,  // rewrap size 2 wrap 2 indent 0 count 37777 recording handler selection
    0xb3975c435980728cull,  // rewrap size 2 wrap 2 indent 0 count 37777 editing handler
    0xef2c84beb6d76e64ull,  // rewrap size 2 wrap 2 indent 0 count 37777 editing handler selection
    0xbc7def5c09fc43a2ull,  // rewrap size 2 wrap 3 indent 1 count 4 no handler
    0x25144abd956657b6ull,  // rewrap size 2 wrap 3 indent 1 count 4 no handler selection
    0xe57fb1d0c0d396aeull,  // rewrap size 2 wrap 3 indent 1 count 4 recording handler
    0x9750a823be4fa5d2ull,  // rewrap size 2 wrap 3 indent 1 count 4 recording handler selection
    0x17f2d9a9e18f840bull,  // rewrap size 2 wrap 3 indent 1 count 4 editing handler
    0x3b58b986cf9ab085ull,  // rewrap size 2 wrap 3 indent 1 count 4 editing handler selection
    0x0ae0529bbeed5e08ull,  // rewrap size 2 wrap 3 indent 1 count 60 no handler
    0x599016f5c0c55494ull,  // rewrap size 2 wrap 3 indent 1 count 60 no handler selection
    0x3605bbf74a50dd60ull,  // rewrap size 2 wrap 3 indent 1 count 60 recording handler
    0x42b63ca655c0df7cull,  // rewrap size 2 wrap 3 indent 1 count 60 recording handler selection
    0x67a373a352c47d8dull,  // rewrap size 2 wrap 3 indent 1 count 60 editing handler
    0x7c93bdd1a3cd3ac7ull,  // rewrap size 2 wrap 3 indent 1 count 60 editing handler selection
    0x65a5eee532a55f25ull,  // rewrap size 2 wrap 3 indent 1 count 37777 no handler
    0xf3d1498cf586b9bdull,  // rewrap size 2 wrap 3 indent 1 count 37777 no handler selection
    0x120e1f92fb7c431eull,  // rewrap size 2 wrap 3 indent 1 count 37777 recording handler
    0x4ac9d1d111064256ull,  // rewrap size 2 wrap 3 indent 1 count 37777 recording handler selection
    0x240bc2611aa33636ull,  // rewrap size 2 wrap 3 indent 1 count 37777 editing handler
    0x7cd4cc802c62c868ull,  // rewrap size 2 wrap 3 indent 1 count 37777 editing handler selection
    0x3f1c74b9524ef4e3ull,  // rewrap size 3 wrap 1 indent 0 count 4 no handler
    0xf4f4923bf0c74ee7ull,  // rewrap size 3 wrap 1 indent 0 count 4 no handler selection
    0x11fb714bd3471619ull,  // rewrap size 3 wrap 1 indent 0 count 4 recording handler
    0x818917de4ba8141dull,  // rewrap size 3 wrap 1 indent 0 count 4 recording handler selection
    0xe2bd07ab6373fd95ull,  // rewrap size 3 wrap 1 indent 0 count 4 editing handler
    0xe5171179eaa4514dull,  // rewrap size 3 wrap 1 indent 0 count 4 editing handler selection
    0x7c9abd813b49c51bull,  // rewrap size 3 wrap 1 indent 0 count 60 no handler
    0xb47968027a895d63ull,  // rewrap size 3 wrap 1 indent 0 count 60 no handler selection
    0xab32dcbdab42ea81ull,  // rewrap size 3 wrap 1 indent 0 count 60 recording handler
    0x6fa6a00cb1d0edc9ull,  // rewrap size 3 wrap 1 indent 0 count 60 recording handler selection
    0x83b858c5e2feb1f9ull,  // rewrap size 3 wrap 1 indent 0 count 60 editing handler
    0x6c0ab351296e2e8dull,  // rewrap size 3 wrap 1 indent 0 count 60 editing handler selection
    0x99c857ef44c68aedull,  // rewrap size 3 wrap 1 indent 0 count 37777 no handler
    0xfa6661eb0a1b0cd9ull,  // rewrap size 3 wrap 1 indent 0 count 37777 no handler selection
    0xd0b629e114db8abaull,  // rewrap size 3 wrap 1 indent 0 count 37777 recording handler
    0x37e2b1edc186d60eull,  // rewrap size 3 wrap 1 indent 0 count 37777 recording handler selection
    0x2b8db5d9e109bb1cull,  // rewrap size 3 wrap 1 indent 0 count 37777 editing handler
    0xe0009890bee7ad04ull,  // rewrap size 3 wrap 1 indent 0 count 37777 editing handler selection
    0xb5d33daf61a5f37bull,  // rewrap size 3 wrap 2 indent 0 count 4 no handler
    0xe0b425fe566ff9a6ull,  // rewrap size 3 wrap 2 indent 0 count 4 no handler selection
    0xc5bc79ff8d2b6ffbull,  // rewrap size 3 wrap 2 indent 0 count 4 recording handler
    0x2509346be2d876a2ull,  // rewrap size 3 wrap 2 indent 0 count 4 recording handler selection
    0x2fd6e587a2efdb22ull,  // rewrap size 3 wrap 2 indent 0 count 4 editing handler
    0x8b88527f3cbd8c88ull,  // rewrap size 3 wrap 2 indent 0 count 4 editing handler selection
    0xe60d0c41c2ae4eb4ull,  // rewrap size 3 wrap 2 indent 0 count 60 no handler
    0x47a4c83aa2dd8610ull,  // rewrap size 3 wrap 2 indent 0 count 60 no handler selection
    0x31c9149d6916e9dcull,  // rewrap size 3 wrap 2 indent 0 count 60 recording handler
    0x929b9aa0c70a4918ull,  // rewrap size 3 wrap 2 indent 0 count 60 recording handler selection
    0x209ff078da7643abull,  // rewrap size 3 wrap 2 indent 0 count 60 editing handler
    0xa68e2a7aa59d2561ull,  // rewrap size 3 wrap 2 indent 0 count 60 editing handler selection
    0x3613a36f3e0707e8ull,  // rewrap size 3 wrap 2 indent 0 count 37777 no handler
    0x92b0accc417b4af4ull,  // rewrap size 3 wrap 2 indent 0 count 37777 no handler selection
    0xfab8d51b1d59f83dull,  // rewrap size 3 wrap 2 indent 0 count 37777 recording handler
    0xf21f70b506730231ull,  // rewrap size 3 wrap 2 indent 0 count 37777 recording handler selection
    0x4f2f530d9e5f7e1eull,  // rewrap size 3 wrap 2 indent 0 count 37777 editing handler
    0x1007b8200470e38cull,  // rewrap size 3 wrap 2 indent 0 count 37777 editing handler selection
    0xac83487bcfbc0df3ull,  // rewrap size 3 wrap 3 indent 1 count 4 no handler
    0x417590115162e7e5ull,  // rewrap size 3 wrap 3 indent 1 count 4 no handler selection
    0xe709f5f81b1e17a3ull,  // rewrap size 3 wrap 3 indent 1 count 4 recording handler
    0x7a3b6995367d8971ull,  // rewrap size 3 wrap 3 indent 1 count 4 recording handler selection
    0xffab920b75dfac06ull,  // rewrap size 3 wrap 3 indent 1 count 4 editing handler
    0xcff5968a770a5b92ull,  // rewrap size 3 wrap 3 indent 1 count 4 editing handler selection
    0x48625043282b5675ull,  // rewrap size 3 wrap 3 indent 1 count 60 no handler
    0x9dd2ac02eddae4a7ull,  // rewrap size 3 wrap 3 indent 1 count 60 no handler selection
    0x9998a16838070d51ull,  // rewrap size 3 wrap 3 indent 1 count 60 recording handler
    0x90e58b2174ed3cb7ull,  // rewrap size 3 wrap 3 indent 1 count 60 recording handler selection
    0x63735ae27911dc40ull,  // rewrap size 3 wrap 3 indent 1 count 60 editing handler
    0x80d85829dfac5b38ull,  // rewrap size 3 wrap 3 indent 1 count 60 editing handler selection
    0x69bc4c9c41bd0f89ull,  // rewrap size 3 wrap 3 indent 1 count 37777 no handler
    0x3b6f2578ad7082ebull,  // rewrap size 3 wrap 3 indent 1 count 37777 no handler selection
    0xa302fc4e0543cfaaull,  // rewrap size 3 wrap 3 indent 1 count 37777 recording handler
    0x7faaa5094c4779a0ull,  // rewrap size 3 wrap 3 indent 1 count 37777 recording handler selection
    0xd917c83e312ef813ull,  // rewrap size 3 wrap 3 indent 1 count 37777 editing handler
    0x65bd0473d8e5cb8bull,  // rewrap size 3 wrap 3 indent 1 count 37777 editing handler selection
    0xc5f9d493fa9472cbull,  // rewrap size 50 wrap 1 indent 0 count 4 no handler
    0xf6ef0286328bfe23ull,  // rewrap size 50 wrap 1 indent 0 count 4 no handler selection
    0x14b5adc0edf0a6ebull,  // rewrap size 50 wrap 1 indent 0 count 4 recording handler
    0x5e9f9b387dff5973ull,  // rewrap size 50 wrap 1 indent 0 count 4 recording handler selection
    0x11ced04ab8e9f7eaull,  // rewrap size 50 wrap 1 indent 0 count 4 editing handler
    0xb8096b5b4027f0e0ull,  // rewrap size 50 wrap 1 indent 0 count 4 editing handler selection
    0x9908ceff6a634804ull,  // rewrap size 50 wrap 1 indent 0 count 60 no handler
    0x05f466feb4f1ba7cull,  // rewrap size 50 wrap 1 indent 0 count 60 no handler selection
    0x728048e68203340cull,  // rewrap size 50 wrap 1 indent 0 count 60 recording handler
    0x677d1541339af974ull,  // rewrap size 50 wrap 1 indent 0 count 60 recording handler selection
    0x4b228b457bb3fce8ull,  // rewrap size 50 wrap 1 indent 0 count 60 editing handler
    0x156fabe60ddd4d00ull,  // rewrap size 50 wrap 1 indent 0 count 60 editing handler selection
    0xc8795643d934fdcdull,  // rewrap size 50 wrap 1 indent 0 count 37777 no handler
    0xa879531b43c88295ull,  // rewrap size 50 wrap 1 indent 0 count 37777 no handler selection
    0x3229a0c6315cd9a6ull,  // rewrap size 50 wrap 1 indent 0 count 37777 recording handler
    0x4c0b19dca31f5cceull,  // rewrap size 50 wrap 1 indent 0 count 37777 recording handler
                            // selection
    0x8063ede483ff0d9eull,  // rewrap size 50 wrap 1 indent 0 count 37777 editing handler
    0x0e4e677e11f130a6ull,  // rewrap size 50 wrap 1 indent 0 count 37777 editing handler selection
    0x75030f4c9cb3ae99ull,  // rewrap size 50 wrap 2 indent 0 count 4 no handler
    0xe1c9b8726f1a6591ull,  // rewrap size 50 wrap 2 indent 0 count 4 no handler selection
    0xbc418d1c89887325ull,  // rewrap size 50 wrap 2 indent 0 count 4 recording handler
    0xc37867f6c6505d8dull,  // rewrap size 50 wrap 2 indent 0 count 4 recording handler selection
    0xfe79a1bfbc1905e0ull,  // rewrap size 50 wrap 2 indent 0 count 4 editing handler
    0xc5648deec5e00017ull,  // rewrap size 50 wrap 2 indent 0 count 4 editing handler selection
    0x9f91e55a91f6dbf7ull,  // rewrap size 50 wrap 2 indent 0 count 60 no handler
    0xb33d5f42f506e2dcull,  // rewrap size 50 wrap 2 indent 0 count 60 no handler selection
    0x2601ff84f8f48d67ull,  // rewrap size 50 wrap 2 indent 0 count 60 recording handler
    0x17874b3083662694ull,  // rewrap size 50 wrap 2 indent 0 count 60 recording handler selection
    0x37dd9df0a3227bfeull,  // rewrap size 50 wrap 2 indent 0 count 60 editing handler
    0xfcb104e40fa65819ull,  // rewrap size 50 wrap 2 indent 0 count 60 editing handler selection
    0xe2b972a755fd2630ull,  // rewrap size 50 wrap 2 indent 0 count 37777 no handler
    0x7a7e36b8e5d934c1ull,  // rewrap size 50 wrap 2 indent 0 count 37777 no handler selection
    0x979db2bf1231c225ull,  // rewrap size 50 wrap 2 indent 0 count 37777 recording handler
    0xc968003722ea0ea2ull,  // rewrap size 50 wrap 2 indent 0 count 37777 recording handler
                            // selection
    0x1e03d16bcc32f234ull,  // rewrap size 50 wrap 2 indent 0 count 37777 editing handler
    0xe5f0249d21bae3cfull,  // rewrap size 50 wrap 2 indent 0 count 37777 editing handler selection
    0x73da3df001fa4d39ull,  // rewrap size 50 wrap 3 indent 1 count 4 no handler
    0x5833d73bb292c0b8ull,  // rewrap size 50 wrap 3 indent 1 count 4 no handler selection
    0x1bf17a26d5a41085ull,  // rewrap size 50 wrap 3 indent 1 count 4 recording handler
    0x944548e8190a9620ull,  // rewrap size 50 wrap 3 indent 1 count 4 recording handler selection
    0x3212ec203e829dfcull,  // rewrap size 50 wrap 3 indent 1 count 4 editing handler
    0x97afddbb64824dcfull,  // rewrap size 50 wrap 3 indent 1 count 4 editing handler selection
    0x9ff6ec12bc38247dull,  // rewrap size 50 wrap 3 indent 1 count 60 no handler
    0xed72358a8ce6e8bcull,  // rewrap size 50 wrap 3 indent 1 count 60 no handler selection
    0x14f4af5d9b92bf29ull,  // rewrap size 50 wrap 3 indent 1 count 60 recording handler
    0x7020f8a88230c2b4ull,  // rewrap size 50 wrap 3 indent 1 count 60 recording handler selection
    0x1e3c067918e6f21dull,  // rewrap size 50 wrap 3 indent 1 count 60 editing handler
    0x9b11a01b671abb10ull,  // rewrap size 50 wrap 3 indent 1 count 60 editing handler selection
    0x0be443fbd0b5f75bull,  // rewrap size 50 wrap 3 indent 1 count 37777 no handler
    0x3288cb6bc38d9940ull,  // rewrap size 50 wrap 3 indent 1 count 37777 no handler selection
    0xc2e846e8d418d5d0ull,  // rewrap size 50 wrap 3 indent 1 count 37777 recording handler
    0x3bcb61ca2f671375ull,  // rewrap size 50 wrap 3 indent 1 count 37777 recording handler
                            // selection
    0x9a77b69473fc94afull,  // rewrap size 50 wrap 3 indent 1 count 37777 editing handler
    0x988daab76632ef32ull,  // rewrap size 50 wrap 3 indent 1 count 37777 editing handler selection
};

TEST(WrapOverflow, PiecesThatLeaveAtOnceChangeNothingThatShows) {
  test::ExpectPinnedStates<Case>(Cases(), kDigests, RunCase, Name);
}

// Wrapping gives text back to a line from the one after it (a join): the
// marks at the end of a full line that joins a line with text keep within a
// line's length. Found by fuzzing (fuzz/corpus/terminal_write/join_past_the_limit):
// the wrap anchor went past it.
TEST(WrapOverflow, MarksStayWithinALineWhenLinesJoin) {
  WriteHarness h;
  TermModel& m = h.m;
  test::SetBuffer(
      m, {test::Runs({{"abc\n", 7}}), test::Runs({{std::string(kMaxLineLength, 'x'), 7}})});
  m.PushPosition({kMaxLineLength, 1});
  m.DeleteRange({3, 0}, {0, 1}, false);
  ASSERT_EQ(m.GetLineCount(), 1);
  EXPECT_EQ(m.PositionStack().back().line, 0);
  EXPECT_LE(m.PositionStack().back().col, kMaxLineLength);
  EXPECT_EQ(CheckBounds(m), "");
}

}  // namespace
}  // namespace tessel
