/*
 * Keeps a master map, the list of zones with their map files, in step with the one zone map held
 * in memory. Opening a master map or picking a zone ends in SwitchZone, which saves the map being
 * left, reads the next one, selects a room and tells the UI. loadedZone_ is the zone whose map is
 * in memory, and 0 after the master map was replaced; the automatic saves are guarded by it, so a
 * map is not written for a zone of another master map. File names are stored relative to the maps
 * or settings folder where possible and resolved inside that folder when read back. A portal link
 * takes two calls, with a change of zone possible between them.
 */
#include "mapper/zone_controller.h"

#include <array>
#include <system_error>

#include "core/file_names.h"
#include "core/path_context.h"
#include "core/strings.h"

namespace tessel {

namespace {

namespace fs = std::filesystem;

// A name from a file, looked up inside one folder only (matching each part
// ignoring letter case); none when it would lead out of it.
std::optional<fs::path> ResolveInside(const fs::path& folder, const std::string& name) {
  const PathContext inside(folder, folder, folder);
  std::optional<std::string> found = ResolveDataFileName(name, 0, "", "", "", inside);
  if (!found) return std::nullopt;
  return fs::path(*found);
}

bool Exists(const fs::path& file) {
  std::error_code ec;
  // With the error code the test doesn't throw: a folder or a path that can't be queried counts as
  // not existing.
  return fs::is_regular_file(file, ec);
}

std::string WithExtension(const std::string& name, const char* ext) {
  // Adds the extension to a name without a dot: "castle" becomes "castle.VVV", while "castle.vvv"
  // stays as it is.
  return name.find('.') == std::string::npos ? name + ext : name;
}

// "castle.map" and "CASTLE.MAP" give "Castle"; "1st.map" gives "1st".
std::string ZoneNameOfFile(const std::string& file) {
  std::string name = LowerAscii(NameWithoutExt(file));
  if (!name.empty()) name[0] = UpperChar(name[0]);
  return name;
}

}  // namespace

ZoneController::ZoneController(TMap& map, MapUi& ui, fs::path settingsFolder)
    : map_(map), ui_(ui), settingsFolder_(std::move(settingsFolder)) {}

std::optional<fs::path> ZoneController::ResolveZoneFile(const std::string& name) const {
  return ResolveInside(MapsFolder(), name);
}

std::optional<fs::path> ZoneController::ResolveMasterFile(const std::string& name) const {
  return ResolveInside(settingsFolder_, name);
}

namespace {

// Both paths are made canonical first, so links and ".." don't hide where the file is. With the
// folder /maps, /maps/old/castle.map gives "old/castle.map"; /other/castle.map gives a path
// starting with ".." and is returned as picked.
std::string RelativeInside(const fs::path& folder, const std::string& picked) {
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(folder, ec);
  const fs::path file = fs::weakly_canonical(fs::path(picked), ec);
  const fs::path relative = file.lexically_relative(base);
  if (!relative.empty() && *relative.begin() != "..") return relative.generic_string();
  return picked;
}

}  // namespace

std::string ZoneController::StoredZoneName(const std::string& picked) const {
  return RelativeInside(MapsFolder(), picked);
}

std::string ZoneController::StoredMasterName(const std::string& picked) const {
  return RelativeInside(settingsFolder_, picked);
}

// The number of the room to return to, or 0 when there is no location or it is not a plain room.
int ZoneController::LocationIndex() const {
  const TMapIcon* loc = map_.LocElement;
  // A portal's slot would name another room when the map is reopened.
  return (loc && loc->Kind() == ElementKind::Room) ? loc->Index : 0;
}

// True means the map in memory now stands for the zone, even if it is empty because the name was
// refused. False means the file could not be loaded, and SwitchZone then leaves the current zone
// number as it was.
bool ZoneController::ReadZoneFile(const std::string& name, std::uint8_t reload) {
  std::optional<fs::path> file = ResolveZoneFile(name);
  if (!file) {
    ui_.Message("Zone file " + name + " lies outside the map folders; it is not read");
    map_.ClearMap();
    return true;
  }
  try {
    map_.LoadMapFile(*file, reload);
  } catch (const MapFileError& error) {
    ui_.Message(error.what());
    return false;
  }
  map_.MapName = name;
  map_.MapFolder = MapsFolder().string();
  return true;
}

// --- Opening and saving ---

void ZoneController::OpenMapFile(const std::string& name) {
  // A master map name is opened directly. Another name is taken as a single map file, around which
  // a master map with one zone is made.
  if (LowerAscii(name).find(".vvv") != std::string::npos) {
    OpenMasterMap(name);
    return;
  }
  std::string master = name;
  // Cuts the extension only if no separator follows the last dot: "old/castle.map" gives
  // "old/castle", but "my.maps/castle" is left whole.
  if (std::size_t dot = master.rfind('.');
      dot != std::string::npos && master.find_first_of("\\/:", dot) == std::string::npos)
    master.resize(dot);
  master += ".VVV";
  // A master map of that name made before is opened, never overwritten.
  if (std::optional<fs::path> existing = ResolveMasterFile(master); existing && Exists(*existing)) {
    OpenMasterMap(master);
    return;
  }
  // Must come before master_ is replaced, because SaveZone looks up the current zone there.
  if (loadedZone_ > 0 && map_.Modified) SaveZone();
  master_ = MasterMap();
  // Without this SwitchZone could take zone 1 of the old master map for zone 1 of the new one and
  // not read the file.
  loadedZone_ = 0;
  master_.AddZone(ZoneNameOfFile(name), name);
  master_.StartZone = 1;
  master_.StartLoc = true;
  ui_.ZonesChanged();
  SaveMasterMap(master);
  SwitchZone(master_.StartZone, -1);
}

bool ZoneController::OpenMasterMap(const std::string& name) {
  const std::string file = WithExtension(name, ".VVV");
  std::optional<fs::path> path = ResolveMasterFile(file);
  if (!path) {
    ui_.Message("Master map " + file + " lies outside the settings folder; it is not read");
    return false;
  }
  // A missing file gives false without a message, and the map and zones in memory stay as they
  // are.
  if (!Exists(*path)) {
    // The name is kept, so the first save makes the file.
    if (masterFile_ != file) {
      masterFile_ = file;
      if (OnMasterFileChanged) OnMasterFileChanged(file);
    }
    return false;
  }
  // Read into a local object, so a file that fails to load leaves the present master map and its
  // zone untouched.
  MasterMap read;
  try {
    read.LoadFromFile(*path);
  } catch (const MasterMapError& error) {
    ui_.Message(error.what());
    return false;
  }
  if (loadedZone_ > 0 && map_.Modified) SaveZone();
  master_ = std::move(read);
  loadedZone_ = 0;
  if (masterFile_ != file) {
    masterFile_ = file;
    if (OnMasterFileChanged) OnMasterFileChanged(file);
  }
  ui_.ZonesChanged();
  // The start room is used on the first opening if the master map asks for it; otherwise the user
  // returns to the last zone and room.
  if (master_.StartLoc && !master_.Opened)
    SwitchZone(master_.StartZone, master_.StartRoom);
  else
    SwitchZone(master_.LastZone, master_.LastRoom);
  // SwitchZone has just set this flag, but opening a master map is not a change to save.
  MasterModified = false;
  master_.Opened = true;
  ui_.ShowBars(master_.ToolBar, master_.ViewPanel);
  return true;
}

// An empty name means the file in use, and if there is none either, the user is asked. The
// modified zone is saved first because SaveZoneAs may give it a file name, which then goes into
// the master map written here.
bool ZoneController::SaveMasterMap(const std::string& name) {
  if (loadedZone_ > 0 && map_.Modified) SaveZone();
  std::string file = name.empty() ? masterFile_ : name;
  fs::path path;
  if (file.empty()) {
    std::optional<std::string> picked =
        ui_.SaveFile("Save Master map", settingsFolder_, "Master Map Files|*.vvv");
    if (!picked) return false;
    path = WithExtension(*picked, ".VVV");
    // Kept as the settings can read it again: inside the settings folder,
    // relative to it.
    file = StoredMasterName(path.string());
  } else {
    file = WithExtension(file, ".VVV");
    std::optional<fs::path> resolved = ResolveMasterFile(file);
    if (!resolved) {
      ui_.Message("Master map " + file + " lies outside the settings folder; it is not written");
      return false;
    }
    path = *resolved;
  }
  // The selection and the location live in the map, so they are copied into the master map just
  // before it is written.
  if (ZoneNode* zone = master_.Zone(master_.CurrentZone); zone && loadedZone_ > 0)
    zone->ZoneRoomNum = static_cast<std::int16_t>(TMap::ElementIndex(map_.SelElement));
  master_.LastRoom = static_cast<std::int16_t>(LocationIndex());
  try {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    master_.SaveToFile(path);
  } catch (const MasterMapError& error) {
    ui_.Message(error.what());
    return false;
  }
  if (masterFile_ != file) {
    masterFile_ = file;
    if (OnMasterFileChanged) OnMasterFileChanged(file);
  }
  MasterModified = false;
  return true;
}

// Writes the map back to its own file. A zone that has no file yet, such as one from NewZone or a
// template, goes to SaveZoneAs instead.
bool ZoneController::SaveZone() {
  if (!master_.Zone(master_.CurrentZone)) return false;
  if (map_.MapName.empty() || map_.FilePath.empty()) return SaveZoneAs();
  try {
    std::error_code ec;
    fs::create_directories(map_.FilePath.parent_path(), ec);
    // Kept across the write, so the map's name stays the one stored in the master map and not a
    // full path.
    const std::string name = map_.MapName;
    map_.SaveMapFile(map_.FilePath);
    map_.MapName = name;
  } catch (const MapFileError& error) {
    ui_.Message(error.what());
    return false;
  }
  return true;
}

bool ZoneController::SaveZoneAs() {
  ZoneNode* zone = master_.Zone(master_.CurrentZone);
  if (!zone) return false;
  std::optional<std::string> picked =
      ui_.SaveFile("Save map for zone: " + zone->ZoneName, MapsFolder(), "Map Files|*.map");
  if (!picked) return false;
  fs::path path = WithExtension(*picked, ".MAP");
  // A relative answer is taken from the maps folder, not from the program's working folder.
  if (path.is_relative()) path = MapsFolder() / path;
  const std::string stored = StoredZoneName(path.string());
  try {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    map_.SaveMapFile(path);
  } catch (const MapFileError& error) {
    ui_.Message(error.what());
    return false;
  }
  // The zone gets its new file name after the write succeeded, so a failed save leaves the old
  // entry in place.
  map_.MapName = stored;
  zone->ZoneFile = stored;
  MasterModified = true;
  return true;
}

void ZoneController::SaveOnClose() {
  // The zone goes first: saving it under a new name sets MasterModified, which the next line
  // tests.
  if (loadedZone_ > 0 && map_.Modified) SaveZone();
  if (MasterModified) SaveMasterMap();
}

// --- Zones ---

void ZoneController::SwitchZone(int zone, int room) {
  // Zone numbers start at 1. A number out of range or an emptied slot is ignored; a room of -1
  // asks for the room last selected in that zone.
  if (zone < 1 || zone > master_.SlotCount()) return;
  // Remembers the selection of the zone being left while its map is still in memory. If the same
  // zone is asked for with room -1, this is also the value read back below, so the selection
  // stays.
  if (loadedZone_ > 0)
    if (ZoneNode* current = master_.Zone(master_.CurrentZone))
      current->ZoneRoomNum = static_cast<std::int16_t>(TMap::ElementIndex(map_.SelElement));
  ZoneNode* target = master_.Zone(zone);
  if (!target) return;
  // The zone already shown is not read again: only the room is selected, so
  // whatever refers to its rooms stays valid.
  if (zone != loadedZone_) {
    if (loadedZone_ > 0 && map_.Modified) SaveZone();
    const std::string file = target->ZoneFile;
    if (file.empty()) {
      map_.ClearMap();
    } else if (!ReadZoneFile(file, 0)) {
      // Leaves before CurrentZone is set, so callers can compare it with the zone they asked for
      // to see that the switch failed.
      return;
    }
    loadedZone_ = zone;
    // Called when the map's content was replaced, not on a mere change of room, so that holders of
    // its rooms can let go of them.
    if (OnZoneReplaced) OnZoneReplaced();
  }
  if (room <= -1) room = target->ZoneRoomNum;
  // The order matters: the location is taken from the selection that this call makes.
  map_.SelectElement(room);
  map_.SetLocation(map_.SelX, map_.SelY, map_.SelZ, map_.SelElement);
  master_.CurrentZone = static_cast<std::int16_t>(zone);
  ui_.ZonesChanged();
  ui_.ZoneShown();
  MasterModified = true;
}

bool ZoneController::NewZone() {
  // The old map is saved before the question, so it is written even if the user then cancels. The
  // map is cleared only after an answer.
  if (loadedZone_ > 0 && map_.Modified) SaveZone();
  std::optional<std::string> name = ui_.Prompt("New Zone", "Name of zone", "");
  if (!name) return false;
  map_.ClearMap();
  // Marks the empty map as modified, so leaving the zone saves it and asks for a file name.
  map_.Modified = true;
  const int n = master_.AddZone(*name, "");
  master_.CurrentZone = static_cast<std::int16_t>(n);
  loadedZone_ = n;
  MasterModified = true;
  if (OnZoneReplaced) OnZoneReplaced();
  ui_.ZonesChanged();
  ui_.ZoneShown();
  return true;
}

// Adds a zone from a picked map file. A normal load keeps using that file, while a template only
// supplies the content. The name is asked for at the end, and cancelling that question doesn't
// undo the load.
bool ZoneController::LoadZone(bool asTemplate, const std::string& title) {
  if (loadedZone_ > 0 && map_.Modified) SaveZone();
  std::optional<std::string> picked = ui_.OpenFile(title, MapsFolder(), "Map Files|*.map");
  if (!picked) return false;
  fs::path path = *picked;
  if (path.is_relative()) path = MapsFolder() / path;
  try {
    map_.LoadMapFile(path, asTemplate ? 1 : 0);
  } catch (const MapFileError& error) {
    ui_.Message(error.what());
    return false;
  }
  const std::string stored = StoredZoneName(path.string());
  const int n = master_.AddZone("", asTemplate ? "" : stored);
  master_.CurrentZone = static_cast<std::int16_t>(n);
  loadedZone_ = n;
  map_.Modified = true;
  if (asTemplate) {
    // The template's file is never written: the zone gets its own name
    // with "Save zone As...".
    map_.MapName.clear();
    map_.FilePath.clear();
  } else {
    map_.MapName = stored;
  }
  MasterModified = true;
  if (OnZoneReplaced) OnZoneReplaced();
  ui_.ZonesChanged();
  ui_.ZoneShown();
  RenameZone();
  return true;
}

bool ZoneController::RenameZone() {
  ZoneNode* zone = master_.Zone(master_.CurrentZone);
  if (!zone) return false;
  std::optional<std::string> name = ui_.Prompt("Rename zone", "Name of zone", zone->ZoneName);
  if (!name) return false;
  zone->ZoneName = *name;
  MasterModified = true;
  ui_.ZonesChanged();
  return true;
}

// Takes the zone out of the master map; its map file is not deleted. The current zone can't go
// while it is shown, so another zone, or a fresh one if there is none, becomes current first.
void ZoneController::DeleteZone(int n) {
  if (!master_.Zone(n)) return;
  if (n == master_.CurrentZone) {
    int other = 0;
    // Finds the lowest other zone: with zones 1, 2 and 3, deleting 1 moves to 2 and deleting 3
    // moves to 1.
    for (int z = 1; z <= master_.SlotCount() && other == 0; ++z)
      if (z != n && master_.Zone(z)) other = z;
    if (other > 0) {
      SwitchZone(other, -1);
      if (master_.CurrentZone == n) return;  // the other zone could not be read
    } else {
      map_.ClearMap();
      const int fresh = master_.AddZone("untitled", "");
      master_.CurrentZone = static_cast<std::int16_t>(fresh);
      loadedZone_ = fresh;
      if (OnZoneReplaced) OnZoneReplaced();
    }
  }
  // The slot is emptied, not erased. Zone numbers are positions in this list plus one, so erasing
  // it would shift the later zones and turn portals to them towards the wrong ones.
  master_.Zones[n - 1].reset();
  MasterModified = true;
  ui_.ZonesChanged();
}

void ZoneController::Recall() {
  SwitchZone(master_.StartZone, master_.StartRoom);
  ui_.FocusInput();
}

void ZoneController::SetStartRoom() {
  master_.StartZone = master_.CurrentZone;
  master_.StartRoom = static_cast<std::int16_t>(LocationIndex());
  MasterModified = true;
}

// --- Portals ---

void ZoneController::BeginPortalLink() {
  linkZone_ = master_.CurrentZone;
  linkRoom_ = TMap::ElementIndex(map_.SelElement);
}

// Turns the origin room into a portal to the room now selected, then gives that arrival room the
// origin's name, description and exits. It does nothing unless BeginPortalLink has set an origin.
void ZoneController::CompletePortalLink() {
  if (linkZone_ <= 0) return;
  const int originZone = linkZone_;
  const int originRoom = linkRoom_;
  // Cleared before the checks, so an attempt that stops early doesn't leave a link pending for a
  // later call.
  linkZone_ = 0;
  const int targetZone = master_.CurrentZone;
  if (!map_.SelElement || !map_.SelElement->IsRoomLike()) return;
  const int targetRoom = TMap::ElementIndex(map_.SelElement);

  SwitchZone(originZone, originRoom);
  TRoom* origin = map_.RoomByNumber(originRoom);
  // The last test catches a failed switch: the map would still be the target's, and originRoom
  // would name some other room in it.
  if (!origin || origin->IsPortal() || master_.CurrentZone != originZone) return;
  // Copied now, because the origin is converted and its map may be replaced before these are used.
  const std::string name = origin->Name;
  const std::string desc = origin->Desc;
  struct Remembered {
    int zone = -1, room = -1;
    std::string name, desc;
  };
  // Exits are kept as numbers and text, since pointers would not outlive the change of zone. Room
  // -1 means no exit, room 0 with zone -1 an unexplored one; otherwise the pair says where the
  // exit leads.
  std::array<Remembered, kExitCount> exits;
  for (int d = 0; d < kExitCount; ++d) {
    const TRoom* t = origin->Exits[d];
    if (!t) continue;
    if (t == map_.UnexploredRoom()) {
      exits[d].room = 0;
    } else if (t->IsPortal()) {
      const TExit* p = static_cast<const TExit*>(t);
      // An exit that is already a portal is remembered by its destination, so the new portal leads
      // straight there.
      exits[d] = {p->ZoneNum, p->ZoneRoom, p->Name, p->Desc};
    } else {
      exits[d] = {originZone, TMap::ElementIndex(t), t->Name, t->Desc};
    }
  }
  map_.ConvertRoomToPortal(origin, targetZone, targetRoom);

  SwitchZone(targetZone, targetRoom);
  TRoom* arrival = map_.RoomByNumber(targetRoom);
  if (!arrival) return;
  arrival->Name = name;
  arrival->Desc = desc;
  arrival->Reload = false;
  map_.Modified = true;
  // Within one zone the exits are not rebuilt. Across zones, if room 5 of zone 1 had a north exit
  // to room 12, the arrival room gets a north portal to zone 1, room 12.
  if (targetZone != originZone) {
    for (int d = 0; d < kExitCount; ++d) {
      const Remembered& r = exits[d];
      if (r.room < 0) continue;
      TRoom* exit = arrival->Exits[d];
      if (!exit || exit == map_.UnexploredRoom()) {
        if (r.zone == -1) {
          arrival->Exits[d] = map_.UnexploredRoom();
          continue;
        }
        // Each new portal is placed next to the arrival room, not next to
        // the one made before it.
        map_.SetLocation(arrival->X, arrival->Y, arrival->Z, arrival);
        TRoom* made = map_.LinkNewRoom(d, false);
        if (!made) continue;
        made->Name = r.name;
        made->Desc = r.desc;
        made->Reload = false;
        map_.ConvertRoomToPortal(made, r.zone, r.room);
      } else if (exit->IsPortal()) {
        TExit* p = static_cast<TExit*>(exit);
        // A portal already on this side keeps its target as long as that zone exists.
        if (!master_.Zone(p->ZoneNum)) {
          p->ZoneNum = static_cast<std::int16_t>(r.zone);
          p->ZoneRoom = static_cast<std::int16_t>(r.room);
        }
      }
    }
  }
  // The loop may have moved the location while placing portals, so it is put back on the arrival
  // room.
  map_.SetLocation(arrival->X, arrival->Y, arrival->Z, arrival);
  MasterModified = true;
  ui_.ZoneShown();
}

}  // namespace tessel
