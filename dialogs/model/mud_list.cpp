/*
 * Reads game lists in three text formats into one record type and offers them as a filtered list
 * with the selected game's details. ReadMUDListBytes picks the parser for the kind of list.
 * SelectMUDModel loads the file, DoFilter builds rows that carry each game's index in the content,
 * and Select copies that game into the fields. A new list or filter therefore has to pass through
 * DoFilter, or the rows would point at the wrong games. The chosen list and filter are kept in the
 * INI file.
 */
#include "dialogs/model/mud_list.h"

#include <QUrl>
#include <optional>

#include "core/file_io.h"
#include "core/strings.h"
#include "dialogs/model/command_list.h"

namespace tessel {

namespace {

// Blanks and control characters off both ends.
std::string Trim(std::string_view text) {
  // The casts to unsigned char matter where char is signed: bytes from 0x80 up would be negative
  // there and be trimmed as blanks.
  std::size_t start = 0, end = text.size();
  while (start < end && static_cast<unsigned char>(text[start]) <= ' ') ++start;
  while (end > start && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return std::string(text.substr(start, end - start));
}

std::string Cap(std::string text, std::size_t most) {
  if (text.size() > most) text.resize(most);
  return text;
}

// Columns count from 1; a column past the line's end is blank.
bool Blank(const std::string& line, std::size_t column) {
  return column > line.size() || line[column - 1] == ' ';
}

// Up to count characters from a column; empty past the line's end.
std::string Columns(const std::string& line, std::size_t column,
                    std::size_t count = std::string::npos) {
  // This check also keeps substr from throwing on a start past the end.
  if (column > line.size()) return {};
  return line.substr(column - 1, count);
}

// The host, address and port columns of a line of the text list.
void TakeHostColumns(const std::string& line, MUDRec& mud) {
  if (!Blank(line, 25)) {
    // With column 56 blank the host is columns 25 to 55; otherwise it is taken to run on to the
    // line's end.
    if (line.size() >= 56 && Blank(line, 56))
      mud.host = Columns(line, 25, 31);
    else
      mud.host = Columns(line, 25);
  }
  // The address is columns 57 to 71 and the port 73 to 76; the blank column 72 between them shows
  // that the line has this layout.
  if (line.size() >= 74 && Blank(line, 72)) {
    mud.address = Columns(line, 57, 15);
    mud.port = Columns(line, 73, 4);
  }
}

void AddEntry(MUDListContent& content, MUDRec mud, const std::string& type) {
  // Trimming comes before the cut, so padding does not use up the allowed length.
  mud.name = Cap(Trim(mud.name), 80);
  mud.host = Cap(Trim(mud.host), 80);
  mud.address = Cap(Trim(mud.address), 80);
  mud.port = Cap(Trim(mud.port), 40);
  mud.type = Cap(Trim(type), 40);
  content.muds.push_back(std::move(mud));
}

bool ContainsNoCase(const std::string& text, const std::string& part) {
  return LowerAscii(text).find(LowerAscii(part)) != std::string::npos;
}

}  // namespace

const char* MUDListFileName(MUDListKind kind) {
  switch (kind) {
    case MUDListKind::Text:
      return "mudlist.txt";
    case MUDListKind::Small:
      return "mudlist2.db";
    case MUDListKind::Big:
      return "mudlist.doc";
  }
  return "";
}

MUDListContent ReadMUDList1(std::string_view bytes) {
  MUDListContent content;
  const std::vector<std::string> lines = TextLines(bytes);
  std::string type;
  bool headerSeen = false;
  std::optional<MUDRec> pending;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (!headerSeen && line.find("The MUD List(c)") != std::string::npos) {
      // The line after the title holds the list's date.
      if (i + 1 < lines.size()) content.status = " " + Trim(lines[++i]);
      headerSeen = true;
      continue;
    }
    // Short lines are dropped before the test for a pending game, so an empty line between the two
    // halves of an entry does no harm.
    if (line.size() < 23) continue;
    if (line.find("---(") != std::string::npos || type.empty()) {
      // Between "---(" and ")---"; nothing when either is missing, so the
      // lines before the first family header give no games.
      const std::size_t open = line.find("---(");
      const std::size_t close = line.find(")---");
      type.clear();
      if (open != std::string::npos && close != std::string::npos && close > open + 4)
        type = Cap(Trim(line.substr(open + 4, close - open - 4)), 40);
      continue;
    }
    // This line is the second half of the entry before it and gives only host, address and port;
    // its first columns are not read as a name.
    if (pending) {
      TakeHostColumns(line, *pending);
      AddEntry(content, std::move(*pending), type);
      pending.reset();
      continue;
    }
    if (Blank(line, 1)) continue;
    MUDRec mud;
    // A blank column 24 marks the end of the name column. Without it the name fills the whole
    // line, and the host is expected on the next one.
    mud.name = Blank(line, 24) ? Columns(line, 1, 23) : line;
    TakeHostColumns(line, mud);
    // A line under 72 characters is too short for the address and port columns, so the game waits
    // for its second line.
    if (line.size() < 72)
      pending = std::move(mud);
    else
      AddEntry(content, std::move(mud), type);
  }
  return content;
}

MUDListContent ReadMUDList2(std::string_view bytes) {
  MUDListContent content;
  const std::vector<std::string> lines = TextLines(bytes);
  if (lines.empty()) return content;
  content.status = " List updated: " + lines[0];
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // A field counts only when a tab ends it.
    std::vector<std::string> fields;
    std::size_t start = 0, tab;
    // For "7", "Foo", "host" and "4000" parted by tabs, one more tab must follow 4000, or the port
    // stays empty.
    while (fields.size() < 4 && (tab = lines[i].find('\t', start)) != std::string::npos) {
      fields.push_back(lines[i].substr(start, tab - start));
      start = tab + 1;
    }
    // Filling up to four fields makes the indexes below valid for short lines.
    fields.resize(4);
    // The first field is not stored, but an empty one ends the list.
    if (fields[0].empty()) break;
    MUDRec mud;
    mud.name = fields[1];
    mud.host = fields[2];
    mud.port = fields[3];
    content.muds.push_back(std::move(mud));
  }
  return content;
}

