// Wrapping: where a line may be cut, and re-wrapping lines after they grew
// or shrank. One limit serves both the writer's wrap check and the re-wrap,
// so a line's layout does not depend on how it came about.

#include <algorithm>
#include <vector>

#include "terminal/term_writer.h"

namespace tessel {

namespace {

constexpr int kNoWrapColumns = 32000;

// Where to cut the rest of a line (from..textLen) that is too wide: before
// the last word whose start leaves a head that fits (the spaces before it
// stay with the head); when no word start does, after the last character
// that fits. headWidth[i] is the width of the line's first i characters.
// Every piece keeps at least one character, so wrapping always ends.
int CutPosition(const std::string& t, int from, int textLen, const std::vector<int>& headWidth,
                int avail) {
  auto first = headWidth.begin() + from;
  auto last = headWidth.begin() + textLen + 1;
  int fits =
      static_cast<int>(std::upper_bound(first, last, headWidth[from] + avail) - headWidth.begin()) -
      1;
  for (int p = std::min(fits, textLen - 1); p > from; --p) {
    auto u = static_cast<std::size_t>(p);
    if (t[u - 1] == ' ' && t[u] != ' ') return p;
  }
  return std::clamp(fits, from + 1, textLen - 1);
}

}  // namespace

int TermModel::WrapPixelLimit() const {
  if (wordWrap_ < 0) return clientWidth_ - 2 * margin_;
  return (wordWrap_ == 0 ? kNoWrapColumns : wordWrap_) * charWidth_;
}

int TermModel::WrapAvail(int indent) const {
  int limit = WrapPixelLimit();
  if (charWidth_ > 0 && indent > 0) {
    // An indent that would leave less than one column is reduced.
    indent = std::min(indent, std::max(0, (limit - charWidth_) / charWidth_));
  }
  return limit - indent * charWidth_;
}

void TermModel::WrapLines(int column, int fromLine) {
  int wrapCol = column < 0 ? cols_ : (column == 0 ? kNoWrapColumns : column);
  if (wrapCol == wrapCol_ && fromLine < 0) return;
  wrapCol_ = wrapCol;
  // Without a font nothing has a width, so nothing can be too wide.
  if (charWidth_ <= 0) return;
  // Scratch space kept between calls: the writer re-wraps one line every
  // time output passes the wrap column.
  thread_local LineBuffer b;
  thread_local LineBuffer piece;
  thread_local std::vector<int> headWidth;
  bool uniform = fixedPitch_ && charWidth_ == boldCharWidth_;
  int line = std::max(0, fromLine);
  while (line < GetLineCount()) {
    int avail = WrapAvail(IndentOf(line));
    // Joining: a line cut by wrapping takes words back from the next line
    // while they fit.
    while (Line(line).LineEnd() == kLineEndLF && line + 1 < GetLineCount()) {
      int width = LinePixelWidth(line);
      if (width >= avail) break;
      const TermLine& next = Line(line + 1);
      std::string_view text = next.Text().substr(0, static_cast<std::size_t>(next.TextLength()));
      std::size_t space = text.find(' ');
      std::string_view word = text.substr(0, space);
      int wordWidth = 0;
      for (std::size_t i = 0; i < word.size(); ++i) {
        wordWidth += CharPixelWidth(static_cast<unsigned char>(word[i]),
                                    next.AttrAt(static_cast<int>(i), defColor_));
      }
      if (width + wordWidth > avail) break;
      DeleteRange({Line(line).TextLength(), line}, {0, line + 1}, false);
    }
    // Cutting, as often as what is left of the line is too wide; the widths
    // are measured once for the whole line.
    if (LinePixelWidth(line) > avail) {
      LoadLine(line, b);
      int textLen = Line(line).TextLength();
      headWidth.assign(static_cast<std::size_t>(textLen) + 1, 0);
      for (int i = 0; i < textLen; ++i) {
        auto u = static_cast<std::size_t>(i);
        auto c = static_cast<unsigned char>(b.text[u]);
        int w = uniform ? (c < 32 ? 0 : charWidth_) : CharPixelWidth(c, b.attrs[u]);
        headWidth[u + 1] = headWidth[u] + w;
      }
      auto width = [&](int from, int to) {
        return headWidth[static_cast<std::size_t>(to)] - headWidth[static_cast<std::size_t>(from)];
      };
      int from = 0;
      int rowAvail = avail;
      while (textLen - from > 1 && width(from, textLen) > rowAvail) {
        int p = CutPosition(b.text, from, textLen, headWidth, rowAvail);
        piece.text.assign(b.text, static_cast<std::size_t>(from),
                          static_cast<std::size_t>(p - from));
        piece.attrs.assign(b.attrs.begin() + from, b.attrs.begin() + p);
        piece.Append(kLineEndLF, defColor_);
        int head = line;
        int next = TermWriter::InsertLineAfter(*this, head);
        if (head >= 0) {
          // Marks on the line count from the start of what was left of it.
          TermWriter::MoveMarksDown(*this, head, p - from, next);
          StoreLine(head, piece);
          main_.SetLineInfo(head, width(from, p));
        }
        from = p;
        line = next;
        rowAvail = WrapAvail(IndentOf(line));
      }
      if (from > 0) {
        // The last piece keeps the line's own line end, and may take words
        // from the next line in turn.
        piece.text.assign(b.text, static_cast<std::size_t>(from));
        piece.attrs.assign(b.attrs.begin() + from, b.attrs.end());
        StoreLine(line, piece);
        main_.SetLineInfo(line, width(from, textLen));
        continue;
      }
    }
    if (Line(line).LineEnd() != kLineEndLF && fromLine >= 0) break;
    ++line;
  }
  if (fromLine < 0) Repaint();
}

}  // namespace tessel
