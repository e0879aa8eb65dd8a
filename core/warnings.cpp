#include "core/warnings.h"

#include <cstdio>
#include <utility>

namespace tessel {

namespace {

void WriteToStderr(const std::string& text) {
  std::fprintf(stderr, "tessel: %s\n", text.c_str());
  std::fflush(stderr);
}

WarningSink& CurrentSink() {
  static WarningSink sink;
  return sink;
}

}  // namespace

WarningSink SetWarningSink(WarningSink sink) {
  return std::exchange(CurrentSink(), std::move(sink));
}

void Warn(const std::string& text) {
  // Copy first: a sink may replace itself while it runs.
  WarningSink sink = CurrentSink();
  if (sink)
    sink(text);
  else
    WriteToStderr(text);
}

}  // namespace tessel
