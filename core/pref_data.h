#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "core/plist.h"
#include "core/records.h"

namespace tessel {

class ISessionHooks;
class IProgramOptions;

// A colour value as settings hold it: 0x00BBGGRR (red in the low byte).
using ColorValue = std::int32_t;

// The sixteen standard colours in PC order (black, blue, green, cyan, red,
// magenta, brown, light grey, then the bright forms).
extern const std::array<ColorValue, 16> kStandardColors;

// Positions of the special characters in every set of eight.
enum SpecialChar : int {
  kComChar = 0,
  kSepChar,
  kVarChar,
  kHistChar,
  kParamChar,
  kMoveChar,
  kFocusChar,
  kQuoteChar,
};
inline constexpr int kSpecialCharCount = 8;
using SpecialChars = std::array<char, kSpecialCharCount>;
inline constexpr SpecialChars kDefaultSpecialChars = {'#', ';', '@', '!', '%', '.', ':', '~'};
// An own special character of this code is disabled in its settings file.
inline constexpr char kDisabledSpecialChar = 31;

// Slots of OwnColors and InheritedColors: the foreground palette, the
// background palette, then the four message colours (attribute bytes).
inline constexpr int kColorSetBackground = 16;
inline constexpr int kColorSetDefault = 24;
inline constexpr int kColorSetInfo = 25;
inline constexpr int kColorSetEcho = 26;
inline constexpr int kColorSetHighlight = 27;
inline constexpr int kColorSetSize = 28;
using ColorSet = std::array<ColorValue, kColorSetSize>;

inline constexpr int kSysVarSlotCount = 39;
inline constexpr int kAnsiTableSize = 28;
inline constexpr int kMapProfiles = 3;

// Passed as the class to SetAlias, keeps the entry's present class. A tag of
// its own, so that a class that really is called "nodef" is still a class.
struct KeepClassTag {
  explicit constexpr KeepClassTag() = default;
};
inline constexpr KeepClassTag KeepClassMarker{};

// The class argument of SetAlias: a class text (empty for none) or the marker.
class AliasClass {
 public:
  AliasClass(KeepClassTag) : keep_(true) {}
  AliasClass(std::string text) : text_(std::move(text)) {}
  AliasClass(const char* text) : text_(text ? text : "") {}
  AliasClass(std::string_view text) : text_(text) {}
  bool keep() const { return keep_; }
  const std::string& text() const { return text_; }

 private:
  bool keep_ = false;
  std::string text_;
};

// A position in one of the record lists together with the record there.
template <class T>
struct Found {
  int pos = -1;
  T* item = nullptr;
};

// One direction as GetDirection reports it.
struct DirectionInfo {
  char letter = 0;
  char reverse = 0;
  std::string commands;
  int mapDirection = 10;  // 10 = none
};

// One session's settings: special characters, item lists, colours, font,
// system-variable values and options. The session window owns it.
class PrefData {
 public:
  explicit PrefData(ISessionHooks* owner = nullptr);
  PrefData(ISessionHooks* owner, const IProgramOptions* options);
  ~PrefData();
  PrefData(const PrefData&) = delete;
  PrefData& operator=(const PrefData&) = delete;

  // --- The object as a whole ---

  // Back to a new object's state: empty lists, every field at its default,
  // the three INI-read options from the options source (none: defaults).
  void SetDefaults(ISessionHooks* owner, const IProgramOptions* options);
  // Releases live button controls through the owner and empties every list
  // and text the object owns.
  void FreeAll();
  // Empties the tab words, triggers, aliases and macros ("delete all").
  void ResetLists();
  // The eight effective characters from a text: position by position, a
  // missing position or "x" takes that position's default.
  void SetSpecialChars(std::string_view text);
  std::string GetSpecialChars() const;
  // Changes the movement character, renaming the paths and rewriting the
  // values that start with the old one.
  void SetMoveChar(char c);
  // The own foreground and background colour of an attribute byte; for 0 the
  // background -16, which the button bar takes as the control's own colours.
  std::pair<ColorValue, ColorValue> ColorPair(std::uint8_t attr) const;
  // The end of every settings-file read: remember what was in effect, then
  // put the file's own characters, colours and font into effect where the
  // file asks for it.
  void ApplyOwnSettings();

  SpecialChars EffectiveChars() const;
  void SetEffectiveChars(const SpecialChars& chars);
  ColorSet EffectiveColors() const;
  void SetEffectiveColors(const ColorSet& colors);

  // --- Aliases, variables and paths ---

  Found<AliasRec> FindAlias(std::string_view name) const;
  AliasRec* AliasAt(int pos) const { return Aliases.Get(pos); }
  int AddAlias(std::string name);
  void DeleteAlias(int pos);
  void RenameAlias(int pos, std::string newName);
  // Adds or replaces; -2 for an empty name.
  int SetAlias(std::string name, std::string value, const AliasClass& cls, int edited = -1);
  std::string AliasValue(std::string_view name) const;

