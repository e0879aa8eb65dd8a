// Wrapping: where a line may be cut, and re-wrapping lines after they grew
// or shrank. One limit serves both the writer's wrap check and the re-wrap,
// so a line's layout does not depend on how it came about.

#include <algorithm>
#include <climits>
#include <vector>

#include "terminal/byte_scan.h"
#include "terminal/term_model.h"

namespace tessel {

namespace {

constexpr int kNoWrapColumns = TermView::kNoWrapColumns;

// Where to cut the rest of a line (from..textLen) that is too wide: before
// the last word whose start leaves a head that fits (the spaces before it
// stay with the head); when no word start does, after the last character
// that fits. headWidth[i] is the width of the line's first i characters.
// Every piece keeps at least one character, so wrapping always ends.
// The same with the characters from..fits known to fit.
int CutAt(const std::string& t, int from, int textLen, int fits) {
  for (int p = std::min(fits, textLen - 1); p > from; --p) {
    auto u = static_cast<std::size_t>(p);
    if (t[u - 1] == ' ' && t[u] != ' ') return p;
  }
  return std::clamp(fits, from + 1, textLen - 1);
}

int CutPosition(const std::string& t, int from, int textLen, const std::vector<int>& headWidth,
                int avail) {
  auto first = headWidth.begin() + from;
  auto last = headWidth.begin() + textLen + 1;
  int fits =
      static_cast<int>(std::upper_bound(first, last, headWidth[from] + avail) - headWidth.begin()) -
      1;
  return CutAt(t, from, textLen, fits);
}

}  // namespace

int TermModel::WrapPixelLimit() const {
  return view_.WrapPixelLimit();
}

int TermModel::WrapAvail(int indent) const {
  return view_.WrapAvail(indent);
}

void TermModel::WrapLines(int column, int fromLine) {
  int cols = view_.Cols();
  int wrapCol = column < 0 ? cols : (column == 0 ? kNoWrapColumns : column);
  if (wrapCol == view_.WrapCol() && fromLine < 0) return;
  view_.SetWrapCol(wrapCol);
  // Without a font nothing has a width, so nothing can be too wide; nor in
  // a window without a single column (see WrapPixelLimit).
  int charWidth = view_.CharWidth();
  if (charWidth <= 0 || (column < 0 && cols <= 0)) return;
  // Scratch space kept between calls: the writer re-wraps one line every
  // time output passes the wrap column.
  thread_local LineBuffer b;
  thread_local LineBuffer more;
  thread_local LineBuffer piece;
  thread_local std::vector<int> headWidth;
  bool uniform = view_.UniformWidths();
  // The widths of the characters of `text` not measured yet (`widths` holds
  // the width of its first i characters), up to the first one that passes
  // `room`; `past` then becomes true.
  auto measureInto = [&](const LineBuffer& text, std::vector<int>& widths, bool& past, int room) {
    const auto done = widths.size() - 1;
    const auto n = text.text.size();
    if (done >= n || past) return;
    widths.resize(n + 1);
    int* w = widths.data();
    const auto* t = reinterpret_cast<const unsigned char*>(text.text.data());
    // Locals, not the captured references: the stores into the widths
    // could otherwise alias them and make the loop read them every time.
    const int limit = room;
    const int cw = charWidth;
    std::size_t i = done;
    int sum = w[i];
    bool beyond = false;
    if (uniform) {
      while (i < n && !beyond) {
        sum += t[i] < 32 ? 0 : cw;
        w[++i] = sum;
        beyond = sum > limit;
      }
    } else {
      while (i < n && !beyond) {
        sum += CharPixelWidth(t[i], text.attrs[i]);
        w[++i] = sum;
        beyond = sum > limit;
      }
    }
    past = beyond;
    widths.resize(i + 1);
  };
  int line = std::max(0, fromLine);
  // Whether a line holding the text b[from, to) of the line `line` and
  // ending with a wrap break, put after `line`, would be joined with the line
  // after it at once: wrapping it would find its cut past its text. That is
  // what the next round would find, over the same text (the rest and the
  // lines after `line` as long as they continue).
  thread_local LineBuffer probe;
  thread_local std::vector<int> probeWidth;
  auto restJoinsNext = [&](int from, int to) {
    const int room = WrapAvail(ContinuationIndent());
    probe.text.assign(b.text, static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    probe.attrs.assign(b.attrs.begin() + from, b.attrs.begin() + to);
    probeWidth.assign(1, 0);
    bool past = false;
    measureInto(probe, probeWidth, past, room);
    for (int k = line; !past && Line(k).LineEnd() == kLineEndLF && k + 1 < GetLineCount();) {
      const TermLine& next = Line(++k);
      next.LoadInto(more, defColor_);
      more.Resize(next.TextLength(), ' ', defColor_);
      probe.Insert(probe.Length(), more.text, more.attrs.data());
      measureInto(probe, probeWidth, past, room);
    }
    int measured = static_cast<int>(probeWidth.size()) - 1;
    int cut =
        !past || measured < 2 ? measured : CutPosition(probe.text, 0, measured, probeWidth, room);
    return cut > to - from;
  };
  while (line < GetLineCount()) {
    int avail = WrapAvail(IndentOf(line));
    // Each break goes where wrapping the logical line afresh from here would
    // put it, whatever widths the buffer was wrapped at before: the text is
    // gathered from this line on, over its wrap breaks, up to the first
    // character that does not fit (the word-start test looks at it) or the
    // end of the logical line.
    LoadLine(line, b);
    char end = Line(line).LineEnd();
    Attr endAttr = end ? b.attrs.back() : defColor_;
    int pieceEnd = end ? b.Length() - 1 : b.Length();
    b.Resize(pieceEnd, ' ', defColor_);
    headWidth.resize(1);
    headWidth[0] = 0;
    bool over = false;
    auto measure = [&] { measureInto(b, headWidth, over, avail); };
    measure();
    for (int k = line; !over && Line(k).LineEnd() == kLineEndLF && k + 1 < GetLineCount();) {
      const TermLine& next = Line(++k);
      next.LoadInto(more, defColor_);
      more.Resize(next.TextLength(), ' ', defColor_);
      b.Insert(b.Length(), more.text, more.attrs.data());
      measure();
    }
    int measured = static_cast<int>(headWidth.size()) - 1;
    int cut = !over || measured < 2 ? measured : CutPosition(b.text, 0, measured, headWidth, avail);

    if (cut > pieceEnd) {
      // Text comes back from the lines that continue this one.
      while (Line(line).TextLength() < cut && Line(line).LineEnd() == kLineEndLF &&
             line + 1 < GetLineCount()) {
        DeleteRange({Line(line).TextLength(), line}, {0, line + 1}, false);
      }
      if (Line(line).TextLength() > cut) {
        LoadLine(line, b);
        end = Line(line).LineEnd();
        endAttr = end ? b.attrs.back() : defColor_;
        pieceEnd = end ? b.Length() - 1 : b.Length();
      } else {
        pieceEnd = cut;  // all there is fits: no break to move
      }
    }
    if (cut < pieceEnd) {
      // The rest goes on to new continuation lines, the last of them with
      // this line's end. A rest still too wide for one line is cut again
      // right here, out of the same text, so a long line costs one pass over
      // its text however narrow the wrap.
      //
      // The cuts are found first, following where each new line will stand:
      // a line inserted into a full buffer drops the oldest one, and a piece
      // that comes to line 0 so has no line before it to continue (its room
      // is a first line's). Knowing the number of pieces tells which of them
      // leave the buffer again before the wrap ends; those are not built or
      // stored, only their lines come and go, so marks and the view move as
      // they would.
      thread_local std::vector<int> cuts;
      cuts.clear();
      cuts.push_back(cut);
      int lines = GetLineCount();
      const int maxLines = history_.MaxLines();
      // The line a piece after `here` goes to; `here` moves up when the
      // oldest line leaves (see InsertLineAfter).
      auto lineAfter = [&](int& here) {
        if (lines >= maxLines) return here--;
        ++lines;
        return here + 1;
      };
      // The rest of the line is measured at once: the cuts go through all of
      // it. A piece ends before the first character past its room, or at the
      // last word start before that (see CutAt).
      if (headWidth.size() < static_cast<std::size_t>(pieceEnd) + 1) {
        std::size_t i = headWidth.size() - 1;
        headWidth.resize(static_cast<std::size_t>(pieceEnd) + 1);
        int* w = headWidth.data();
        const auto* t = reinterpret_cast<const unsigned char*>(b.text.data());
        int sum = w[i];
        for (; i < static_cast<std::size_t>(pieceEnd); ++i) {
          sum += uniform ? (t[i] < 32 ? 0 : charWidth) : CharPixelWidth(t[i], b.attrs[i]);
          w[i + 1] = sum;
        }
      }
      const int* w = headWidth.data();
      const int firstAvail = WrapAvail(0);
      const int continuationAvail = WrapAvail(ContinuationIndent());
      int here = line;
      int next = lineAfter(here);
      int from = cut;
      bool tooWide = false;
      for (;;) {
        int limit = w[from] + (next > 0 ? continuationAvail : firstAvail);
        int m = from + 1;
        while (m <= pieceEnd && w[m] <= limit) ++m;
        tooWide = m <= pieceEnd;
        if (!tooWide) break;
        int to = m - from < 2 ? m : CutAt(b.text, from, m, m - 1);
        if (to >= pieceEnd) break;  // the last character stays: no piece is empty
        cuts.push_back(to);
        here = next;
        next = lineAfter(here);
        from = to;
      }
      // The pieces stand together at the end, the last one on line `next`:
      // the ones before the first that fits above it are gone.
      const int pieces = static_cast<int>(cuts.size()) + 1;
      const int leaving = std::max(0, pieces - 1 - next);

      auto storePiece = [&](int at, int from, int to) {
        piece.text.assign(b.text, static_cast<std::size_t>(from),
                          static_cast<std::size_t>(to - from));
        piece.attrs.assign(b.attrs.begin() + from, b.attrs.begin() + to);
        piece.Append(kLineEndLF, defColor_);
        StoreLine(at, piece);
        history_.SetCachedWidth(at, headWidth[static_cast<std::size_t>(to)] -
                                        headWidth[static_cast<std::size_t>(from)]);
      };
      // One break, the rest fitting the next line, and this line continuing
      // on the line after: when the next round would take text from that
      // line back onto the rest's line (the rest is shorter than the cut it
      // would find there), the rest goes straight to the start of that line.
      // The marks, the selection and the view move as the new line and the
      // join would move them, but no line is inserted and none removed: both
      // would move the lines on their shorter side, which for a long logical
      // line re-flowed piece by piece is the rest of it, every time.
      if (pieces == 2 && !tooWide && end == kLineEndLF && line + 1 < GetLineCount() &&
          GetLineCount() <= maxLines && (!MainFull() || line >= 1) &&
          restJoinsNext(cut, pieceEnd)) {
        int at = line + 1;  // where the rest's line would go
        if (MainFull()) {
          // Inserting the line would drop the oldest one; removing the
          // joined line leaves one line fewer.
          history_.Delete(0);
          ShiftMarks(at, false, false, true);
          --at;
        } else {
          view_.FollowAdded(GetLineCount() + 1, allowSplit_);
          selection_.LineInserted(at);
          ForEachMovingMark([at](TermPos& p) {
            if (p.line >= at && p.line < INT_MAX) ++p.line;
          });
        }
        MoveMarksDown(at - 1, cut, at);
        storePiece(at - 1, 0, cut);
        const int rest = pieceEnd - cut;
        JoinMarks({rest, at}, at + 1, 0);
        piece.text.assign(b.text, static_cast<std::size_t>(cut), static_cast<std::size_t>(rest));
        piece.attrs.assign(b.attrs.begin() + cut, b.attrs.begin() + pieceEnd);
        LoadLine(at, more);
        piece.Insert(piece.Length(), more.text, more.attrs.data());
        StoreLine(at, piece);
        view_.FollowRemoved(at + 1, GetLineCount(), allowSplit_, false);
        Repaint();
        line = at;
        continue;
      }
      // Breaks the line `at` after its first `length` characters: a new
      // line after it takes the marks from there on. Returns the new line;
      // `at` is -1 when it was the oldest line of a full buffer and left.
      auto breakAfter = [&](int& at, int length) {
        int next = InsertLineAfter(at);
        // A line that left keeps its marks where its text goes on.
        MoveMarksDown(at >= 0 ? at : next, length, next);
        return next;
      };
      // Pieces k..last-1 leave, each one breaking off after line h of a
      // full buffer, and the selection is where these breaks do not move it:
      // what the breaks do one by one, done at once. Each break drops the
      // oldest line and moves the marks on h up with it, to h - 1; the marks
      // there past the piece's length then go on to the new line h.
      auto selectionStays = [&](int h) {
        const TermSelection& s = selection_;
        auto stays = [&](TermPos e) {
          return e.line < 0 || e.line > h ||
                 (e.line == 0 && s.End().col < 0 && (h >= 2 || e.col < 0));
        };
        return stays(s.Start()) && stays(s.End());
      };
      auto skipLeaving = [&](int k, int last, int h) {
        const int n = last - k;
        auto lengthOf = [&](int j) {
          auto u = static_cast<std::size_t>(j);
          return j == k ? cuts[u] - from : cuts[u] - cuts[u - 1];
        };
        // The lines up to h leave before the wrap ends, so one break leaves
        // the lines that stay as all of them would.
        int at = h + 1;
        history_.Insert(at);
        // The view's lines move up with the text until they reach the top.
        for (int i = 0; i < std::min(n, h + 2); ++i) view_.FollowDropped(h + 1);
        auto cutsAt = [&](int j) { return cuts.begin() + j; };
        const int pieceStart = from;
        ForEachMovingMark([&](TermPos& p) {
          if (h <= 1 && p.line >= 0 && p.line <= h) {
            // Line 0 stays where it is, so a mark there is moved on by every
            // break it lies past, whatever it marked.
            int col = p.col;
            bool moved = false;
            int j = k;
            for (; j < last; ++j) {
              int length = lengthOf(j);
              moved = col >= length;
              if (!moved && col <= 0) break;  // no later break reaches it
              if (moved) col -= length;
            }
            p = {col, h == 1 && moved && j == last ? 1 : 0};
          } else if (p.line == h) {
            // On the text being cut: it goes with it up to the piece that
            // holds it, which then moves up one line with every later break.
            int q = pieceStart + p.col;
            int j = static_cast<int>(std::upper_bound(cutsAt(k), cutsAt(last), q) - cutsAt(0));
            if (j == last) {
              p = {q - cuts[static_cast<std::size_t>(last - 1)], h};
            } else {
              int start = j == k ? pieceStart : cuts[static_cast<std::size_t>(j - 1)];
              p = {q - start, std::max(0, h - 1 - (last - 1 - j))};
            }
          } else if (p.line > 0 && p.line < h) {
            p.line = std::max(0, p.line - n);
          }
        });
        if (h > 0) sink_->InvalidateLine(h - 1);
      };
      int invalidated = -1;
      next = line;
      from = 0;
      for (int k = 0; k + 1 < pieces; ++k) {
        here = next;
        if (k + 1 < leaving && MainFull() && selectionStays(here)) {
          skipLeaving(k, leaving, here);
          k = leaving - 1;
          from = cuts[static_cast<std::size_t>(k)];
          invalidated = here - 1;  // -1 for h = 0: nothing invalidated
          continue;                // `next` stays `here`
        }
        int to = cuts[static_cast<std::size_t>(k)];
        next = breakAfter(here, to - from);
        if (k >= leaving) {
          if (here >= 0) storePiece(here, from, to);
        } else if (here >= 0 && here != invalidated) {
          // The line is shown changed until it leaves too.
          sink_->InvalidateLine(here);
          invalidated = here;
        }
        from = to;
      }
      piece.text.assign(b.text, static_cast<std::size_t>(from),
                        static_cast<std::size_t>(pieceEnd - from));
      piece.attrs.assign(b.attrs.begin() + from, b.attrs.begin() + pieceEnd);
      if (end) piece.Append(end, endAttr);
      StoreLine(next, piece);
      // All of the last piece was measured unless it is too wide.
      if (!tooWide) {
        history_.SetCachedWidth(next, headWidth[static_cast<std::size_t>(pieceEnd)] -
                                          headWidth[static_cast<std::size_t>(from)]);
      }
      if (!tooWide && end != kLineEndLF) {
        // The last piece fits and takes no text from a line after it: going
        // round again would only measure it and find nothing to move.
        if (fromLine >= 0) break;
        line = next + 1;
        continue;
      }
      line = next;
      continue;
    }
    if (Line(line).LineEnd() != kLineEndLF && fromLine >= 0) break;
    ++line;
  }
  if (fromLine < 0) Repaint();
}

bool TermModel::BreakAppendedLine(int line, const LineBuffer& b, AppendedBreak& out) {
  // The conditions under which WrapLines, run on the stored line, would cut
  // it once, at a place and with widths that follow from the text alone:
  // every character one column wide, no line end, the line in the store and
  // its text not cut by the store.
  const int column = view_.WordWrap();
  const int cols = view_.Cols();
  const int cw = view_.CharWidth();
  const int n = b.Length();
  if (cw <= 0 || (column < 0 && cols <= 0) || !view_.UniformWidths()) return false;
  if (line < 0 || line >= GetLineCount() || n < 2 || n > kMaxLineLength) return false;
  if (b.text.back() == kLineEndCR || b.text.back() == kLineEndLF) return false;
  // Inserting the rest's line drops the oldest line from a full buffer;
  // when that is this very line, the general path takes it.
  if (line == 0 && MainFull()) return false;
  const auto* t = reinterpret_cast<const unsigned char*>(b.text.data());
  if (EndOfPrintable(t, 0, static_cast<std::size_t>(n)) != static_cast<std::size_t>(n))
    return false;
  // The first i characters are i * cw wide. WrapLines measures up to the
  // first character past the room (`measured`), and the characters before
  // it fit.
  const int avail = WrapAvail(IndentOf(line));
  const int measured = avail < 0 ? 1 : avail / cw + 1;
  if (measured > n) return false;  // it fits: nothing to break
  const int cut = measured < 2 ? measured : CutAt(b.text, 0, measured, measured - 1);
  if (cut >= n) return false;
  // The rest goes on a continuation line; it must fit there whole.
  if ((n - cut) * cw > WrapAvail(ContinuationIndent())) return false;

  const int wrapCol = column < 0 ? cols : (column == 0 ? kNoWrapColumns : column);
  view_.SetWrapCol(wrapCol);
  thread_local LineBuffer piece;
  // The head is stored before the rest's line goes in: a full buffer then
  // drops its oldest line after the head took the store's spare block, and
  // the dropped line's block is there for the rest.
  piece.text.assign(b.text, 0, static_cast<std::size_t>(cut));
  piece.attrs.assign(b.attrs.begin(), b.attrs.begin() + cut);
  piece.Append(kLineEndLF, defColor_);
  StoreLine(line, piece, cut * cw);
  int at = line;
  const int next = InsertLineAfter(at);
  if (at != line) sink_->InvalidateLine(at);  // the head moved up with the drop
  MoveMarksDown(at, cut, next);
  out = {next, cut, (n - cut) * cw};
  return true;
}

}  // namespace tessel
