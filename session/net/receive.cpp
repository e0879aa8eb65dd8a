#include "session/net/receive.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "core/strings.h"
#include "core/sys_vars.h"
#include "platform/timer.h"
#include "session/mud_form.h"
#include "session/net/telnet.h"
#include "session/session_log.h"

namespace tessel {

namespace {

constexpr char kSoundTag[] = "!!SOUND(";
constexpr char kMusicTag[] = "!!MUSIC(";
constexpr int kTagLength = 8;

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kEsc = 27;
constexpr char kVt = 11;

// The bytes that end a run of plain text: those the loop below handles one
// at a time. Server text adds the telnet command byte, and with sound tags
// looked for, the tag's first character.
constexpr StopTable MakeStops(bool server, bool msp) {
  StopTable stops;
  for (char c : {char(0), kVt, kCr, kLf, kEsc}) stops.Add(c);
  if (server) stops.Add(static_cast<char>(telnet::kIac));
  if (msp) stops.Add('!');
  return stops;
}
constexpr StopTable kLocalStops = MakeStops(false, false);
constexpr StopTable kServerStops = MakeStops(true, false);
constexpr StopTable kSoundStops = MakeStops(true, true);

}  // namespace

// One call of ProcessIncoming: the data it works on, where it is, and the
// line it assembles. The line lives here and not in the session, because a
// trigger fired by a line may show text of its own, which comes through
// here again before the outer call has finished.
struct ReceivePath::Work {
  Work(std::string& d, bool bufferMode, bool serverText, std::size_t start)
      : data(d), buffer(bufferMode), server(serverText), pos(start) {}
  std::string& data;
  const bool buffer;
  const bool server;
  std::size_t pos;
  std::string line;
  // Visible characters added since the call began (buffer mode: this line).
  std::size_t visible = 0;
  bool stop = false;
};

ReceivePath::ReceivePath(TMUDForm& session) : session_(session) {
  recv_.reserve(kReceiveBufferSize);
}

void ReceivePath::ResetForConnect() {
  TtypeIndex = 0;
  recv_.clear();
  read_ = 0;
  waitingForMore_ = false;
  sbSkipping_ = false;
  sbSkipIac_ = false;
  ResetMsp();
  mspOnlyLine_ = false;
}

void ReceivePath::ResetMsp() {
  mspMatched_ = 0;
  mspKind_ = 0;
  mspArgs_.clear();
  mspRaw_.clear();
  mspInArgs_ = false;
}

void ReceivePath::Compact() {
  if (processing_ || read_ == 0) return;
  recv_.erase(0, read_);
  read_ = 0;
}

void ReceivePath::AppendReceived(std::string_view bytes) {
  Compact();
  recv_.append(bytes);
  waitingForMore_ = false;
}

bool ReceivePath::ReadSocket() {
  Connection* connection = session_.GetConnection();
  if (!connection) return false;
  Compact();
  // The buffer keeps its fixed size: what does not fit stays in the socket
  // until processing has made room.
  const std::size_t used = recv_.size() - (processing_ ? 0 : read_);
  if (used >= kReceiveBufferSize - 1) return false;
  const std::size_t room = kReceiveBufferSize - 1 - used;
  const std::size_t old = recv_.size();
  recv_.resize(old + room);
  int got = connection->Recv(recv_.data() + old, static_cast<int>(room));
  recv_.resize(old + static_cast<std::size_t>(std::max(got, 0)));
  if (got <= 0) return false;
  BytesReceived += static_cast<std::uint64_t>(got);
  session_.Log().WriteRaw(std::string_view(recv_.data() + old, static_cast<std::size_t>(got)));
  waitingForMore_ = false;
  return true;
}

void ReceivePath::MUDSockRead() {
  if (ReadSocket()) session_.Post(SessionMsg::ProcessLine);
}

void ReceivePath::ProcessLineMessage() {
  // A nested event loop (a trigger's command letting events run) may deliver
  // this while a line is being processed; the outer call posts again.
  if (processing_) return;
  // Lines one at a time, as long as the slice lasts: then the event loop has
  // its turn (typing, painting, timers) and the next slice is posted. What
  // the socket holds is read as the buffer empties.
  const auto alive = session_.AliveToken();
  const auto until = std::chrono::steady_clock::now() + kSlice;
  for (;;) {
    if (!HasWork() && !ReadSocket()) break;
    if (!HasWork()) break;  // the start of a telnet command: wait for more
    ProcessIncoming(nullptr, 0, true);
    if (alive.expired()) return;
    if (std::chrono::steady_clock::now() >= until) break;
  }
  if (HasWork()) {
    session_.Post(SessionMsg::ProcessLine);
  } else if (Connection* c = session_.GetConnection(); c && c->BytesAvailable() > 0) {
    // The socket reports bytes once; those left behind by a full buffer are
    // fetched now that there is room.
    MUDSockRead();
  }
}

void ReceivePath::SendReply(std::string_view bytes) {
  // Through the output buffer, so a reply never overtakes bytes still waiting.
  session_.SendRaw(bytes);
}

void ReceivePath::WriteLine(Work& w) {
  TermModel& term = session_.UserOut();
  if (w.buffer) {
    read_ = w.pos;
    term.RestoreParserState(savedParser_);
  }
  if (!(w.server && mspOnlyLine_)) AddTermLine(w.line, w.server);
  if (w.buffer) savedParser_ = session_.UserOut().SaveParserState();
  w.line.clear();
  mspOnlyLine_ = false;
  if (w.buffer) w.visible = 0;
}

void ReceivePath::CompleteLine(Work& w, bool stopAfter) {
  WriteLine(w);
  if (w.buffer && stopAfter) w.stop = true;
}

void ReceivePath::HandleTelnet(Work& w) {
  using namespace telnet;
  mspOnlyLine_ = false;
  TelnetCommand cmd = ParseTelnetCommand(w.data, w.pos);
  if (cmd.kind == TelnetCommand::kIncomplete) {
    // TCP may split a command anywhere; in the receive buffer the rest is
    // awaited unless the piece is too long to be a command we answer.
    if (w.buffer && cmd.length <= kTelnetHoldMax) {
      waitingForMore_ = true;
      w.stop = true;
      return;
    }
    if (w.buffer && static_cast<unsigned char>(w.data[w.pos + 1]) == kSb) {
      // Longer than anything we act on, and longer than the buffer may be:
      // the whole of it is skipped, up to its IAC SE in whatever later read
      // that comes.
      sbSkipping_ = true;
      sbSkipIac_ = false;
      w.pos += 2;
      return;
    }
    w.pos += cmd.length;
    return;
  }
  PrefData& prefs = session_.Prefs();
  auto act = [&](unsigned char option, bool subnegotiation) {
    if (option == kNaws) {
      session_.UserOut().SetNawsOn(true);
      session_.UserOut().SendWindowSize();
    } else if (option == kTerminalType && subnegotiation && TtypeIndex == 0) {
      SendReply(TerminalTypeReply());
      ++TtypeIndex;
    }
  };
  switch (cmd.kind) {
    case TelnetCommand::kDo: {
      const unsigned char x = cmd.option;
      const bool acceptable = prefs.TelnetOptions &&
                              (x == kEcho || x == kNaws || (x == kTerminalType && TtypeIndex == 0));
      w.pos += cmd.length;
      if (acceptable) {
        SendReply(TelnetReply(kWill, x));
        act(x, false);
      } else {
        SendReply(TelnetReply(kWont, x));
      }
      return;
    }
    case TelnetCommand::kDont:
      w.pos += cmd.length;
      SendReply(TelnetReply(kWont, cmd.option));
      return;
    case TelnetCommand::kSubnegotiation:
      w.pos += cmd.length;
      if (!cmd.empty) act(cmd.option, true);
      return;
    case TelnetCommand::kWill:
    case TelnetCommand::kWont:
      // Not answered; but while the game echoes, what the user types is
      // likely a password, which the send path keeps out of echo and log.
      if (cmd.option == kEcho) session_.ServerEcho = cmd.kind == TelnetCommand::kWill;
      w.pos += cmd.length;
      return;
    default:
      w.pos += cmd.length;
      return;
  }
}

void ReceivePath::SkipSubnegotiation(Work& w) {
  using namespace telnet;
  const std::size_t end = w.data.size();
  std::size_t i = w.pos;
  for (; i < end; ++i) {
    const auto b = static_cast<unsigned char>(w.data[i]);
    if (sbSkipIac_) {
      sbSkipIac_ = false;
      if (b == kSe) {
        sbSkipping_ = false;
        ++i;
        break;
      }
    } else if (b == kIac) {
      sbSkipIac_ = true;
    }
  }
  w.pos = i;
}

void ReceivePath::ProcessIncoming(const char* bytes, std::size_t count, bool server) {
  SessionLog& log = session_.Log();
  const bool savedLogThis = log.LogThis;
  {
    const PrefData& prefs = session_.Prefs();
    log.LogThis = log.LogOn && (prefs.LogCommands || server);
  }
  const bool bufferMode = bytes == nullptr;
  std::string local;
  if (!bufferMode) local.assign(bytes, count);
  if (bufferMode) processing_ = true;
  Work w(bufferMode ? recv_ : local, bufferMode, server, bufferMode ? read_ : 0);
  if (server) NewServerText = 1;

  // Adds a byte to the line; a line that fills the line buffer is written
  // out first and goes on after it.
  auto add = [&](char c) {
    if (w.line.size() > kLineBufferSize - 1) WriteLine(w);
    w.line += c;
  };
  bool mspOffOnce = false;
  // A tag begun in an earlier call began on a line already written: what
  // this call shows of it starts this call's line, and what was shown of it
  // there is not shown again should it fail.
  if (server && mspMatched_ > 0) {
    mspLineLength_ = 0;
    mspShownBefore_ = session_.Prefs().MspShow ? mspRaw_.size() : 0;
  }

  while (!w.stop && w.pos < w.data.size()) {
    if (sbSkipping_ && w.buffer) {
      SkipSubnegotiation(w);
      continue;
    }
    const char c = w.data[w.pos];
    const PrefData& prefs = session_.Prefs();

    // Sound-protocol tags.
    const bool msp = server && prefs.MspOn && !mspOffOnce;
    if (!mspOffOnce && (!msp || (mspMatched_ == 0 && !mspInArgs_)) && w.line.size() <= kLineCut) {
      // Most bytes are plain text: they go into the line a run at a time,
      // up to the byte that makes the line too long to keep whole. A byte
      // of any other kind is handled one at a time below.
      const std::size_t limit = std::min(w.data.size(), w.pos + (kLineCut + 1 - w.line.size()));
      const StopTable& stops = msp ? kSoundStops : server ? kServerStops : kLocalStops;
      const std::size_t e = SkipPlain(std::string_view(w.data).substr(0, limit), w.pos, stops);
      if (e > w.pos) {
        if (server) mspOnlyLine_ = false;
        w.line.append(w.data, w.pos, e - w.pos);
        w.visible += e - w.pos;
        w.pos = e;
        if (w.line.size() > kLineCut) CompleteLine(w, true);
        continue;
      }
    }
    mspOffOnce = false;
    if (msp) {
      const bool show = prefs.MspShow;
      bool failed = false;
      if (mspInArgs_) {
        if (c == ')') {
          if (show) add(')');
          if (SoundServices* sound = session_.Services().sound)
            sound->HandleSound(&session_, mspKind_, mspArgs_);
          ResetMsp();
          mspOnlyLine_ = w.visible == 0 && !show;
          ++w.pos;
          continue;
        }
        // A tag ends with its line: one that is still open there was no
        // tag, and the line shows as it came.
        if (c != kCr && c != kLf && mspArgs_.size() < kMspArgsMax) {
          mspArgs_ += c;
          mspRaw_ += c;
          if (show) add(c);
          ++w.pos;
          continue;
        }
        // A tag that never closes would hide all the output after it.
        mspRaw_ += c;
        failed = true;
      } else if (mspMatched_ == 0) {
        if (c == '!') {
          mspRaw_ = "!";
          mspKind_ = 0;
          mspArgs_.clear();
          mspMatched_ = 1;
          mspLineLength_ = w.line.size();
          mspShownBefore_ = 0;
          if (show) add('!');
          ++w.pos;
          continue;
        }
      } else if (mspKind_ == 0) {
        if (mspMatched_ < kTagLength &&
            (c == kSoundTag[mspMatched_] || c == kMusicTag[mspMatched_])) {
          mspRaw_ += c;
          if (show) add(c);
          if (kSoundTag[mspMatched_] != kMusicTag[mspMatched_])
            mspKind_ = c == kSoundTag[mspMatched_] ? 1 : 2;
          ++mspMatched_;
          ++w.pos;
          continue;
        }
        mspRaw_ += c;
        failed = true;
      } else {
        mspRaw_ += c;
        if (show) add(c);
        const char* tag = mspKind_ == 1 ? kSoundTag : kMusicTag;
        if (mspMatched_ >= kTagLength) {
          mspInArgs_ = true;
          mspArgs_ += c;
          ++w.pos;
          continue;
        }
        if (c == tag[mspMatched_]) {
          ++mspMatched_;
          ++w.pos;
          continue;
        }
        failed = true;
      }
      if (failed) {
        // Not a tag after all: its characters are processed again as plain
        // text, the first of them without tag detection, and what was shown
        // of them is taken back.
        w.data.replace(w.pos, 1, mspRaw_.substr(std::min(mspShownBefore_, mspRaw_.size() - 1)));
        if (w.line.size() > mspLineLength_) w.line.resize(mspLineLength_);
        ResetMsp();
        mspOffOnce = true;
        continue;
      }
    }

    if (c == kCr && w.pos + 1 < w.data.size() && w.data[w.pos + 1] == 0) {
      // A carriage return without a line end.
      add(kCr);
      add(0);
      if (server) mspOnlyLine_ = false;
      w.pos += 2;
      continue;
    }
    const char lineEnd = (prefs.CrLfMode == 1 || prefs.CrLfMode == 3) ? kLf : kCr;
    if (c == lineEnd) {
      add(kCr);
      ++w.pos;
      if (server) ++LinesReceived;
      CompleteLine(w, true);
      continue;
    }
    if (c == 0 || c == kVt || c == kCr || c == kLf) {
      ++w.pos;
      continue;
    }
    if (server && static_cast<unsigned char>(c) == telnet::kIac) {
      HandleTelnet(w);
      continue;
    }
    if (c == kEsc) {
      // The session's colour escape carries one byte that may be anything,
      // a CR or LF too; it is not looked at here.
      add(kEsc);
      ++w.pos;
      if (w.pos < w.data.size() && w.data[w.pos] == ']') {
        add(']');
        ++w.pos;
        if (w.pos < w.data.size()) add(w.data[w.pos++]);
      }
      continue;
    }
    if (server) mspOnlyLine_ = false;
    add(c);
    ++w.visible;
    ++w.pos;
    if (w.line.size() > kLineCut) CompleteLine(w, true);
  }

  if (bufferMode) read_ = w.pos;
  if (!w.line.empty()) {
    WriteLine(w);
    session_.UserOut().FlushPromptLine();
  }
  if (bufferMode) {
    processing_ = false;
    if (read_ == recv_.size()) {
      recv_.clear();
      read_ = 0;
    }
  }

  if (server) session_.AfterGameText();
  if (server && !PendingCommand.empty() && !(WaitTimer && WaitTimer->Enabled())) {
    std::string command = std::move(PendingCommand);
    PendingCommand.clear();
    session_.ExecuteCommand(command);
  }
  session_.Log().LogThis = savedLogThis;
}

void ReceivePath::ProcessOwnText(std::string_view bytes) {
  // ProcessIncoming makes such text one line of the same bytes, without the
  // LF: plain runs as they are, each colour escape with its byte, and the
  // line end as CR whichever byte ends a line.
  const std::size_t n = bytes.size();
  if (n >= 2 && n - 1 <= kLineCut && bytes[n - 2] == kCr && bytes[n - 1] == kLf) {
    const std::string_view body = bytes.substr(0, n - 2);
    std::size_t p = SkipPlain(body, 0, kLocalStops);
    while (p + 2 < body.size() && body[p] == kEsc && body[p + 1] == ']')
      p = SkipPlain(body, p + 3, kLocalStops);
    if (p == body.size()) {
      SessionLog& log = session_.Log();
      const bool savedLogThis = log.LogThis;
      log.LogThis = log.LogOn && session_.Prefs().LogCommands;
      AddTermLine(bytes.substr(0, n - 1), false);
      mspOnlyLine_ = false;
      session_.Log().LogThis = savedLogThis;
      return;
    }
  }
  // A null pointer would ask for the receive buffer.
  static const char none = 0;
  ProcessIncoming(n == 0 ? &none : bytes.data(), n, false);
}

void ReceivePath::AddTermLine(std::string_view line, bool /*server*/) {
  ++lineCounter_;
  TermModel& term = session_.UserOut();
  {
    const PrefData& prefs = session_.Prefs();
    // A copy: the triggers of the line may change it, or the settings.
    const bool gag = prefs.GagPassword && !prefs.SysVarValues[kSysPass].empty();
    const std::string password = gag ? prefs.SysVarValues[kSysPass] : std::string();
    const bool ends = !line.empty() && line.back() == '\r';
    // The rest of a line whose start held the password stays hidden too.
    const bool hidden = hideRest_ || (gag && line.find(password) != std::string_view::npos);
    hideRest_ = hidden && !ends;
    if (hidden && pieceShown_) {
      // The start of the line is on screen already: it goes too.
      const int at = term.GetCurrentLine();
      TermPos first, last;
      term.GetLogicalLine(at, first, last, true);
      term.DeleteLine(at, true);
      term.SetCursorPos(0, first.line);
      pieceShown_ = false;
    } else if (!hidden) {
      // A line that came in pieces (TCP splits it anywhere) may hold the
      // password only as a whole: it is looked at again once it is complete.
      const bool continues = pieceShown_;
      // Set before the write: lines shown by the triggers of this one come
      // through here meanwhile and must see it complete.
      pieceShown_ = !ends;
      TermPos at{0, term.GetCurrentLine()};
      TermModel::MarkerGuard follow(term, at);
      term.WriteBuf(line);
      if (gag && continues && ends &&
          term.GetLogicalLineText(at.line, false, true).find(password) != std::string::npos) {
        term.DeleteLine(at.line, true);
      }
    }
  }
  // Painting every line of a long burst would make it slow: the screen is
  // brought up to date every RefreshLines lines.
  const int every = session_.Prefs().RefreshLines;
  if (every <= 0 || lineCounter_ % every != 0) {
    term.SetUpdateScreen(false);
  } else {
    term.SetUpdateScreen(true);
    lineCounter_ = 0;
  }
  term.UpdateScrollPos();
}

}  // namespace tessel
