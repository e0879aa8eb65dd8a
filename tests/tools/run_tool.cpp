/*
 * Starts the built tool as a child process and collects its output and status, and plays a small
 * game server for it to connect to. RunTool blocks until the child has ended, so a LoopbackGame
 * has to be set going with Play() beforehand, on its own thread. That thread alone fills
 * received_, and joining it is what makes the text ready to read.
 */
#include "tests/tools/run_tool.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "tests/support/tempdir.h"

namespace tessel::test {

// The streams are files, not pipes, so the child can write any amount without blocking while the
// parent just waits.
ToolResult RunTool(const std::vector<std::string>& args, const std::string& input) {
  TempDir dir;
  auto in = dir.write("in", input);
  auto out = dir.path() / "out";
  auto err = dir.path() / "err";
  std::vector<std::string> all{TESSEL_TOOL_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of all, which must not change before execv. The list is
  // built before the fork because another thread may be running, and the child should then make
  // only simple system calls.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  ToolResult result;
  pid_t pid = fork();
  if (pid == 0) {
    int fi = open(in.c_str(), O_RDONLY);
    int fo = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int fe = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fi, 0);
    dup2(fo, 1);
    dup2(fe, 2);
    execv(argv[0], argv.data());
    // Reached only when execv fails; _exit skips the exit handlers and buffered output inherited
    // from the test process.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal has no exit status and gives -1.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadFileBytes(out);
  result.err = ReadFileBytes(err);
  return result;
}

int ListenOnLoopback(int& port) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  if (listener < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port is left at 0, so the system picks a free one, and getsockname reads it back.
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, 1) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(listener);
    return -1;
  }
  port = ntohs(address.sin_port);
  return listener;
}

LoopbackGame::LoopbackGame() {
  listener_ = ListenOnLoopback(port_);
}

LoopbackGame::~LoopbackGame() {
  // The thread uses listener_, so it must finish before the socket is closed.
  if (thread_.joinable()) thread_.join();
  Close();
}

void LoopbackGame::Play(std::string marker, std::string answer, std::string greeting) {
  thread_ = std::thread([this, marker = std::move(marker), answer = std::move(answer),
                         greeting = std::move(greeting)] {
    // A tool that never connects fails the test instead of hanging it.
    pollfd waiting{listener_, POLLIN, 0};
    if (poll(&waiting, 1, 60000) != 1) return;
    const int peer = accept(listener_, nullptr, nullptr);
    if (peer < 0) return;
    (void)!write(peer, greeting.data(), greeting.size());
    char buffer[256];
    ssize_t n;
    // The search covers all text so far, so a marker split between two reads is still found.
    while ((marker.empty() || received_.find(marker) == std::string::npos) &&
           (n = read(peer, buffer, sizeof buffer)) > 0)
      received_.append(buffer, static_cast<std::size_t>(n));
    (void)!write(peer, answer.data(), answer.size());
    close(peer);
  });
}

const std::string& LoopbackGame::Received() {
  if (thread_.joinable()) thread_.join();
  return received_;
}

void LoopbackGame::Close() {
  if (listener_ >= 0) close(listener_);
  listener_ = -1;
}

}  // namespace tessel::test
