/*
 * Converts integers, doubles and texts to little-endian bytes and back over one string in memory,
 * with a single position shared by reads and writes. The fixed-width calls go through ReadLittle
 * and WriteLittle, and each read checks its length with Need before it touches the buffer. The
 * position never passes the end of the buffer, so Remaining, an unsigned subtraction, cannot wrap.
 */
#include "core/bin_stream.h"

#include <algorithm>
#include <bit>

#include "core/file_io.h"

namespace tessel {

BinStream BinStream::FromFile(const std::filesystem::path& file) {
  std::optional<std::string> bytes = ReadWholeFile(file);
  if (!bytes) throw StreamError("cannot read " + file.string());
  return BinStream(std::move(*bytes));
}

void BinStream::SaveToFile(const std::filesystem::path& file, bool ownerOnly) const {
  std::string error;
  if (!WriteFileAtomic(file, bytes_, ownerOnly, &error)) throw StreamError(error);
}

void BinStream::Need(std::size_t count) const {
  if (count > Remaining()) {
    throw StreamError("unexpected end of data at byte " + std::to_string(position_) + ": " +
                      std::to_string(count) + " needed, " + std::to_string(Remaining()) + " left");
  }
}

void BinStream::Seek(std::size_t position) {
  if (position > bytes_.size()) {
    throw StreamError("seek to byte " + std::to_string(position) + " past the end (" +
                      std::to_string(bytes_.size()) + ")");
  }
  position_ = position;
}

void BinStream::Skip(std::size_t count) {
  Need(count);
  position_ += count;
}

std::uint64_t BinStream::ReadLittle(std::size_t width) {
  Need(width);
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < width; ++i) {
    // Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended over the
    // higher bytes. The bytes 34 12 give 0x34 | (0x12 << 8) = 0x1234.
    value |= std::uint64_t{static_cast<unsigned char>(bytes_[position_ + i])} << (8 * i);
  }
  position_ += width;
  return value;
}

void BinStream::WriteLittle(std::uint64_t value, std::size_t width) {
  // The array bounds the width at 8; the callers pass 1, 2, 4 or 8.
  char raw[8];
  for (std::size_t i = 0; i < width; ++i) raw[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  WriteBytes(std::string_view(raw, width));
}

std::uint8_t BinStream::ReadU8() {
  return static_cast<std::uint8_t>(ReadLittle(1));
}
std::uint16_t BinStream::ReadU16() {
  return static_cast<std::uint16_t>(ReadLittle(2));
}
std::int16_t BinStream::ReadI16() {
  return static_cast<std::int16_t>(ReadLittle(2));
}
std::uint32_t BinStream::ReadU32() {
  return static_cast<std::uint32_t>(ReadLittle(4));
}
std::int32_t BinStream::ReadI32() {
  return static_cast<std::int32_t>(ReadLittle(4));
}
double BinStream::ReadF64() {
  return std::bit_cast<double>(ReadLittle(8));
}

std::string BinStream::ReadBytes(std::size_t count) {
  Need(count);
  std::string result = bytes_.substr(position_, count);
  position_ += count;
  return result;
}

std::string BinStream::ReadText() {
  std::size_t start = position_;
  std::size_t length = ReadU16();
  if (length == 0) return std::string();
  try {
    Need(length + 1);
  } catch (const StreamError&) {
    // ReadU16 has already moved past the length field, so the position is put back to let a failed
    // read leave the stream as it found it.
    position_ = start;
    throw;
  }
  std::string text = bytes_.substr(position_, length);
  position_ += length + 1;
  return text;
}

void BinStream::WriteU8(std::uint8_t value) {
  WriteLittle(value, 1);
}
void BinStream::WriteU16(std::uint16_t value) {
  WriteLittle(value, 2);
}
void BinStream::WriteI16(std::int16_t value) {
  WriteLittle(static_cast<std::uint16_t>(value), 2);
}
void BinStream::WriteU32(std::uint32_t value) {
  WriteLittle(value, 4);
}
void BinStream::WriteI32(std::int32_t value) {
  WriteLittle(static_cast<std::uint32_t>(value), 4);
}
void BinStream::WriteF64(double value) {
  WriteLittle(std::bit_cast<std::uint64_t>(value), 8);
}

void BinStream::WriteBytes(std::string_view bytes) {
  std::size_t overlap = std::min(bytes.size(), Remaining());
  // Replaces only the bytes that exist and lets the rest extend the buffer. With 10 bytes and the
  // position at 8, writing 4 gives an overlap of 2, a size of 12 and a position of 12.
  bytes_.replace(position_, overlap, bytes);
  position_ += bytes.size();
}

void BinStream::WriteText(std::string_view text) {
  // Checked before the length is written, so a refused text leaves the buffer and the position
  // unchanged.
  if (text.size() > 0xFFFF) {
    throw StreamError("text of " + std::to_string(text.size()) +
                      " bytes is too long for its length field");
  }
  WriteU16(static_cast<std::uint16_t>(text.size()));
  if (text.empty()) return;
  WriteBytes(text);
  WriteU8(0);
}

}  // namespace tessel
