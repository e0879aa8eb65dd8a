// A readable listing of a character database, for checking files from the
// shell and comparing databases in tests. The format is stable.

#include <charconv>
#include <cstdio>

#include "core/chardb.h"

namespace tessel {

namespace {

// A text in double quotes; quotes, backslashes and bytes outside printable
// ASCII are escaped, so every line stays one line and shows every byte.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u >= 0x7F) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", u);
      out += hex;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The shortest text that reads back as the same value.
std::string Real(double value) {
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string Stamp(const CharDbStampValues& stamp) {
  std::string out;
  char hex[8];
  for (std::uint8_t b : stamp.Value) {
    std::snprintf(hex, sizeof hex, "%02x", b);
    out += hex;
  }
  std::snprintf(hex, sizeof hex, ",%02x", stamp.Byte);
  out += hex;
  std::snprintf(hex, sizeof hex, ",%04x", stamp.Word);
  return out + hex;
}

}  // namespace

std::string CharDbDump(const CharDbContent& content, bool showPasswords) {
  std::string out;
  auto line = [&out](const std::string& name, const std::string& value) {
    out += name + "=" + value + "\n";
  };
  line("Version", content.Version == 0 ? "fixed-record" : std::to_string(content.Version));
  line("Stamp", Stamp(content.Stamp));
  line("Count", std::to_string(content.Entries.Count()));
  line("LastCharIndex", std::to_string(content.LastCharIndex));
  int i = 0;
  for (const pCharRec* e : content.Entries) {
    const std::string at = "Char[" + std::to_string(i++) + "].";
    if (!e) {
      line(at + "Empty", "1");
      continue;
    }
    line(at + "Title", Quoted(e->Title));
    line(at + "CharName", Quoted(e->CharName));
    line(at + "MudType", Quoted(e->MudType));
    line(at + "Host", Quoted(e->Host));
    line(at + "Port", std::to_string(e->Port));
    line(at + "SetFile", Quoted(e->SetFile));
    line(at + "UseAddr", e->UseAddr ? "1" : "0");
    line(at + "Addr", Quoted(e->Addr));
    line(at + "ParentFile", Quoted(e->ParentFile));
    if (showPasswords) {
      line(at + "Password", Quoted(e->Password));
    } else {
      line(at + "Password", e->Password.empty() ? "(none)" : "(set)");
    }
    line(at + "LastTime", Real(e->LastTime));
    line(at + "Comments", Quoted(e->Comments));
    line(at + "TotalSec", std::to_string(e->TotalSec));
    line(at + "Name", Quoted(e->Name));
    line(at + "Notes", Quoted(e->Notes));
    line(at + "WarnDays", std::to_string(e->WarnDays));
    line(at + "Folder", Quoted(e->Folder));
  }
  return out;
}

}  // namespace tessel
