/*
 * Reads, writes and searches the table that gives commands and functions their numbers and
 * argument types. Loading goes from folder to file to byte image to records, and the finished list
 * replaces the program-wide one that the free FindComDef searches. Writer and reader must keep the
 * same field order and version conditions, since the format carries no field tags. A number is a
 * position in the list, so inserting or reordering records changes the meaning of the numbers
 * after that point.
 */
#include "session/language/com_defs.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace tessel {

namespace {

// Indexed by the type's number, so the order must follow ArgTypeValue.
constexpr const char* kTypeNames[ArgTypeCount] = {
    "",          "Other",        "Number",     "String",  "Command",      "Pattern",  "Expression",
    "ID",        "Alarm",        "WindowName", "Color",   "FileNumber",   "FileName", "Key",
    "Direction", "MediaCommand", "MenuItem",   "Session", "TriggerClass", "AliasID",  "MacroID",
    "TriggerID", "VariableID",   "Range",      "Name",    "Literal",      "Boolean"};

// No real definitions file comes near this; anything larger is not one, and
// reading it whole would only waste memory.
constexpr std::uintmax_t kMaxFileSize = 8 * 1024 * 1024;

char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameNameIgnoringCase(const std::string& a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

void PutByte(std::string& out, unsigned value) {
  out.push_back(static_cast<char>(value & 0xff));
}

// Low byte first, as ReadWord expects: 0x1234 is written as 34 12.
void PutWord(std::string& out, unsigned value) {
  PutByte(out, value);
  PutByte(out, value >> 8);
}

// "abc" becomes 03 00, the three letters and a zero byte that the length does not count; an empty
// text is just 00 00. ReadComDefText relies on both forms.
void PutText(std::string& out, const std::string& text) {
  if (text.size() > 0xffff) throw std::length_error("definition text longer than 65535 bytes");
  PutWord(out, static_cast<unsigned>(text.size()));
  if (text.empty()) return;
  out += text;
  out.push_back('\0');
}

}  // namespace

const char* ArgTypeName(int type) {
  if (type < 0 || type >= ArgTypeCount) return nullptr;
  return kTypeNames[type];
}

int ArgTypeFromName(std::string_view name) {
  // Starts past ArgEmpty, so an empty name gives -1 and not type 0.
  for (int i = 1; i < ArgTypeCount; ++i) {
    if (name == kTypeNames[i]) return i;
  }
  return -1;
}

ArgPreparation PreparationOf(int type) {
  switch (type) {
    case ArgExpression:
    case ArgFileNumber:
    case ArgRange:
      return ArgPreparation::Evaluate;
    case ArgString:
    case ArgColor:
      return ArgPreparation::ExpandValues;
    case ArgWindowName:
    case ArgFileName:
    case ArgTriggerClass:
    case ArgName:
      return ArgPreparation::ExpandNames;
    case ArgPattern:
      return ArgPreparation::ExpandPattern;
    // Types not listed above, and numbers outside the enum, fall here, so a new type stays
    // unprepared until it gets a case.
    default:
      return ArgPreparation::AsWritten;
  }
}

ParamQuotes QuotesFor(int argType, bool commandMode) {
  switch (argType) {
    case ArgString:
    case ArgFileName:
      return {'"', '"'};
    case ArgCommand:
    case ArgPattern:
    case ArgAlarm:
      // In a function's call these types go without quotes, whereas the double quotes above do not
      // depend on the mode.
      return commandMode ? ParamQuotes{'{', '}'} : ParamQuotes{};
    case ArgExpression:
      return commandMode ? ParamQuotes{'(', ')'} : ParamQuotes{};
    default:
      return {};
  }
}

ComDefMatch ComDefList::FindComDef(int kind, std::string_view word) const {
  std::string lower(word);
  for (char& c : lower) c = LowerAscii(c);
  for (std::size_t i = 0; i < defs.size(); ++i) {
    const TComDef& def = defs[i];
    // Skipped definitions still count towards the number, because commands and functions share one
    // numbering.
    if (def.DefKind != kind) continue;
    // With "alarm" before "alias", the word "al" finds "alarm" and "ali" finds "alias"; "a" is too
    // short for either. The order of the list therefore decides which abbreviations work. DefName
    // is not folded here and must already be lower case.
    bool matches = def.ExactName == 0
                       ? lower.size() >= 2 && def.DefName.compare(0, lower.size(), lower) == 0
                       : def.DefName == lower;
    if (!matches) continue;
    ComDefMatch match;
    match.number = static_cast<int>(i) + 1;
    match.argTypes = def.ArgType;
    match.preExpanded = def.PreExpanded != 0;
    return match;
  }
  return {};
}

const TComDef* ComDefList::Def(int number) const {
  if (number < 1 || number > static_cast<int>(defs.size())) return nullptr;
  return &defs[static_cast<std::size_t>(number) - 1];
}

bool ComDefStream::ReadByte(std::uint8_t& value) {
  // Failure sticks: after one short read the later ones fail too, so a chain of reads can be
  // checked at its end.
  if (failed_ || pos_ >= bytes_.size()) {
    failed_ = true;
    return false;
  }
  value = static_cast<std::uint8_t>(bytes_[pos_++]);
  return true;
}

bool ComDefStream::ReadWord(std::uint16_t& value) {
  std::uint8_t low = 0, high = 0;
  if (!ReadByte(low) || !ReadByte(high)) return false;
  value = static_cast<std::uint16_t>(low | (high << 8));
  return true;
}

bool ComDefStream::ReadBytes(std::size_t count, std::string& out) {
  // Comparing with what remains avoids adding `count` to the position, which could overflow; the
  // position never passes the end.
  if (failed_ || bytes_.size() - pos_ < count) {
    failed_ = true;
    return false;
  }
  out.assign(bytes_.substr(pos_, count));
  pos_ += count;
  return true;
}

bool ReadComDefText(ComDefStream& stream, std::string& text) {
  text.clear();
  std::uint16_t length = 0;
  if (!stream.ReadWord(length)) return false;
  if (length == 0) return true;
  std::string withZero;
  // Takes the closing zero byte along with the text, then drops it without checking its value.
  if (!stream.ReadBytes(std::size_t{length} + 1, withZero)) return false;
  withZero.pop_back();
  text = std::move(withZero);
  return true;
}

bool ReadComDef(int version, ComDefStream& stream, TComDef& def) {
  def = TComDef{};
  // The order of these reads is the file's layout, and && stops at the first that fails.
  bool ok = stream.ReadByte(def.DefGroup) && ReadComDefText(stream, def.DefName) &&
            ReadComDefText(stream, def.DefDescription) && stream.ReadByte(def.DefKind);
  for (int k = 0; ok && k < 3; ++k) {
    ok = stream.ReadByte(def.ArgType[k]) && ReadComDefText(stream, def.ArgLabel[k]);
  }
  ok = ok && ReadComDefText(stream, def.DefHelp);
  if (!ok) return false;
  if (version >= 2) {
    for (int k = 0; k < 3; ++k) {
      if (!stream.ReadByte(def.Required[k])) return false;
    }
  } else {
    // The oldest files have no flags: every labelled argument was required.
    for (int k = 0; k < 3; ++k) def.Required[k] = def.ArgLabel[k].empty() ? 0 : 1;
  }
  // Each version only appends to the record. Older files keep the defaults from the reset above:
  // prefix matching allowed and not pre-expanded.
  if (version >= 4 && !stream.ReadByte(def.ExactName)) return false;
  if (version >= 6 && !stream.ReadByte(def.PreExpanded)) return false;
  return true;
}

ComDefList ParseComDefs(std::string_view bytes) {
  ComDefList result;
  ComDefStream stream(bytes);
  std::uint8_t version = 0;
  // Stays in force for versions below 5, which have no level byte.
  std::uint8_t level = 6;
  std::uint16_t count = 0;
  if (!stream.ReadByte(version)) return result;
  if (version >= 5 && !stream.ReadByte(level)) return result;
  if (!stream.ReadWord(count)) return result;
  std::vector<TComDef> defs;
  // The count is 16 bits wide, so a damaged header reserves room for at most 65535 records.
  defs.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    TComDef def;
    // A file that ends inside its records is not used at all: a list cut
    // short would give the later numbers to nothing, or to the wrong names.
    if (!ReadComDef(version, stream, def)) return result;
    defs.push_back(std::move(def));
  }
  // The result is filled only now, so every earlier return gives level 0 and no definitions. Bytes
  // after the last record are ignored.
  result.defs = std::move(defs);
  result.level = level;
  return result;
}

