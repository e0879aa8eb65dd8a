/*
 * Moves a character's files from one folder to another and turns folder texts into disk paths and
 * back. MoveCharFolder resolves both folder texts through CharFolders, checks the target, then has
 * one Mover shift the zone maps, the master map, the settings file and the sounds in turn. The
 * Mover records each finished move, so the first failure can be rolled back and the character
 * keeps its old folder. File system calls take an error_code, so a failed move comes back as a
 * result kind and a message.
 */
#include "dialogs/model/char_folder_move.h"

#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "core/file_names.h"
#include "core/mud_file.h"
#include "core/pref_data.h"
#include "core/strings.h"
#include "mapper/master_map.h"

namespace tessel {

namespace fs = std::filesystem;

namespace {

std::string Slashed(std::string text) {
  for (char& c : text)
    if (c == '\\') c = '/';
  return text;
}

// A name looked up inside one folder only, each part matched ignoring letter
// case; none when it would lead out of the folder (absolute names, "..",
// drive letters).
std::optional<fs::path> Inside(const fs::path& folder, const std::string& name) {
  // The one folder fills all three places of the context, so the lookup has no other base to fall
  // back on.
  const PathContext inside(folder, folder, folder);
  std::optional<std::string> found = ResolveDataFileName(name, 0, "", "", "", inside);
  if (!found) return std::nullopt;
  return fs::path(*found);
}

bool Exists(const fs::path& path) {
  // With an error_code, a path that cannot be queried counts as absent instead of throwing.
  std::error_code ec;
  return fs::exists(path, ec);
}

// The file system's rename; across file systems a copy and a removal.
bool MovePath(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  // A rename does not create missing parent folders. An error here needs no check, because the
  // rename then fails and sets ec itself.
  fs::create_directories(to.parent_path(), ec);
  fs::rename(from, to, ec);
  if (!ec) return true;
  if (ec != std::errc::cross_device_link) return false;
  ec.clear();
  fs::copy(from, to, fs::copy_options::recursive, ec);
  if (ec) {
    fs::remove_all(to, ec);
    return false;
  }
  // The copy is complete by now, so a source that cannot be deleted does not turn the move into a
  // failure.
  fs::remove_all(from, ec);
  return true;
}

// Keeps a (from, to) pair for each finished move. The source path is the one found on disk, so
// Undo gives a file back its own letter case.
class Mover {
 public:
  Mover(fs::path oldPath, fs::path newPath) : old_(std::move(oldPath)), new_(std::move(newPath)) {}

  // Moves old/sub/name to new/sub/name when it exists; false when it
  // exists and could not be moved.
  bool Move(const std::string& name, const std::string& oldSub, const std::string& newSub) {
    const fs::path oldFolder = oldSub.empty() ? old_ : old_ / oldSub;
    std::optional<fs::path> from = Inside(oldFolder, name);
    // A name that is missing or leads out of the folder counts as success, so callers need not
    // check for optional items such as "Sounds" first.
    if (!from || !Exists(*from)) return true;
    const fs::path to = (newSub.empty() ? new_ : new_ / newSub) / Slashed(name);
    if (!MovePath(*from, to)) {
      failed_ = name;
      return false;
    }
    done_.emplace_back(*from, to);
    return true;
  }
  // Puts back what was moved, last first.
  void Undo() {
    for (auto it = done_.rbegin(); it != done_.rend(); ++it) MovePath(it->second, it->first);
    done_.clear();
  }
  const std::string& Failed() const { return failed_; }

 private:
  fs::path old_, new_;
  std::vector<std::pair<fs::path, fs::path>> done_;
  std::string failed_;
};

// A zone file name a master map may move: a plain name below its folder.
bool PlainRelativeName(const std::string& name) {
  if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos)
    return false;
  // The added slashes let ".." match only as a whole part, at either end too: "a\..\b" becomes
  // "/a/../b/" and is refused, while "a..b" passes.
  const std::string slashed = "/" + Slashed(name) + "/";
  return slashed.find("/../") == std::string::npos;
}

}  // namespace

fs::path CharFolders::SettingsFolder() const {
  return Context().ChoiceFolder(setLoc, setDir);
}

fs::path CharFolders::FolderPath(const std::string& folder) const {
  if (folder.empty()) return SettingsFolder();
  if (folder[0] == '/') return fs::path(folder);
  std::string name = folder;
  return fs::path(ResolveFileName(name, setLoc, "", "", setDir, Context()));
}

