#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QRect>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <string>

#include "terminal/view/term_style.h"
#include "terminal/view/tterm.h"

namespace tessel::test {

// The face every pixel test draws with, named so that the fonts a machine
// happens to have besides it change nothing; glyphs without antialiasing, so
// that their pixels take the text colour.
inline QFont TestFont() {
  QFont f(QStringLiteral("DejaVu Sans Mono"));
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  f.setPointSize(10);
  f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

// A terminal of cols x rows cells in light grey on black (DefColor 7), drawn
// in TestFont, its size taken from the font it measured.
inline std::unique_ptr<TTerm> MakeTerm(int cols = 40, int rows = 12) {
  auto t = std::make_unique<TTerm>();
  t->setFont(TestFont());
  TermModel& m = t->Model();
  m.SetDefColor(7);
  m.SetTextAttr(7);
  t->resize(m.CharWidth() * cols + m.Margin(), m.LineHeight() * rows);
  t->show();  // a hidden window hears of its size only when shown
  EXPECT_TRUE(QTest::qWaitForWindowExposed(t.get()));
  return t;
}

inline QImage Shot(TTerm& t) {
  return t.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixel rectangle of a cell of the scrolling area (fixed pitch, no split).
inline QRect Cell(const TTerm& t, int col, int row) {
  const TermModel& m = t.Model();
  return {m.Margin() + col * m.CharWidth(), row * m.LineHeight(), m.CharWidth(), m.LineHeight()};
}

// Pixels of r within a small distance of colour c (each channel within 24),
// so that a rasteriser's rounding of a glyph's colour does not matter.
inline bool NearColor(QRgb p, const QColor& c) {
  constexpr int kTolerance = 24;
  return std::abs(qRed(p) - c.red()) <= kTolerance && std::abs(qGreen(p) - c.green()) <= kTolerance &&
         std::abs(qBlue(p) - c.blue()) <= kTolerance;
}

inline int CountColor(const QImage& img, const QRect& r, const QColor& c) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) n += NearColor(img.pixel(x, y), c);
  }
  return n;
}

inline int CountOther(const QImage& img, const QRect& r, const QColor& c) {
  return r.width() * r.height() - CountColor(img, r, c);
}

inline QColor Fg(TTerm& t, int index) {
  return TermColor(t.Model().FgPalette()[index]);
}
inline QColor Bg(TTerm& t, int index) {
  return TermColor(t.Model().BgPalette()[index]);
}

}  // namespace tessel::test
