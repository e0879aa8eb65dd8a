// The send path: a finished command text of a session to the game, and the
// session's own message lines into its window.

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

#include "core/file_names.h"
#include "core/strings.h"
#include "platform/messages.h"
#include "session/language/pipeline.h"
#include "session/mud_form.h"
#include "session/session_log.h"
#include "session/trigger_loop.h"
#include "session/walk/paths.h"

namespace tessel {

namespace {

// What the connection has not taken may grow to this much; past it the
// game has stopped reading and the connection is given up.
constexpr std::size_t kOutputBufferCap = 1 << 20;

// Byte 255 starts a telnet command; in command text it is data, which
// telnet writes twice.
std::string DoubleIac(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (static_cast<unsigned char>(c) == 0xFF) out += c;
  }
  return out;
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
  std::string t = text;
  int direction = 10;
  const bool send = t.empty() || CheckDirection(t, direction);
  if (!t.empty() && Prefs().MapperOn && send && mapWindow_) mapWindow_->MapMoveCommand(10, t);

  const bool heldBefore = TriggersHeld;
  if (send) {
    if (static_cast<int>(t.size()) > prefs.SpamLength && t == LastSent)
      ++SpamRepeat;
    else
      SpamRepeat = 0;
    if (prefs.SpamCount != 0 && SpamRepeat >= prefs.SpamCount) {
      EchoText("spam protect: " + prefs.SpamCommand, prefs.InfoColor);
      SendRaw(DoubleIac(Prefs().SpamCommand));
      SendCRLF();
      SpamRepeat = 0;
    }
    LastSent = t;

    if (!TriggersHeld) TriggersHeld = IsConnected();
    // While the game echoes, what the user types may be a password.
    const bool echo = EchoAllowed && Prefs().EchoCommands && !(ServerEcho && TypedInput);
    const char quote = Prefs().QuoteChar;
    if (!t.empty() && NoLineEnd && t.back() == quote) {
      t.pop_back();
      if (echo) {
        Attr attr = userOut_.TextAttr();
        userOut_.SetTextAttr(Prefs().EchoColor);
        ProcessIncoming(t, false);
        userOut_.SetTextAttr(attr);
      }
      SendRaw(DoubleIac(t));
    } else {
      if (echo) EchoPChar(t, Prefs().EchoColor);
      SendRaw(DoubleIac(t));
      SendCRLF();
    }
    if (Prefs().MapperOn) Triggers().NoteCommandSent();
    if (Prefs().MapperOn && direction != 10 && mapWindow_) mapWindow_->MapCommandSent();
  }
  NoLineEnd = false;
  TriggersHeld = heldBefore;
  EchoAllowed = true;
}

bool TMUDForm::CheckDirection(const std::string& text, int& direction) {
  direction = 10;
  const PrefData& prefs = Prefs();
  const std::string wanted = "|" + LowerAscii(text) + "|";
  for (int i = 0; i < prefs.Directions.Count(); ++i) {
    DirectionInfo info = prefs.GetDirection(i);
    if (("|" + LowerAscii(info.commands) + "|").find(wanted) == std::string::npos) continue;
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
    std::size_t taken = connection_->Send(std::string(bytes));
    if (taken < bytes.size()) outBuffer_.append(bytes.substr(taken));
  }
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
  std::string bytes;
  if (!text.empty()) {
    // The session's own colour escape: ESC "]" and an attribute plus one,
    // and back to the terminal's colour at the end.
    bytes = "\x1b]";
    bytes += AttrByte(color);
    bytes += text;
    bytes += "\x1b]";
    bytes += AttrByte(userOut_.TextAttr());
  }
  bytes += "\r\n";
  ProcessIncoming(bytes, color == prefs.DefaultColor);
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
