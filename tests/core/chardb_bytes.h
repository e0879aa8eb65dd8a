#pragma once

// Character-database fixtures, built byte by byte as the files of each
// version hold them, independent of the reader and writer under test.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/char_db.h"
#include "tests/core/mud_bytes.h"

namespace tessel::test {

inline std::string F64Bytes(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  std::string out;
  for (int i = 0; i < 8; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
  return out;
}

// The stored password form with a known key.
inline std::string ScrambledWith(std::string_view password, std::uint8_t key) {
  if (password.empty()) return {};
  std::string out{static_cast<char>(password.size()), static_cast<char>(key)};
  for (char c : password) out += static_cast<char>(static_cast<unsigned char>(c) ^ key);
  return out;
}

// One record of a versioned file. The date and the password go in as
// stored, so a test can give what the entry's own fields cannot hold.
inline std::string VersionedRecord(int version, const pCharRec& e, double storedTime,
                                   const std::string& storedPassword) {
  Bytes b;
  b.text16(e.Title).text16(e.CharName).text16(e.MudType).text16(e.Host).i16(e.Port);
  b.text16(e.SetFile).b(e.UseAddr).text16(e.Addr).text16(e.ParentFile).text16(storedPassword);
  b.raw(F64Bytes(storedTime)).text16(e.Comments).i32(e.TotalSec).text16(e.Name).text16(e.Notes);
  if (version >= 8) b.i16(e.WarnDays);
  if (version >= 10) b.text16(e.Folder);
  return b.str();
}

inline const std::string kStampBytes =
    std::string("\x11\x22\x33\x44\x55\x66\x77\x88\x99\xaa\xbb", 11);

inline std::string VersionedFile(int version, const std::vector<std::string>& records,
                                 int count = -1) {
  Bytes b;
  b.i16(version);
  if (version >= 9) b.raw(kStampBytes);
  b.i16(count < 0 ? static_cast<int>(records.size()) : count);
  for (const std::string& r : records) b.raw(r);
  return b.str();
}

// One 1926-byte record of the layout from before versions, zero-filled.
class FixedRecord {
 public:
  FixedRecord() : bytes_(kCharFixedRecordSize, '\0') {}
  // A counted string; the length byte is given separately so a test can
  // write one larger than the field.
  FixedRecord& counted(std::size_t offset, std::string_view text, int lengthByte = -1) {
    bytes_[offset] = static_cast<char>(lengthByte < 0 ? text.size() : lengthByte);
    return raw(offset + 1, text);
  }
  FixedRecord& raw(std::size_t offset, std::string_view bytes) {
    bytes_.replace(offset, bytes.size(), bytes);
    return *this;
  }
  FixedRecord& i16(std::size_t offset, int v) {
    return raw(offset,
               std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)});
  }
  FixedRecord& i32(std::size_t offset, std::int32_t v) {
    return i16(offset, v & 0xFFFF).i16(offset + 2, (v >> 16) & 0xFFFF);
  }
  FixedRecord& f64(std::size_t offset, double v) { return raw(offset, F64Bytes(v)); }
  const std::string& str() const { return bytes_; }

 private:
  std::string bytes_;
};

// The fixture of the tool test and the reader test: two records, the first
// of record version 0 (so its name comes from the character name and its
// address is dropped), the second of version 6 with a scrambled password.
inline std::string TwoFixedRecords() {
  FixedRecord first;
  first.counted(0, "Old Realm").counted(41, "Aragorn").counted(82, "Diku");
  first.counted(103, "old.example.net").i16(359, 4000).counted(361, "OLD.MUD");
  first.raw(461, "\x01").counted(462, "10.0.0.1").counted(489, "PARENT.MUD");
  first.counted(617, "plain").f64(638, 36000.0).counted(646, "first");
  first.i16(876, 0).i32(878, 99).counted(882, "ignored").raw(902, std::string("note one\0", 9));
  FixedRecord second;
  second.counted(0, "New Realm").counted(41, "Bob").counted(103, "new.example.net");
  second.i16(359, 23).raw(461, "\x01").counted(462, "192.168.1.2").counted(489, "BASE.MUD");
  second.raw(617, std::string("\x7f") + ScrambledWith("s3cret", 0xA5));
  second.f64(638, 729600.25).i16(876, 6).i32(878, 3600).counted(882, "bob1");
  second.raw(902, std::string("line1\r\nline2\0", 13));
  return first.str() + second.str();
}

}  // namespace tessel::test
