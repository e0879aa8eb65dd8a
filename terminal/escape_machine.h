#pragma once

#include <cstddef>
#include <cstdint>

#include "terminal/byte_scan.h"
#include "terminal/sgr.h"
#include "terminal/term_parser_state.h"

namespace tessel {

// The byte dispatcher and escape machine of the terminal's output interpreter.
// It turns bytes into calls on a sink (the terminal's write call), keeping the
// parser state in a TermParserState that outlives the call, so a sequence may
// be split anywhere. While a sequence is open every byte belongs to it, CR and
// LF included; that is what makes a split write behave like a whole one.
//
// The sink provides:
//   bool Ansi(), Vt100(), Emulate(), MrTerm()   the terminal's switches
//   Attr TextAttr(), DefColor(); void SetTextAttr(Attr)
//   void PutRun(const unsigned char* p, std::size_t n)  bytes shown as they are, in TextAttr
//   void PutCode(unsigned char c)      a byte shown as "<" decimal ">" (Emulate off)
//   void LineEnd(unsigned char c)      CR or LF
//   void ColumnZero()                  CR followed by NUL: back to column 0, no line end
//   void Bell(), Backspace(), Tab(), FormFeed()
//   void EscapeFinal(unsigned char c)  the byte after ESC (only called with Vt100 on)
//   void SequenceFinal(unsigned char c, TermParserState params)  any final but m
// Sink calls may write into the same terminal again (a new-line handler echoing,
// a final that clears the screen); the machine therefore keeps nothing in
// locals across them and always leaves the state final before it calls.

// Two steps of the DLE positioning code beyond the shared states: the second
// coordinate is next, and the final character after both coordinates is next.
inline constexpr std::uint8_t kParseDleSecond = 7;
inline constexpr std::uint8_t kParseDleFinal = 8;

// Numbers wrap at 16 bits, as the parameters always have; every use clamps
// them again to what it can take.
inline constexpr std::int32_t kParseNumberMask = 0xFFFF;

namespace escape_detail {

inline bool IsDigit(unsigned char b) {
  return b >= '0' && b <= '9';
}

inline void StartSequence(TermParserState& ps, bool isPrivate, Attr textAttr) {
  ps.isPrivate = isPrivate;
  ps.number = 0;
  ps.previous = 0;
  ps.count = 0;
  ps.parseAttr = textAttr;
  ps.state = TermParserState::kInSequence;
}

// A byte after the parameters: the separator, the double quote, or the final.
template <class Sink>
void AfterParameters(TermParserState& ps, unsigned char b, Sink& sink) {
  if (b == ';') {
    ps.previous = ps.number;
    if (ps.count < INT16_MAX) ++ps.count;
    ps.state = TermParserState::kInSequence;
    return;
  }
  if (b == '"') {
    ps.state = TermParserState::kAfterQuote;
    return;
  }
  ps.state = TermParserState::kGround;
  if (b == 'm') {
    if (sink.Ansi()) sink.SetTextAttr(ps.parseAttr);
    return;
  }
  sink.SequenceFinal(b, ps);
}

inline void AddDigit(TermParserState& ps, unsigned char b) {
  ps.number = (ps.number * 10 + (b - '0')) & kParseNumberMask;
}

// One byte while the state is not ground.
template <class Sink>
void EscapeByte(TermParserState& ps, unsigned char b, Sink& sink) {
  switch (ps.state) {
    case TermParserState::kAfterEsc:
      ps.state = TermParserState::kGround;
      if (b == '[') {
        StartSequence(ps, false, sink.TextAttr());
      } else if (b == '?') {
        StartSequence(ps, true, sink.TextAttr());
      } else if (b == ']') {
        ps.state = TermParserState::kColourByte;
      } else if (sink.Vt100()) {
        sink.EscapeFinal(b);
      }
      return;
    case TermParserState::kColourByte:
      // The colour byte is the attribute plus one; computed in bytes, so 0
      // gives 255 and never sets the bits above the attribute word's own.
      ps.state = TermParserState::kGround;
      sink.SetTextAttr(static_cast<Attr>(static_cast<std::uint8_t>(b - 1)));
      return;
    case TermParserState::kInSequence:
      if (b == '?') {
        ps.isPrivate = true;
        return;
      }
      if (IsDigit(b)) {
        ps.number = b - '0';
        ps.state = TermParserState::kAfterNumber;
        return;
      }
      if (b == 'm') ps.parseAttr = sink.DefColor();
      AfterParameters(ps, b, sink);
      return;
    case TermParserState::kAfterNumber:
      if (IsDigit(b)) {
        AddDigit(ps, b);
        return;
      }
      // Every number is applied as a colour parameter when it ends; only the
      // final m makes the result the text attribute.
      ps.parseAttr = ApplySgr(ps.parseAttr, static_cast<unsigned>(ps.number), sink.DefColor());
      AfterParameters(ps, b, sink);
      return;
    case TermParserState::kAfterQuote:
      ps.state = TermParserState::kGround;
      return;
    case TermParserState::kAfterDle:
      ps.number = 0;
      ps.previous = 0;
      ps.count = 0;
      ps.isPrivate = false;
      ps.parseAttr = sink.TextAttr();
      if (b >= 32 && b <= 64) {
        ps.previous = b - 32;
        ps.count = 1;
        ps.state = kParseDleSecond;
        return;
      }
      break;
    case kParseDleSecond:
      if (b >= 32 && b <= 64) {
        ps.number = b - 32;
        ps.state = kParseDleFinal;
        return;
      }
      break;
    case kParseDleFinal:
      break;
    default:
      // A state no write leaves behind (a restored record of another kind).
      ps.state = TermParserState::kGround;
      return;
  }
  // After the DLE coordinates: a final character with the parameters read.
  if (IsDigit(b)) {
    AddDigit(ps, b);
    ps.state = TermParserState::kAfterNumber;
    return;
  }
  AfterParameters(ps, b, sink);
}

}  // namespace escape_detail

template <class Sink>
void InterpretBytes(TermParserState& ps, const void* data, std::size_t n, Sink& sink) {
  const auto* p = static_cast<const unsigned char*>(data);
  std::size_t i = 0;
  while (i < n) {
    if (ps.state != TermParserState::kGround) {
      escape_detail::EscapeByte(ps, p[i++], sink);
      continue;
    }
    unsigned char c = p[i];
    if (c >= 32) {
      std::size_t j = i + 1;
      if (sink.Emulate()) {
        j = EndOfPrintable(p, j, n);
        sink.PutRun(p + i, j - i);
        i = j;
        continue;
      }
      if (c <= 126) {
        while (j < n && p[j] >= 32 && p[j] <= 126) ++j;
        sink.PutRun(p + i, j - i);
        i = j;
        continue;
      }
    }
    ++i;
    if (c == '\r' && i < n && p[i] == 0) {
      ++i;
      sink.ColumnZero();
      continue;
    }
    if (c == '\r' || c == '\n') {
      sink.LineEnd(c);
      continue;
    }
    if (!sink.Emulate()) {
      sink.PutCode(c);
      continue;
    }
    switch (c) {
      case 27:
        ps.state = TermParserState::kAfterEsc;
        break;
      case 7:
        sink.Bell();
        break;
      case 8:
        sink.Backspace();
        break;
      case 0:
        break;
      case 9:
        sink.Tab();
        break;
      case 12:
        if (sink.Vt100()) {
          sink.FormFeed();
        } else {
          sink.PutRun(p + i - 1, 1);
        }
        break;
      case 15:
        if (sink.MrTerm()) {
          // Continues a sequence without clearing its parameters.
          ps.parseAttr = sink.TextAttr();
          ps.state = TermParserState::kInSequence;
        } else {
          sink.PutRun(p + i - 1, 1);
        }
        break;
      case 16:
        if (sink.MrTerm()) {
          ps.state = TermParserState::kAfterDle;
        } else {
          sink.PutRun(p + i - 1, 1);
        }
        break;
      default:
        sink.PutRun(p + i - 1, 1);
        break;
    }
  }
}

}  // namespace tessel
