#include "platform/shell.h"

#include <gtest/gtest.h>

namespace tessel {
namespace {

TEST(WebAddress, OnlyWebAndMailAddressesAreOpened) {
  const struct {
    const char* address;
    const char* opened;  // nullptr: refused
  } cases[] = {
      {"http://example.org", "http://example.org"},
      {"https://example.org/a?b=1", "https://example.org/a?b=1"},
      {"ftp://ftp.example.org/pub", "ftp://ftp.example.org/pub"},
      {"mailto:bob@example.org", "mailto:bob@example.org"},
      {"HTTP://Example.org", "http://example.org"},
      {"example.org", "http://example.org"},
      {"example.org:8080/x", "http://example.org:8080/x"},
      {"  www.example.org  ", "http://www.example.org"},
      {"file:///etc/passwd", nullptr},
      {"javascript:alert(1)", nullptr},
      {"x-scheme-handler:run", nullptr},
      {"smb://server/share", nullptr},
      {"", nullptr},
      {"http://", nullptr},
      {"mailto:", nullptr},
      {"http://exa mple.org", nullptr},
  };
  for (const auto& c : cases) {
    const std::optional<QUrl> url = WebAddress(c.address);
    if (!c.opened) {
      // The text after << is evaluated only when the check fails, so url is not dereferenced while
      // it is empty.
      EXPECT_FALSE(url.has_value()) << c.address << " -> " << url->toString().toStdString();
    } else {
      ASSERT_TRUE(url.has_value()) << c.address;
      EXPECT_EQ(url->toString().toStdString(), c.opened) << c.address;
    }
  }
}

}  // namespace
}  // namespace tessel