ComDefList LoadComDefFile(const std::filesystem::path& file) {
  std::error_code error;
  auto size = std::filesystem::file_size(file, error);
  // Checked before opening, so an oversized file is never read into memory.
  if (error || size > kMaxFileSize) return {};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return {};
  return ParseComDefs(bytes);
}

// Fields that the chosen version lacks are left out silently. A version 1 image loses the Required
// flags, and reading it back derives them from the labels.
std::string WriteComDefs(int version, int level, const std::vector<TComDef>& defs) {
  if (defs.size() > 0xffff) throw std::length_error("more than 65535 definitions");
  std::string out;
  PutByte(out, static_cast<unsigned>(version));
  if (version >= 5) PutByte(out, static_cast<unsigned>(level));
  PutWord(out, static_cast<unsigned>(defs.size()));
  for (const TComDef& def : defs) {
    PutByte(out, def.DefGroup);
    PutText(out, def.DefName);
    PutText(out, def.DefDescription);
    PutByte(out, def.DefKind);
    for (int k = 0; k < 3; ++k) {
      PutByte(out, def.ArgType[k]);
      PutText(out, def.ArgLabel[k]);
    }
    PutText(out, def.DefHelp);
    if (version >= 2) {
      for (int k = 0; k < 3; ++k) PutByte(out, def.Required[k]);
    }
    if (version >= 4) PutByte(out, def.ExactName);
    if (version >= 6) PutByte(out, def.PreExpanded);
  }
  return out;
}

