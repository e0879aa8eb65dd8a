#pragma once

// The elements of a zone map: rooms, portals (rooms that lead into another
// zone) and line cells (grid cells that only carry drawn connecting lines).
//
// Rooms sit on even steps of the grid: one room step in a compass direction
// changes x or y by 2, and the cell in between is where a line cell is drawn;
// up and down change the level z by 1. y grows southwards.
//
// Texts are Windows-1252 bytes and are kept whole; the teleport entries hold
// binary code bytes in front of their text, so they are never converted.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessel {

// Map directions, one byte each in files and messages.
inline constexpr int kDirNorth = 0;
inline constexpr int kDirNorthEast = 1;
inline constexpr int kDirEast = 2;
inline constexpr int kDirSouthEast = 3;
inline constexpr int kDirSouth = 4;
inline constexpr int kDirSouthWest = 5;
inline constexpr int kDirWest = 6;
inline constexpr int kDirNorthWest = 7;
inline constexpr int kDirUp = 8;
inline constexpr int kDirDown = 9;
inline constexpr int kDirNone = 10;
// Directions 0-9 have an exit each.
inline constexpr int kExitCount = 10;

struct MapDirStep {
  int dx, dy, dz, reverse;
};

inline constexpr std::array<MapDirStep, 11> kMapDirSteps{{
    {0, -1, 0, 4},
    {1, -1, 0, 5},
    {1, 0, 0, 6},
    {1, 1, 0, 7},
    {0, 1, 0, 0},
    {-1, 1, 0, 1},
    {-1, 0, 0, 2},
    {-1, -1, 0, 3},
    {0, 0, 1, 9},
    {0, 0, -1, 8},
    {0, 0, 0, 10},
}};

constexpr bool IsMapDir(int d) {
  return d >= 0 && d <= kDirNone;
}
constexpr const MapDirStep& DirStep(int d) {
  return kMapDirSteps[IsMapDir(d) ? d : kDirNone];
}
constexpr int ReverseDir(int d) {
  return DirStep(d).reverse;
}
// The line bit towards a compass direction (0 for up, down and none).
constexpr std::uint16_t LineBit(int d) {
  return (d >= 0 && d < 8) ? static_cast<std::uint16_t>(1u << d) : 0;
}
// The bit a line cell next to a room, in direction d of it, carries to lead
// back to the room.
constexpr std::uint16_t LineBitBack(int d) {
  return (d >= 0 && d < 8) ? LineBit(ReverseDir(d)) : 0;
}
// Both halves of a straight line through a cell along direction d:
// 0x11 north-south, 0x22 north-east/south-west, 0x44 east-west, 0x88 the other diagonal.
constexpr std::uint16_t AxisBits(int d) {
  return LineBit(d) | LineBitBack(d);
}

// The short names of directions 0-10 ("N", "NE", ..., "U", "D", "-").
const char* DirShortName(int d);

// The element kinds, numbered as the zone file's neighbour links number them.
enum class ElementKind : std::uint8_t { Dir = 1, Portal = 2, Room = 3 };

class TMap;

class TMapIcon {
 public:
  explicit TMapIcon(ElementKind kind) : kind_(kind) {}
  virtual ~TMapIcon() = default;
  TMapIcon(const TMapIcon&) = delete;
  TMapIcon& operator=(const TMapIcon&) = delete;

  ElementKind Kind() const { return kind_; }
  bool IsDir() const { return kind_ == ElementKind::Dir; }
  bool IsPortal() const { return kind_ == ElementKind::Portal; }
  // A room or a portal (a portal is a room that leads into another zone).
  bool IsRoomLike() const { return kind_ != ElementKind::Dir; }

  // The element in the cell (X + dx, Y + dy, Z), dx and dy in -1..1.
  TMapIcon* Neighbour(int dx, int dy) const { return Neighbours[dx + 1][dy + 1]; }

  // Grid column, row and level. Only TMap moves an element, because it keeps
  // a cell index over the positions.
  std::int16_t X = 0, Y = 0, Z = 0;
  // The path search's labels and the block shift's visit marks; stored in
  // the zone file.
  std::uint16_t Distance = 0;
  // The element's slot in its list; set once, never changed.
  std::int16_t Index = 0;
  // [dx + 1][dy + 1]; same level only; kept symmetric by TMap.
  TMapIcon* Neighbours[3][3] = {};

 private:
  ElementKind kind_;
};

