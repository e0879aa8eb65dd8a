#pragma once

#include <string>
#include <thread>
#include <vector>

namespace tessel::test {

struct ToolResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the built tessel-tool with the arguments (no shell in between).
ToolResult RunTool(const std::vector<std::string>& args, const std::string& input = "");

// A socket listening on 127.0.0.1 at a free port, which is set; -1 when
// none could be made.
int ListenOnLoopback(int& port);

// A game on 127.0.0.1 for the tool to connect to. Play() runs it on a thread
// of its own: it takes one connection, writes the greeting, reads until what
// it received holds the marker (with no marker, until the tool closes),
// writes the answer and closes.
class LoopbackGame {
 public:
  LoopbackGame();
  ~LoopbackGame();
  LoopbackGame(const LoopbackGame&) = delete;
  LoopbackGame& operator=(const LoopbackGame&) = delete;

  bool Listening() const { return listener_ >= 0; }
  int Port() const { return port_; }
  std::string Target() const { return "127.0.0.1:" + std::to_string(port_); }

  void Play(std::string marker, std::string answer, std::string greeting = {});
  // Waits for the game to end; what it received.
  const std::string& Received();
  // Stops listening, so that the next connection is refused.
  void Close();

 private:
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::string received_;
};

}  // namespace tessel::test
