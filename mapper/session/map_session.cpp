/*
 * Joins one session to its map, zone controller and automapper. Calls from the session are handed
 * down to the member that does the work; callbacks from the zones and the automapper go up to the
 * session, to the window when ui_ is set, or get a default answer. LoadSettings copies the
 * preferences into the parser settings and the automapper. Walks are worked out as direction
 * letters and sent as one command behind MoveChar. Rooms are passed to the session as integer
 * handles instead of pointers.
 */
#include "mapper/session/map_session.h"

#include "mapper/map_script.h"
#include "session/mud_form.h"

namespace tessel {

// Members are built in the order the header declares them: the map, then the zones that use it,
// then the automapper that uses both. ui_ and dirs_ come later still, so the constructors of
// zones_ and automapper_ must not call back into this object.
MapSession::MapSession(TMUDForm& session, std::filesystem::path settingsFolder)
    : session_(session),
      zones_(map_, *this, std::move(settingsFolder)),
      automapper_(map_, zones_, *this) {
  zones_.OnZoneReplaced = [this] { automapper_.DropPendingMoves(); };
  zones_.OnMasterFileChanged = [this](const std::string& name) {
    PrefData& prefs = session_.Prefs();
    // Compared first so that reopening the same master map does not mark the preferences modified.
    if (prefs.MasterMapFile != name) {
      prefs.MasterMapFile = name;
      prefs.Modified = true;
    }
  };
  // The settings are in place before the first zone is shown.
  LoadSettings();
  zones_.SwitchZone(1, 0);
}

MapSession::~MapSession() = default;

void MapSession::LoadSettings() {
  const PrefData& p = session_.Prefs();
  MapParseSettings& s = map_.Parse;
  s.LookCom = p.MapLookCom;
  s.DarkPattern = p.MapDarkPattern;
  s.ExitPatterns = p.MapExitPatterns;
  s.RoomPatterns = p.MapRoomPatterns;
  s.ExitTypes = p.MapExitTypes;
  s.PromptExits = p.MapPromptExits;
  s.ParseOrder = p.MapParseOrder;
  s.LookFull = p.MapLookFull;
  s.ParseRoom = p.MapParseRoom;
  // The list is appended to below, so without clearing it a second LoadSettings would double the
  // entries.
  s.Blocked.clear();
  for (int i = 0; i < p.MapBlocked.Count(); ++i) s.Blocked.push_back(p.MapBlocked.Get(i));
  automapper_.EchoRooms = p.MapEchoRooms;
  // The stored number is limited before it is cast to the enum: 0 to 4 pass, and a larger value
  // such as 7 becomes 3.
  const int mode = p.MapMode <= 4 ? p.MapMode : 3;
  automapper_.SetMode(static_cast<MapMode>(mode));
}

void MapSession::OpenFromSettings() {
  const std::string name = session_.Prefs().MasterMapFile;
  if (!name.empty()) zones_.OpenMapFile(name);
}

void MapSession::OpenZoneFile(const std::filesystem::path& file) {
  // A non-empty path here makes Close save the map straight to this file instead of going through
  // the zone controller.
  singleZone_ = file;
  try {
    map_.LoadMapFile(file);
  } catch (const MapFileError& error) {
    Message(error.what());
  }
  automapper_.DropPendingMoves();
}

void MapSession::Close() {
  if (singleZone_.empty()) {
    zones_.SaveOnClose();
    return;
  }
  // An unmodified zone file is not rewritten.
  if (!map_.Modified) return;
  try {
    map_.SaveMapFile(singleZone_);
  } catch (const MapFileError& error) {
    Message(error.what());
  }
}

// --- MapWindowServices ---

void MapSession::FindLocation() {
  automapper_.FindLocation();
}
void MapSession::Look() {
  automapper_.Look();
}
void MapSession::Recall() {
  zones_.Recall();
}

void MapSession::WalkToRoom(const std::string& room) {
  // The master map holds these two flags, so they are copied to the map before each path search to
  // pick up changes made since the last walk.
  map_.Swim = zones_.Master().Swim;
  map_.Fly = zones_.Master().Fly;
  const MasterMap& master = zones_.Master();
  const std::string letters =
      PathToRoom(map_, room, Directions(), [&master](int zone) -> std::optional<std::string> {
        // ZoneName gives an empty text both for a missing zone and for one without a name, so the
        // slot is tested first to tell them apart.
        if (!master.Zone(zone)) return std::nullopt;
        return master.ZoneName(zone);
      });
  // No path gives no letters, and sending then would leave a command of MoveChar alone. With '.'
  // as MoveChar, the letters "nne" are sent as ".nne".
  if (!letters.empty())
    session_.ExecuteCommand(std::string(1, session_.Prefs().MoveChar) + letters);
}

bool MapSession::WalkToCell(int x, int y, int z) {
  map_.Swim = zones_.Master().Swim;
  map_.Fly = zones_.Master().Fly;
  const std::string letters =
      WalkPath(map_, map_.LocX, map_.LocY, map_.LocZ, x, y, z, Directions());
  if (letters.empty()) return false;
  session_.ExecuteCommand(std::string(1, session_.Prefs().MoveChar) + letters);
  return true;
}

int MapSession::FindZone(const std::string& name) {
  const int n = zones_.FindZone(name);
  // Zone numbers start at 1, and "not found" is turned into -1, as FindRoomByName does for rooms.
  return n > 0 ? n : -1;
}
int MapSession::CurrentZone() const {
  return zones_.CurrentZone();
}
void MapSession::SwitchZone(int zone, int room) {
  zones_.SwitchZone(zone, room);
}

int MapSession::FindRoomByName(const std::string& name) {
  // The namespace is needed: inside this class the plain name finds the member itself, not the
  // free function.
  const TRoom* room = tessel::FindRoomByName(map_, name);
  return room ? TMap::ElementIndex(room) : -1;
}

int MapSession::RoomSlots() const {
  return static_cast<int>(map_.Rooms().size());
}
int MapSession::ZoneCount() const {
  return zones_.Master().SlotCount();
}
bool MapSession::BriefMode() const {
  return map_.BriefMode;
}
void MapSession::SetBriefMode(bool on) {
  map_.BriefMode = on;
}
bool MapSession::LookPending() const {
  return automapper_.LookPending();
}
void MapSession::SetLookPending() {
  automapper_.SetLookPending(true);
}

bool MapSession::MapMoveCommand(int direction, const std::string& text) {
  return automapper_.MapMoveCommand(direction, text);
}
void MapSession::MapCommandSent() {
  automapper_.MapCommandSent();
}
void MapSession::MapParseLine(const std::string& line) {
  automapper_.MapParseLine(line);
}
bool MapSession::ExitsInPrompt() const {
  return automapper_.ExitsInPromptNow();
}

// Rooms and portals have separate slot numbers, so portals are shifted by kPortalHandle: room 3 is
// handle 3, portal 3 is 1048576 + 3 = 1048579. The unexplored room and elements that are not rooms
// give -1.
int MapSession::HandleOf(const TMapIcon* e) const {
  if (!e || !e->IsRoomLike() || e == map_.UnexploredRoom()) return -1;
  return e->IsPortal() ? kPortalHandle + e->Index : e->Index;
}

// Reverses HandleOf, which works only while room slots stay below kPortalHandle. The -1 for no
// room comes back as null.
TRoom* MapSession::RoomOfHandle(int handle) const {
  if (handle < 0) return nullptr;
  return handle >= kPortalHandle ? map_.PortalAt(handle - kPortalHandle) : map_.RoomAt(handle);
}

int MapSession::CurrentRoom() const {
  return HandleOf(map_.LocElement);
}

int MapSession::LinkedRoom(int room, int direction) const {
  const TRoom* r = RoomOfHandle(room);
  if (!r || direction < 0 || direction >= kExitCount) return -1;
  const TRoom* t = r->Exits[direction];
  // An exit the map does not follow is reported like a missing one.
  return map_.IsFollowed(t) ? HandleOf(t) : -1;
}

int MapSession::ElementNumber(int room) const {
  return TMap::ElementIndex(RoomOfHandle(room));
}

std::string MapSession::RoomFunction(int number, const std::vector<std::string>& args) {
  std::string message;
  std::optional<std::string> result =
      MapRoomFunction(map_, zones_, Directions(), number, args, &message);
  if (!message.empty()) Message(message);
  // No result becomes an empty text, so a script cannot tell a missing room from an empty field.
  return result.value_or(std::string());
}

std::string MapSession::ZoneFunction(int number, const std::vector<std::string>& args) {
  return MapZoneFunction(zones_, number, args).value_or(std::string());
}

// --- AutomapperHost ---

bool MapSession::IsConnected() const {
  return session_.IsConnected();
}
void MapSession::ExecuteCommand(const std::string& line) {
  session_.ExecuteCommand(line);
}
void MapSession::EchoInfo(const std::string& text) {
  session_.EchoText(text, session_.Prefs().InfoColor);
}
void MapSession::EchoReceived(const std::string& text) {
  // The text takes the path of received data, as a complete line, unlike EchoInfo, which prints it
  // in the info colour.
  session_.ProcessIncoming(text + "\r\n", false);
}
char MapSession::QuoteChar() const {
  return session_.Prefs().QuoteChar;
}

const MapDirections& MapSession::Directions() const {
  // Built anew on each call so that changed preferences take effect at once. The returned
  // reference is to the shared member, which the next call overwrites; copy it to keep it.
  dirs_ = DirectionsOf(session_.Prefs());
  return dirs_;
}

int MapSession::Ask(const std::string& question, bool withCancel) {
  PromptServices* prompts = session_.Services().prompts;
  if (!prompts) return withCancel ? -1 : 0;
  std::vector<std::string> captions = {"Yes", "No"};
  if (withCancel) captions.push_back("Cancel");
  // The answer is a button index: 0 (Yes) becomes 1 and 1 (No) becomes 0. Anything else counts as
  // cancel, which is -1 when a cancel was offered and otherwise No. Having no prompt service gives
  // the same result.
  const int answer = prompts->AskYesNo(question, captions);
  if (answer == 0) return 1;
  if (answer == 1) return 0;
  return withCancel ? -1 : 0;
}

void MapSession::RoomShown() {
  if (OnChanged) OnChanged();
}

// --- MapUi ---

void MapSession::ZonesChanged() {
  if (ui_) ui_->ZonesChanged();
  if (OnChanged) OnChanged();
}

void MapSession::ZoneShown() {
  if (ui_) ui_->ZoneShown();
  if (OnChanged) OnChanged();
}

void MapSession::StatusText(const std::string& text) {
  if (ui_) ui_->StatusText(text);
}

void MapSession::ShowBars(bool toolBar, bool viewPanel) {
  if (ui_) ui_->ShowBars(toolBar, viewPanel);
}

void MapSession::FocusInput() {
  if (ui_) ui_->FocusInput();
}

std::optional<std::string> MapSession::Prompt(const std::string& caption, const std::string& label,
                                              const std::string& text) {
  // The window is asked first, then the session's prompt service; with neither, the result is the
  // same as a cancelled prompt.
  if (ui_) return ui_->Prompt(caption, label, text);
  PromptServices* prompts = session_.Services().prompts;
  if (!prompts) return std::nullopt;
  return prompts->PromptString(caption, label, text, 0);
}

std::optional<std::string> MapSession::OpenFile(const std::string& title,
                                                const std::filesystem::path& folder,
                                                const std::string& filter) {
  return ui_ ? ui_->OpenFile(title, folder, filter) : std::nullopt;
}

std::optional<std::string> MapSession::SaveFile(const std::string& title,
                                                const std::filesystem::path& folder,
                                                const std::string& filter) {
  if (ui_) return ui_->SaveFile(title, folder, filter);
  // Nobody to ask: the zone is saved under its name in the folder offered
  // (letters and digits of it), the master map as "map.VVV".
  const std::string prefix = "Save map for zone: ";
  // The title is the only clue to what is being saved, so this prefix must match the zone dialog's
  // title exactly; any other title gets the master map's name.
  if (title.rfind(prefix, 0) != 0) return (folder / "map.VVV").string();
  std::string name;
  // A zone titled "Old Town-2" becomes "OldTown2.MAP".
  for (char c : title.substr(prefix.size()))
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) name += c;
  if (name.empty()) name = "zone";
  return (folder / (name + ".MAP")).string();
}

void MapSession::Message(const std::string& text) {
  // The text is echoed to the session even when a window shows it.
  if (ui_) ui_->Message(text);
  EchoInfo(text);
}

}  // namespace tessel
