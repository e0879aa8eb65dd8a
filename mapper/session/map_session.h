#pragma once

// A session's map, headless: the zone shown, the master map around it and
// the automapper, bound to one session. It is what the session calls as its
// map window (the send path, the trigger loop, the map commands and
// functions); the map window of the desktop shows one of these. Without a
// window its questions get their default answers and its messages go to the
// session window.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mapper/automapper.h"
#include "mapper/map.h"
#include "mapper/map_nav.h"
#include "mapper/zone_controller.h"
#include "session/services.h"

namespace tessel {

class TMUDForm;

class MapSession : public MapWindowServices, public AutomapperHost, public MapUi {
 public:
  // settingsFolder: the character's settings folder (zones in its "Maps").
  MapSession(TMUDForm& session, std::filesystem::path settingsFolder);
  ~MapSession() override;

  TMap& Map() { return map_; }
  TMUDForm& Session() { return session_; }
  ZoneController& Zones() { return zones_; }
  Automapper& Mapper() { return automapper_; }

  // The session's mapper settings (patterns, parse orders, blocked
  // strings, look command, mode) into the map and the automapper.
  void LoadSettings();
  // Opens what the settings name as the map (a master map or a zone file).
  void OpenFromSettings();
  // A single zone file, read and written where it lies (the tools use it).
  void OpenZoneFile(const std::filesystem::path& file);
  // What closing the session does with the map: modified zones and master
  // maps are saved (a zone opened with OpenZoneFile into its file).
  void Close();
  // Where questions and file dialogs go while a window shows the map; none:
  // default answers.
  void SetUi(MapUi* ui) { ui_ = ui; }
  // Told when the location, the room data or the zone shown changed (the
  // window repaints and scrolls).
  std::function<void()> OnChanged;
  // The walk from the location to the room in a cell, sent as a speedwalk;
  // false when there is none.
  bool WalkToCell(int x, int y, int z);

  // --- MapWindowServices ---
  void FindLocation() override;
  void Look() override;
  void Recall() override;
  void WalkToRoom(const std::string& room) override;
  int FindZone(const std::string& name) override;
  int CurrentZone() const override;
  void SwitchZone(int zone, int room) override;
  int FindRoomByName(const std::string& name) override;
  int RoomSlots() const override;
  int ZoneCount() const override;
  bool BriefMode() const override;
  void SetBriefMode(bool on) override;
  bool LookPending() const override;
  void SetLookPending() override;
  bool MapMoveCommand(int direction, const std::string& text) override;
  void MapCommandSent() override;
  int CurrentRoom() const override;
  int LinkedRoom(int room, int direction) const override;
  int ElementNumber(int room) const override;
  void MapParseLine(const std::string& line) override;
  bool ExitsInPrompt() const override;
  std::string RoomFunction(int number, const std::vector<std::string>& args) override;
  std::string ZoneFunction(int number, const std::vector<std::string>& args) override;

  // --- AutomapperHost ---
  bool IsConnected() const override;
  void ExecuteCommand(const std::string& line) override;
  void EchoInfo(const std::string& text) override;
  void EchoReceived(const std::string& text) override;
  char QuoteChar() const override;
  const MapDirections& Directions() const override;
  int Ask(const std::string& question, bool withCancel) override;
  void RoomShown() override;

  // --- MapUi ---
  std::optional<std::string> Prompt(const std::string& caption, const std::string& label,
                                    const std::string& text) override;
  std::optional<std::string> OpenFile(const std::string& title, const std::filesystem::path& folder,
                                      const std::string& filter) override;
  std::optional<std::string> SaveFile(const std::string& title, const std::filesystem::path& folder,
                                      const std::string& filter) override;
  void Message(const std::string& text) override;
  void ZonesChanged() override;
  void ZoneShown() override;
  void StatusText(const std::string& text) override;
  void ShowBars(bool toolBar, bool viewPanel) override;
  // Both the automapper's and the zones' (the same thing).
  void FocusInput() override;

 private:
  // Room handles of CurrentRoom and LinkedRoom: a room's slot, or a
  // portal's slot plus kPortalHandle.
  static constexpr int kPortalHandle = 1 << 20;
  int HandleOf(const TMapIcon* e) const;
  TRoom* RoomOfHandle(int handle) const;

  TMUDForm& session_;
  TMap map_;
  ZoneController zones_;
  Automapper automapper_;
  mutable MapDirections dirs_;
  MapUi* ui_ = nullptr;
  std::filesystem::path singleZone_;
};

}  // namespace tessel
