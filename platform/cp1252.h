#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace tessel {

// Engine text is Windows-1252 bytes; Qt wants Unicode. These are the only
// conversions between the two, used where text meets a widget, the painter or
// the clipboard.
//
// The five positions the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the C1 control of the same number and back, so every byte
// survives a round trip.

// The Unicode character of one byte.
char16_t Cp1252ToUnicode(unsigned char byte);
// The byte of one Unicode character, or -1 when the code page has none.
int UnicodeToCp1252(char32_t ch);

QString Cp1252ToQString(std::string_view bytes);
// Characters the code page cannot hold become '?' (a surrogate pair counts as
// one character).
std::string QStringToCp1252(const QString& text);

// The short forms view code uses, where text crosses to a widget and back at
// nearly every line.
inline QString Q(std::string_view bytes) {
  return Cp1252ToQString(bytes);
}
inline std::string S(const QString& text) {
  return QStringToCp1252(text);
}

}  // namespace tessel
