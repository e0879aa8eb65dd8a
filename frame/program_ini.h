#pragma once

// The program's two INI files: the directory INI (the program's name with
// ".INI", in the user folder), which says where everything else lives, and
// "TESSEL.INI", found through the INI folder choice, which holds the
// program-wide options and is kept open for the program's life.
//
// Also the placement store every window uses (a section per window with Top,
// Left, Width and Height) and the font settings of the input line, the
// command editor and the status window, as plain rules over the INI file.

#include <memory>
#include <string>
#include <string_view>

#include "core/path_context.h"
#include "core/program_options.h"
#include "platform/ini_file.h"
#include "session/services.h"

namespace tessel {

// Folder choices: 0 the user folder, 1 the current folder, 2 the folder text.
struct DirectoryChoices {
  std::string IniDir, CharDir, SetDir, SoundDir;
  int IniLoc = 0;
  int CharLoc = 0;
  int SetLoc = 1;
  int SoundLoc = 1;
};

class ProgramIni : public IniServices, public IProgramOptions {
 public:
  explicit ProgramIni(PathContext context, std::string programName = "tessel");

  // Reads [Dirs] of the directory INI.
  void LoadDirectories();
  // Opens "TESSEL.INI" from the INI folder choice.
  void OpenIniFile();
  // Writes [Dirs] and opens "TESSEL.INI" again (it may now lie elsewhere).
  void SaveDirectories();

  IniFile& File() { return *iniFile_; }
  const IniFile& File() const { return *iniFile_; }
  const PathContext& Context() const { return context_; }
  std::string DirectoryIniName() const;

  DirectoryChoices Dirs;

  // IniServices
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& fallback) override;
  void WriteString(const std::string& section, const std::string& key,
                   const std::string& value) override;
  // IProgramOptions
  bool GetBool(std::string_view section, std::string_view key, bool def) const override;
  int GetInt(std::string_view section, std::string_view key, int def) const override;

 private:
  PathContext context_;
  std::string programName_;
  std::unique_ptr<IniFile> iniFile_;
};

// A window's placement as a section of the INI file gives it.
struct RestoredPlacement {
  bool apply = false;  // false: the window keeps its design placement
  int left = 0, top = 0, width = 0, height = 0;
  bool maximise = false;
};

// The rules of restoring: Top defaults to -2 for "Screen" and -1 for every
// other section, and -1 leaves the window alone; with sizes Width and Height
// default to 600 and 400, without them the current size stays; a negative
// Top for "Screen" means 10, 10 and the full screen less 20 each way; any
// negative Top also maximises.
RestoredPlacement PlacementFromIni(const IniFile& ini, std::string_view section, bool withSizes,
                                   int currentWidth, int currentHeight, int fullWidth,
                                   int fullHeight);
// Writes Top, Left, Width and Height. A maximised window writes its normal
// place with a Top of -4, so that it opens maximised again (a maximised
// window's own top is 0 here, which would read as a plain placement).
void SavePlacement(IniFile& ini, std::string_view section, int left, int top, int width, int height,
                   bool maximised);

// A font as the INI file names it: name, point size and style bits (0 bold,
// 1 italic, 2 underline, 3 strike-out).
struct FontSetting {
  std::string name = "Courier";
  int size = 10;
  int style = 0;
};
// Reads prefix + "Fontname", "Fontsize" and "Fontstyle" of [Settings]. A size
// is read by its leading digits ("12pt" is 12); no size, or 0, is 10.
FontSetting ReadFontSetting(const IniFile& ini, std::string_view prefix);

}  // namespace tessel
