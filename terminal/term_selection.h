#pragma once

#include <climits>

#include "terminal/term_types.h"

namespace tessel {

// The selection: where it began (the anchor) and its ordered ends, start <=
// end; a column of -1 in an end means no selection. Also the position of the
// last right-button press, which commands read as "the word clicked". All of
// them follow the text as lines come and go.
class TermSelection {
 public:
  TermPos Start() const { return start_; }
  TermPos End() const { return end_; }
  TermPos Anchor() const { return anchor_; }
  bool Has() const { return start_.col >= 0 && end_.col >= 0; }
  TermPos RightClick() const { return rightClick_; }
  void SetRightClick(TermPos p) { rightClick_ = p; }

  // A new selection beginning at p, nothing selected yet.
  void Begin(TermPos p);
  // From the anchor to p (in either order); p at the anchor selects nothing.
  // Nothing happens without an anchor.
  void ExtendTo(TermPos p);
  // Selects from..to with the anchor at from.
  void Select(TermPos from, TermPos to);
  // Nothing selected; the anchor and the start stay.
  void Clear() { end_.col = -1; }
  // No anchor and no ends.
  void Reset() { anchor_ = start_ = end_ = {-1, 0}; }
  // Whether any of the selection lies within lines first..first+rows-1.
  bool Within(int first, int rows) const;

  // ---- following the text
  // A main-buffer line was removed: the ends after it move up.
  void LineRemoved(int line);
  // The oldest line left while a line was added at `line`: the ends before
  // it move up; a selection that began on the oldest line is lost. Every
  // line of a full buffer comes here.
  void LineDropped(int line) {
    bool lost = false;
    auto up = [line, &lost](TermPos& p) {
      if (p.line < 0 || p.line >= line) return;  // the fixed rows do not scroll
      if (p.line == 0) {
        lost = true;
      } else {
        --p.line;
      }
    };
    up(start_);
    up(end_);
    if (lost) end_.col = -1;
  }
  // A line was inserted at `line`: the ends at or after it move down.
  void LineInserted(int line);
  // Applies f to each end that is set.
  template <typename F>
  void ForEachEnd(F f) {
    if (start_.col >= 0) f(start_);
    if (end_.col >= 0) f(end_);
  }
  // Applies f to the anchor and the right-click position when they are set.
  template <typename F>
  void ForEachMark(F f) {
    if (rightClick_.col >= 0) f(rightClick_);
    if (anchor_.col >= 0) f(anchor_);
  }

 private:
  TermPos start_{-1, 0};
  TermPos end_{-1, 0};
  TermPos anchor_{-1, 0};
  TermPos rightClick_{-1, 0};
};

}  // namespace tessel
