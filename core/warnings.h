#pragma once

#include <functional>
#include <string>

namespace tessel {

// Warnings the core raises without stopping (a suspicious list position, for
// example). The core never shows a window: it hands the text to the installed
// sink. The default sink writes the text to stderr; the frame installs one
// that shows a message box.
using WarningSink = std::function<void(const std::string& text)>;

// Installs a sink and returns the previous one. An empty sink restores the
// default.
WarningSink SetWarningSink(WarningSink sink);

// Passes the text to the current sink.
void Warn(const std::string& text);

// Installs a sink for the lifetime of the object and puts the previous one
// back afterwards (tests, and code that wants the warnings of one operation).
class ScopedWarningSink {
 public:
  explicit ScopedWarningSink(WarningSink sink) : previous_(SetWarningSink(std::move(sink))) {}
  ~ScopedWarningSink() { SetWarningSink(std::move(previous_)); }
  ScopedWarningSink(const ScopedWarningSink&) = delete;
  ScopedWarningSink& operator=(const ScopedWarningSink&) = delete;

 private:
  WarningSink previous_;
};

}  // namespace tessel
