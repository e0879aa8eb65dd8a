#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/colors.h"
#include "terminal/term_types.h"

namespace tessel {

// Sets n attribute words to a, eight at a time where the processor can.
inline void FillAttrs(Attr* d, std::size_t n, Attr a) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i eight = _mm_set1_epi16(static_cast<short>(a));
  for (; i + 8 <= n; i += 8) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), eight);
#endif
  const std::uint64_t four = a * 0x0001000100010001ull;
  for (; i + 4 <= n; i += 4) std::memcpy(d + i, &four, sizeof four);
  for (; i < n; ++i) d[i] = a;
}

// The attribute words of a line being edited: a growable array of plain
// words. Unlike a vector it does not zero the words it grows by when they
// are written at once (GrowBy), as every run of text appended is.
class AttrArray {
 public:
  using value_type = Attr;
  using iterator = Attr*;
  using const_iterator = const Attr*;
  using size_type = std::size_t;

  AttrArray() = default;
  AttrArray(const AttrArray& other) { assign(other.begin(), other.end()); }
  AttrArray(AttrArray&& other) noexcept
      : words_(std::move(other.words_)), size_(other.size_), capacity_(other.capacity_) {
    other.size_ = other.capacity_ = 0;
  }
  AttrArray& operator=(const AttrArray& other) {
    if (this != &other) assign(other.begin(), other.end());
    return *this;
  }
  AttrArray& operator=(AttrArray&& other) noexcept {
    words_ = std::move(other.words_);
    size_ = other.size_;
    capacity_ = other.capacity_;
    other.size_ = other.capacity_ = 0;
    return *this;
  }
  // For code that keeps attribute words in a vector.
  operator std::vector<Attr>() const { return std::vector<Attr>(begin(), end()); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::size_t capacity() const { return capacity_; }
  Attr* data() { return words_.get(); }
  const Attr* data() const { return words_.get(); }
  Attr* begin() { return words_.get(); }
  Attr* end() { return words_.get() + size_; }
  const Attr* begin() const { return words_.get(); }
  const Attr* end() const { return words_.get() + size_; }
  Attr& operator[](std::size_t i) { return words_[i]; }
  Attr operator[](std::size_t i) const { return words_[i]; }
  Attr& back() { return words_[size_ - 1]; }
  Attr back() const { return words_[size_ - 1]; }

  void clear() { size_ = 0; }
  void reserve(std::size_t n) {
    if (n > capacity_) Reallocate(std::max({n, 2 * capacity_, std::size_t{16}}));
  }
  // n more words at the end, left for the caller to write.
  Attr* GrowBy(std::size_t n) {
    reserve(size_ + n);
    Attr* at = words_.get() + size_;
    size_ += n;
    return at;
  }
  void push_back(Attr a) { *GrowBy(1) = a; }
  void resize(std::size_t n, Attr fill = 0) {
    if (n > size_) {
      const std::size_t old = size_;
      std::fill_n(GrowBy(n - old), n - old, fill);
    } else {
      size_ = n;
    }
  }
  void assign(const Attr* first, const Attr* last) {
    const auto n = static_cast<std::size_t>(last - first);
    if (n > capacity_) {
      // first may point into this array: the new block is filled before
      // the old one goes.
      AttrArray fresh;
      std::copy(first, last, fresh.GrowBy(n));
      *this = std::move(fresh);
      return;
    }
    std::copy(first, last, words_.get());  // forward copy: safe within the array too
    size_ = n;
  }
  void assign(std::size_t n, Attr a) {
    size_ = 0;
    std::fill_n(GrowBy(n), n, a);
  }
  // Inserts [first, last) (from anywhere, this array included) before pos.
  Attr* insert(const Attr* pos, const Attr* first, const Attr* last) {
    const auto at = static_cast<std::size_t>(pos - begin());
    const auto n = static_cast<std::size_t>(last - first);
    const std::less<const Attr*> before;
    if (n > 0 && !before(first, begin()) && before(first, end())) {
      const std::vector<Attr> copy(first, last);
      return insert(begin() + at, copy.data(), copy.data() + n);
    }
    GrowBy(n);
    Attr* p = words_.get() + at;
    std::copy_backward(p, words_.get() + size_ - n, words_.get() + size_);
    std::copy(first, last, p);
    return p;
  }
  Attr* erase(const Attr* first, const Attr* last) {
    Attr* from = begin() + (first - begin());
    const auto n = static_cast<std::size_t>(last - first);
    std::copy(from + n, end(), from);
    size_ -= n;
    return from;
  }

  friend bool operator==(const AttrArray& a, const AttrArray& b) {
    return a.size_ == b.size_ && std::equal(a.begin(), a.end(), b.begin());
  }

 private:
  void Reallocate(std::size_t capacity) {
    auto words = std::make_unique_for_overwrite<Attr[]>(capacity);
    if (size_ > 0) std::copy(begin(), end(), words.get());
    words_ = std::move(words);
    capacity_ = capacity;
  }

  std::unique_ptr<Attr[]> words_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// The editable form of one line: text bytes and one attribute per byte.
// Operations load a stored line into one, change it and store it back.
struct LineBuffer {
  std::string text;
  AttrArray attrs;  // same length as text

  int Length() const { return static_cast<int>(text.size()); }
  void Clear() {
    text.clear();
    attrs.clear();
  }
  void Resize(int n, char fill, Attr attr) {
    text.resize(static_cast<std::size_t>(n), fill);
    attrs.resize(static_cast<std::size_t>(n), attr);
  }
  void Erase(int from, int count) {
    text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(count));
    attrs.erase(attrs.begin() + from, attrs.begin() + from + count);
  }
  void Insert(int at, std::string_view s, const Attr* a) {
    text.insert(static_cast<std::size_t>(at), s);
    attrs.insert(attrs.begin() + at, a, a + s.size());
  }
  void Append(char c, Attr a) {
    text += c;
    attrs.push_back(a);
  }
  // n bytes, all in one attribute, at the end.
  void AppendRun(const char* p, std::size_t n, Attr a) {
    text.append(p, n);
    FillAttrs(attrs.GrowBy(n), n, a);
  }
};

// One stored line, kept small because a scroll-back holds thousands: a single
// heap block holding a 4-byte header, the attribute words and then the text
// bytes (no terminating zero). An empty line owns no block. A line may have no
// attributes at all; it then reads as the terminal's default colour.
class TermLine {
 public:
  TermLine() = default;
  TermLine(TermLine&&) noexcept = default;
  TermLine& operator=(TermLine&&) noexcept = default;
  TermLine(const TermLine& other) { *this = other; }
  TermLine& operator=(const TermLine& other);

