#pragma once

// Where the program's files live.
//
// The program folder is the folder of the running executable and holds only
// read-only data the program ships with. Everything the program writes, and
// everything the user provides (settings, the character database, the INI
// files, maps, sounds, logs), lives in the user folder: $TESSEL_HOME when set,
// else $XDG_DATA_HOME/tessel, else ~/.local/share/tessel. The user folder is
// created the first time it is asked for.
//
// Code that needs folders takes a PathContext; tests build one over temporary
// folders, the program uses Process(), taken from the environment.

#include <filesystem>
#include <string_view>

namespace tessel {

class PathContext {
 public:
  // Explicit folders. An empty current folder means the process's current
  // folder at the time of each use.
  PathContext(std::filesystem::path programFolder, std::filesystem::path userFolder,
              std::filesystem::path currentFolder = {});

  // The folders of this process, by the rule above.
  static PathContext FromEnvironment();
  // The folder of the running executable (the current folder when it cannot
  // be found).
  static std::filesystem::path ExecutableFolder();
  // The user folder by the rule above, without creating it.
  static std::filesystem::path UserFolderFromEnvironment();

  // The context the program runs with: the one last set, else the one from
  // the environment.
  static const PathContext& Process();
  static void SetProcess(PathContext context);

  const std::filesystem::path& ProgramFolder() const { return programFolder_; }
  // Creates the folder on first use; a folder that cannot be created is still
  // returned, and writing into it then fails where it is written.
  const std::filesystem::path& UserFolder() const;
  std::filesystem::path CurrentFolder() const;

  // The folder of a folder choice: 0 the user folder (lookups fall back to
  // the program folder, see ResolveFileName), 1 the current folder, 2 the
  // other folder. An empty other folder, or one written for another system
  // (a drive letter, a leading backslash), means the user folder; a relative
  // one lies in the current folder.
  std::filesystem::path ChoiceFolder(int choice, std::string_view other) const;

 private:
  std::filesystem::path programFolder_;
  std::filesystem::path userFolder_;
  std::filesystem::path currentFolder_;
  mutable bool userFolderMade_ = false;
};

}  // namespace tessel
