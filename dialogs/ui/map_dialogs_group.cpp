/*
 * Registers the map preferences and zone list dialogs, and builds samples of the map dialogs on
 * invented data. A registered request finds the session window, opens its map window and lets that
 * show the dialog. A sample has no window, so MakeSampleMap supplies the map, the settings and a
 * silent MapUi in one shared object. Keep then ties that object to the dialog, which works on its
 * members by reference.
 */
#include <QDialog>
#include <filesystem>
#include <memory>

#include "core/pref_data.h"
#include "dialogs/ui/dialog_groups.h"
#include "frame/dialog_registry.h"
#include "frame/parent_form.h"
#include "frame/session_window.h"
#include "mapper/view/map_prefs_dialog.h"
#include "mapper/view/map_window.h"
#include "mapper/view/zone_dialog.h"

namespace tessel {

namespace {

// The map dialogs work on a session's map window: opening one opens the
// window first.
TMapWin* MapWindowOf(TParentForm& frame, TMUDForm* session) {
  // Without a session the frame's current window is used. If there is no window either, the result
  // is null and the callers do nothing.
  SessionWindow* w = session ? frame.WindowOf(session) : frame.CurWindow();
  if (!w) return nullptr;
  w->OpenMapWindow();
  return w->MapWindow();
}

// What a sample dialog edits; it goes with the dialog.
struct SampleMap : MapUi {
  TMap map;
  MasterMap master;
  PrefData settings{nullptr, nullptr};
  bool echoRooms = true;
  // Declared last and so destroyed first, because the controller is built on the map above and on
  // this object as its MapUi. It stays null in the preferences samples.
  std::unique_ptr<ZoneController> zones;

  // Each question is answered as if the user had cancelled it, and messages are dropped, so a
  // sample never waits for input.
  std::optional<std::string> Prompt(const std::string&, const std::string&,
                                    const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> OpenFile(const std::string&, const std::filesystem::path&,
                                      const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> SaveFile(const std::string&, const std::filesystem::path&,
                                      const std::string&) override {
    return std::nullopt;
  }
  void Message(const std::string&) override {}
};

// The empty slot exists for what it captures: the connection holds a share of the data until the
// dialog is gone. QObject sends destroyed from its own destructor, after the dialog's destructor
// has run, so the data is still valid there.
template <typename Dialog>
std::unique_ptr<QWidget> Keep(std::unique_ptr<Dialog> dialog, std::shared_ptr<SampleMap> data) {
  QObject::connect(dialog.get(), &QObject::destroyed, [data] {});
  return dialog;
}

std::shared_ptr<SampleMap> MakeSampleMap() {
  auto data = std::make_shared<SampleMap>();
  PrefData& p = data->settings;
  // Room pattern, exit pattern and exit type belong together by index, so each of the two sets
  // fills the same slot in all three.
  p.MapRoomPatterns[0] = "(*) [Exits: (*)]";
  p.MapExitPatterns[0] = "[Exits: (*)]";
  p.MapExitTypes[0] = 0;
  p.MapRoomPatterns[1] = "(*)";
  p.MapExitPatterns[1] = "Exits: (*)";
  p.MapExitTypes[1] = 1;
  p.MapLookCom = "look";
  p.MapDarkPattern = "It is pitch black*";
  p.MapBlocked.Add("Alas, you cannot go that way*");
  p.MapBlocked.Add("The door is closed.");
  p.MapParseOrder[0] = {1, 2, 3, 4};
  p.MapParseOrder[1] = {1, 3};
  p.MapParseOrder[2] = {1, 2, 5, 3};
  // The map has its own parse settings beside those in PrefData; copying them keeps the two in
  // agreement when the dialog opens.
  data->map.Parse.RoomPatterns = p.MapRoomPatterns;
  data->map.Parse.ExitPatterns = p.MapExitPatterns;
  data->map.Parse.ExitTypes = p.MapExitTypes;
  data->map.Parse.LookCom = p.MapLookCom;
  data->map.Parse.DarkPattern = p.MapDarkPattern;
  data->map.Display.WaterColor = 0xE0C040;
  return data;
}

}  // namespace

void RegisterMapDialogs(DialogRegistry& registry) {
  registry.Register("MapPreferences",
                    [](TParentForm& frame, TMUDForm* session, const DialogRequest&) {
                      if (TMapWin* w = MapWindowOf(frame, session)) w->OpenPreferences();
                    });
  registry.Register("ZoneList", [](TParentForm& frame, TMUDForm* session, const DialogRequest&) {
    if (TMapWin* w = MapWindowOf(frame, session)) w->OpenZoneList();
  });
}

void AddMapDialogSamples(std::vector<DialogSample>& samples) {
  samples.push_back({"MapPreferences", [] {
                       std::shared_ptr<SampleMap> data = MakeSampleMap();
                       auto dialog = std::make_unique<TMapPref>(data->map, data->master,
                                                                data->echoRooms, data->settings);
                       // Page indexes start at 0, so this opens the fourth page. The sample below
                       // is the same dialog on its second page.
                       dialog->Pages().setCurrentIndex(3);
                       return Keep(std::move(dialog), data);
                     }});
  samples.push_back({"MapPreferencesColors", [] {
                       std::shared_ptr<SampleMap> data = MakeSampleMap();
                       auto dialog = std::make_unique<TMapPref>(data->map, data->master,
                                                                data->echoRooms, data->settings);
                       dialog->Pages().setCurrentIndex(1);
                       return Keep(std::move(dialog), data);
                     }});
  // One builder serves both zone samples, and the flag is all that differs between them.
  auto zones = [](bool asZoneList) {
    std::shared_ptr<SampleMap> data = MakeSampleMap();
    data->zones = std::make_unique<ZoneController>(data->map, *data, std::filesystem::path());
    // These zones go into the controller's own master map, not into data->master, because the
    // dialog is given the controller.
    MasterMap& master = data->zones->Master();
    // Drops whatever the controller started with, so the list holds just the four zones added
    // here.
    master.Zones.clear();
    master.AddZone("Midgaard", "midgaard.map");
    master.AddZone("Castle", "castle.map");
    master.AddZone("Elven Forest", "forest.map");
    master.AddZone("Sewers", "sewers.map");
    master.CurrentZone = 2;
    auto dialog = std::make_unique<TLinkZone>(*data->zones, asZoneList);
    return Keep(std::move(dialog), data);
  };
  samples.push_back({"LinkZone", [zones] { return zones(false); }});
  samples.push_back({"ZoneList", [zones] { return zones(true); }});
}

}  // namespace tessel
