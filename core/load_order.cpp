#include "core/load_order.h"

#include <filesystem>
#include <optional>

#include "core/file_io.h"
#include "core/file_names.h"
#include "core/mud_file.h"
#include "core/pref_data.h"
#include "core/session_hooks.h"

namespace tessel {

namespace {

namespace fs = std::filesystem;

bool IsFile(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_regular_file(path, error);
}

// The file at a full path, matched ignoring letter case; none when there is
// no such file.
std::optional<std::string> ExistingFile(const std::string& path, const PathContext& context) {
  std::string name = path;
  std::string found = ResolveFileName(name, 0, "", "", "", context);
  if (IsFile(found)) return found;
  return std::nullopt;
}

// A default file of the program: the user's own copy first, then the one the
// program ships. The current folder is deliberately not searched.
std::optional<std::string> DefaultFile(const std::string& name, const PathContext& context) {
  for (const fs::path& folder : {context.UserFolder(), context.ProgramFolder()}) {
    if (folder.empty()) continue;
    if (auto found = ExistingFile((folder / name).string(), context)) return found;
  }
  return std::nullopt;
}

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

bool NameHas(const std::string& path, const char* extension) {
  return Upper(FileNameOfPath(path)).find(extension) != std::string::npos;
}

// The binary settings file that goes with a script the character's settings
// came from.
std::string BinaryNameFor(const std::string& name) {
  const std::string file = FileNameOfPath(name);
  const std::size_t dot = file.rfind('.');
  if (dot != std::string::npos) {
    const std::string extension = Upper(file.substr(dot));
    if (extension == ".KSC" || extension == ".TXT") {
      return name.substr(0, name.size() - file.size() + dot) + ".MUD";
    }
  }
  return name + ".MUD";
}

// Turns expansion and information echo off for one script line and puts
// them back however the line ends.
class ScriptLineGuard {
 public:
  explicit ScriptLineGuard(PrefData& settings)
      : settings_(settings),
        expandVars_(settings.ExpandVars),
        echoMessages_(settings.EchoMessages) {
    settings.ExpandVars = false;
    settings.EchoMessages = false;
  }
  ~ScriptLineGuard() {
    settings_.ExpandVars = expandVars_;
    settings_.EchoMessages = echoMessages_;
  }
  ScriptLineGuard(const ScriptLineGuard&) = delete;
  ScriptLineGuard& operator=(const ScriptLineGuard&) = delete;

 private:
  PrefData& settings_;
  bool expandVars_;
  bool echoMessages_;
};

}  // namespace

void RunScriptFile(const std::string& fileName, PrefData& settings) {
  if (!IsFile(fileName)) return;
  std::optional<std::string> bytes = ReadWholeFile(fileName);
  if (!bytes) {
    throw SettingsFileError(SettingsFileError::OpenError, fileName,
                            "Cannot open script file \"" + fileName + "\".");
  }
  // A binary settings file run as a script would send its bytes to the game
  // as commands.
  if (bytes->find('\0') != std::string::npos) {
    throw SettingsFileError(SettingsFileError::ReadError, fileName,
                            "\"" + fileName + "\" is a binary file, not a script.");
  }

  const std::string& text = *bytes;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, std::min(end - pos, kMaxScriptLine));
    pos = end;
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
    if (ISessionHooks* owner = settings.Owner) {
      ScriptLineGuard guard(settings);
      owner->ExecuteCommand(line);
    }
  }
}

void LoadSessionSettings(const std::string& characterFile, const std::string& inheritedFile,
                         const std::string& settingsFolder, PrefData& settings,
                         const SettingsDirectory& directory, const PathContext& context,
                         const IProgramOptions* options) {
  if (auto file = DefaultFile("DEFAULT.MUD", context)) LoadSettings(*file, settings, options);
  if (auto file = DefaultFile("DEFAULT.KSC", context)) RunScriptFile(*file, settings);

  settings.InheritedFile = inheritedFile;
  if (!inheritedFile.empty()) {
    std::string found = ResolveFileName(settings.InheritedFile, directory.choice, settingsFolder,
                                        "", directory.other, context);
    if (!IsFile(found)) {
      std::string again = inheritedFile;
      found = ResolveFileName(again, directory.choice, "", "", directory.other, context);
    }
    if (IsFile(found)) {
      if (NameHas(found, ".KSC")) {
        RunScriptFile(found, settings);
      } else {
        LoadSettings(found, settings, options);
      }
    }
  }

  settings.LegacySyntax = false;
  settings.InheritedMacros = static_cast<std::int16_t>(settings.MacroKeys.Count());
  settings.InheritedAliases = static_cast<std::int16_t>(settings.Aliases.Count());
  settings.InheritedTriggers = static_cast<std::int16_t>(settings.Triggers.Count());
  settings.InheritedDirections = static_cast<std::int16_t>(settings.Directions.Count());
  settings.InheritedButtons = static_cast<std::int16_t>(settings.Buttons.Count());

  // The defaults' own name must not stay behind: saving would then write the
  // character's settings over the program-wide defaults.
  settings.FileName = characterFile;
  if (!characterFile.empty()) {
    bool readBinary = false;
    std::string found = ResolveFileName(settings.FileName, directory.choice, settingsFolder, "",
                                        directory.other, context);
    if (IsFile(found)) {
      if (NameHas(found, ".MUD")) {
        LoadSettings(found, settings, options);
        readBinary = true;
      } else {
        RunScriptFile(found, settings);
      }
    } else {
      // Looked up afresh rather than appended to the result: the bare name
      // may have matched a folder (the character's own folder is usually
      // named like the character).
      auto withExtension = [&](const char* extension) {
        std::string name = settings.FileName + extension;
        return ResolveFileName(name, directory.choice, settingsFolder, "", directory.other,
                               context);
      };
      const std::string binary = withExtension(".MUD");
      const std::string script = withExtension(".KSC");
      if (IsFile(binary)) {
        LoadSettings(binary, settings, options);
        readBinary = true;
      }
      if (IsFile(script)) RunScriptFile(script, settings);
    }
    if (!readBinary) settings.FileName = BinaryNameFor(settings.FileName);
  }

  settings.ApplyOnLoadFlags();
  settings.Modified = settings.LegacySyntax;
  settings.LegacySyntax = false;
}

}  // namespace tessel
