/*
 * Holds an editable copy of the map preferences between Load and Apply. Load gathers the values
 * from the map, the master map and the settings; edits then touch only this copy until Apply
 * writes them out, most automapper values to both the map and the settings. Each parse order is a
 * list of steps with a display text built by ItemText from the patterns and exit types, so
 * RefreshTexts must run after those change.
 */
#include "mapper/map_prefs.h"

#include <algorithm>

#include "core/pref_data.h"

namespace tessel {

namespace {

// The first "(" ... ")" part of a text replaced by what; appended when there
// is no "("; unchanged when a "(" has no ")" after it. Returns whether a
// part was replaced.
bool ReplacePart(std::string& text, const std::string& what) {
  // Only the first "(" counts, and the replaced part includes both brackets.
  const std::size_t open = text.find('(');
  if (open == std::string::npos) {
    text += what;
    return false;
  }
  const std::size_t close = text.find(')', open);
  if (close == std::string::npos) return false;
  text.replace(open, close - open + 1, what);
  return true;
}

}  // namespace

// The profile is used as an index unchecked, so it must be from 0 to kParseProfiles - 1.
std::string MapPrefs::ItemText(int profile, int kind) const {
  const std::string example =
      ExitTypes[profile] == 1 ? std::string("NSE") : std::string("north, south, east");
  switch (kind) {
    case 1: {
      std::string text = RoomPatterns[profile];
      // A second bracketed part in a room pattern stands for exits on the same line: with exit
      // type 1, "(a) [(b)]" becomes "Room name [NSE]". Nothing is added when there is no second
      // part.
      if (ReplacePart(text, "Room name") && text.find('(') != std::string::npos) {
        const std::size_t open = text.find('(');
        const std::size_t close = text.find(')', open);
        if (close != std::string::npos) text.replace(open, close - open + 1, example);
      }
      return text;
    }
    case 2:
      return "Room description";
    case 3: {
      std::string text = ExitPatterns[profile];
      // A pattern without brackets gets the example at its end, so "Exits: " shows as "Exits:
      // north, south, east".
      ReplacePart(text, example);
      return text;
    }
    case 4:
      return "< blank line >";
    case 5:
      return "< skip line >";
    default:
      return {};
  }
}

void MapPrefs::RefreshTexts() {
  for (int p = 0; p < kParseProfiles; ++p)
    for (Item& item : orders_[p]) item.text = ItemText(p, item.kind);
}

void MapPrefs::Load(const TMap& map, const MasterMap& master, bool echoRooms,
                    const PrefData& settings) {
  const MapDisplay& d = map.Display;
  // The order must match the Color enum, because Apply picks the values out by those names.
  Colors = {d.Background, d.RoomColor, d.LineColor, d.CurColor, d.WaterColor,
            d.FlyColor,   d.TrapColor, d.MobColor,  d.ObjColor};
  LookCom = map.Parse.LookCom;
  DarkPattern = map.Parse.DarkPattern;
  RoomPatterns = map.Parse.RoomPatterns;
  ExitPatterns = map.Parse.ExitPatterns;
  ExitTypes = map.Parse.ExitTypes;
  PromptExits = map.Parse.PromptExits;
  LookFull = map.Parse.LookFull;
  StartLoc = master.StartLoc;
  ToolBar = master.ToolBar;
  ViewPanel = master.ViewPanel;
  ConfirmRoom = map.ConfirmRoom;
  EchoRooms = echoRooms;
  // Every blocked string gets a row, however many there are.
  Blocked.clear();
  for (int i = 0; i < settings.MapBlocked.Count(); ++i)
    Blocked.push_back(settings.MapBlocked.Get(i));
  // Short lists are padded with empty rows to fill the grid; Apply drops empty rows again.
  if (Blocked.size() < kBlockedRows) Blocked.resize(kBlockedRows);
  for (int p = 0; p < kParseProfiles; ++p) {
    orders_[p].clear();
    // Zeros are unused slots and are skipped, so a stored 1, 0, 3 loads as the two steps 1 and 3.
    for (std::int16_t step : settings.MapParseOrder[p])
      if (step != 0 && orders_[p].size() < kMaxSteps) orders_[p].push_back({step, std::string()});
  }
  // Has to come after the patterns and exit types are copied, since the texts are built from them.
  RefreshTexts();
}

void MapPrefs::Apply(TMap& map, MasterMap& master, bool& echoRooms, PrefData& settings) const {
  MapDisplay& d = map.Display;
  d.Background = Colors[kBack];
  d.RoomColor = Colors[kRoom];
  d.LineColor = Colors[kLine];
  d.CurColor = Colors[kCurrent];
  d.WaterColor = Colors[kWater];
  d.FlyColor = Colors[kFly];
  d.TrapColor = Colors[kTrap];
  d.MobColor = Colors[kMob];
  d.ObjColor = Colors[kObj];
  // The border has no colour of its own here and follows the line colour.
  d.BorderColor = d.LineColor;

  // Each value goes to the settings and to the map's own parser data together, so the two stay
  // equal.
  settings.MapLookCom = map.Parse.LookCom = LookCom;
  settings.MapDarkPattern = map.Parse.DarkPattern = DarkPattern;
  settings.MapExitPatterns = map.Parse.ExitPatterns = ExitPatterns;
  settings.MapRoomPatterns = map.Parse.RoomPatterns = RoomPatterns;
  settings.MapPromptExits = map.Parse.PromptExits = PromptExits;
  settings.MapExitTypes = map.Parse.ExitTypes = ExitTypes;
  settings.MapLookFull = map.Parse.LookFull = LookFull;

  map.ConfirmRoom = ConfirmRoom;
  echoRooms = EchoRooms;
  settings.MapEchoRooms = EchoRooms;

  map.Modified = true;
  master.StartLoc = StartLoc;
  master.ToolBar = ToolBar;
  master.ViewPanel = ViewPanel;

  // Both lists are emptied first; otherwise each Apply would add the same strings again.
  settings.MapBlocked.Clear();
  map.Parse.Blocked.clear();
  for (const std::string& row : Blocked)
    if (!row.empty()) {
      settings.MapBlocked.Add(row);
      map.Parse.Blocked.push_back(row);
    }

  for (int p = 0; p < kParseProfiles; ++p) {
    // Starts as all zeros, so unused slots at the end are 0 and steps removed since Load do not
    // linger. Steps 1 and 3 are stored as 1, 3 and eight zeros.
    std::array<std::int16_t, 10> order{};
    for (std::size_t i = 0; i < orders_[p].size() && i < order.size(); ++i)
      order[i] = static_cast<std::int16_t>(orders_[p][i].kind);
    settings.MapParseOrder[p] = order;
    map.Parse.ParseOrder[p] = order;
  }
  settings.Modified = true;
}

bool MapPrefs::Drop(int profile, int kind, std::size_t row) {
  std::vector<Item>& order = orders_[profile];
  // Kind 0 must be refused because it marks an unused slot in the stored order and would vanish at
  // the next Load. The same kind may be inserted more than once.
  if (kind < 1 || kind > 5 || order.size() >= kMaxSteps) return false;
  row = std::min(row, order.size());
  order.insert(order.begin() + static_cast<std::ptrdiff_t>(row), {kind, ItemText(profile, kind)});
  return true;
}

int MapPrefs::MoveUp(int profile, int row) {
  std::vector<Item>& order = orders_[profile];
  // The first row and rows outside the list, such as -1 for no selection, come back unchanged.
  if (row <= 0 || row >= static_cast<int>(order.size())) return row;
  std::swap(order[row], order[row - 1]);
  return row - 1;
}

int MapPrefs::MoveDown(int profile, int row) {
  std::vector<Item>& order = orders_[profile];
  // The last row has nothing below it to swap with, so it stays selected where it is.
  if (row < 0 || row + 1 >= static_cast<int>(order.size())) return row;
  std::swap(order[row], order[row + 1]);
  return row + 1;
}

int MapPrefs::Delete(int profile, int row) {
  std::vector<Item>& order = orders_[profile];
  if (row < 0 || row >= static_cast<int>(order.size())) return row;
  order.erase(order.begin() + row);
  if (order.empty()) return -1;
  // The selection stays on the same row, which now holds the next step, or moves up when the last
  // one went: deleting row 2 of three gives 1. An emptied list gives -1.
  return std::min(row, static_cast<int>(order.size()) - 1);
}

}  // namespace tessel
