#pragma once

// How a session's settings are put together, and script files.
//
// A session's settings stack up from the program-wide defaults
// ("DEFAULT.MUD", then the script "DEFAULT.KSC"), the inherited file the
// character names (settings shared by the characters of one game, say) and
// the character's own file. What the first three bring counts as inherited,
// so the character's file stores only what the character added or changed.
// A settings file may be a script: a text file of command lines, run through
// the owning session.

#include <string>

#include "core/path_context.h"
#include "core/program_options.h"

namespace tessel {

class PrefData;

// The frame's settings directory: the folder choice (0 the user folder, 1 the
// current folder, 2 the other folder) and the other folder's text.
struct SettingsDirectory {
  int choice = 0;
  std::string other;
};

// Fills new settings in the load order: DEFAULT.MUD, DEFAULT.KSC, the
// inherited file, then the inherited counts are taken, then the character's
// file, the on-load flags, and Modified tells whether the character's file
// was from before the current syntax. The defaults are looked for only in the
// user folder and the program folder, never in the current folder, so that a
// file lying where the program was started cannot plant commands. The other
// two files are looked for in the settings directory with the character's
// settings folder. A missing file is skipped; a damaged binary file throws
// SettingsFileError, a binary file where a script is expected too.
//
// When the character's file was read only as a script, FileName becomes the
// binary name next to it (".MUD" appended, or in place of a ".KSC"/".TXT"
// extension), so that saving never writes binary over the user's script.
void LoadSessionSettings(const std::string& characterFile, const std::string& inheritedFile,
                         const std::string& settingsFolder, PrefData& settings,
                         const SettingsDirectory& directory = {},
                         const PathContext& context = PathContext::Process(),
                         const IProgramOptions* options = CurrentProgramOptions());

// Runs a script file when it exists: each line (CR LF, LF or CR ends one; at
// most 16000 characters count) goes to the owning session's command line with
// variable expansion and information echo off, both restored after the line.
// Without an owner the lines are read and not run. A file holding NUL bytes is
// a binary file, not a script: it throws SettingsFileError and runs nothing.
void RunScriptFile(const std::string& fileName, PrefData& settings);

// The longest script line that counts; the rest of a longer line is dropped.
inline constexpr std::size_t kMaxScriptLine = 16000;

}  // namespace tessel
