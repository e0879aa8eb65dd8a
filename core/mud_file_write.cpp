// Writing settings files: always the current version, every item in file
// order, and only the list entries a file of its kind keeps.

#include <limits>
#include <system_error>

#include "core/bin_stream.h"
#include "core/file_io.h"
#include "core/file_names.h"
#include "core/mud_file.h"
#include "core/pref_data.h"
#include "core/session_hooks.h"
#include "core/strings.h"

namespace tessel {

namespace {

class Writer {
 public:
  Writer(PrefData& settings, bool writeAll) : p_(settings), all_(writeAll) {}

  std::string Write() {
    WriteHead();
    WriteLists();
    WriteColorsAndMore();
    WriteMapperAndMore();
    WriteTail();
    return out_.Bytes();
  }

 private:
  void Text(std::string_view text) { out_.WriteText(text); }
  void Bool(bool b) { out_.WriteU8(b ? 1 : 0); }
  void Byte(std::uint8_t b) { out_.WriteU8(b); }
  void Char(char c) { out_.WriteU8(static_cast<std::uint8_t>(c)); }
  void Int16(std::int16_t n) { out_.WriteI16(n); }
  void Int32(std::int32_t n) { out_.WriteI32(n); }
  // The 16-bit count of a list; a longer list cannot be stored.
  void Count(int count, const char* what) {
    if (count > std::numeric_limits<std::int16_t>::max())
      throw StreamError(std::string("too many ") + what + " to store (" + std::to_string(count) +
                        ")");
    Int16(static_cast<std::int16_t>(count));
  }
  // Where the entries a file keeps start: a character's file leaves the
  // inherited ones to the files they came from.
  int From(int inherited) const { return all_ ? 0 : std::max(0, inherited); }

  void WriteHead() {
    Byte(kMudFileVersion);
    for (int i = kComChar; i <= kMoveChar; ++i) Char(p_.OwnChars[i]);
    Char(p_.OwnChars[kQuoteChar]);
    Int16(p_.SpamCount);
    Int16(p_.SpamLength);
    Text(p_.SpamCommand);
    Bool(p_.EchoCommands);
    Int16(p_.WrapColumn);
    Bool(p_.AnsiColor);
    Int32(p_.TickInterval);
    Text(p_.StatusLineDef);
    std::string font = p_.OwnFont.substr(0, 40);
    Byte(static_cast<std::uint8_t>(font.size()));
    out_.WriteBytes(font);
    Int16(p_.OwnFontSize);
    Byte(p_.OwnFontStyle);
  }

  void WriteLists() {
    // Macros: a code that does not read as a number is no key.
    for (int i = From(p_.InheritedMacros); i < p_.MacroKeys.Count(); ++i) {
      int code = p_.MacroCode(i);
      if (code == 0) continue;
      Int16(static_cast<std::int16_t>(code));
      Text(p_.MacroCommands.Get(i));
    }
    Int16(0);
    for (int i = From(p_.InheritedAliases); i < p_.Aliases.Count(); ++i) {
      const AliasRec* a = p_.Aliases.Get(i);
      if (!a || a->Name.empty()) continue;
      Text(a->Name);
      Text(a->Value);
      Text(a->Class);
    }
    Text("");
    for (int i = From(p_.InheritedTriggers); i < p_.Triggers.Count(); ++i) {
      const TriggerRec* t = p_.Triggers.Get(i);
      if (!t || t->Pattern.empty()) continue;
      Text(t->Pattern);
      Text(t->Command);
      Text(t->Class);
      // The order the flags came into the file, not the record's.
      for (bool flag : {t->Enabled, t->EnableOnLoad, t->OnNewline, t->IsAlarm, t->IsExpression,
                        t->DisableOnLoad, t->OnPrompt, t->CaseSensitive, t->IsColor, t->TrigOnTrig,
                        t->Verbatim})
        Bool(flag);
    }
    Text("");
    for (int i = From(p_.InheritedDirections); i < p_.Directions.Count(); ++i) {
      DirectionInfo d = p_.GetDirection(i);
      if (d.letter == 0) continue;
      Char(d.letter);
      Char(d.reverse);
      Byte(static_cast<std::uint8_t>(d.mapDirection));
      Text(d.commands);
    }
    Char(0);
    Count(p_.TabWords.Count(), "tab words");
    for (const std::string& word : p_.TabWords) Text(word);
    int firstButton = From(p_.InheritedButtons);
    Count(std::max(0, p_.Buttons.Count() - firstButton), "buttons");
    for (int i = firstButton; i < p_.Buttons.Count(); ++i) WriteButton(p_.Buttons.Get(i));
  }

