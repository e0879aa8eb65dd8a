// Range edits: deleting a range (joining lines) and recolouring a range.

#include <algorithm>
#include <climits>

#include "terminal/term_model.h"

namespace tessel {

void TermModel::RemoveLine(int line) {
  if (screen_.StoreIndex(line) >= screen_.StoreCount(line)) return;
  if (line < 0) {
    screen_.DeleteAreaLine(line);
    return;
  }
  history_.Delete(line);
  // Only the view follows here: the other marks were mapped by the caller.
  view_.FollowRemoved(line, GetLineCount(), allowSplit_, false);
}

void TermModel::JoinMarks(TermPos from, int tailLine, int tailCol) {
  // Marks before the range stay, marks inside it collapse onto its start,
  // marks after it follow their text.
  int linesGone = tailLine - from.line;
  auto map = [&](TermPos& p) {
    if (p.line < from.line || p.col < 0) return;
    if (p.line == from.line && p.col <= from.col) return;
    if (p.line < tailLine || (p.line == tailLine && p.col < tailCol)) {
      if (p.line >= from.line) p = {from.col, from.line};
    } else if (p.line == tailLine) {
      // The joined line keeps at most a line's length: so do its marks.
      long long col = static_cast<long long>(p.col) - tailCol + from.col;
      p = {static_cast<int>(std::min<long long>(col, kMaxLineLength)), from.line};
    } else {
      p.line -= linesGone;
    }
  };
  selection_.ForEachEnd(map);
  ForEachMovingMark(map);
}

void TermModel::DeleteRange(TermPos from, TermPos to, bool withinLogicalLine) {
  if (withinLogicalLine) {
    from = WithinLogical(from);
    to = WithinLogical(to);
  }
  int index = screen_.StoreIndex(from.line);
  int storeCount = screen_.StoreCount(from.line);
  if (index >= storeCount) return;
  // A range stays in one area.
  bool sameStore = from.line >= 0                     ? to.line >= 0
                   : TermScreen::InTopArea(from.line) ? TermScreen::InTopArea(to.line)
                                                      : TermScreen::InBottomArea(to.line);
  if (!sameStore) return;
  int lastLine = from.line + (storeCount - 1 - index);
  if (to.line > lastLine) to = {kEndOfLine, lastLine};

  // A start past a line end is the start of the next line; the line end
  // itself is not part of the range then.
  if (from.col >= Line(from.line).Length() && Line(from.line).LineEnd() && from.line < lastLine) {
    from = {0, from.line + 1};
  }
  const TermLine& first = Line(from.line);
  const TermLine& last = Line(to.line);
  from.col = std::clamp(from.col < 0 ? first.TextLength() : from.col, 0, first.Length());
  to.col = to.col < 0 ? last.TextLength() : std::min(to.col, last.Length());
  if (!(from < to)) return;

  // What is left is the head of the first line and the tail of the last one.
  // When the range took the last line's line end, that line joins the next,
  // so the whole next line becomes the tail.
  int tailLine = to.line;
  int tailCol = to.col;
  if (to.col == last.Length() && last.LineEnd() && to.line < lastLine) {
    tailLine = to.line + 1;
    tailCol = 0;
  }
  LineBuffer head, tail;
  LoadLine(from.line, head);
  head.Resize(from.col, ' ', defColor_);
  LoadLine(tailLine, tail);
  tail.Erase(0, std::min(tailCol, tail.Length()));
  head.Insert(head.Length(), tail.text, tail.attrs.data());

  int linesGone = tailLine - from.line;
  if (from.line >= 0) JoinMarks(from, tailLine, tailCol);

  StoreLine(from.line, head);
  for (int l = tailLine; l > from.line; --l) RemoveLine(l);
  // A line left empty goes too, unless it is the last one of the buffer.
  if (head.Length() == 0 && from.line < lastLine - linesGone) {
    RemoveLine(from.line);
    if (from.line >= 0) {
      selection_.LineRemoved(from.line);
      ForEachMovingMark([&](TermPos& p) {
        if (p.line > from.line) --p.line;
      });
    }
  }
  Repaint();
}

void TermModel::SetRangeAttr(TermPos from, TermPos to, Attr attr, std::uint16_t flags) {
  int count = GetLineCount();
  if (from.line >= 0 && from.line >= count) return;
  if (from.line < kTopAreaFirst) from = {0, kTopAreaFirst};  // no line lies above the top area
  if (from.col < 0) from.col = Line(from.line).TextLength();
  from = WithinLogical(from);
  if (to.line >= 0 && to.line >= count) to = {kEndOfLine, count - 1};
  if (to.col >= 0) to = WithinLogical(to);
  // The attribute word has no bits above reverse; keep flag bits out of it.
  attr &= kAttrForeMask | kAttrBackMask | kAttrEffects;
  LineBuffer b;
  for (int l = from.line; l <= to.line; ++l) {
    const TermLine& t = Line(l);
    int textLen = t.TextLength();
    int start = l == from.line ? from.col : 0;
    int stop = l == to.line && to.col >= 0 ? std::min(to.col, textLen) : textLen;
    if (start >= stop) continue;
    LoadLine(l, b);
    for (int c = start; c < stop; ++c) {
      Attr& a = b.attrs[static_cast<std::size_t>(c)];
      if (flags & kColorComplete) {
        a = attr;
        continue;
      }
      if (flags & kColorFore) a = static_cast<Attr>((a & ~kAttrForeMask) | (attr & kAttrForeMask));
      if (flags & kColorBack) a = static_cast<Attr>((a & ~kAttrBackMask) | (attr & kAttrBackMask));
      a ^= attr & kAttrEffects;
    }
    StoreLine(l, b);
  }
}

}  // namespace tessel
