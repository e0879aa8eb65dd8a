#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "terminal/term_model.h"

namespace tessel::test {

// One fixture line built from runs of (text, attribute). The line end, when
// the line has one, is the last character of the last run.
inline LineBuffer Runs(std::initializer_list<std::pair<std::string, Attr>> runs) {
  LineBuffer b;
  for (const auto& [text, attr] : runs) {
    for (char c : text) b.Append(c, attr);
  }
  return b;
}

// Fills the main buffer directly (no interpreter): plain lines get the
// model's DefColor on every character.
inline void SetBuffer(TermModel& m, const std::vector<LineBuffer>& lines) {
  m.ClearBuffer();
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) m.StoreLine(i, lines[i]);
}

inline void SetBuffer(TermModel& m, std::initializer_list<std::string> lines) {
  std::vector<LineBuffer> buffers;
  for (const auto& text : lines) buffers.push_back(Runs({{text, m.DefColor()}}));
  SetBuffer(m, buffers);
}

inline std::vector<std::string> Texts(const TermModel& m) {
  std::vector<std::string> out;
  for (int i = 0; i < m.GetLineCount(); ++i) out.emplace_back(m.Line(i).Text());
  return out;
}

inline std::vector<Attr> Attrs(const TermModel& m, int line) {
  LineBuffer b;
  m.LoadLine(line, b);
  return b.attrs;
}

}  // namespace tessel::test
