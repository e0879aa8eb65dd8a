#pragma once

// The binary stream every file format of the program is read and written
// through: fixed-width little-endian fields over a buffer of bytes held in
// memory.
//
// A file is read into a stream whole, parsed, and only then applied; a file
// is written by filling a stream and saving its bytes in one go. So a damaged
// file never leaves half its content behind, and a failed write never leaves
// half a file.
//
// Errors are exceptions: every read that needs more bytes than remain throws
// StreamError and leaves the position where it was, so a reader can report
// where the data ran short. Writing a text longer than its 16-bit length
// field also throws StreamError. Nothing a file holds can make a read run
// past the buffer or allocate more than the bytes that are there.
//
// Writes go at the position, overwriting and extending the buffer, so a
// writer can leave room for a count and fill it in afterwards with Seek.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/errors.h"

namespace tessel {

class BinStream {
 public:
  // An empty stream, for writing.
  BinStream() = default;
  // A stream over the given bytes, positioned at the start.
  explicit BinStream(std::string bytes) : bytes_(std::move(bytes)) {}

  // The whole file; throws StreamError when it cannot be read.
  static BinStream FromFile(const std::filesystem::path& file);
  // Replaces the file with the stream's bytes atomically (see
  // WriteFileAtomic); throws StreamError when that fails, with the old file
  // left as it was.
  void SaveToFile(const std::filesystem::path& file, bool ownerOnly = false) const;

  const std::string& Bytes() const { return bytes_; }
  std::size_t Size() const { return bytes_.size(); }
  std::size_t Position() const { return position_; }
  std::size_t Remaining() const { return bytes_.size() - position_; }
  bool AtEnd() const { return position_ >= bytes_.size(); }
  // Moves the position; throws StreamError past the end.
  void Seek(std::size_t position);
  // Skips bytes; throws StreamError when fewer remain.
  void Skip(std::size_t count);

  std::uint8_t ReadU8();
  std::uint16_t ReadU16();
  std::int16_t ReadI16();
  std::uint32_t ReadU32();
  std::int32_t ReadI32();
  double ReadF64();
  std::string ReadBytes(std::size_t count);
  // The text form: an unsigned 16-bit length L and, when L > 0, the L bytes
  // and a terminating zero byte. The zero is consumed but not checked; zero
  // bytes among the L bytes are kept as they are.
  std::string ReadText();

  void WriteU8(std::uint8_t value);
  void WriteU16(std::uint16_t value);
  void WriteI16(std::int16_t value);
  void WriteU32(std::uint32_t value);
  void WriteI32(std::int32_t value);
  void WriteF64(double value);
  void WriteBytes(std::string_view bytes);
  // The text form above: "ab" is 02 00 61 62 00, an empty text 00 00.
  void WriteText(std::string_view text);

 private:
  // Throws unless count bytes remain.
  void Need(std::size_t count) const;
  std::uint64_t ReadLittle(std::size_t width);
  void WriteLittle(std::uint64_t value, std::size_t width);

  std::string bytes_;
  std::size_t position_ = 0;
};

// The text form under the names the settings code uses.
inline void WriteStreamPChar(BinStream& stream, std::string_view text) {
  stream.WriteText(text);
}
inline std::string ReadStreamPChar(BinStream& stream) {
  return stream.ReadText();
}

}  // namespace tessel
