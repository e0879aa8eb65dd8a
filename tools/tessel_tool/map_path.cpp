// tessel-tool map-path FILE.MAP FROM TO [--swim] [--fly] [--settings FILE.MUD]
// Prints the speedwalk letters of the shortest walk between two rooms of a
// zone. A room is named by its element number ("0", "-1" for portal 0), by
// its cell ("256,256,0") or by its short name. The directions are those of
// the settings file given, else the standard ones. Without a walk the tool
// says so on standard error and exits with status 1.

#include <cstdio>
#include <string>
#include <vector>

#include "core/mud_file.h"
#include "core/pref_data.h"
#include "mapper/map.h"
#include "mapper/map_nav.h"
#include "tools/tessel_tool/registry.h"

namespace {

bool ParseInt(const std::string& text, int& value) {
  if (text.empty()) return false;
  std::size_t used = 0;
  try {
    value = std::stoi(text, &used);
  } catch (...) {
    return false;
  }
  return used == text.size();
}

const tessel::TMapIcon* FindRoom(const tessel::TMap& map, const std::string& text) {
  int number = 0;
  if (ParseInt(text, number)) return map.RoomByNumber(number);
  int x = 0, y = 0, z = 0;
  if (std::sscanf(text.c_str(), "%d,%d,%d", &x, &y, &z) == 3) {
    const tessel::TMapIcon* e = map.FindRoomAt(x, y, z);
    return (e && e->IsRoomLike()) ? e : nullptr;
  }
  return tessel::FindRoomByName(map, text);
}

int RunMapPath(const std::vector<std::string>& args) {
  std::vector<std::string> words;
  bool swim = false, fly = false;
  std::string settingsFile;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--swim")
      swim = true;
    else if (args[i] == "--fly")
      fly = true;
    else if (args[i] == "--settings" && i + 1 < args.size())
      settingsFile = args[++i];
    else
      words.push_back(args[i]);
  }
  if (words.size() != 3) {
    std::fprintf(stderr,
                 "usage: tessel-tool map-path FILE.MAP FROM TO [--swim] [--fly] "
                 "[--settings FILE.MUD]\n");
    return 2;
  }
  tessel::MapDirections dirs = tessel::StandardDirections();
  if (!settingsFile.empty()) {
    tessel::PrefData settings;
    try {
      tessel::LoadSettings(settingsFile, settings);
    } catch (const tessel::SettingsFileError& error) {
      std::fprintf(stderr, "%s\n", error.what());
      return 1;
    }
    dirs = tessel::DirectionsOf(settings);
  }
  tessel::TMap map;
  try {
    if (!map.LoadMapFile(words[0])) {
      std::fprintf(stderr, "Cannot find map %s\n", words[0].c_str());
      return 1;
    }
  } catch (const tessel::MapFileError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  const tessel::TMapIcon* from = FindRoom(map, words[1]);
  const tessel::TMapIcon* to = FindRoom(map, words[2]);
  for (auto [e, name] : {std::pair{from, &words[1]}, std::pair{to, &words[2]}})
    if (!e) {
      std::fprintf(stderr, "map-path: no room %s in the map\n", name->c_str());
      return 1;
    }
  map.Swim = swim;
  map.Fly = fly;
  const std::string walk =
      tessel::WalkPath(map, from->X, from->Y, from->Z, to->X, to->Y, to->Z, dirs);
  if (walk.empty()) {
    std::fprintf(stderr, "map-path: no walk from %s to %s\n", words[1].c_str(), words[2].c_str());
    return 1;
  }
  std::printf("%s\n", walk.c_str());
  return 0;
}

}  // namespace

TESSEL_SUBCOMMAND(map_path, "map-path",
                  "FILE.MAP FROM TO [--swim] [--fly] [--settings FILE.MUD]   speedwalk letters",
                  RunMapPath);
