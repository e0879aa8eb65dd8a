// Trigger matching as the trigger loop does it: every received line against
// every enabled trigger. The corpus and the patterns come from a seeded
// generator, so runs compare.
//
// ns_per_line_pattern is the figure to watch: the time of one MatchTrigger
// call averaged over the corpus, caches warm. BM_TriggerLoop is the trigger
// loop's way (each line prepared once); the other two show what the line
// preparation and the fragment search save.

#include "core/matcher.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <random>
#include <string>
#include <vector>

namespace {

using tessel::MatchConfig;
using tessel::TriggerCache;

constexpr int kLines = 10'000;
constexpr int kPatterns = 1'000;

const std::vector<std::string> kNames = {"Bob",    "Ann",   "Zorak", "Elwen",  "Grim", "Tasha",
                                         "Morwen", "Ulric", "Faye",  "Dorn",   "Kira", "Balthus",
                                         "Nim",    "Oswin", "Pell",  "Quill",  "Rhea", "Sable",
                                         "Tor",    "Vex",   "Wren",  "Yorick", "Zed",  "Ilsa"};
const std::vector<std::string> kMobs = {
    "the orc",          "a goblin",   "the cave troll",   "a giant rat",
    "the town guard",   "a skeleton", "the black dragon", "a wolf",
    "the bandit chief", "a kobold",   "the lich",         "a spider",
    "the ogre",         "a bat",      "the wraith",       "a wild boar"};
const std::vector<std::string> kAdjectives = {
    "dark",   "narrow", "damp",   "ancient", "quiet", "dusty",  "winding",   "grand",
    "ruined", "cold",   "bright", "muddy",   "misty", "hidden", "crumbling", "silent"};
const std::vector<std::string> kPlaces = {
    "forest path", "corridor",    "cavern",  "temple",    "market square", "tavern",
    "courtyard",   "crypt",       "library", "bridge",    "watchtower",    "meadow",
    "cellar",      "throne room", "swamp",   "mine shaft"};
const std::vector<std::string> kDirections = {"north", "east", "south", "west", "up", "down"};
const std::vector<std::string> kVerbs = {"hits",    "slashes", "bites",   "claws",
                                         "pierces", "misses",  "crushes", "scratches"};
const std::vector<std::string> kWords = {
    "the",  "a",     "you",   "see",   "here", "there", "is",     "are",  "stone", "wall",
    "door", "light", "water", "trees", "old",  "small", "large",  "fire", "smell", "sound",
    "wind", "floor", "dust",  "rats",  "gold", "sword", "shield", "ring", "map",   "torch"};

class Gen {
 public:
  explicit Gen(unsigned seed) : rng_(seed) {}
  int Num(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  const std::string& Pick(const std::vector<std::string>& v) {
    return v[static_cast<std::size_t>(Num(0, static_cast<int>(v.size()) - 1))];
  }
  std::string Capital(std::string s) {
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 32);
    return s;
  }
  std::string Words(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
      if (i) s += ' ';
      s += Pick(kWords);
    }
    return s;
  }

 private:
  std::mt19937 rng_;
};

std::string MakeLine(Gen& g) {
  switch (g.Num(0, 11)) {
    case 0:
      return "You are standing in a " + g.Pick(kAdjectives) + " " + g.Pick(kPlaces) + ". " +
             g.Capital(g.Words(g.Num(5, 12))) + ".";
    case 1:
      return g.Capital(g.Words(g.Num(6, 14))) + ", and " + g.Words(g.Num(3, 8)) + ".";
    case 2:
      return "The " + g.Capital(g.Pick(kAdjectives)) + " " + g.Capital(g.Pick(kPlaces));
    case 3: {
      std::string s = "[Exits:";
      for (int i = g.Num(1, 4); i > 0; --i) s += " " + g.Pick(kDirections);
      return s + "]";
    }
    case 4:
      return g.Capital(g.Pick(kMobs)) + " " + g.Pick(kVerbs) + " you" +
             (g.Num(0, 1) ? " hard." : ".");
    case 5:
      return "You " + g.Pick(kVerbs).substr(0, 4) + " " + g.Pick(kMobs) + ". [" +
             std::to_string(g.Num(1, 120)) + "]";
    case 6:
      return g.Pick(kNames) + " tells you '" + g.Words(g.Num(2, 9)) + "'";
    case 7:
      return g.Pick(kNames) + " says '" + g.Words(g.Num(2, 9)) + "'";
    case 8:
      return "<" + std::to_string(g.Num(1, 999)) + "hp " + std::to_string(g.Num(0, 500)) + "m " +
             std::to_string(g.Num(0, 300)) + "mv> ";
    case 9:
      return "HP: " + std::to_string(g.Num(1, 999)) + "/999 MP: " + std::to_string(g.Num(0, 500)) +
             "/500 XP: " + std::to_string(g.Num(0, 99999));
    case 10:
      return "You receive " + std::to_string(g.Num(1, 900)) + " experience points.";
    default:
      return g.Capital(g.Pick(kMobs)) + " is dead! R.I.P.";
  }
}