std::string CharFolders::RelativeFolder(const std::string& directory) const {
  const std::string dir = Slashed(directory);
  const PathContext& c = Context();
  for (const fs::path& base : {SettingsFolder(), c.CurrentFolder(), c.ProgramFolder()}) {
    std::string prefix = base.generic_string();
    if (prefix.empty()) continue;
    // The closing slash makes only whole folder names match: with the base "/home/u/mud",
    // "/home/u/mud/Orc" gives "Orc", but "/home/u/mudlib" stays as it is.
    if (prefix.back() != '/') prefix += '/';
    if (dir.size() > prefix.size() && SameText(dir.substr(0, prefix.size()), prefix))
      return directory.substr(prefix.size());
  }
  return directory;
}

FolderMoveResult MoveCharFolder(const std::string& fileName, const std::string& newFolder,
                                const std::string& oldFolder, const CharFolders& folders) {
  FolderMoveResult result;
  const fs::path oldPath = folders.FolderPath(oldFolder);
  const fs::path newPath = folders.FolderPath(newFolder);
  std::error_code ec;
  if (Exists(oldPath) && Exists(newPath) && fs::equivalent(oldPath, newPath, ec)) return result;
  // Zone maps lie in "Maps" only below a named folder; with an empty folder text they lie directly
  // in the settings folder. Going from "" to "Orc" therefore moves "castle.map" to
  // "Orc/Maps/castle.map".
  const std::string oldMaps = oldFolder.empty() ? "" : "Maps";
  const std::string newMaps = newFolder.empty() ? "" : "Maps";

  if (!newFolder.empty() && !fileName.empty()) {
    // This check precedes the first change on disk, so a refusal leaves both folders as they were.
    std::optional<fs::path> target = Inside(newPath, fileName);
    if (target && Exists(*target)) {
      result.kind = FolderMoveResult::kTargetExists;
      result.message = newFolder + " already holds " + fileName + "; no files were moved";
      return result;
    }
  }
  if (!newFolder.empty()) fs::create_directories(newPath / "Maps", ec);
  std::optional<fs::path> settingsFile =
      fileName.empty() ? std::nullopt : Inside(oldPath, fileName);
  if (!settingsFile || !fs::is_regular_file(*settingsFile, ec)) return result;

  Mover mover(oldPath, newPath);
  std::string skipped;
  bool ok = true;
  PrefData settings;
  std::string masterName;
  try {
    LoadSettings(settingsFile->string(), settings);
    masterName = settings.MasterMapFile;
  } catch (const StreamError&) {
    // Unreadable settings still move; they just name no maps.
  }
  if (!masterName.empty()) {
    if (std::optional<fs::path> masterFile = Inside(oldPath, masterName);
        masterFile && fs::is_regular_file(*masterFile, ec)) {
      MasterMap master;
      try {
        master.LoadFromFile(*masterFile);
        for (const auto& zone : master.Zones) {
          if (!zone || zone->ZoneFile.empty()) continue;
          if (!PlainRelativeName(zone->ZoneFile)) {
            skipped += (skipped.empty() ? "" : ", ") + zone->ZoneFile;
            continue;
          }
          // On failure ok stays false, which skips the moves below and leads to Undo. A zone
          // listed twice does no harm: the second time its file is gone and Move returns true.
          if (!(ok = mover.Move(zone->ZoneFile, oldMaps, newMaps))) break;
        }
      } catch (const StreamError&) {
        // A damaged master map moves as a file; its zones stay.
      }
      if (ok) ok = mover.Move(masterName, "", "");
    }
  }
  if (ok) ok = mover.Move(fileName, "", "");
  if (ok) ok = mover.Move("Sounds", "", "");
  if (!ok) {
    mover.Undo();
    result.kind = FolderMoveResult::kFailed;
    result.message = "Cannot move " + mover.Failed() + " to " + newFolder +
                     "; the character keeps its folder " +
                     (oldFolder.empty() ? std::string("(none)") : oldFolder);
    return result;
  }
  result.kind = FolderMoveResult::kMoved;
  if (!skipped.empty())
    result.message = "Zone files outside the map folder were not moved: " + skipped;
  if (!oldFolder.empty() && fs::is_directory(oldPath, ec)) {
    // fs::remove refuses a folder that still holds something, so other files in the old folder
    // survive. The subfolders go first, or the old folder could never be empty.
    fs::remove(oldPath / "Maps", ec);
    fs::remove(oldPath / "Sounds", ec);
    fs::remove(oldPath, ec);
  }
  return result;
}

}  // namespace tessel
