/*
 * Exercises the model behind the map preferences without a dialog: the sample text for one line of
 * a parse order, the editing of that order, and the transfer of values to and from the program's
 * own objects. MapPrefs is a working copy. Load fills it, a test changes its fields or orders, and
 * Apply writes the result to the map, the master map, the echo flag and the settings. Expectations
 * on those targets therefore hold only after Apply.
 */
#include "mapper/map_prefs.h"

#include <gtest/gtest.h>

#include "core/pref_data.h"

namespace {

using tessel::MapPrefs;

// Keeps the four targets and the working copy together, so that Show and Ok pass the same objects
// and a test can compare them before and after.
struct Rig {
  tessel::TMap map;
  tessel::MasterMap master;
  tessel::PrefData settings{nullptr, nullptr};
  bool echoRooms = true;
  MapPrefs prefs;
  void Show() { prefs.Load(map, master, echoRooms, settings); }
  void Ok() { prefs.Apply(map, master, echoRooms, settings); }
};

// The second argument of ItemText is the kind of line: 1 name, 2 description, 3 exits, 4 blank, 5
// skip. With "(*) [Exits: (*)]" the first "(*)" becomes the room name and the second the exits,
// short or long by ExitTypes. A pattern with no complete "(*)" and no trailing space stays as it
// is.
TEST(MapPrefs, OrderItemTexts) {
  struct Case {
    std::string pattern;
    int exitType;
    std::string text;
  };
  const Case cases[] = {
      {"[(*)]", 0, "[Room name]"},
      {"(*) [Exits: (*)]", 1, "Room name [Exits: NSE]"},
      {"(*) [Exits: (*)]", 0, "Room name [Exits: north, south, east]"},
      {"You are in ", 0, "You are in Room name"},
      {"odd (* pattern", 0, "odd (* pattern"},
  };
  for (const Case& c : cases) {
    MapPrefs p;
    p.RoomPatterns[0] = c.pattern;
    p.ExitTypes[0] = static_cast<std::uint8_t>(c.exitType);
    EXPECT_EQ(p.ItemText(0, 1), c.text) << c.pattern;
  }
  MapPrefs p;
  p.ExitPatterns[1] = "Exits: (*).";
  p.ExitTypes[1] = 1;
  EXPECT_EQ(p.ItemText(1, 3), "Exits: NSE.");
  EXPECT_EQ(p.ItemText(1, 2), "Room description");
  EXPECT_EQ(p.ItemText(1, 4), "< blank line >");
  EXPECT_EQ(p.ItemText(1, 5), "< skip line >");
}

TEST(MapPrefs, EditingAnOrder) {
  Rig r;
  r.Show();  // the default orders: name, description, exits
  ASSERT_EQ(r.prefs.Order(0).size(), 3u);
  EXPECT_TRUE(r.prefs.Drop(0, 4, 99));  // below the last line: appended
  EXPECT_EQ(r.prefs.Order(0).back().kind, 4);
  EXPECT_TRUE(r.prefs.Drop(0, 5, 0));
  EXPECT_EQ(r.prefs.Order(0).front().kind, 5);
  // The order is now 5, 1, 2, 3, 4. Both moves return the line's new index, and at the top MoveUp
  // leaves it at 0.
  EXPECT_EQ(r.prefs.MoveDown(0, 0), 1);
  EXPECT_EQ(r.prefs.Order(0)[1].kind, 5);
  EXPECT_EQ(r.prefs.MoveUp(0, 1), 0);
  EXPECT_EQ(r.prefs.MoveUp(0, 0), 0);
  EXPECT_EQ(r.prefs.Delete(0, 0), 0);
  EXPECT_EQ(r.prefs.Delete(0, 3), 2);  // the last line: the one before it is selected
  // Three lines are left, and the loop relies on Drop returning false once kMaxSteps is reached.
  // Insertion at 0 puts kind 2 first, as checked after Ok.
  while (r.prefs.Drop(0, 2, 0)) {
  }
  EXPECT_EQ(r.prefs.Order(0).size(), MapPrefs::kMaxSteps);  // an eleventh is refused
  r.Ok();
  EXPECT_EQ(r.settings.MapParseOrder[0][0], 2);
  EXPECT_EQ(r.map.Parse.ParseOrder[0], r.settings.MapParseOrder[0]);
}

TEST(MapPrefs, OkWritesTheMapTheMasterMapAndTheSettings) {
  Rig r;
  for (int i = 0; i < 40; ++i) r.settings.MapBlocked.Add("blocked " + std::to_string(i));
  r.Show();
  EXPECT_EQ(r.prefs.Blocked.size(), 40u);
  r.prefs.Colors[MapPrefs::kRoom] = 0x00FF00;
  r.prefs.Colors[MapPrefs::kLine] = 0x123456;
  r.prefs.ExitPatterns[0] = "Exits: (*)";
  r.prefs.ToolBar = false;
  r.prefs.EchoRooms = false;
  r.prefs.LookFull = false;
  // Cleared after Load so that a true value later can only come from Apply.
  r.map.Modified = false;
  r.Ok();
  EXPECT_EQ(r.map.Display.RoomColor, 0x00FF00u);
  EXPECT_EQ(r.map.Display.BorderColor, 0x123456u);
  EXPECT_EQ(r.settings.MapExitPatterns[0], "Exits: (*)");
  EXPECT_EQ(r.map.Parse.ExitPatterns[0], "Exits: (*)");
  EXPECT_FALSE(r.master.ToolBar);
  EXPECT_FALSE(r.echoRooms);
  EXPECT_FALSE(r.settings.MapEchoRooms);
  EXPECT_FALSE(r.settings.MapLookFull);
  EXPECT_EQ(r.settings.MapBlocked.Count(), 40);
  EXPECT_EQ(r.map.Parse.Blocked.size(), 40u);
  EXPECT_TRUE(r.map.Modified);
  EXPECT_TRUE(r.settings.Modified);

  // An empty grid empties both lists.
  for (std::string& row : r.prefs.Blocked) row.clear();
  // The 40 rows are still there but blank, so Apply has to leave out blank rows instead of copying
  // them.
  r.Ok();
  EXPECT_EQ(r.settings.MapBlocked.Count(), 0);
  EXPECT_TRUE(r.map.Parse.Blocked.empty());
}

}  // namespace
