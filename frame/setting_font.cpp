/*
 * Turns a stored font name, size and style into what Qt needs, replacing a family that is not
 * installed.
 */
#include "frame/setting_font.h"

#include <QFontDatabase>

#include "platform/cp1252.h"

namespace tessel {

// The style bits add up: 5 is 1 + 4, so bold and underlined.
QFont StyledFont(const QString& family, int pointSize, int style) {
  QFont f(family);
  f.setStyleHint(QFont::TypeWriter);
  f.setPointSize(pointSize);
  f.setBold(style & 1);
  f.setItalic(style & 2);
  f.setUnderline(style & 4);
  f.setStrikeOut(style & 8);
  return f;
}

QString InstalledFamily(const std::string& name) {
  const QString family = Cp1252ToQString(name);
  if (family.isEmpty() || !QFontDatabase::hasFamily(family))
    return QStringLiteral("DejaVu Sans Mono");
  return family;
}

}  // namespace tessel
