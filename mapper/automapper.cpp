/*
 * Follows the character by matching a queue of sent moves against the lines the game prints.
 * MapMoveCommand appends a node; NextPendingMove prepares only the head, since its target depends
 * on where the move before it ended. MapParseLine first tries FastPath, which confirms the head
 * from a single line; otherwise the line feeds the step at position_, which fills scratch_ until
 * RoomComplete moves the location and pops the head. A position_ of -1 means no room block is
 * being read. Anything that may switch zones can empty the queue, so references into it must not
 * be used after such a call.
 */
#include "mapper/automapper.h"

#include <vector>

#include "core/matcher.h"
#include "core/strings.h"

namespace tessel {

namespace {

// Expected texts and parsed texts both go through this cut before they are compared, so a
// difference beyond kShortTextMax characters does not count.
std::string First255(const std::string& text) {
  return text.substr(0, kShortTextMax);
}

// A pattern match ignoring letter case; an empty pattern never matches here
// (it would match every line).
bool Match(const std::string& pattern, const std::string& line, std::vector<std::string>& params,
           int& count, int& end) {
  if (pattern.empty()) return false;
  return MatchPattern(pattern, line, params, count, end, false) > 0;
}

}  // namespace

Automapper::Automapper(TMap& map, ZoneController& zones, AutomapperHost& host)
    : map_(map), zones_(zones), host_(host) {}

void Automapper::SetMode(MapMode mode) {
  mode_ = mode;
  ResetParse();
}

TRoom* Automapper::LocationRoom() const {
  TMapIcon* loc = map_.LocElement;
  return (loc && loc->IsRoomLike()) ? static_cast<TRoom*>(loc) : nullptr;
}

TRoom* Automapper::RoomOf(const ElementRef& ref) const {
  TMapIcon* e = map_.Resolve(ref);
  return (e && e->IsRoomLike()) ? static_cast<TRoom*>(e) : nullptr;
}

// A pending look outranks BriefMode. The result changes as soon as lookPending_ is cleared, so a
// caller that needs one profile throughout must keep it.
int Automapper::CurrentProfile() const {
  if (lookPending_) return map_.Parse.LookFull ? kProfileFull : kProfileLook;
  return map_.BriefMode ? kProfileBrief : kProfileFull;
}

// Positions outside 0 to 9 read as 0, the end of the order. DescStep relies on this when it looks
// one step ahead.
int Automapper::StepAt(int profile, int position) const {
  if (position < 0 || position > 9) return 0;
  return map_.Parse.ParseOrder[profile][position];
}

// --- Commands sent ---

bool Automapper::ConfirmEnter(int d, const std::string& text, TRoom* room) {
  if (!text.empty() || d < 0 || d >= kExitCount || !room || !map_.ConfirmRoom) return true;
  TRoom* next = room->Exits[d];
  if (!map_.IsFollowed(next) || !next->IsCrossed()) return true;
  return host_.Ask("Enter [ " + next->Name + " ] ?", false) == 1;
}

bool Automapper::MapMoveCommand(int d, const std::string& text) {
  if (mode_ == MapMode::Off) return true;
  // Connected, the move waits in the queue for the game's answer. Offline there is no answer to
  // wait for, so the code below moves the location at once.
  if (host_.IsConnected()) return QueueMove(d, text);
  TRoom* loc = LocationRoom();
  if (!ConfirmEnter(d, text, loc)) return false;
  if (!text.empty()) {
    if (loc) {
      const int i = loc->FindTeleport(text);
      if (i >= 0) SwitchToZone(loc->GetTeleportZone(i), loc->GetTeleportRoom(i));
    }
  } else if (d >= 0 && d < kExitCount) {
    MoveDirection(d, -1);
  }
  host_.RoomShown();
  return true;
}

bool Automapper::QueueMove(int d, const std::string& text) {
  RoomNode node;
  node.direction = d;
  // A move sent ahead starts where the last queued one should end, not at the current location.
  // With north and then east sent from room A, east is looked up in the room north of A.
  TRoom* base = queue_.empty() ? LocationRoom() : RoomOf(queue_.back().expectedRoom);
  // Without a room to start from a text cannot be a teleport the map knows,
  // and a first move has nowhere to lead from: the command is sent, the
  // move is not tracked. A move after one into the unknown is queued: it
  // starts from wherever the one before it arrives.
  if (!base && (!text.empty() || queue_.empty())) return true;
  if (queue_.size() >= kMaxPending) return true;
  node.newRoom = base && Exploring() && text.empty() && d >= 0 && d < kExitCount &&
                 !map_.IsFollowed(base->Exits[d]);
  if (!ConfirmEnter(d, text, base)) return false;
  if (!base) {
    node.direction = d;
  } else if (!text.empty()) {
    const int i = base->FindTeleport(text);
    if (i < 0) return false;  // sent, but not a move the map can follow
    // A portalZone above 0 is what marks the node as a teleport for NextPendingMove. expectedRoom
    // stays empty, so a direction queued behind it has no base and is resolved only when it
    // becomes the head.
    node.portalZone = base->GetTeleportZone(i);
    node.portalRoom = base->GetTeleportRoom(i);
    node.direction = kDirNone;
  } else if (d >= 0 && d < kExitCount) {
    node.expectedRoom = map_.RefOf(map_.IsFollowed(base->Exits[d]) ? base->Exits[d] : nullptr);
  }
  queue_.push_back(node);
  // Later moves are prepared by PopHead, once the moves before them have set the location.
  if (queue_.size() == 1) NextPendingMove();
  if (!queue_.empty() && queue_.front().newRoom && Exploring()) BeginRoomParse();
  return true;
}

// Prepares the head: follows a teleport at once, or finds the room the move should reach, then
// notes the texts that would confirm it. Without a location the head stays as it is.
void Automapper::NextPendingMove() {
  if (queue_.empty()) return;
  TRoom* loc = LocationRoom();
  if (!loc) return;
  {
    RoomNode& head = queue_.front();
    if (head.portalZone > 0) {
      // Copied before the switch because it may clear the queue and destroy the node that head
      // refers to.
      const int zone = head.portalZone, room = head.portalRoom;
      if (!SwitchToZone(zone, room) || queue_.empty()) return;  // another zone drops the queue
      RoomNode& same = queue_.front();
      same.target = map_.RefOf(map_.LocElement);
      same.newRoom = false;
    } else {
      TRoom* target = head.direction < kExitCount ? loc->Exits[head.direction] : nullptr;
      // A move queued behind one into the unknown learns only now that it
      // leads into the unknown too.
      if (head.direction < kExitCount && !map_.IsFollowed(target) && Exploring())
        head.newRoom = true;
      if (!map_.IsFollowed(target)) {
        // With no followed exit, a room already standing on the grid there becomes the target. X
        // and Y move two cells per step and Z one: from X 4 a step with dx 1 looks at X 6.
        const MapDirStep& s = DirStep(head.direction);
        TMapIcon* cell = map_.FindRoomAt(loc->X + 2 * s.dx, loc->Y + 2 * s.dy, loc->Z + s.dz);
        target = (cell && cell->IsRoomLike()) ? static_cast<TRoom*>(cell) : nullptr;
      }
      head.target = map_.RefOf(target);
    }
  }
  RoomNode& head = queue_.front();
  head.expectedName.reset();
  head.expectedDesc.reset();
  TRoom* target = RoomOf(head.target);
  // A room marked Reload has texts that are due to be replaced, so they are not used to confirm
  // the move; the room is parsed instead.
  if (target && !target->Reload) {
    if (!target->Name.empty()) head.expectedName = First255(target->Name);
    if (!target->Desc.empty()) head.expectedDesc = First255(target->Desc);
  }
  if ((head.newRoom || (target && target->Reload)) && Exploring()) BeginRoomParse();
}

// The location must already be that of the finished move, since the next head is worked out from
// it.
void Automapper::PopHead() {
  if (!queue_.empty()) queue_.pop_front();
  NextPendingMove();
}

void Automapper::RunEnterCom(const TRoom* room) {
  // A room's command may itself walk into a room with a command; one level
  // is run, the rest would only chase each other.
  if (!room || room->EnterCom.empty() || enterDepth_ > 0) return;
  // Copied because running the command can move the map or change the room that holds the text.
  const std::string command = room->EnterCom;
  ++enterDepth_;
  host_.ExecuteCommand(command);
  --enterDepth_;
}

void Automapper::MapCommandSent() {
  if (!host_.IsConnected() && EchoRooms) EchoRoom();
  // While moves are queued, the command belongs to the room the last one should reach, so it runs
  // when the move is sent and not on arrival. An unknown destination gives null and runs nothing.
  const TRoom* entered = queue_.empty() ? LocationRoom() : RoomOf(queue_.back().expectedRoom);
  RunEnterCom(entered);
}

bool Automapper::SwitchToZone(int zone, int room) {
  zones_.SwitchZone(zone, room);
  // Success is read back from the controller: false means that the asked zone did not become the
  // current one.
  return zones_.CurrentZone() == zone;
}

// --- Moving ---

void Automapper::MoveDirection(int d, int answer) {
  TRoom* loc = LocationRoom();
  if (!loc || d < 0 || d >= kExitCount) return;
  TRoom* exit = loc->Exits[d];
  if (!map_.IsFollowed(exit)) {
    // Outside the Explore and Edit modes an unknown exit leaves the location where it is.
    if (!Exploring()) return;
    const MapDirStep& s = kMapDirSteps[d];
    TMapIcon* there = map_.FindRoomAt(map_.LocX + 2 * s.dx, map_.LocY + 2 * s.dy, map_.LocZ + s.dz);
    bool linkExisting = answer == 1;
    if (there && there->IsRoomLike() && answer < 0) {
      const int reply = host_.Ask("Link to existing room ? ", true);
      // Cancel returns before anything on the map has changed.
      if (reply < 0) return;
      linkExisting = reply == 1;
    }
    map_.LinkNewRoom(d, linkExisting);
  } else if (exit->IsPortal()) {
    const TExit* portal = static_cast<const TExit*>(exit);
    SwitchToZone(portal->ZoneNum, portal->ZoneRoom);
  } else {
    map_.SetLocation(exit->X, exit->Y, exit->Z, exit);
  }
  if (TMapIcon* now = map_.LocElement) map_.SetSelection(now->X, now->Y, now->Z, now);
  host_.RoomShown();
}

// --- Parsing ---

void Automapper::ClearParser() {
  // Leaves the parser at the first step, ready to read. Callers that want it idle must set
  // position_ to -1 afterwards.
  position_ = 0;
  nameSeen_ = descSeen_ = exitsSeen_ = false;
  scratch_.Name.clear();
  scratch_.Desc.clear();
  scratch_.Exits.fill(nullptr);
}

void Automapper::BeginRoomParse() {
  ClearParser();
}

void Automapper::ResetParse() {
  ClearParser();
  position_ = -1;
  lookPending_ = false;
  exitsInPromptNow_ = false;
  queue_.clear();
}

bool Automapper::FastPath(const std::string& line) {
  // An empty line has to be refused here: it is found in every string, so it would match any
  // expected description.
  if (queue_.empty() || line.empty()) return false;
  RoomNode& head = queue_.front();
  TRoom* target = RoomOf(head.target);
  if (!target) return false;
  const std::string& dark = map_.Parse.DarkPattern;
  // The name must occur within the line, but the line must occur within the description, because
  // the game may send a description in pieces. "A dusty road" confirms "A dusty road leads north."
  const bool accepted = (head.expectedName && !head.expectedName->empty() &&
                         line.find(*head.expectedName) != std::string::npos) ||
                        (head.expectedDesc && head.expectedDesc->find(line) != std::string::npos) ||
                        (!dark.empty() && line.find(dark) != std::string::npos);
  if (!accepted) return false;
  const int direction = head.direction;
  bool switched = false;
  if (head.newRoom) {
    MoveDirection(direction, 1);
  } else if (target->IsPortal()) {
    const TExit* portal = static_cast<const TExit*>(target);
    const int zone = portal->ZoneNum;
    // Compared before the switch; afterwards the current zone would normally equal the portal's.
    switched = zone != zones_.CurrentZone();
    SwitchToZone(zone, portal->ZoneRoom);
  } else {
    map_.SetLocation(target->X, target->Y, target->Z, target);
  }
  host_.RoomShown();
  // A portal into another zone dropped the moves: the arrival room's
  // command runs, as it would for a move sent there.
  if (switched && queue_.empty()) RunEnterCom(LocationRoom());
  // The line confirmed the move; it is not read as part of a room block.
  ClearParser();
  position_ = -1;
  lookPending_ = false;
  exitsInPromptNow_ = false;
  PopHead();
  return true;
}

void Automapper::MapParseLine(const std::string& line) {
  if (mode_ == MapMode::Off) return;
  if (FastPath(line)) return;
  std::vector<std::string> params;
  int count = 0, end = 0;
  // These patterns are tried even when no room is being read, and a match drops every queued move,
  // not just the head.
  for (const std::string& blocked : map_.Parse.Blocked) {
    if (Match(blocked, line, params, count, end)) {
      ResetParse();
      return;
    }
  }
  if (position_ < 0) return;
  if (!Exploring() && !lookPending_) return;
  // Taken once, because ParseStep may complete the room and clear lookPending_, which would change
  // the profile for the tests below.
  const int profile = CurrentProfile();
  bool handled = false;
  ParseStep(line, profile, handled);
  // position_ is now the step that comes next, so this says whether the exits are due and this
  // profile expects them in the prompt.
  exitsInPromptNow_ = handled && position_ >= 0 && StepAt(profile, position_) == kStepExits &&
                      map_.Parse.PromptExits[profile];
  // A dark room has already been completed inside NameStep, which leaves position_ at -1; the test
  // keeps it from completing twice.
  if (handled && position_ >= 0 && StepAt(profile, position_) == 0) RoomComplete();
}

void Automapper::ParseStep(const std::string& line, int profile, bool& handled) {
  const int step = StepAt(profile, position_);
  handled = step != 0;
  switch (step) {
    case kStepName:
      NameStep(line, profile);
      break;
    case kStepDesc:
      DescStep(line, profile);
      break;
    case kStepExits:
      ExitsStep(line, profile);
      break;
    case kStepBlank:
      if (line.empty()) ++position_;
      break;
    case kStepSkip:
      ++position_;
      break;
    default:
      break;
  }
}

void Automapper::NameStep(const std::string& line, int profile) {
  const std::string& dark = map_.Parse.DarkPattern;
  if (!dark.empty() && line.find(dark) != std::string::npos) {
    nameSeen_ = true;
    scratch_.Name = line;
    RoomComplete();
    // Set after RoomComplete, which clears Reload. The room is then read again on a later visit
    // instead of being confirmed by the dark line.
    if (TRoom* loc = LocationRoom()) loc->Reload = true;
    return;
  }
  const std::string& pattern = map_.Parse.RoomPatterns[profile];
  if (!pattern.empty()) {
    std::vector<std::string> params;
    int count = 0, end = 0;
    if (!Match(pattern, line, params, count, end)) return;
    nameSeen_ = true;
    // Without a parameter the name is whatever follows the match: with end at 6, "Room: Hall"
    // gives "Hall". The limit keeps substr within the line.
    scratch_.Name = count >= 1 ? params[1] : line.substr(std::min<std::size_t>(end, line.size()));
    ++position_;
    // A second parameter carries the exits when the game prints them on the name line.
    if (count >= 2) {
      ParseExits(map_, &scratch_, profile, params[2], host_.Directions());
      exitsSeen_ = true;
    }
    return;
  }
  if (line.empty()) {
    position_ = 0;
    nameSeen_ = false;
    return;
  }
  nameSeen_ = true;
  scratch_.Name = line;
  ++position_;
}

void Automapper::DescStep(const std::string& line, int profile) {
  // A description has no mark of its own for its end, so the step after it decides which line
  // closes it.
  const int next = StepAt(profile, position_ + 1);
  std::vector<std::string> params;
  int count = 0, end = 0;
  bool ended = false;
  if (line.empty() && (next == kStepBlank || next == 0)) {
    // The empty line also serves as the blank step. In the order name, description, blank, exits
    // the position goes from 1 to 3.
    position_ += 2;
    ended = true;
  } else if (next == kStepName &&
             Match(map_.Parse.RoomPatterns[profile], line, params, count, end)) {
    ++position_;
    ended = true;
    // The line that closed the description belongs to the next step and must be read now, as it
    // will not come again.
    if (!scratch_.Desc.empty()) NameStep(line, profile);
  } else if (next == kStepExits &&
             Match(map_.Parse.ExitPatterns[profile], line, params, count, end)) {
    ++position_;
    ended = true;
    if (!scratch_.Desc.empty()) ExitsStep(line, profile);
  } else {
    scratch_.AddDescLine(line);
    descSeen_ = true;
  }
  // A block that closed without any description text is not taken for a room, and reading restarts
  // at the first step.
  if (ended && scratch_.Desc.empty()) {
    descSeen_ = false;
    position_ = 0;
  }
}

void Automapper::ExitsStep(const std::string& line, int profile) {
  const std::string& pattern = map_.Parse.ExitPatterns[profile];
  if (pattern.empty()) return;
  if (line.empty()) {
    position_ = 0;
    exitsSeen_ = false;
    return;
  }
  std::vector<std::string> params;
  int count = 0, end = 0;
  if (!Match(pattern, line, params, count, end)) return;
  exitsSeen_ = true;
  const std::string text =
      count >= 1 ? params[1] : line.substr(std::min<std::size_t>(end, line.size()));
  ParseExits(map_, &scratch_, profile, text, host_.Directions());
  ++position_;
}

void Automapper::RoomComplete() {
  bool popHead = false;
  if (!queue_.empty()) {
    RoomNode& head = queue_.front();
    TRoom* target = RoomOf(head.target);
    // An expected text that is absent is not checked, but one that was expected and never seen
    // counts as a disagreement.
    const bool disagrees =
        head.direction == kDirNone || !target ||
        (head.expectedName && (!nameSeen_ || First255(scratch_.Name) != *head.expectedName)) ||
        (head.expectedDesc && (!descSeen_ || First255(scratch_.Desc) != *head.expectedDesc));
    const int direction = head.direction;
    if (disagrees && direction == kDirNone) {
      if (head.portalZone == 0) {
        // A node from FindLocation: the room just read is searched for on the map. Without a match
        // the node stays queued.
        if (TRoom* found = MatchRoom(map_, scratch_)) {
          map_.SetLocation(found->X, found->Y, found->Z, found);
          popHead = true;
        }
      } else {
        popHead = true;  // the teleport was followed when it became the head
      }
    } else {
      // The answer matters only when the exit leads nowhere known: 1 links to a room in the way, 0
      // does not. A followed exit is taken even when the texts disagree.
      MoveDirection(direction, disagrees ? 0 : 1);
      popHead = true;
    }
  }
  // Looked up after the move, so that the texts go into the room arrived at. Only parts actually
  // seen are replaced, and exits that already lead to a room are kept.
  TRoom* loc = LocationRoom();
  if (loc && loc->Reload) {
    if (nameSeen_) loc->Name = scratch_.Name;
    if (descSeen_) loc->Desc = scratch_.Desc;
    if (exitsSeen_)
      for (int d = 0; d < kExitCount; ++d)
        if (!map_.IsFollowed(loc->Exits[d]))
          loc->Exits[d] = scratch_.Exits[d] ? map_.UnexploredRoom() : nullptr;
    loc->Reload = false;
    map_.Modified = true;
  }
  // The parse starts over; the moves still pending stay queued.
  ClearParser();
  position_ = -1;
  lookPending_ = false;
  exitsInPromptNow_ = false;
  // Must come after the parser is set idle: preparing the next head may begin a new parse, which
  // the lines above would cancel.
  if (popHead) PopHead();
  host_.RoomShown();
}

// --- Look, find location, echo ---

void Automapper::Look() {
  TRoom* loc = LocationRoom();
  if (!loc) return;
  // Lets MapParseLine read the answer in modes that do not explore, while Reload makes
  // RoomComplete store what was read. Both are set before the command runs.
  lookPending_ = true;
  loc->Reload = true;
  BeginRoomParse();
  host_.ExecuteCommand(map_.Parse.LookCom);
  host_.FocusInput();
}

void Automapper::FindLocation() {
  RoomNode node;
  // A node without direction or portal tells RoomComplete to search for the room instead of
  // moving.
  node.direction = kDirNone;
  queue_.push_back(node);
  NextPendingMove();
  BeginRoomParse();
  host_.ExecuteCommand(map_.Parse.LookCom);
  host_.FocusInput();
}

std::string Automapper::PatternText(const std::string& pattern, const std::string& first,
                                    const std::string& second) const {
  // The pattern as plain text, with its first ( ... ) part replaced by first
  // and a second one by second; "((" starts the part at the second "(".
  const char quote = host_.QuoteChar();
  // For example, "^Exits: (*)$" with first as "n, e" gives "Exits: n, e".
  std::string out;
  int part = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == quote && i + 1 < pattern.size()) {
      out += pattern[++i];
    } else if (c == '(') {
      if (i + 1 < pattern.size() && pattern[i + 1] == '(') {
        out += c;
        continue;
      }
      const std::size_t close = pattern.find(')', i);
      ++part;
      if (part == 1)
        out += first;
      else if (part == 2)
        out += second;
      else
        out += pattern.substr(i, close == std::string::npos ? std::string::npos : close - i + 1);
      if (close == std::string::npos) break;
      i = close;
    } else if (c == '?' || c == '*' || c == '^' || c == '$') {
    } else if (c == '%') {
      ++i;
    } else if (c == '{') {
      // Only the first alternative is kept: "{You|He} see" becomes "You see".
      std::size_t stop = pattern.find_first_of("|}", i + 1);
      out += pattern.substr(i + 1, (stop == std::string::npos ? pattern.size() : stop) - i - 1);
      const std::size_t close = pattern.find('}', i);
      if (close == std::string::npos) break;
      i = close;
    } else if (c == '[') {
      const std::size_t close = pattern.find(']', i);
      if (close == std::string::npos) break;
      i = close;
    } else {
      out += c;
    }
  }
  // A pattern without a part has its value after the match, as NameStep and ExitsStep read it, so
  // the value is appended.
  if (part == 0) out += first;
  return out;
}

// Prints the location in the order of the parse steps, stopping at the first 0; skipped lines
// print nothing.
void Automapper::EchoRoom() {
  TRoom* loc = LocationRoom();
  if (!loc) return;
  const int profile = CurrentProfile();
  const MapDirections& dirs = host_.Directions();
  for (int p = 0; p < 10; ++p) {
    const int step = StepAt(profile, p);
    if (step == 0) break;
    switch (step) {
      case kStepName: {
        const std::string& pattern = map_.Parse.RoomPatterns[profile];
        if (!pattern.empty())
          host_.EchoInfo(PatternText(pattern, loc->Name, ExitString(map_, loc, profile, dirs)));
        else if (!loc->Name.empty())
          host_.EchoInfo(loc->Name);
        break;
      }
      case kStepDesc:
        if (!loc->Desc.empty()) host_.EchoReceived(loc->Desc);
        break;
      case kStepExits:
        host_.EchoInfo(PatternText(map_.Parse.ExitPatterns[profile],
                                   ExitString(map_, loc, profile, dirs), std::string()));
        break;
      case kStepBlank:
        host_.EchoInfo("");
        break;
      default:
        break;
    }
  }
}

}  // namespace tessel
