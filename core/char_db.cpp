/*
 * Parses a character database into a CharDbContent, writes a list back as version 10, and keeps
 * the running program's list and current entry. Loading picks the versioned or the fixed-record
 * reader by the first word of the file; both hand their entries to a Tracker, which notes the
 * latest one. Saving scrambles each password with keys from the database's key source. Both
 * directions finish the conversion in memory before the list or the file is replaced. CurChar is a
 * bare pointer into CharList or outside_, so code that replaces what it points at must set it
 * again.
 */
#include "core/char_db.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <system_error>

#include "core/bin_stream.h"
#include "core/file_io.h"
#include "core/strings.h"

namespace tessel {

namespace fs = std::filesystem;

std::unique_ptr<pCharRec> CopyCharRec(const pCharRec& source) {
  return std::make_unique<pCharRec>(source);
}

// --- Password scrambling ---

ScrambleKeySource RandomScrambleKeys() {
  // The engine is a static local, seeded once on the first draw and shared by all sources made
  // here.
  return [] {
    static std::mt19937 engine{std::random_device{}()};
    return static_cast<std::uint8_t>(engine());
  };
}

// With a drawn byte of 0x05 the key is 0x85, and "ab" is stored as 02 85 E4 E7. A password of
// plain ASCII never meets its key, since the key has the high bit set; the search below matters
// only for characters from 0x80 up.
std::string ScramblePassword(std::string_view password, const ScrambleKeySource& keys) {
  if (password.empty()) return {};
  password = password.substr(0, 255);
  std::array<bool, 256> used{};
  for (char c : password) used[static_cast<unsigned char>(c)] = true;
  const auto drawn = static_cast<std::uint8_t>(keys() | 0x80);
  std::uint8_t key = drawn;
  // The step stays within 0x80 to 0xFF: after 0xFF, key + 1 is 0x100, and setting the high bit and
  // cutting to a byte gives 0x80. So 128 steps try each possible key once.
  for (int step = 0; step < 128 && used[key]; ++step)
    key = static_cast<std::uint8_t>(0x80 | (key + 1));
  // Only a password holding all 128 such bytes leaves no free key; its
  // stored form then holds a 0, which the length makes harmless here.
  if (used[key]) key = drawn;
  std::string stored;
  stored += static_cast<char>(password.size());
  stored += static_cast<char>(key);
  for (char c : password) stored += static_cast<char>(static_cast<unsigned char>(c) ^ key);
  return stored;
}

namespace {

std::string XorWith(std::string_view text, std::uint8_t key) {
  std::string clear(text);
  for (char& c : clear) c = static_cast<char>(static_cast<unsigned char>(c) ^ key);
  return clear;
}

}  // namespace

std::string UnscramblePassword(std::string_view stored) {
  if (stored.size() < 2) return {};
  const std::size_t length = static_cast<unsigned char>(stored[0]);
  const auto key = static_cast<std::uint8_t>(stored[1]);
  // XOR with the same key undoes the scrambling. The substr call cuts a length that is too large,
  // and a form of exactly two bytes gives an empty text.
  return XorWith(stored.substr(2, length), key);
}

std::string ReadFixedPassword(std::string_view field) {
  if (field.empty()) return {};
  const std::size_t marker = static_cast<unsigned char>(field[0]);
  // A clear password in the 21-byte field has at most 20 characters, so 127 cannot be its true
  // length. What follows the marker has the layout ScramblePassword produces, with room for 18
  // characters after the length and the key.
  if (marker == 127) return UnscramblePassword(field.substr(1));
  return std::string(field.substr(1, std::min(marker, field.size() - 1)));
}

// --- Reading ---

namespace {

// The date from which a stored value is not a date but garbage.
DateTime EndOfDates() {
  static const DateTime end = DateTimeFromDate(10000, 1, 1);
  return end;
}

// Stored dates counted from 1899-12-30 become dates counted from year 1; a
// value that is no date at all becomes 1900-01-01. So does one that would
// still lie before 1899-12-30 after the correction: written back, it would
// read as a date counted from 1899 and be corrected once more on every load.
DateTime CorrectLastTime(double stored) {
  const DateTime fallback = DateTimeFromDate(1900, 1, 1);
  if (!std::isfinite(stored) || stored >= EndOfDates()) return fallback;
  // A stored 36526 (2000-01-01 counted from 1899-12-30) becomes 36526 + 693594 = 730120, while
  // 730120 itself is past the delta and stays. A stored -5 becomes 693589, still below the delta,
  // and gives the fallback.
  DateTime value = stored < kCharDateDelta ? stored + kCharDateDelta : stored;
  return value < kCharDateDelta ? fallback : value;
}

// Entries without a date after 0001-01-01 are blank slots the old program
// left behind; they are neither read nor written. On reading, the test is
// made on the stored value, before the correction above would lift every
// such value into the 1890s. A NaN is damage, not a blank: it is kept and
// corrected.
bool IsBlankDate(double stored) {
  return stored <= 1.0;
}

// Fills the content's list and keeps LastCharIndex on the entry with the latest time. Positions
// count only the entries added, so a record skipped by the reader does not shift the index away
// from its entry.
class Tracker {
 public:
  explicit Tracker(CharDbContent& content) : content_(content) {}
  void Add(std::unique_ptr<pCharRec> entry) {
    // Read before the entry is moved into the list, after which the pointer is empty.
    const DateTime time = entry->LastTime;
    const int position = content_.Entries.Count();
    content_.Entries.Add(std::move(entry));
    // The first entry is taken whatever its time; after that only a strictly later one wins, so
    // among equal times the earliest position stays.
    if (content_.LastCharIndex < 0 || time > latest_) {
      content_.LastCharIndex = position;
      latest_ = time;
    }
  }

