/*
 * Pins down the byte layout of BinStream and how it fails. Most tests write into one stream, build
 * a second from its bytes and read the fields back in the same order, since the data carries no
 * type marks. Failures are expected as StreamError, with the read position unchanged after a short
 * read. The last test does the same for files, which must be replaced whole or left alone.
 */
#include "core/bin_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/tempdir.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;

std::string Hex(const std::string& bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  // Unsigned matters: a negative char would give a negative index into kHex. 0xAB gives 10 and 11,
  // so "ab".
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

TEST(BinStream, FieldsAreLittleEndianAndReadBack) {
  BinStream out;
  out.WriteU8(0xAB);
  out.WriteU16(0x1234);
  out.WriteI16(-2);
  out.WriteU32(0xDEADBEEF);
  out.WriteI32(INT32_MIN);
  out.WriteF64(1.5);
  // The explicit length is needed because the literal starts with a zero. WriteBytes stores no
  // count, so the reader has to know it is 2.
  out.WriteBytes(std::string("\0z", 2));
  // In order: -2 is fe ff, INT32_MIN is 00 00 00 80, and 1.5, the double 3FF8000000000000 in hex,
  // ends in f8 3f.
  EXPECT_EQ(Hex(out.Bytes()),
            "ab 34 12 fe ff ef be ad de 00 00 00 80 00 00 00 00 00 00 f8 3f 00 7a");

  BinStream in(out.Bytes());
  EXPECT_EQ(in.ReadU8(), 0xAB);
  EXPECT_EQ(in.ReadU16(), 0x1234);
  EXPECT_EQ(in.ReadI16(), -2);
  EXPECT_EQ(in.ReadU32(), 0xDEADBEEFu);
  EXPECT_EQ(in.ReadI32(), INT32_MIN);
  EXPECT_EQ(in.ReadF64(), 1.5);
  EXPECT_EQ(in.ReadBytes(2), std::string("\0z", 2));
  EXPECT_TRUE(in.AtEnd());
}

TEST(BinStream, TextForm) {
  BinStream out;
  out.WriteText("ab");
  out.WriteText("");
  out.WriteText(std::string("a\0b", 3));  // a zero inside the text is data
  // Each text is a two-byte length, its bytes and a zero: "ab" takes five bytes and the empty text
  // three.
  EXPECT_EQ(Hex(out.Bytes()), "02 00 61 62 00 00 00 03 00 61 00 62 00");
  WriteStreamPChar(out, "z");

  BinStream in(out.Bytes());
  EXPECT_EQ(in.ReadText(), "ab");
  EXPECT_EQ(in.ReadText(), "");
  EXPECT_EQ(in.ReadText(), std::string("a\0b", 3));
  EXPECT_EQ(ReadStreamPChar(in), "z");
  EXPECT_TRUE(in.AtEnd());

  // The terminating byte is consumed whatever it holds.
  BinStream odd(std::string("\x01\x00x\x07", 4));
  EXPECT_EQ(odd.ReadText(), "x");
  EXPECT_TRUE(odd.AtEnd());

  // 0xFFFF is the largest length two bytes can hold; 0x10000 would be stored as 0, so it has to be
  // refused.
  BinStream longest;
  longest.WriteText(std::string(0xFFFF, 'x'));
  EXPECT_EQ(BinStream(longest.Bytes()).ReadText().size(), 0xFFFFu);
  EXPECT_THROW(longest.WriteText(std::string(0x10000, 'x')), StreamError);
}

TEST(BinStream, ShortReadsThrowAndKeepThePosition) {
  struct Case {
    const char* what;
    std::string bytes;
    std::function<void(BinStream&)> read;
  };
  // Some literals are split after \x00 because a, b and c are hex digits and would be read as part
  // of the escape. The "text zero" case has its length and both characters and lacks just the
  // terminating byte.
  const std::vector<Case> cases = {
      {"u8", "", [](BinStream& s) { s.ReadU8(); }},
      {"u16", "\x01", [](BinStream& s) { s.ReadU16(); }},
      {"i16", "\x01", [](BinStream& s) { s.ReadI16(); }},
      {"u32", "\x01\x02\x03", [](BinStream& s) { s.ReadU32(); }},
      {"i32", "\x01\x02\x03", [](BinStream& s) { s.ReadI32(); }},
      {"f64", "1234567", [](BinStream& s) { s.ReadF64(); }},
      {"bytes", "abc", [](BinStream& s) { s.ReadBytes(4); }},
      {"a huge count", "abc", [](BinStream& s) { s.ReadBytes(std::size_t{1} << 40); }},
      {"skip", "abc", [](BinStream& s) { s.Skip(4); }},
      {"text length", "\x05", [](BinStream& s) { s.ReadText(); }},
      {"text bytes",
       std::string("\x05\x00"
                   "abc",
                   5),
       [](BinStream& s) { s.ReadText(); }},
      {"text zero",
       std::string("\x02\x00"
                   "ab",
                   4),
       [](BinStream& s) { s.ReadText(); }},
      {"text of 65535",
       std::string("\xff\xff"
                   "ab",
                   4),
       [](BinStream& s) { s.ReadText(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The extra byte makes each read start at 1, so a failure that rewinds to 0 is noticed. The
    // text cases must also give back the length they have already read.
    BinStream stream("#" + c.bytes);
    stream.ReadU8();
    EXPECT_THROW(c.read(stream), StreamError);
    EXPECT_EQ(stream.Position(), 1u);
  }
  BinStream small("ab");
  // The end itself, 2, is a valid position; one past it is not.
  EXPECT_THROW(small.Seek(3), StreamError);
  small.Seek(2);
  EXPECT_TRUE(small.AtEnd());
}

TEST(BinStream, WritesAtThePositionSoACountCanBeFilledInLater) {
  BinStream out;
  out.WriteU16(0);  // room for the count
  for (const char* item : {"a", "bc", "def"}) out.WriteText(item);
  std::size_t end = out.Position();
  out.Seek(0);
  // Overwrites the two reserved bytes and inserts nothing: the size stays 2 + 4 + 5 + 6 = 17.
  out.WriteU16(3);
  EXPECT_EQ(out.Size(), end);

  BinStream in(out.Bytes());
  ASSERT_EQ(in.ReadU16(), 3);
  EXPECT_EQ(in.ReadText(), "a");
  EXPECT_EQ(in.ReadText(), "bc");
  EXPECT_EQ(in.ReadText(), "def");
}

TEST(BinStream, FilesAreReplacedWholeOrNotAtAll) {
  test::TempDir tmp;
  fs::path file = tmp.path() / "chars.dat";
  BinStream out;
  out.WriteText("secret");
  out.SaveToFile(file, /*ownerOnly=*/true);
  EXPECT_EQ(BinStream::FromFile(file).ReadText(), "secret");
  // The mask leaves just the read, write and execute bits to compare; the group and others must
  // have none.
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  // A target that cannot be replaced (a folder here) leaves everything as it
  // was, with no temporary file behind.
  fs::create_directory(tmp.path() / "busy");
  tmp.write("busy/inside", "keep");
  EXPECT_THROW(out.SaveToFile(tmp.path() / "busy"), StreamError);
  EXPECT_EQ(test::ReadFileBytes(tmp.path() / "busy/inside"), "keep");
  // The folder must not be created on the way; the list of names below would show it.
  EXPECT_THROW(out.SaveToFile(tmp.path() / "missing/x.dat"), StreamError);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(tmp.path()))
    names.push_back(entry.path().filename().string());
  // A directory iterator gives no fixed order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"busy", "chars.dat"}));

  EXPECT_THROW(BinStream::FromFile(tmp.path() / "none.dat"), StreamError);
  EXPECT_THROW(BinStream::FromFile(tmp.path() / "busy"), StreamError);
}

}  // namespace
}  // namespace tessel
