// The automapper reads room names from what the game sends after a move;
// the prompt the game showed before the move, without a line end, is not
// part of the next room's name.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mapper/map.h"
#include "mapper/session/map_session.h"
#include "session/headless/headless_session.h"
#include "session/mud_form.h"
#include "tests/support/tempdir.h"

namespace tessel {
namespace {

struct PromptRig {
  test::TempDir dir;
  HeadlessSession harness;
  std::unique_ptr<MapSession> map;

  explicit PromptRig(bool echo) {
    PrefData& p = harness.form->Prefs();
    p.SetDirection('e', 'w', "e|east", kDirEast);
    p.SetDirection('w', 'e', "w|west", kDirWest);
    p.MapperOn = true;
    p.EchoCommands = echo;
    p.MapExitPatterns[0] = "Exits: (*)";
    map = std::make_unique<MapSession>(*harness.form, dir.path());
    harness.form->SetMapWindow(map.get());
  }
  ~PromptRig() { harness.form->SetMapWindow(nullptr); }
  void Feed(const std::string& bytes) { FeedReceived(*harness.form, *harness.offline, bytes); }
  std::vector<std::string> RoomNames() const {
    std::vector<std::string> names;
    for (const auto& r : map->Map().Rooms())
      if (!r->Name.empty()) names.push_back(r->Name);
    return names;
  }
};

TEST(AutomapperPrompt, APromptShownBeforeTheMoveIsNotPartOfTheRoomName) {
  for (bool echo : {false, true}) {
    PromptRig r(echo);
    r.Feed("HP:100 MV:80> ");
    r.harness.form->ExecuteCommand("e");
    // The room arrives in two pieces, the first on the prompt's line.
    r.Feed("Temple Sq");
    r.Feed("uare\r\nA quiet square.\r\nExits: east west\r\nHP:100 MV:79> ");
    r.harness.form->ExecuteCommand("e");
    r.Feed("Market\r\nStalls everywhere.\r\nExits: west\r\n");
    EXPECT_EQ(r.RoomNames(), (std::vector<std::string>{"Temple Square", "Market"})) << echo;
    // The triggers and the screen still see the line as it came.
    if (!echo) {
      const std::vector<std::string> screen = ScreenLines(r.harness.form->UserOut());
      EXPECT_NE(std::find(screen.begin(), screen.end(), "HP:100 MV:80> Temple Square"),
                screen.end());
    }
  }
}

TEST(AutomapperPrompt, ALineCutBetweenTwoReadsIsOneName) {
  PromptRig r(false);
  r.harness.form->ExecuteCommand("e");
  r.Feed("Temple ");
  r.Feed("Square\r\nA quiet square.\r\nExits: east west\r\n");
  EXPECT_EQ(r.RoomNames(), (std::vector<std::string>{"Temple Square"}));
}

}  // namespace
}  // namespace tessel
