// Memory and speed of the terminal's scroll-back: bytes per stored line (from
// the allocator's own accounting, so every overhead counts) and the time to
// append a line to a full buffer.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>

#include "terminal/line_store.h"
#include "terminal/term_model.h"

namespace {

constexpr int kLines = 100000;
constexpr int kWidth = 80;

// An 80-character line with a CR line end and a few colour runs, varied by
// line number so no two neighbours are alike.
tessel::LineBuffer MakeLine(int n) {
  tessel::LineBuffer b;
  for (int c = 0; c < kWidth; ++c) {
    char ch = static_cast<char>('!' + (n * 7 + c) % 90);
    tessel::Attr a = static_cast<tessel::Attr>(((c / 10 + n) % 16) | ((n % 8) << 4));
    if ((c + n) % 13 == 0) a |= tessel::kAttrBold;
    b.Append(ch, a);
  }
  b.Append(tessel::kLineEndCR, 7);
  return b;
}

void BM_StoreBytesPerLine(benchmark::State& state) {
  for (auto _ : state) {
    std::size_t before = mallinfo2().uordblks;
    auto store = std::make_unique<tessel::LineStore>(true, 100, kLines);
    for (int i = 0; i < kLines; ++i) store->SetLine(i, MakeLine(i));
    std::size_t after = mallinfo2().uordblks;
    benchmark::DoNotOptimize(store->Count());
    state.counters["bytes_per_line"] = static_cast<double>(after - before) / kLines;
    state.counters["payload_per_line"] = (kWidth + 1) * (1 + sizeof(tessel::Attr));
  }
}
BENCHMARK(BM_StoreBytesPerLine)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AppendToFullStore(benchmark::State& state) {
  tessel::LineStore store(true, 100, 16384);
  for (int i = 0; i < 16384; ++i) store.SetLine(i, MakeLine(i));
  tessel::LineBuffer lines[4] = {MakeLine(1), MakeLine(2), MakeLine(3), MakeLine(4)};
  int n = 0;
  for (auto _ : state) {
    store.SetLine(store.Count(), lines[n++ & 3]);  // drops the oldest line
    benchmark::DoNotOptimize(store.GetLine(16383).Length());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendToFullStore);

void BM_AppendToFullTerminal(benchmark::State& state) {
  tessel::TermModel model;
  model.SetMaxSize(16384);
  model.UpdateFontMetrics(tessel::FixedMetrics(8, 16));
  model.ResizeTerm(80 * 8, 24 * 16);
  for (int i = 0; i < 16384; ++i) model.StoreLine(i, MakeLine(i));
  model.SetCursorPos(0, 16383);
  model.PushPosition({0, 16000});
  tessel::LineBuffer line = MakeLine(5);
  for (auto _ : state) {
    model.StoreLine(model.GetLineCount(), line);  // drops the oldest, marks follow
    benchmark::DoNotOptimize(model.LinePixelWidth(16383));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendToFullTerminal);

}  // namespace
