// Wrapping: where a line may be cut, and re-wrapping lines after they grew
// or shrank. One limit serves both the writer's wrap check and the re-wrap,
// so a line's layout does not depend on how it came about.

#include <algorithm>
#include <vector>

#include "terminal/term_writer.h"

namespace tessel {

namespace {

constexpr int kNoWrapColumns = 32000;

// Where to cut a line that is too wide: before the last word whose start
// leaves a head that fits (the spaces before it stay with the head); when no
// word start does, at the last character that fits. Every line keeps at
// least one character, so wrapping always ends.
int CutPosition(const LineBuffer& b, int textLen, const std::vector<int>& headWidth, int avail) {
  const std::string& t = b.text;
  int p = textLen;
  while (p > 0) {
    while (p > 0 && t[static_cast<std::size_t>(p - 1)] == ' ') --p;
    while (p > 0 && t[static_cast<std::size_t>(p - 1)] != ' ') --p;
    if (p > 0 && headWidth[static_cast<std::size_t>(p)] <= avail) return p;
  }
  p = textLen - 1;
  while (p > 1 && headWidth[static_cast<std::size_t>(p)] > avail) --p;
  return std::max(1, p);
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
  LineBuffer b;
  std::vector<int> headWidth;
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
      LineBuffer nb;
      next.LoadInto(nb, defColor_);
      int wordWidth = TextPixelWidth(word, nb.attrs.data());
      if (width + wordWidth > avail) break;
      DeleteRange({Line(line).TextLength(), line}, {0, line + 1}, false);
    }
    // Cutting.
    if (LinePixelWidth(line) > avail) {
      LoadLine(line, b);
      int textLen = Line(line).TextLength();
      headWidth.assign(static_cast<std::size_t>(textLen) + 1, 0);
      for (int i = 0; i < textLen; ++i) {
        auto u = static_cast<std::size_t>(i);
        headWidth[u + 1] =
            headWidth[u] + CharPixelWidth(static_cast<unsigned char>(b.text[u]), b.attrs[u]);
      }
      int p = textLen > 1 ? CutPosition(b, textLen, headWidth, avail) : textLen;
      if (p > 0 && p < textLen) {
        LineBuffer tail;
        tail.text.assign(b.text, static_cast<std::size_t>(p));
        tail.attrs.assign(b.attrs.begin() + p, b.attrs.end());
        b.Resize(p, ' ', defColor_);
        b.Append(kLineEndLF, defColor_);
        int head = line;
        int next = TermWriter::InsertLineAfter(*this, head);
        if (head >= 0) {
          TermWriter::MoveMarksDown(*this, head, p, next);
          StoreLine(head, b);
        }
        StoreLine(next, tail);
        line = next;
        continue;
      }
    }
    if (Line(line).LineEnd() != kLineEndLF && fromLine >= 0) break;
    ++line;
  }
  if (fromLine < 0) Repaint();
}

}  // namespace tessel
