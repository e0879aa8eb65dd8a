/*
 * Keeps one process-wide pointer to the options source; installing null takes it away again.
 */
#include "core/program_options.h"

namespace tessel {

namespace {
const IProgramOptions* current = nullptr;
}

const IProgramOptions* CurrentProgramOptions() {
  return current;
}
void SetProgramOptions(const IProgramOptions* options) {
  current = options;
}

}  // namespace tessel
