/*
 * Turns a terminal's buffer into text and tests its positions and sizes against the limits,
 * without changing the model. DumpLines walks the line numbers upwards, from the negative ones of
 * the fixed areas into the main buffer, and has DumpLine append each line it keeps to one string.
 * CheckBounds works apart from these: it returns at the first rule broken, and an empty string
 * when none is.
 */
#include "terminal/term_dump.h"

#include <cstdio>

namespace tessel {

std::string QuoteBytes(std::string_view s) {
  std::string out = "\"";
  // Unsigned, so that bytes from 128 up give two hex digits; a signed char holding 0xe9 would be
  // sign-extended before it is formatted.
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 32 || c >= 127) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

namespace {

void DumpLine(const TermModel& m, const std::string& label, int l, std::string& out) {
  const TermLine& line = m.Line(l);
  char end = line.LineEnd();
  out += label + " " + QuoteBytes(line.Text().substr(0, line.TextLength())) + " " +
         (end == kLineEndCR   ? "CR"
          : end == kLineEndLF ? "LF"
                              : "-");
  int n = line.TextLength();
  // Each pass takes the longest run of equal attributes, stop included: the words 7, 7, 0x84 give
  // 0-1:0007 and 2-2:0084. A line without text gives no runs.
  for (int start = 0; start < n;) {
    Attr a = line.AttrAt(start, m.DefColor());
    int stop = start;
    while (stop + 1 < n && line.AttrAt(stop + 1, m.DefColor()) == a) ++stop;
    char run[32];
    std::snprintf(run, sizeof run, " %d-%d:%04x", start, stop, a);
    out += run;
    start = stop + 1;
  }
  out += '\n';
}

}  // namespace

std::string DumpLines(const TermModel& m) {
  std::string out;
  for (int l = kTopAreaFirst; l < m.GetLineCount(); ++l) {
    // Empty fixed rows are left out but keep their number, so T0 may be followed by T2; empty main
    // lines are still listed.
    if (l < 0 && m.Line(l).Empty()) continue;
    std::string label = l < kBottomAreaFirst ? "T" + std::to_string(l - kTopAreaFirst)
                        : l < 0              ? "B" + std::to_string(l - kBottomAreaFirst)
                                             : "L" + std::to_string(l);
    DumpLine(m, label, l, out);
  }
  return out;
}

std::string CheckBounds(const TermModel& m, bool allLines) {
  auto where = [](const char* what, TermPos p) {
    return std::string(what) + " at " + std::to_string(p.col) + "," + std::to_string(p.line);
  };
  int count = m.GetLineCount();
  if (count > m.MaxSize()) return "main buffer holds " + std::to_string(count) + " lines";
  for (int l = kTopAreaFirst; allLines && l < count; ++l) {
    int n = m.Line(l).Length();
    if (n > kMaxLineLength) return "line " + std::to_string(l) + " holds " + std::to_string(n);
  }
  // A position must address a line that exists or the one after the last,
  // in the main buffer or one of the two fixed areas.
  auto inside = [&](TermPos p) {
    // The column may equal the line limit: a position may stand just after the last character of a
    // full line.
    if (p.col < 0 || p.col > kMaxLineLength) return false;
    if (p.line >= 0) return p.line <= count;
    return p.line >= kTopAreaFirst &&
           (p.line < kTopAreaFirst + kAreaMaxLines || (p.line >= kBottomAreaFirst && p.line < 0));
  };
  if (!inside(m.Cursor())) return where("cursor", m.Cursor());
  if (!inside(m.WrapAnchor())) return where("wrap anchor", m.WrapAnchor());
  for (TermPos p : m.PositionStack()) {
    if (!inside(p)) return where("stacked position", p);
  }
  if (m.HasSelection() && (!inside(m.SelStart()) || !inside(m.SelEnd()))) {
    return where("selection", m.SelStart());
  }
  if (m.TopLine() < 0 || m.TopLine() > count) return "top line " + std::to_string(m.TopLine());
  if (m.TopRows() > kAreaMaxLines || m.BottomRows() > kAreaMaxLines || m.VisibleRows() < 0) {
    return "fixed rows " + std::to_string(m.TopRows()) + "/" + std::to_string(m.BottomRows());
  }
  return {};
}

}  // namespace tessel
