#include "frame/desktop_shell.h"

#include <QDesktopServices>

namespace tessel {

bool DesktopShell::OpenUrl(const QUrl& url) {
  // The address goes to the desktop's handler as one argument; no shell
  // sees it.
  return QDesktopServices::openUrl(url);
}

}  // namespace tessel
