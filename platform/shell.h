#pragma once

// Opening a web address with the desktop's own browser. Addresses may come
// from scripts and from the game's text, so only web and mail addresses are
// opened: http, https, ftp and mailto. The opener itself sits behind Shell so
// that tests (and machines without a desktop) put their own in its place.

#include <QUrl>
#include <optional>
#include <string_view>

namespace tessel {

// The address as it will be opened: parsed strictly, "http://" put in front
// of an address without a scheme; none for anything else than the four
// schemes, or for an address that does not parse.
std::optional<QUrl> WebAddress(std::string_view address);

class Shell {
 public:
  virtual ~Shell() = default;
  // Hands the address to the browser (or mail program); false when none
  // could be started.
  virtual bool OpenUrl(const QUrl& url) = 0;
};

}  // namespace tessel
