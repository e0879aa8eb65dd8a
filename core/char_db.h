#pragma once

// The character database: the games and characters the user plays, one entry
// each, kept in one list for the whole run and stored in "MUDCHAR.DAT".
//
// The file is written in version 10 and read in versions 7 to 10 and in the
// fixed-record layout that came before versions. It is written whenever an
// entry is stored (never at shut-down), atomically and readable by its owner
// alone: it holds the passwords, and their scrambling keeps out nobody who
// has the file. A file that cannot be read, is cut short or is otherwise
// damaged is refused whole: the database in memory, the name it saves to and
// the file on disk all stay as they were, so a damaged file is never
// overwritten with an empty list.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/date_time.h"
#include "core/errors.h"
#include "core/plist.h"

namespace tessel {

inline constexpr char kCharDbFileName[] = "MUDCHAR.DAT";
// The version the file is written in, and the oldest one with a version word.
inline constexpr std::int16_t kCharDbVersion = 10;
inline constexpr std::int16_t kCharDbFirstVersion = 7;
// One record of the layout from before versions.
inline constexpr std::size_t kCharFixedRecordSize = 1926;
// 1899-12-30 in the date-time value; the oldest files counted from that day.
inline constexpr DateTime kCharDateDelta = 693594.0;
// Indexes and the file's record count are 16-bit.
inline constexpr int kMaxCharIndex = 32767;

// One entry. Texts are Windows-1252 bytes; empty is nil. The password is
// clear text in memory and scrambled only in the file.
struct pCharRec {
  std::string Title;     // the game's title
  std::string CharName;  // the character's name
  std::string MudType;   // the game's type, a free text
  std::string Host;
  std::int16_t Port = 23;
  std::string SetFile;     // the character's own settings file
  bool UseAddr = false;    // connect to Addr instead of looking up Host
  std::string Addr;        // dotted numeric address
  std::string ParentFile;  // the inherited settings file
  std::string Password;
  DateTime LastTime = DateTimeNow();  // last connected
  std::string Comments;
  std::int32_t TotalSec = 0;  // seconds connected in all
  std::string Name;           // the entry's unique ID, also the window name
  std::string Notes;
  std::int16_t WarnDays = 10;  // days unconnected before the entry is overdue; 0 never
  std::string Folder;          // the character's folder below the settings folder

  bool operator==(const pCharRec&) const = default;
};

// A new record with copies of every field.
std::unique_ptr<pCharRec> CopyCharRec(const pCharRec& source);

// The three header values of the file. Nothing in the program reads them;
// they are carried from the file read to the file written, byte for byte.
struct CharDbStampValues {
  std::array<std::uint8_t, 8> Value{};
  std::uint8_t Byte = 0;
  std::uint16_t Word = 0;

  bool operator==(const CharDbStampValues&) const = default;
};

// The character database could not be read or written. what() is a message
// fit for the user; it names the file.
class CharDbError : public StreamError {
 public:
  CharDbError(std::filesystem::path file, const std::string& what)
      : StreamError(what), file_(std::move(file)) {}
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

// --- Password scrambling ---
//
// The stored form of a password is its length as one character, a key byte
// with the high bit set, and each character XORed with the key. It hides a
// password from a glance at the file and from nothing else.

// Gives key bytes; only the low 7 bits are used (the high bit is always set).
using ScrambleKeySource = std::function<std::uint8_t()>;
// Keys from the system's random source.
ScrambleKeySource RandomScrambleKeys();
// The stored form; empty for an empty password. A key that equals one of the
// password's characters is passed over for the next free one, so no stored
// character is 0 (readers that stop at a zero would cut the password). The
// length character can say at most 255, so only the first 255 characters of
// a longer password are kept.
std::string ScramblePassword(std::string_view password, const ScrambleKeySource& keys);
// The clear password of a stored form. A length past the characters present
// takes what is there; a form too short to hold its key gives an empty
// password.
std::string UnscramblePassword(std::string_view stored);
// The password field of the fixed-record layout (21 bytes): a length byte of
// 127 marks the scrambled form (real length, key, XORed characters); any
// other length byte is a clear counted string.
std::string ReadFixedPassword(std::string_view field);

// --- The file ---

// What a file holds, read and checked, before it is put in place.
struct CharDbContent {
  pList<pCharRec> Entries;
  int LastCharIndex = -1;
  CharDbStampValues Stamp;
  int Version = 0;  // 7 to 10; 0 for the fixed-record layout
};

// Reads the bytes of a character database; an empty file is an empty
// database. Throws CharDbError (naming fileName) when the bytes are damaged.
CharDbContent ReadCharDatabaseBytes(const std::string& bytes,
                                    const std::string& fileName = kCharDbFileName);
// The version-10 form of the entries: empty slots and entries without a date
// after 0001-01-01 are left out. Throws StreamError when a text is too long
// for its 16-bit length.
std::string WriteCharDatabaseBytes(const pList<pCharRec>& entries, const CharDbStampValues& stamp,
                                   const ScrambleKeySource& keys);

// Every value the content holds, one "field=value" line each, texts quoted
// with their unusual bytes escaped. Passwords appear only as "(set)" or
// "(none)" unless showPasswords is given.
std::string CharDbDump(const CharDbContent& content, bool showPasswords = false);

// --- The database ---

class CharDatabase {
 public:
  CharDatabase();

