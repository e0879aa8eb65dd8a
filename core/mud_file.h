#pragma once

// The binary settings file (".MUD"): the writer, which always writes the
// current version, and the reader for every version it ever had, back to the
// files that carry no version byte at all.
//
// Reading goes through the item-list operations of PrefData, so reading a
// file on top of settings that are already loaded merges into them: that is
// how the default file, the inherited file and the character's own file stack
// up. A file that is damaged (cut short, counts or lengths past its end, a
// version from the future) is refused as a whole: the settings stay exactly
// as they were. A save that fails leaves the old file and Modified as they
// were.

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/errors.h"
#include "core/path_context.h"
#include "core/program_options.h"

namespace tessel {

class PrefData;

// The version every settings file is written in.
inline constexpr std::uint8_t kMudFileVersion = 167;
// The first version that carries a version byte; a first byte below it is
// the command character of a file from before versions existed.
inline constexpr std::uint8_t kMudFirstVersion = 101;

// A settings file could not be read, opened or created. what() is a message
// fit for the user; it names the file.
class SettingsFileError : public StreamError {
 public:
  enum Kind { ReadError, OpenError, CreateError };
  SettingsFileError(Kind kind, std::filesystem::path file, const std::string& what)
      : StreamError(what), kind_(kind), file_(std::move(file)) {}
  Kind kind() const { return kind_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  Kind kind_;
  std::filesystem::path file_;
};

// Reads the file into the settings and makes it their FileName. The values
// of section "Settings" that stand in for colours very old files lack come
// from the options. Throws SettingsFileError (and changes nothing) when the
// file cannot be opened or is damaged.
void LoadSettings(const std::string& fileName, PrefData& settings,
                  const IProgramOptions* options = CurrentProgramOptions());

// The same for bytes already in memory; fileName only names them in
// messages, FileName is left alone.
void ReadSettingsBytes(const std::string& bytes, PrefData& settings,
                       const std::string& fileName = "settings",
                       const IProgramOptions* options = CurrentProgramOptions());

// Writes the settings to their FileName (nothing happens when it is empty).
// A file named "default.mud" (any letter case) is found from the user
// folder, the program's own folder choice, and gets every list entry; any
// other name is found from the settings folder and gets only the entries
// after the inherited ones. With BackupFlag set, the old file is kept with
// the extension ".bak". Modified becomes false and Version the current one
// only once the file is written. Throws SettingsFileError when the file
// cannot be written; the old file then stays as it was.
void SaveSettings(const std::filesystem::path& settingsFolder, PrefData& settings,
                  const PathContext& context = PathContext::Process());
// Makes the name the settings' FileName and saves them there.
void SaveSettingsAs(const std::filesystem::path& settingsFolder, const std::string& fileName,
                    PrefData& settings, const PathContext& context = PathContext::Process());

// The bytes SaveSettings writes; writeAll stores the inherited entries too.
// Asks the owner for the live placement of open stored windows. Throws
// StreamError when a list is too long for its 16-bit count.
std::string WriteSettingsBytes(PrefData& settings, bool writeAll);

// True when a settings file of this name is written whole (its name, after
// the last folder delimiter, is "default.mud" in any letter case).
bool IsDefaultSettingsName(const std::string& fileName);

// Every field and list entry a settings file stores, one "field=value" line
// each, texts quoted with their unusual bytes escaped. The file's version is
// not part of it: the same settings read from an old file and from its
// re-saved copy give the same lines.
std::string MudDump(const PrefData& settings);

}  // namespace tessel
