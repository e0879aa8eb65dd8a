/*
 * Answers the command language's numbered room and zone functions. A room call picks its room
 * through ChooseRoom, then one switch serves reading and writing alike: a non-empty value is
 * stored first and the result is read back from the field, so the caller sees what was kept. Zone
 * calls work the same way on a ZoneNode. Cases that break share the step after the switch that
 * marks the data modified; the exit and teleport cases return early and set the flag themselves.
 */
#include "mapper/map_script.h"

#include "core/strings.h"

namespace tessel {

namespace {

// A missing argument and an empty one look the same to callers. The fallback is static because a
// reference is returned and must outlive the call.
const std::string& Arg(const std::vector<std::string>& args, std::size_t k) {
  static const std::string empty;
  return k < args.size() ? args[k] : empty;
}

// A sign does not count, so "-1" is no number here and callers must handle negative values before
// this test.
bool StartsWithDigit(const std::string& text) {
  return !text.empty() && text[0] >= '0' && text[0] <= '9';
}

// The loose integer of a text from a script: leading sign and digits,
// anything else (and a value outside 32 bits) 0.
int Loose(const std::string& text) {
  return StrToIntLooseOr(text, 0);
}

int Clamp(int v, int lo, int hi) {
  return v < lo ? lo : v > hi ? hi : v;
}

// Digits win over names: a room whose name starts with a digit can be reached by its slot number
// only. The cast for the current location relies on the IsRoomLike check.
TRoom* ChooseRoom(TMap& map, const std::string& which) {
  if (which.empty()) {
    TMapIcon* loc = map.LocElement;
    return (loc && loc->IsRoomLike()) ? static_cast<TRoom*>(loc) : nullptr;
  }
  if (StartsWithDigit(which)) return map.RoomAt(Loose(which));
  return FindRoomByName(map, which);
}

}  // namespace

std::optional<std::string> MapRoomFunction(TMap& map, ZoneController& zones,
                                           const MapDirections& dirs, int number,
                                           const std::vector<std::string>& args,
                                           std::string* message) {
  TRoom* room = ChooseRoom(map, Arg(args, 1));
  if (!room) return std::nullopt;
  const std::string& value = Arg(args, 2);
  // An empty value means read, so these functions cannot clear a text field.
  const bool set = !value.empty();
  std::optional<std::string> result;
  switch (number) {
    case 133:
      if (set) room->EnterCom = value;
      result = room->EnterCom;
      break;
    case 134:
      if (set) room->SetCost(Loose(value));
      result = std::to_string(room->Cost);
      break;
    case 135:
      if (set) room->Desc = value;
      result = room->Desc;
      break;
    case 136: {
      // Adds exits; a room without a name keeps the ones it has.
      if (set) ParseExits(map, room, -1, value, dirs, true);
      std::string letters;
      // Letters come in exit slot order, joined by a bar: two exits with letters a and b give
      // "a|b". An exit without a direction letter is left out.
      for (int d = 0; d < kExitCount; ++d) {
        if (!room->Exits[d]) continue;
        char letter = 0;
        if (DirectionOf(dirs, "", d, letter) == kDirNone) continue;
        if (!letters.empty()) letters += '|';
        letters += letter;
      }
      result = letters;
      break;
    }
    case 137:
      if (set) room->Reload = Loose(value) != 0;
      result = room->Reload ? "1" : "0";
      break;
    case 138:
      if (set) room->ShortName = value;
      result = room->ShortName;
      break;
    case 139:
      if (set) {
        // The low four bits are the room type and 0x80 is the crossed flag; other bits are
        // dropped. For example 130 is 0x82, so type 2 and crossed, and the result adds 2 + 128
        // back to 130.
        const int kind = Loose(value);
        room->SetCrossed((kind & 0x80) != 0);
        room->SetRoomType(kind & 0x0F);
      }
      result = std::to_string(room->GetRoomType() + (room->IsCrossed() ? 128 : 0));
      break;
    case 140:
      if (set) room->Name = value;
      result = room->Name;
      break;
    case 141: {
      char letter = 0;
      const int d = DirectionOf(dirs, value, kDirNone, letter);
      // Here the value names the direction and the new target is the third argument. The range
      // check protects the Exits index below.
      if (d < 0 || d >= kExitCount) return std::nullopt;
      const std::string& to = Arg(args, 3);
      if (!to.empty()) {
        // The special numbers -1 (no exit) and -2 (unexplored) are tested first, because
        // StartsWithDigit refuses the sign and they would be looked up as room names.
        const std::optional<std::int32_t> n = TryStrToIntLoose(to);
        if (n && *n == -1)
          room->Exits[d] = nullptr;
        else if (n && *n == -2)
          room->Exits[d] = map.UnexploredRoom();
        else if (StartsWithDigit(to))
          room->Exits[d] = map.RoomAt(Loose(to));
        else
          room->Exits[d] = FindRoomByName(map, to);
        map.Modified = true;
      }
      const TRoom* target = room->Exits[d];
      result = !target                          ? "-1"
               : target == map.UnexploredRoom() ? "-2"
                                                : std::to_string(TMap::ElementIndex(target));
      // Returning here matters: set is true even for a plain read, since value holds the
      // direction, and a break would mark the map modified.
      return result;
    }
    case 142:
      // Clamped before the narrowing cast: 300 is stored as 255, where the cast alone would give
      // 44.
      if (set) room->MobCount = static_cast<std::uint8_t>(Clamp(Loose(value), 0, 255));
      result = std::to_string(room->MobCount);
      break;
    case 143:
      if (set) room->Notes = value;
      result = room->Notes;
      break;
    case 144:
      return std::to_string(room->Index);
    case 145:
      if (set) room->ObjCount = static_cast<std::uint8_t>(Clamp(Loose(value), 0, 255));
      result = std::to_string(room->ObjCount);
      break;
    case 146: {
      const int i = room->FindTeleport(value);
      if (i < 0) return std::string("0 0");
      const std::string& to = Arg(args, 3);
      if (!to.empty()) {
        int target = 0;
        bool ok = true;
        if (StartsWithDigit(to)) {
          target = Loose(to);
        } else {
          const TRoom* named = FindRoomByName(map, to);
          target = TMap::ElementIndex(named);
          // A portal's number is negative and the entry cannot hold it.
          ok = named && !named->IsPortal();
        }
        const std::string& zoneArg = Arg(args, 4);
        const int zone = zoneArg.empty() ? zones.CurrentZone() : Loose(zoneArg);
        // Both numbers are checked before either is stored, so an entry is changed as a whole or
        // not at all.
        ok = ok && target >= 0 && target <= kTeleportNumberMax && zone >= 0 &&
             zone <= kTeleportNumberMax;
        if (ok) {
          room->SetTeleportRoom(i, target);
          room->SetTeleportZone(i, zone);
          map.Modified = true;
        } else if (message) {
          *message = "A teleport entry holds a room and zone from 0 to 25499: " + to;
        }
      }
      // The result gives the zone first and then the room, the reverse of the argument order.
      return std::to_string(room->GetTeleportZone(i)) + " " +
             std::to_string(room->GetTeleportRoom(i));
    }
    case 188: {
      map.Swim = zones.Master().Swim;
      map.Fly = zones.Master().Fly;
      return WalkPath(map, map.LocX, map.LocY, map.LocZ, room->X, room->Y, room->Z, dirs);
    }
    default:
      return std::nullopt;
  }
  if (set) map.Modified = true;
  return result;
}

std::optional<std::string> MapZoneFunction(ZoneController& zones, int number,
                                           const std::vector<std::string>& args) {
  const std::string& which = Arg(args, 1);
  // Zones are chosen by number only. A name becomes 0 through Loose, which Zone refuses, so the
  // result is none.
  const int zone = which.empty() ? zones.CurrentZone() : Loose(which);
  ZoneNode* node = zones.Master().Zone(zone);
  if (!node) return std::nullopt;
  const std::string& value = Arg(args, 2);
  std::optional<std::string> result;
  switch (number) {
    case 198:
      if (!value.empty()) node->ZoneName = value;
      result = node->ZoneName;
      break;
    case 199:
      result = std::to_string(zone);
      break;
    default:
      return std::nullopt;
  }
  if (!value.empty()) zones.MasterModified = true;
  return result;
}

}  // namespace tessel
