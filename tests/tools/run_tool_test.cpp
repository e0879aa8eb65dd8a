#include "tests/tools/run_tool.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "tests/support/tempdir.h"

namespace {

using tessel::test::RunTool;

TEST(RunTool, PrintsWhatIsSentAndShownInOrder) {
  tessel::test::TempDir dir;
  auto feed = dir.write("feed", "Welcome!\r\nBy what name are you known? ");
  auto result = RunTool({"run", "--feed", feed.string(), "-t", "gandalf", "-e", "look", "-e",
                         "#nosuchword hello", "-e", "#killal"});
  ASSERT_EQ(result.status, 0) << result.err;
  // Each command sent is echoed in the window, the typed name after the
  // prompt it answers.
  EXPECT_EQ(result.out,
            "SHOW Welcome!\n"
            "SEND gandalf\n"
            "SHOW By what name are you known? gandalf\n"
            "SEND look\n"
            "SHOW look\n");
  EXPECT_EQ(result.err, "");
}

TEST(RunTool, ReportsMissingDefinitionsAndBadArguments) {
  tessel::test::TempDir dir;
  auto bad = dir.write("bad.dat", "\x06");
  auto result = RunTool({"run", "--dat", bad.string(), "-e", "north"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "SEND north\nSHOW north\n");
  EXPECT_NE(result.err.find("no command definitions"), std::string::npos);

  EXPECT_EQ(RunTool({"run", "-e"}).status, 2);
  EXPECT_EQ(RunTool({"run", "--bogus", "x"}).status, 2);
  EXPECT_EQ(RunTool({"run", "--feed", (dir.path() / "absent").string()}).status, 1);
}

TEST(RunTool, PrintsExpansionsAndValuesAfterTheSetupLines) {
  auto result = RunTool({"run", "-e", "#var hp 10", "--eval", "@hp*2+1", "--expand", "hp=@hp",
                         "--eval", "5/0", "--expand", "%e[1;31m"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "21\nhp=10\n5/0\n\x1b[1;31m\n");
}

TEST(RunTool, SelfReferencesEndWithTheBudgetMessages) {
  auto result = RunTool({"run", "-e", "#var x @x+1", "--eval", "@x", "-e", "#var y <@y>",
                         "--expand", "@y", "--eval", "1+2"});
  ASSERT_EQ(result.status, 0) << result.err;
  std::vector<std::string> lines;
  for (std::size_t p = 0, e; (e = result.out.find('\n', p)) != std::string::npos; p = e + 1) {
    lines.push_back(result.out.substr(p, e - p));
  }
  ASSERT_EQ(lines.size(), 5u) << result.out;
  EXPECT_EQ(lines[0], "SHOW infinite loop in expression detected");
  EXPECT_EQ(lines[2], "SHOW infinite loop in text expansion detected");
  EXPECT_EQ(lines[4], "3");  // each text is a line of its own, with its budget again
}

}  // namespace

// A game on loopback that sends its text at once and closes.
class SendingServer {
 public:
  explicit SendingServer(std::string text) : text_(std::move(text)) {
    int freePort = 0;
    listener_ = tessel::test::ListenOnLoopback(freePort);
    port = static_cast<std::uint16_t>(freePort);
    thread_ = std::thread([this] {
      pollfd waiting{listener_, POLLIN, 0};
      if (::poll(&waiting, 1, 30000) != 1) return;
      const int peer = ::accept(listener_, nullptr, nullptr);
      ::send(peer, text_.data(), text_.size(), MSG_NOSIGNAL);
      ::shutdown(peer, SHUT_WR);
      char buffer[4096];
      while (::recv(peer, buffer, sizeof buffer, 0) > 0) {
      }
      ::close(peer);
    });
  }
  ~SendingServer() {
    thread_.join();
    ::close(listener_);
  }
  std::uint16_t port = 0;

 private:
  std::string text_;
  int listener_ = -1;
  std::thread thread_;
};

TEST(RunTool, CountPrintsOnlyWhatWasReceivedAndTheTriggersFired) {
  tessel::test::TempDir dir;
  std::string game;
  for (int i = 0; i < 20000; ++i) game += "The orc hits you (" + std::to_string(i) + ").\r\n";
  game += "Bob tells you 'hi'\r\nprompt> ";
  // Settings that take a while to run come first, the triggers last.
  std::string settings;
  for (int i = 0; i < 2000; ++i)
    settings += "#var v" + std::to_string(i) + " " + std::to_string(i) + "\n";
  settings += "#action {%1 tells you %2} {reply}\n#action {orc} {flee}\n";
  auto script = dir.write("triggers", settings);
  auto feed = dir.write("feed", game);
  const std::string expected =
      "LINES 20001\nBYTES " + std::to_string(game.size()) + "\nFIRED 20001\n";

  auto fed = RunTool({"run", "--script", script.string(), "--count", "--feed", feed.string()});
  ASSERT_EQ(fed.status, 0) << fed.err;
  EXPECT_EQ(fed.out, expected);

  // Over a connection every byte is counted, those still waiting when the
  // game closed included, and every line meets the triggers: the script
  // given before --connect is in place before the game's first line, which
  // comes the moment the connection is made. (The tool once connected first;
  // the lines that came while the script still ran met no triggers.)
  for (int round = 0; round < 3; ++round) {
    SendingServer server(game);
    auto connected = RunTool({"run", "--script", script.string(), "--count", "--connect",
                              "127.0.0.1:" + std::to_string(server.port)});
    ASSERT_EQ(connected.status, 0) << connected.err;
    EXPECT_EQ(connected.out, expected) << "round " << round;
    EXPECT_EQ(connected.err, "");
  }
}
