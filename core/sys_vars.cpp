#include "core/sys_vars.h"

#include <array>

#include "core/pref_data.h"
#include "core/session_hooks.h"
#include "core/strings.h"

namespace tessel {

namespace {

constexpr std::array<std::string_view, kNotSysVar> kNames = {
    "",        "lastcom2", "lastcom", "random", "repeatnum", "lastin2",  "lastinput", "line3",
    "line2",   "line",     "param0",  "param1", "param2",    "param3",   "param4",    "param5",
    "param6",  "param7",   "param8",  "param9", "param10",   "trigger",  "action",    "char",
    "host",    "port",     "title",   "ctime",  "window",    "lastcom3", "pass",      "selected",
    "selword", "selline",  "i",       "cr",     "e",         "def"};

int SlotOf(int number) {
  return number == kSysI ? kSysRepeatNum : number;
}

}  // namespace

std::string_view SysVarName(int number) {
  if (number < 1 || number >= kNotSysVar) return {};
  return kNames[number];
}

int SysVarIndex(std::string_view name, const PrefData& settings) {
  if (!name.empty() && name[0] == settings.ParamChar) name.remove_prefix(1);
  if (name.empty()) return kNotSysVar;
  std::string wanted = LowerAscii(name);
  for (int i = 1; i < kNotSysVar; ++i)
    if (kNames[i] == wanted) return i;
  return kNotSysVar;
}

void SetSysVar(int number, std::string value, PrefData& settings) {
  if (number == kSysCr || number == kSysEsc) return;
  int slot = SlotOf(number);
  if (slot < 0 || slot >= kSysVarSlotCount) return;
  settings.SysVarValues[slot] = std::move(value);
}

const std::string& GetSysVar(int number, PrefData& settings) {
  static const std::string none;
  int slot = SlotOf(number);
  if (slot < 0 || slot >= kSysVarSlotCount) return none;
  if (number == kSysPass && settings.Owner) settings.Owner->ClearEchoAllowed();
  return settings.SysVarValues[slot];
}

}  // namespace tessel
