#pragma once

// One zone map: its rooms, portals and line cells on a three-dimensional
// grid, the selection and the character's location, the display settings
// the zone file carries, and the operations that change the grid.
//
// The three lists keep empty slots where elements were deleted, so an
// element's slot (its Index) never changes while the zone is loaded, and
// survives a save and reload. A cell index over the positions answers
// FindRoomAt without a scan; every position change goes through TMap.
//
// Links between elements are plain pointers inside the map and are kept
// valid by every operation: deleting an element clears every exit and
// neighbour link that led to it. Anything outside the map that remembers an
// element holds an ElementRef and resolves it on use; the listener hears when
// elements go away.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/errors.h"
#include "mapper/map_elements.h"

namespace tessel {

// Told about changes that something showing the map has to follow. Every
// method does nothing by default.
class MapListener {
 public:
  virtual ~MapListener() = default;
  // The extent grew or the map was cleared: the view recomputes its size.
  virtual void ExtentChanged() {}
  // The whole content was replaced (cleared or read from a file).
  virtual void ContentReplaced() {}
  // An element is about to be destroyed.
  virtual void ElementRemoved(const TMapIcon&) {}
  // A progress or status text for the window's status line; empty clears it.
  virtual void StatusText(const std::string&) {}
};

// The display settings that the zone file stores with the zone. Colours are
// 32-bit colour values with red in the low byte.
struct MapDisplay {
  std::int16_t Scale = 5;
  std::int16_t LineWidth = 1;
  std::int16_t RoomWidth = 1;
  std::uint32_t RoomColor = 0xFFFFFF;
  std::uint32_t BorderColor = 0x000000;
  std::uint32_t LineColor = 0x000000;
  std::uint32_t CurColor = 0x0000FF;
  std::uint32_t WaterColor = 0xFFFF00;
  std::uint32_t FlyColor = 0xC0C0C0;
  std::uint32_t TrapColor = 0x0000FF;
  std::uint32_t ZoneColor = 0x000000;
  std::uint32_t Background = 0xFFFFFF;
  std::uint32_t MobColor = 0x0000FF;
  std::uint32_t ObjColor = 0x008000;

  bool operator==(const MapDisplay&) const = default;
};

// A zone file could not be read or written; what() is a message fit for the
// user and names the file.
class MapFileError : public StreamError {
 public:
  explicit MapFileError(const std::string& what) : StreamError(what) {}
};

// The three lists of a zone, as a file reader builds them.
struct ZoneLists {
  std::vector<std::unique_ptr<TRoom>> rooms;
  std::vector<std::unique_ptr<TExit>> portals;
  std::vector<std::unique_ptr<TDir>> dirs;
};

inline constexpr int kParseProfiles = 3;

// The automapper's parse settings, copied from the session's settings.
struct MapParseSettings {
  std::string LookCom;
  std::string DarkPattern;
  std::array<std::string, kParseProfiles> ExitPatterns;
  std::array<std::string, kParseProfiles> RoomPatterns;
  // 1: exits are single characters ("NSE"); anything else: whole words.
  std::array<std::uint8_t, kParseProfiles> ExitTypes{};
  std::array<bool, kParseProfiles> PromptExits{};
  std::array<std::array<std::int16_t, 10>, kParseProfiles> ParseOrder{};
  std::vector<std::string> Blocked;
  bool LookFull = true;
  std::uint8_t ParseRoom = 0;
};

class TMap {
 public:
  // The zone file's exit codes address this many room slots, and its counts
  // this many portal slots; a zone never grows past them.
  static constexpr int kMaxRoomSlots = 19999;
  static constexpr int kMaxPortalSlots = 32767;

  TMap();
  ~TMap();
  TMap(const TMap&) = delete;
  TMap& operator=(const TMap&) = delete;

  void SetListener(MapListener* listener) { listener_ = listener; }
  MapListener* Listener() const { return listener_; }

  // --- Lists (slots may be empty) ---
  const std::vector<std::unique_ptr<TRoom>>& Rooms() const { return rooms_; }
  const std::vector<std::unique_ptr<TExit>>& Portals() const { return portals_; }
  const std::vector<std::unique_ptr<TDir>>& Dirs() const { return dirs_; }
  TRoom* RoomAt(int slot) const;
  TExit* PortalAt(int slot) const;
  TDir* DirAt(int slot) const;

  // The one "?" room per map that an exit refers to when it is known to
  // exist but leads somewhere not explored yet. It is in no list.
  TRoom* UnexploredRoom() const { return unexplored_.get(); }
  // An exit target that is a real room or portal (not none, not unexplored).
  bool IsFollowed(const TRoom* target) const {
    return target != nullptr && target != unexplored_.get();
  }

  // The number by which other parts name an element: Index for a room or a
  // line cell, -1 - Index for a portal; 0 for none.
  static int ElementIndex(const TMapIcon* e);
  ElementRef RefOf(const TMapIcon* e) const;
  TMapIcon* Resolve(const ElementRef& ref) const;
  // The room or portal an element number names (none for an empty slot).
  TRoom* RoomByNumber(int number) const;

  // --- Grid queries and operations ---

