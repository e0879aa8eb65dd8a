#pragma once

// A font as the settings and the INI files keep it (a name, a point size and
// style bits: 1 bold, 2 italic, 4 underline, 8 strike-out) turned into a Qt
// font.

#include <QFont>
#include <QString>
#include <string>

namespace tessel {

// The family, the size and the style bits, with the fixed-pitch hint.
QFont StyledFont(const QString& family, int pointSize, int style);
// The family of a font name, or the fixed-pitch family every installation
// has when this machine lacks it (the old default "Courier" among them) or
// the name is empty.
QString InstalledFamily(const std::string& name);

}  // namespace tessel
