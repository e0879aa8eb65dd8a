// The map functions: the highest room number, the zone count and brief mode,
// and the room and zone functions that the session's map answers. Without a
// map they give their stated values or nothing.

#include "session/functions/functions.h"
#include "session/mud_form.h"

namespace tessel {

namespace {

constexpr int kMaxRoom = 106;
constexpr int kZoneCount = 108;
constexpr int kBriefMode = 110;
constexpr int kRoomFunctions[] = {133, 134, 135, 136, 137, 138, 139, 140,
                                  141, 142, 143, 144, 145, 146, 188};
constexpr int kZoneFunctions[] = {198, 199};

std::string BriefMode(FunctionContext& f) {
  MapWindowServices* map = f.session.MapWindow();
  if (!map) return {};
  if (!f.Arg(1).empty()) {
    const int mode = f.Value(1);
    if (mode == 0 || mode == 1)
      map->SetBriefMode(mode == 1);
    else
      map->SetLookPending();
  }
  return map->LookPending() ? "2" : map->BriefMode() ? "1" : "0";
}

}  // namespace

void InstallMapFunctions(FunctionTable& table) {
  table.Set(kMaxRoom, [](FunctionContext& f) {
    MapWindowServices* map = f.session.MapWindow();
    return std::to_string(map ? map->RoomSlots() - 1 : -1);
  });
  table.Set(kZoneCount, [](FunctionContext& f) {
    MapWindowServices* map = f.session.MapWindow();
    return std::to_string(map ? map->ZoneCount() : 0);
  });
  table.Set(kBriefMode, BriefMode);
  for (int number : kRoomFunctions)
    table.Set(number, [](FunctionContext& f) {
      MapWindowServices* map = f.session.MapWindow();
      return map ? map->RoomFunction(f.number, f.args) : std::string();
    });
  for (int number : kZoneFunctions)
    table.Set(number, [](FunctionContext& f) {
      MapWindowServices* map = f.session.MapWindow();
      return map ? map->ZoneFunction(f.number, f.args) : std::string();
    });
}

}  // namespace tessel
