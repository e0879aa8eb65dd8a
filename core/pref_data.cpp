/*
 * Gives a settings object its start values, empties it again, and keeps three versions of its
 * characters, colours and font: the ones in effect, its own and the inherited ones. Both
 * constructors end in SetDefaults, which frees the old contents, resets the fields, reads three
 * program options and then copies the values in effect into the other two versions.
 * ApplyOwnSettings later notes what is in effect as inherited and lays the object's own values
 * over it wherever the matching flag is set.
 */
#include "core/pref_data.h"

#include "core/program_options.h"
#include "core/session_hooks.h"
#include "core/strings.h"

namespace tessel {

// Entries 8-15 are the bright partners of 0-7, eight places apart: entry 1 is 0x800000 and entry 9
// is 0xFF0000. ResetFields relies on this order when it fills Foreground and Background.
const std::array<ColorValue, 16> kStandardColors = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

bool BackupFlag = true;

void InitSettingsUnit() {
  BackupFlag = true;
}

PrefData::PrefData(ISessionHooks* owner) : PrefData(owner, CurrentProgramOptions()) {}

PrefData::PrefData(ISessionHooks* owner, const IProgramOptions* options) {
  SetDefaults(owner, options);
}

PrefData::~PrefData() {
  FreeAll();
}

// The order matters: FreeAll still needs the old Owner to release button controls, and ResetFields
// then sets Owner to null. The copies at the end read the fields in effect, so they must follow
// ResetFields.
void PrefData::SetDefaults(ISessionHooks* owner, const IProgramOptions* options) {
  FreeAll();
  ResetFields();
  Owner = owner;
  // Options may be null; the three fields then keep what ResetFields gave them, the same values as
  // the third arguments here.
  if (options) {
    ConnectTimer = options->GetBool("Settings", "Timer", true);
    EchoTriggers = options->GetBool("Settings", "EchoTriggers", false);
    EraseCommand = options->GetBool("Settings", "EraseCommand", false);
  }
  OwnChars = TypedChars = InheritedChars = kDefaultSpecialChars;
  OwnColors = EffectiveColors();
  InheritedColors = OwnColors;
  InheritedFont = OwnFont = OutputFont;
  InheritedFontSize = OwnFontSize = OutputFontSize;
  InheritedFontStyle = OwnFontStyle = OutputFontStyle;
}

// Every field back to the value a new object has; the lists come out empty.
void PrefData::ResetFields() {
  Version = 167;
  FileName.clear();
  InheritedFile.clear();
  Owner = nullptr;
  Modified = false;

  UseOwnChars = false;
  SetEffectiveChars(kDefaultSpecialChars);

  SpamCount = 0;
  SpamLength = 1;
  SpamCommand.clear();
  EchoCommands = true;
  WrapColumn = -1;
  AnsiColor = true;
  ConnectTimer = true;
  ParseCommands = true;
  AssignSyntax = true;
  Vt102 = true;
  CharMode = false;
  VertSpace = 0;
  EchoMessages = true;
  MrTerm = false;
  TelnetOptions = true;
  EmulateCodes = true;
  ReconnectDelay = 10;
  SquareEval = true;
  AngleExpand = true;
  EchoTriggers = false;
  EraseCommand = false;
  RefreshLines = 6;
  SpareByte = 0;

  UseOwnColors = false;
  DefaultColor = 10;
  InfoColor = 6;
  EchoColor = 3;
  HighlightColor = 112;
  // The regular colours come out bright: entries 0-7 hold the bright forms.
  for (int i = 0; i < 16; ++i) Foreground[i] = kStandardColors[(i + 8) % 16];
  // Backgrounds are taken without the shift by eight, so they stay dark: Background[1] is 0x800000
  // where Foreground[1] is 0xFF0000.
  for (int i = 0; i < 8; ++i) Background[i] = kStandardColors[i];

  TickInterval = 60;
  LogSaveInterval = 300;
  TickCommand.clear();
  TickWarning = 5;
  StatusLineDef.clear();
  StatusWindowDef.clear();

  UseOwnFont = false;
  OutputFont = "Courier";
  OutputFontSize = 10;
  OutputFontStyle = 0;

  MacroKeys.Clear();
  MacroCommands.Clear();
  Aliases.Clear();
  AliasIndex.clear();
  AliasIndex.reserve(503);
  Triggers.Clear();
  Directions.Clear();
  DirCommands.Clear();
  TabWords.Clear();
  MenuCaptions.Clear();
  MenuCommands.Clear();
  AnsiTable.Clear();

  DblClickItem = -1;
  RememberMenuItem = true;
  InheritedMacros = InheritedAliases = InheritedTriggers = 0;
  InheritedDirections = InheritedButtons = 0;
  // Drops the records only. Owner is already null here, so any controls must have been released by
  // FreeAll beforehand.
  Buttons.Clear();
  Windows.Clear();
  Sounds.Clear();
  for (auto& v : SysVarValues) v.clear();
  // Must come after the loop that blanks the array; these two slots are the only ones that start
  // with a text.
  SysVarValues[35] = "\r";
  SysVarValues[36] = "\x1b";

  BoldAsColor = false;
  BoldOff = false;
  LockBackground = false;
  CrLfMode = 1;
  WinTop = -1;
  WinLeft = WinWidth = WinHeight = 0;
  StepTimeout = 5000;
  AbortOnTimeout = true;
  TabCycle = 0;
  ButtonBarPos = 4;
  TickOn = false;
  SyntaxColors = false;
  MapLookCom = "look";
  for (auto& p : MapExitPatterns) p.clear();
  MapParseRoom = 0;
  MapBlocked.Clear();
  MasterMapFile.clear();
  MapDarkPattern.clear();
  MapperOn = false;
  for (auto& p : MapRoomPatterns) p.clear();
  MapExitTypes.fill(0);
  MapPromptExits.fill(false);
  MapLookFull = true;
  AutoReconnect = true;
  GagPassword = true;
  MinLookup = MaxLookup = LookupInc = 0;
  ConnectTimeout = 0;
  SplitPercent = 70;
  MapMode = 3;
  MapEchoRooms = false;
  for (auto& order : MapParseOrder) order = {1, 2, 3, 0, 0, 0, 0, 0, 0, 0};
  LogCommands = true;
  LogAfterTriggers = true;
  LogAnsi = false;
  CaptureCommands = true;
  SpareNumber = 5;
  InLoop = false;
  LegacySyntax = false;
  SpareFlag = false;
  StripSingle = false;
  StripDouble = true;
  ExpandVars = false;
  WrapIndent = 3;
  GrabBarPos = 80;
  BoldAttr = 3;
  UnderAttr = 4;
  BlinkAttr = 5;
  RevAttr = 6;
  MspOn = true;
  MspShow = false;
}

// Runs from the destructor and at the start of SetDefaults. It empties lists and some texts but
// leaves Owner, the numbers and the inherited counts as they are, so the object needs ResetFields
// before it is used afresh.
void PrefData::FreeAll() {
  for (auto& v : SysVarValues) v.clear();
  MacroKeys.Clear();
  MacroCommands.Clear();
  Aliases.Clear();
  AliasIndex.clear();
  Triggers.Clear();
  Directions.Clear();
  DirCommands.Clear();
  TabWords.Clear();
  SpamCommand.clear();
  TickCommand.clear();
  // The controls live in the session window; only it can take them down.
  if (Owner) {
    for (ButtonRec* button : Buttons) {
      // An empty slot gives a null button. The release has to happen before Buttons.Clear below,
      // while the record passed to the owner still exists.
      if (button && button->Control) {
        Owner->ReleaseButtonControl(*button);
        // Marks the control as gone, so nothing releases it a second time.
        button->Control = nullptr;
      }
    }
  }
  MapLookCom.clear();
  Sounds.Clear();
  MapBlocked.Clear();
  Buttons.Clear();
  Windows.Clear();
  MenuCaptions.Clear();
  MenuCommands.Clear();
  AnsiTable.Clear();
}

// Empties only the tab words, triggers, aliases and macros. Directions and buttons stay, and so do
// their inherited counts.
void PrefData::ResetLists() {
  TabWords.Clear();
  Triggers.Clear();
  Aliases.Clear();
  AliasIndex.clear();
  MacroCommands.Clear();
  MacroKeys.Clear();
  // Entries added after this take the first positions; a stale inherited count
  // would keep the settings file from storing them.
  InheritedTriggers = 0;
  InheritedAliases = 0;
  InheritedMacros = 0;
}

SpecialChars PrefData::EffectiveChars() const {
  // Listed by position, while SetEffectiveChars reads by index constant; the two must agree or
  // characters would trade places.
  return {ComChar, SepChar, VarChar, HistChar, ParamChar, MoveChar, FocusChar, QuoteChar};
}

void PrefData::SetEffectiveChars(const SpecialChars& c) {
  ComChar = c[kComChar];
  SepChar = c[kSepChar];
  VarChar = c[kVarChar];
  HistChar = c[kHistChar];
  ParamChar = c[kParamChar];
  MoveChar = c[kMoveChar];
  FocusChar = c[kFocusChar];
  QuoteChar = c[kQuoteChar];
}

// Packs the colours into one array: foregrounds from 0, backgrounds from kColorSetBackground, then
// four single attributes. SetEffectiveColors unpacks the same layout.
ColorSet PrefData::EffectiveColors() const {
  ColorSet set{};
  for (int i = 0; i < 16; ++i) set[i] = Foreground[i];
  for (int i = 0; i < 8; ++i) set[kColorSetBackground + i] = Background[i];
  set[kColorSetDefault] = DefaultColor;
  set[kColorSetInfo] = InfoColor;
  set[kColorSetEcho] = EchoColor;
  set[kColorSetHighlight] = HighlightColor;
  return set;
}

void PrefData::SetEffectiveColors(const ColorSet& set) {
  for (int i = 0; i < 16; ++i) Foreground[i] = set[i];
  for (int i = 0; i < 8; ++i) Background[i] = set[kColorSetBackground + i];
  // Set entries are wide enough for a full colour value, but an attribute is one byte, so only the
  // low eight bits are kept: 0x170 would become 0x70.
  DefaultColor = static_cast<std::uint8_t>(set[kColorSetDefault] & 0xFF);
  InfoColor = static_cast<std::uint8_t>(set[kColorSetInfo] & 0xFF);
  EchoColor = static_cast<std::uint8_t>(set[kColorSetEcho] & 0xFF);
  HighlightColor = static_cast<std::uint8_t>(set[kColorSetHighlight] & 0xFF);
}

// Each group is saved as inherited before it is overwritten. The inherited values must therefore
// be in effect on entry; a second call in a row would record the object's own values as inherited.
void PrefData::ApplyOwnSettings() {
  InheritedChars = EffectiveChars();
  if (UseOwnChars) SetEffectiveChars(OwnChars);
  InheritedColors = EffectiveColors();
  if (UseOwnColors) SetEffectiveColors(OwnColors);
  InheritedFont = OutputFont;
  InheritedFontSize = OutputFontSize;
  InheritedFontStyle = OutputFontStyle;
  if (UseOwnFont) {
    OutputFont = OwnFont;
    OutputFontSize = OwnFontSize;
    OutputFontStyle = OwnFontStyle;
  }
}

// Starts from the defaults, not from the characters in effect. An x keeps the default at its
// position, a short text leaves the rest at their defaults, and surplus characters are ignored:
// "x|" changes only the second character.
void PrefData::SetSpecialChars(std::string_view text) {
  SpecialChars chars = kDefaultSpecialChars;
  for (std::size_t i = 0; i < chars.size() && i < text.size(); ++i)
    if (text[i] != 'x') chars[i] = text[i];
  SetEffectiveChars(chars);
}

std::string PrefData::GetSpecialChars() const {
  SpecialChars chars = EffectiveChars();
  return std::string(chars.begin(), chars.end());
}

// Aliases follow the change by their first character, in name and value alike: going from '.' to
// '/', the name ".n" becomes "/n".
void PrefData::SetMoveChar(char c) {
  // The renamed paths are stored with the new character, so the file must put
  // it into effect when it is read again, or they would come back as plain
  // aliases. When the file did not use its own characters so far, it takes
  // the ones in effect now, so switching it over changes nothing else.
  if (!UseOwnChars) {
    OwnChars = EffectiveChars();
    UseOwnChars = true;
  }
  OwnChars[kMoveChar] = c;
  char old = MoveChar;
  MoveChar = c;
  // Comes after the own set is updated, so choosing the current character again still records it
  // there, without touching the aliases.
  if (c == old) return;
  for (int pos = 0; pos < Aliases.Count(); ++pos) {
    AliasRec* entry = Aliases.Get(pos);
    if (!entry) continue;
    if (!entry->Value.empty() && entry->Value[0] == old) entry->Value[0] = c;
    if (!entry->Name.empty() && entry->Name[0] == old) {
      // Built in a copy, so entry->Name still holds the old name when RenameAlias is called.
      std::string renamed = entry->Name;
      renamed[0] = c;
      RenameAlias(pos, std::move(renamed));
    }
  }
}

// The low four bits pick the foreground and the next three the background; the top bit is ignored.
// 112 (0x70) gives foreground 0 on background 7. Colours come from OwnColors, not from the ones in
// effect, and attribute 0 gets a fixed pair without a lookup.
std::pair<ColorValue, ColorValue> PrefData::ColorPair(std::uint8_t attr) const {
  if (attr == 0) return {0, -16};
  return {OwnColors[attr & 15], OwnColors[kColorSetBackground + ((attr >> 4) & 7)]};
}

// Strips spaces at both ends only; tabs and inner spaces still count. A blank name and an empty
// one both reach SameText as empty text.
bool SameClass(std::string_view a, std::string_view b) {
  auto trim = [](std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
  };
  return SameText(trim(a), trim(b));
}

}  // namespace tessel
