#pragma once

#include <cstdint>

#include "core/colors.h"

namespace tessel {

// A position in a terminal: column and line. Lines 0.. are the main buffer,
// -200..-101 the fixed rows above a scroll region and -100..-1 the fixed rows
// below it. A column of -1 means "the end of the line" where an operation
// says so, and "not set" for the selection ends and the other optional marks.
struct TermPos {
  int col = 0;
  int line = 0;

  friend bool operator==(const TermPos&, const TermPos&) = default;
};

inline bool operator<(const TermPos& a, const TermPos& b) {
  return a.line != b.line ? a.line < b.line : a.col < b.col;
}

inline constexpr int kEndOfLine = -1;

// The last character of a stored line is its line end: CR closes a logical
// line, LF marks a break that wrapping made (the text continues on the next
// buffer line). The unfinished last line has neither.
inline constexpr char kLineEndCR = '\r';
inline constexpr char kLineEndLF = '\n';

// Lines never grow past this; longer ones are cut when they are stored.
inline constexpr int kMaxLineLength = 16384;

// The area stores' line numbering.
inline constexpr int kTopAreaFirst = -200;
inline constexpr int kBottomAreaFirst = -100;
inline constexpr int kAreaMaxLines = 100;

}  // namespace tessel
