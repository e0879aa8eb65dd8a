#pragma once

// Everything that can be seen of a terminal after a case, in text, and a
// digest of it: for tests that pin what a change to the wrap path must not
// alter. Such a test runs a table of cases, compares each state's digest
// with the one recorded, prints the state of a case that differs and then
// the table of digests as they are now.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "terminal/term_dump.h"
#include "tests/terminal/term_write_support.h"

namespace tessel::test {

inline std::string Pos(const char* name, TermPos p) {
  return std::string(name) + " " + std::to_string(p.col) + "," + std::to_string(p.line) + "\n";
}

// What State takes in beyond the lines, widths, cursor, saved cursor, wrap
// anchor, selection ends, pushed marks, view and events.
struct StateExtras {
  bool selectionAnchor = false;
  bool lineCount = false;
};

inline std::string State(const WriteHarness& h, StateExtras extras = {}) {
  const TermModel& m = h.m;
  std::string out = DumpLines(m);
  out += "widths";
  for (int i = 0; i < m.GetLineCount(); ++i)
    out += " " + std::to_string(m.History().CachedWidth(i));
  out += "\n";
  out += Pos("cursor", m.Cursor()) + Pos("saved", m.SavedCursor()) + Pos("anchor", m.WrapAnchor()) +
         Pos("sel start", m.Selection().Start()) + Pos("sel end", m.Selection().End());
  if (extras.selectionAnchor) out += Pos("sel anchor", m.Selection().Anchor());
  for (TermPos p : m.PositionStack()) out += Pos("pushed", p);
  out += "top " + std::to_string(m.TopLine()) + " painted " + std::to_string(m.PaintedTop()) +
         " split " + std::to_string(m.SplitTop()) + " view " + std::to_string(m.ViewTop());
  if (extras.lineCount) out += " count " + std::to_string(m.GetLineCount());
  out += "\n";
  for (const auto& e : h.events) out += e + "\n";
  return out;
}

inline std::uint64_t Digest(const std::string& s) {
  std::uint64_t d = 1469598103934665603ull;
  for (unsigned char c : s) d = (d ^ c) * 1099511628211ull;
  return d;
}

// Runs every case (`state` gives its State, `name` its name) and compares
// its digest with the pinned one at the same index.
template <typename Case, std::size_t N>
void ExpectPinnedStates(const std::vector<Case>& cases, const std::uint64_t (&digests)[N],
                        const std::function<std::string(const Case&)>& state,
                        const std::function<std::string(const Case&)>& name) {
  std::string table;
  bool differs = false;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    std::string s = state(cases[i]);
    std::uint64_t d = Digest(s);
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%016llxull,", static_cast<unsigned long long>(d));
    table += std::string("    ") + hex + "  // " + name(cases[i]) + "\n";
    std::uint64_t want = i < N ? digests[i] : 0;
    if (d != want) {
      differs = true;
      ADD_FAILURE() << name(cases[i]) << ": the state differs from the one pinned:\n" << s;
    }
  }
  if (differs) std::printf("digests now:\n%s", table.c_str());
}

}  // namespace tessel::test
