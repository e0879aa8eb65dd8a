// Searching the buffer for a text.

#include <algorithm>
#include <string>

#include "core/strings.h"
#include "terminal/term_model.h"

namespace tessel {

namespace {

// Only the ASCII letters count: a digit, an underscore or a byte above 127 before a match does not
// stop a whole-word search.
bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

// Both directions test the start position itself first, so a search begun at the last hit finds
// that hit again; the caller steps on before repeating.
std::optional<TermPos> TermModel::FindText(TermPos start, bool forward, std::string_view text,
                                           bool wholeWord, bool show) {
  // Upper-cased once here, so matchesAt only has to convert the line's bytes.
  std::string needle(text.substr(0, 255));
  for (char& c : needle) c = UpperChar(c);
  int count = GetLineCount();
  if (needle.empty() || count == 0) return std::nullopt;
  int n = static_cast<int>(needle.size());

  TermPos p = start;
  if (p.line < 0) p = forward ? TermPos{0, 0} : TermPos{kEndOfLine, count - 1};
  if (p.line >= count) {
    if (forward) return std::nullopt;
    p = {kEndOfLine, count - 1};
  }
  // Needs p.line already in range. Any column outside the text becomes the text's end.
  if (p.col < 0 || p.col > Line(p.line).TextLength()) p.col = Line(p.line).TextLength();

  auto matchesAt = [&](std::string_view line, int col) {
    if (col + n > static_cast<int>(line.size())) return false;  // a hit stays in one line
    for (int i = 0; i < n; ++i) {
      if (UpperChar(line[col + i]) != needle[i]) return false;
    }
    return !(wholeWord && col > 0 && IsLetter(line[col - 1]));
  };

  std::optional<TermPos> hit;
  while (p.line >= 0 && p.line < count) {
    const TermLine& t = Line(p.line);
    // The line end is cut off, so the needle cannot match it.
    std::string_view line = t.Text().substr(0, static_cast<std::size_t>(t.TextLength()));
    int len = static_cast<int>(line.size());
    if (forward) {
      for (int c = std::max(0, p.col); c + n <= len; ++c) {
        if (matchesAt(line, c)) {
          hit = TermPos{c, p.line};
          break;
        }
      }
      if (hit) break;
      p = {0, p.line + 1};
    } else {
      // The last column where the needle fits: 3 characters in a line of 10 start at 7 at most. A
      // shorter line gives a negative column and is skipped.
      for (int c = std::min(p.col, len - n); c >= 0; --c) {
        if (matchesAt(line, c)) {
          hit = TermPos{c, p.line};
          break;
        }
      }
      if (hit) break;
      if (p.line == 0) break;
      p = {Line(p.line - 1).TextLength(), p.line - 1};
    }
  }
  if (!hit || !show) return hit;

  if (allowSplit_) {
    if (splitPos_ == 0) SetSplitPos(-1);
    if (hit->line < splitTop_ || hit->line >= splitTop_ + splitRows_) {
      splitTop_ = std::max(0, std::min(hit->line, count - splitRows_));
    }
  } else if (hit->line < topLine_ || hit->line >= topLine_ + visibleRows_) {
    topLine_ = std::max(0, std::min(hit->line, count - visibleRows_));
    paintedTop_ = topLine_;
  }
  Repaint();
  selAnchor_ = selStart_ = *hit;
  // The end is exclusive: 3 characters found at column 5 select 5 to 8.
  selEnd_ = {hit->col + n, hit->line};
  if (!readOnly_) cursor_ = *hit;
  sink_->CaretChanged();
  return hit;
}

}  // namespace tessel
