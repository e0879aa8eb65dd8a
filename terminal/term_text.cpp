// Text and attribute access, the selection and the search.

#include <algorithm>
#include <string>

#include "terminal/term_model.h"
#include "terminal/term_search.h"

namespace tessel {

namespace {

bool IsWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

void AppendNumber(std::string& out, int n) {
  if (n >= 0 && n < 100) {
    if (n >= 10) out += static_cast<char>('0' + n / 10);
    out += static_cast<char>('0' + n % 10);
    return;
  }
  out += std::to_string(n);
}

// The SGR codes written before a character of attribute `a` when the one
// before it had `prev`. Effects can only be switched off by a reset, so any
// change of them starts with 0; set effects are repeated every time.
void AppendSgr(std::string& out, Attr a, Attr prev, Attr defColor) {
  if (a != prev && a == defColor) {
    out += "\x1b[0m";
    return;
  }
  // The parameters go in after the introducer, which is taken back when
  // there are none.
  const std::size_t mark = out.size();
  out += "\x1b[";
  const std::size_t first = out.size();
  auto add = [&out, first](int n) {
    if (out.size() != first) out += ';';
    AppendNumber(out, n);
  };
  bool reset = ((a ^ prev) & kAttrEffects) != 0;
  if (reset) add(0);
  if (a & kAttrBold) add(1);
  if (a & kAttrUnderline) add(4);
  if (a & kAttrBlink) add(5);
  if (a & kAttrReverse) add(7);
  Attr base = reset ? defColor : prev;
  if ((a & kAttrForeMask) != (base & kAttrForeMask)) add(30 + PcToAnsi(a & kAttrForeMask));
  if ((a & kAttrBackMask) != (base & kAttrBackMask)) add(40 + PcToAnsi((a & kAttrBackMask) >> 4));
  if (out.size() == first)
    out.resize(mark);
  else
    out += 'm';
}

}  // namespace

std::string TermModel::GetRangeText(TermPos from, TermPos to, bool ansi) const {
  std::string out;
  AppendRangeText(out, from, to, ansi);
  return out;
}

void TermModel::AppendRangeText(std::string& out, TermPos from, TermPos to, bool ansi) const {
  int count = GetLineCount();
  if (from.line >= count) return;
  if (to.line >= count) to = {kEndOfLine, count - 1};
  if (from.line < kTopAreaFirst) from = {0, kTopAreaFirst};  // no line lies above the top area
  Attr prev = defColor_;
  for (int l = from.line; l <= to.line; ++l) {
    const TermLine& t = Line(l);
    int len = t.Length();
    char end = t.LineEnd();
    int start = l == from.line ? from.col : 0;
    if (start < 0) start = t.TextLength();
    int stop = len;
    if (l == to.line) stop = to.col < 0 ? t.TextLength() : std::min(to.col, len);
    if (!ansi) {
      // Plain text is the line's bytes; a CR line end becomes CR LF and a
      // wrap break nothing. Every new line goes this way, so no byte loop.
      bool takesEnd = end && stop == len;
      int textStop = takesEnd ? len - 1 : stop;
      if (start < textStop) {
        out.append(t.Text().substr(static_cast<std::size_t>(start),
                                   static_cast<std::size_t>(textStop - start)));
      }
      if (takesEnd && start < len && end == kLineEndCR) out += "\r\n";
      continue;
    }
    // A wrap break is not text; a CR line end is.
    const int textStop = end == kLineEndLF && stop == len ? len - 1 : stop;
    const std::string_view text = t.Text();
    const Attr* attrs = t.Attrs();
    int c = start;
    while (c < textStop) {
      const Attr a = attrs ? attrs[c] : defColor_;
      if (a != prev || (a & kAttrEffects) != 0) {
        AppendSgr(out, a, prev, defColor_);
        prev = a;
        out += text[static_cast<std::size_t>(c)];
        ++c;
        continue;
      }
      // Characters of the colour before them, without effects, need no
      // codes: the run goes in at once.
      int run = textStop;
      if (attrs) {
        run = c + 1;
        while (run < textStop && attrs[run] == a) ++run;
      }
      out.append(text.data() + c, static_cast<std::size_t>(run - c));
      c = run;
    }
  }
  if (ansi && prev != defColor_) out += "\x1b[0m";
}

void TermModel::GetLogicalLine(int line, TermPos& first, TermPos& last, bool byCR) {
  int count = GetLineCount();
  if (line < 0 || line >= count) line = std::max(0, count - 1);
  int f = line, l = line;
  if (byCR) LogicalBounds(line, f, l);
  first = {0, f};
  last = {Line(l).TextLength(), l};
  lastLogical_ = {first, last};
}

std::string TermModel::GetLogicalLineText(int line, bool ansi, bool whole) {
  std::string out;
  AppendLogicalLineText(out, line, ansi, whole);
  return out;
}

void TermModel::AppendLogicalLineText(std::string& out, int line, bool ansi, bool whole) {
  // A fixed row of a scroll region is a line of its own (-1, the bottom
  // area's last row, is taken as the last line).
  if (line < -1) {
    AppendRangeText(out, {0, line}, {kEndOfLine, line}, ansi);
    return;
  }
  int count = GetLineCount();
  if (count == 0 || line >= count) return;
  if (line < 0) line = count - 1;
  if (!ansi) {
    // A line that neither goes on from the one before nor on to the next is
    // a logical line of its own, the usual case for every new line: its
    // text up to the line end.
    const TermLine& t = Line(line);
    const char end = t.LineEnd();
    if (!whole || (end != kLineEndLF && (line == 0 || !history_.Continues(line - 1)))) {
      const int length = end ? t.Length() - 1 : t.Length();
      lastLogical_ = {{0, line}, {length, line}};
      out.append(t.Text().data(), static_cast<std::size_t>(length));
      return;
    }
    // A wrapped line: the text of each of its lines without its line end
    // (the wrap breaks and the final CR are not text).
    int first = line, last = line;
    LogicalBounds(line, first, last);
    for (int l = first; l <= last; ++l) {
      const TermLine& u = Line(l);
      out.append(u.Text().data(), static_cast<std::size_t>(u.TextLength()));
    }
    lastLogical_ = {{0, first}, {Line(last).TextLength(), last}};
    return;
  }
  TermPos first, last;
  GetLogicalLine(line, first, last, whole);
  AppendRangeText(out, first, last, ansi);
}

std::pair<TermPos, TermPos> TermModel::GetWordBounds(TermPos p) const {
  int count = GetLineCount();
  if (p.line < 0 || p.line >= count) p.line = std::max(0, count - 1);
  const TermLine& t = Line(p.line);
  std::string_view text = t.Text().substr(0, static_cast<std::size_t>(t.TextLength()));
  int n = static_cast<int>(text.size());
  int col = p.col < 0 ? n : std::min(p.col, n);
  int start = col, end = col;
  while (start > 0 && IsWordChar(text[start - 1])) --start;
  while (end < n && IsWordChar(text[end])) ++end;
  if (end == start) start = end = col;
  return {{start, p.line}, {end, p.line}};
}

std::string TermModel::GetWordAt(TermPos p) const {
  auto [from, to] = GetWordBounds(p);
  return std::string(Line(from.line).Text().substr(static_cast<std::size_t>(from.col),
                                                   static_cast<std::size_t>(to.col - from.col)));
}

std::string TermModel::GetLineText(TermPos p) const {
  const TermLine& t = Line(p.line);
  return std::string(t.Text().substr(0, static_cast<std::size_t>(t.TextLength())));
}

TermPos TermModel::WithinLogical(TermPos p) const {
  if (p.col < 0) return p;
  int count = GetLineCount();
  while (p.line >= 0 && p.line < count - 1) {
    const TermLine& t = Line(p.line);
    if (t.LineEnd() != kLineEndLF || p.col < t.TextLength()) break;
    p.col -= t.TextLength();
    ++p.line;
  }
  return p;
}

Attr TermModel::GetAttrAt(TermPos p, bool withinLogicalLine) const {
  if (withinLogicalLine) p = WithinLogical(p);
  const TermLine& t = Line(p.line);
  if (p.col < 0 || p.col >= t.Length()) return defColor_;
  return t.AttrAt(p.col, defColor_);
}

// ------------------------------------------------------------------ selection

int TermModel::LineLengthForSel(int line) const {
  return Line(line).TextLength() + 1;
}

void TermModel::StartSelection(TermPos p) {
  if (p.col < 0) p.col = LineLengthForSel(p.line);
  selection_.Begin(p);
  Repaint();
}

void TermModel::ExtendSelection(TermPos p) {
  if (selection_.Anchor().col < 0) return;
  if (p.col < 0) p.col = LineLengthForSel(p.line);
  selection_.ExtendTo(p);
  Repaint();
}

void TermModel::ClearSelection() {
  selection_.Clear();
  Repaint();
}

void TermModel::SelectAll() {
  int last = std::max(0, GetLineCount() - 1);
  selection_.Select({0, 0}, {Line(last).TextLength(), last});
  Repaint();
}

std::string TermModel::GetSelText() const {
  if (!HasSelection()) return std::string();
  std::string s = GetRangeText(selection_.Start(), selection_.End(), false);
  if (s.size() > 255) s.resize(255);
  return s;
}

}  // namespace tessel

namespace tessel {

std::optional<TermPos> TermModel::FindText(TermPos start, bool forward, std::string_view text,
                                           bool wholeWord, bool show) {
  std::optional<TermPos> hit = FindInHistory(history_, start, forward, text, wholeWord);
  if (!hit || !show) return hit;
  int count = GetLineCount();
  if (allowSplit_) {
    if (view_.SplitPos() == 0) SetSplitPos(-1);
    if (hit->line < view_.SplitTop() || hit->line >= view_.SplitTop() + view_.SplitRows()) {
      view_.SetSplitTop(std::max(0, std::min(hit->line, count - view_.SplitRows())));
    }
  } else if (hit->line < view_.TopLine() || hit->line >= view_.TopLine() + view_.VisibleRows()) {
    view_.SetTopLine(std::max(0, std::min(hit->line, count - view_.VisibleRows())));
    view_.SetPaintedTop(view_.TopLine());
  }
  Repaint();
  int n = static_cast<int>(std::min<std::size_t>(text.size(), 255));
  selection_.Select(*hit, {hit->col + n, hit->line});
  if (!readOnly_) screen_.SetCursor(*hit);
  sink_->CaretChanged();
  return hit;
}

}  // namespace tessel
