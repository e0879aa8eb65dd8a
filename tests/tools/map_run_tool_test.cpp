// The mapper in a running session: a game on a loopback socket answers a
// move, and the map saved afterwards holds the room; the map commands and
// functions work on the session's map.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/mud_file.h"
#include "core/pref_data.h"
#include "tests/support/tempdir.h"
#include "tests/tools/run_tool.h"

namespace tessel::test {
namespace {

const std::string kRoad = std::string(TESSEL_TEST_DATA) + "/mapper/road.MAP";

// The shipped defaults with an exit line pattern, as the user folder's
// DEFAULT.MUD, for the tool run while this object lives.
class UserFolder {
 public:
  UserFolder() {
    PrefData settings(nullptr, nullptr);
    const auto shipped = std::filesystem::path(TESSEL_TOOL_PATH).parent_path() / "DEFAULT.MUD";
    LoadSettings(shipped.string(), settings);
    settings.MapExitPatterns[0] = "Exits: (*)";
    dir.write("DEFAULT.MUD", WriteSettingsBytes(settings, true));
    setenv("TESSEL_HOME", dir.path().c_str(), 1);
  }
  ~UserFolder() { unsetenv("TESSEL_HOME"); }
  TempDir dir;
};

TEST(MapRunTool, AMoveAnsweredByTheGameMakesARoom) {
  UserFolder home;
  LoopbackGame game;
  ASSERT_TRUE(game.Listening());
  const std::string target = game.Target();

  game.Play("e\r\n",
            "Temple Square\r\nA wide square.\r\nPigeons everywhere.\r\nExits: north south\r\n> ");
  const auto map = home.dir.path() / "start.VVV";
  ToolResult r =
      RunTool({"run", "--connect", target, "--linger", "30000", "--map", map.string(), "-t", "e"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(game.Received(), "e\r\n");

  ToolResult dump = RunTool({"map-dump", map.string()});
  ASSERT_EQ(dump.status, 0) << dump.err << r.out;
  for (const char* line :
       {"LastRoom=1 StartRoom=0", "zone=1\n", "location=(258,256,0) R1\n", "  exits E:R1\n",
        "R1 (258,256,0) name=\"Temple Square\" short=\"\" flags=0x0000 cost=1 reload=0 mobs=0 "
        "objs=0 dist=0\n",
        "  desc=\"A wide square.\\x0d\\x0aPigeons everywhere.\"\n", "  exits N:? S:? W:R0\n",
        "L0 (257,256,0) lines=0x44 dist=0\n"})
    EXPECT_NE(dump.out.find(line), std::string::npos) << line << dump.out;
}

TEST(MapRunTool, MapCommandsAndFunctionsWorkOnTheSessionsMap) {
  UserFolder home;
  const auto map = home.dir.path() / "road.map";
  std::filesystem::copy_file(kRoad, map);
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const Case cases[] = {
      {{"-e", "#mapwalk tower"}, "SEND e\nSEND e\nSEND n\n"},
      {{"--expand", "%roomname()"}, "Gate House\n"},
      {{"--expand", "%roomname(tower)|%roomnum(tower)|%roompath(tower)|%maxroom()"},
       "Tower|3|een|3\n"},
      {{"-e", "#mapgoto tower", "--expand", "%roomname()"}, "Tower\n"},
      {{"-e", "#mapgoto tower", "-e", "#mapwalk gate"}, "SEND s\nSEND w\nSEND w\n"},
      {{"--expand", "%zonename()|%zonecount()|%brief()"}, "untitled|1|0\n"},
      {{"-e", "#maplook"}, "SEND look\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"run", "--map", map.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ToolResult r = RunTool(args);
    EXPECT_EQ(r.status, 0) << r.err;
    std::string sent;
    for (std::size_t at = 0; at < r.out.size();) {
      std::size_t end = r.out.find('\n', at);
      const std::string line = r.out.substr(at, end - at + 1);
      if (line.rfind("SHOW ", 0) != 0) sent += line;
      at = end + 1;
    }
    EXPECT_EQ(sent, c.out) << c.args.back() << "\n" << r.out;
  }
  // Without a map the map functions give nothing and the commands do nothing.
  ToolResult none = RunTool({"run", "--expand", "%roomname()|%maxroom()", "-e", "#mapwalk x"});
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "|-1\n");
}

}  // namespace
}  // namespace tessel::test
