#pragma once

#include <string_view>

namespace tessel {

// Program-wide options from the program's INI file, read where settings take
// their defaults from it. The frame's INI file implements it.
class IProgramOptions {
 public:
  virtual ~IProgramOptions() = default;
  virtual bool GetBool(std::string_view section, std::string_view key, bool def) const = 0;
  virtual int GetInt(std::string_view section, std::string_view key, int def) const = 0;
};

// The source new settings read from: the one the frame installed, or none
// (every option keeps its default) before it has. The frame keeps it alive.
const IProgramOptions* CurrentProgramOptions();
void SetProgramOptions(const IProgramOptions* options);

}  // namespace tessel
