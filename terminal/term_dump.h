#pragma once

#include <string>

#include "terminal/term_model.h"

namespace tessel {

// A stable text form of a terminal's buffer for tools and tests: one line
// per buffer line, fixed rows first (T0.. above a scroll region, B0..
// below), then the main buffer (L0..):
//   L0 "abc" CR 0-0:0007 1-1:0084 2-2:0007
// with the text quoted (\r \n \\ \" and \xHH for other bytes outside
// 32..126), the line end (CR, LF or -) and the attribute runs in hex.
std::string DumpLines(const TermModel& m);
std::string QuoteBytes(std::string_view s);

// What is wrong with a terminal's bounds, or empty: lines within the line
// limit, stores within their maxima, cursor and marks on real positions.
// Fuzzing and soak tests check it after every write; without allLines the
// length of every line is not looked at (cheap enough for every write of a
// fuzz input, with the full check at its end).
std::string CheckBounds(const TermModel& m, bool allLines = true);

}  // namespace tessel
