// A readable listing of a character database, for checking files from the
// shell and comparing databases in tests. The format is stable.

#include <charconv>
#include <cstdio>

#include "core/char_db.h"
#include "core/dump_text.h"

namespace tessel {

namespace {

// The shortest text that reads back as the same value.
std::string Real(double value) {
  // The shortest form of a double takes at most 24 characters, so 32 bytes are enough. to_chars
  // writes no terminator, so result.ptr has to mark the end.
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string Stamp(const CharDbStampValues& stamp) {
  std::string out;
  char hex[8];
  // The bytes run together in order, then the other two fields follow after commas: bytes 01 and
  // ab, Byte 5 and Word 0x1f give "01ab,05,001f".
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
    // The index advances for null entries too, so a number in the listing is the position in
    // Entries. A null entry has an Empty line and no field lines.
    const std::string at = "Char[" + std::to_string(i++) + "].";
    if (!e) {
      line(at + "Empty", "1");
      continue;
    }
    line(at + "Title", DumpQuoted(e->Title));
    line(at + "CharName", DumpQuoted(e->CharName));
    line(at + "MudType", DumpQuoted(e->MudType));
    line(at + "Host", DumpQuoted(e->Host));
    line(at + "Port", std::to_string(e->Port));
    line(at + "SetFile", DumpQuoted(e->SetFile));
    line(at + "UseAddr", e->UseAddr ? "1" : "0");
    line(at + "Addr", DumpQuoted(e->Addr));
    line(at + "ParentFile", DumpQuoted(e->ParentFile));
    // Without showPasswords the line tells only whether a password is stored, so two databases
    // with different non-empty passwords still list alike here.
    if (showPasswords) {
      line(at + "Password", DumpQuoted(e->Password));
    } else {
      line(at + "Password", e->Password.empty() ? "(none)" : "(set)");
    }
    // Real keeps every digit that matters, so times differing only in the last bit show up as
    // different.
    line(at + "LastTime", Real(e->LastTime));
    line(at + "Comments", DumpQuoted(e->Comments));
    line(at + "TotalSec", std::to_string(e->TotalSec));
    line(at + "Name", DumpQuoted(e->Name));
    line(at + "Notes", DumpQuoted(e->Notes));
    line(at + "WarnDays", std::to_string(e->WarnDays));
    line(at + "Folder", DumpQuoted(e->Folder));
  }
  return out;
}

}  // namespace tessel
