// Text a trigger captures comes from the game, which means from other
// players. Whatever command of the output and session sets a trigger hands
// it to, it stays text: its separators, command characters and braces run
// nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "session/language/com_defs.h"
#include "tests/doubles/session_harness.h"
#include "tests/support/tempdir.h"

namespace tessel {
namespace {

using Lines = std::vector<std::string>;

std::filesystem::path Definitions() {
  return std::filesystem::path(TESSEL_BINARY_DIR) / "frame" / "TESSEL.DAT";
}

class CapturedText : public testing::Test {
 protected:
  CapturedText() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir.path());
  }
  ~CapturedText() override {
    std::filesystem::current_path(previous_);
    ProgramComDefs() = {};
  }
  test::TempDir dir;

 private:
  std::filesystem::path previous_;
};

TEST_F(CapturedText, ATellRunsNoCommand) {
  SessionHarness h(Definitions());
  h.session().Prefs().SetTrigger("%1 tells you: %2", "#echo %2;#var last {%2}", "");
  h.feed("Bob tells you: hi;#quit\r\n");
  EXPECT_EQ(h.screen(), (Lines{"Bob tells you: hi;#quit", "hi;#quit"}));
  EXPECT_TRUE(h.sent().empty());
  // What was stored goes out as it came.
  h.run("say @last");
  EXPECT_EQ(h.sent(), Lines{"say hi;#quit"});
}

TEST_F(CapturedText, NoCommandOfTheOutputAndSessionSetsRunsIt) {
  const Lines commands = {
      "#echo %2",    "#say %2",          "#show %2",     "#active %2",    "#gametext %2",
      "#message %2", "#input %2",        "#url %2",      "#search %2",    "#args %2",
      "#color %2",   "#cw %2",           "#highlite %2", "#sub %2",       "#gag %2",
      "#nomap %2",   "#capture %2",      "#caplines %2", "#help %2",      "#log %2",
      "#raw %2",     "#window %2",       "#name %2",     "#session %2",   "#split %2",
      "#wrap %2",    "#window other %2", "#cw red %2",   "#sub {x} %2",   "#gag {%2}",
      "#log {%2}",   "#window {%2}",     "#show {%2}",   "#caplines 0 %2"};
  const Lines tells = {"hi;#var pwned 1", "{#var pwned 1}", "hi @x %1 [#var pwned 1]"};
  for (const std::string& command : commands) {
    for (const std::string& tell : tells) {
      SessionHarness h(Definitions());
      h.AddSession("other");
      h.session().Prefs().SetTrigger("%1 tells you: %2", command, "");
      h.feed("Bob tells you: " + tell + "\r\n");
      h.feed("a line after it\r\n");
      for (TMUDForm* s : h.frame.sessions) {
        EXPECT_EQ(s->Prefs().AliasValue("@pwned"), "") << command << " / " << tell;
      }
      // Nothing the game did not send as one line goes to the game.
      for (const std::string& line : h.sent())
        EXPECT_EQ(line.find("#var"), std::string::npos) << command << " / " << tell;
    }
  }
}

}  // namespace
}  // namespace tessel
