/*
 * Runs alias and variable commands through a SessionRig and checks both the stored entries and the
 * messages shown. Aliases and variables share one list in the session's preferences, where a
 * variable's name begins with @. RecordingView notes the calls the session makes on its view.
 */
#include "session/commands/alias_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sys_vars.h"
#include "tests/session/session_rig.h"

namespace tessel {
namespace {

using test::SessionRig;
using Lines = std::vector<std::string>;

class AliasCommands : public ::testing::Test {
 protected:
  // The command definitions are program-wide, so they are emptied for the suites that run after
  // this one.
  static void TearDownTestSuite() { ProgramComDefs() = {}; }
  void SetUp() override { s().SetView(&view); }
  // view is declared after rig and so destroyed first; the session must let go of it before that.
  void TearDown() override { s().SetView(nullptr); }
  TMUDForm& s() { return rig.session(); }
  const AliasRec* Entry(const std::string& name) { return s().Prefs().FindAlias(name).item; }

  SessionRig rig;
  RecordingView view;
};

TEST_F(AliasCommands, DefineShowListAndRemoveAliases) {
  rig.Run("#alias");
  rig.Run("#alias k {kill %1}");
  ASSERT_NE(Entry("k"), nullptr);
  EXPECT_EQ(Entry("k")->Value, "kill %1");
  // One call in all: defining k rebuilds the button bar, listing the empty set did not.
  EXPECT_EQ(view.calls, Lines{"RebuildButtonBar"});
  rig.Run("#alias go {n;e}");
  rig.Run("#alias k");
  rig.Run("#alias nope");
  // Neither this variable nor the .home entry below may appear in the alias listing.
  rig.Run("hp=5");
  rig.Run("#alias .home .2n");
  rig.Run("#alias");
  EXPECT_EQ(rig.Messages(),
            (Lines{"no aliases", "Alias: k                   kill %1", "Alias nope not defined",
                   "Aliases: ", "k                   kill %1", "go                  n;e"}));
  rig.shown.clear();
  // Removing an unknown name prints nothing, so two commands give one message.
  rig.Run("#unalias go;#unalias nope");
  EXPECT_EQ(rig.Messages(), Lines{"Alias go removed."});
  EXPECT_EQ(Entry("go"), nullptr);
}

TEST_F(AliasCommands, VariablesWithClasses) {
  rig.Run("#func hp 10 stats");
  ASSERT_NE(Entry("@hp"), nullptr);
  EXPECT_EQ(Entry("@hp")->Value, "10");
  EXPECT_EQ(Entry("@hp")->Class, "stats");
  // Given but empty: two double quotes, so the value stays empty.
  rig.Run("#func mp {}");
  EXPECT_EQ(Entry("@mp")->Value, "\"\"");
  rig.Run("#func @hp");
  EXPECT_EQ(rig.Messages(), Lines{"Alias: @hp                 10"});
  // The listing shows the variables, then the system variables with a value.
  rig.shown.clear();
  rig.Run("#alias k x");
  SetSysVar(kSysChar, "Bob", s().Prefs());
  SetSysVar(kSysPass, "hunter2", s().Prefs());
  rig.Run("#func");
  Lines shown = rig.Messages();
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[0], "Aliases: ");
  EXPECT_EQ(shown[1], "@hp                 10");
  EXPECT_EQ(shown[2], "@mp                 \"\"");
  bool sawChar = false;
  for (const std::string& line : shown) {
    // The password has a value, yet it must not appear on any line of the listing.
    EXPECT_EQ(line.find("hunter2"), std::string::npos);
    EXPECT_NE(line.substr(0, 2), "k ");
    sawChar = sawChar || line == "%char               Bob";
  }
  EXPECT_TRUE(sawChar);

  rig.shown.clear();
  rig.Run("#unvariable hp;#unvariable hp");
  EXPECT_EQ(rig.Messages(), Lines{"Variable @hp removed."});
  EXPECT_EQ(Entry("@hp"), nullptr);
}

}  // namespace
}  // namespace tessel
