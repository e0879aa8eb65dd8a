#pragma once

// A character's master map: the list of its zones, each a zone map file in
// the character's "Maps" folder, with the start and last positions and a few
// display flags. Stored in a ".VVV" file, written in version 106 and read in
// every version from 100 on. A damaged or cut-short file is refused whole.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"

namespace tessel {

class MasterMapError : public StreamError {
 public:
  explicit MasterMapError(const std::string& what) : StreamError(what) {}
};

struct ZoneNode {
  std::string ZoneName;
  // The zone map file, relative to the "Maps" folder for files inside it.
  std::string ZoneFile;
  // The element number of the room last selected in the zone.
  std::int16_t ZoneRoomNum = 0;

  bool operator==(const ZoneNode&) const = default;
};

class MasterMap {
 public:
  // One zone "untitled" without a file.
  MasterMap();

  // Slots may be empty (a deleted zone); zone numbers are 1-based slots.
  std::vector<std::unique_ptr<ZoneNode>> Zones;
  bool StartLoc = false;  // go to the start room when the map is first opened
  std::int16_t CurrentZone = 1;
  std::int16_t LastZone = 1;
  std::int16_t LastRoom = 0;
  std::int16_t StartRoom = 0;
  bool Opened = true;
  bool ToolBar = true;
  bool ViewPanel = true;
  bool Swim = false;
  bool Fly = false;
  std::int16_t StartZone = 1;

  int SlotCount() const { return static_cast<int>(Zones.size()); }
  // The zone of a number; none outside the list and for an empty slot.
  ZoneNode* Zone(int number) const;
  // The first zone whose name equals the text ignoring letter case; 0 when
  // none.
  int FindZone(std::string_view name) const;
  // Empty when there is no such zone.
  std::string ZoneName(int number) const;
  // Appends a zone and gives its number.
  int AddZone(std::string name, std::string file);

  // The file's version when it was read (the current one for a new map).
  std::uint8_t LoadedVersion = 106;

  std::string FileBytes() const;
  // Replaces the whole master map; throws MasterMapError (naming source)
  // and changes nothing when the bytes are damaged or cut short.
  void LoadBytes(const std::string& bytes, const std::string& source);
  void LoadFromFile(const std::filesystem::path& file);
  // Atomic; throws MasterMapError, the old file staying as it was.
  void SaveToFile(const std::filesystem::path& file) const;
};

// The master map as text, for the tools and tests:
//   version=106
//   StartZone=1 CurrentZone=2 LastZone=2 StartLoc=0 Swim=0 Fly=0
//   LastRoom=0 StartRoom=0 Opened=1 ToolBar=1 ViewPanel=1
//   zone[1] name="untitled" file="" room=0
//   zone[2] empty
std::string DumpMasterMap(const MasterMap& master);

}  // namespace tessel
