/*
 * Checks how a character database is read, written and held in memory: versioned files, the older
 * fixed-size records, scrambled passwords, the database object, and the names derived from an
 * entry. The format tests build input with the byte helpers, read it with ReadCharDatabaseBytes
 * and compare entries, and several write the result and read it back. FixedKey replaces the random
 * key wherever exact bytes matter. The CharDbTest cases run against a real file in a temporary
 * folder and check both memory and disk, because storing an entry also saves the file.
 */
#include "core/char_db.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/bin_stream.h"
#include "tests/core/chardb_bytes.h"
#include "tests/support/tempdir.h"

namespace tessel {
namespace {

using test::Bytes;
using test::FixedRecord;
using test::ReadFileBytes;
using test::ScrambledWith;
using test::TempDir;
using test::VersionedFile;
using test::VersionedRecord;

// The lambda holds its own copy of the key, so the source stays valid after this call returns and
// gives the same key at every draw.
ScrambleKeySource FixedKey(std::uint8_t key) {
  return [key] { return key; };
}

// The values differ from what a reader fills in for absent fields: WarnDays is 3 rather than 10
// and Folder is not empty, so a dropped field shows up in a comparison. The date ends in .5, which
// a double holds exactly, so entries can be compared with ==.
pCharRec Realm() {
  pCharRec e;
  e.Title = "Realm";
  e.CharName = "Bob";
  e.MudType = "Diku";
  e.Host = "realm.example.org";
  e.Port = 4000;
  e.SetFile = "REALM.MUD";
  e.UseAddr = true;
  e.Addr = "10.1.2.3";
  e.ParentFile = "DIKU.MUD";
  e.Password = "abc";
  e.LastTime = 729600.5;
  e.Comments = "main";
  e.TotalSec = 123456;
  e.Name = "Bob";
  e.Notes = "line one\r\nline two";
  e.WarnDays = 3;
  e.Folder = "realm";
  return e;
}

// The sparse counterpart of Realm(): it has no password, so its stored password text is empty, and
// its date is 600.5 days earlier, so Realm() is the latest entry whenever both are in a list.
pCharRec Other() {
  pCharRec e;
  e.Title = "Other";
  e.Host = "other.example.org";
  e.Name = "12";
  e.LastTime = 729000.0;
  return e;
}

// --- The file in every version ---

TEST(CharDbFile, EveryVersionReadsAndRewritesAsVersionTen) {
  // Each flag says whether that version holds the field: WarnDays comes with version 8, the stamp
  // with 9 and Folder with 10.
  struct Case {
    int version;
    bool stamp;
    bool warnDays;
    bool folder;
  };
  for (const Case c : {Case{7, false, false, false}, Case{8, false, true, false},
                       Case{9, true, true, false}, Case{10, true, true, true}}) {
    SCOPED_TRACE(c.version);
    const pCharRec a = Realm();
    const pCharRec b = Other();
    // The password goes in already scrambled because VersionedRecord stores that text as given;
    // the reader has to turn it back into "abc".
    const std::string file = VersionedFile(
        c.version, {VersionedRecord(c.version, a, a.LastTime, ScrambledWith("abc", 0x9c)),
                    VersionedRecord(c.version, b, b.LastTime, "")});
    CharDbContent read = ReadCharDatabaseBytes(file);
    EXPECT_EQ(read.Version, c.version);
    ASSERT_EQ(read.Entries.Count(), 2);
    pCharRec expectA = a;
    pCharRec expectB = b;
    // A version 7 record ends after the notes, so the reader supplies 10 warning days for both
    // entries.
    if (!c.warnDays) expectA.WarnDays = expectB.WarnDays = 10;
    if (!c.folder) expectA.Folder.clear();
    EXPECT_EQ(*read.Entries.Get(0), expectA);
    EXPECT_EQ(*read.Entries.Get(1), expectB);
    // Realm() has the later date, 729600.5 against 729000.0, so index 0 is the latest.
    EXPECT_EQ(read.LastCharIndex, 0);
    if (c.stamp) {
      // The eleven stamp bytes split into eight for Value, one for Byte and two for Word. Word is
      // little-endian: the bytes aa bb read as 0xbbaa.
      EXPECT_EQ(read.Stamp.Value[0], 0x11);
      EXPECT_EQ(read.Stamp.Value[7], 0x88);
      EXPECT_EQ(read.Stamp.Byte, 0x99);
      EXPECT_EQ(read.Stamp.Word, 0xbbaa);
    } else {
      EXPECT_EQ(read.Stamp, CharDbStampValues{});
    }

    // The writer has one output format, version 10, whatever was read. Values filled in for an old
    // file are therefore stored for real, and the second read must meet the same expectations as
    // the first.
    const std::string written = WriteCharDatabaseBytes(read.Entries, read.Stamp, FixedKey(0x9c));
    CharDbContent again = ReadCharDatabaseBytes(written);
    EXPECT_EQ(again.Version, 10);
    EXPECT_EQ(again.Stamp, read.Stamp);
    ASSERT_EQ(again.Entries.Count(), 2);
    EXPECT_EQ(*again.Entries.Get(0), expectA);
    EXPECT_EQ(*again.Entries.Get(1), expectB);
  }
}

TEST(CharDbFile, VersionTenRewritesByteForByteWithTheSameKey) {
  const pCharRec a = Realm();
  const pCharRec b = Other();
  // With key 0xd1 the characters of "abc" are stored as 0x61^0xd1=0xb0, 0xb3 and 0xb2. In the
  // search below, 05 00 is the 16-bit length of the stored text, and the final 00 is the low byte
  // of the date that follows, not a terminator.
  const std::string file =
      VersionedFile(10, {VersionedRecord(10, a, a.LastTime, ScrambledWith("abc", 0xd1)),
                         VersionedRecord(10, b, b.LastTime, "")});
  CharDbContent read = ReadCharDatabaseBytes(file);
  // Equality needs the key used in the fixture; the stamp must be handed back too, since it is
  // part of the file.
  EXPECT_EQ(WriteCharDatabaseBytes(read.Entries, read.Stamp, FixedKey(0xd1)), file);
  // The password's stored text as it stands: length, key, XORed characters.
  EXPECT_NE(file.find(std::string("\x05\x00\x03\xd1\xb0\xb3\xb2\x00", 8)), std::string::npos);
  // Another key changes those bytes only, and the password in memory stays.
  const std::string other = WriteCharDatabaseBytes(read.Entries, read.Stamp, FixedKey(0x80));
  // The key always takes one byte, so changing it cannot change the length of the file.
  EXPECT_EQ(other.size(), file.size());
  EXPECT_NE(other, file);
  EXPECT_EQ(read.Entries.Get(0)->Password, "abc");
  EXPECT_EQ(ReadCharDatabaseBytes(other).Entries.Get(0)->Password, "abc");
}

TEST(CharDbFile, DatesAreCorrectedAndBlankEntriesDropped) {
  struct Case {
    // The date as it lies in the file; read is what LastTime must become, and is ignored when the
    // entry is not kept.
    double stored;
    bool kept;
    double read;
  };
  // Dates count days with 0001-01-01 as day 1. A small date above 1 is taken as counted from
  // 1899-12-30, which is day 693594, so 36000 becomes 36000+693594=729594, while 693594 itself is
  // left alone. Values that are no usable date become 693596, but the entry is still kept.
  const Case cases[] = {
      {36000.0, true, 729594.0},  // counted from 1899-12-30
      {729600.75, true, 729600.75},
      {693594.0, true, 693594.0},
      {1.5, true, 693595.5},
      {1.0, false, 0},  // not after 0001-01-01: a blank entry
      {0.5, false, 0},
      {-3.0, false, 0},
      {std::numeric_limits<double>::quiet_NaN(), true, 693596.0},  // no date: 1900-01-01
      {std::numeric_limits<double>::infinity(), true, 693596.0},
      {1e300, true, 693596.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    pCharRec e = Other();
    CharDbContent read =
        ReadCharDatabaseBytes(VersionedFile(10, {VersionedRecord(10, e, c.stored, "")}));
    ASSERT_EQ(read.Entries.Count(), c.kept ? 1 : 0);
    if (c.kept) {
      // Exact comparison is fine here, as the fractions are halves and quarters and the sums lose
      // no bits.
      EXPECT_EQ(read.Entries.Get(0)->LastTime, c.read);
    }
  }

  // An entry without a date after 0001-01-01 is not written, nor counted.
  pList<pCharRec> list;
  list.Add(CopyCharRec(Realm()));
  // Add returns the pointer now held by the list, so the date is changed on the stored copy.
  list.Add(CopyCharRec(Other()))->LastTime = 0.5;
  // Storing at index 3 of a two-entry list leaves slot 2 empty, so the writer must pass over a
  // null entry as well as the undated one. Two of the four slots reach the file.
  list.Store(3, CopyCharRec(Other()));
  CharDbContent back = ReadCharDatabaseBytes(WriteCharDatabaseBytes(list, {}, FixedKey(0x80)));
  ASSERT_EQ(back.Entries.Count(), 2);
  EXPECT_EQ(back.Entries.Get(0)->Name, "Bob");
  EXPECT_EQ(back.Entries.Get(1)->Name, "12");
}

TEST(CharDbFile, LatestEntryCountsOnlyEntriesKept) {
  pCharRec e = Other();
  // The lambda changes the shared entry e on each call. That works because VersionedRecord turns
  // it into bytes before the next call overwrites the name.
  auto record = [&](const char* name, double time) {
    e.Name = name;
    return VersionedRecord(9, e, time, "");
  };
  // The blank record takes no place in the list, so the latest entry is the
  // second one kept, not the third record of the file; of equal times the
  // first counts.
  CharDbContent read = ReadCharDatabaseBytes(
      VersionedFile(9, {record("a", 729000.0), record("blank", 0.5), record("b", 729500.0),
                        record("c", 729500.0), record("d", 700000.0)}));
  // Had the blank record been counted, "b" would be reported at index 2. "c" has the same date as
  // "b" and must not replace it.
  ASSERT_EQ(read.Entries.Count(), 4);
  EXPECT_EQ(read.LastCharIndex, 1);
  EXPECT_EQ(read.Entries.Get(1)->Name, "b");
  // No bytes at all is an empty database rather than a damaged one, and -1 stands for no latest
  // entry.
  EXPECT_EQ(ReadCharDatabaseBytes("").LastCharIndex, -1);
}

TEST(CharDbFile, FixedRecordLayout) {
  CharDbContent read = ReadCharDatabaseBytes(test::TwoFixedRecords());
  // This layout has no version word, and the reader reports it as version 0.
  EXPECT_EQ(read.Version, 0);
  ASSERT_EQ(read.Entries.Count(), 2);
  // After correction the first date is 36000+693594=729594, still earlier than the second record's
  // 729600.25.
  EXPECT_EQ(read.LastCharIndex, 1);
  const pCharRec& old = *read.Entries.Get(0);
  EXPECT_EQ(old.Title, "Old Realm");
  EXPECT_EQ(old.MudType, "Diku");
  EXPECT_EQ(old.Host, "old.example.net");
  EXPECT_EQ(old.Port, 4000);
  EXPECT_EQ(old.SetFile, "OLD.MUD");
  // Record version 0: the name from the character name, no address, no
  // parent, no connected time.
  EXPECT_EQ(old.Name, "Aragorn");
  // The fixture does fill in the address flag, address, parent, connected time and a name of
  // "ignored". Record version 0 makes the reader disregard them all.
  EXPECT_FALSE(old.UseAddr);
  EXPECT_EQ(old.Addr, "");
  EXPECT_EQ(old.ParentFile, "");
  EXPECT_EQ(old.TotalSec, 0);
  EXPECT_EQ(old.Password, "plain");
  EXPECT_EQ(old.LastTime, 729594.0);
  EXPECT_EQ(old.Comments, "first");
  EXPECT_EQ(old.Notes, "note one");
  // The fixed record has no warning days or folder, so these are filled in as for an old versioned
  // file.
  EXPECT_EQ(old.WarnDays, 10);
  EXPECT_EQ(old.Folder, "");
  const pCharRec& bob = *read.Entries.Get(1);
  EXPECT_EQ(bob.Name, "bob1");
  EXPECT_TRUE(bob.UseAddr);
  EXPECT_EQ(bob.Addr, "192.168.1.2");
  EXPECT_EQ(bob.ParentFile, "BASE.MUD");
  // The length byte 0x7f marks a scrambled password; the real length, the key 0xA5 and the XORed
  // characters follow it. The first record's "plain" has an ordinary length byte and is taken as
  // it stands.
  EXPECT_EQ(bob.Password, "s3cret");
  EXPECT_EQ(bob.TotalSec, 3600);
  EXPECT_EQ(bob.Notes, "line1\r\nline2");
}

TEST(CharDbFile, FixedLayoutDatesStayPutAcrossSaves) {
  struct Case {
    double stored;
    double read;
  };
  // A date correction that applied again to a file this program wrote would
  // move the date every time the database is saved and loaded.
  const Case cases[] = {
      {36000.0, 729594.0},
      {0.0, 693594.0},
      {0.5, 693594.5},
      {1.0, 693595.0},
      {693593.5, 1387187.5},
      {729600.75, 729600.75},
      {-0.5, 693596.0},  // before 1899-12-30: no date, so 1900-01-01
      {-3.0, 693596.0},
      {-1e9, 693596.0},
      {std::numeric_limits<double>::quiet_NaN(), 693596.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    FixedRecord r;
    // Offset 41 is the character name, 638 the date and 876 the record version.
    r.counted(41, "Bob").f64(638, c.stored).i16(876, 10);
    const CharDbContent first = ReadCharDatabaseBytes(r.str());
    ASSERT_EQ(first.Entries.Count(), 1);
    EXPECT_EQ(first.Entries.Get(0)->LastTime, c.read);
    CharDbContent again = ReadCharDatabaseBytes(r.str());
    for (int round = 0; round < 3; ++round) {
      // Each round feeds the previous result through the writer and reader, so a correction
      // applied twice would show as a growing date. The right side is finished before the
      // assignment replaces the list it reads from.
      again =
          ReadCharDatabaseBytes(WriteCharDatabaseBytes(again.Entries, again.Stamp, FixedKey(0x80)));
      ASSERT_EQ(again.Entries.Count(), 1);
      EXPECT_EQ(again.Entries.Get(0)->LastTime, c.read) << "round " << round;
    }
  }
}

TEST(CharDbFile, FixedRecordVersionsDropWhatTheyLacked) {
  struct Case {
    int version;
    bool parent, addr, useAddr;
  };
  // Fields appear step by step: the parent is used at version 2, the address at 5 and the address
  // flag at 6. Version 11 lies above the known range and is treated like version 0, with nothing
  // beyond the basic fields used.
  for (const Case c :
       {Case{1, false, false, false}, Case{2, true, false, false}, Case{5, true, true, false},
        Case{6, true, true, true}, Case{10, true, true, true}, Case{11, false, false, false}}) {
    SCOPED_TRACE(c.version);
    FixedRecord r;
    // All the fields are filled in for every version, so a blank result shows that the reader
    // skipped the field, not that it was empty.
    r.counted(41, "Bob").raw(461, "\x01").counted(462, "1.2.3.4").counted(489, "P.MUD");
    r.f64(638, 729000.0).i16(876, c.version).i32(878, 7).counted(882, "id");
    const CharDbContent read = ReadCharDatabaseBytes(r.str());
    const pCharRec& e = *read.Entries.Get(0);
    EXPECT_EQ(e.ParentFile, c.parent ? "P.MUD" : "");
    EXPECT_EQ(e.Addr, c.addr ? "1.2.3.4" : "");
    EXPECT_EQ(e.UseAddr, c.useAddr);
    // Versions 1 to 10 take the name from offset 882; otherwise it falls back to the character
    // name at offset 41.
    EXPECT_EQ(e.Name, c.version <= 10 ? "id" : "Bob");
    EXPECT_EQ(e.TotalSec, c.version <= 10 ? 7 : 0);
  }
}

TEST(CharDbFile, FixedRecordFieldsStayInsideTheirBounds) {
  FixedRecord r;
  // Length bytes past their fields take the field and no more.
  r.counted(0, std::string(40, 'T'), 255).raw(41, "\xff").counted(82, "Type");
  // 126 is one below the 0x7f marker, so this is still a plain password, cut to the 20 characters
  // of its field.
  r.counted(617, std::string(20, 'p'), 126);
  // A scrambled password that claims more than its field holds.
  FixedRecord s;
  // The 20 bytes after the marker hold the length, the key and at most 18 characters. The claimed
  // length of 255 must be cut to 18, or the reader would run into the date at offset 638.
  s.raw(617, std::string("\x7f\xff\x81") + std::string(18, '\x81' ^ 'x'));
  // Notes without a terminating zero fill their whole field.
  r.raw(902, std::string(1024, 'n'));
  r.f64(638, 729000.0);
  s.f64(638, 729000.0);
  CharDbContent read = ReadCharDatabaseBytes(r.str() + s.str());
  ASSERT_EQ(read.Entries.Count(), 2);
  const pCharRec& e = *read.Entries.Get(0);
  // A length byte of 255 gives 40 characters; the 41st would be the length byte of the next field.
  EXPECT_EQ(e.Title, std::string(40, 'T'));
  EXPECT_EQ(e.CharName.size(), 40u);  // the field's 40 characters
  EXPECT_EQ(e.MudType, "Type");
  EXPECT_EQ(e.Password, std::string(20, 'p'));
  // The notes start at 902 and end with the record, at 902+1024=1926. Without a zero to stop at,
  // only that limit keeps the next record's bytes out.
  EXPECT_EQ(e.Notes, std::string(1024, 'n'));
  EXPECT_EQ(read.Entries.Get(1)->Password, std::string(18, 'x'));
}

TEST(CharDbFile, DamagedFilesAreRefused) {
  const pCharRec a = Realm();
  const std::string good = VersionedFile(10, {VersionedRecord(10, a, a.LastTime, "")});
  const std::string cases[] = {
      good.substr(0, good.size() - 1),                                 // the last field cut short
      VersionedFile(10, {VersionedRecord(10, a, a.LastTime, "")}, 2),  // a count past the end
      std::string("\x0a\x00\x11", 3),                                  // a header cut short
      std::string(1, '\x0a'),                                          // not even a version word
      test::TwoFixedRecords().substr(0, 1926 + 100),                   // a trailing partial record
  };
  for (const std::string& bytes : cases) {
    // A try block is used instead of EXPECT_THROW so that the message can be checked. The path
    // given is only named in the message; the bytes come from the argument.
    try {
      ReadCharDatabaseBytes(bytes, "/some/MUDCHAR.DAT");
      ADD_FAILURE() << "read " << bytes.size() << " bytes";
    } catch (const CharDbError& error) {
      EXPECT_NE(std::string(error.what()).find("\"/some/MUDCHAR.DAT\" is damaged"),
                std::string::npos)
          << error.what();
    }
  }
}

// --- Password scrambling ---

TEST(CharDbPassword, ScrambleTable) {
  struct Case {
    std::string password;
    std::uint8_t drawn;
    std::string stored;
  };
  // An empty password is stored as nothing, without length or key. A key that occurs in the
  // password is skipped: with "a\x90\x91" and 0x90 drawn, 0x90 and 0x91 are taken, so 0x92 is
  // used. Past 0xff the search wraps to 0x80, keeping the high bit set.
  const Case cases[] = {
      {"", 0x90, ""},
      {"abc", 0x90, std::string("\x03\x90\xf1\xf2\xf3", 5)},
      // The high bit is set on whatever the source gives.
      {"abc", 0x10, std::string("\x03\x90\xf1\xf2\xf3", 5)},
      {"\xe9\x80", 0x01, std::string("\x02\x81\x68\x01", 4)},
      // A key equal to a character would store a 0: the next free key is taken.
      {"a\x90\x91", 0x90, std::string("\x03\x92\xf3\x02\x03", 5)},
      {"\xff", 0xff, std::string("\x01\x80\x7f", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password);
    const std::string stored = ScramblePassword(c.password, FixedKey(c.drawn));
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(UnscramblePassword(stored), c.password);
  }
  // Random keys: always high, never a 0 in the stored text, always reversible.
  const std::string password = "p\x80\xa0\xff w0rd";
  for (int i = 0; i < 200; ++i) {
    const std::string stored = ScramblePassword(password, RandomScrambleKeys());
    // Byte 0 is the length and byte 1 the key. The cast matters because a plain char may be
    // signed, which would make a high key negative.
    ASSERT_GE(static_cast<unsigned char>(stored[1]), 0x80);
    ASSERT_EQ(stored.find('\0'), std::string::npos);
    ASSERT_EQ(UnscramblePassword(stored), password);
  }
}

TEST(CharDbPassword, DamagedStoredFormsGiveWhatIsThere) {
  // A length with no key after it cannot be undone and gives an empty password.
  EXPECT_EQ(UnscramblePassword(std::string("\x05", 1)), "");
  // The length says 9 but two characters are present, so two are returned: 0xe1^0x80 is 'a' and
  // 0xe2^0x80 is 'b'. The next line has the opposite case, where a length of 1 leaves the surplus
  // character out.
  EXPECT_EQ(UnscramblePassword(std::string("\x09\x80\xe1\xe2", 4)), "ab");
  EXPECT_EQ(UnscramblePassword(std::string("\x01\x80\xe1\xe2", 4)), "a");
  EXPECT_EQ(ReadFixedPassword(std::string("\x7f\x05", 2)), "");
  // The literal is split because "\x03abc" would be read as one long hex escape.
  EXPECT_EQ(ReadFixedPassword(std::string("\x03"
                                          "abc",
                                          4)),
            "abc");
  EXPECT_EQ(ReadFixedPassword(""), "");
  // A password past 255 characters keeps 255, which still read back.
  const std::string longPassword(300, 'q');
  EXPECT_EQ(UnscramblePassword(ScramblePassword(longPassword, FixedKey(0x80))),
            std::string(255, 'q'));
}

// --- The database ---

class CharDbTest : public ::testing::Test {
 protected:
  // A fixed key makes saved files repeatable; 0xa0 is also the key in the fixture that is compared
  // byte for byte after a save.
  CharDbTest() { db.SetKeySource(FixedKey(0xa0)); }
  // Gives the path only; a test that wants the file to exist writes it first.
  std::filesystem::path File() const { return dir.path() / "MUDCHAR.DAT"; }

  TempDir dir;
  CharDatabase db;
};

TEST_F(CharDbTest, LoadAndSaveKeepTheFileAndItsStamp) {
  const pCharRec a = Realm();
  const pCharRec b = Other();
  const std::string bytes =
      VersionedFile(10, {VersionedRecord(10, b, b.LastTime, ""),
                         VersionedRecord(10, a, a.LastTime, ScrambledWith("abc", 0xa0))});
  dir.write("MUDCHAR.DAT", bytes);
  // The file is opened up to other users first, so that the tighter mode checked after loading
  // must come from the load itself.
  std::filesystem::permissions(File(), std::filesystem::perms(0644));
  db.LoadCharDatabase(File().string());
  EXPECT_EQ(db.CharDbFile, File().string());
  EXPECT_EQ(db.CharList.Count(), 2);
  EXPECT_EQ(db.LastCharIndex, 1);
  EXPECT_EQ(db.CharDbStamp.Byte, 0x99);
  // The loaded file is no longer readable by others.
  EXPECT_EQ(std::filesystem::status(File()).permissions(), std::filesystem::perms(0600));

  db.SaveCharDatabase();
  // The same bytes come back because the file was already version 10, the entries kept their
  // order, the stamp was carried along and the key is the same.
  EXPECT_EQ(ReadFileBytes(File()), bytes);
  EXPECT_EQ(std::filesystem::status(File()).permissions(), std::filesystem::perms(0600));
}

TEST_F(CharDbTest, MissingAndEmptyFilesAreEmptyDatabases) {
  // The database is filled with leftovers first, so the checks below show that loading a missing
  // file clears them.
  db.CharDbStamp.Byte = 7;
  db.CharList.Add(CopyCharRec(Realm()));
  db.LoadCharDatabase(File().string());
  EXPECT_EQ(db.CharList.Count(), 0);
  EXPECT_EQ(db.LastCharIndex, -1);
  EXPECT_EQ(db.CharDbStamp, CharDbStampValues{});
  EXPECT_EQ(db.CharDbFile, File().string());
  EXPECT_FALSE(std::filesystem::exists(File()));

  dir.write("MUDCHAR.DAT", "");
  db.LoadCharDatabase(File().string());
  EXPECT_EQ(db.CharList.Count(), 0);
  // A new entry saved into it makes a version-10 file, owner-only.
  db.NewCharRec();
  // Storing over the new slot 0 also writes the file; no separate save is called.
  db.StoreCharRec(0, Realm());
  EXPECT_EQ(std::filesystem::status(File()).permissions(), std::filesystem::perms(0600));
  EXPECT_EQ(BinStream(ReadFileBytes(File())).ReadI16(), 10);
}

TEST_F(CharDbTest, DamagedFileChangesNothing) {
  const pCharRec a = Realm();
  const std::string good = VersionedFile(10, {VersionedRecord(10, a, a.LastTime, "")});
  const auto goodFile = dir.write("good.dat", good);
  db.LoadCharDatabase(goodFile.string());
  // Selecting an entry makes CurChar point into the list. If the failing load replaced the list
  // before finding the damage, that pointer would be left dangling.
  db.SelectChar(0);
  const std::string cut = good.substr(0, good.size() - 3);
  dir.write("MUDCHAR.DAT", cut);
  EXPECT_THROW(db.LoadCharDatabase(File().string()), CharDbError);
  EXPECT_EQ(db.CharDbFile, goodFile.string());
  ASSERT_EQ(db.CharList.Count(), 1);
  EXPECT_EQ(db.CurChar, db.CharList.Get(0));
  EXPECT_EQ(ReadFileBytes(File()), cut);

  // A database that never loaded has nowhere to save: the damaged file is
  // not overwritten by an empty list.
  CharDatabase fresh;
  EXPECT_THROW(fresh.LoadCharDatabase(File().string()), CharDbError);
  EXPECT_THROW(fresh.StoreCharRec(0, Realm()), CharDbError);
  EXPECT_EQ(ReadFileBytes(File()), cut);
}

TEST_F(CharDbTest, FailedSaveKeepsTheOldFile) {
  const auto file = dir.write("MUDCHAR.DAT", "old");
  // The path is set directly, without a load, since "old" is not a readable database. Saving does
  // not need to read the file it replaces.
  db.CharDbFile = file.string();
  // A text too long for its length field fails before anything is written.
  db.CharList.Add(CopyCharRec(Realm()))->Notes.assign(70000, 'n');
  EXPECT_THROW(db.SaveCharDatabase(), CharDbError);
  EXPECT_EQ(ReadFileBytes(file), "old");
  // A file that cannot be replaced leaves no temporary file behind.
  db.CharList.Get(0)->Notes.clear();
  // The target path is a folder with something in it, which a file cannot replace.
  std::filesystem::create_directories(dir.path() / "taken" / "inside");
  db.CharDbFile = (dir.path() / "taken").string();
  try {
    db.SaveCharDatabase();
    ADD_FAILURE() << "saved over a folder";
  } catch (const CharDbError& error) {
    EXPECT_NE(std::string(error.what()).find("could not be saved"), std::string::npos);
  }
  int files = 0;
  // The iterator does not descend, so "inside" is not counted; a temporary file left beside the
  // target would make the count 3.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    static_cast<void>(entry);
    ++files;
  }
  EXPECT_EQ(files, 2);  // MUDCHAR.DAT and the folder
}

TEST_F(CharDbTest, SelectionAndNewEntries) {
  db.LoadCharDatabase(File().string());
  // No entries: the startup choice is a new record outside the list.
  db.SelectStartupChar();
  ASSERT_NE(db.CurChar, nullptr);
  EXPECT_EQ(db.CurCharIndex, -1);
  EXPECT_EQ(db.CharList.IndexOf(db.CurChar), -1);
  // Dates are in days, so the tolerance is one day.
  EXPECT_NEAR(db.CurChar->LastTime, DateTimeNow(), 1.0);

  db.NewCharRec();
  db.NewCharRec();
  EXPECT_EQ(db.CharList.Count(), 2);
  EXPECT_EQ(db.CurCharIndex, 1);
  EXPECT_EQ(db.CurChar, db.CharList.Get(1));
  // A new entry is named after its slot number.
  EXPECT_EQ(db.CharList.Get(0)->Name, "0");
  EXPECT_EQ(db.CurChar->Name, "1");
  EXPECT_EQ(db.CurChar->Port, 23);
  EXPECT_EQ(db.CurChar->WarnDays, 10);

  db.SelectChar(0);
  EXPECT_EQ(db.CurChar, db.CharList.Get(0));
  // Index 5 is past the end: the index is remembered and a separate record becomes current, but
  // the list does not grow until something is stored there.
  db.SelectChar(5);
  EXPECT_EQ(db.CurCharIndex, 5);
  EXPECT_EQ(db.CharList.IndexOf(db.CurChar), -1);
  EXPECT_EQ(db.CharList.Count(), 2);

  // Set by hand here; normally a load works it out from the dates. The startup choice follows it
  // when it names an entry.
  db.LastCharIndex = 1;
  db.SelectStartupChar();
  EXPECT_EQ(db.CurChar, db.CharList.Get(1));
  EXPECT_EQ(db.CurCharIndex, 1);
}

TEST_F(CharDbTest, StoreCopiesSavesAndLeavesEmptySlots) {
  db.LoadCharDatabase(File().string());
  pCharRec bob = Realm();
  ASSERT_TRUE(db.StoreCharRec(2, bob));
  // Changing the caller's record after the store shows that the list holds its own copy.
  bob.Title = "changed";
  EXPECT_EQ(db.CharList.Count(), 3);
  EXPECT_EQ(db.CharList.Get(0), nullptr);
  EXPECT_EQ(db.CurCharIndex, 2);
  EXPECT_EQ(db.CurChar, db.CharList.Get(2));
  EXPECT_EQ(db.CurChar->Title, "Realm");
  // The empty slots are passed over by the lookup and by the file.
  EXPECT_EQ(db.FindCharByName("bob"), 2);
  EXPECT_EQ(db.FindCharByName("BOB"), 2);
  EXPECT_EQ(db.FindCharByName("bo"), -1);
  CharDbContent saved = ReadCharDatabaseBytes(ReadFileBytes(File()));
  ASSERT_EQ(saved.Entries.Count(), 1);
  EXPECT_EQ(*saved.Entries.Get(0), *db.CurChar);

  // Storing the current entry over itself reads it before it is destroyed.
  db.CurChar->Comments = "again";
  // The argument refers to the very entry being replaced, so it must be copied before the old one
  // is freed.
  ASSERT_TRUE(db.StoreCharRec(2, *db.CurChar));
  EXPECT_EQ(db.CharList.Get(2)->Comments, "again");
  EXPECT_EQ(ReadCharDatabaseBytes(ReadFileBytes(File())).Entries.Get(0)->Comments, "again");

  // A record outside the list is stored as a copy; the record stays usable.
  db.SelectChar(9);
  pCharRec* outside = db.CurChar;
  outside->Name = "out";
  ASSERT_TRUE(db.StoreCharRec(9, *outside));
  // After the store CurChar points to the new copy in slot 9, no longer to the record that was
  // passed in.
  EXPECT_NE(db.CurChar, outside);
  EXPECT_EQ(outside->Name, "out");
  EXPECT_EQ(db.FindCharByName("OUT"), 9);

  const std::string before = ReadFileBytes(File());
  // An index outside 0 to kMaxCharIndex is refused with false, not an exception, and before the
  // selection, the list or the file is touched.
  EXPECT_FALSE(db.StoreCharRec(-1, bob));
  EXPECT_FALSE(db.StoreCharRec(kMaxCharIndex + 1, bob));
  EXPECT_EQ(db.CurCharIndex, 9);
  EXPECT_EQ(db.CharList.Count(), 10);
  EXPECT_EQ(ReadFileBytes(File()), before);
}

TEST_F(CharDbTest, ReloadForgetsTheCurrentEntry) {
  db.LoadCharDatabase(File().string());
  db.NewCharRec();
  db.LoadCharDatabase(File().string());
  // Loading replaces the entries, so a CurChar kept from before would point at a record no longer
  // in the list.
  EXPECT_EQ(db.CurChar, nullptr);
  EXPECT_EQ(db.CurCharIndex, -1);
}

// --- Names derived from an entry ---

TEST(CharDbNames, SettingsFileNames) {
  struct Case {
    std::string title, charName, mudType, file, typeFile;
  };
  // Names keep ASCII letters and digits, cut to eight: "Dark & Stormy 2" gives "DarkStor". The
  // character name is used only when the title is empty; a title of "&&&" leaves nothing and
  // yields no file name, without falling back to "Bob".
  const Case cases[] = {
      {"Dark & Stormy 2", "Bob", "Diku MUD", "DarkStor.MUD", "DikuMUD.MUD"},
      {"", "Bob", "", "Bob.MUD", ""},
      {"&&&", "Bob", "***", "", ""},
      {"", "", "LP", "", "LP.MUD"},
      {"\xc4rger 12", "", "", "rger12.MUD", ""},
  };
  for (const Case& c : cases) {
    pCharRec e;
    e.Title = c.title;
    e.CharName = c.charName;
    e.MudType = c.mudType;
    EXPECT_EQ(MudFileName(e), c.file) << c.title;
    EXPECT_EQ(MudTypeFileName(e), c.typeFile) << c.mudType;
  }
}

TEST(CharDbNames, DisplayNames) {
  struct Case {
    std::string name, title, charName, host;
    int port;
    std::string shown;
  };
  // A name made of digits counts as a mere slot number and gives way to host and port when title
  // and character name are both empty. In the brackets the character name is left out if it equals
  // the name exactly, so "bob" is still shown beside "Bob". Without a host the brackets are
  // dropped.
  const Case cases[] = {
      {"", "", "Bob", "", 23, "(none)"},
      {"", "Realm", "Bob", "h", 23, "Bob (Realm)"},
      {"12", "", "", "example", 4000, "example : 4000"},
      // The port is kept in 16 bits: one above 32767 shows as typed.
      {"7", "", "", "127.0.0.1", 44751, "127.0.0.1 : 44751"},
      {"12", "Realm", "", "example", 4000, "12 (-Realm)"},
      {"0", "", "Bob", "example", 23, "0 (Bob-)"},
      {"Bob", "Realm", "Bob", "example", 23, "Bob (Realm)"},
      {"Bob", "Realm", "Rob", "example", 23, "Bob (Rob-Realm)"},
      {"Bob", "Realm", "bob", "example", 23, "Bob (bob-Realm)"},
      {"Bob", "Realm", "Bob", "", 23, "Bob"},
  };
  for (const Case& c : cases) {
    pCharRec e;
    e.Name = c.name;
    e.Title = c.title;
    e.CharName = c.charName;
    e.Host = c.host;
    // 44751 does not fit a signed 16-bit value and becomes 44751-65536=-20785; the display has to
    // read it as unsigned to show 44751 again.
    e.Port = static_cast<std::int16_t>(c.port);
    EXPECT_EQ(CharDisplayName(e), c.shown);
  }
  pCharRec e;
  // A null entry is a valid question and counts as having no host.
  EXPECT_FALSE(CharHasHost(nullptr));
  EXPECT_FALSE(CharHasHost(&e));
  e.Host = "h";
  EXPECT_TRUE(CharHasHost(&e));
}

}  // namespace
}  // namespace tessel
