#pragma once

#include <string>
#include <string_view>

namespace tessel {

class PrefData;

// The command language's predefined variables, by number. Their values live
// in PrefData::SysVarValues, one slot per number.
enum SysVar : int {
  kSysLastCom2 = 1,
  kSysLastCom = 2,
  kSysRandom = 3,
  kSysRepeatNum = 4,
  kSysLastIn2 = 5,
  kSysLastInput = 6,
  kSysLine3 = 7,
  kSysLine2 = 8,
  kSysLine = 9,
  kSysParam0 = 10,  // param0 .. param10 are 10 .. 20
  kSysTrigger = 21,
  kSysAction = 22,
  kSysChar = 23,
  kSysHost = 24,
  kSysPort = 25,
  kSysTitle = 26,
  kSysCTime = 27,
  kSysWindow = 28,
  kSysLastCom3 = 29,
  kSysPass = 30,
  kSysSelected = 31,
  kSysSelWord = 32,
  kSysSelLine = 33,
  kSysI = 34,  // reads and writes the repeatnum slot
  kSysCr = 35,
  kSysEsc = 36,
  kSysDef = 37,
  kNotSysVar = 38,
};

// The name of variable 1-37; empty otherwise.
std::string_view SysVarName(int number);

// The number of a system variable's name (any case, with or without the
// session's parameter character in front); kNotSysVar for anything else.
int SysVarIndex(std::string_view name, const PrefData& settings);

// Stores a variable's value. cr and e are constants: setting them does nothing.
void SetSysVar(int number, std::string value, PrefData& settings);

// SetSysVar for a value held elsewhere: copied into the slot's own room.
void SetSysVarText(int number, std::string_view value, PrefData& settings);

// Stores value in newest after handing each value of the chain on to the
// variable before it: oldest takes middle's, middle takes newest's, and
// oldest's is dropped (middle may be 0 for a chain of two). The texts move
// with their storage, and the dropped one's takes the value, so that a
// history is kept without allocating.
void PushSysVar(int oldest, int middle, int newest, const std::string& value, PrefData& settings);

// The stored value. Reading the password tells the owning session not to
// echo the command that carries it.
const std::string& GetSysVar(int number, PrefData& settings);

}  // namespace tessel
