#pragma once

// Where a character's files live, and moving them when its folder changes:
// the settings file, its master map with every zone map the master map
// lists, and the "Sounds" folder.

#include <filesystem>
#include <string>

#include "core/path_context.h"

namespace tessel {

// The settings folder choice (0 the user folder, 1 the current folder, 2 the
// folder text) and the folders it is taken in.
struct CharFolders {
  const PathContext* context = nullptr;  // none: the process's
  int setLoc = 1;
  std::string setDir;

  const PathContext& Context() const { return context ? *context : PathContext::Process(); }
  std::filesystem::path SettingsFolder() const;
  // A character's folder text on disk: below the settings folder (matched
  // ignoring letter case) unless it is absolute.
  std::filesystem::path FolderPath(const std::string& folder) const;
  // A directory made relative to the first of the settings, current and
  // program folders it lies in; unchanged when it lies in none.
  std::string RelativeFolder(const std::string& directory) const;
};

struct FolderMoveResult {
  enum Kind {
    kMoved,          // the files now lie in the new folder
    kNothingToMove,  // no settings file in the old folder (the new one exists)
    kTargetExists,   // the new folder already has a settings file of that name
    kFailed,         // a file could not be moved; those moved went back
  };
  Kind kind = kNothingToMove;
  std::string message;  // for the user; empty when there is nothing to tell
};

// Moves the files of the character whose settings file is fileName from
// oldFolder to newFolder (folder texts as the entry keeps them). Creates the
// new folder and its "Maps" folder; removes the old folders that end up
// empty. Zone names the master map gives that would lead out of its folder
// are left where they are (and told). A rename across file systems copies.
FolderMoveResult MoveCharFolder(const std::string& fileName, const std::string& newFolder,
                                const std::string& oldFolder, const CharFolders& folders);

}  // namespace tessel
