/*
 * Renders a zone as text by walking the map's lists without changing them. DumpZone writes the
 * header lines, then rooms, portals and line cells in slot order. DumpRoom serves rooms and
 * portals alike, and DumpNeighbours closes the record of every element that is present. References
 * between elements go through ElementName, so the text holds kinds and slots instead of addresses
 * and can be compared between runs.
 */
#include "mapper/map_dump.h"

#include <cstdio>

#include "core/dump_text.h"

namespace tessel {

namespace {

// The digit count is a minimum: Hex(5, 4) gives 0x0005, and a wider value is printed in full. The
// longest result, eight digits with prefix and terminator, takes 11 of the 16 bytes.
std::string Hex(std::uint32_t value, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%0*X", digits, value);
  return buffer;
}

std::string Cell(int x, int y, int z) {
  return "(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + ")";
}

void DumpNeighbours(const TMap& map, const TMapIcon& e, std::string& out) {
  std::string line;
  // Stops before up and down: neighbour links stay on one level, and those two steps have dx and
  // dy of 0, which would read the element's own centre slot.
  for (int d = 0; d < 8; ++d) {
    const TMapIcon* n = e.Neighbour(kMapDirSteps[d].dx, kMapDirSteps[d].dy);
    if (n) line += std::string(" ") + DirShortName(d) + ":" + ElementName(map, n);
  }
  if (!line.empty()) out += "  neighbours" + line + "\n";
}

void DumpRoom(const TMap& map, const TRoom& r, std::string& out) {
  out += ElementName(map, &r) + " " + Cell(r.X, r.Y, r.Z) + " name=" + DumpQuoted(r.Name) +
         " short=" + DumpQuoted(r.ShortName) + " flags=" + Hex(r.Flags, 4) +
         " cost=" + std::to_string(r.Cost) + " reload=" + (r.Reload ? "1" : "0") +
         " mobs=" + std::to_string(r.MobCount) + " objs=" + std::to_string(r.ObjCount) +
         " dist=" + std::to_string(r.Distance);
  // The kind test is what makes the downcast valid, since the zone fields exist only in TExit.
  if (r.IsPortal()) {
    const TExit& p = static_cast<const TExit&>(r);
    out += " zone=" + std::to_string(p.ZoneNum) + " zoneroom=" + std::to_string(p.ZoneRoom);
  }
  out += "\n";
  if (!r.Desc.empty()) out += "  desc=" + DumpQuoted(r.Desc) + "\n";
  if (!r.Notes.empty()) out += "  notes=" + DumpQuoted(r.Notes) + "\n";
  if (!r.EnterCom.empty()) out += "  enter=" + DumpQuoted(r.EnterCom) + "\n";
  std::string exits;
  for (int d = 0; d < kExitCount; ++d)
    if (r.Exits[d])
      exits += std::string(" ") + DirShortName(d) + ":" + ElementName(map, r.Exits[d]);
  if (!exits.empty()) out += "  exits" + exits + "\n";
  // The reserve words are printed all ten or not at all, so a word's place in the line tells its
  // index.
  bool reserved = false;
  for (std::int16_t word : r.ExitReserve) reserved |= word != 0;
  if (reserved) {
    out += "  reserve";
    for (std::int16_t word : r.ExitReserve) out += " " + std::to_string(word);
    out += "\n";
  }
  for (int i = 0; i < r.TeleportCount(); ++i)
    out += "  teleport[" + std::to_string(i) + "]=" + DumpQuoted(r.GetTeleportName(i)) +
           " zone=" + std::to_string(r.GetTeleportZone(i)) +
           " room=" + std::to_string(r.GetTeleportRoom(i)) + "\n";
  DumpNeighbours(map, r, out);
}

}  // namespace

std::string ElementName(const TMap& map, const TMapIcon* e) {
  if (!e) return "-";
  // Comes before the prefix is chosen, so the unexplored room shows as "?" and is not taken for a
  // numbered slot.
  if (e == map.UnexploredRoom()) return "?";
  const char* prefix = e->IsDir() ? "L" : e->IsPortal() ? "P" : "R";
  return prefix + std::to_string(e->Index);
}

std::string DumpZone(const TMap& map) {
  const MapDisplay& d = map.Display;
  std::string out = "version=" + std::to_string(map.LoadedVersion) + "\n";
  out += "display Scale=" + std::to_string(d.Scale) + " LineWidth=" + std::to_string(d.LineWidth) +
         " RoomWidth=" + std::to_string(d.RoomWidth) + " RoomColor=" + Hex(d.RoomColor, 6) +
         " BorderColor=" + Hex(d.BorderColor, 6) + " LineColor=" + Hex(d.LineColor, 6) +
         " CurColor=" + Hex(d.CurColor, 6) + " WaterColor=" + Hex(d.WaterColor, 6) +
         " FlyColor=" + Hex(d.FlyColor, 6) + " TrapColor=" + Hex(d.TrapColor, 6) +
         " ZoneColor=" + Hex(d.ZoneColor, 6) + " Background=" + Hex(d.Background, 6) +
         " MobColor=" + Hex(d.MobColor, 6) + " ObjColor=" + Hex(d.ObjColor, 6) + "\n";
  out += std::string("BriefMode=") + (map.BriefMode ? "1" : "0") +
         " ConfirmRoom=" + (map.ConfirmRoom ? "1" : "0") +
         " RoomCounter=" + std::to_string(map.RoomCounter) + "\n";
  out += "selection=" + Cell(map.SelX, map.SelY, map.SelZ) + " " +
         ElementName(map, map.SelElement) + "\n";
  out += "location=" + Cell(map.LocX, map.LocY, map.LocZ) + " " + ElementName(map, map.LocElement) +
         "\n";
  // An empty slot still gets its line, so numbers in the text stay in step with the list: a null
  // third entry prints as "R2 empty".
  for (std::size_t i = 0; i < map.Rooms().size(); ++i) {
    if (const TRoom* r = map.Rooms()[i].get())
      DumpRoom(map, *r, out);
    else
      out += "R" + std::to_string(i) + " empty\n";
  }
  for (std::size_t i = 0; i < map.Portals().size(); ++i) {
    if (const TExit* p = map.Portals()[i].get())
      DumpRoom(map, *p, out);
    else
      out += "P" + std::to_string(i) + " empty\n";
  }
  for (std::size_t i = 0; i < map.Dirs().size(); ++i) {
    const TDir* l = map.Dirs()[i].get();
    if (!l) {
      out += "L" + std::to_string(i) + " empty\n";
      continue;
    }
    // Two digits hold the eight compass bits: east is bit 2 and west bit 6, so an east-west line
    // is 0x04 + 0x40 = 0x44.
    out += ElementName(map, l) + " " + Cell(l->X, l->Y, l->Z) + " lines=" + Hex(l->Lines, 2) +
           " dist=" + std::to_string(l->Distance) + "\n";
    DumpNeighbours(map, *l, out);
  }
  return out;
}

}  // namespace tessel