std::filesystem::path FindComDefFile(const std::filesystem::path& folder) {
  static constexpr std::string_view kName = "TESSEL.DAT";
  std::error_code error;
  auto exact = folder / std::string(kName);
  // The exact spelling is tried first because directory order is unspecified and several spellings
  // may exist side by side.
  if (std::filesystem::is_regular_file(exact, error)) return exact;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    if (SameNameIgnoringCase(it->path().filename().string(), kName) && it->is_regular_file(error)) {
      return it->path();
    }
  }
  // The caller gets a path even when nothing was found; loading it then fails in the ordinary way,
  // with level 0.
  return exact;
}

std::filesystem::path ProgramFolder() {
  std::error_code error;
  // This link exists on Linux; where it cannot be read, the current directory stands in.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::filesystem::current_path(error);
  return exe.parent_path();
}

ComDefList& ProgramComDefs() {
  // Created on first use, so it is ready even for code that runs during static initialization.
  static ComDefList list;
  return list;
}

int LoadComDefs(const std::filesystem::path& folder) {
  ComDefList& list = ProgramComDefs();
  list.defs.clear();
  list.level = 1;  // while reading
  // Replaces definitions and level together. After a failed load the previous list is gone and the
  // returned level is 0, so callers can compare the result with the level they require.
  list = LoadComDefFile(FindComDefFile(folder.empty() ? ProgramFolder() : folder));
  return list.level;
}

ComDefMatch FindComDef(int kind, std::string_view word) {
  return ProgramComDefs().FindComDef(kind, word);
}

}  // namespace tessel
