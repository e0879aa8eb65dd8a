// The output interpreter's throughput on MUD-like output: a 50 MB stream,
// made from a fixed seed, written into an 80 x 24 terminal with a
// 10,000-line scroll-back and wrapping on.
//
// The stream: 70% plain lines of 20-100 characters, 25% lines with one to
// four colour changes, and the rest prompts without a line end and lines
// with cursor movements. Lines end with CR, as the session's receive path
// hands them over.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "terminal/term_metrics.h"
#include "terminal/term_model.h"

// Every allocation of the program is counted, so the benchmarks can report
// how many a line costs (the stream's lines are made before the timing).
std::atomic<std::uint64_t> allocations{0};

void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

constexpr std::size_t kStreamBytes = 50u << 20;

const char* const kWords[] = {
    "the",    "a",      "You",     "see",    "north",  "south",   "east",   "west",
    "sword",  "of",     "Obvious", "exits:", "goblin", "attacks", "you",    "and",
    "misses", "hits",   "gold",    "coins",  "is",     "here.",   "A",      "small",
    "dark",   "room",   "with",    "stone",  "walls",  "lies",    "before", "tells",
    "says",   "'Hello", "there'",  "HP:",    "100",    "mana",    "guard",  "ancient",
};
constexpr int kWordCount = sizeof kWords / sizeof kWords[0];

const char* const kColours[] = {"\x1b[0m",    "\x1b[1;31m", "\x1b[32m",    "\x1b[1;33m", "\x1b[34m",
                                "\x1b[0;36m", "\x1b[1m",    "\x1b[37;44m", "\x1b[1;35m", "\x1b[m"};
constexpr int kColourCount = sizeof kColours / sizeof kColours[0];

struct Stream {
  std::vector<std::string> pieces;  // each piece is one receive-path write
  std::size_t bytes = 0;
  std::size_t lines = 0;  // pieces that end a line
  std::string joined;
};

void AppendText(std::string& out, std::mt19937& rng, std::size_t length) {
  std::size_t start = out.size();
  while (out.size() - start < length) {
    if (out.size() > start) out += ' ';
    out += kWords[rng() % kWordCount];
  }
  out.resize(start + length);
}

const Stream& TheStream() {
  static const Stream stream = [] {
    Stream s;
    std::mt19937 rng(4242);
    while (s.bytes < kStreamBytes) {
      std::string line;
      unsigned kind = rng() % 100;
      std::size_t length = 20 + rng() % 81;
      bool ends = true;
      if (kind < 70) {
        AppendText(line, rng, length);
      } else if (kind < 95) {
        int changes = 1 + static_cast<int>(rng() % 4);
        std::size_t part = length / static_cast<std::size_t>(changes + 1);
        for (int c = 0; c < changes; ++c) {
          AppendText(line, rng, part);
          line += kColours[rng() % kColourCount];
        }
        AppendText(line, rng, length - part * static_cast<std::size_t>(changes));
        line += "\x1b[0m";
      } else if (kind < 98) {
        line = "<" + std::to_string(rng() % 500) + "hp " + std::to_string(rng() % 300) + "m> ";
        ends = false;
      } else {
        // Back over part of the line, or up to the line before and over it.
        AppendText(line, rng, length);
        line += rng() % 2 ? "\x1b[12D\x1b[K" : "\x1b[A\x1b[5C";
        AppendText(line, rng, 10);
      }
      if (ends) {
        line += '\r';
        ++s.lines;
      }
      s.bytes += line.size();
      s.pieces.push_back(std::move(line));
    }
    for (const auto& p : s.pieces) s.joined += p;
    return s;
  }();
  return stream;
}

void Configure(tessel::TermModel& m, const tessel::FixedMetrics& metrics) {
  m.SetDefColor(7);
  m.SetTextAttr(7);
  m.SetInsMode(false);
  m.SetMaxSize(10000);
  m.SetWordWrap(-1);
  m.SetWrapIndent(3);
  m.UpdateFontMetrics(metrics);
  m.ResizeTerm(80 * 8, 24 * 16);
}

// allocs/line: allocations during the writes per line written, the first
// fill of the scroll-back included (its 10,000 lines are 1.2 % of the stream).
void Report(benchmark::State& state, const Stream& s, std::uint64_t allocs) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.bytes));
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.iterations() * s.lines),
                                                 benchmark::Counter::kIsRate);
  state.counters["allocs/line"] =
      static_cast<double>(allocs) / static_cast<double>(state.iterations() * s.lines);
}

// One write per line, as the session's receive path does, with a new-line
// handler that takes the text (as the trigger loop does).
void BM_WriteLines(benchmark::State& state) {
  const Stream& s = TheStream();
  tessel::FixedMetrics metrics(8, 16);
  std::size_t seen = 0;
  std::uint64_t before = allocations.load();
  for (auto _ : state) {
    tessel::TermModel m;
    Configure(m, metrics);
    m.OnNewLine = [&](std::string_view text, bool) { seen += text.size(); };
    for (const auto& piece : s.pieces) m.WriteBuf(piece);
    benchmark::DoNotOptimize(m.GetLineCount());
  }
  std::uint64_t allocs = allocations.load() - before;
  benchmark::DoNotOptimize(seen);
  Report(state, s, allocs);
}
BENCHMARK(BM_WriteLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The interpreter alone: no handler, the stream in 4 KB chunks.
void BM_WriteChunks(benchmark::State& state) {
  const Stream& s = TheStream();
  tessel::FixedMetrics metrics(8, 16);
  constexpr std::size_t kChunk = 4096;
  std::uint64_t before = allocations.load();
  for (auto _ : state) {
    tessel::TermModel m;
    Configure(m, metrics);
    std::string_view all = s.joined;
    for (std::size_t at = 0; at < all.size(); at += kChunk) m.WriteBuf(all.substr(at, kChunk));
    benchmark::DoNotOptimize(m.GetLineCount());
  }
  Report(state, s, allocations.load() - before);
}
BENCHMARK(BM_WriteChunks)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
