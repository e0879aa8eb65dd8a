/*
 * Paints a terminal line as a series of runs. PaintRow walks the characters, gathers neighbours
 * with the same attribute and selection state, and hands each run to DrawRun with its pixel
 * positions; DrawRun fills the background and then places the glyphs one by one. Margin, runs and
 * remainder together cover the row up to the right edge, so no old pixels show through.
 */
#include "terminal/view/term_painter.h"

#include <QPainter>

#include "platform/cp1252.h"
#include "terminal/view/qt_term_metrics.h"

namespace tessel {

TermRowPainter::TermRowPainter(const TermModel& model, QPainter& painter, const QFont& font,
                               int ascent, int lineHeight, WidthFn width)
    : model_(model),
      p_(painter),
      ascent_(ascent),
      lineHeight_(lineHeight),
      width_(std::move(width)) {
  columnWidth = model.CharWidth();
  // Bit 0 of the index is bold and bit 1 underline, so 3 is both; FaceFor builds the same index.
  for (int i = 0; i < 4; ++i) {
    faces_[i] = (i & 1) ? QtTermMetrics::BoldFace(font) : QtTermMetrics::RegularFace(font);
    faces_[i].setUnderline((i & 2) != 0);
  }
}

const QFont& TermRowPainter::FaceFor(const CellStyle& st) {
  return faces_[(st.bold ? 1 : 0) | (st.underline ? 2 : 0)];
}

void TermRowPainter::FillBackground(const QRect& r) {
  p_.fillRect(r, TermColor(ControlBackground(style)));
}

void TermRowPainter::DrawRun(int x, int y, const std::vector<unsigned char>& chars,
                             const std::vector<int>& xs, int width, const CellStyle& st) {
  QRect rect(x, y, width, lineHeight_);
  std::uint32_t back = st.hasBack ? st.back : ControlBackground(style);
  p_.fillRect(rect, TermColor(back));
  QString text;
  text.reserve(static_cast<int>(chars.size()));
  for (unsigned char c : chars) text += QChar(Cp1252ToUnicode(c));
  // Recorded before the hidden test, so that a run painted while hidden can still be shown by the
  // next blink.
  if (st.blink && blinks) blinks->push_back({rect, text, xs, st});
  if (st.blink && blinkHidden) return;
  p_.setFont(FaceFor(st));
  p_.setPen(TermColor(st.fore));
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char(' ') && !st.underline) continue;  // an underline shows under spaces
    p_.drawText(QPoint(xs[static_cast<std::size_t>(i)], y + ascent_), QString(text[i]));
  }
}

TermRowPainter::Row TermRowPainter::PaintRow(int line, int y, int left, int right, int hOffset,
                                             int firstCol, int lastCol) {
  Row row;
  if (blinks) {
    // The runs recorded on this row are painted again (or gone).
    std::erase_if(*blinks, [y](const BlinkRun& r) { return r.rect.y() == y; });
  }
  const TermLine& t = model_.Line(line);
  // Scrolling sideways uses up the indent first: an indent of 4 with hOffset 3 leaves one column,
  // with hOffset 6 none.
  int indent = model_.IsContinuation(line) ? std::max(0, model_.WrapIndent() - hOffset) : 0;
  int x = left + indent * columnWidth;
  if (x > 0) FillBackground(QRect(0, y, x, lineHeight_));
  int textLeft = x;

  int len = t.Length();
  // lastCol is exclusive: 10 stops after column 9.
  int stop = lastCol < 0 ? len : std::min(lastCol, len);
  bool sel = showSelection && model_.HasSelection();
  TermPos selFrom = model_.SelStart(), selTo = model_.SelEnd();
  Attr hl = model_.HighlightAttr();

  std::vector<unsigned char> chars;
  std::vector<int> xs;
  Attr runAttr = 0;
  bool runHl = false;
  int runX = x;
  auto flush = [&] {
    if (chars.empty()) return;
    StyleOptions o = style;
    o.highlighted = runHl;
    DrawRun(runX, y, chars, xs, x - runX, ResolveStyle(runAttr, o));
    chars.clear();
    xs.clear();
  };
  for (int c = std::max(0, firstCol); c < stop; ++c) {
    unsigned char ch = static_cast<unsigned char>(t.At(c));
    if (ch < 32) continue;  // line ends and other controls take no room
    Attr own = t.AttrAt(c, model_.DefColor());
    Attr a = own;
    // The selection is half-open: the cell at selFrom is inside, the one at selTo is not.
    bool inSel = sel && !(TermPos{c, line} < selFrom) && TermPos{c, line} < selTo;
    // The highlight replaces the cell's attribute, but a bold cell stays bold.
    if (inSel) a = static_cast<Attr>((hl & 0x7F) | (a & kAttrBold));
    // The run ends here while x is still its right edge, since flush takes its width from x.
    if (!chars.empty() && (a != runAttr || inSel != runHl)) flush();
    if (chars.empty()) {
      runAttr = a;
      runHl = inSel;
      runX = x;
    }
    chars.push_back(ch);
    xs.push_back(x);
    x += width_(ch, own);  // the selection does not move text
    ++row.columns;
  }
  flush();
  if (x < right) FillBackground(QRect(x, y, right - x, lineHeight_));
  row.textWidth = x - textLeft;
  return row;
}

}  // namespace tessel
