/*
 * Checks the commands and expansion functions that talk to another program over DDE, using a fake
 * conversation that records each call in order. The #dde command and the functions share one link
 * per session: a function uses the link if it is open, and otherwise opens one just for itself. A
 * last test covers the menu command.
 */
#include "session/commands/dde_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/language/expansion.h"
#include "tests/session/session_rig.h"

namespace tessel {
namespace {

using test::SessionRig;
using Calls = std::vector<std::string>;

class DdeCommands : public ::testing::Test {
 protected:
  // The definitions are program-wide and would otherwise stay loaded for other suites.
  static void TearDownTestSuite() { ProgramComDefs() = {}; }

  FakeDde& dde() { return rig.harness.dde; }
  // The conversation's calls a line makes.
  Calls CallsOf(const std::string& line) {
    // Drops earlier calls, so the result holds only what this line caused.
    dde().calls.clear();
    rig.Run(line);
    return dde().calls;
  }
  std::string Value(const std::string& text) {
    return rig.session().ExpandText(text, kExpandValues);
  }

  SessionRig rig;
};

TEST_F(DdeCommands, TheCommandLinksExecutesAndCloses) {
  // Braces and quotes are stripped, and the text goes out whole: its semicolon does not split it
  // into two commands.
  EXPECT_EQ(CallsOf("#dde {other} \"TOPIC\" {say hello; wave}"),
            (Calls{"Open other TOPIC", "Execute say hello; wave", "Close"}));
  EXPECT_FALSE(dde().IsOpen());
  // It takes the words as they are expanded.
  rig.Run("#variable partner far");
  EXPECT_EQ(CallsOf("#dde @partner t x"), (Calls{"Open far t", "Execute x", "Close"}));
}

TEST_F(DdeCommands, FunctionsWithoutALinkOpenOneForThemselves) {
  dde().items["DATA"] = "42";
  dde().calls.clear();
  EXPECT_EQ(Value("hp %dderequest(other,TESSEL,DATA)"), "hp 42");
  EXPECT_EQ(Value("%ddeexec(other,TESSEL,look)"), "");
  EXPECT_EQ(Value("%ddepoke(other,TESSEL,DATA,17)"), "");
  // Each function makes its own open, action and close, nine calls in all.
  EXPECT_EQ(dde().calls,
            (Calls{"Open other TESSEL", "Request DATA", "Close", "Open other TESSEL",
                   "Execute look", "Close", "Open other TESSEL", "Poke DATA 17", "Close"}));
  // A partner that is not there gives nothing.
  dde().openSucceeds = false;
  EXPECT_EQ(Value("a:%dderequest(none,TESSEL,DATA):b"), "a::b");
}

TEST_F(DdeCommands, AnOpenLinkServesTheLaterCallsUntilItCloses) {
  dde().items["DATA"] = "7";
  // Expanding the value is what opens the link; it stays open after the line is done.
  rig.Run("#variable x %ddeopen(other,TESSEL)");
  dde().calls.clear();
  // With a link open, the first two arguments are not used to open another.
  EXPECT_EQ(Value("%dderequest(ignored,ignored,DATA)"), "7");
  Value("%ddeexec(kill rat)");
  Value("%ddepoke(DATA,@hp)");
  Value("%ddeclose()");
  // The second close finds no link and makes no call, so only one Close is listed below.
  Value("%ddeclose()");
  EXPECT_EQ(dde().calls, (Calls{"Request DATA", "Execute kill rat", "Poke DATA @hp", "Close"}));
  EXPECT_FALSE(dde().IsOpen());

  // Opening again first closes the link that is open.
  Value("%ddeopen(a,b)");
  dde().calls.clear();
  Value("%ddeopen(c,d)");
  EXPECT_EQ(dde().calls, (Calls{"Close", "Open c d"}));
  // The command leaves the conversation closed.
  CallsOf("#dde e f g");
  EXPECT_FALSE(dde().IsOpen());
}

TEST_F(DdeCommands, MenuRunsTheFramesMenuItem) {
  rig.frame.calls.clear();
  rig.Run("#menu File|Print|Buffer");
  // The whole path reaches the frame unsplit, bars included.
  EXPECT_EQ(rig.frame.calls, (Calls{"MenuFunction File|Print|Buffer"}));
}

}  // namespace
}  // namespace tessel
