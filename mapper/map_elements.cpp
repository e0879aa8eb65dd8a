/*
 * Implements the room operations that go beyond plain field access: joining description lines,
 * copying a room's data and handling teleport entries. An entry is one string: two code bytes for
 * the zone, two for the room, then the text. SetTeleportName creates an entry, and the two number
 * setters then change its codes through SetTeleportCode.
 */
#include "mapper/map_elements.h"

#include "core/strings.h"

namespace tessel {

const char* DirShortName(int d) {
  static const char* const names[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW", "U", "D", "-"};
  return names[IsMapDir(d) ? d : kDirNone];
}

void TRoom::AddDescLine(std::string_view line) {
  if (!Desc.empty()) Desc += "\r\n";
  Desc.append(line);
}

void TRoom::CopyRoomData(const TRoom& from) {
  // Exits are copied as pointers, so both rooms lead to the same targets; exits of other rooms
  // that lead to the source stay as they are.
  Exits = from.Exits;
  ExitReserve = from.ExitReserve;
  Flags = from.Flags;
  ShortName = from.ShortName;
  MobCount = from.MobCount;
  ObjCount = from.ObjCount;
  Cost = from.Cost;
  Reload = from.Reload;
  EnterCom = from.EnterCom;
  Notes = from.Notes;
  Name = from.Name;
  Desc = from.Desc;
  Teleports = from.Teleports;
}

// Two base-100 digits, each raised by 1 so that neither byte is 0: 1234 becomes 13 and 35. The
// maximum, 25499, gives 255 and 100, which just fits the high byte.
std::string EncodeTeleportNumber(int value) {
  std::string codes(2, '\0');
  codes[0] = static_cast<char>(value / 100 + 1);
  codes[1] = static_cast<char>(value % 100 + 1);
  return codes;
}

int DecodeTeleportNumber(unsigned char high, unsigned char low) {
  // Takes off both raised digits at once (100 + 1): 13 * 100 + 35 - 101 = 1234.
  return high * 100 + low - 101;
}

int TRoom::FindTeleport(std::string_view text) const {
  for (int i = 0; i < TeleportCount(); ++i)
    if (SameText(GetTeleportName(i), text)) return i;
  return -1;
}

std::string TRoom::GetTeleportName(int i) const {
  if (i < 0 || i >= TeleportCount()) return {};
  const std::string& entry = Teleports[i];
  return entry.size() > 4 ? entry.substr(4) : std::string();
}

int TRoom::GetTeleportZone(int i) const {
  if (i < 0 || i >= TeleportCount() || Teleports[i].size() < 4) return 0;
  const std::string& e = Teleports[i];
  return DecodeTeleportNumber(static_cast<unsigned char>(e[0]), static_cast<unsigned char>(e[1]));
}

int TRoom::GetTeleportRoom(int i) const {
  if (i < 0 || i >= TeleportCount() || Teleports[i].size() < 4) return 0;
  const std::string& e = Teleports[i];
  return DecodeTeleportNumber(static_cast<unsigned char>(e[2]), static_cast<unsigned char>(e[3]));
}

bool TRoom::SetTeleportName(int i, std::string_view name) {
  if (i < 0 || i > TeleportCount()) return false;
  if (i == TeleportCount()) Teleports.emplace_back();
  const std::string& old = Teleports[i];
  // Renaming keeps the numbers already stored. A new entry gets code bytes 1 and 1, which decode
  // to 100 + 1 - 101 = 0.
  std::string codes = old.size() >= 2 ? old.substr(0, 2) : std::string("\x01\x01");
  codes += old.size() >= 4 ? old.substr(2, 2) : std::string("\x01\x01");
  Teleports[i] = codes + std::string(name);
  return true;
}

bool TRoom::SetTeleportCode(int i, int pair, int value) {
  if (i < 0 || i >= TeleportCount()) return false;
  if (value < 0 || value > kTeleportNumberMax) return false;
  std::string& entry = Teleports[i];
  // Guarantees four code bytes, so the replace below stays in range: pair 0 covers bytes 0-1, pair
  // 1 bytes 2-3.
  if (entry.size() < 4) entry = "\x01\x01\x01\x01";
  entry.replace(static_cast<std::size_t>(pair) * 2, 2, EncodeTeleportNumber(value));
  return true;
}

bool TRoom::SetTeleportZone(int i, int zone) {
  return SetTeleportCode(i, 0, zone);
}
bool TRoom::SetTeleportRoom(int i, int room) {
  return SetTeleportCode(i, 1, room);
}

}  // namespace tessel
