#include "session/connection.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "session/harness.h"

namespace tessel {
namespace {

int CountOf(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

TEST(SessionState, RepaintsOnlyOnChange) {
  SessionHarness h;
  SessionConnection& link = h.session().Link();
  link.SetSessionState(kStateConnecting);
  link.SetSessionState(kStateConnecting);
  link.SetSessionState(kStateConnected);
  EXPECT_EQ(CountOf(h.frame.calls, "RepaintTabs"), 2);
}

}  // namespace
}  // namespace tessel
