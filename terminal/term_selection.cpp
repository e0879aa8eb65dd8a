/*
 * Begin or Select sets the anchor, ExtendTo orders the ends around it, and the line callbacks
 * shift those ends as buffer lines come and go.
 */
#include "terminal/term_selection.h"

#include <algorithm>

namespace tessel {

void TermSelection::Begin(TermPos p) {
  anchor_ = start_ = p;
  end_ = {-1, p.line};
}

void TermSelection::ExtendTo(TermPos p) {
  if (anchor_.col < 0) return;
  if (p == anchor_) {
    start_ = anchor_;
    end_ = {-1, p.line};
  } else {
    start_ = std::min(p, anchor_);
    end_ = std::max(p, anchor_);
  }
}

void TermSelection::Select(TermPos from, TermPos to) {
  anchor_ = start_ = from;
  end_ = to;
}

bool TermSelection::Within(int first, int rows) const {
  return Has() && start_.line < first + rows && end_.line >= first;
}

void TermSelection::LineRemoved(int line) {
  for (TermPos* p : {&start_, &end_}) {
    if (p->line > line) --p->line;
  }
}

void TermSelection::LineInserted(int line) {
  for (TermPos* p : {&start_, &end_}) {
    // An end at INT_MAX stays put, as one more would overflow the int.
    if (p->line >= line && p->line < INT_MAX) ++p->line;
  }
}

}  // namespace tessel