 private:
  CharDbContent& content_;
  DateTime latest_ = 0;
};

// The order of the reads is the file format and must match WriteRecord. The date goes out
// uncorrected through stored, because the caller's blank test needs the value as it was in the
// file.
std::unique_ptr<pCharRec> ReadVersionedRecord(BinStream& in, int version, double& stored) {
  auto entry = std::make_unique<pCharRec>();
  entry->Title = in.ReadText();
  entry->CharName = in.ReadText();
  entry->MudType = in.ReadText();
  entry->Host = in.ReadText();
  entry->Port = in.ReadI16();
  entry->SetFile = in.ReadText();
  entry->UseAddr = in.ReadU8() != 0;
  entry->Addr = in.ReadText();
  entry->ParentFile = in.ReadText();
  entry->Password = UnscramblePassword(in.ReadText());
  stored = in.ReadF64();
  entry->LastTime = CorrectLastTime(stored);
  entry->Comments = in.ReadText();
  entry->TotalSec = in.ReadI32();
  entry->Name = in.ReadText();
  entry->Notes = in.ReadText();
  // Version 7 records have no such field and get 10, the same as a new entry; reading it anyway
  // would shift every later field.
  entry->WarnDays = version >= 8 ? in.ReadI16() : std::int16_t{10};
  if (version >= 10) entry->Folder = in.ReadText();
  return entry;
}

void ReadVersioned(BinStream& in, int version, CharDbContent& content) {
  content.Version = version;
  if (version >= 9) {
    const std::string value = in.ReadBytes(8);
    std::copy(value.begin(), value.end(), content.Stamp.Value.begin());
    content.Stamp.Byte = in.ReadU8();
    content.Stamp.Word = in.ReadU16();
  }
  const int count = in.ReadI16();
  Tracker tracker(content);
  // A blank record is still read in full, since its texts have no fixed size and the next record
  // starts only where this one ends. A count of zero or below reads nothing.
  for (int i = 0; i < count; ++i) {
    double stored = 0;
    std::unique_ptr<pCharRec> entry = ReadVersionedRecord(in, version, stored);
    if (!IsBlankDate(stored)) tracker.Add(std::move(entry));
  }
}

// A counted string in a field of the given size; a length byte past the
// field takes the whole field.
std::string Counted(std::string_view record, std::size_t offset, std::size_t size) {
  std::string_view field = record.substr(offset, size);
  const std::size_t length = static_cast<unsigned char>(field[0]);
  return std::string(field.substr(1, std::min(length, size - 1)));
}

// The record is seen twice at the same offsets: r for texts and single bytes, numbers for
// little-endian values. The fields lie end to end, the last one at 902 + 1024 = 1926, the record
// size, so changing one size moves all the offsets after it.
std::unique_ptr<pCharRec> ReadFixedRecord(const std::string& record) {
  std::string_view r(record);
  BinStream numbers(record);
  auto entry = std::make_unique<pCharRec>();
  entry->Title = Counted(r, 0, 41);
  entry->CharName = Counted(r, 41, 41);
  entry->MudType = Counted(r, 82, 21);
  entry->Host = Counted(r, 103, 256);
  numbers.Seek(359);
  entry->Port = numbers.ReadI16();
  entry->SetFile = Counted(r, 361, 100);
  entry->UseAddr = r[461] != 0;
  entry->Addr = Counted(r, 462, 27);
  entry->ParentFile = Counted(r, 489, 128);
  entry->Password = ReadFixedPassword(r.substr(617, 21));
  numbers.Seek(638);
  entry->LastTime = CorrectLastTime(numbers.ReadF64());
  entry->Comments = Counted(r, 646, 230);
  numbers.Seek(876);
  // This leaves the position at 878, where TotalSec follows, so no further Seek is needed.
  const int recordVersion = numbers.ReadI16();
  entry->TotalSec = numbers.ReadI32();
  entry->Name = Counted(r, 882, 20);
  std::string_view notes = r.substr(902, 1024);
  // The notes end at a zero byte instead of having a length; without one, find gives npos and all
  // 1024 bytes are taken.
  entry->Notes = std::string(notes.substr(0, notes.find('\0')));
  // The version word sits inside each record, so records of one file can differ. Outside 1 to 10,
  // the name is taken from the first 19 characters of the character name, as many as the 20-byte
  // name field holds.
  if (recordVersion < 1 || recordVersion > 10) {
    entry->TotalSec = 0;
    entry->Name = entry->CharName.substr(0, 19);
    entry->ParentFile.clear();
    entry->Addr.clear();
    entry->UseAddr = false;
  } else {
    // Fields newer than the record's version are reset. A version 3 record, for example, keeps
    // ParentFile but loses Addr and UseAddr.
    if (recordVersion < 2) entry->ParentFile.clear();
    if (recordVersion < 5) entry->Addr.clear();
    if (recordVersion < 6) entry->UseAddr = false;
  }
  return entry;
}

void ReadFixed(BinStream& in, CharDbContent& content) {
  // Tested before the first record is read, so a size that is not a multiple of 1926 refuses the
  // file without parsing it.
  if (in.Size() % kCharFixedRecordSize != 0) {
    throw StreamError("the last record is cut short");
  }
  Tracker tracker(content);
  while (!in.AtEnd()) tracker.Add(ReadFixedRecord(in.ReadBytes(kCharFixedRecordSize)));
}

std::string Quote(const std::string& fileName) {
  return "\"" + fileName + "\"";
}

}  // namespace

CharDbContent ReadCharDatabaseBytes(const std::string& bytes, const std::string& fileName) {
  CharDbContent content;
  if (bytes.empty()) return content;
  try {
    BinStream in(bytes);
    // A fixed-layout file starts with the length and first character of a
    // title, which never make a word of 7 to 10.
    const int version = bytes.size() >= 2 ? in.ReadI16() : 0;
    // A title of length 2 starting with "A" gives the bytes 02 41, the word 0x4102, which is out
    // of range and leads to the fixed layout. A file of a single byte has no word and fails there
    // on its size.
    if (version >= kCharDbFirstVersion && version <= kCharDbVersion) {
      ReadVersioned(in, version, content);
    } else {
      // The two bytes read as a version belong to the first title here, so the stream goes back to
      // them.
      in.Seek(0);
      ReadFixed(in, content);
    }
  } catch (const StreamError& error) {
    throw CharDbError(fileName, "Character database " + Quote(fileName) +
                                    " is damaged or cut short and was not read (" + error.what() +
                                    ").");
  }
  return content;
}

// --- Writing ---

namespace {

// Writes the fields in the order ReadVersionedRecord takes them for version 10; a field added to
// one must be added to the other at the same place.
void WriteRecord(BinStream& out, const pCharRec& entry, const ScrambleKeySource& keys) {
  out.WriteText(entry.Title);
  out.WriteText(entry.CharName);
  out.WriteText(entry.MudType);
  out.WriteText(entry.Host);
  out.WriteI16(entry.Port);
  out.WriteText(entry.SetFile);
  out.WriteU8(entry.UseAddr ? 1 : 0);
  out.WriteText(entry.Addr);
  out.WriteText(entry.ParentFile);
  out.WriteText(ScramblePassword(entry.Password, keys));
  out.WriteF64(entry.LastTime);
  out.WriteText(entry.Comments);
  out.WriteI32(entry.TotalSec);
  out.WriteText(entry.Name);
  out.WriteText(entry.Notes);
  out.WriteI16(entry.WarnDays);
  out.WriteText(entry.Folder);
}

// Decides both the count in the header and the records written, so the two always agree. Leaving
// out empty slots closes the gaps: entries at 0 and 2 with nothing at 1 are read back at 0 and 1.
bool IsWritten(const pCharRec* entry) {
  return entry && entry->LastTime > 1.0;
}

}  // namespace

std::string WriteCharDatabaseBytes(const pList<pCharRec>& entries, const CharDbStampValues& stamp,
                                   const ScrambleKeySource& keys) {
  const auto count = std::count_if(entries.begin(), entries.end(), IsWritten);
  // The count is read back as a signed 16-bit number, so 32768 would come back negative and the
  // file would seem to hold no entries.
  if (count > kMaxCharIndex) throw StreamError("too many entries for the file's count");
  BinStream out;
  out.WriteI16(kCharDbVersion);
  out.WriteBytes(std::string_view(reinterpret_cast<const char*>(stamp.Value.data()), 8));
  out.WriteU8(stamp.Byte);
  out.WriteU16(stamp.Word);
  out.WriteI16(static_cast<std::int16_t>(count));
  for (const pCharRec* entry : entries) {
    if (IsWritten(entry)) WriteRecord(out, *entry, keys);
  }
  return out.Bytes();
}

// --- The database ---

CharDatabase::CharDatabase() : keys_(RandomScrambleKeys()) {}

CharDatabase& CharDatabase::Process() {
  static CharDatabase database;
  return database;
}

void CharDatabase::SetKeySource(ScrambleKeySource keys) {
  // An empty function would throw when called during a save, so it is replaced by the random
  // source.
  keys_ = keys ? std::move(keys) : RandomScrambleKeys();
}

void CharDatabase::LoadCharDatabase(const std::string& fileName) {
  CharDbContent content;
  std::error_code code;
  // A missing file gives false with no error code; a code means that the file's state could not be
  // found out, which must not pass for an empty database.
  const bool exists = fs::exists(fileName, code);
  if (code) {
    throw CharDbError(fileName, "Cannot open character database " + Quote(fileName) + " (" +
                                    code.message() + ").");
  }
  if (exists) {
    std::optional<std::string> bytes = ReadWholeFile(fileName);
    if (!bytes) {
      throw CharDbError(fileName, "Cannot open character database " + Quote(fileName) + ".");
    }
    content = ReadCharDatabaseBytes(*bytes, fileName);
    // Files from elsewhere were usually readable by everyone.
    fs::permissions(fileName, fs::perms::group_all | fs::perms::others_all,
                    fs::perm_options::remove, code);
  }
  // Everything that reports a failure by CharDbError lies above this line, which is what keeps the
  // old database whole when a load is refused.
  CharList = std::move(content.Entries);
  LastCharIndex = content.LastCharIndex;
  CharDbStamp = content.Stamp;
  CharDbFile = fileName;
  // The old entries are gone; nothing may point at them.
  CurChar = nullptr;
  CurCharIndex = -1;
  outside_.reset();
}

void CharDatabase::SaveCharDatabase() const {
  if (CharDbFile.empty()) {
    throw CharDbError({}, "The character database was not loaded, so it cannot be saved.");
  }
  // A text too long for its length field and a failed disk write both arrive as StreamError. The
  // bytes are complete before SaveToFile starts, so the first kind never reaches the file.
  try {
    BinStream out(WriteCharDatabaseBytes(CharList, CharDbStamp, keys_));
    out.SaveToFile(CharDbFile, true);
  } catch (const StreamError& error) {
    throw CharDbError(CharDbFile, "Character database " + Quote(CharDbFile) +
                                      " could not be saved (" + error.what() + ").");
  }
}

namespace {

std::string LettersAndDigits(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) kept += c;
  }
  return kept;
}

}  // namespace