  void WriteButton(const ButtonRec* b) {
    Bool(b != nullptr);
    if (!b) return;
    for (const std::string* text :
         {&b->OnCaption, &b->OffCaption, &b->Value, &b->OnCommand, &b->OffCommand, &b->Variable})
      Text(*text);
    Int16(b->Width);
    Int16(b->Height);
    Int16(b->Left);
    Int16(b->Top);
    Byte(b->OnColor);
    Byte(b->OffColor);
    Bool(b->IsToggle);
    Bool(b->AutoSize);
    Bool(b->AutoPos);
    Bool(b->Separator);
    Int16(b->Margin);
    Text(b->Bitmap);
  }

  void WriteColorsAndMore() {
    Count(p_.Windows.Count(), "stored windows");
    for (int i = 0; i < p_.Windows.Count(); ++i) {
      WindowRec* w = p_.Windows.Get(i);
      if (!w) {
        // A gap in the list keeps its place as a window without placement.
        WindowRec none;
        WriteWindow(none);
        continue;
      }
      // An open window is stored where it is now, not where it was opened.
      if (w->Form && p_.Owner) {
        if (std::optional<WindowGeometry> g = p_.Owner->CurrentGeometry(*w)) {
          w->Left = g->Left;
          w->Top = g->Top;
          w->Width = g->Width;
          w->Height = g->Height;
        }
      }
      WriteWindow(*w);
    }
    for (int i = 0; i < 16; ++i) Int32(p_.OwnColors[i]);
    Int16(p_.RefreshLines);
    Char(p_.OwnChars[kFocusChar]);
    Byte(static_cast<std::uint8_t>(p_.OwnColors[kColorSetDefault]));
    for (int i = 0; i < 8; ++i) Int32(p_.OwnColors[kColorSetBackground + i]);
    Bool(p_.BoldAsColor);
    Bool(p_.LockBackground);
    Int16(p_.CrLfMode);
    Int16(p_.WinTop);
    Int16(p_.WinLeft);
    Int16(p_.WinWidth);
    Int16(p_.WinHeight);
    Bool(p_.BoldOff);
    Byte(static_cast<std::uint8_t>(p_.OwnColors[kColorSetInfo]));
    Byte(static_cast<std::uint8_t>(p_.OwnColors[kColorSetEcho]));
    Int16(p_.StepTimeout);
    Bool(p_.AbortOnTimeout);
    Int16(p_.TickWarning);
    Text(p_.TickCommand);
    Int16(p_.ButtonBarPos);
    Bool(p_.ParseCommands);
    Bool(p_.UseOwnChars);
    Bool(p_.UseOwnColors);
    Bool(p_.UseOwnFont);
    Bool(p_.ExpandVars);
    Bool(p_.AssignSyntax);
  }

  void WriteWindow(const WindowRec& w) {
    Text(w.Name);
    Text(w.Text);
    Int16(w.Top);
    Int16(w.Left);
    Int16(w.Width);
    Int16(w.Height);
    Byte(w.Flag);
  }

  void WriteMapperAndMore() {
    for (int i = 0; i < p_.MenuCaptions.Count(); ++i) {
      const std::string& caption = p_.MenuCaptions.Get(i);
      if (caption.empty()) continue;
      Text(caption);
      Text(p_.MenuCommands.Get(i));
    }
    Text("");
    Int16(p_.DblClickItem);
    Bool(p_.RememberMenuItem);
    Bool(p_.TickOn);
    Count(p_.AnsiTable.Count(), "colour table entries");
    for (const std::string& entry : p_.AnsiTable) Text(entry);
    Byte(static_cast<std::uint8_t>(p_.OwnColors[kColorSetHighlight]));
    Bool(p_.SyntaxColors);
    Text(p_.StatusWindowDef);
    Text(p_.MapLookCom);
    for (const std::string& pattern : p_.MapExitPatterns) Text(pattern);
    Byte(p_.MapParseRoom);
    Count(p_.MapBlocked.Count(), "blocked texts");
    for (const std::string& blocked : p_.MapBlocked) Text(blocked);
    Text(p_.MapDarkPattern);
    Text(p_.MasterMapFile);
    Bool(p_.MapperOn);
    for (const std::string& pattern : p_.MapRoomPatterns) Text(pattern);
    for (std::uint8_t type : p_.MapExitTypes) Byte(type);
    for (const auto& order : p_.MapParseOrder)
      for (std::int16_t entry : order) Int16(entry);
    Bool(p_.MapLookFull);
    Bool(p_.AutoReconnect);
    Bool(p_.GagPassword);
    Int16(p_.MinLookup);
    Int16(p_.MaxLookup);
    Int16(p_.LookupInc);
    Int16(p_.SplitPercent);
    Byte(p_.MapMode);
    for (bool flag : p_.MapPromptExits) Bool(flag);
    Bool(p_.MapEchoRooms);
  }