  // --- Macro keys ---

  int FindMacro(int keyWord, int modifiers) const;
  int AddMacro(int keyWord, int modifiers);
  void DeleteMacro(int pos);
  int SetMacro(int keyWord, int modifiers, std::string command, int edited = -1);
  // The key code stored at the position (0 when missing or unreadable).
  int MacroCode(int pos) const;

  // --- Triggers ---

  int FindTrigger(std::string_view cls, std::string_view pattern) const;
  TriggerRec* TriggerAt(int pos) const { return Triggers.Get(pos); }
  // Whoever changes a trigger in place (its pattern, a flag, the command)
  // says so here, so that the trigger loop's index is built again; adding,
  // removing and replacing triggers is noticed without it.
  void TriggersChanged() { Triggers.Touch(); }
  int AddTrigger(std::string pattern);
  void DeleteTrigger(int pos);
  Found<TriggerRec> SetTrigger(std::string pattern, std::string command, std::string cls,
                               int edited = -1);
  bool TriggerClassEnabled(std::string_view cls) const;
  void EnableTriggerClass(std::string_view cls, bool on);
  void ApplyOnLoadFlags();

  // --- Directions ---

  int FindDirection(char letter) const;
  int AddDirection(char letter);
  void DeleteDirection(int pos);
  int SetDirection(char letter, char reverse, std::string commands, int mapDirection,
                   int edited = -1);
  DirectionInfo GetDirection(int pos) const;

  // --- Speed menu ---

  int FindMenuItem(std::string_view caption) const;
  int AddMenuItem(std::string caption);
  void DeleteMenuItem(int pos);
  int SetMenuItem(std::string caption, std::string commands);

  // --- Sounds ---

  Found<SoundRec> FindSound(std::string_view name) const;
  int AddSound(std::string name);
  Found<SoundRec> SetSound(std::string name, std::string file, std::string cls, bool enabled);
  void DeleteSound(int pos);
  void EnableSoundClass(std::string_view cls, bool on);

  // --- Tab words ---

  int AddTabWord(std::string word);
  // The next word that starts with the prefix, cycling through the matches;
  // restart is the frame's completion-restart flag, cleared here.
  std::string NextTabWord(std::string_view prefix, bool& restart);

  // --- Identity and state ---
  std::uint8_t Version = 167;
  std::string FileName;
  std::string InheritedFile;
  ISessionHooks* Owner = nullptr;
  bool Modified = false;

  // --- Special characters ---
  bool UseOwnChars = false;
  SpecialChars InheritedChars = kDefaultSpecialChars;
  SpecialChars OwnChars = kDefaultSpecialChars;
  SpecialChars TypedChars = kDefaultSpecialChars;
  char ComChar = '#';
  char SepChar = ';';
  char VarChar = '@';
  char HistChar = '!';
  char ParamChar = '%';
  char MoveChar = '.';
  char FocusChar = ':';
  char QuoteChar = '~';

  // --- Command line, terminal and parser options ---
  std::int16_t SpamCount = 0;
  std::int16_t SpamLength = 1;
  std::string SpamCommand;
  bool EchoCommands = true;
  std::int16_t WrapColumn = -1;  // 0 no wrap, -1 window width, n > 0 column n
  bool AnsiColor = true;
  bool ConnectTimer = true;  // INI [Settings] Timer
  bool ParseCommands = true;
  bool AssignSyntax = true;
  bool Vt102 = true;
  bool CharMode = false;
  std::int16_t VertSpace = 0;
  bool EchoMessages = true;
  bool MrTerm = false;
  bool TelnetOptions = true;
  bool EmulateCodes = true;
  std::int16_t ReconnectDelay = 10;
  bool SquareEval = true;
  bool AngleExpand = true;
  bool EchoTriggers = false;  // INI [Settings] EchoTriggers
  bool EraseCommand = false;  // INI [Settings] EraseCommand
  std::int16_t RefreshLines = 6;
  std::uint8_t SpareByte = 0;

  // --- Colours ---
  bool UseOwnColors = false;
  ColorSet InheritedColors{};
  ColorSet OwnColors{};
  std::uint8_t DefaultColor = 10;
  std::uint8_t InfoColor = 6;
  std::uint8_t EchoColor = 3;
  std::uint8_t HighlightColor = 112;

  // --- Timer, log and status definitions ---
  std::int32_t TickInterval = 60;
  std::int32_t LogSaveInterval = 300;
  std::string TickCommand;
  std::int16_t TickWarning = 5;
  std::string StatusLineDef;
  std::string StatusWindowDef;

