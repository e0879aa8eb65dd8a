#pragma once

// The zones of a character's map, headless: the master map and the one zone
// shown in the map, opening and saving both, switching zones, the zone
// commands of the map window (new, load, load as template, save, save as,
// rename, delete), recall and the start room, and linking portals between
// zones. Questions, prompts and file dialogs go through MapUi, so the map
// window shows them and tests answer them from a script.
//
// Files: the master map lies in the character's settings folder, its zones
// in that folder's "Maps" sub-folder. Names read from a master map (or from
// the settings) are resolved inside those folders only: an absolute name, a
// drive letter or ".." is refused, so a map shared by someone else can never
// make the program read or write a file elsewhere. Names picked in a file
// dialog are the user's own and are kept as picked (relative to "Maps" when
// they lie in it).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "mapper/map.h"
#include "mapper/master_map.h"

namespace tessel {

class MapUi {
 public:
  virtual ~MapUi() = default;
  // A text prompt; none for Cancel.
  virtual std::optional<std::string> Prompt(const std::string& caption, const std::string& label,
                                            const std::string& text) = 0;
  // File dialogs: the chosen file, none for Cancel. filter is "Map Files|*.map".
  virtual std::optional<std::string> OpenFile(const std::string& title,
                                              const std::filesystem::path& folder,
                                              const std::string& filter) = 0;
  virtual std::optional<std::string> SaveFile(const std::string& title,
                                              const std::filesystem::path& folder,
                                              const std::string& filter) = 0;
  // A message line in the session window, in the information colour.
  virtual void Message(const std::string& text) = 0;
  // The window's status line; empty clears it.
  virtual void StatusText(const std::string&) {}
  // The zone list changed (the zone box is refilled).
  virtual void ZonesChanged() {}
  // The zone shown changed or its rooms moved: show the room data, scroll to
  // the location, repaint.
  virtual void ZoneShown() {}
  virtual void ShowBars(bool /*toolBar*/, bool /*viewPanel*/) {}
  virtual void FocusInput() {}
};

class ZoneController {
 public:
  // settingsFolder: the character's settings folder; its "Maps" sub-folder
  // holds the zone files.
  ZoneController(TMap& map, MapUi& ui, std::filesystem::path settingsFolder);

  TMap& Map() { return map_; }
  MapUi& Ui() { return ui_; }
  MasterMap& Master() { return master_; }
  const MasterMap& Master() const { return master_; }
  const std::filesystem::path& SettingsFolder() const { return settingsFolder_; }
  std::filesystem::path MapsFolder() const { return settingsFolder_ / "Maps"; }

  // The master map's file name as the settings keep it; empty for none.
  const std::string& MasterFile() const { return masterFile_; }
  bool MasterModified = false;

  // Told when the master map's file name changes (the settings take it).
  std::function<void(const std::string&)> OnMasterFileChanged;
  // Told when the zone shown is replaced by another: every pending move of
  // the automapper refers to rooms that are gone.
  std::function<void()> OnZoneReplaced;

  // --- Opening and saving ---

  // What the settings name as the map: a master map, or a zone file wrapped
  // into a new master map (or into the master map of its name that exists).
  void OpenMapFile(const std::string& name);
  // False when the file does not exist or cannot be read (with a message).
  bool OpenMasterMap(const std::string& name);
  // Saves a modified zone first; an empty name is the current master file
  // name, and without one the save dialog asks.
  bool SaveMasterMap(const std::string& name = std::string());
  // Saves the zone under its file, or asks for one.
  bool SaveZone();
  bool SaveZoneAs();
  // What closing the session does: a modified zone and a modified master map
  // are saved.
  void SaveOnClose();

  // --- Zones ---

  void SwitchZone(int zone, int room);
  int FindZone(std::string_view name) const { return master_.FindZone(name); }
  std::string ZoneName(int n) const { return master_.ZoneName(n); }
  int CurrentZone() const { return master_.CurrentZone; }
  // The zone commands; each returns false when it was cancelled or failed.
  bool NewZone();
  // title: the open dialog's (a portal's link names what it opens).
  bool LoadZone(bool asTemplate, const std::string& title = "Open zone map");
  bool RenameZone();
  // The zone dialog's Delete Zone: switches away from a current zone first;
  // the slot stays empty so later zone numbers do not change.
  void DeleteZone(int n);
  void Recall();
  void SetStartRoom();

  // --- Portals ---

  // Remembers the selected room as the origin of a portal link.
  void BeginPortalLink();
  bool PortalLinkPending() const { return linkZone_ > 0; }
  // Completes the link with the selected room of the zone shown: the origin
  // room becomes a portal to it, and the arrival room takes the origin's
  // name and description and portals back for the origin's exits.
  void CompletePortalLink();
  void CancelPortalLink() { linkZone_ = 0; }

  // The full path of a zone file name read from a master map: inside the
  // "Maps" folder, or none when the name would lead out of it.
  std::optional<std::filesystem::path> ResolveZoneFile(const std::string& name) const;
  std::optional<std::filesystem::path> ResolveMasterFile(const std::string& name) const;
  // A master map file picked in a dialog, as it is stored: relative to the
  // settings folder when it lies in it.
  std::string StoredMasterName(const std::string& picked) const;

 private:
  // Reads a zone file into the map; false (with a message) when it is
  // damaged, refused or missing — a missing or refused one leaves the map
  // cleared and named after it.
  bool ReadZoneFile(const std::string& name, std::uint8_t reload);
  // A name picked in a dialog, as it is stored: relative to the Maps folder
  // when it lies in it.
  std::string StoredZoneName(const std::string& picked) const;
  int LocationIndex() const;

  TMap& map_;
  MapUi& ui_;
  std::filesystem::path settingsFolder_;
  MasterMap master_;
  std::string masterFile_;
  // The zone whose file the map holds (0: none yet).
  int loadedZone_ = 0;
  int linkZone_ = 0;
  int linkRoom_ = 0;
};

}  // namespace tessel
