/*
 * Reads and writes the folder choices and the options file, and turns INI sections into window
 * placements and fonts. LoadDirectories fills Dirs, OpenIniFile uses Dirs to pick the options
 * file, and the getters and WriteString work on that open file, so the calls belong in that order.
 * Until a file is open, reads give the caller's default and writes are dropped.
 */
#include "frame/program_ini.h"

#include "core/file_names.h"
#include "core/strings.h"

namespace tessel {

ProgramIni::ProgramIni(PathContext context, std::string programName)
    : context_(std::move(context)), programName_(std::move(programName)) {}

std::string ProgramIni::DirectoryIniName() const {
  std::string name = programName_ + ".INI";
  // The choice is fixed at 0 because the folder choices are themselves stored in this file.
  return ResolveFileName(name, 0, "", "", "", context_);
}

void ProgramIni::LoadDirectories() {
  IniFile dirs(DirectoryIniName());
  Dirs.IniDir = dirs.ReadString("Dirs", "IniDir", "");
  Dirs.CharDir = dirs.ReadString("Dirs", "CharDir", "");
  Dirs.SetDir = dirs.ReadString("Dirs", "SetDir", "");
  Dirs.SoundDir = dirs.ReadString("Dirs", "SoundDir", "");
  Dirs.IniLoc = dirs.ReadInteger("Dirs", "IniLoc", 0);
  Dirs.CharLoc = dirs.ReadInteger("Dirs", "CharLoc", 0);
  Dirs.SetLoc = dirs.ReadInteger("Dirs", "SetLoc", 1);
  Dirs.SoundLoc = dirs.ReadInteger("Dirs", "SoundLoc", 1);
}

void ProgramIni::OpenIniFile() {
  std::string name = "TESSEL.INI";
  if (Dirs.IniLoc == 0) {
    iniFile_ = std::make_unique<IniFile>(ResolveFileName(name, 0, "", "", "", context_));
    return;
  }
  // A chosen folder holds the file itself, even while another folder that
  // the general lookup would also try has one: choosing a folder moves the
  // options there.
  const std::filesystem::path folder = context_.ChoiceFolder(Dirs.IniLoc, Dirs.IniDir);
  std::filesystem::path file = folder / name;
  std::error_code ec;
  // The folder is searched for an entry that SameText accepts, so the spelling found on disk wins
  // over the upper-case name. If the folder can't be opened, ec keeps this from throwing, the loop
  // is empty and the plain path stands.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (SameText(entry.path().filename().string(), name)) {
      file = entry.path();
      break;
    }
  }
  iniFile_ = std::make_unique<IniFile>(file);
}

void ProgramIni::SaveDirectories() {
  // Destroys the open file object first, so a reference taken earlier from File() dangles after
  // this call. With the default program name the two INI names differ only in case and may be one
  // file; the block below likewise ends dirs before OpenIniFile runs.
  iniFile_.reset();
  {
    IniFile dirs(DirectoryIniName());
    dirs.WriteString("Dirs", "IniDir", Dirs.IniDir);
    dirs.WriteString("Dirs", "CharDir", Dirs.CharDir);
    dirs.WriteString("Dirs", "SetDir", Dirs.SetDir);
    dirs.WriteString("Dirs", "SoundDir", Dirs.SoundDir);
    dirs.WriteInteger("Dirs", "IniLoc", Dirs.IniLoc);
    dirs.WriteInteger("Dirs", "CharLoc", Dirs.CharLoc);
    dirs.WriteInteger("Dirs", "SetLoc", Dirs.SetLoc);
    dirs.WriteInteger("Dirs", "SoundLoc", Dirs.SoundLoc);
  }
  OpenIniFile();
}

std::string ProgramIni::ReadString(const std::string& section, const std::string& key,
                                   const std::string& fallback) {
  return iniFile_ ? iniFile_->ReadString(section, key, fallback) : fallback;
}

void ProgramIni::WriteString(const std::string& section, const std::string& key,
                             const std::string& value) {
  if (iniFile_) iniFile_->WriteString(section, key, value);
}

bool ProgramIni::GetBool(std::string_view section, std::string_view key, bool def) const {
  return iniFile_ ? iniFile_->ReadBool(section, key, def) : def;
}

int ProgramIni::GetInt(std::string_view section, std::string_view key, int def) const {
  return iniFile_ ? iniFile_->ReadInteger(section, key, def) : def;
}

RestoredPlacement PlacementFromIni(const IniFile& ini, std::string_view section, bool withSizes,
                                   int currentWidth, int currentHeight, int fullWidth,
                                   int fullHeight) {
  RestoredPlacement p;
  const bool screen = SameText(section, "Screen");
  // Top carries a state as well as a position, so "Screen" without a stored Top gets -2, passes
  // the test for -1 and opens maximised.
  const int top = ini.ReadInteger(section, "Top", screen ? -2 : -1);
  if (top == -1) return p;
  p.apply = true;
  p.top = top;
  p.left = ini.ReadInteger(section, "Left", 0);
  if (withSizes) {
    p.width = ini.ReadInteger(section, "Width", 600);
    p.height = ini.ReadInteger(section, "Height", 400);
  } else {
    p.width = currentWidth;
    p.height = currentHeight;
  }
  // A full size of 1920 by 1080 gives 1900 by 1060 at 10, 10, replacing any stored Left, Width and
  // Height.
  if (top < 0 && screen) {
    p.left = 10;
    p.top = 10;
    p.width = fullWidth - 20;
    p.height = fullHeight - 20;
  }
  // Tests the Top that was read, since p.top may have become 10 just above.
  p.maximise = top < 0;
  return p;
}

void SavePlacement(IniFile& ini, std::string_view section, int left, int top, int width, int height,
                   bool maximised) {
  // The marker must be negative but not -1, which PlacementFromIni takes as no placement.
  ini.WriteInteger(section, "Top", maximised ? -4 : top);
  ini.WriteInteger(section, "Left", left);
  ini.WriteInteger(section, "Width", width);
  ini.WriteInteger(section, "Height", height);
}

FontSetting ReadFontSetting(const IniFile& ini, std::string_view prefix) {
  const std::string p(prefix);
  FontSetting f;
  f.name = ini.ReadString("Settings", p + "Fontname", "Courier");
  if (f.name.empty()) f.name = "Courier";
  std::optional<std::int32_t> size =
      TryStrToIntLoose(ini.ReadString("Settings", p + "Fontsize", "10"));
  // Only 1 to 499 is accepted, so 499 stands and 500 gives 10.
  f.size = (size && *size > 0 && *size < 500) ? *size : 10;
  // Keeps the four style bits: 18 becomes 2.
  f.style = ini.ReadInteger("Settings", p + "Fontstyle", 0) & 15;
  return f;
}

}  // namespace tessel
