/*
 * Translates between the numbers and names of the predefined variables and reads and writes their
 * values in the caller's PrefData, which holds all the changing state. Reads and writes alike map
 * the number to a slot and range-check it before the array is touched, so a write with a bad
 * number is dropped and a read gives empty text. PushSysVar moves values along a chain of slots,
 * falling back on the ordinary getter and setter when slots can't simply be swapped.
 */
#include "core/sys_vars.h"

#include <array>
#include <string>
#include <utility>

#include "core/pref_data.h"
#include "core/session_hooks.h"
#include "core/strings.h"

namespace tessel {

namespace {

// Indexed by SysVar number, so the order must follow the enum; entry 0 only fills the unused
// number. Names must be lower case, because SysVarIndex folds just the name it is given.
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

void SetSysVarText(int number, std::string_view value, PrefData& settings) {
  if (number == kSysCr || number == kSysEsc) return;
  int slot = SlotOf(number);
  if (slot < 0 || slot >= kSysVarSlotCount) return;
  settings.SysVarValues[slot].assign(value);
}

void PushSysVar(int oldest, int middle, int newest, const std::string& value, PrefData& settings) {
  // Plain slots only: the constants ignore what is set, and reading the
  // password has an effect of its own.
  auto slot = [&](int number) -> std::string* {
    if (number == kSysCr || number == kSysEsc || number == kSysPass) return nullptr;
    const int at = SlotOf(number);
    if (at < 0 || at >= kSysVarSlotCount) return nullptr;
    return &settings.SysVarValues[at];
  };
  // Comparing slot pointers, not numbers, catches i and repeatnum, which differ as numbers (34 and
  // 4) but share a slot.
  std::string* const first = slot(oldest);
  std::string* const second = middle == 0 ? nullptr : slot(middle);
  std::string* const last = slot(newest);
  const bool plain = first && last && first != last &&
                     (middle == 0 || (second && second != first && second != last));
  // A value that is itself one of the slots is taken as it was.
  if (!plain || &value == first || &value == second || &value == last) {
    std::string copy(value);
    // Oldest first, so that each value is read before it is overwritten.
    if (middle != 0) SetSysVar(oldest, GetSysVar(middle, settings), settings);
    SetSysVar(middle != 0 ? middle : oldest, GetSysVar(newest, settings), settings);
    SetSysVar(newest, std::move(copy), settings);
    return;
  }
  // Each slot takes the next one's text, storage and all; the oldest one's
  // storage, with its room, takes the value.
  if (second) {
    // With A, B, C stored and D as value, the swaps give B, A, C and then B, C, A; the assignment
    // below leaves B, C, D.
    first->swap(*second);
    second->swap(*last);
  } else {
    first->swap(*last);
  }
  last->assign(value);
}

const std::string& GetSysVar(int number, PrefData& settings) {
  // Static, so the reference handed out for a bad number stays valid after the call.
  static const std::string none;
  int slot = SlotOf(number);
  if (slot < 0 || slot >= kSysVarSlotCount) return none;
  if (number == kSysPass && settings.Owner) settings.Owner->ClearEchoAllowed();
  return settings.SysVarValues[slot];
}

}  // namespace tessel