std::string MakePattern(Gen& g) {
  switch (g.Num(0, 14)) {
    case 0:  // literal
      return g.Words(g.Num(2, 4));
    case 1:
      return g.Capital(g.Pick(kMobs)) + " is dead!";
    case 2:
      return "You are " + g.Words(1) + ".";
    case 3:  // with *
      return g.Pick(kNames) + " tells you *";
    case 4:
      return "* " + g.Pick(kVerbs) + " you*";
    case 5:
      return "*" + g.Words(1) + " " + g.Words(1) + "*";
    case 6:  // with parameters
      return "%1 tells you '" + g.Words(1) + " %2'";
    case 7:
      return "%1 says '" + g.Words(1) + " %2'";
    case 8:
      return "You receive %d experience " + g.Words(1) + ".";
    case 9:
      return g.Capital(g.Pick(kMobs)) + " %1 you";
    case 10:  // anchored
      return "^" + g.Pick(kNames) + " says *";
    case 11:
      return "^The " + g.Capital(g.Pick(kAdjectives)) + " " + g.Capital(g.Pick(kPlaces)) + "$";
    case 12:
      return g.Pick(kDirections) + "]$";
    case 13:  // with sets
      return "<[0-" + std::to_string(g.Num(1, 9)) + "]hp [0-9]m [0-9]mv> ";
    default:
      return "HP: [0-9]/999 MP: [0-" + std::to_string(g.Num(1, 5)) + "]*/500";
  }
}

// What the trigger loop reads of a trigger record.
struct Trigger {
  std::string Pattern;
  bool CaseSensitive = false;
  TriggerCache Cache;
};

struct Corpus {
  std::vector<std::string> lines;
  std::vector<Trigger> triggers;
  MatchConfig config;

  Corpus() {
    Gen g(20261218);
    for (int i = 0; i < kLines; ++i) lines.push_back(MakeLine(g));
    for (int i = 0; i < kPatterns; ++i) {
      Trigger t;
      t.Pattern = MakePattern(g);
      t.CaseSensitive = g.Num(0, 9) == 0;
      triggers.push_back(std::move(t));
    }
    config.SetWildcardExcluded("@#;%");
  }
};

// A fresh copy per benchmark, so that each starts with cold caches and warms
// them itself.
Corpus TheCorpus() {
  static const Corpus corpus;
  return corpus;
}

// Runs the pass once per benchmark iteration and reports its time divided by
// the line-pattern pairs it covers.
// The same in processor time (cpu_ns_per_line_pattern), which a machine
// shared with other work disturbs less than the wall clock.
double CpuNanoseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

template <typename Pass>
void Measure(benchmark::State& state, double pairs, Pass& pass) {
  double nanoseconds = 0;
  double cpu = 0;
  for (auto _ : state) {
    auto started = std::chrono::steady_clock::now();
    const double cpuStarted = CpuNanoseconds();
    benchmark::DoNotOptimize(pass());
    cpu += CpuNanoseconds() - cpuStarted;
    nanoseconds +=
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - started)
            .count();
  }
  state.counters["ns_per_line_pattern"] = nanoseconds / (pairs * state.iterations());
  state.counters["cpu_ns_per_line_pattern"] = cpu / (pairs * state.iterations());
}

// The trigger loop prepares each line once (TriggerLine) and then meets it
// with every trigger; Prepared says whether the benchmark does the same or
// hands the plain text to every call.
template <bool Prepared>
void BM_TriggerLoop(benchmark::State& state) {
  Corpus c = TheCorpus();
  std::vector<std::string> params;
  auto pass = [&] {
    long hits = 0;
    for (const auto& text : c.lines) {
      tessel::TriggerLine line(text);
      for (auto& t : c.triggers) {
        int count = 0;
        int end = 0;
        int col = Prepared ? tessel::MatchTrigger(t.Pattern, line, t.Cache, params, count, end,
                                                  t.CaseSensitive, c.config)
                           : tessel::MatchTrigger(t.Pattern, text, t.Cache, params, count, end,
                                                  t.CaseSensitive, c.config);
        hits += col > 0;
      }
    }
    return hits;
  };
  long matches = pass();  // warms the caches
  Measure(state, static_cast<double>(c.lines.size() * c.triggers.size()), pass);
  state.counters["matches_per_line"] = static_cast<double>(matches) / c.lines.size();
}
BENCHMARK(BM_TriggerLoop<true>)->Name("BM_TriggerLoop")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TriggerLoop<false>)->Name("BM_TriggerLoopUnprepared")->Unit(benchmark::kMillisecond);

// The same work without the fragment search, for comparison: what every
// trigger would cost if the full matcher decided each one.
void BM_FullMatcherOnly(benchmark::State& state) {
  Corpus c = TheCorpus();
  const std::size_t lines = 1'000;
  std::vector<std::string> params;
  auto pass = [&] {
    long hits = 0;
    for (std::size_t l = 0; l < lines; ++l) {
      for (const auto& t : c.triggers) {
        int count = 0;
        int end = 0;
        hits += tessel::MatchPattern(t.Pattern, c.lines[l], params, count, end, t.CaseSensitive,
                                     c.config) > 0;
      }
    }
    return hits;
  };
  Measure(state, static_cast<double>(lines * c.triggers.size()), pass);
}
BENCHMARK(BM_FullMatcherOnly)->Unit(benchmark::kMillisecond);

}  // namespace