  // --- Output font: before this file, the file's own, effective ---
  bool UseOwnFont = false;
  std::string InheritedFont = "Courier";
  std::string OwnFont = "Courier";
  std::string OutputFont = "Courier";
  std::int16_t InheritedFontSize = 10;
  std::int16_t OwnFontSize = 10;
  std::int16_t OutputFontSize = 10;
  std::uint8_t InheritedFontStyle = 0;  // bit 0 bold, 1 italic, 2 underline, 3 strike-out
  std::uint8_t OwnFontStyle = 0;
  std::uint8_t OutputFontStyle = 0;

  // --- Item lists ---
  PStrings MacroKeys;      // key codes as decimal text
  PStrings MacroCommands;  // the command of the macro at the same position
  pList<AliasRec> Aliases;
  // Upper-cased name to position in Aliases; each name maps to one entry.
  std::unordered_map<std::string, int> AliasIndex;
  pList<TriggerRec> Triggers;
  PStrings Directions;   // letter, reverse letter, map direction code
  PStrings DirCommands;  // "|"-separated commands of the direction
  PStrings TabWords;
  PStrings MenuCaptions;
  PStrings MenuCommands;
  PStrings AnsiTable;

  std::int16_t DblClickItem = -1;
  bool RememberMenuItem = true;
  std::int16_t InheritedMacros = 0;
  std::int16_t InheritedAliases = 0;
  std::int16_t InheritedTriggers = 0;
  std::int16_t InheritedDirections = 0;
  std::int16_t InheritedButtons = 0;
  pList<ButtonRec> Buttons;
  pList<WindowRec> Windows;
  pList<SoundRec> Sounds;
  std::array<ColorValue, 16> Foreground{};
  std::array<ColorValue, 8> Background{};
  std::array<std::string, kSysVarSlotCount> SysVarValues;

  // --- Display, window and connection options ---
  bool BoldAsColor = false;
  bool BoldOff = false;
  bool LockBackground = false;
  std::int16_t CrLfMode = 1;
  std::int16_t WinTop = -1;
  std::int16_t WinLeft = 0;
  std::int16_t WinWidth = 0;
  std::int16_t WinHeight = 0;
  std::int16_t StepTimeout = 5000;
  bool AbortOnTimeout = true;
  std::int16_t TabCycle = 0;
  std::int16_t ButtonBarPos = 4;  // 0 top, 1 bottom, 2 left, 3 right, 4 hidden
  bool TickOn = false;
  bool SyntaxColors = false;
  std::string MapLookCom = "look";
  std::array<std::string, kMapProfiles> MapExitPatterns;
  std::uint8_t MapParseRoom = 0;
  PStrings MapBlocked;
  std::string MasterMapFile;
  std::string MapDarkPattern;
  bool MapperOn = false;
  std::array<std::string, kMapProfiles> MapRoomPatterns;
  std::array<std::uint8_t, kMapProfiles> MapExitTypes{};
  std::array<bool, kMapProfiles> MapPromptExits{};
  bool MapLookFull = true;
  bool AutoReconnect = true;
  bool GagPassword = true;
  std::int16_t MinLookup = 0;
  std::int16_t MaxLookup = 0;
  std::int16_t LookupInc = 0;
  std::int16_t ConnectTimeout = 0;
  std::int16_t SplitPercent = 70;
  std::uint8_t MapMode = 3;
  bool MapEchoRooms = false;
  std::array<std::array<std::int16_t, 10>, kMapProfiles> MapParseOrder{};
  bool LogCommands = true;
  bool LogAfterTriggers = true;
  bool LogAnsi = false;
  bool CaptureCommands = true;
  std::int16_t SpareNumber = 5;
  bool InLoop = false;
  bool LegacySyntax = false;
  bool SpareFlag = false;
  bool StripSingle = false;
  bool StripDouble = true;
  bool ExpandVars = false;
  std::int16_t WrapIndent = 3;
  std::int16_t GrabBarPos = 80;
  std::int16_t BoldAttr = 3;   // 0 off, 1 highlight, 2 bright/dim, 3 bold font,
  std::int16_t UnderAttr = 4;  // 4 underline, 5 blink, 6 reverse video
  std::int16_t BlinkAttr = 5;
  std::int16_t RevAttr = 6;
  bool MspOn = true;
  bool MspShow = false;

 private:
  void ResetFields();
  void IndexAlias(const std::string& name, int pos);
  bool UnindexAlias(const std::string& name, int pos);
  void IndexFirstNamed(const std::string& name);
};

// Settings files are backed up before they are overwritten while this is set.
extern bool BackupFlag;
void InitSettingsUnit();

// Blank-trimmed, case-insensitive class comparison, so " autolog" and
// "autolog" are one class.
bool SameClass(std::string_view a, std::string_view b);

}  // namespace tessel
