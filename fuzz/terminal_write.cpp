// Arbitrary bytes through a terminal's output interpreter, cut into writes of
// arbitrary sizes. The first bytes choose the terminal: a small or the usual
// buffer size, the wrap setting and window width, insert mode, the MrTerm
// codes, a new-line handler that edits the buffer while it is written, and
// whether the wrap column changes halfway. After every write the terminal's
// bounds must hold.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "terminal/term_dump.h"
#include "terminal/term_metrics.h"
#include "terminal/term_model.h"

namespace {

struct Setup {
  int maxSize;
  int wordWrap;
  int clientWidth;
};

constexpr Setup kSetups[] = {
    {50, -1, 640}, {1000, -1, 640}, {50, 0, 640},  {50, 1, 640},
    {50, 20, 640}, {50, -1, 0},     {1000, 0, 64}, {3, -1, 64},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Longer inputs find nothing shorter ones cannot: every count is clamped
  // to a line or the buffer, whatever its digits, the interpreter keeps no
  // more than a sequence's few numbers between bytes, and 2,048 bytes can
  // still fill the larger buffer with line ends.
  if (size < 2 || size > 2048) return 0;
  const Setup& setup = kSetups[data[0] % (sizeof kSetups / sizeof kSetups[0])];
  unsigned flags = data[1];
  std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);

  tessel::FixedMetrics metrics(8, 16);
  tessel::TermModel m;
  m.SetDefColor(7);
  m.SetTextAttr(7);
  m.SetMaxSize(setup.maxSize);
  m.SetWordWrap(setup.wordWrap);
  m.SetInsMode(flags & 1);
  m.SetMrTerm(flags & 2);
  m.SetAllowSplit(!(flags & 4));
  m.SetWrapIndent(flags & 8 ? 3 : 0);
  m.UpdateFontMetrics(metrics);
  m.ResizeTerm(setup.clientWidth, 24 * 16);
  int depth = 0;
  unsigned turn = 0;
  if (flags & 16) {
    // A trigger loop in small: gag, echo and substitute into the line just
    // ended, by turns.
    m.OnNewLine = [&](std::string_view, bool) {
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
  m.OnSend = [](std::string_view) {};

  // Some inputs change the wrap column halfway, to one far narrower or far
  // wider, so that the whole buffer is wrapped again: lines cut into many
  // and lines joined from many, with the marks on them.
  const bool rewrap = (data[0] >> 3) % 4 == 1;
  const int otherWrap = setup.wordWrap == 1 ? 20 : 2;
  std::size_t rewrapAt = rewrap ? rest.size() / 2 : rest.size() + 1;

  // Write sizes come from a small generator seeded by the flags, so the
  // fuzzer's mutations of the bytes themselves keep their meaning.
  std::uint32_t state = 2463534242u ^ flags;
  std::size_t at = 0;
  while (at < rest.size()) {
    if (at >= rewrapAt) {
      m.SetWordWrap(otherWrap);
      rewrapAt = rest.size() + 1;
      std::string problem = tessel::CheckBounds(m, false);
      if (!problem.empty()) {
        std::fprintf(stderr, "terminal bounds broken after re-wrapping: %s\n", problem.c_str());
        std::abort();
      }
    }
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    std::size_t n = 1 + state % (flags & 32 ? 7 : 97);
    m.WriteBuf(rest.substr(at, n));
    at += n;
    std::string problem = tessel::CheckBounds(m, false);
    if (!problem.empty()) {
      std::fprintf(stderr, "terminal bounds broken after %zu bytes: %s\n", at, problem.c_str());
      std::abort();
    }
  }
  m.FlushPromptLine();
  std::string problem = tessel::CheckBounds(m);
  if (!problem.empty()) {
    std::fprintf(stderr, "terminal bounds broken at the end: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
