/*
 * Converts text between Windows-1252 bytes and Unicode, one character at a time. Only 0x80-0x9F
 * needs the table, which is indexed in one direction and searched in the other, so the two
 * directions cannot drift apart.
 */
#include "platform/cp1252.h"

namespace tessel {

namespace {

// 0x80-0x9F; the rest of the code page equals Latin-1.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

}  // namespace

char16_t Cp1252ToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
  return byte;
}

// U+20AC is found at index 0 and gives 0x80, while U+0080 stands nowhere in the table and gives
// -1.
int UnicodeToCp1252(char32_t ch) {
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<int>(ch);
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == ch) return 0x80 + i;
  }
  return -1;
}

QString Cp1252ToQString(std::string_view bytes) {
  QString out;
  out.resize(static_cast<qsizetype>(bytes.size()));
  QChar* dst = out.data();
  for (unsigned char b : bytes) *dst++ = QChar(Cp1252ToUnicode(b));
  return out;
}

std::string QStringToCp1252(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    char16_t u = text.at(i).unicode();
    if (QChar::isHighSurrogate(u) && i + 1 < text.size() &&
        QChar::isLowSurrogate(text.at(i + 1).unicode())) {
      // Steps over the second half so the pair yields a single '?'. A lone surrogate goes on to
      // the lookup, finds nothing and becomes '?' as well.
      ++i;
      out += '?';
      continue;
    }
    int b = UnicodeToCp1252(u);
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

}  // namespace tessel