void CharDatabase::NewCharRec() {
  // Taken before the Add, when the count equals the position the new entry will get. The entry is
  // in memory only until something saves the list.
  CurCharIndex = CharList.Count();
  CurChar = CharList.Add(std::make_unique<pCharRec>());
  const std::string fromTitle = LettersAndDigits(CurChar->Title);
  CurChar->Name = fromTitle.empty() ? std::to_string(CurCharIndex) : fromTitle;
}

void CharDatabase::SelectOutside() {
  // This destroys the previous outside record, to which CurChar may still point, so CurChar is set
  // straight after.
  outside_ = std::make_unique<pCharRec>();
  CurChar = outside_.get();
}

void CharDatabase::SelectStartupChar() {
  SelectChar(LastCharIndex);
}

void CharDatabase::SelectChar(int n) {
  pCharRec* entry = CharList.Get(n);
  if (entry) {
    CurChar = entry;
  } else {
    SelectOutside();
  }
  CurCharIndex = n;
}

bool CharDatabase::StoreCharRec(int n, const pCharRec& entry) {
  if (n < 0 || n > kMaxCharIndex) return false;
  // Copy before the store: the entry may be the one the store destroys.
  std::unique_ptr<pCharRec> copy = CopyCharRec(entry);
  // Moving the unique_ptr hands over ownership but leaves the record at its address, so this
  // pointer stays good after the list has taken it.
  pCharRec* stored = copy.get();
  if (!CharList.Store(n, std::move(copy))) return false;
  // Set before the save, which may throw: by then the old entry at n is gone, and CurChar must not
  // be left pointing at it.
  CurChar = stored;
  CurCharIndex = n;
  SaveCharDatabase();
  return true;
}