  // The element in a cell: rooms first, then portals, then line cells, each
  // in list order; none for an empty cell.
  TMapIcon* FindRoomAt(int x, int y, int z) const;
  void LinkNeighbours(TMapIcon* e);
  void GrowExtent(int x, int y, bool rescale);
  // bits >= 256: a room; 1-255: a line cell with those bits. The element now
  // in the cell, none when nothing is there (also when the zone is full).
  TMapIcon* PlaceElement(int x, int y, int z, int bits);
  // As PlaceElement; bits < 0 works the line bits out from the surroundings.
  TMapIcon* PlaceDir(int x, int y, int z, int bits);
  // replacement is none or UnexploredRoom(): what exits that led to e (or,
  // with clearEnds, exits that a deleted line cell drew) become.
  void DeleteElement(TMapIcon* e, TRoom* replacement, bool clearEnds);
  // Moves the element in a cell one room step (2 dx, 2 dy, dz) with
  // everything attached to it. axisBits: both halves of the line along the
  // shift for a horizontal shift, 0 for a level shift.
  void ShiftMap(int x, int y, int z, int dx, int dy, int dz, std::uint16_t axisBits);
  void RenumberLevel(int dx, int dy, int dz);
  // Both give the new element (none when its list is full; then nothing
  // changes). Every field and link moves over.
  TRoom* ConvertPortalToRoom(TExit* p);
  TExit* ConvertRoomToPortal(TRoom* r, int zone, int zoneRoom);
  void SetSelection(int x, int y, int z, TMapIcon* e);
  void SetLocation(int x, int y, int z, TMapIcon* e);
  void SelectElement(int number);
  // A room one room step from the location in direction d, linked both ways
  // with the location room (and a line drawn between for a compass step);
  // the location moves there. A room already in that cell is used with
  // linkExisting; otherwise it is shifted one step further to make room.
  TRoom* LinkNewRoom(int d, bool linkExisting);
  void ClearMap();
  // Rebuilds every neighbour link from the positions.
  void RecomputeMap();

  // --- Zone files ---

  // Reads a zone file: false when it does not exist (the map is then cleared
  // and takes the file, so its first save creates it). A file that cannot be
  // read or is damaged throws MapFileError and changes nothing. A non-zero
  // reload is stored into every room's Reload. MapName and MapFolder become
  // the file's name and folder; FilePath the file.
  bool LoadMapFile(const std::filesystem::path& file, std::uint8_t reload = 0);
  // Writes the zone in the current version, atomically, and makes the file
  // the zone's; throws MapFileError (the old file and Modified stay as they
  // were).
  void SaveMapFile(const std::filesystem::path& file);
  // The zone's bytes as SaveMapFile writes them.
  std::string MapFileBytes() const;
  // Replaces the zone by one read from bytes, as LoadMapFile does; the
  // name in messages is source.
  void LoadMapBytes(const std::string& bytes, const std::string& source, std::uint8_t reload = 0);

  // --- State ---
  int RoomCounter = 0;
  std::string MapName;
  std::string MapFolder;
  // The file the zone was last read from or written to; empty for none.
  std::filesystem::path FilePath;
  bool Ready = false;
  bool Modified = false;
  int MinX = 256, MaxX = 256, MinY = 256, MaxY = 256;
  int MarginX = 0, MarginY = 0;
  int SelX = 256, SelY = 256, SelZ = 0;
  TMapIcon* SelElement = nullptr;
  int LocX = 256, LocY = 256, LocZ = 0;
  TMapIcon* LocElement = nullptr;
  std::uint16_t LastLines = 1;
  bool ConfirmRoom = true;
  bool Swim = false;
  bool Fly = false;
  bool BriefMode = false;
  MapDisplay Display;
  MapParseSettings Parse;

  // The file's version when the zone was read (the current one for a new
  // zone); for the dump.
  std::uint8_t LoadedVersion = 120;

 private:
  static std::uint64_t CellKey(int x, int y, int z);
  void IndexAdd(TMapIcon* e);
  void IndexRemove(TMapIcon* e);
  void RebuildIndex();
  // Clears every link to e from the elements around it, and e's own links.
  void UnlinkNeighbours(TMapIcon* e);
  void MoveIcon(TMapIcon* e, int dx, int dy, int dz);
  TRoom* NewRoom(int x, int y, int z);
  TDir* NewDir(int x, int y, int z, std::uint16_t bits);
  void RepointExits(const TRoom* from, TRoom* to);
  void ShiftStep(TMapIcon* e, int cx, int cy, int cz, int dx, int dy, int dz,
                 std::uint16_t axisBits);
  void ClearDistances();
  // Links every element to its neighbours by position; with progress the
  // listener is shown how far it got.
  void RelinkAll(bool progress);
  void ClearLists();
  // Takes a zone's lists as read from a file.
  void TakeLists(ZoneLists&& lists);

  std::vector<std::unique_ptr<TRoom>> rooms_;
  std::vector<std::unique_ptr<TExit>> portals_;
  std::vector<std::unique_ptr<TDir>> dirs_;
  std::unique_ptr<TRoom> unexplored_;
  std::unordered_map<std::uint64_t, std::vector<TMapIcon*>> cells_;
  MapListener* listener_ = nullptr;
};

}  // namespace tessel
