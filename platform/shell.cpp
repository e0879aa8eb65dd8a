/*
 * Turns typed or received text into a URL that may be opened, first settling whether it has a
 * scheme, then parsing it and checking the scheme against a short list.
 */
#include "platform/shell.h"

#include <QString>

#include "platform/cp1252.h"

namespace tessel {

std::optional<QUrl> WebAddress(std::string_view address) {
  QString text = Cp1252ToQString(std::string(address)).trimmed();
  if (text.isEmpty()) return std::nullopt;
  // A scheme is letters, digits, "+", "-" and "." before the first ":".
  const int colon = text.indexOf(QLatin1Char(':'));
  bool hasScheme = colon > 0 && text.at(0).isLetter();
  for (int i = 0; hasScheme && i < colon; ++i) {
    const QChar c = text.at(i);
    hasScheme = c.isLetterOrNumber() || c == QLatin1Char('+') || c == QLatin1Char('-') ||
                c == QLatin1Char('.');
  }
  // "host:port/path" has no scheme either: what follows its colon is a port.
  if (hasScheme && colon + 1 < text.size() && text.at(colon + 1).isDigit() &&
      !text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
    hasScheme = false;
  if (!hasScheme) text.prepend(QLatin1String("http://"));
  QUrl url(text, QUrl::StrictMode);
  if (!url.isValid()) return std::nullopt;
  const QString scheme = url.scheme().toLower();
  // A mail address has no host, so its path is checked instead and it returns before the host
  // test.
  if (scheme == QLatin1String("mailto")) {
    if (url.path().isEmpty()) return std::nullopt;
    return url;
  }
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
      scheme != QLatin1String("ftp"))
    return std::nullopt;
  if (url.host().isEmpty()) return std::nullopt;
  return url;
}

}  // namespace tessel
