// Reading settings files: the items in file order with what each version
// lacks and what stands in for it, the list layouts of version 107 on, the
// corrections made after reading, and the all-or-nothing load.
//
// "Unchanged" below means the field keeps what it had before the file was
// read: the default, or what an earlier file of the load order set.

#include <algorithm>

#include "core/file_io.h"
#include "core/key_names.h"
#include "core/mud_file.h"
#include "core/mud_file_reader.h"
#include "core/strings.h"
#include "core/warnings.h"

namespace tessel {

namespace mudfile {

// --- Encodings ---

std::string Reader::FixedBlock(std::size_t max) {
  std::string block = in_.ReadBytes(max);
  std::size_t length = static_cast<unsigned char>(block[0]);
  return block.substr(1, std::min(length, max - 1));
}

std::string Reader::Text(std::size_t max) {
  if (version_ >= 114) return in_.ReadText();
  if (version_ >= 108) return in_.ReadBytes(in_.ReadU8());
  return FixedBlock(max);
}

std::string Reader::ShortText(std::size_t max) {
  if (version_ <= 107) return FixedBlock(max);
  return in_.ReadBytes(in_.ReadU8());
}

int Reader::Count() {
  return std::max<int>(0, in_.ReadI16());
}

char Reader::Letter() {
  if (version_ >= 114) return static_cast<char>(in_.ReadU8());
  std::string letter = in_.ReadBytes(in_.ReadU8());
  return letter.empty() ? 0 : letter[0];
}

// --- Items ---

void Reader::ReadAll() {
  ReadHead();
  ReadLists();
  ReadColorsAndMore();
  ReadMapperAndMore();
  ReadTail();
  Correct();
  p_.ApplyOwnSettings();
  p_.Version = static_cast<std::uint8_t>(version_);
  p_.Modified = false;
}

void Reader::ReadHead() {
  // 1, 2: the version, then the command character; a file without a version
  // starts with its command character.
  std::uint8_t first = in_.ReadU8();
  version_ = first;
  p_.OwnChars[kComChar] = static_cast<char>(first >= kFirstVersioned ? in_.ReadU8() : first);
  // 3: separator, variable, history, parameter and movement characters.
  for (int i = kSepChar; i <= kMoveChar; ++i) p_.OwnChars[i] = static_cast<char>(in_.ReadU8());
  // 4
  p_.OwnChars[kQuoteChar] = version_ >= 115 ? static_cast<char>(in_.ReadU8()) : '~';
  // 5-7
  p_.SpamCount = Int16();
  p_.SpamLength = Int16();
  p_.SpamCommand = Text();
  p_.EchoCommands = Bool();
  // 8: before 115 only "wrap or not".
  if (version_ >= 115)
    p_.WrapColumn = Int16();
  else
    p_.WrapColumn = Byte() != 0 ? -1 : 0;
  // 9-11
  p_.AnsiColor = Bool();
  p_.TickInterval = Int32();
  p_.StatusLineDef = Text();
  // 12-14: a font name holds at most 40 characters; the old fixed block had
  // room for 40 and its length byte.
  p_.OwnFont = ShortText(41).substr(0, 40);
  p_.OwnFontSize = Int16();
  p_.OwnFontStyle = version_ >= 118 ? Byte() : 0;
}

void Reader::ReadLists() {
  // 15-18
  if (version_ >= 107) {
    ReadMacros();
    ReadAliases();
    ReadTriggers();
    ReadDirections();
  } else {
    ReadParallelLists();
  }
  // 19, 20
  ReadTabWords();
  ReadButtons();
}

void Reader::ReadColorsAndMore() {
  // 21
  if (version_ >= 126) ReadWindows();
  // 22
  for (int i = 0; i < 16; ++i) p_.OwnColors[i] = Int32();
  // 23: a second font of early versions, no longer used.
  if (version_ >= 101 && version_ <= 118) {
    ShortText(41);
    Int16();
    if (version_ >= 118) Byte();
  }
  // 24
  if (version_ >= 113)
    p_.RefreshLines = Int16();
  else if (version_ >= 102)
    p_.RefreshLines = Byte() != 0 ? 5 : 0;
  else
    p_.RefreshLines = 0;
  // 25, 26
  p_.OwnChars[kFocusChar] = version_ >= 102 ? static_cast<char>(Byte()) : ':';
  p_.OwnColors[kColorSetDefault] = version_ >= 102 ? Byte() : 2;
  // 27: files without a background palette had a black foreground 0, which
  // the bright arrangement turned invisible; it becomes dark grey instead.
  if (version_ >= 103) {
    for (int i = 0; i < 8; ++i) p_.OwnColors[kColorSetBackground + i] = Int32();
  } else {
    for (int i = 0; i < 8; ++i) p_.OwnColors[kColorSetBackground + i] = kStandardColors[i];
    p_.OwnColors[0] = 0x414141;
  }
  // 28-30
  p_.BoldAsColor = version_ >= 104 ? Bool() : false;
  p_.LockBackground = version_ >= 105 ? Bool() : false;
  p_.CrLfMode = version_ >= 106 ? Int16() : 1;
  // 31
  if (version_ >= 109) {
    p_.WinTop = Int16();
    p_.WinLeft = Int16();
    p_.WinWidth = Int16();
    p_.WinHeight = Int16();
  }
  // 32: present in every file with a version byte (and in one whose command
  // character happens to be "d").
  p_.BoldOff = version_ >= 100 ? Bool() : false;
  // 33: older files took the message colours from the program's INI file,
  // whose defaults are the other way round from a new object's (info 3,
  // echo 6).
  if (version_ >= 111) {
    p_.OwnColors[kColorSetInfo] = Byte();
    p_.OwnColors[kColorSetEcho] = Byte();
  } else {
    p_.OwnColors[kColorSetInfo] = options_ ? options_->GetInt("Settings", "InfoColor", 3) : 3;
    p_.OwnColors[kColorSetEcho] = options_ ? options_->GetInt("Settings", "CommandColor", 6) : 6;
  }
  // 34-37
  if (version_ >= 112) {
    p_.StepTimeout = Int16();
    p_.AbortOnTimeout = Bool();
    p_.TickWarning = Int16();
    p_.TickCommand = Text();
  }
  // 38-41
  p_.ButtonBarPos = version_ >= 117 ? Int16() : 0;
  p_.ParseCommands = version_ >= 118 ? Bool() : true;
  if (version_ >= 119) {
    p_.UseOwnChars = Bool();
    p_.UseOwnColors = Bool();
    p_.UseOwnFont = Bool();
  } else {
    p_.UseOwnChars = p_.UseOwnColors = p_.UseOwnFont = true;
  }
  if (version_ >= 120) {
    p_.ExpandVars = Bool();
    p_.AssignSyntax = Bool();
  } else {
    p_.ExpandVars = false;
    p_.AssignSyntax = true;
  }
}

void Reader::ReadMapperAndMore() {
  // 42-44
  if (version_ >= 121) {
    ReadSpeedMenu();
    p_.DblClickItem = Int16();
    p_.RememberMenuItem = Bool();
  }
  // 45, 46
  if (version_ >= 123) {
    p_.TickOn = Bool();
    ReadAnsiTable();
  }
  // 47, 48
  p_.OwnColors[kColorSetHighlight] = version_ >= 124 ? Byte() : 112;
  p_.SyntaxColors = version_ >= 126 ? Bool() : !p_.AnsiTable.Get(0).empty();
  // 49
  if (version_ >= 127) p_.StatusWindowDef = Text();
  // 50-53
  if (version_ >= 129) {
    p_.MapLookCom = Text();
    p_.MapExitPatterns[0] = Text();
    if (version_ >= 139) {
      p_.MapExitPatterns[1] = Text();
      p_.MapExitPatterns[2] = Text();
    } else {
      p_.MapExitPatterns[1] = p_.MapExitPatterns[2] = p_.MapExitPatterns[0];
    }
    p_.MapParseRoom = Byte();
  } else {
    p_.MapLookCom = "look";
    for (auto& pattern : p_.MapExitPatterns) pattern.clear();
    p_.MapParseRoom = 0;
  }
  // 54-57
  ReadMapBlocked();
  p_.MapDarkPattern = version_ >= 137 ? Text() : std::string();
  if (version_ >= 131) {
    p_.MasterMapFile = Text();
    p_.MapperOn = Bool();
  } else {
    p_.MasterMapFile.clear();
    p_.MapperOn = false;
  }
  // 58, 59: one parse profile from 132, three from 139; in between the other
  // two were copies of the first.
  if (version_ >= 139) {
    for (auto& pattern : p_.MapRoomPatterns) pattern = Text();
    for (auto& type : p_.MapExitTypes) type = Byte();
  } else if (version_ >= 132) {
    std::string pattern = Text();
    p_.MapRoomPatterns.fill(pattern);
    p_.MapExitTypes.fill(Byte());
  } else {
    for (auto& pattern : p_.MapRoomPatterns) pattern.clear();
    p_.MapExitTypes.fill(0);
  }
  // 60: the profiles' parse orders came one version at a time.
  for (int profile = 0; profile < kMapProfiles; ++profile) {
    auto& order = p_.MapParseOrder[profile];
    if (version_ >= 132 + profile) {
      for (auto& entry : order) entry = Int16();
    } else {
      order = {1, 2, 3, 0, 0, 0, 0, 0, 0, 0};
    }
  }
  // 61-64
  p_.MapLookFull = version_ >= 135 ? Bool() : true;
  p_.AutoReconnect = version_ >= 136 ? Bool() : true;
  p_.GagPassword = version_ >= 139 ? Bool() : true;
  if (version_ >= 139) {
    p_.MinLookup = Int16();
    p_.MaxLookup = Int16();
    p_.LookupInc = Int16();
  } else {
    p_.MinLookup = 1;
    p_.MaxLookup = 5;
    p_.LookupInc = 1;
  }
  // 65-68
  if (version_ >= 141) {
    p_.SplitPercent = Int16();
    p_.MapMode = Byte();
  } else {
    p_.SplitPercent = -1;
    p_.MapMode = 3;
  }
  if (version_ >= 142) {
    for (auto& flag : p_.MapPromptExits) flag = Bool();
    p_.MapEchoRooms = Bool();
  } else {
    p_.MapPromptExits.fill(false);
    p_.MapEchoRooms = true;
  }
}

void Reader::ReadTail() {
  // 69
  if (version_ >= 143)
    for (auto& c : p_.TypedChars) c = static_cast<char>(Byte());
  // 70-72
  if (version_ >= 144) {
    p_.LogCommands = Bool();
    p_.LogAfterTriggers = Bool();
    p_.CaptureCommands = Bool();
    p_.SpareNumber = Int16();
  } else {
    p_.LogCommands = p_.LogAfterTriggers = p_.CaptureCommands = true;
    p_.SpareNumber = 5;
  }
  p_.SpareByte = version_ >= 146 ? Byte() : 0;
  // 73: older files were written for the old syntax.
  p_.LegacySyntax = version_ >= 147 ? Bool() : true;
  // 74-78
  p_.SpareFlag = version_ >= 148 ? Bool() : false;
  p_.StripSingle = version_ >= 149 ? Bool() : false;
  p_.WrapIndent = version_ >= 150 ? Int16() : 3;
  p_.LogAnsi = version_ >= 151 ? Bool() : false;
  p_.GrabBarPos = version_ >= 152 ? Int16() : 80;
  // 79-81
  if (version_ >= 153) {
    p_.Vt102 = Bool();
    p_.SquareEval = Bool();
    p_.AngleExpand = Bool();
    p_.ReconnectDelay = Int16();
    p_.TelnetOptions = Bool();
  } else {
    p_.Vt102 = p_.SquareEval = p_.AngleExpand = true;
    p_.ReconnectDelay = 10;
    p_.TelnetOptions = true;
  }
  // 82-84: what versions 157 to 160 stored for MrTerm was not meant as such.
  p_.CharMode = version_ >= 155 ? Bool() : false;
  p_.EmulateCodes = version_ >= 156 ? Bool() : true;
  bool mrTerm = version_ >= 157 ? Bool() : false;
  p_.MrTerm = version_ >= 161 ? mrTerm : false;
  // 85-88
  p_.EchoMessages = version_ >= 158 ? Bool() : true;
  p_.VertSpace = version_ >= 160 ? Int16() : 0;
  p_.StripDouble = version_ >= 161 ? Bool() : true;
  p_.LogSaveInterval = version_ >= 163 ? Int32() : 300;
  // 89: before the four attribute choices, bold followed the two switches.
  if (version_ >= 165) {
    p_.BoldAttr = Int16();
    p_.UnderAttr = Int16();
    p_.BlinkAttr = Int16();
    p_.RevAttr = Int16();
  } else {
    p_.BoldAttr = p_.BoldOff ? 0 : (p_.BoldAsColor ? 1 : 3);
    p_.UnderAttr = 4;
    p_.BlinkAttr = 5;
    p_.RevAttr = 6;
  }
  // 90-92
  if (version_ >= 166) {
    p_.MspOn = Bool();
    p_.MspShow = Bool();
  } else {
    p_.MspOn = true;
    p_.MspShow = false;
  }
  p_.ConnectTimeout = version_ >= 167 ? Int16() : 5;
  if (version_ >= 167) ReadSounds();
}

void Reader::Correct() {
  if (p_.RememberMenuItem) p_.DblClickItem = -1;
  if (p_.Buttons.Count() == 0) p_.ButtonBarPos = 4;
  if (p_.ReconnectDelay < 10) p_.ReconnectDelay = 10;
  if (version_ >= 150 && p_.SplitPercent > 100) p_.SplitPercent = 70;
  // Before 137 a profile could start with the step that no longer exists
  // (5); the rest moves up over it, and the last entry keeps its value.
  if (version_ < 137) {
    for (auto& order : p_.MapParseOrder) {
      if (order[0] != 5) continue;
      for (int k = 0; k + 1 < static_cast<int>(order.size()); ++k) order[k] = order[k + 1];
    }
  }
}

// --- List layouts of version 107 on ---

void Reader::ReadMacros() {
  for (;;) {
    int code = Int16();
    if (code == 0) break;
    std::string command = Text();
    // A code MakeKeyCode refuses is dropped by SetMacro.
    p_.SetMacro(code & 0xFFFF, kModifiersInKeyWord, std::move(command));
  }
}

void Reader::ReadAliases() {
  const char moveChar = p_.OwnChars[kMoveChar];
  const char varChar = p_.OwnChars[kVarChar];
  for (;;) {
    std::string name = Text();
    if (name.empty()) break;
    std::string value = Text();
    std::string cls = version_ >= 122 ? Text() : std::string();
    // A variable's class is its default value, which a load puts in effect.
    if (!cls.empty()) {
      value = cls;
      StripQuotes(value);
    }
    // Paths and variables were written with the standard characters.
    if (moveChar != '.') {
      if (name[0] == '.') name[0] = moveChar;
      if (!value.empty() && value[0] == '.') value[0] = moveChar;
    }
    if (varChar != '@' && name[0] == '@') name[0] = varChar;
    p_.SetAlias(std::move(name), std::move(value), AliasClass(std::move(cls)));
  }
}

void Reader::ReadTriggers() {
  for (;;) {
    std::string pattern = Text();
    if (pattern.empty()) break;
    std::string command = Text();
    std::string cls = Text();
    // Before 150 the class carried an option character in front.
    if (version_ < 150 && !cls.empty()) cls.erase(0, 1);
    TriggerRec flags;
    flags.Enabled = Bool();
    flags.EnableOnLoad = Bool();
    flags.OnNewline = Bool();
    if (version_ >= 118) {
      flags.IsAlarm = Bool();
      flags.IsExpression = Bool();
    }
    if (version_ >= 140) {
      flags.DisableOnLoad = Bool();
      flags.OnPrompt = Bool();
      flags.CaseSensitive = Bool();
    } else {
      flags.OnPrompt = !flags.OnNewline;
    }
    if (version_ >= 153) flags.IsColor = Bool();
    if (version_ >= 159) {
      flags.TrigOnTrig = Bool();
      flags.Verbatim = Bool();
    }
    // The auto-login triggers match the server's prompts as they are. Their
    // class is compared as every class is, blanks at the ends ignored.
    if (SameClass(cls, "autolog")) {
      if (version_ < 159) {
        flags.Verbatim = true;
        flags.CaseSensitive = true;
      } else if (version_ <= 161 && flags.Verbatim && pattern[0] != '^') {
        pattern.insert(0, 1, '^');
      }
    }
    Found<TriggerRec> t = p_.SetTrigger(std::move(pattern), std::move(command), std::move(cls));
    if (!t.item) continue;
    t.item->Enabled = flags.Enabled;
    t.item->EnableOnLoad = flags.EnableOnLoad;
    t.item->OnNewline = flags.OnNewline;
    t.item->IsAlarm = flags.IsAlarm;
    t.item->IsExpression = flags.IsExpression;
    t.item->DisableOnLoad = flags.DisableOnLoad;
    t.item->OnPrompt = flags.OnPrompt;
    t.item->CaseSensitive = flags.CaseSensitive;
    t.item->IsColor = flags.IsColor;
    t.item->TrigOnTrig = flags.TrigOnTrig;
    t.item->Verbatim = flags.Verbatim;
  }
}

void Reader::ReadDirections() {
  for (;;) {
    char letter = Letter();
    if (letter == 0) break;
    char reverse = Letter();
    int mapDirection = version_ >= 128 ? Byte() : 10;
    std::string commands = Text();
    p_.SetDirection(letter, reverse, std::move(commands), mapDirection);
  }
}

void Reader::ReadTabWords() {
  int count = Count();
  for (int i = 0; i < count; ++i) {
    std::string word = Text();
    // Every file of the load order stores the words it holds, the inherited
    // ones included: adding them again would grow the list with every load.
    bool present = false;
    for (const std::string& known : p_.TabWords) {
      if (SameText(known, word)) {
        present = true;
        break;
      }
    }
    if (!present) p_.AddTabWord(std::move(word));
  }
}

void Reader::ReadWindows() {
  int count = Count();
  for (int i = 0; i < count; ++i) {
    auto window = std::make_unique<WindowRec>();
    window->Name = Text(32);
    window->Text = Text(128);
    window->Top = Int16();
    window->Left = Int16();
    window->Width = Int16();
    window->Height = Int16();
    window->Flag = Byte();
    // A later file's window replaces the earlier file's at the same place;
    // the live window, if any, stays attached.
    if (WindowRec* old = p_.Windows.Get(i)) window->Form = old->Form;
    p_.Windows.Store(i, std::move(window));
  }
}

void Reader::ReadSpeedMenu() {
  for (;;) {
    std::string caption = Text();
    if (caption.empty()) break;
    std::string commands = Text();
    p_.SetMenuItem(std::move(caption), std::move(commands));
  }
}

void Reader::ReadAnsiTable() {
  p_.AnsiTable.Clear();
  int count = Count();
  for (int i = 0; i < count; ++i) p_.AnsiTable.Add(Text());
  while (p_.AnsiTable.Count() > kAnsiTableSize) p_.AnsiTable.Delete(0);
}

void Reader::ReadMapBlocked() {
  p_.MapBlocked.Clear();
  if (version_ >= 138) {
    int count = Count();
    for (int i = 0; i < count; ++i) p_.MapBlocked.Add(Text());
  } else if (version_ >= 130) {
    std::string only = Text();
    if (!only.empty()) p_.MapBlocked.Add(std::move(only));
  }
}

void Reader::ReadSounds() {
  int count = Count();
  for (int i = 0; i < count; ++i) {
    std::string name = Text();
    std::string file = Text();
    std::string cls = Text();
    bool enabled = Bool();
    // Merged by name, like the tab words, so that the sounds of the default
    // file do not pile up in every file saved after it.
    p_.SetSound(std::move(name), std::move(file), std::move(cls), enabled);
  }
}

}  // namespace mudfile

namespace {

std::string Quote(const std::string& fileName) {
  return "\"" + fileName + "\"";
}

}  // namespace

void ReadSettingsBytes(const std::string& bytes, PrefData& settings, const std::string& fileName,
                       const IProgramOptions* options) {
  if (bytes.empty()) {
    throw SettingsFileError(SettingsFileError::ReadError, fileName,
                            "Settings file " + Quote(fileName) + " is empty.");
  }
  const auto first = static_cast<std::uint8_t>(bytes[0]);
  if (first > kMudFileVersion) {
    // Read by the rules of a file without a version, it would come out as
    // garbage, and saving it would destroy the newer file.
    throw SettingsFileError(SettingsFileError::ReadError, fileName,
                            "Settings file " + Quote(fileName) + " has version " +
                                std::to_string(first) + "; this program reads versions up to " +
                                std::to_string(kMudFileVersion) + ".");
  }
  // The file is read twice: first into scratch settings, which finds any
  // damage before the real settings are touched, then for real. Where every
  // byte lies depends on the bytes alone, never on the settings read into,
  // so the second reading cannot fail where the first one succeeded.
  try {
    PrefData scratch(nullptr, options);
    ScopedWarningSink quiet([](const std::string&) {});
    BinStream in(bytes);
    mudfile::Reader(in, scratch, options).ReadAll();
  } catch (const StreamError& error) {
    throw SettingsFileError(SettingsFileError::ReadError, fileName,
                            "Settings file " + Quote(fileName) +
                                " is damaged or cut short and was not read (" + error.what() +
                                ").");
  }
  BinStream in(bytes);
  mudfile::Reader(in, settings, options).ReadAll();
}

void LoadSettings(const std::string& fileName, PrefData& settings, const IProgramOptions* options) {
  std::optional<std::string> bytes = ReadWholeFile(fileName);
  if (!bytes) {
    throw SettingsFileError(SettingsFileError::OpenError, fileName,
                            "Cannot open settings file " + Quote(fileName) + ".");
  }
  ReadSettingsBytes(*bytes, settings, fileName, options);
  settings.FileName = fileName;
}

}  // namespace tessel
