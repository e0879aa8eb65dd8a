/*
 * Checks how system variables are found by name, read, written and shifted along a chain. The slot
 * number ties it together: SysVarIndex gets it from a name, the other calls take it, and the
 * values sit in the SysVarValues of a PrefData. Reading the password slot also calls back into the
 * owning session, which FakeOwner counts.
 */
#include "core/sys_vars.h"

#include <gtest/gtest.h>

#include <string>

#include "core/pref_data.h"
#include "tests/core/settings_fakes.h"

namespace tessel {
namespace {

TEST(SysVars, IndexOfNames) {
  PrefData p(nullptr, nullptr);
  struct Case {
    const char* name;
    int number;
  } cases[] = {
      {"%LINE", 9},     {"line", 9},     {"Line", 9},     {"lines", 38},  {"", 38},
      {"%", 38},        {"%%line", 38},  {"lastcom2", 1}, {"param0", 10}, {"param10", 20},
      {"lastcom3", 29}, {"pass", 30},    {"i", 34},       {"cr", 35},     {"e", 36},
      {"def", 37},      {"selline", 33}, {"ctime", 27},   {"window", 28},
  };
  // A name that matches nothing gives 38. One leading ParamChar is dropped and case is ignored, so
  // "%LINE" gives 9, while "%%line" still has a "%" left and gives 38.
  for (const auto& c : cases) EXPECT_EQ(SysVarIndex(c.name, p), c.number) << c.name;
  p.ParamChar = '$';
  EXPECT_EQ(SysVarIndex("$line", p), 9);
  EXPECT_EQ(SysVarIndex("%line", p), 38);
  // Each name must lead back to its own number, so two slots with one name would fail here.
  for (int i = 1; i < kNotSysVar; ++i) EXPECT_EQ(SysVarIndex(SysVarName(i), p), i) << i;
}

TEST(SysVars, SlotsAndConstants) {
  PrefData p(nullptr, nullptr);
  // Both numbers reach one shared value: what is written through either is read through the other.
  SetSysVar(kSysI, "3", p);
  EXPECT_EQ(GetSysVar(kSysRepeatNum, p), "3");
  SetSysVar(kSysRepeatNum, "4", p);
  EXPECT_EQ(GetSysVar(kSysI, p), "4");
  SetSysVar(kSysCr, "x", p);
  SetSysVar(kSysEsc, "x", p);
  EXPECT_EQ(GetSysVar(kSysCr, p), "\r");
  EXPECT_EQ(GetSysVar(kSysEsc, p), "\x1b");
  SetSysVar(kSysLine, "You see a door.", p);
  EXPECT_EQ(p.SysVarValues[9], "You see a door.");
  SetSysVar(-1, "x", p);
  SetSysVar(99, "x", p);
  EXPECT_EQ(GetSysVar(99, p), "");
}

TEST(SysVars, ReadingThePasswordStopsTheEcho) {
  test::FakeOwner owner;
  PrefData p(&owner, nullptr);
  SetSysVar(kSysPass, "secret", p);
  EXPECT_EQ(GetSysVar(kSysChar, p), "");
  EXPECT_EQ(owner.echoCleared, 0);
  EXPECT_EQ(GetSysVar(kSysPass, p), "secret");
  EXPECT_EQ(owner.echoCleared, 1);
  PrefData unowned(nullptr, nullptr);
  EXPECT_EQ(GetSysVar(kSysPass, unowned), "");
}

TEST(SysVars, PushingAValueHandsEachOnToTheOneBefore) {
  // Whatever the value is (a text of its own or one of the chain's values),
  // the chain ends as if each were set in turn from a copy made first.
  const std::string longText(40, 'L');  // past the room a short text has
  for (bool three : {true, false}) {
    for (int source = 0; source < 4; ++source) {
      PrefData p(nullptr, nullptr);
      SetSysVar(kSysLastCom3, longText, p);
      SetSysVar(kSysLastCom2, "two", p);
      SetSysVar(kSysLastCom, "first" + longText, p);
      const std::string own = "new";
      const int slots[] = {0, kSysLastCom3, kSysLastCom2, kSysLastCom};
      // A reference into the chain on purpose: the push overwrites slots while value may still
      // refer to one of them.
      const std::string& value = source == 0 ? own : p.SysVarValues[slots[source]];
      const std::string want = value;
      // A 0 as the second slot shortens the chain: the value of kSysLastCom goes straight to
      // kSysLastCom3 and kSysLastCom2 keeps "two".
      PushSysVar(kSysLastCom3, three ? kSysLastCom2 : 0, kSysLastCom, value, p);
      const std::string name = std::to_string(three) + " " + std::to_string(source);
      EXPECT_EQ(GetSysVar(kSysLastCom3, p), three ? "two" : "first" + longText) << name;
      EXPECT_EQ(GetSysVar(kSysLastCom2, p), three ? "first" + longText : "two") << name;
      EXPECT_EQ(GetSysVar(kSysLastCom, p), want) << name;
    }
  }
  // A constant in the chain takes nothing; reading the password has its
  // effect, as when the values are set one at a time.
  test::FakeOwner owner;
  PrefData p(&owner, nullptr);
  SetSysVar(kSysPass, "secret", p);
  PushSysVar(kSysLastIn2, 0, kSysCr, "x", p);
  EXPECT_EQ(GetSysVar(kSysLastIn2, p), "\r");
  EXPECT_EQ(GetSysVar(kSysCr, p), "\r");
  PushSysVar(kSysLastIn2, 0, kSysPass, "other", p);
  // Counted before the last line, whose own read of kSysPass would raise it.
  EXPECT_EQ(owner.echoCleared, 1);
  EXPECT_EQ(GetSysVar(kSysLastIn2, p), "secret");
  EXPECT_EQ(GetSysVar(kSysPass, p), "other");
}

}  // namespace
}  // namespace tessel
