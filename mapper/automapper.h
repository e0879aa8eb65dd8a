#pragma once

// The automapper: keeps the map's location in step with the character. It
// sees every direction command the session sends and queues the move it
// expects; it reads the game's output line by line to confirm each move: a
// known room is recognised by its name or description, a new room is parsed
// (name, description, exits, by the parse profile's order and patterns),
// made on the grid and linked to the room the character came from. It also
// reads rooms again on demand (look), finds the character's room (find
// location), follows portals and teleports into other zones, and drops its
// moves when the game says that a move failed.
//
// Headless: it works on the map, the zones and a host (the session).
// Everything it remembers of the map is an ElementRef, resolved on use, so
// a zone switched or a room deleted under it never leaves it pointing at a
// freed room.

#include <deque>
#include <optional>
#include <string>

#include "mapper/map.h"
#include "mapper/map_nav.h"
#include "mapper/zone_controller.h"

namespace tessel {

class AutomapperHost {
 public:
  virtual ~AutomapperHost() = default;
  virtual bool IsConnected() const = 0;
  // Runs a command line in the session.
  virtual void ExecuteCommand(const std::string& line) = 0;
  // A line in the session window in the colour of information lines.
  virtual void EchoInfo(const std::string& text) = 0;
  // Text shown in the session window as if the game had sent it.
  virtual void EchoReceived(const std::string& text) = 0;
  virtual char QuoteChar() const = 0;
  virtual const MapDirections& Directions() const = 0;
  // A question with Yes and No (and Cancel when asked for): 1 yes, 0 no,
  // -1 cancel.
  virtual int Ask(const std::string& question, bool withCancel) = 0;
  virtual void FocusInput() {}
  // The location moved or the room changed: show the room data, scroll to
  // the location, repaint.
  virtual void RoomShown() {}
};

enum class MapMode : std::uint8_t { Off = 0, Follow = 1, Track = 2, Explore = 3, Edit = 4 };

// Parse profiles.
inline constexpr int kProfileFull = 0;
inline constexpr int kProfileBrief = 1;
inline constexpr int kProfileLook = 2;

// Parse order steps.
inline constexpr int kStepName = 1;
inline constexpr int kStepDesc = 2;
inline constexpr int kStepExits = 3;
inline constexpr int kStepBlank = 4;
inline constexpr int kStepSkip = 5;

// One expected move.
struct RoomNode {
  std::optional<std::string> expectedName;
  ElementRef target;
  ElementRef expectedRoom;
  int portalZone = 0;
  int portalRoom = 0;
  int direction = kDirNone;
  bool newRoom = false;
  std::optional<std::string> expectedDesc;
};

class Automapper {
 public:
  // More moves than this sent ahead of the game's answers are not tracked.
  static constexpr std::size_t kMaxPending = 64;

  Automapper(TMap& map, ZoneController& zones, AutomapperHost& host);

  MapMode Mode() const { return mode_; }
  // Every mode change resets the parse.
  void SetMode(MapMode mode);
  bool EchoRooms = true;

  // --- What the session calls ---
  bool MapMoveCommand(int direction, const std::string& text);
  void MapCommandSent();
  void MapParseLine(const std::string& line);
  bool ExitsInPromptNow() const { return exitsInPromptNow_; }

  // --- Actions ---
  void Look();
  void FindLocation();
  void BeginRoomParse();
  // BeginRoomParse, idle, no look pending and no pending moves.
  void ResetParse();
  void DropPendingMoves() { queue_.clear(); }
  // Moves the location through its exit d; answer: -1 ask, 1 link to an
  // existing room in the way, 0 do not.
  void MoveDirection(int d, int answer);
  void EchoRoom();

  // --- State, for the window and tests ---
  const std::deque<RoomNode>& Queue() const { return queue_; }
  int ParsePosition() const { return position_; }
  bool LookPending() const { return lookPending_; }
  void SetLookPending(bool on) { lookPending_ = on; }
  const TRoom& Scratch() const { return scratch_; }
  int CurrentProfile() const;

 private:
  bool Exploring() const { return mode_ == MapMode::Explore || mode_ == MapMode::Edit; }
  TRoom* LocationRoom() const;
  TRoom* RoomOf(const ElementRef& ref) const;
  bool ConfirmEnter(int d, const std::string& text, TRoom* room);
  bool QueueMove(int d, const std::string& text);
  void NextPendingMove();
  // Removes the head (when there is one) and prepares the next.
  void PopHead();
  void ClearParser();
  bool FastPath(const std::string& line);
  void ParseStep(const std::string& line, int profile, bool& handled);
  void NameStep(const std::string& line, int profile);
  void DescStep(const std::string& line, int profile);
  void ExitsStep(const std::string& line, int profile);
  int StepAt(int profile, int position) const;
  void RoomComplete();
  void RunEnterCom(const TRoom* room);
  bool SwitchToZone(int zone, int room);
  std::string PatternText(const std::string& pattern, const std::string& first,
                          const std::string& second) const;

  TMap& map_;
  ZoneController& zones_;
  AutomapperHost& host_;
  MapMode mode_ = MapMode::Explore;
  int position_ = -1;
  TRoom scratch_;
  bool nameSeen_ = false, descSeen_ = false, exitsSeen_ = false;
  bool lookPending_ = false;
  bool exitsInPromptNow_ = false;
  std::deque<RoomNode> queue_;
  int enterDepth_ = 0;
};

}  // namespace tessel