MUDListContent ReadMUDList3(std::string_view bytes) {
  static constexpr std::string_view kLabel = "Mud         : ";
  MUDListContent content;
  const std::vector<std::string> lines = TextLines(bytes);
  std::size_t i = 0;
  while (i < lines.size() && lines[i].find("Last Updated") == std::string::npos) ++i;
  // Without the date line nothing is read, even if entries follow.
  if (i == lines.size()) return content;
  content.status = " " + Trim(lines[i]);
  ++i;
  // The text after a line's label; empty for a line past the end.
  auto rest = [&](std::size_t at) -> std::string {
    if (at >= lines.size()) return {};
    // The labels of the other lines are taken to be as wide as kLabel, so one length cuts them
    // all.
    return lines[at].size() > kLabel.size() ? lines[at].substr(kLabel.size()) : std::string();
  };
  while (i < lines.size()) {
    if (!lines[i].starts_with(kLabel)) {
      ++i;
      continue;
    }
    MUDRec mud;
    mud.name = rest(i);
    mud.type = rest(i + 1);
    // The third line holds host, port and address: "host 4000 [addr]" has blanks at 4 and 9, so
    // the port is the 9 - 4 - 1 = 4 characters from 5 on.
    const std::string where = rest(i + 2);
    const std::string whereLine = i + 2 < lines.size() ? lines[i + 2] : std::string();
    const std::size_t blank = where.find(' ');
    // Without a blank the whole text is the host and the port stays empty.
    mud.host = where.substr(0, blank);
    if (blank != std::string::npos) {
      const std::size_t next = where.find(' ', blank + 1);
      mud.port =
          where.substr(blank + 1, next == std::string::npos ? std::string::npos : next - blank - 1);
    }
    const std::size_t bracket = whereLine.find('[');
    // The line's last character is taken as the closing bracket. The size check keeps the unsigned
    // count from wrapping when "[" ends the line.
    if (bracket != std::string::npos && whereLine.size() >= bracket + 2)
      mud.address = whereLine.substr(bracket + 1, whereLine.size() - bracket - 2);
    mud.web = rest(i + 3);
    // The description starts six lines after the name. This may pass the end of the file, which
    // the loops check before reading a line.
    i += 6;
    std::string description;
    bool first = true;
    // The ruled line that ends the description is left in place; the outer loop skips it, as it
    // does not start with the label.
    while (i < lines.size() && lines[i].find("----------") == std::string::npos &&
           lines[i].find("==========") == std::string::npos) {
      if (!first) description += "\r\n";
      description += lines[i];
      first = false;
      ++i;
    }
    mud.description = std::move(description);
    content.muds.push_back(std::move(mud));
  }
  return content;
}

MUDListContent ReadMUDListBytes(MUDListKind kind, std::string_view bytes) {
  switch (kind) {
    case MUDListKind::Text:
      return ReadMUDList1(bytes);
    case MUDListKind::Small:
      return ReadMUDList2(bytes);
    case MUDListKind::Big:
      return ReadMUDList3(bytes);
  }
  return {};
}

