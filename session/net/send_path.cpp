// The send path: a finished command text of a session to the game, and the
// session's own message lines into its window.

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>

#include "core/file_names.h"
#include "core/strings.h"
#include "platform/messages.h"
#include "session/language/pipeline.h"
#include "session/mud_form.h"
#include "session/net/receive.h"
#include "session/session_log.h"
#include "session/trigger_loop.h"
#include "session/walk/paths.h"

namespace tessel {

namespace {

// What the connection has not taken may grow to this much; past it the
// game has stopped reading and the connection is given up.
constexpr std::size_t kOutputBufferCap = 1 << 20;

// Byte 255 starts a telnet command; in command text it is data, which
// telnet writes twice. Appends the text so written to out.
void AppendDoubledIac(std::string& out, std::string_view text) {
  constexpr char kIac = static_cast<char>(0xFF);
  for (std::size_t at = text.find(kIac); at != std::string_view::npos; at = text.find(kIac)) {
    out.append(text.data(), at + 1);
    out += kIac;
    text.remove_prefix(at + 1);
  }
  out.append(text);
}

// Whether "|text|" occurs in "|list|", letters compared without case: the
// text is one of the list's "|"-separated entries, or (holding "|" itself)
// a run of them.
bool InBarList(std::string_view list, std::string_view text) {
  const std::size_t hayLength = list.size() + 2;
  const std::size_t needleLength = text.size() + 2;
  if (needleLength > hayLength) return false;
  auto hay = [&](std::size_t i) {
    return i == 0 || i == hayLength - 1 ? '|' : LowerChar(list[i - 1]);
  };
  auto needle = [&](std::size_t i) {
    return i == 0 || i == needleLength - 1 ? '|' : LowerChar(text[i - 1]);
  };
  for (std::size_t i = 0; i + needleLength <= hayLength; ++i) {
    if (hay(i) != '|') continue;
    std::size_t k = 1;
    while (k < needleLength && hay(i + k) == needle(k)) ++k;
    if (k == needleLength) return true;
  }
  return false;
}

// An attribute byte plus one, as the colour escape carries it. The escape
// holds one byte, so the attribute is kept below 255 (0 would end the
// text) and only its colour byte travels.
char AttrByte(unsigned attr) {
  unsigned low = attr & 0xFF;
  return static_cast<char>(std::min(low, 254u) + 1);
}

// The file's lines (CR LF, LF or CR ends); a line longer than the reader's
// buffer comes as several pieces.
std::vector<std::string> TextLines(const std::string& bytes) {
  constexpr std::size_t kLineMax = 16000;
  std::vector<std::string> lines;
  std::string line;
  auto flush = [&] {
    lines.push_back(std::move(line));
    line.clear();
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      flush();
      continue;
    }
    line += c;
    if (line.size() == kLineMax) flush();
  }
  if (!line.empty()) flush();
  return lines;
}

}  // namespace

void TMUDForm::SendCommand(const std::string& text) {
  if (CollectMode) {
    if (!CollectedText.empty()) CollectedText += '|';
    CollectedText += text;
    return;
  }
  PrefData& prefs = Prefs();
  std::string_view t = text;
  int direction = 10;
  const bool send = t.empty() || CheckDirection(t, direction);
  if (!t.empty() && Prefs().MapperOn && send && mapWindow_) mapWindow_->MapMoveCommand(10, text);

  const bool heldBefore = TriggersHeld;
  if (send) {
    if (static_cast<int>(t.size()) > prefs.SpamLength && t == LastSent)
      ++SpamRepeat;
    else
      SpamRepeat = 0;
    if (prefs.SpamCount != 0 && SpamRepeat >= prefs.SpamCount) {
      EchoText("spam protect: " + prefs.SpamCommand, prefs.InfoColor);
      SendLine(Prefs().SpamCommand, true);
      SpamRepeat = 0;
    }
    LastSent.assign(t);

    if (!TriggersHeld) TriggersHeld = IsConnected();
    // While the game echoes, what the user types may be a password.
    const bool echo = EchoAllowed && Prefs().EchoCommands && !(ServerEcho && TypedInput);
    const char quote = Prefs().QuoteChar;
    if (!t.empty() && NoLineEnd && t.back() == quote) {
      t.remove_suffix(1);
      if (echo) {
        Attr attr = userOut_.TextAttr();
        userOut_.SetTextAttr(Prefs().EchoColor);
        ProcessIncoming(t, false);
        userOut_.SetTextAttr(attr);
      }
      SendLine(t, false);
    } else {
      if (echo) EchoPChar(text, Prefs().EchoColor);
      SendLine(t, true);
    }
    if (Prefs().MapperOn) Triggers().NoteCommandSent();
    if (Prefs().MapperOn && direction != 10 && mapWindow_) mapWindow_->MapCommandSent();
  }
  NoLineEnd = false;
  TriggersHeld = heldBefore;
  EchoAllowed = true;
}

