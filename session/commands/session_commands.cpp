/*
 * Handlers for the commands that act on a session as a whole, registered by name in the table at
 * the end. Each reads its words from the CommandContext and works through the session, its log,
 * the frame or the process-wide character database. Several of them give an empty word 1 a meaning
 * of its own, such as toggling or showing. Opening a session first selects an entry in the
 * database and then calls NewMUD, which takes no argument, so the selection has to come first.
 */
#include "session/commands/session_commands.h"

#include <utility>

#include "core/char_db.h"
#include "core/strings.h"
#include "core/sys_vars.h"
#include "platform/messages.h"
#include "session/commands/dispatch.h"
#include "session/commands/output_commands.h"
#include "session/mud_form.h"
#include "session/session_log.h"

namespace tessel {

namespace {

constexpr int kDefaultPort = 23;

void SendPassword(CommandContext& c) {
  TMUDForm& s = c.session;
  // Neither echoed nor, since it is not shown, logged; the send path sets
  // the echo flag back for the next command.
  s.EchoAllowed = false;
  const std::string password = s.Character().Password;
  s.SendCommand(password);
  // Set here too, so echo is on again on return whatever the send path did with the flag.
  s.EchoAllowed = true;
}

void Reconnect(CommandContext& c) {
  // The frame reconnects later: the session may be closed and made anew.
  if (auto target = c.session.Frame().FrameTarget())
    target->Post(FrameMsg::Reconnect, 0, reinterpret_cast<LParam>(&c.session));
}

// Shows a message of the log command, which never goes into the log.
void LogMessage(TMUDForm& s, const std::string& text) {
  SessionLog& log = s.Log();
  // The old state is put back afterwards, not simply true: a message shown while logging is off
  // must not switch it on.
  const bool on = std::exchange(log.LogOn, false);
  s.EchoText(text, s.Prefs().InfoColor);
  log.LogOn = on;
}

void Log(CommandContext& c) {
  TMUDForm& s = c.session;
  SessionLog& log = s.Log();
  const std::string& name = c.Word(1);
  if (name.empty()) {
    const bool wasOn = log.LogOn;
    // The text announces the state about to be set, so it is chosen from the state before the
    // switch: a log that was on reports "Log is off".
    LogMessage(s, wasOn ? "Log is off" : "Log is on: " + log.LogName);
    log.SetLogging(!wasOn);
    return;
  }
  const bool appended = log.OpenLog(name, true);
  // The result of OpenLog only tells appending from a fresh start; whether the file opened is read
  // from LogOpen.
  if (!log.LogOpen) {
    LogMessage(s, "Cannot open log: " + log.LogName);
    return;
  }
  LogMessage(s, (appended ? "Appending to log: " : "Log is on: ") + log.LogName);
}

void RawCapture(CommandContext& c) {
  TMUDForm& s = c.session;
  SessionLog& log = s.Log();
  // A running capture is closed before the name is looked at, so the command without a name just
  // stops it, and with one changes files.
  if (log.RawCapture()) log.CloseRawCapture();
  const std::string& name = c.Word(1);
  if (name.empty()) return;
  if (!log.OpenRawCapture(name))
    s.EchoText("Cannot create raw capture file: " + name, s.Prefs().InfoColor);
}

// Writes the character database, saying so when it cannot.
void SaveCharacters(TMUDForm& s) {
  // The error ends here, so a caller such as NewSession goes on and opens the session with the
  // entry it holds in memory.
  try {
    CharDatabase::Process().SaveCharDatabase();
  } catch (const CharDbError& e) {
    s.EchoText(e.what(), s.Prefs().InfoColor);
  }
}

void NewSession(CommandContext& c) {
  TMUDForm& s = c.session;
  const std::string& word = c.Word(1);
  if (word.empty()) return;
  CharDatabase& db = CharDatabase::Process();
  // A dot decides how the word is read, so a character whose name contains one cannot be opened by
  // name here.
  if (word.find('.') != std::string::npos) {
    // A game given by its host. Without a port the game's usual one.
    int port = StrToIntLoose(c.Word(2));
    if (port <= 0 || port > 65535) port = kDefaultPort;
    // A script (or a trigger) that opens the same game again reuses its
    // entry instead of adding one every time.
    int found = -1;
    for (int i = 0; i < db.CharList.Count(); ++i) {
      const pCharRec* e = db.CharList.Get(i);
      // Port is held in 16 signed bits: 40000 is stored as -25536, and only the cast back to
      // unsigned makes it equal 40000 again.
      if (e && SameText(e->Host, word) && static_cast<std::uint16_t>(e->Port) == port) {
        found = i;
        break;
      }
    }
    if (found >= 0) {
      db.SelectChar(found);
    } else {
      db.NewCharRec();
      db.CurChar->Host = word;
      db.CurChar->Port = static_cast<std::int16_t>(static_cast<std::uint16_t>(port));
      SaveCharacters(s);
    }
  } else {
    const int found = db.FindCharByName(word);
    // An unknown name ends the command without a message and leaves the selected entry alone.
    if (found < 0) return;
    db.SelectChar(found);
  }
  if (!s.Frame().NewMUD()) ServiceMissing(s, "session");
}

void Window(CommandContext& c) {
  TMUDForm& s = c.session;
  FrameServices& frame = s.Frame();
  const std::string& name = c.Word(1);
  if (name.empty()) {
    // A session without a MainWindow is a main window itself; from any other, the empty name leads
    // back to its main window.
    TMUDForm& owner = s.MainWindow ? *s.MainWindow : s;
    owner.View().ShowAndRaise();
    return;
  }
  TMUDForm* target = frame.FindMUD(name);
  if (!target) {
    target = frame.NewWindow(s, name, true);
    if (!target) {
      ServiceMissing(s, "window");
      return;
    }
  }
  // The command runs in the named window, found or just made, not in the session that gave it.
  if (!c.Word(2).empty()) target->ExecuteCommand(c.Word(2));
}

void NameSession(CommandContext& c) {
  TMUDForm& s = c.session;
  const std::string& name = c.Word(1);
  if (name.empty()) {
    s.EchoText(s.Character().Name, s.Prefs().InfoColor);
    return;
  }
  const bool mainWindow = s.MainWindow == nullptr;
  CharDatabase& db = CharDatabase::Process();
  // A negative CharIndex means no database entry yet. One is made before Character() is asked for
  // the record, so that the name goes into the record stored below.
  if (mainWindow && s.CharIndex < 0) {
    db.NewCharRec();
    s.CharIndex = db.CurCharIndex;
  }
  pCharRec& rec = s.Character();
  rec.Name = name;
  s.View().SetCaption(CharDisplayName(rec));
  s.Frame().NameTab(s, rec.Name);
  // The system variable follows the frame's current session, so renaming one in the background
  // leaves it unchanged.
  if (s.Frame().CurMUD() == &s) SetSysVar(kSysWindow, rec.Name, s.Prefs());
  if (mainWindow) s.StoreCharacter();
}

}  // namespace

void InstallSessionCommands(CommandTable& table) {
  table.Set("cr", [](CommandContext& c) { c.session.SendCommand(std::string()); });
  table.Set("char",
            [](CommandContext& c) { c.session.SendCommand(c.session.Character().CharName); });
  table.Set("host", [](CommandContext& c) { c.session.SendCommand(c.session.Character().Host); });
  table.Set("password", SendPassword);
  table.Set("connect", Reconnect);
  table.Set("disconnect", [](CommandContext& c) {
    c.session.ConfirmDisconnect = false;
    c.session.Frame().DisconnectSession(c.session);
  });
  table.Set("empty", [](CommandContext& c) { c.session.Frame().EmptyWindow(); });
  table.Set("session", NewSession);
  table.Set("window", Window);
  table.Set("name", NameSession);
  table.Set("log", Log);
  table.Set("raw", RawCapture);
}

}  // namespace tessel
