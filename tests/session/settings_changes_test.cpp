#include "session/settings_changes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/language/com_defs.h"
#include "tests/session/session_rig.h"

namespace tessel {
namespace {

using test::SessionRig;
using Told = std::vector<unsigned>;

class SettingsChangesTest : public ::testing::Test {
 protected:
  static void TearDownTestSuite() { ProgramComDefs() = {}; }
  // What the session's listener was told while the line ran.
  Told Run(const std::string& line, int index = 0) {
    told.clear();
    rig.Run(line, index);
    return told;
  }
  std::shared_ptr<SettingsChanges::Listener> Listen(TMUDForm& s) {
    return s.ListChanges().Listen([this](unsigned lists) { told.push_back(lists); });
  }

  SessionRig rig;
  Told told;
};

TEST_F(SettingsChangesTest, ALineThatChangesListsIsToldOnceWithTheListsItChanged) {
  auto listening = Listen(rig.session());
  struct Case {
    const char* line;
    Told expected;
  } cases[] = {
      {"#alias x {say hi}", {kAliasList}},
      {"#var hp 10", {kAliasList}},
      {"#add hp 5", {kAliasList}},
      {"#unalias x", {kAliasList}},
      {"#path home 3ne", {kAliasList}},
      {"#action {You see *} {look}", {kTriggerList}},
      {"#t- combat", {kTriggerList}},
      {"#untrigger {You see *}", {kTriggerList}},
      {"#key f5 {look}", {kMacroList}},
      {"#unkey f5", {kMacroList}},
      {"#button 1 Flee flee", {kButtonList}},
      // Several changes in one line are told once, however many there are.
      {"#alias a 1;#action {b} {c};#alias d 2", {kAliasList | kTriggerList}},
      {"#loop 1,50 {#var n %i}", {kAliasList}},
      {"#killall", {kAllSettingsLists}},
      // Lines that change no list say nothing: sending, listing, a failed
      // removal.
      {"say hello", {}},
      {"#alias", {}},
      {"#unalias nosuchalias", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.line), c.expected) << c.line;
}

TEST_F(SettingsChangesTest, ReceivedLinesCostNothingUntilATriggersCommandChangesAList) {
  TMUDForm& s = rig.session();
  rig.Run("#action {^You are hungry} {#var hungry 1}");
  auto listening = Listen(s);
  rig.harness.feed("The sun rises.\r\nA bird sings.\r\n");
  EXPECT_EQ(told, Told{});
  rig.harness.feed("You are hungry\r\n");
  EXPECT_EQ(told, Told{kAliasList});
  EXPECT_EQ(s.Prefs().AliasValue("@hungry"), "1");
}

TEST_F(SettingsChangesTest, ListenersAreToldOfTheSessionTheyListenToForAsLongAsTheyListen) {
  TMUDForm& first = rig.session();
  TMUDForm& second = rig.Add("second");
  Told toldSecond;
  auto listening = Listen(first);
  auto listeningSecond =
      second.ListChanges().Listen([&](unsigned lists) { toldSecond.push_back(lists); });

  // A command routed to the other session changes that session's lists.
  EXPECT_EQ(Run("2:#alias z 1"), Told{});
  EXPECT_EQ(toldSecond, Told{kAliasList});

  // A change made while no line runs is told at once.
  told.clear();
  first.DefineAlias("w", "1", AliasClass(std::string()));
  EXPECT_EQ(told, Told{kAliasList});

  // A listener that drops its handle hears nothing more; the others do.
  listening.reset();
  toldSecond.clear();
  EXPECT_EQ(Run("#alias y 1;2:#alias y 1"), Told{});
  EXPECT_EQ(toldSecond, Told{kAliasList});
}

}  // namespace
}  // namespace tessel
