#include "frame/startup_line.h"

#include <gtest/gtest.h>

namespace tessel {
namespace {

TEST(ParseStartupLine, EveryFormOfTheFirstParameter) {
  const auto exists = [](const std::string& name) { return name == "login.txt"; };
  struct Case {
    std::vector<std::string> args;
    StartupChoice::Kind kind;
    std::string text, host;
    int port;
  };
  const Case cases[] = {
      {{}, StartupChoice::kWelcome, "", "", 23},
      {{"-last"}, StartupChoice::kLast, "", "", 23},
      {{"-LAST"}, StartupChoice::kLast, "", "", 23},
      {{"Bob"}, StartupChoice::kCharacter, "Bob", "", 23},
      {{"login.txt"}, StartupChoice::kFile, "login.txt", "", 23},
      {{"127.0.0.1:4000"}, StartupChoice::kHost, "", "127.0.0.1", 4000},
      {{"telnet://mud.example.org:5000/path"}, StartupChoice::kHost, "", "mud.example.org", 5000},
      {{"mud.example.org:"}, StartupChoice::kHost, "", "mud.example.org", 23},
      {{"mud.example.org", "4000"}, StartupChoice::kHost, "", "mud.example.org", 4000},
      // A host without a port anywhere connects to 23.
      {{"mud.example.org"}, StartupChoice::kHost, "", "mud.example.org", 23},
      // A missing file with a "." is a host.
      {{"notes.txt"}, StartupChoice::kHost, "", "notes.txt", 23},
      // A host name and port without dots are an address, not a character.
      {{"localhost:4000"}, StartupChoice::kHost, "", "localhost", 4000},
  };
  for (const Case& c : cases) {
    const StartupChoice r = ParseStartupLine(c.args, exists);
    SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args[0]);
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.host, c.host);
    EXPECT_EQ(r.port, c.port);
  }
}

}  // namespace
}  // namespace tessel
