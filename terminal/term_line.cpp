#include "terminal/term_line.h"

#include <algorithm>
#include <cstring>

#include "terminal/term_types.h"

namespace tessel {

namespace {
constexpr std::size_t kRoomStep = 32;
}  // namespace

TermLine& TermLine::operator=(const TermLine& other) {
  if (this != &other) {
    if (other.Empty()) {
      block_.reset();
    } else {
      Assign(other.Text(), other.HasAttrs() ? other.AttrPtr() : nullptr);
    }
  }
  return *this;
}

TermLine TermLine::Make(std::string_view text, const Attr* attrs) {
  TermLine line;
  line.Assign(text, attrs);
  return line;
}

void TermLine::Assign(std::string_view text, const Attr* attrs) {
  std::size_t n = std::min<std::size_t>(text.size(), kMaxLineLength);
  if (n == 0) {
    block_.reset();
    return;
  }
  bool withAttrs = attrs != nullptr;
  // Reuse the block when it has room and the same layout, and is not far
  // too big for the line; otherwise make a new one, with room rounded up so
  // that the lines that reuse it later (a full scroll-back passes each
  // block on to the next line) seldom need another.
  if (!block_ || HasAttrs() != withAttrs || Header().capacity < n ||
      Header().capacity > 2 * n + 256) {
    const std::size_t room =
        std::min<std::size_t>((n + kRoomStep - 1) / kRoomStep * kRoomStep, kMaxLineLength);
    std::size_t bytes = sizeof(BlockHeader) + room * (withAttrs ? sizeof(Attr) + 1 : 1);
    block_ = std::make_unique_for_overwrite<std::byte[]>(bytes);
    Header().capacity = static_cast<std::uint16_t>(room);
  }
  Header().length = static_cast<std::uint16_t>(n | (withAttrs ? kHasAttrs : 0));
  if (withAttrs) std::memcpy(AttrPtr(), attrs, n * sizeof(Attr));
  std::memcpy(TextPtr(), text.data(), n);
}

void TermLine::LoadInto(LineBuffer& buffer, Attr defColor) const {
  buffer.text.assign(Text());
  if (HasAttrs()) {
    buffer.attrs.assign(AttrPtr(), AttrPtr() + Length());
  } else {
    buffer.attrs.assign(static_cast<std::size_t>(Length()), defColor);
  }
}

std::size_t TermLine::BlockBytes() const {
  if (!block_) return 0;
  return sizeof(BlockHeader) + Header().capacity * (HasAttrs() ? sizeof(Attr) + 1 : 1);
}

}  // namespace tessel
