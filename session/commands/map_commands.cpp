#include "session/commands/map_commands.h"

#include "core/strings.h"
#include "session/commands/dispatch.h"
#include "session/language/expression.h"
#include "session/mud_form.h"

namespace tessel {

namespace {

MapWindowServices* MapOf(CommandContext& c) {
  return c.session.MapWindow();
}

// Go to a room: word 1 the room (a short name or a number), word 2 the
// zone (a name or a number; the current zone when empty).
void MapGoTo(CommandContext& c) {
  MapWindowServices* map = MapOf(c);
  if (!map) return;
  std::string zoneWord = c.Word(2);
  StripQuotes(zoneWord);
  int zone = map->CurrentZone();
  if (!zoneWord.empty()) {
    zone = map->FindZone(zoneWord);
    if (zone < 0) zone = ExprLooseInt(zoneWord);
  }
  if (zone != map->CurrentZone() || zone < 0) map->SwitchZone(zone, 0);
  std::string roomWord = c.Word(1);
  StripQuotes(roomWord);
  int room = map->FindRoomByName(roomWord);
  if (room < 0) room = ExprLooseInt(roomWord);
  map->SwitchZone(zone, room);
}

}  // namespace

void InstallMapCommands(CommandTable& table) {
  table.Set("mapfind", [](CommandContext& c) {
    if (MapWindowServices* map = MapOf(c)) map->FindLocation();
  });
  table.Set("maplook", [](CommandContext& c) {
    if (MapWindowServices* map = MapOf(c)) map->Look();
  });
  table.Set("maprecall", [](CommandContext& c) {
    if (MapWindowServices* map = MapOf(c)) map->Recall();
  });
  table.Set("mapgoto", MapGoTo);
  table.Set("mapwalk", [](CommandContext& c) {
    MapWindowServices* map = MapOf(c);
    if (map && !c.Word(1).empty()) map->WalkToRoom(c.Word(1));
  });
}

}  // namespace tessel
