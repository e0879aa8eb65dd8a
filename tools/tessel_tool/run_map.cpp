/*
 * Turns the session's mapper on and opens the map by its extension, through the settings or
 * directly as a zone file.
 */
#include "tools/tessel_tool/run_map.h"

#include <filesystem>

#include "core/strings.h"
#include "session/mud_form.h"

std::unique_ptr<tessel::MapSession> AttachMap(tessel::TMUDForm& session, const std::string& file) {
  const std::filesystem::path path = std::filesystem::absolute(file);
  session.Prefs().MapperOn = true;
  auto map = std::make_unique<tessel::MapSession>(session, path.parent_path());
  if (tessel::LowerAscii(path.extension().string()) == ".vvv") {
    session.Prefs().MasterMapFile = path.filename().string();
    map->OpenFromSettings();
  } else {
    map->OpenZoneFile(path);
  }
  // The session gets a plain pointer; the caller owns the map.
  session.SetMapWindow(map.get());
  return map;
}
