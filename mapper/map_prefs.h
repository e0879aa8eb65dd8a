#pragma once

// The map preferences, headless: what the "Map Preferences" dialog shows and
// edits (the map's colours, the automapper's strings, patterns, exit types
// and parse orders, and a few window options), read from the map, the
// master map and the session's settings when it opens, and written back into
// all of them on OK. The dialog is a thin view over this.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "mapper/map.h"
#include "mapper/master_map.h"

namespace tessel {

class PrefData;

class MapPrefs {
 public:
  // The colour panels, in the order of their tags.
  enum Color { kBack, kRoom, kLine, kCurrent, kWater, kFly, kTrap, kMob, kObj, kColorCount };
  // A parse order holds at most this many steps.
  static constexpr std::size_t kMaxSteps = 10;
  // The blocked-strings grid has at least this many rows.
  static constexpr std::size_t kBlockedRows = 32;

  struct Item {
    int kind = 0;  // 1 name, 2 description, 3 exits, 4 blank line, 5 skip line
    std::string text;
    bool operator==(const Item&) const = default;
  };

  // The dialog as it opens.
  void Load(const TMap& map, const MasterMap& master, bool echoRooms, const PrefData& settings);
  // OK: into the map, the master map, the settings (marked modified) and
  // echoRooms.
  void Apply(TMap& map, MasterMap& master, bool& echoRooms, PrefData& settings) const;

  // The text an order list shows for a step of a profile.
  std::string ItemText(int profile, int kind) const;
  // Rewrites every item's text (after a pattern or exit type changed).
  void RefreshTexts();
  const std::vector<Item>& Order(int profile) const { return orders_[profile]; }
  // Inserts a step at a row (past the end appends); false when the order is
  // full.
  bool Drop(int profile, int kind, std::size_t row);
  // The selected row after the move or the deletion.
  int MoveUp(int profile, int row);
  int MoveDown(int profile, int row);
  int Delete(int profile, int row);

  std::array<std::uint32_t, kColorCount> Colors{};
  std::string LookCom;
  std::string DarkPattern;
  std::array<std::string, kParseProfiles> RoomPatterns;
  std::array<std::string, kParseProfiles> ExitPatterns;
  std::array<std::uint8_t, kParseProfiles> ExitTypes{};
  std::array<bool, kParseProfiles> PromptExits{};
  bool LookFull = true;
  bool StartLoc = false;
  bool ConfirmRoom = true;
  bool ToolBar = true;
  bool ViewPanel = true;
  bool EchoRooms = true;
  std::vector<std::string> Blocked;

 private:
  std::array<std::vector<Item>, kParseProfiles> orders_;
};

}  // namespace tessel
