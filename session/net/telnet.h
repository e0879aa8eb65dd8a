#pragma once

// The telnet commands a game server sends inside its output: option
// negotiation (DO, DONT, WILL, WONT) and subnegotiation (SB ... IAC SE). The
// receive path finds them with ParseTelnetCommand and answers the few options
// the session supports: echo, terminal type and window size.

#include <cstddef>
#include <string>
#include <string_view>

namespace tessel {

namespace telnet {
inline constexpr unsigned char kIac = 255;
inline constexpr unsigned char kDont = 254;
inline constexpr unsigned char kDo = 253;
inline constexpr unsigned char kWont = 252;
inline constexpr unsigned char kWill = 251;
inline constexpr unsigned char kSb = 250;
inline constexpr unsigned char kSe = 240;

inline constexpr unsigned char kEcho = 1;
inline constexpr unsigned char kTerminalType = 24;
inline constexpr unsigned char kNaws = 31;
inline constexpr unsigned char kIs = 0;
}  // namespace telnet

struct TelnetCommand {
  enum Kind {
    kIncomplete,  // the data ends before the command does
    kDo,
    kDont,
    kWill,
    kWont,
    kSubnegotiation,
    kOther,  // any other command byte, IAC IAC included
  };
  Kind kind = kIncomplete;
  unsigned char option = 0;
  // Bytes the command takes from its IAC on (for kIncomplete: all that is left).
  std::size_t length = 0;
  // A subnegotiation's parameter: the bytes between the option and IAC SE.
  std::string_view parameter;
  // A subnegotiation without even an option byte: nothing to act on.
  bool empty = false;
};

// Reads the command that starts with the IAC at data[pos].
TelnetCommand ParseTelnetCommand(std::string_view data, std::size_t pos);

// IAC verb option.
std::string TelnetReply(unsigned char verb, unsigned char option);

// The answer to a terminal-type request: IAC SB TERMINAL-TYPE IS "vt100" IAC SE.
std::string TerminalTypeReply();

}  // namespace tessel
