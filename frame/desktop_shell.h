#pragma once

// The desktop's opener of web and mail addresses.

#include "platform/shell.h"

namespace tessel {

class DesktopShell : public Shell {
 public:
  bool OpenUrl(const QUrl& url) override;
};

}  // namespace tessel