  // attrs may be null (a line without attributes); text is cut at the
  // longest line length.
  static TermLine Make(std::string_view text, const Attr* attrs);
  static TermLine FromBuffer(const LineBuffer& buffer) {
    return Make(buffer.text, buffer.attrs.data());
  }
  // Stores buffer's content, reusing the block when it is large enough.
  void Assign(const LineBuffer& buffer) { Assign(buffer.text, buffer.attrs.data()); }
  void Assign(std::string_view text, const Attr* attrs);

  int Length() const { return block_ ? Header().length & kLengthMask : 0; }
  bool Empty() const { return Length() == 0; }
  bool HasAttrs() const { return block_ && (Header().length & kHasAttrs); }
  std::string_view Text() const {
    return block_ ? std::string_view(TextPtr(), static_cast<std::size_t>(Length()))
                  : std::string_view();
  }
  // The line's heap block, only to be named (to prefetch it), never read.
  const void* Block() const { return block_.get(); }
  // Characters the line's block has room for (0 without one).
  int Capacity() const { return block_ ? Header().capacity : 0; }
  // The attribute words, or null for a line without them.
  const Attr* Attrs() const { return HasAttrs() ? AttrPtr() : nullptr; }
  char At(int i) const { return TextPtr()[i]; }
  Attr AttrAt(int i, Attr defColor) const { return HasAttrs() ? AttrPtr()[i] : defColor; }
  // CR or LF when the line has a line end, else 0.
  char LineEnd() const {
    const int n = Length();
    if (n == 0) return 0;
    const char c = TextPtr()[n - 1];
    return (c == kLineEndCR || c == kLineEndLF) ? c : 0;
  }
  // The length without the line end.
  int TextLength() const { return LineEnd() ? Length() - 1 : Length(); }

  void LoadInto(LineBuffer& buffer, Attr defColor) const;
  // Bytes owned on the heap (the block as requested, without allocator overhead).
  std::size_t BlockBytes() const;

 private:
  struct BlockHeader {
    std::uint16_t length;    // low 15 bits; the top bit says whether attrs follow
    std::uint16_t capacity;  // characters the block has room for
  };
  static constexpr std::uint16_t kHasAttrs = 0x8000;
  static constexpr std::uint16_t kLengthMask = 0x7FFF;

  const BlockHeader& Header() const { return *reinterpret_cast<const BlockHeader*>(block_.get()); }
  BlockHeader& Header() { return *reinterpret_cast<BlockHeader*>(block_.get()); }
  Attr* AttrPtr() const { return reinterpret_cast<Attr*>(block_.get() + sizeof(BlockHeader)); }
  char* TextPtr() const {
    std::size_t attrBytes = HasAttrs() ? Header().capacity * sizeof(Attr) : 0;
    return reinterpret_cast<char*>(block_.get() + sizeof(BlockHeader) + attrBytes);
  }

  std::unique_ptr<std::byte[]> block_;
};

}  // namespace tessel
