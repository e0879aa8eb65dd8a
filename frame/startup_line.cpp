/*
 * Sorts the first program argument into last session, character, file or host, testing in that
 * order; a second argument matters only as the port of a host given without a colon.
 */
#include "frame/startup_line.h"

#include "core/strings.h"

namespace tessel {

namespace {

int PortOf(const std::string& text) {
  const int port = StrToIntLooseOr(text, 0);
  // Text that is no number, 0 or 70000 all give 23.
  return port > 0 && port <= 65535 ? port : 23;
}

}  // namespace

StartupChoice ParseStartupLine(const std::vector<std::string>& args,
                               const std::function<bool(const std::string&)>& fileExists) {
  StartupChoice c;
  if (args.empty() || args[0].empty()) return c;
  const std::string& p = args[0];
  if (SameText(p, "-last")) {
    c.kind = StartupChoice::kLast;
    return c;
  }
  if (p.find('.') == std::string::npos && p.find(':') == std::string::npos) {
    c.kind = StartupChoice::kCharacter;
    c.text = p;
    return c;
  }
  // File names and host names both contain dots, so only an existing file wins over a host.
  if (p.find('.') != std::string::npos && fileExists(p)) {
    c.kind = StartupChoice::kFile;
    c.text = p;
    return c;
  }
  c.kind = StartupChoice::kHost;
  std::string address = p;
  if (address.find(':') == std::string::npos) {
    c.host = address;
    c.port = args.size() > 1 ? PortOf(args[1]) : 23;
    return c;
  }
  if (std::size_t slashes = address.find("//"); slashes != std::string::npos)
    address.erase(0, slashes + 2);
  const std::size_t colon = address.find(':');
  c.host = address.substr(0, colon);
  std::string portText = colon == std::string::npos ? std::string() : address.substr(colon + 1);
  if (std::size_t slash = portText.find('/'); slash != std::string::npos) portText.erase(slash);
  c.port = PortOf(portText);
  return c;
}

}  // namespace tessel
