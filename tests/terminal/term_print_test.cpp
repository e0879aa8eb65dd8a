/*
 * Prints terminal text to PDF files and compares three things: the report PrintRange returns, the
 * pages it announces to the progress object, and the pages found in the file. Pdf owns the printer
 * and its output folder and works out how many lines fit on a page, so the expected counts follow
 * the font and the resolution. The last test goes below PrintRange and draws a single row into an
 * image with TermRowPainter.
 */
#include "terminal/view/term_print.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <string>
#include <vector>

#include "terminal/view/qt_term_metrics.h"
#include "terminal/view/term_painter.h"
#include "terminal/view/tterm.h"
#include "tests/support/tempdir.h"
#include "tests/terminal/tterm_support.h"

namespace tessel {
namespace {

using test::MakeTerm;
using test::TempDir;

class RecordingProgress : public PrintProgress {
 public:
  int abortAt = 0;  // the page at which the user presses abort; 0 never
  std::vector<int> pages;
  void SetPage(int page) override { pages.push_back(page); }
  // Goes by the last page announced. With abortAt 2 it is false after page 1 and true from page 2;
  // before the first page the list is empty and back() must not be called.
  bool Aborted() const override { return abortAt > 0 && !pages.empty() && pages.back() >= abortAt; }
};

struct Pdf {
  // The order of the members matters: path is made from dir, and the printer is destroyed before
  // the folder that its file is in.
  TempDir dir;
  QString path = QString::fromStdString((dir.path() / "out.pdf").string());
  QPrinter printer{QPrinter::HighResolution};
  Pdf() {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
  }
  // Lines of the terminal's font that fit on one page below the header.
  int LinesPerPage(const TTerm& t) {
    // Measured for the printer and not the screen, as the line height depends on the device.
    QtTermMetrics pm(t.font(), &printer);
    int dpi = printer.logicalDpiY();
    // Set before the height is read, so that the height is that of the whole sheet. Half an inch
    // and three quarters of an inch are taken off it, and the division drops a line that would not
    // fit whole.
    printer.setFullPage(true);
    int usable = printer.height() - dpi / 2 - dpi * 3 / 4;
    return usable / pm.LineHeight();
  }
  int PagesInFile() const {
    QFile f(path);
    // -1 matches no page count, so a file that was not written fails the comparison.
    if (!f.open(QIODevice::ReadOnly)) return -1;
    QByteArray data = f.readAll();
    // The [^s] keeps the /Pages node, which only groups the pages, out of the count.
    return static_cast<int>(
        QString::fromLatin1(data).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
  }
};

TEST(PrintRange, PagesFollowTheLinesAndTheFileHasThem) {
  auto t = MakeTerm();
  TermModel& m = t->Model();
  m.SetPrintTitle("Main window (Bob of Somewhere)");
  Pdf pdf;
  int per = pdf.LinesPerPage(*t);
  ASSERT_GT(per, 10);
  // Two full pages and three lines more, which need a third page.
  int n = 2 * per + 3;
  for (int i = 0; i < n; ++i) m.Write("line " + std::to_string(i) + "\r");
  RecordingProgress progress;
  // Column -1 stands for the end of the line, so the last line is printed whole.
  PrintReport r = PrintRange(*t, {0, 0}, {-1, n - 1}, pdf.printer, &progress);
  EXPECT_EQ(r.status, PrintStatus::kPrinted);
  EXPECT_EQ(r.pages, 3);
  EXPECT_EQ(progress.pages, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(static_cast<int>(r.lines.size()), n);
  EXPECT_EQ(pdf.PagesInFile(), 3);

  // Exactly a page full needs no second page.
  Pdf again;
  RecordingProgress one;
  r = PrintRange(*t, {0, 0}, {-1, per - 1}, again.printer, &one);
  EXPECT_EQ(r.pages, 1);
  EXPECT_EQ(again.PagesInFile(), 1);
}

TEST(PrintRange, AbortStopsAtOnce) {
  auto t = MakeTerm();
  TermModel& m = t->Model();
  Pdf pdf;
  int n = 5 * pdf.LinesPerPage(*t);
  for (int i = 0; i < n; ++i) m.Write("x\r");
  RecordingProgress progress;
  progress.abortAt = 2;
  PrintReport r = PrintRange(*t, {0, 0}, {-1, n - 1}, pdf.printer, &progress);
  EXPECT_EQ(r.status, PrintStatus::kAborted);
  EXPECT_EQ(progress.pages, (std::vector<int>{1, 2}));
  // The page on which the abort came is counted, but pages 3 to 5 are never announced.
  EXPECT_EQ(r.pages, 2);
  EXPECT_LT(static_cast<int>(r.lines.size()), n);
}

TEST(PrintRange, TheScreenIncludesTheFixedRows) {
  auto t = MakeTerm(40, 24);
  TermModel& m = t->Model();
  for (int i = 0; i < 30; ++i) m.Write("old " + std::to_string(i) + "\r");
  // Rows 1-2 above and 21-24 below the region stay put.
  m.Write("\x1b[3;20r\x1b[1;1HTOP\x1b[24;1HBOT");
  ASSERT_EQ(m.TopRows(), 2);
  ASSERT_EQ(m.BottomRows(), 4);
  Pdf pdf;
  PrintReport r = PrintRange(*t, {0, -1}, {0, -1}, pdf.printer);
  ASSERT_EQ(r.status, PrintStatus::kPrinted);
  // Fixed rows have line numbers of their own, from -200 above the region and from -100 below it.
  // A region of rows 3 to 20 out of 24 leaves 2 above and 4 below, and the report lists them in
  // screen order.
  std::vector<int> want = {-200, -199};
  for (int i = 0; i < m.VisibleRows(); ++i) {
    // Screen rows past the end of the buffer have no line to report.
    if (m.TopLine() + i < m.GetLineCount()) want.push_back(m.TopLine() + i);
  }
  for (int line : {-100, -99, -98, -97}) want.push_back(line);
  EXPECT_EQ(r.lines, want);
  EXPECT_EQ(m.Line(-200).Text(), "TOP");
  EXPECT_EQ(m.Line(-97).Text(), "BOT");
}

TEST(PrintRange, APrinterThatCannotOpenFails) {
  auto t = MakeTerm();
  t->Model().Write("text\r");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QStringLiteral("/nonexistent-folder/out.pdf"));
  RecordingProgress progress;
  PrintReport r = PrintRange(*t, {0, 0}, {-1, 0}, printer, &progress);
  EXPECT_EQ(r.status, PrintStatus::kFailed);
  // The failure comes before any page is announced.
  EXPECT_TRUE(progress.pages.empty());
}

TEST(PrintRange, HeaderDate) {
  QDateTime when(QDate(2024, 3, 5), QTime(14, 7));
  // Day and hour have no leading zero, and the clock has 12 hours, so half past midnight reads
  // 12:30 am.
  EXPECT_EQ(PrintDateText(when), QStringLiteral("5-Mar-24 2:07 pm"));
  EXPECT_EQ(PrintDateText(QDateTime(QDate(2023, 12, 25), QTime(0, 30))),
            QStringLiteral("25-Dec-23 12:30 am"));
}

// The row painter that printing shares: a range that starts inside a line
// starts drawing at that column, at the left edge.
TEST(PrintRange, RowsStartAtTheirFirstColumnInPaperColours) {
  auto t = MakeTerm();
  TermModel& m = t->Model();
  m.Write("\x1b[44mab\x1b[0mcd\r");
  QImage img(200, 40, QImage::Format_RGB32);
  // Grey is neither a text nor a paper colour here, so a spot the painter leaves out shows up in
  // the counts.
  img.fill(Qt::gray);
  QPainter p(&img);
  TermRowPainter rows(m, p, t->font(), t->Metrics().Ascent(), m.LineHeight(),
                      [&m](unsigned char c, Attr a) { return m.CharPixelWidth(c, a); });
  rows.style.fgPalette = m.FgPalette();
  rows.style.bgPalette = m.BgPalette();
  rows.style.defColor = m.DefColor();
  rows.style.printing = true;
  rows.showSelection = false;
  TermRowPainter::Row r = rows.PaintRow(0, 0, 0, 200, 0, 1);
  p.end();
  // Four characters less the one skipped at the start.
  EXPECT_EQ(r.columns, 3);
  int cw = m.CharWidth(), lh = m.LineHeight();
  QColor blue = test::Bg(*t, 1);
  // Column 1 ("b", blue) comes first; "cd" in the default colour prints black
  // on white paper.
  EXPECT_GT(test::CountColor(img, QRect(0, 0, cw, lh), blue), 0);
  EXPECT_EQ(test::CountColor(img, QRect(cw, 0, cw, lh), blue), 0);
  EXPECT_GT(test::CountColor(img, QRect(cw, 0, cw, lh), Qt::black), 0);
  // The rest of the row behind the three columns must have been painted white up to the full width
  // of 200.
  EXPECT_EQ(test::CountOther(img, QRect(3 * cw, 0, 200 - 3 * cw, lh), Qt::white), 0);
}

}  // namespace
}  // namespace tessel
