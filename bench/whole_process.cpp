// The whole program against a game on loopback: this program is the game. It
// starts "tessel-tool run --count --connect" at a port of its own and sends
// it a MUD stream of 10 MB (made from a fixed seed, or the file given with
// --stream FILE) as fast as the connection takes it, then closes. The session
// has 0, 100, 1,000 or 3,000 triggers (the argument), defined by a script
// file (--script). Reported per run: microseconds per line from starting the
// tool to its end, start-up and settings included ("us_per_line"), the tool's
// processor time per line ("cpu_us_per_line", which a busy machine disturbs
// less), and the lines the tool counted.
//
//   build/bench/whole_process [--stream FILE] [--benchmark_repetitions=5 ...]
//   build/bench/whole_process --save-stream FILE    writes the stream and ends

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr std::size_t kStreamBytes = 10u << 20;

std::string& StreamFile() {
  static std::string file;
  return file;
}

// Game output: rooms, exits, combat, tells and says, prompts, colours.
std::string MakeStream() {
  const std::vector<std::string> names = {"Bob", "Ann", "Zorak", "Elwen", "Grim", "Tasha", "Kira"};
  const std::vector<std::string> mobs = {"the orc",         "a goblin",       "the cave troll",
                                         "a giant rat",     "the town guard", "a skeleton",
                                         "the black dragon"};
  const std::vector<std::string> words = {
      "the",  "a",     "you",   "see",   "here", "there", "is",    "are",  "stone", "wall",
      "door", "light", "water", "trees", "old",  "small", "large", "fire", "smell", "sound"};
  std::mt19937 rng(20261219);
  auto num = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto pick = [&](const std::vector<std::string>& v) {
    return v[static_cast<std::size_t>(num(0, static_cast<int>(v.size()) - 1))];
  };
  auto some = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? " " : "") + pick(words);
    return s;
  };
  std::string out;
  while (out.size() < kStreamBytes) {
    // Mostly descriptions and the like; prompts, combat, talk and exits now
    // and then, which is what the dozen common triggers fire on.
    const int kind = num(0, 99);
    if (kind < 5) {
      out += "\x1b[1;33mThe " + pick(words) + " square\x1b[0m";
    } else if (kind < 9) {
      out += "\x1b[36mObvious exits: north, east and " + pick(words) + ".\x1b[0m";
    } else if (kind < 11) {
      out += pick(names) + " tells you '" + some(num(2, 8)) + "'";
    } else if (kind < 15) {
      out += pick(names) + " says '" + some(num(2, 8)) + "'";
    } else if (kind < 23) {
      const std::string mob = pick(mobs);
      out += "\x1b[31mThe " + mob.substr(mob.find(' ') + 1) + " hits you hard.\x1b[0m";
    } else if (kind < 31) {
      out += "<" + std::to_string(num(1, 999)) + "hp " + std::to_string(num(0, 500)) + "m " +
             std::to_string(num(0, 300)) + "mv> ";
    } else {
      out += "You " + some(num(4, 12)) + ".";
    }
    out += "\r\n";
  }
  return out;
}

