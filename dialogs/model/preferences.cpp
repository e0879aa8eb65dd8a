/*
 * Moves settings between three stores (the session's PrefData, the frame's options and
 * "TESSEL.INI") and the plain fields a dialog edits. Load fills the fields and brings numbers into
 * the dialog's ranges; Store limits them again, because the fields are public and may hold
 * anything by then. Store writes its fields without checking whether they changed, so Load has to
 * come first or the defaults replace the real settings. Characters go back before the other
 * settings, and the host is told to show the result last.
 */
#include "dialogs/model/preferences.h"

#include <algorithm>

#include "core/strings.h"
#include "platform/ini_file.h"

namespace tessel {

namespace {

int Clamp(int value, int low, int high) {
  return std::clamp(value, low, high);
}

// The cast loses nothing as long as both bounds fit 16 bits; the widest call uses 32767.
std::int16_t Short(int value, int low, int high) {
  return static_cast<std::int16_t>(std::clamp(value, low, high));
}

constexpr int kMinLines = 24;
constexpr int kMaxLines = 16384;

}  // namespace

const std::array<const char*, 5> PreferencesModel::kPages = {"General", "Characters", "Directories",
                                                             "Connection", "Memory"};

// The comparison is left to SameText, and an unknown name falls back to the first page instead of
// failing.
int PreferencesModel::PageIndex(const std::string& name) {
  for (std::size_t i = 0; i < kPages.size(); ++i)
    if (SameText(name, kPages[i])) return static_cast<int>(i);
  return 0;
}

void PreferencesModel::Load(const PrefData& p, PrefsHost& host) {
  ShowTrigger = p.EchoTriggers;
  Echo = p.EchoCommands;
  EchoInfo = p.EchoMessages;
  CapCom = p.CaptureCommands;
  GagPass = p.GagPassword;
  DoSquare = p.SquareEval;
  DoCurly = p.AngleExpand;
  DoAssign = p.AssignSyntax;
  StripQuotes = p.StripSingle;
  StripDouble = p.StripDouble;
  DoExpand = p.ExpandVars;
  ANSI = p.AnsiColor;
  DoVt = p.Vt102;
  MrTerm = p.MrTerm;
  DoOption = p.TelnetOptions;
  DoTelnet = p.CharMode;
  DoEmulate = p.EmulateCodes;
  LogCom = p.LogCommands;
  LogGag = p.LogAfterTriggers;
  LogAnsi = p.LogAnsi;
  // Kept in seconds but edited in whole minutes: 300 shows as 5, and anything under 60 shows as 0.
  // Store multiplies by 60 again.
  LogSave = Clamp(p.LogSaveInterval / 60, 0, 255);
  AutoClear = p.EraseCommand;
  Scroll = Clamp(p.RefreshLines, 0, 99);
  TickTimer = Clamp(p.TickInterval, 0, 255);
  SpamCount = std::max<int>(p.SpamCount, 0);
  SpamLen = std::max<int>(p.SpamLength, 0);
  SpamCom = p.SpamCommand.substr(0, kMaxSpamCommand);
  // For display only; Store does not write it back.
  Version = p.Version;

  // The wrap column: 0 off, -1 the window's width, else the column.
  Wrap = p.WrapColumn != 0;
  AutoWrap = p.WrapColumn == -1;
  // With wrapping off or automatic there is no column to show, so WrapCol keeps the value it had.
  if (p.WrapColumn > 0) WrapCol = Clamp(p.WrapColumn, 0, 255);
  WrapInd = Clamp(p.WrapIndent, 0, 80);

  CR = p.CrLfMode == 0;
  MinLookup = Clamp(p.MinLookup, 1, 50);
  MaxLookup = Clamp(p.MaxLookup, 1, 99);
  LookupInc = Clamp(p.LookupInc, 1, 10);
  AutoRecon = p.AutoReconnect;
  Timer = p.ConnectTimer;
  ConnTime = Clamp(p.ReconnectDelay, 10, 99);
  ConnTimer = Clamp(p.ConnectTimeout, 1, 99);

  // A disabled character shows the one last typed, so that enabling it again
  // brings it back.
  for (int i = 0; i < kSpecialCharCount; ++i) {
    // The marker for a disabled character sits in OwnChars itself, so the check box is derived
    // from it and has no setting of its own.
    CharEnabled[i] = p.OwnChars[i] != kDisabledSpecialChar;
    const char shown = CharEnabled[i] ? p.OwnChars[i] : p.TypedChars[i];
    // Neither the marker nor a zero byte is something the user typed, so both show as an empty
    // box.
    CharEdit[i] =
        shown == kDisabledSpecialChar || shown == 0 ? std::string() : std::string(1, shown);
  }
  // The check box asks the opposite question of the setting; Store inverts it again.
  UseChar = !p.UseOwnChars;

  const IniFile& ini = host.Ini();
  const FrameOptions options = host.Options();
  NumLock = ini.ReadBool("Settings", "NumLock", true);
  DoBackup = ini.ReadBool("Settings", "Backup", true);
  HistSize = Clamp(ini.ReadInteger("Settings", "History", 20), 0, 999);
  SpeedButtons = ini.ReadBool("Settings", "SpeedButtons", true);
  WinTabs = options.WindowTabs;
  ShowClock = options.Clock;
  AutoSave = options.Autosave;
  HelpHint = options.Hints;

  LoadMemory(host);
  MainMax = Clamp(ini.ReadInteger("Memory", "MainLines", 1000), kMinLines, kMaxLines);
  ChildMax = Clamp(ini.ReadInteger("Memory", "ChildLines", 1000), kMinLines, kMaxLines);
  EditMax = Clamp(ini.ReadInteger("Memory", "EditLines", 1000), kMinLines, kMaxLines);

  Folders = host.Folders();
}

void PreferencesModel::LoadMemory(PrefsHost& host) {
  // Sorted by ID; a sub-window sorts by its owner's ID first, so that it
  // shows under its owner.
  struct Keyed {
    std::string key;
    MemoryRow row;
  };
  std::vector<Keyed> keyed;
  for (const MemoryWindow& w : host.Windows()) {
    const bool sub = !w.owner.empty();
    // A space sorts before letters and digits, so owner "main" with sub-window "chat" gives
    // "MAIN", "MAIN CHAT", "MAIN2" in that order. Upper case keeps letter case from splitting a
    // group.
    keyed.push_back({UpperAscii(sub ? w.owner + " " + w.id : w.id), {w.id, sub, w.lines, w.limit}});
  }
  // Windows with equal keys stay in the frame's order.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  // Cleared first so that a second Load does not add to the old rows; with no windows the largest
  // limit stays 0.
  memRows_.clear();
  largestLimit_ = 0;
  for (const Keyed& k : keyed) {
    memRows_.push_back(k.row);
    largestLimit_ = std::max(largestLimit_, k.row.limit);
  }
}

std::pair<std::string, std::string> PreferencesModel::MemCounts(int row) const {
  if (row < 0 || row >= static_cast<int>(memRows_.size())) return {};
  return {std::to_string(memRows_[row].lines), std::to_string(memRows_[row].limit)};
}

// Changes the fields only: the settings follow at Store, and UseChar stays as it is.
void PreferencesModel::RestoreDefaultChars() {
  for (int i = 0; i < kSpecialCharCount; ++i) {
    CharEdit[i] = std::string(1, kDefaultSpecialChars[i]);
    CharEnabled[i] = true;
  }
}

void PreferencesModel::Store(PrefData& p, PrefsHost& host) const {
  p.Modified = true;
  // Both must be read before SetEffectiveChars below, since the renames compare the new characters
  // with those in force until now.
  const char oldMove = p.MoveChar;
  const char oldVar = p.VarChar;

  // The special characters: the own set (31 for a disabled one), which set
  // is in effect, and what was typed (kept while a character is disabled).
  for (int i = 0; i < kSpecialCharCount; ++i)
    p.OwnChars[i] = CharEnabled[i] && !CharEdit[i].empty() ? CharEdit[i][0] : kDisabledSpecialChar;
  p.UseOwnChars = !UseChar;
  // With the inherited set in effect, newly typed characters are still stored but cause no rename,
  // because the comparisons below use this set and not the fields.
  const SpecialChars active = p.UseOwnChars ? p.OwnChars : p.InheritedChars;
  p.SetEffectiveChars(active);
  for (int i = 0; i < kSpecialCharCount; ++i)
    if (!CharEdit[i].empty()) p.TypedChars[i] = CharEdit[i][0];

  // A new movement character renames the paths. The rename also switches
  // the file to its own characters; here the dialog has already said which
  // set is in effect, so that choice is put back afterwards.
  if (active[kMoveChar] != oldMove) {
    const SpecialChars own = p.OwnChars;
    const bool useOwn = p.UseOwnChars;
    // The old character goes back first so that SetMoveChar starts from it and not from the new
    // one.
    p.MoveChar = oldMove;
    p.SetMoveChar(active[kMoveChar]);
    p.OwnChars = own;
    p.UseOwnChars = useOwn;
  }
  // A new variable character renames the file's own variables; inherited
  // entries belong to the files they came from.
  if (active[kVarChar] != oldVar) {
    // Entries below InheritedAliases are the inherited ones; max keeps a negative count from
    // becoming a start position.
    for (int pos = std::max<int>(p.InheritedAliases, 0); pos < p.Aliases.Count(); ++pos) {
      AliasRec* entry = p.Aliases.Get(pos);
      if (!entry || entry->Name.empty() || entry->Name[0] != oldVar) continue;
      // Only the first character changes: going from "$" to "@", "$hp" becomes "@hp". The new name
      // is built in a copy and handed to RenameAlias, leaving the entry's own name untouched until
      // then.
      std::string renamed = entry->Name;
      renamed[0] = active[kVarChar];
      p.RenameAlias(pos, std::move(renamed));
    }
  }

  p.EchoTriggers = ShowTrigger;
  p.EchoCommands = Echo;
  p.EchoMessages = EchoInfo;
  p.CaptureCommands = CapCom;
  p.GagPassword = GagPass;
  p.SquareEval = DoSquare;
  p.AngleExpand = DoCurly;
  p.AssignSyntax = DoAssign;
  p.StripSingle = StripQuotes;
  p.StripDouble = StripDouble;
  p.ExpandVars = DoExpand;
  p.AnsiColor = ANSI;
  p.Vt102 = DoVt;
  p.MrTerm = MrTerm;
  p.TelnetOptions = DoOption;
  p.CharMode = DoTelnet;
  p.EmulateCodes = DoEmulate;
  p.LogCommands = LogCom;
  p.LogAfterTriggers = LogGag;
  p.LogAnsi = LogAnsi;
  p.LogSaveInterval = Clamp(LogSave, 0, 255) * 60;
  // Wrap decides first, so an AutoWrap still checked has no effect while Wrap is off. These are
  // the values Load tells apart: 0, -1 or a column.
  p.WrapColumn = !Wrap ? 0 : AutoWrap ? -1 : Short(WrapCol, 0, 255);
  p.WrapIndent = Short(WrapInd, 0, 80);
  p.EraseCommand = AutoClear;
  p.RefreshLines = Short(Scroll, 0, 99);
  p.TickInterval = Clamp(TickTimer, 0, 255);
  // Load sets no upper limit on the two spam numbers, so the 16-bit maximum is applied here.
  p.SpamCount = Short(SpamCount, 0, 32767);
  p.SpamLength = Short(SpamLen, 0, 32767);
  p.SpamCommand = SpamCom.substr(0, kMaxSpamCommand);
  p.CrLfMode = CR ? 0 : 1;
  p.MinLookup = Short(MinLookup, 1, 50);
  p.MaxLookup = Short(MaxLookup, 1, 99);
  p.LookupInc = Short(LookupInc, 1, 10);
  p.AutoReconnect = AutoRecon;
  p.ConnectTimer = Timer;
  p.ReconnectDelay = Short(ConnTime, 10, 99);
  p.ConnectTimeout = Short(ConnTimer, 1, 99);

  // All writes through this reference come before SaveDirectories, which opens the INI file again
  // from its folder. A write added after that call could miss the file now in use.
  IniFile& ini = host.Ini();
  ini.WriteBool("Settings", "EchoTriggers", ShowTrigger);
  ini.WriteBool("Settings", "EraseCommand", AutoClear);
  ini.WriteBool("Settings", "Timer", Timer);
  ini.WriteBool("Settings", "Hints", HelpHint);
  ini.WriteBool("Settings", "NumLock", NumLock);
  ini.WriteBool("Settings", "Backup", DoBackup);
  ini.WriteBool("Settings", "Speedbuttons", SpeedButtons);
  ini.WriteBool("Settings", "Clock", ShowClock);
  ini.WriteBool("Settings", "Autosave", AutoSave);
  ini.WriteBool("Settings", "WindowTabs", WinTabs);

  // Starts from the frame's current options so that those without a field here, such as fonts and
  // colours, survive SetOptions.
  FrameOptions options = host.Options();
  options.ToolBar = SpeedButtons;
  options.WindowTabs = WinTabs;
  options.Clock = ShowClock;
  options.Autosave = AutoSave;
  options.Backup = DoBackup;
  options.NumLock = NumLock;
  options.Hints = HelpHint;
  options.HistorySize = Clamp(HistSize, 0, 999);
  // The limited number is written, not the raw field, so the file and the frame agree: 5000 typed
  // gives 999 in both.
  ini.WriteInteger("Settings", "History", options.HistorySize);

  options.MainLines = Clamp(MainMax, kMinLines, kMaxLines);
  options.ChildLines = Clamp(ChildMax, kMinLines, kMaxLines);
  options.EditLines = Clamp(EditMax, kMinLines, kMaxLines);
  ini.WriteInteger("Memory", "MainLines", options.MainLines);
  ini.WriteInteger("Memory", "ChildLines", options.ChildLines);
  ini.WriteInteger("Memory", "EditLines", options.EditLines);
  host.SetOptions(options);
  // The frame's options and the session's terminal are set separately, so an open session needs
  // the new limit too.
  if (host.HasSession()) host.SetSessionLineLimit(options.MainLines);

  // Any difference counts, the text of a folder not chosen as "Other:" too.
  if (Folders != host.Folders()) host.SaveDirectories(Folders);

  // Comes after the settings, options and folders are stored, so the window shows their final
  // values.
  if (host.HasSession()) host.ApplySessionSettings();
  host.UpdateIconBox();
}

}  // namespace tessel
