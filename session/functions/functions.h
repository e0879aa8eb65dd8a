#pragma once

// The function set: what a call %name(arguments) computes. The expander
// splits a call into its arguments and hands the name and the list to
// EvalFunction, which finds the function's number in the definitions,
// prepares the arguments by their types and runs the handler of the number.
// The function families install their handlers in the program's table.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tessel {

class TMUDForm;

// What a function receives: entries 1..n of args are the prepared arguments,
// entry 0 is empty (a function may store its answer there).
struct FunctionContext {
  TMUDForm& session;
  int number = 0;
  std::array<std::uint8_t, 3> argTypes{};
  std::vector<std::string>& args;

  const std::string& Arg(std::size_t k) const {
    static const std::string empty;
    return k < args.size() ? args[k] : empty;
  }
  // The loose integer value of an argument (0 when missing).
  int Value(std::size_t k) const;
  // An argument to change in place; the list grows to hold it.
  std::string& Entry(std::size_t k) {
    if (args.size() <= k) args.resize(k + 1);
    return args[k];
  }
};

using FunctionHandler = std::function<std::string(FunctionContext&)>;

class FunctionTable {
 public:
  static constexpr int kMinNumber = 2;
  static constexpr int kMaxNumber = 199;
  // Installs the behaviour of a number and gives back the handler it
  // replaces; numbers outside 2..199 are refused.
  FunctionHandler Set(int number, FunctionHandler handler);
  // The same for the function row of that name in the definitions table; a
  // name that is no function row changes nothing and is kept in Unbound().
  FunctionHandler Set(std::string_view name, FunctionHandler handler);
  const std::vector<std::string>& Unbound() const { return unbound_; }
  const FunctionHandler* Find(int number) const;

 private:
  std::array<FunctionHandler, kMaxNumber + 1> handlers_;
  std::vector<std::string> unbound_;
};

FunctionTable& ProgramFunctions();

// The value of the function of that name (as written, without ParamChar) on
// the arguments, prepared in place. "_error" when the name is no function or
// its number has no behaviour: the expander then keeps the call as written.
std::string EvalFunction(TMUDForm& session, const std::string& name,
                         std::vector<std::string>& args);
// The same for a definition already found (number and argument types).
std::string EvalFunction(TMUDForm& session, int number, const std::array<std::uint8_t, 3>& argTypes,
                         std::vector<std::string>& args);

// The families of functions, each installing its numbers into a table.
void InstallTextFunctions(FunctionTable& table);
void InstallNumberFunctions(FunctionTable& table);
void InstallListFunctions(FunctionTable& table);
void InstallMapFunctions(FunctionTable& table);
void InstallSessionFunctions(FunctionTable& table);

// A foreground and a background colour text as one attribute word, read
// from the session's DefaultColor: the colour in the low byte, the flags of
// the foreground's parts above it, the background's colour in bits 4 to 7.
std::uint16_t ParseColorPair(TMUDForm& session, const std::string& foreground,
                             const std::string& background);

}  // namespace tessel