const std::string& Stream() {
  static const std::string stream = [] {
    if (StreamFile().empty()) return MakeStream();
    std::ifstream in(StreamFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  return stream;
}

// The same triggers as bench/receive: a dozen that fire now and then, the
// rest about things that rarely happen.
std::string TriggerScript(int count) {
  const std::vector<std::string> patterns = {
      "%1 tells you '%2'",  "%1 says '%2'",      "You are hungry",       "You are thirsty",
      "The %1 hits you %2", "^You die",          "* arrives from the *", "%1 leaves %w.",
      "You gain a level",   "Obvious exits: %*", "^<%dhp %dm %dmv>",     "You feel hungry",
  };
  std::string script;
  for (int i = 0; i < count; ++i) {
    std::string pattern = i < static_cast<int>(patterns.size())
                              ? patterns[static_cast<std::size_t>(i)]
                              : "quest item number " + std::to_string(i) + " appears";
    if (i >= static_cast<int>(patterns.size()) && i % 3 == 0) pattern = "%1 gives you " + pattern;
    script += "#action {" + pattern + "} {noted " + std::to_string(i) + "}\n";
  }
  return script;
}

// A listening socket on a free loopback port.
int Listen(std::uint16_t& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, 1) != 0) {
    ::close(fd);
    return -1;
  }
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

struct Run {
  double seconds = 0;
  double cpuSeconds = 0;  // the tool's processor time
  std::string output;
  bool ok = false;
};

// One run of the tool against the stream.
Run RunTool(const std::filesystem::path& script) {
  Run run;
  std::uint16_t port = 0;
  const int listener = Listen(port);
  if (listener < 0) return run;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  const std::string target = "127.0.0.1:" + std::to_string(port);
  const std::string scriptPath = script.string();
  std::vector<std::string> args = {TESSEL_TOOL_PATH, "run",       "--script", scriptPath,
                                   "--count",        "--connect", target};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto started = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned =
      posix_spawn(&child, TESSEL_TOOL_PATH, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (spawned != 0) {
    ::close(pipeFds[0]);
    ::close(listener);
    return run;
  }
  pollfd waiting{listener, POLLIN, 0};
  if (::poll(&waiting, 1, 30000) == 1) {
    const int peer = ::accept(listener, nullptr, nullptr);
    const std::string& stream = Stream();
    std::size_t sent = 0;
    while (sent < stream.size()) {
      const ssize_t put = ::send(peer, stream.data() + sent, stream.size() - sent, MSG_NOSIGNAL);
      if (put <= 0) break;
      sent += static_cast<std::size_t>(put);
    }
    ::shutdown(peer, SHUT_WR);
    // What the session sends back (trigger commands) is read until it closes.
    char buffer[65536];
    while (::recv(peer, buffer, sizeof buffer, 0) > 0) {
    }
    ::close(peer);
  }
  ::close(listener);
  char buffer[4096];
  ssize_t got;
  while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) {
    run.output.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipeFds[0]);
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

long long Field(const std::string& output, const std::string& name) {
  std::istringstream in(output);
  std::string word;
  long long value = 0;
  while (in >> word) {
    if (word == name) {
      in >> value;
      return value;
    }
  }
  return -1;
}

void WholeProcess(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("tessel-whole-process-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto script = dir / "triggers.txt";
  std::ofstream(script) << TriggerScript(static_cast<int>(state.range(0)));
  Stream();
  Run last;
  double seconds = 0;
  double cpuSeconds = 0;
  for (auto _ : state) {
    last = RunTool(script);
    seconds += last.seconds;
    cpuSeconds += last.cpuSeconds;
    state.SetIterationTime(last.seconds);
  }
  std::filesystem::remove_all(dir);
  const long long lines = Field(last.output, "LINES");
  const long long bytes = Field(last.output, "BYTES");
  if (!last.ok || lines <= 0 || bytes != static_cast<long long>(Stream().size())) {
    state.SkipWithError(("the tool did not receive the whole stream: " + last.output).c_str());
    return;
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["fired"] = static_cast<double>(Field(last.output, "FIRED"));
  const double perLine =
      1e6 / (static_cast<double>(lines) * static_cast<double>(state.iterations()));
  state.counters["us_per_line"] = seconds * perLine;
  state.counters["cpu_us_per_line"] = cpuSeconds * perLine;
}
BENCHMARK(WholeProcess)
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // --stream FILE is ours; the rest is the benchmark library's.
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--stream") == 0 && i + 1 < argc) {
      StreamFile() = argv[++i];
      continue;
    }
    if (std::strcmp(argv[i], "--save-stream") == 0 && i + 1 < argc) {
      // The stream as a file, for runs of the tool by hand (--feed).
      std::ofstream(argv[++i], std::ios::binary) << Stream();
      return 0;
    }
    rest.push_back(argv[i]);
  }
  int count = static_cast<int>(rest.size());
  benchmark::Initialize(&count, rest.data());
  if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
