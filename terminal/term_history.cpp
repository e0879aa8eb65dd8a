/*
 * Resets cached widths and finds the run of wrapped lines around a line by walking outwards while
 * the line ends say the text continues.
 */
#include "terminal/term_history.h"

#include <algorithm>

namespace tessel {

TermHistory::TermHistory() : store_(true, 100, 1000) {}

void TermHistory::DropWidths() {
  for (int i = 0; i < Count(); ++i) store_.SetLineInfo(i, -1);
}

void TermHistory::LogicalBounds(int line, int& first, int& last) const {
  int count = Count();
  // With no lines this gives 0, neither loop runs, and both bounds are 0.
  if (line < 0 || line >= count) line = std::max(0, count - 1);
  first = last = line;
  while (first > 0 && Continues(first - 1)) --first;
  while (last < count - 1 && Continues(last)) ++last;
}

}  // namespace tessel
