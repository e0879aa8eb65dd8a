#pragma once

// Program-wide state of the command pipeline. A command line may run
// commands in other sessions and nest through aliases, conditions, loops,
// triggers and walk steps; the budget and the remembered focus belong to the
// whole chain that one outermost TMUDForm::ExecuteCommand started.

#include <memory>
#include <string>
#include <vector>

#include "session/services.h"

namespace tessel {

// Nesting levels of command-line parsing per chain: eight levels run, the
// ninth shows kParseLoopMessage.
inline constexpr int kParseBudget = 9;
inline constexpr const char* kParseLoopMessage = "Infinite loop detected in command parsing";

struct PipelineState {
  // Remaining nesting levels of the running chain.
  int ParseBudget = kParseBudget;
  // The session names a switching focus prefix left for the rest of the line.
  std::string FocusList;
  // False while FocusList came from a switching prefix.
  bool FocusSwitch = true;
  // Entries of ExecuteCommand running; 0 between lines.
  int ExecuteDepth = 0;
  // Levels of ParseCommandLine running; the abort flag is cleared when the
  // outermost one ends, so an abort inside an alias or a loop body stops
  // the whole line.
  int ParseDepth = 0;
  // The parsing-loop message was shown for the running chain.
  bool LoopReported = false;
  // The budget ran out: nothing more is parsed until control is back in
  // the outermost line, which goes on with its next command.
  bool Spent = false;
  // Objects a command replaced while the line may still use them (the
  // settings a load replaced); freed when the outermost line is done.
  std::vector<std::shared_ptr<void>> Retired;
};

PipelineState& ProgramPipelineState();
// Keeps the object alive until the outermost running line is done.
void KeepUntilLineEnds(std::shared_ptr<void> object);

// One level of the running line, held by ParseCommandLine, a loop or a file
// read, so that an abort inside any of its lines stops all of it. The abort
// flag is cleared when the outermost level ends.
class LineLevel {
 public:
  explicit LineLevel(FrameServices& frame);
  ~LineLevel();
  LineLevel(const LineLevel&) = delete;
  LineLevel& operator=(const LineLevel&) = delete;

 private:
  FrameServices& frame_;
};

}  // namespace tessel
