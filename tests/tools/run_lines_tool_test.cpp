#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "tests/tools/run_tool.h"

namespace tessel::test {
namespace {

TEST(RunTool, LinesToTheGameAndTheWindow) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"-e", "#alias k {kill %1}", "-t", "k orc"}, "SEND kill orc\nSHOW kill orc\n"},
      {{"-e", "#alias k {kill %1}", "-e", "k orc"}, "SEND kill orc\nSHOW kill orc\n"},
      {{"-e", "n;;s"}, "SEND n;s\nSHOW n;s\n"},
      {{"-e", "hp = 7", "-e", "say @hp~"}, "SHOW say 7\nPART say 7\n"},
      {{"-e", "say \xff\\"}, "SEND say \\xff\\xff\\\\\nSHOW say \xff\\\n"},
      {{"-e", ".2nq"}, "SEND n\nSEND n\nSEND nw\nSHOW n\nSHOW n\nSHOW nw\n"},
      {{"-e", "#alias a a", "-e", "a;look"},
       "SEND look\nSHOW look\nSHOW Infinite loop detected in command parsing\n"},
  };
  for (const Case& c : cases) {
    ToolResult r = RunTool([&] {
      std::vector<std::string> a{"run"};
      a.insert(a.end(), c.args.begin(), c.args.end());
      return a;
    }());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out) << c.args.back();
  }
  EXPECT_EQ(RunTool({"run", "-x", "y"}).status, 2);
  EXPECT_EQ(RunTool({"run", "-e"}).status, 2);
}

TEST(RunTool, SendsThroughARealConnection) {
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  socklen_t length = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  const std::string target = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));

  // The connection waits in the listener's backlog while the tool runs.
  ToolResult r = RunTool({"run", "--connect", target, "-t", "look;say hi"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "SEND look\nSEND say hi\nSHOW look\nSHOW say hi\n");
  int peer = accept(listener, nullptr, nullptr);
  ASSERT_GE(peer, 0);
  std::string received;
  char buffer[256];
  ssize_t n;
  while ((n = read(peer, buffer, sizeof buffer)) > 0)
    received.append(buffer, static_cast<std::size_t>(n));
  EXPECT_EQ(received, "look\r\nsay hi\r\n");
  close(peer);
  close(listener);

  // Nobody listens there any more: the error says why.
  ToolResult refused = RunTool({"run", "--connect", target, "-e", "look"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find(target + ": cannot connect: Connection refused"), std::string::npos)
      << refused.err;
}

TEST(RunTool, ShowsWhatTheGameSends) {
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  socklen_t length = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  const std::string target = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));

  // A game that greets (with a colour and a go-ahead), answers one command
  // and closes; the tool stays until it has closed.
  std::string received;
  std::thread game([&] {
    int peer = accept(listener, nullptr, nullptr);
    if (peer < 0) return;
    const std::string greeting = "Welcome to \x1b[1;31mTest\x1b[0m\r\nName: \xff\xf9";
    (void)!write(peer, greeting.data(), greeting.size());
    char buffer[256];
    ssize_t n;
    while (received.find("\r\n") == std::string::npos &&
           (n = read(peer, buffer, sizeof buffer)) > 0)
      received.append(buffer, static_cast<std::size_t>(n));
    const std::string answer = "\r\nYou see a room.\r\nBye.\r\n";
    (void)!write(peer, answer.data(), answer.size());
    close(peer);
  });
  ToolResult r = RunTool({"run", "--connect", target, "--linger", "30000", "-t", "look"});
  game.join();
  close(listener);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(received, "look\r\n");
  // The typed line is echoed into the unfinished prompt line, as in a window.
  EXPECT_NE(r.out.find("SEND look\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("SHOW Welcome to Test\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("SHOW You see a room.\nSHOW Bye.\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find('\xff'), std::string::npos) << r.out;
}

}  // namespace
}  // namespace tessel::test
