#include "terminal/view/qt_term_metrics.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <algorithm>

#include "platform/cp1252.h"

namespace tessel {

QFont QtTermMetrics::RegularFace(const QFont& font) {
  QFont f(font);
  f.setBold(false);
  f.setUnderline(false);
  f.setKerning(false);
  return f;
}

QFont QtTermMetrics::BoldFace(const QFont& font) {
  QFont f = RegularFace(font);
  f.setBold(true);
  return f;
}

QtTermMetrics::QtTermMetrics(const QFont& font, QPaintDevice* device) {
  auto measure = [device](const QFont& f, std::array<int, 256>& table, int& average) {
    QFontMetrics fm = device ? QFontMetrics(f, device) : QFontMetrics(f);
    average = fm.averageCharWidth();
    for (int c = 0; c < 256; ++c) {
      table[c] = fm.horizontalAdvance(QChar(Cp1252ToUnicode(static_cast<unsigned char>(c))));
    }
    return fm;
  };
  // The bold face first: the font is left regular afterwards, whatever it was.
  measure(BoldFace(font), boldWidths_, boldAverage_);
  QFont regular = RegularFace(font);
  QFontMetrics fm = measure(regular, widths_, average_);
  lineHeight_ = fm.height() + std::max(0, fm.leading());
  ascent_ = fm.ascent();
  fixedPitch_ = QFontInfo(regular).fixedPitch();
  // A face whose average says nothing still needs a width to lay columns out.
  if (average_ <= 0) average_ = std::max(1, fm.horizontalAdvance(QLatin1Char('M')));
  if (boldAverage_ <= 0) boldAverage_ = average_;
}

}  // namespace tessel
