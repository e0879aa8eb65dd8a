#pragma once

// The map functions of the command language: reading and changing a room's
// fields, exits and teleport entries, the walk to a room, and a zone's name
// and number. Arguments come as the function evaluator prepares them:
// entries 1..n are the arguments, entry 0 is not used. No value (none) is
// the empty result.

#include <optional>
#include <string>
#include <vector>

#include "mapper/map.h"
#include "mapper/map_nav.h"
#include "mapper/zone_controller.h"

namespace tessel {

// Room functions 133-146 and 188. A message for the session (a value that
// cannot be stored) goes to message when given.
std::optional<std::string> MapRoomFunction(TMap& map, ZoneController& zones,
                                           const MapDirections& dirs, int number,
                                           const std::vector<std::string>& args,
                                           std::string* message = nullptr);
// Zone functions 198 and 199.
std::optional<std::string> MapZoneFunction(ZoneController& zones, int number,
                                           const std::vector<std::string>& args);

}  // namespace tessel
