// tessel-tool mudlist FILE [--format txt|db|doc]
// Reads a MUD list and prints one line per game:
//   name|host|port|address|type|web|description
// with the description's line ends written as "\n". The format follows the
// file's extension (".txt", ".db", ".doc") unless --format names it. The
// first line printed is the list's status text: "status|TEXT".

#include <cstdio>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/strings.h"
#include "dialogs/model/mud_list.h"
#include "tools/tessel_tool/registry.h"

namespace {

std::string Escaped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += "\\n";
      ++i;
    } else if (text[i] == '\\') {
      out += "\\\\";
    } else {
      out += text[i];
    }
  }
  return out;
}

int RunMudList(const std::vector<std::string>& args) {
  std::string file, format;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--format" && i + 1 < args.size())
      format = args[++i];
    else if (file.empty() && !args[i].starts_with("-"))
      file = args[i];
    else
      file.clear(), i = args.size();
  }
  if (file.empty()) {
    std::fprintf(stderr, "usage: tessel-tool mudlist FILE [--format txt|db|doc]\n");
    return 2;
  }
  if (format.empty()) {
    const std::string lower = tessel::LowerAscii(file);
    const std::size_t dot = lower.rfind('.');
    format = dot == std::string::npos ? "" : lower.substr(dot + 1);
  }
  tessel::MUDListKind kind;
  if (format == "txt")
    kind = tessel::MUDListKind::Text;
  else if (format == "db")
    kind = tessel::MUDListKind::Small;
  else if (format == "doc")
    kind = tessel::MUDListKind::Big;
  else {
    std::fprintf(stderr, "tessel-tool mudlist: unknown format \"%s\" (txt, db or doc)\n",
                 format.c_str());
    return 2;
  }
  std::optional<std::string> bytes = tessel::ReadWholeFile(file);
  if (!bytes) {
    std::fprintf(stderr, "Cannot open \"%s\".\n", file.c_str());
    return 1;
  }
  const tessel::MUDListContent content = tessel::ReadMUDListBytes(kind, *bytes);
  std::printf("status|%s\n", content.status.c_str());
  for (const tessel::MUDRec& m : content.muds)
    std::printf("%s|%s|%s|%s|%s|%s|%s\n", m.name.c_str(), m.host.c_str(), m.port.c_str(),
                m.address.c_str(), m.type.c_str(), m.web.c_str(), Escaped(m.description).c_str());
  return 0;
}

}  // namespace

TESSEL_SUBCOMMAND(mudlist, "mudlist",
                  "FILE [--format txt|db|doc]   MUD list -> one name|host|port|address|type|web|"
                  "description line per game",
                  RunMudList);
