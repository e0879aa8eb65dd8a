/*
 * Cuts one telnet command at a time out of received bytes and builds replies as raw byte strings.
 * The parser keeps no state between calls: a command cut off by the end of the data comes back as
 * kIncomplete, to be parsed again from its IAC once more bytes are there. A parameter is a view
 * into the caller's data, so it must be used before that buffer changes.
 */
#include "session/net/telnet.h"

namespace tessel {

using namespace telnet;

TelnetCommand ParseTelnetCommand(std::string_view data, std::size_t pos) {
  TelnetCommand cmd;
  // pos must not lie past the end of data, or this unsigned difference wraps.
  const std::size_t left = data.size() - pos;
  cmd.length = left;
  if (left < 2) return cmd;
  const auto verb = static_cast<unsigned char>(data[pos + 1]);
  switch (verb) {
    case kDo:
    case kDont:
    case kWill:
    case kWont:
      if (left < 3) return cmd;
      cmd.kind = verb == kDo     ? TelnetCommand::kDo
                 : verb == kDont ? TelnetCommand::kDont
                 : verb == kWill ? TelnetCommand::kWill
                                 : TelnetCommand::kWont;
      cmd.option = static_cast<unsigned char>(data[pos + 2]);
      cmd.length = 3;
      return cmd;
    case kSb: {
      if (left < 3) return cmd;
      // IAC SE ends a subnegotiation wherever it stands, also in the place
      // of the option (an empty one); a doubled IAC is a data byte. A bare
      // SE straight after SB closes an empty one too.
      if (static_cast<unsigned char>(data[pos + 2]) == kSe) {
        cmd.kind = TelnetCommand::kSubnegotiation;
        cmd.empty = true;
        cmd.length = 3;
        return cmd;
      }
      for (std::size_t i = pos + 2; i + 1 < data.size(); ++i) {
        if (static_cast<unsigned char>(data[i]) != kIac) continue;
        const auto next = static_cast<unsigned char>(data[i + 1]);
        if (next == kSe) {
          cmd.kind = TelnetCommand::kSubnegotiation;
          cmd.empty = i == pos + 2;
          if (!cmd.empty) {
            cmd.option = static_cast<unsigned char>(data[pos + 2]);
            cmd.parameter = data.substr(pos + 3, i - pos - 3);
          }
          // For IAC SB 24 1 IAC SE at pos 0, i is 4: the parameter is one byte and the length 6.
          cmd.length = i + 2 - pos;
          return cmd;
        }
        // Steps over the pair's second IAC; otherwise IAC IAC SE would end the subnegotiation
        // early.
        if (next == kIac) ++i;
      }
      return cmd;
    }
    default:
      cmd.kind = TelnetCommand::kOther;
      cmd.length = 2;
      return cmd;
  }
}

std::string TelnetReply(unsigned char verb, unsigned char option) {
  return std::string{static_cast<char>(kIac), static_cast<char>(verb), static_cast<char>(option)};
}

std::string TerminalTypeReply() {
  // Built from a byte list because kIs is zero, which would end a C string.
  std::string reply{static_cast<char>(kIac), static_cast<char>(kSb),
                    static_cast<char>(kTerminalType), static_cast<char>(kIs)};
  reply += "vt100";
  reply += static_cast<char>(kIac);
  reply += static_cast<char>(kSe);
  return reply;
}

}  // namespace tessel
