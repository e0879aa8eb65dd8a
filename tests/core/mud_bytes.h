#pragma once

// Settings-file fixtures, built in the tests byte by byte.
//
// Bytes writes the fields; its text() and letter() use the encoding of the
// version it was made for. BuildMud writes a whole file of one version item
// by item (the numbers in its comments are the item numbers of the file
// layout), with the list parts supplied by the test and a distinct,
// non-default value in every scalar item the version has, so a test can tell
// a stored value from a stand-in.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessel::test {

class Bytes {
 public:
  // Texts and letters are encoded as a file of this version holds them.
  explicit Bytes(int version = 167) : version_(version) {}

  Bytes& u8(int v) {
    out_ += static_cast<char>(v & 0xFF);
    return *this;
  }
  Bytes& b(bool v) { return u8(v ? 1 : 0); }
  Bytes& i16(int v) { return u8(v).u8(v >> 8); }
  Bytes& i32(std::int32_t v) { return i16(v & 0xFFFF).i16((v >> 16) & 0xFFFF); }
  // Raw bytes.
  Bytes& chars(std::string_view s) {
    out_ += s;
    return *this;
  }
  Bytes& raw(const std::string& s) { return chars(s); }
  // The 16-bit text form: length, characters, zero (nothing more when empty).
  Bytes& text16(std::string_view s) {
    i16(static_cast<int>(s.size()));
    if (!s.empty()) chars(s).u8(0);
    return *this;
  }
  // A length byte and the characters.
  Bytes& text8(std::string_view s) { return u8(static_cast<int>(s.size())).chars(s); }
  // A counted string in a block of max bytes.
  Bytes& block(std::string_view s, std::size_t max) {
    text8(s);
    out_.append(max - 1 - s.size(), '\0');
    return *this;
  }
  // A text with capacity max in this version's encoding.
  Bytes& text(std::string_view s, std::size_t max = 256) {
    if (version_ >= 114) return text16(s);
    if (version_ >= 108) return text8(s);
    return block(s, max);
  }
  // The font name form.
  Bytes& shortText(std::string_view s, std::size_t max) {
    return version_ <= 107 ? block(s, max) : text8(s);
  }
  // A direction letter (0 ends the list).
  Bytes& letter(char c) {
    if (version_ >= 114) return u8(c);
    return c == 0 ? u8(0) : u8(1).u8(c);
  }

  int version() const { return version_; }
  const std::string& str() const { return out_; }

 private:
  int version_;
  std::string out_;
};

// What a built file holds beyond its scalar items. Empty parts stand for
// empty lists in the version's own layout.
struct MudParts {
  // The first byte: a version from 101 on, or below that the command
  // character of a file without a version.
  int version = 167;
  // Items 2 and 3 (the command character is ignored without a version).
  std::string chars = "#;@!%.";
  std::string lists;                 // items 15-18, or the parallel lists of 106 and older
  std::string tabWords;              // 19: count and texts
  std::string buttons;               // 20: count (from 116) and records
  std::string windows;               // 21: count and records
  std::string speedMenu;             // 42: entries and the end mark
  std::string ansiTable;             // 46: count and texts
  std::string mapBlocked;            // 54: count and texts (138 on) or the one text
  std::string sounds;                // 92: count and records
  std::int16_t reconnectDelay = 30;  // 80
  std::int16_t splitPercent = 200;   // 65
  bool rememberMenuItem = false;     // 44
  std::array<std::int16_t, 10> parseOrder1 = {5, 4, 3, 2, 1, 6, 7, 8, 9, 10};
};

std::string BuildMud(const MudParts& parts);

// The lines in which two dumps differ, for readable failures.
std::string DumpDiff(const std::string& a, const std::string& b);

// Empty lists of the version's layout for items 15-18.
std::string EmptyLists(int version);

}  // namespace tessel::test
