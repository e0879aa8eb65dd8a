// Received game output through the whole receive path: bytes read from a
// socket, telnet and sound-tag handling, the line-end mode, the terminal's
// interpreter and store, and the trigger loop with 0, 100, 1,000 and 3,000
// triggers (the argument). Reports lines per second ("items_per_second") and
// microseconds per line ("us_per_line").

#include "session/net/receive.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "tests/doubles/session_harness.h"

namespace tessel {
namespace {

// Output as a game sends it: colours, a prompt line, tells, combat, a room.
const std::vector<std::string>& GameLines() {
  static const std::vector<std::string> lines = {
      "\x1b[1;33mThe Town Square\x1b[0m",
      "You are standing in the middle of a busy square. Merchants shout their",
      "wares and a fountain splashes in the centre.",
      "\x1b[36mObvious exits: north, east, south and west.\x1b[0m",
      "A fat merchant is here, selling bread.",
      "Bob tells you 'are you coming to the raid tonight?'",
      "\x1b[31mThe orc hits you very hard.\x1b[0m",
      "You hit the orc.",
      "The orc misses you.",
      "Alice says 'hello everyone'",
      "You are hungry.",
      "<100hp 50m 80mv> ",
  };
  return lines;
}

struct Workload {
  std::string bytes;
  int lines = 0;
};

Workload MakeWorkload() {
  Workload w;
  // Negotiation the server does once in a while.
  w.bytes += "\xff\xfb\x01";
  while (w.bytes.size() < 64 * 1024) {
    for (const std::string& line : GameLines()) {
      w.bytes += line;
      w.bytes += "\r\n";
      ++w.lines;
    }
  }
  w.bytes += "\xff\xfc\x01";
  return w;
}

void AddTriggers(PrefData& prefs, int count) {
  const std::vector<std::string> patterns = {
      "%1 tells you '%2'",  "%1 says '%2'",      "You are hungry",       "You are thirsty",
      "The %1 hits you %2", "^You die",          "* arrives from the *", "%1 leaves %w.",
      "You gain a level",   "Obvious exits: %*", "^<%dhp %dm %dmv>",     "You feel hungry",
  };
  for (int i = 0; i < count; ++i) {
    std::string pattern = i < static_cast<int>(patterns.size())
                              ? patterns[static_cast<std::size_t>(i)]
                              : "quest item number " + std::to_string(i) + " appears";
    // Most triggers are about things that rarely happen.
    if (i >= static_cast<int>(patterns.size()) && i % 3 == 0) pattern = "%1 gives you " + pattern;
    prefs.SetTrigger(pattern, "noted " + std::to_string(i), "");
  }
}

double CpuMicroseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

// Wall time per line, as the trigger-count goals are stated, and processor
// time per line, which a shared machine disturbs less.
void Report(benchmark::State& state, const Workload& w, double microseconds, double cpu) {
  const auto lines = static_cast<std::int64_t>(state.iterations()) * w.lines;
  state.SetItemsProcessed(lines);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * w.bytes.size()));
  state.counters["us_per_line"] = microseconds / static_cast<double>(lines);
  state.counters["cpu_us_per_line"] = cpu / static_cast<double>(lines);
}

double Since(std::chrono::steady_clock::time_point started) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started)
      .count();
}

void ThroughTheEventLoop(benchmark::State& state) {
  SessionHarness h;
  TMUDForm& s = h.session();
  AddTriggers(s.Prefs(), static_cast<int>(state.range(0)));
  const Workload w = MakeWorkload();
  OfflineConnection& connection = h.connection();
  double microseconds = 0;
  double cpu = 0;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    const double cpuStarted = CpuMicroseconds();
    connection.incoming = w.bytes;
    connection.bytes.clear();
    s.MUDSockRead();
    while (s.Receive().HasWork() || !connection.incoming.empty()) {
      QCoreApplication::processEvents();
    }
    microseconds += Since(started);
    cpu += CpuMicroseconds() - cpuStarted;
  }
  Report(state, w, microseconds, cpu);
}
BENCHMARK(ThroughTheEventLoop)
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond);

// The same without the event loop between lines: the cost of the path itself.
void LinesDirectly(benchmark::State& state) {
  SessionHarness h;
  TMUDForm& s = h.session();
  AddTriggers(s.Prefs(), static_cast<int>(state.range(0)));
  const Workload w = MakeWorkload();
  double microseconds = 0;
  double cpu = 0;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    const double cpuStarted = CpuMicroseconds();
    h.connection().bytes.clear();
    s.Receive().AppendReceived(w.bytes);
    while (s.Receive().HasWork()) s.Receive().ProcessIncoming(nullptr, 0, true);
    microseconds += Since(started);
    cpu += CpuMicroseconds() - cpuStarted;
  }
  Report(state, w, microseconds, cpu);
}
BENCHMARK(LinesDirectly)->Arg(0)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessel

int main(int argc, char** argv) {
  // The session posts its line messages to the application's event loop.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
