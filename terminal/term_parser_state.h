#pragma once

#include <cstdint>

#include "core/colors.h"

namespace tessel {

// The escape parser's state. It lives in the terminal between writes, so a
// sequence may be split over any number of them; the session saves and
// restores it around its own writes so that local text starts in the ground
// state. Unlike a bare 7-byte record it keeps the attribute being built, so a
// split colour sequence loses nothing.
struct TermParserState {
  enum State : std::uint8_t {
    kGround = 0,
    kAfterNumber = 1,  // a final character is expected
    kAfterEsc = 2,
    kInSequence = 3,  // inside a control sequence, before a parameter
    kAfterQuote = 4,  // the byte after a double quote ends the sequence
    kAfterDle = 5,
    kColourByte = 6,  // ESC ] seen as the last byte; the colour byte is next
  };
  std::uint8_t state = kGround;
  Attr parseAttr = 0;
  std::int32_t number = 0;
  std::int32_t previous = 0;
  std::int16_t count = 0;
  bool isPrivate = false;

  friend bool operator==(const TermParserState&, const TermParserState&) = default;
};

}  // namespace tessel