  void WriteTail() {
    for (char c : p_.TypedChars) Char(c);
    Bool(p_.LogCommands);
    Bool(p_.LogAfterTriggers);
    Bool(p_.CaptureCommands);
    Int16(p_.SpareNumber);
    Byte(p_.SpareByte);
    Bool(p_.LegacySyntax);
    Bool(p_.SpareFlag);
    Bool(p_.StripSingle);
    Int16(p_.WrapIndent);
    Bool(p_.LogAnsi);
    Int16(p_.GrabBarPos);
    Bool(p_.Vt102);
    Bool(p_.SquareEval);
    Bool(p_.AngleExpand);
    Int16(p_.ReconnectDelay);
    Bool(p_.TelnetOptions);
    Bool(p_.CharMode);
    Bool(p_.EmulateCodes);
    Bool(p_.MrTerm);
    Bool(p_.EchoMessages);
    Int16(p_.VertSpace);
    Bool(p_.StripDouble);
    Int32(p_.LogSaveInterval);
    Int16(p_.BoldAttr);
    Int16(p_.UnderAttr);
    Int16(p_.BlinkAttr);
    Int16(p_.RevAttr);
    Bool(p_.MspOn);
    Bool(p_.MspShow);
    Int16(p_.ConnectTimeout);
    Count(p_.Sounds.Count(), "sounds");
    for (const SoundRec* s : p_.Sounds) {
      SoundRec none;
      const SoundRec& sound = s ? *s : none;
      Text(sound.Name);
      Text(sound.FileName);
      Text(sound.Class);
      Bool(sound.Enabled);
    }
  }

  PrefData& p_;
  bool all_;
  BinStream out_;
};

std::string Quote(const std::filesystem::path& file) {
  return "\"" + file.string() + "\"";
}

bool Inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  std::filesystem::path relative =
      path.lexically_normal().lexically_relative(folder.lexically_normal());
  return !relative.empty() && *relative.begin() != "..";
}

// Where a settings file of this name is written. An existing file is found
// ignoring letter case, but only inside the folder it belongs in: the lookup
// also finds files in the current folder and in the program's folder, and
// the defaults the program ships, or a file that happens to lie where the
// program was started, must not be overwritten. A name with a folder of its
// own (a full path) is written where it says.
std::filesystem::path WritePath(const std::string& fileName, int choice,
                                const std::filesystem::path& folder, const PathContext& context) {
  std::string name = fileName;
  std::filesystem::path found = ResolveFileName(name, choice, "", "", folder.string(), context);
  if (!fileName.empty() && fileName.front() == '/') return found;
  if (Inside(found, folder)) return found;
  return folder / FileNameOfPath(fileName);
}

}  // namespace

bool IsDefaultSettingsName(const std::string& fileName) {
  return SameText(FileNameOfPath(fileName), "default.mud");
}

std::string WriteSettingsBytes(PrefData& settings, bool writeAll) {
  return Writer(settings, writeAll).Write();
}

void SaveSettings(const std::filesystem::path& settingsFolder, PrefData& settings,
                  const PathContext& context) {
  if (settings.FileName.empty()) return;
  namespace fs = std::filesystem;
  const bool writeAll = IsDefaultSettingsName(settings.FileName);
  const fs::path file = writeAll
                            ? WritePath(settings.FileName, 0, context.UserFolder(), context)
                            : WritePath(settings.FileName, 2,
                                        context.ChoiceFolder(2, settingsFolder.string()), context);

  std::string bytes;
  try {
    bytes = WriteSettingsBytes(settings, writeAll);
  } catch (const StreamError& error) {
    throw SettingsFileError(SettingsFileError::CreateError, file,
                            "Cannot save settings file " + Quote(file) + ": " + error.what() + ".");
  }

  // The previous content goes to the ".bak" file before the file is
  // replaced. Both steps replace their file whole, so whatever fails, the
  // settings file itself is either the old one or the new one.
  std::error_code code;
  std::string error;
  if (BackupFlag && fs::is_regular_file(file, code)) {
    fs::path backup = file;
    backup.replace_extension(".bak");
    std::optional<std::string> old = ReadWholeFile(file);
    if (!old || !WriteFileAtomic(backup, *old, false, &error)) {
      throw SettingsFileError(SettingsFileError::CreateError, file,
                              "Cannot save settings file " + Quote(file) +
                                  ": the backup could not be written (" +
                                  (old ? error : "cannot read the old file") + ").");
    }
  }
  if (!WriteFileAtomic(file, bytes, false, &error)) {
    throw SettingsFileError(SettingsFileError::CreateError, file,
                            "Cannot save settings file " + Quote(file) + " (" + error + ").");
  }
  settings.Modified = false;
  settings.Version = kMudFileVersion;
}

void SaveSettingsAs(const std::filesystem::path& settingsFolder, const std::string& fileName,
                    PrefData& settings, const PathContext& context) {
  settings.FileName = fileName;
  SaveSettings(settingsFolder, settings, context);
}

}  // namespace tessel