class TDir : public TMapIcon {
 public:
  TDir() : TMapIcon(ElementKind::Dir) {}
  // Bit n: a line from the cell's centre towards map direction n.
  std::uint16_t Lines = 0;
};

// A teleport entry's zone and room numbers are stored in two code bytes each;
// these are the values they can hold.
inline constexpr int kTeleportNumberMax = 25499;

class TRoom : public TMapIcon {
 public:
  TRoom() : TMapIcon(ElementKind::Room) {}

  // Room types, in bits 4-7 of Flags.
  static constexpr int kNormal = 0, kWater = 1, kFly = 2, kTrap = 3;
  static constexpr std::uint16_t kCrossedBit = 0x0001;
  static constexpr std::uint16_t kTypeBits = 0x00F0;

  TRoom* GetExit(int d) const { return (d >= 0 && d < kExitCount) ? Exits[d] : nullptr; }
  void SetExit(int d, TRoom* target) {
    if (d >= 0 && d < kExitCount) Exits[d] = target;
  }
  bool IsCrossed() const { return (Flags & kCrossedBit) != 0; }
  void SetCrossed(bool on) {
    Flags = static_cast<std::uint16_t>(on ? (Flags | kCrossedBit) : (Flags & ~kCrossedBit));
  }
  int GetRoomType() const { return (Flags >> 4) & 0x0F; }
  void SetRoomType(int type) {
    Flags = static_cast<std::uint16_t>((Flags & ~kTypeBits) | ((type & 0x0F) << 4));
  }
  // The path cost of entering the room. A cost of 0 would read as an
  // unlabelled room to the path search, so it is kept within 1-255.
  void SetCost(int cost) {
    Cost = static_cast<std::uint8_t>(cost < 1 ? 1 : cost > 255 ? 255 : cost);
  }

  // Appends a line to the description, with CR LF between it and a
  // description that is not empty (also when the line is empty).
  void AddDescLine(std::string_view line);

  // --- Teleport entries: four code bytes, then the teleport string ---
  int TeleportCount() const { return static_cast<int>(Teleports.size()); }
  // The first entry whose teleport string equals the text ignoring letter
  // case; -1 when none.
  int FindTeleport(std::string_view text) const;
  std::string GetTeleportName(int i) const;
  int GetTeleportZone(int i) const;
  int GetTeleportRoom(int i) const;
  // Entry i == TeleportCount() appends a new entry; other positions outside
  // the list change nothing (false).
  bool SetTeleportName(int i, std::string_view name);
  // A number outside 0..kTeleportNumberMax cannot be encoded and is refused
  // (false, nothing changes).
  bool SetTeleportZone(int i, int zone);
  bool SetTeleportRoom(int i, int room);

  std::array<TRoom*, kExitCount> Exits{};
  // Kept, copied and written back; nothing uses them.
  std::array<std::int16_t, kExitCount> ExitReserve{};
  std::uint16_t Flags = 0;
  std::string ShortName;
  std::uint8_t MobCount = 0;
  std::uint8_t ObjCount = 0;
  std::uint8_t Cost = 1;
  // Take the parsed name, description and exits the next time the character
  // arrives here.
  bool Reload = true;
  std::string EnterCom;
  std::string Notes;
  std::string Name;
  std::string Desc;
  std::vector<std::string> Teleports;

  // Copies every room field except the position, links and index.
  void CopyRoomData(const TRoom& from);

 protected:
  explicit TRoom(ElementKind kind) : TMapIcon(kind) {}

 private:
  bool SetTeleportCode(int i, int pair, int value);
};

class TExit : public TRoom {
 public:
  TExit() : TRoom(ElementKind::Portal) {}
  // 1-based zone number in the master map (0 or out of range: undefined).
  std::int16_t ZoneNum = 0;
  // The element number of the room where the portal arrives in that zone.
  std::int16_t ZoneRoom = 0;
};

// The two code bytes of a teleport number, and back.
std::string EncodeTeleportNumber(int value);
int DecodeTeleportNumber(unsigned char high, unsigned char low);

// A reference to an element that survives the element: its kind and slot,
// resolved through the map when used. Used wherever something outside the
// map remembers an element (the automapper's queue, the view, the window).
struct ElementRef {
  ElementKind kind = ElementKind::Room;
  int index = -1;  // -1: none

  bool IsNone() const { return index < 0; }
  bool operator==(const ElementRef&) const = default;
};

}  // namespace tessel