int CharDatabase::FindCharByName(std::string_view name) const {
  int position = 0;
  for (const pCharRec* entry : CharList) {
    if (entry && SameText(entry->Name, name)) return position;
    // Empty slots are counted too, so the result is a list position that SelectChar accepts.
    ++position;
  }
  return -1;
}

// --- Names derived from an entry ---

bool CharHasHost(const pCharRec* entry) {
  return entry && !entry->Host.empty();
}

namespace {

std::string SettingsNameOf(std::string_view text) {
  // "Dark & Stormy 99" is reduced to "DarkStormy99", cut to "DarkStor" and gives "DarkStor.MUD".
  std::string name = LettersAndDigits(text).substr(0, 8);
  return name.empty() ? std::string() : name + ".MUD";
}

}  // namespace

std::string MudFileName(const pCharRec& entry) {
  // The character name is used only when the title is empty; a title made of symbols alone gives
  // an empty result, not the character name.
  return SettingsNameOf(entry.Title.empty() ? entry.CharName : entry.Title);
}

std::string MudTypeFileName(const pCharRec& entry) {
  return SettingsNameOf(entry.MudType);
}

std::string CharDisplayName(const pCharRec& entry) {
  if (entry.Name.empty()) {
    if (entry.Host.empty()) return "(none)";
    return entry.CharName + " (" + entry.Title + ")";
  }
  // Entries made from a bare host address are named by their position.
  if (entry.Name[0] >= '1' && entry.Name[0] <= '9' && entry.Title.empty()) {
    // The port is kept as a signed 16-bit number, so those above 32767 are negative in memory; the
    // cast shows -1536 as 64000.
    return entry.Host + " : " + std::to_string(static_cast<std::uint16_t>(entry.Port));
  }
  if (entry.Host.empty()) return entry.Name;
  std::string caption = entry.Name + " (";
  // The character name appears only when it adds something: name and character "Zed" in "Arda"
  // give "Zed (Arda)", while an entry named "Main" gives "Main (Zed-Arda)".
  if (entry.CharName != entry.Name) caption += entry.CharName + "-";
  return caption + entry.Title + ")";
}

}  // namespace tessel