  // The database the program runs with.
  static CharDatabase& Process();

  // The entries; slots may be empty where an entry was stored past the end.
  pList<pCharRec> CharList;
  // The current entry: one in the list, a new record outside it (kept by the
  // database until the next selection), or none before the first selection
  // and after a load.
  pCharRec* CurChar = nullptr;
  // Where CurChar is, or where it would go; may be -1.
  int CurCharIndex = -1;
  // The entry with the latest LastTime when the file was loaded; -1 for none.
  int LastCharIndex = -1;
  // The file last loaded; saving writes there.
  std::string CharDbFile;
  CharDbStampValues CharDbStamp;

  // Replaces the database with the file's content. A missing file gives an
  // empty database, remembered under the name. An existing file is made
  // readable by its owner alone once read. Throws CharDbError, with nothing
  // changed, when the file cannot be read or is damaged.
  void LoadCharDatabase(const std::string& fileName);
  // Writes the list to CharDbFile in version 10, owner-only. Throws
  // CharDbError, with the old file left as it was, when it cannot be written
  // and when no file was ever loaded.
  void SaveCharDatabase() const;

  // Appends a new entry and makes it current; its Name is its position.
  void NewCharRec();
  // Makes the entry at LastCharIndex current, or a new record outside the
  // list when there is none there; CurCharIndex becomes LastCharIndex.
  void SelectStartupChar();
  // Makes entry n current, or a new record outside the list when there is
  // none at n; CurCharIndex becomes n.
  void SelectChar(int n);
  // Stores a copy of the entry at position n (the list grows with empty
  // slots to reach it; a different entry there is destroyed), makes the copy
  // current and saves the database. The entry may be the one stored at n.
  // A position below 0 or past kMaxCharIndex stores nothing and gives false.
  // Throws CharDbError when the save fails; the entry is then stored in
  // memory only.
  bool StoreCharRec(int n, const pCharRec& entry);
  // Position of the first entry whose Name equals the text in any letter
  // case; -1 when none.
  int FindCharByName(std::string_view name) const;

  // Where the password scramble keys come from (random by default).
  void SetKeySource(ScrambleKeySource keys);

 private:
  void SelectOutside();

  std::unique_ptr<pCharRec> outside_;
  ScrambleKeySource keys_;
};

// --- Names derived from an entry ---

// True for an entry with a host.
bool CharHasHost(const pCharRec* entry);
// The settings file named after the entry: its title (or, without a title,
// its character name) reduced to 0-9, A-Z and a-z, cut to 8 characters, with
// ".MUD"; empty when nothing remains.
std::string MudFileName(const pCharRec& entry);
// The same for the game's type; empty when nothing remains.
std::string MudTypeFileName(const pCharRec& entry);
// The entry's caption in lists and window titles.
std::string CharDisplayName(const pCharRec& entry);

}  // namespace tessel
