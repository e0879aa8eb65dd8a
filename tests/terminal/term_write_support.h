/*
 * Runs a terminal model in a test and turns its lines, cursor, attribute and callbacks into one
 * text. Construction hooks the callbacks to a log, and the dump appends that log in arrival order.
 */
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/term_dump.h"
#include "terminal/term_model.h"

namespace tessel::test {

// A terminal as the session output uses it (insert mode off), 80 x 24 cells
// of 8 x 16 pixels, DefColor and TextAttr 7, with every event recorded.
struct WriteHarness {
  explicit WriteHarness(const std::function<void(TermModel&)>& setup = {}, int cols = 80,
                        int rows = 24) {
    m.SetDefColor(7);
    m.SetTextAttr(7);
    m.SetInsMode(false);
    m.UpdateFontMetrics(metrics);
    m.ResizeTerm(cols * 8, rows * 16);
    // The handlers capture this, so the harness must stay where it was built.
    m.OnNewLine = [this](std::string_view s, bool waitCR) {
      events.push_back("newline " + QuoteBytes(s) + " cr=" + (waitCR ? "1" : "0"));
    };
    m.OnSend = [this](std::string_view bytes) {
      std::string e = "send";
      for (unsigned char c : bytes) {
        // Exactly a space, two digits and the NUL; the unsigned loop variable keeps 0xff from
        // printing as ffffffff.
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02x", c);
        e += hex;
      }
      events.push_back(e);
    };
    m.OnBell = [this] { events.push_back("bell"); };
    if (setup) setup(m);
    // Events raised by setup's own writes are dropped.
    events.clear();
  }

  std::string Dump() const {
    std::string out = DumpLines(m);
    char tail[64];
    std::snprintf(tail, sizeof tail, "cursor %d,%d\ntextattr %04x\n", m.Cursor().col,
                  m.Cursor().line, m.TextAttr());
    out += tail;
    for (const auto& e : events) out += e + "\n";
    return out;
  }

  FixedMetrics metrics{8, 16};
  TermModel m;
  std::vector<std::string> events;
};

}  // namespace tessel::test
