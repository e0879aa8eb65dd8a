/*
 * Puts terminal text on the clipboard in two forms and reads it back as code-page bytes. Copying
 * stores the coloured bytes unchanged under their own format beside a Unicode text; pasting
 * prefers that format and otherwise converts the plain text.
 */
#include "terminal/view/term_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/cp1252.h"

namespace tessel {

void PutAnsiAndText(const std::string& ansi, const std::string& plain) {
  auto data = std::make_unique<QMimeData>();
  data->setData(QString::fromLatin1(kAnsiMimeType),
                QByteArray(ansi.data(), static_cast<qsizetype>(ansi.size())));
  std::string text;
  text.reserve(plain.size());
  for (std::size_t i = 0; i < plain.size(); ++i) {
    // Only a CR directly before an LF is dropped: "a\r\nb" becomes "a\nb", while a lone CR stays.
    if (plain[i] == '\r' && i + 1 < plain.size() && plain[i + 1] == '\n') continue;
    text += plain[i];
  }
  data->setText(Cp1252ToQString(text));
  // The clipboard takes ownership of the data, hence the release.
  QGuiApplication::clipboard()->setMimeData(data.release());
}

ClipboardText TakeClipboard() {
  ClipboardText out;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data) return out;
  QString ansi = QString::fromLatin1(kAnsiMimeType);
  if (data->hasFormat(ansi)) {
    QByteArray bytes = data->data(ansi);
    out.bytes.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // These bytes are handed on as stored; the line-end conversion below is for plain text.
    out.isAnsi = true;
    return out;
  }
  std::string text = QStringToCp1252(data->text());
  out.bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      // LF alone ends a line here; after a CR it is dropped.
      if (i == 0 || text[i - 1] != '\r') out.bytes += '\r';
      continue;
    }
    out.bytes += text[i];
  }
  return out;
}

}  // namespace tessel