bool TMUDForm::CheckDirection(std::string_view text, int& direction) {
  direction = 10;
  const PrefData& prefs = Prefs();
  for (int i = 0; i < prefs.Directions.Count(); ++i) {
    if (!InBarList(prefs.DirCommands.Get(i), text)) continue;
    DirectionInfo info = prefs.GetDirection(i);
    if (MarkMode) AppendStep(PathBehind, info.letter);
    direction = info.mapDirection;
    // The move itself carries no text: a text is what a teleport is known by,
    // and the send routine offers every command as one.
    if (prefs.MapperOn && direction != 10 && mapWindow_)
      return mapWindow_->MapMoveCommand(direction, std::string());
    return true;
  }
  return true;
}

bool TMUDForm::IsConnected() const {
  return connection_ && connection_->Connected();
}

void TMUDForm::SendRaw(std::string_view bytes) {
  if (bytes.empty() || !IsConnected()) return;
  if (!outBuffer_.empty()) {
    // Earlier bytes still wait: these go after them, never before.
    outBuffer_.append(bytes);
  } else {
    SendOut(std::string(bytes));
  }
  CheckOutputBuffer();
}

void TMUDForm::SendLine(std::string_view text, bool lineEnd) {
  if (!IsConnected() || (text.empty() && !lineEnd)) return;
  if (!outBuffer_.empty()) {
    AppendDoubledIac(outBuffer_, text);
    if (lineEnd) outBuffer_ += "\r\n";
  } else {
    // The text and its line end go out together, built where the last line
    // was: a command sent costs no allocation once that has grown.
    std::string line = std::move(sendLine_);
    line.clear();
    AppendDoubledIac(line, text);
    if (lineEnd) line += "\r\n";
    SendOut(line);
    sendLine_ = std::move(line);
  }
  CheckOutputBuffer();
}

void TMUDForm::SendOut(const std::string& bytes) {
  std::size_t taken = connection_->Send(bytes);
  if (taken < bytes.size()) outBuffer_.append(bytes, taken, std::string::npos);
}

void TMUDForm::CheckOutputBuffer() {
  if (outBuffer_.size() > kOutputBufferCap) {
    outBuffer_.clear();
    connection_->Close();
    EchoText("The game does not take what is sent: connection closed", Prefs().InfoColor);
  }
}

void TMUDForm::SendCRLF() {
  SendRaw("\r\n");
}

void TMUDForm::MUDSockWrite() {
  if (outBuffer_.empty() || !IsConnected()) return;
  std::size_t taken = connection_->Send(outBuffer_);
  outBuffer_.erase(0, std::min(taken, outBuffer_.size()));
}

void TMUDForm::UserOutSend(std::string_view bytes) {
  SendRaw(bytes);
}

void TMUDForm::EchoText(const std::string& text, std::uint8_t color) {
  EchoPChar(text, color);
}

void TMUDForm::EchoPChar(const std::string& text, std::uint8_t color) {
  const PrefData& prefs = Prefs();
  if (!prefs.EchoMessages && color == prefs.InfoColor) return;
  // Built where the last message was; a message shown while this one is
  // (by a trigger of its line) builds its own.
  std::string bytes = std::move(echoLine_);
  bytes.clear();
  if (!text.empty()) {
    // The session's own colour escape: ESC "]" and an attribute plus one,
    // and back to the terminal's colour at the end.
    bytes += "\x1b]";
    bytes += AttrByte(color);
    bytes += text;
    bytes += "\x1b]";
    bytes += AttrByte(userOut_.TextAttr());
  }
  bytes += "\r\n";
  const std::weak_ptr<void> alive = AliveToken();
  if (color == prefs.DefaultColor) {
    ProcessIncoming(bytes, true);
  } else {
    if (IncomingTap) IncomingTap(bytes, false);
    receive_->ProcessOwnText(bytes);
  }
  if (!alive.expired()) echoLine_ = std::move(bytes);
}

void TMUDForm::ReadTextFile(const std::string& name, const std::string& prefix,
                            const std::string& suffix, bool send, bool show) {
  std::string fileName = name;
  std::string path = ResolveFileName(fileName, 1, "", "", "");
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (show) {
    // The file's text is not what the game sent: the raw capture ends here.
    Log().CloseRawCapture();
    ProcessIncoming(bytes, true);
    return;
  }
  std::weak_ptr<void> alive = AliveToken();
  LineLevel level(Frame());
  ParseState state = SaveParseState();
  for (const std::string& line : TextLines(bytes)) {
    if (!line.empty() && line[0] == ';') continue;
    if (send) {
      std::string text = line;
      if (!prefix.empty()) text = prefix + " " + text;
      if (!suffix.empty()) text += " " + suffix;
      SendCommand(text);
    } else {
      bool echoMessages = std::exchange(Prefs().EchoMessages, false);
      ExecuteCommand(line);
      Prefs().EchoMessages = echoMessages;
    }
    ProcessPendingMessages();
    if (alive.expired()) return;
    if (Frame().Abort()) break;
  }
  RestoreParseState(state);
}

}  // namespace tessel
