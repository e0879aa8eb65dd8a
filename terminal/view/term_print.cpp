/*
 * Prints a range of buffer lines, or what the window shows, to a QPrinter. PrintRange first turns
 * the request into a list of lines with column bounds, then measures the font on the printer, sets
 * up the row painter and works down the list, starting a page with its header when the next line
 * would not fit. The abort flag is polled after each line, and the report is filled along the way.
 */
#include "terminal/view/term_print.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "platform/cp1252.h"
#include "terminal/view/qt_term_metrics.h"
#include "terminal/view/term_painter.h"
#include "terminal/view/tterm.h"

namespace tessel {

namespace {

// Has the value of kEffectBold, at which ResolveStyle picks the bold face. The two must agree, or
// text would be measured in one face and drawn in the other.
constexpr int kBoldFaceEffect = 3;

// The widths of the printer's face, by the same rules the screen uses: the
// bold face for any attribute bit drawn bold, nothing for control bytes.
int PrintedWidth(const QtTermMetrics& pm, const std::array<int, 4>& effects, unsigned char c,
                 Attr a) {
  if (c < 32) return 0;
  static constexpr Attr kBits[4] = {kAttrBold, kAttrUnderline, kAttrBlink, kAttrReverse};
  bool bold = false;
  for (int i = 0; i < 4; ++i) {
    if ((a & kBits[i]) && effects[static_cast<std::size_t>(i)] == kBoldFaceEffect) bold = true;
  }
  // One width for all characters keeps columns aligned even where a glyph's own advance differs.
  if (pm.FixedPitch()) return pm.AverageWidth(bold);
  return pm.CharWidth(c, bold);
}

// The sheet in printer dots. Half an inch is kept free at the left, right and bottom, and the text
// starts three quarters of an inch down, below the header. At 600 dpi left() is 300 and textTop()
// 450.
struct Page {
  int dpiX = 0;
  int dpiY = 0;
  int width = 0;
  int height = 0;
  int left() const { return dpiX / 2; }
  int right() const { return width - dpiX / 2; }
  int bottom() const { return height - dpiY / 2; }
  int textTop() const { return dpiY * 3 / 4; }
};

void PrintHeader(QPainter& p, QPrinter& printer, const Page& pg, const TTerm& term, int page,
                 const QDateTime& when) {
  const TermModel& m = term.Model();
  p.setBrush(Qt::white);
  p.setPen(Qt::black);
  int top = pg.dpiY / 10;
  if (!term.PrintLogo().isNull()) {
    // Two fifths of an inch: at 600 dpi 240 dots, so the logo reaches from 60 to 300 and ends
    // above the text at 450.
    int side = pg.dpiX * 2 / 5;
    p.drawImage(QRect(pg.left(), top, side, side), term.PrintLogo());
  }
  QFont big(QStringLiteral("Sans Serif"), 12);
  QFont small(QStringLiteral("Sans Serif"), 10);
  QFontMetrics bigM(big, &printer), smallM(small, &printer);
  // The height of a line of the title's face, as the text height of "X".
  int rule = top + bigM.height() + pg.dpiY / 11;
  // The small texts stand on the rule, so that they clear the title above.
  int baseline = rule - std::max(1, pg.dpiY / 100);
  p.setFont(small);
  p.drawText(QPoint(pg.left(), baseline), PrintDateText(when));
  QString pageText = QStringLiteral("Page ") + QString::number(page);
  p.drawText(QPoint(pg.right() - smallM.horizontalAdvance(pageText), baseline), pageText);
  QString subtitle = Cp1252ToQString(m.PrintSubtitle());
  int centre = (pg.left() + pg.right()) / 2;
  p.drawText(QPoint(centre - smallM.horizontalAdvance(subtitle) / 2, baseline), subtitle);
  p.setFont(big);
  QString title = Cp1252ToQString(m.PrintTitle());
  p.drawText(QPoint(centre - bigM.horizontalAdvance(title) / 2, top + bigM.ascent()), title);
  p.drawLine(pg.left(), rule, pg.right(), rule);
}

}  // namespace

QString PrintDateText(const QDateTime& when) {
  // The C locale keeps the month names English whatever the user's language is.
  return QLocale::c().toString(when, QStringLiteral("d-MMM-yy h:mm ap"));
}

PrintReport PrintRange(const TTerm& term, TermPos from, TermPos to, QPrinter& printer,
                       PrintProgress* progress, const QDateTime& when) {
  const TermModel& m = term.Model();
  PrintReport report;

  // The lines, with the columns that bound each.
  struct Item {
    // `last` is exclusive, and -1 stands for the end of the line, as PaintRow takes it.
    int line, first, last;
  };
  std::vector<Item> items;
  if (from.line < 0) {
    for (int r = 0; r < m.TopRows(); ++r) items.push_back({kTopAreaFirst + r, 0, -1});
    for (int r = 0; r < m.VisibleRows(); ++r) {
      int line = m.TopLine() + r;
      // The window can be taller than the buffer; rows past the last line are left out.
      if (line < m.GetLineCount()) items.push_back({line, 0, -1});
    }
    for (int r = 0; r < m.BottomRows(); ++r) items.push_back({kBottomAreaFirst + r, 0, -1});
  } else {
    int last = std::min(to.line, m.GetLineCount() - 1);
    for (int line = from.line; line <= last; ++line) {
      items.push_back(
          {line, line == from.line ? std::max(0, from.col) : 0, line == to.line ? to.col : -1});
    }
  }

  printer.setFullPage(true);  // the margins are ours
  QPainter p;
  if (!p.begin(&printer)) {
    report.status = PrintStatus::kFailed;
    return report;
  }
  Page pg;
  // Read after setFullPage, so that width and height are those of the whole sheet.
  pg.dpiX = printer.logicalDpiX();
  pg.dpiY = printer.logicalDpiY();
  pg.width = printer.width();
  pg.height = printer.height();

  QtTermMetrics pm(term.font(), &printer);
  int lh = std::max(1, pm.LineHeight());
  std::array<int, 4> effects = m.Effects();
  // The width function holds pm by reference, so pm has to outlive the painter.
  TermRowPainter rows(m, p, term.font(), pm.Ascent(), lh, [&pm, effects](unsigned char c, Attr a) {
    return PrintedWidth(pm, effects, c, a);
  });
  rows.columnWidth = pm.AverageWidth(false);
  rows.showSelection = false;
  rows.style.effects = effects;
  rows.style.fgPalette = const_cast<TermModel&>(m).FgPalette();
  rows.style.bgPalette = const_cast<TermModel&>(m).BgPalette();
  rows.style.defColor = m.DefColor();
  rows.style.enableBackground = m.EnableBackground();
  rows.style.lockBackground = m.LockBackground();
  rows.style.printing = true;
  rows.style.monochrome = term.MonochromePrint();

  int page = 1;
  // The first page and its header are made even for an empty list, so a job that got this far
  // counts at least one page.
  report.pages = 1;
  if (progress) progress->SetPage(page);
  PrintHeader(p, printer, pg, term, page, when);
  int y = pg.textTop();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    // The offset is 0 because paper ignores how far the window is scrolled sideways.
    rows.PaintRow(it.line, y, pg.left(), pg.right(), 0, it.first, it.last);
    report.lines.push_back(it.line);
    y += lh;
    // Let the abort button be pressed between lines.
    QCoreApplication::processEvents();
    if (progress && progress->Aborted()) {
      // Comes before ending the painter, which would otherwise complete the job.
      printer.abort();
      if (p.isActive()) p.end();
      report.status = PrintStatus::kAborted;
      return report;
    }
    // A page holds at least one line, however large the font.
    if (i + 1 < items.size() && y + lh > pg.bottom()) {
      printer.newPage();
      ++page;
      report.pages = page;
      PrintHeader(p, printer, pg, term, page, when);
      if (progress) progress->SetPage(page);
      y = pg.textTop();
    }
  }
  p.end();
  return report;
}

}  // namespace tessel
