#pragma once

// The receive path: bytes from the game become lines in the session's
// terminal. The socket's read event only stores the bytes and posts
// SessionMsg::ProcessLine; each of those messages handles lines for a short
// slice of time (kSlice) and posts itself again while bytes remain, so
// typing, painting and timers go on during a long burst of output. Triggers,
// gags and waits still apply line by line. On the way the path answers telnet
// negotiation, takes out sound-protocol tags for the sound player, applies
// the line-end mode, hides lines that hold the character's password and cuts
// overlong lines. Local text (echoed commands, messages) goes through the
// same routine so that it is coloured and broken into lines the same way.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "terminal/term_parser_state.h"

namespace tessel {

class TMUDForm;
class Timer;

class ReceivePath {
 public:
  // Bytes the receive buffer holds; a read takes at most one less than the
  // room left.
  static constexpr std::size_t kReceiveBufferSize = 32000;
  static constexpr std::size_t kLineBufferSize = 32000;
  // A line with more visible bytes than this is shown in pieces.
  static constexpr std::size_t kLineCut = 2048;
  // Argument text of a sound tag; a tag whose arguments would grow past it
  // was no tag and shows as it came.
  static constexpr std::size_t kMspArgsMax = 255;
  // An unfinished telnet command at the end of the data waits for the rest
  // up to this size; a longer subnegotiation is skipped up to its end,
  // however many reads it takes, and nothing of it is shown.
  static constexpr std::size_t kTelnetHoldMax = 512;

  explicit ReceivePath(TMUDForm& session);
  ReceivePath(const ReceivePath&) = delete;
  ReceivePath& operator=(const ReceivePath&) = delete;

  // How long one SessionMsg::ProcessLine goes on processing lines before it
  // lets other events run.
  static constexpr std::chrono::microseconds kSlice{2000};

  // The socket has bytes for us.
  void MUDSockRead();
  // SessionMsg::ProcessLine: lines of the receive buffer, one after the other
  // until the slice has passed or nothing is left to process.
  void ProcessLineMessage();
  // With bytes: exactly those (local text when server is false). Without
  // (nullptr): the receive buffer, up to the first line written.
  void ProcessIncoming(const char* bytes, std::size_t count, bool server);
  // The session's own text, as ProcessIncoming(bytes, count, false) takes
  // it; one line of plain text and colour escapes ending in CR LF, the most
  // common, goes to the terminal without being taken apart and put together
  // again.
  void ProcessOwnText(std::string_view bytes);
  // Writes a completed or cut line into the terminal.
  void AddTermLine(std::string_view line, bool server);

  // A new connection: terminal-type requests are answered again, and bytes
  // and unfinished tags of the old connection are dropped.
  void ResetForConnect();
  // Bytes received and not yet processed.
  std::size_t Unread() const { return recv_.size() - read_; }
  // Unread bytes that can be processed now (not just the start of a telnet
  // command waiting for its end).
  bool HasWork() const { return Unread() > 0 && !waitingForMore_; }
  // Appends bytes as if the socket had delivered them (for tools, tests and
  // benchmarks that have no socket); posts nothing.
  void AppendReceived(std::string_view bytes);

  // Terminal-type replies given on this connection.
  int TtypeIndex = 0;
  // A command that runs after the next text from the game (the wait command).
  std::string PendingCommand;
  // While it runs, the pending command waits.
  const Timer* WaitTimer = nullptr;
  // Raised when text from the game was processed; the trigger loop clears it.
  int NewServerText = 0;
  // Bytes read from the connection, and lines of them completed.
  std::uint64_t BytesReceived = 0;
  std::uint64_t LinesReceived = 0;

 private:
  struct Work;
  // Completes the line (a line end or a cut). False when processing is to
  // stop here (buffer mode).
  void CompleteLine(Work& w, bool stopAfter);
  void WriteLine(Work& w);
  void ResetMsp();
  void HandleTelnet(Work& w);
  void SkipSubnegotiation(Work& w);
  void SendReply(std::string_view bytes);
  void Compact();
  // Reads what fits into the receive buffer; true when bytes arrived.
  bool ReadSocket();

  TMUDForm& session_;
  std::string recv_;
  std::size_t read_ = 0;
  // The end of the buffer is an unfinished telnet command: nothing more to
  // do until the socket brings more.
  bool waitingForMore_ = false;
  // Inside a subnegotiation too long to keep: its bytes are skipped up to
  // IAC SE (sbSkipIac_: the last byte skipped was an IAC).
  bool sbSkipping_ = false;
  bool sbSkipIac_ = false;
  // A line of the receive buffer is being processed.
  bool processing_ = false;
  int lineCounter_ = 0;
  // The last piece written did not end its line.
  bool pieceShown_ = false;
  // The line being received held the password in a piece already hidden.
  bool hideRest_ = false;
  TermParserState savedParser_;

  // The sound-protocol tag being matched.
  int mspMatched_ = 0;
  int mspKind_ = 0;
  std::string mspArgs_;
  std::string mspRaw_;
  bool mspInArgs_ = false;
  bool mspOnlyLine_ = false;
  std::size_t mspLineLength_ = 0;
  // Characters of the tag shown by earlier calls (with MspShow).
  std::size_t mspShownBefore_ = 0;
};

}  // namespace tessel