const std::vector<std::string>& MUDFilterItems() {
  // The first and last items must stay "-All-" and "-Other-", because MUDPassesFilter tests only
  // those between them as type names.
  static const std::vector<std::string> items = {"-All-", "Aber", "Circle", "Diku", "Envy",
                                                 "LP",    "Merc", "Moo",    "Muck", "MudOS",
                                                 "Muse",  "Mush", "Rom",    "Tiny", "-Other-"};
  return items;
}

bool MUDPassesFilter(const std::string& type, const std::string& filter) {
  if (filter == "-All-") return true;
  if (filter == "-Other-") {
    const std::vector<std::string>& items = MUDFilterItems();
    // "-Other-" takes a type that contains none of the names, so a game without a type belongs
    // here.
    for (std::size_t k = 1; k + 1 < items.size(); ++k)
      if (ContainsNoCase(type, items[k])) return false;
    return true;
  }
  // A part of the type is enough: "TinyMush" passes both "Tiny" and "Mush".
  return ContainsNoCase(type, filter);
}

bool IsOpenableAddress(const std::string& address) {
  if (address.empty()) return false;
  // Blanks, control characters and bytes outside ASCII are refused before QUrl parses the text, so
  // the Latin-1 conversion changes nothing.
  for (char c : address)
    if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7f) return false;
  const QUrl url(QString::fromLatin1(address.data(), static_cast<int>(address.size())),
                 QUrl::StrictMode);
  if (!url.isValid()) return false;
  const QString scheme = url.scheme().toLower();
  // A mail address has no host part, so its path must be filled; the other schemes accepted need a
  // host.
  if (scheme == QLatin1String("mailto")) return !url.path().isEmpty();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
      scheme == QLatin1String("ftp"))
    return !url.host().isEmpty();
  return false;
}

MUDListLayout LayoutOf(MUDListKind kind) {
  switch (kind) {
    case MUDListKind::Text:
      return {false, true, false};
    case MUDListKind::Small:
      return {false, false, false};
    case MUDListKind::Big:
      return {true, true, true};
  }
  return {};
}

void SelectMUDModel::Show() {
  filter_ = Cap(ini_.ReadString("Settings", "Filter", "-All-"), 40);
  const int list = StrToIntLooseOr(ini_.ReadString("Settings", "MudList", "1"), 1);
  // The filter is read before this call, since ChooseList may replace it. A stored number outside
  // 0 to 2 selects the small list, which is then written back.
  ChooseList(list >= 0 && list <= 2 ? static_cast<MUDListKind>(list) : MUDListKind::Small);
}

void SelectMUDModel::ChooseList(MUDListKind kind) {
  kind_ = kind;
  ini_.WriteString("Settings", "MudList", std::to_string(static_cast<int>(kind)));
  // ReadMUDList2 sets no types, so a filter by name would hide every game. Only the one in memory
  // is reset; the INI file keeps the user's.
  if (kind == MUDListKind::Small) filter_ = "-All-";
}

bool SelectMUDModel::ReadMUDList() {
  // Clearing first means that a missing file leaves an empty list, not the previous one.
  Clear();
  const std::string file = finder_ ? finder_(MUDListFileName(kind_)) : std::string();
  std::optional<std::string> bytes;
  if (!file.empty()) bytes = ReadWholeFile(file);
  if (!bytes) return false;
  content_ = ReadMUDListBytes(kind_, *bytes);
  DoFilter();
  return true;
}

void SelectMUDModel::Clear() {
  content_ = {};
  DoFilter();
}

void SelectMUDModel::SetFilter(const std::string& text) {
  filter_ = Cap(text, 40);
  ini_.WriteString("Settings", "Filter", filter_);
  DoFilter();
}

void SelectMUDModel::DoFilter() {
  rows_.Clear();
  for (std::size_t i = 0; i < content_.muds.size(); ++i)
    if (MUDPassesFilter(content_.muds[i].type, filter_))
      rows_.Add(content_.muds[i].name, static_cast<int>(i));
  // The first match is selected; with no match, -1 empties the fields.
  Select(rows_.Count() > 0 ? 0 : -1);
}

std::string SelectMUDModel::CountText() const {
  return std::to_string(rows_.Count()) + " MUDs listed";
}

void SelectMUDModel::Select(int row) {
  // A row that does not exist counts as no selection, and the index check below then clears the
  // details of the game shown before.
  selected_ = rows_.Valid(row) ? row : -1;
  const int index = rows_.Object(selected_);
  if (index < 0 || index >= static_cast<int>(content_.muds.size())) {
    Name = Host = Port = Addr = MudType = Web = Description = "";
    return;
  }
  const MUDRec& mud = content_.muds[static_cast<std::size_t>(index)];
  Name = mud.name;
  MudType = mud.type;
  Host = mud.host;
  Port = mud.port;
  Addr = mud.address;
  Web = mud.web;
  Description = mud.description;
}

}  // namespace tessel
