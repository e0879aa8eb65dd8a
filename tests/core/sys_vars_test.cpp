#include "core/sys_vars.h"

#include <gtest/gtest.h>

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
  for (const auto& c : cases) EXPECT_EQ(SysVarIndex(c.name, p), c.number) << c.name;
  p.ParamChar = '$';
  EXPECT_EQ(SysVarIndex("$line", p), 9);
  EXPECT_EQ(SysVarIndex("%line", p), 38);
  for (int i = 1; i < kNotSysVar; ++i) EXPECT_EQ(SysVarIndex(SysVarName(i), p), i) << i;
}

TEST(SysVars, SlotsAndConstants) {
  PrefData p(nullptr, nullptr);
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

}  // namespace
}  // namespace tessel
