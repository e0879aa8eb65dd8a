#pragma once

#include <cstddef>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessel {

// The end of the run of bytes from 32 up that starts at j: the index of the
// first control byte at or after j, or n. Received text is mostly such
// runs, so they are scanned sixteen bytes at a time where the processor can.
inline std::size_t EndOfPrintable(const unsigned char* p, std::size_t j, std::size_t n) {
#if defined(__SSE2__)
  const __m128i space = _mm_set1_epi8(32);
  while (j + 16 <= n) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + j));
    // max(v, 32) == v exactly where the byte is 32 or more (unsigned).
    const unsigned printable =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(v, space), v)));
    if (printable != 0xFFFF) return j + static_cast<std::size_t>(__builtin_ctz(~printable));
    j += 16;
  }
#endif
  while (j < n && p[j] >= 32) ++j;
  return j;
}

}  // namespace tessel
