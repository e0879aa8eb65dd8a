// tessel-tool run [-e LINE]... [-t LINE]... [--feed FILE]... [--expand TEXT]...
//                 [--eval TEXT]... [--fn N ARG... [--]]... [--dat FILE]
//                 [--script FILE]... [--save FILE]... [--connect HOST:PORT [--linger MS]]
//                 [--count] [--map FILE] [--termdump]
//
// Drives a headless session that starts from the shipped default settings
// (DEFAULT.MUD): -e runs a line as a script would, -t enters it as typed
// input (queued and run by the frame), --feed shows a file's bytes as
// received from the game, --expand expands a text as a value (mode 0) and
// --eval evaluates it as an expression, each as a command line of its own;
// --fn calls function number N on the arguments that follow it (up to the
// next option or "--"), prepared by the types of its definition; they run in
// the order given. --dat takes the command definitions from FILE
// instead of the TESSEL.DAT beside the tool. --script runs a script file's
// lines as the settings load order runs them (expansion and messages off);
// --save writes the session's settings to FILE as a binary settings file.
// --connect plays through a real
// connection to HOST:PORT, made where the option stands among the steps (the
// steps before it, a --script of triggers say, are done before the game's
// first byte arrives): what the game sends goes through the session's
// receive path and shows as SHOW lines as it arrives; after the last step
// the tool waits until the game closes the connection or has sent nothing for
// --linger milliseconds (default 500). --map turns the mapper on with FILE
// as its map (a zone file, read and written where it lies, or a master
// map); the map is saved when the tool ends.
// The character database of the user
// folder is loaded, so that the session command can pick a character: the
// tool's one session then plays that character, over the --connect
// connection when there is one, else connecting to the character's game
// (then the tool waits after the last step until the game closes the
// connection or --linger milliseconds have passed).
// --termdump prints the window's lines with their attributes at the end, in
// the form of "tessel-tool termdump".
//
// After each step it prints what happened since the last one:
//   SEND <text>   a line sent to the game
//   SHOW <text>   a line shown in the session window (or a message box)
// then, for --expand, --eval and --fn, the resulting text as a line of its
// own ("_error" from --fn: the number has no function);
// when a wait command's timer is still running after the last step, the tool
// waits for it and prints "WAITED <ms>" with the time it waited before what
// the pending command did;
// and at the end the unfinished last line of the window, if it holds text,
// and bytes sent without a line end as "PART <text>". In SEND and PART lines
// bytes outside printable ASCII are written \xHH and a backslash as \\.
//
// With --count it prints none of that, only what was received and what it
// did, once everything the game sent has been processed:
//   LINES <n>     lines received from the game
//   BYTES <n>     bytes received from the game
//   FIRED <n>     triggers that fired
// so that the time of one whole run against a game that sends a large output
// as fast as it can measures the whole receive path (see bench/whole_process).

#include <netdb.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

#include "core/char_db.h"
#include "core/file_io.h"
#include "core/file_names.h"
#include "core/load_order.h"
#include "core/mud_file.h"
#include "core/path_context.h"
#include "core/strings.h"
#include "platform/timer.h"
#include "platform/winsock.h"
#include "session/commands/flow_commands.h"
#include "session/functions/functions.h"
#include "session/headless/headless_services.h"
#include "session/headless/headless_session.h"
#include "session/language/com_defs.h"
#include "session/language/expansion.h"
#include "session/language/expression.h"
#include "session/mud_form.h"
#include "session/net/connection.h"
#include "session/net/receive.h"
#include "session/trigger_loop.h"
#include "terminal/term_dump.h"
#include "tools/tessel_tool/registry.h"
#include "tools/tessel_tool/run_map.h"

namespace {

struct Step {
  // 'e', 't', 'f', 'x' (expand), 'v' (evaluate), 'n' (function), 's' (script)
  // or 'w' (save)
  char kind;
  std::string text;
  int number = 0;
  std::vector<std::string> args;
  Step(char k, std::string t, int n = 0) : kind(k), text(std::move(t)), number(n) {}
};

bool IsOption(const std::string& a) {
  return a == "-e" || a == "-t" || a == "--feed" || a == "--expand" || a == "--eval" ||
         a == "--fn" || a == "--dat" || a == "--script" || a == "--save" || a == "--connect" ||
         a == "--count" || a == "--linger" || a == "--map" || a == "--termdump" || a == "--";
}

// The value of function number N on the arguments.
std::string CallFunction(tessel::TMUDForm& session, int number, std::vector<std::string> args) {
  const tessel::TComDef* def = tessel::ProgramComDefs().Def(number);
  // Only a function's definition gives a number its behaviour here.
  const bool function = def && def->DefKind == tessel::KindFunction;
  args.insert(args.begin(), std::string());
  return tessel::EvalFunction(session, function ? number : 0,
                              function ? def->ArgType : std::array<std::uint8_t, 3>{}, args);
}

int Usage() {
  std::fprintf(stderr,
               "usage: tessel-tool run [-e LINE]... [-t LINE]... [--feed FILE]... "
               "[--expand TEXT]... [--eval TEXT]... [--fn N ARG... [--]]... [--dat FILE] "
               "[--script FILE]... [--save FILE]... [--connect HOST:PORT [--linger MS]] "
               "[--count] [--map FILE] [--termdump]\n");
  return 2;
}

std::string Escaped(std::string_view bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    if (b == '\\') {
      out += "\\\\";
    } else if (b >= 0x20 && b < 0x7F) {
      out += c;
    } else {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

// The bytes sent, cut at CR LF; the rest is what went out without a line end.
std::vector<std::string> SentLines(const std::string& bytes, std::string* rest) {
  std::vector<std::string> lines;
  std::size_t start = 0, end;
  while ((end = bytes.find("\r\n", start)) != std::string::npos) {
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  if (rest) *rest = bytes.substr(start);
  return lines;
}

// A real connection; keeps what the socket took, for the SEND lines.
class SocketConnection : public tessel::Connection {
 public:
  explicit SocketConnection(tessel::TWinSock& winSock) : socket(winSock) {}
  bool Connected() const override { return socket.Connected(); }
  std::size_t Send(const std::string& bytes) override {
    int taken = socket.Send(bytes);
    if (taken <= 0) return 0;
    sent.append(bytes, 0, static_cast<std::size_t>(taken));
    return static_cast<std::size_t>(taken);
  }
  void Close() override { socket.Close(); }
  int Recv(char* buffer, int length) override { return socket.Recv(buffer, length); }
  int BytesAvailable() override { return socket.BytesAvailable(); }

  tessel::TClientSocket socket;
  std::string sent;
};

// Why a connection could not be made, in words.
std::string SocketErrorText(tessel::TSockErr error, int code) {
  std::string what = code != 0 ? std::string(std::strerror(code)) : "failed";
  switch (error) {
    case tessel::seLookup:
    case tessel::seNoHost:
      return "unknown host (" + std::string(gai_strerror(code)) + ")";
    case tessel::seCreate:
      return "cannot create a socket: " + what;
    case tessel::seConnect:
    case tessel::seNoConnect:
      return "cannot connect: " + what;
    case tessel::seSend:
      return "cannot send: " + what;
    case tessel::seRecv:
      return "cannot receive: " + what;
    default:
      return "socket error " + std::to_string(static_cast<int>(error)) + ": " + what;
  }
}

// Runs the event loop until done() or the time is up.
bool WaitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  return true;
}

// Prints the lines that are new since the last call; the last line of the
// window only once it is finished, unless this is the final call.
class Printer {
 public:
  Printer(tessel::HeadlessSession& h, std::function<std::string()> sentBytes)
      : h_(h), sentBytes_(std::move(sentBytes)) {}
  void Flush(bool final) {
    std::string rest;
    auto sent = SentLines(sentBytes_(), &rest);
    for (; sentShown_ < sent.size(); ++sentShown_) {
      std::printf("SEND %s\n", Escaped(sent[sentShown_]).c_str());
    }
    auto screen = tessel::ScreenLines(h_.form->UserOut());
    std::size_t finished = screen.size();
    if (!final && finished > 0 && LastLineOpen()) --finished;
    for (; screenShown_ < finished; ++screenShown_) {
      std::printf("SHOW %s\n", screen[screenShown_].c_str());
    }
    // Message boxes are shown too.
    for (; promptsShown_ < h_.prompts.messages.size(); ++promptsShown_) {
      std::printf("SHOW %s\n", h_.prompts.messages[promptsShown_].c_str());
    }
    if (final && !rest.empty()) std::printf("PART %s\n", Escaped(rest).c_str());
  }

 private:
  bool LastLineOpen() const {
    const auto& term = h_.form->UserOut();
    int count = term.GetLineCount();
    // An open line that is still empty is not among the screen's lines.
    return count > 0 && term.Line(count - 1).LineEnd() != '\r' &&
           term.Line(count - 1).TextLength() > 0;
  }

  tessel::HeadlessSession& h_;
  std::function<std::string()> sentBytes_;
  std::size_t sentShown_ = 0;
  std::size_t screenShown_ = 0;
  std::size_t promptsShown_ = 0;
};

// Connects the session to host:port; false (with a message) when it cannot.
// What the game sends goes through the session's receive path.
bool Connect(tessel::TMUDForm& session, SocketConnection& connection, const std::string& target,
             bool& peerClosed, QElapsedTimer& lastRead) {
  auto colon = target.rfind(':');
  int port = colon == std::string::npos ? 23 : std::atoi(target.c_str() + colon + 1);
  if (port <= 0 || port > 65535) {
    std::fprintf(stderr, "tessel-tool run: bad port in %s\n", target.c_str());
    return false;
  }
  tessel::TClientSocket& socket = connection.socket;
  socket.SetHost(target.substr(0, colon));
  socket.SetPort(static_cast<std::uint16_t>(port));
  bool failed = false;
  socket.OnLookup = [](tessel::TClientSocket& s) { s.Connect(); };
  socket.OnError = [&failed, &target](tessel::TClientSocket&, tessel::TSockErr error, int code) {
    std::fprintf(stderr, "tessel-tool run: %s: %s\n", target.c_str(),
                 SocketErrorText(error, code).c_str());
    failed = true;
  };
  socket.OnWrite = [&session](tessel::TClientSocket&) { session.MUDSockWrite(); };
  socket.OnRead = [&session, &lastRead](tessel::TClientSocket&) {
    lastRead.restart();
    session.MUDSockRead();
  };
  socket.OnDisconnect = [&peerClosed](tessel::TClientSocket&) { peerClosed = true; };
  socket.Connect();
  bool done = WaitFor([&] { return failed || socket.Connected(); }, 10000);
  if (!failed && !done)
    std::fprintf(stderr, "tessel-tool run: %s: no connection within 10 seconds\n", target.c_str());
  // Later errors are reported too, without the flag that lives only here.
  socket.OnError = [target](tessel::TClientSocket&, tessel::TSockErr error, int code) {
    std::fprintf(stderr, "tessel-tool run: %s: %s\n", target.c_str(),
                 SocketErrorText(error, code).c_str());
  };
  return done && !failed;
}

int RunSession(const std::vector<std::string>& args) {
  std::vector<Step> steps;
  std::filesystem::path dat;
  std::string target;
  // The steps given before --connect run before the connection is made.
  std::size_t connectAt = 0;
  std::string mapFile;
  int lingerMs = 500;
  bool count = false;
  bool termdump = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--count") {
      count = true;
      continue;
    }
    if (a == "--fn") {
      if (i + 1 >= args.size() || !tessel::IsNumber(args[i + 1])) return Usage();
      Step step('n', {}, std::atoi(args[++i].c_str()));
      while (i + 1 < args.size() && !IsOption(args[i + 1])) step.args.push_back(args[++i]);
      if (i + 1 < args.size() && args[i + 1] == "--") ++i;
      steps.push_back(std::move(step));
      continue;
    }
    if (a == "--termdump") {
      termdump = true;
      continue;
    }
    if (i + 1 >= args.size()) return Usage();
    const std::string& value = args[++i];
    if (a == "-e") {
      steps.push_back({'e', value});
    } else if (a == "-t") {
      steps.push_back({'t', value});
    } else if (a == "--feed") {
      std::optional<std::string> bytes = tessel::ReadWholeFile(value);
      if (!bytes) {
        std::fprintf(stderr, "tessel-tool run: cannot read %s\n", value.c_str());
        return 1;
      }
      steps.push_back({'f', std::move(*bytes)});
    } else if (a == "--expand") {
      steps.push_back({'x', value});
    } else if (a == "--eval") {
      steps.push_back({'v', value});
    } else if (a == "--script") {
      steps.push_back({'s', value});
    } else if (a == "--save") {
      steps.push_back({'w', value});
    } else if (a == "--dat") {
      dat = value;
    } else if (a == "--connect") {
      target = value;
      connectAt = steps.size();
    } else if (a == "--map") {
      mapFile = value;
    } else if (a == "--linger") {
      if (!tessel::IsNumber(value)) return Usage();
      lingerMs = std::atoi(value.c_str());
    } else {
      return Usage();
    }
  }
  if (dat.empty()) dat = tessel::FindComDefFile(tessel::ProgramFolder());
  int argc = 1;
  char name[] = "tessel-tool";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  tessel::HeadlessSession harness(dat);
  if (tessel::ProgramComDefs().level == 0) {
    std::fprintf(stderr, "tessel-tool run: no command definitions in %s\n", dat.c_str());
  }
  tessel::TMUDForm& session = *harness.form;

  // Until the settings load order exists, the session reads the shipped
  // defaults directly: the user's own DEFAULT.MUD, else the program's.
  std::string defaults = "DEFAULT.MUD";
  try {
    tessel::LoadSettings(tessel::ResolveFileName(defaults, 0, "", "", ""), session.Prefs());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tessel-tool run: %s\n", e.what());
  }

  std::unique_ptr<tessel::MapSession> map;
  if (!mapFile.empty()) map = AttachMap(session, mapFile);

  std::unique_ptr<tessel::TWinSock> winSock;
  std::unique_ptr<tessel::Connection> fake;
  std::unique_ptr<tessel::Connection> real;
  SocketConnection* socket = nullptr;
  bool peerClosed = false;
  QElapsedTimer lastRead;
  // What was sent before the connection, then what went out over it.
  std::string sentOffline;
  std::function<std::string()> sentBytes = [&] {
    return socket ? sentOffline + socket->sent : harness.offline->bytes;
  };
  // The connection is made where --connect stands among the steps, so that
  // settings given before it (a script of triggers) are in place before the
  // game's first line arrives, as a session loads its settings before it
  // connects.
  auto connect = [&] {
    winSock = std::make_unique<tessel::TWinSock>();
    auto connection = std::make_unique<SocketConnection>(*winSock);
    sentOffline = harness.offline->bytes;
    socket = connection.get();
    // The offline connection stays alive until the end.
    fake = session.ReplaceConnection(std::move(connection));
    lastRead.start();
    if (Connect(session, *socket, target, peerClosed, lastRead)) return true;
    session.ReplaceConnection(std::move(fake));
    return false;
  };

  // The characters the session command picks from.
  try {
    tessel::CharDatabase::Process().LoadCharDatabase(
        (tessel::PathContext::Process().UserFolder() / tessel::kCharDbFileName).string());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tessel-tool run: %s\n", e.what());
  }
  harness.frame.newMUD = [&session, &socket] {
    tessel::CharDatabase& db = tessel::CharDatabase::Process();
    if (!db.CurChar) return false;
    session.Character() = *db.CurChar;
    session.CharIndex = db.CurCharIndex;
    if (!socket) session.Connect(true);
    return true;
  };
  // A connection the session makes itself is waited for.
  auto settleConnect = [&session] {
    WaitFor([&] { return session.Link().SessionState != tessel::kStateConnecting; }, 10000);
  };

  Printer printer(harness, sentBytes);
  for (std::size_t at = 0; at <= steps.size(); ++at) {
    if (!target.empty() && at == connectAt && !connect()) return 1;
    if (at == steps.size()) break;
    const Step& step = steps[at];
    if (step.kind == 'e') {
      session.ExecuteCommand(step.text);
      tessel::SettleQueue();
      settleConnect();
    } else if (step.kind == 't') {
      harness.frame.history.insert(harness.frame.history.begin(), step.text);
      tessel::TypeLine(session, step.text);
      settleConnect();
    } else if (step.kind == 'f') {
      tessel::FeedReceived(session, *harness.offline, step.text);
    } else if (step.kind == 's' || step.kind == 'w') {
      try {
        if (step.kind == 's') {
          tessel::RunScriptFile(step.text, session.Prefs());
        } else {
          const std::filesystem::path file = std::filesystem::absolute(step.text);
          tessel::SaveSettingsAs(file.parent_path(), file.string(), session.Prefs());
        }
      } catch (const std::exception& e) {
        std::fprintf(stderr, "tessel-tool run: %s\n", e.what());
        return 1;
      }
      tessel::SettleQueue();
    } else {
      // A text of its own, with the fresh budgets of a command line.
      tessel::ProgramExpressionState().ResetLine();
      std::string value = step.kind == 'x'
                              ? session.ExpandText(step.text, tessel::kExpandValues, true)
                          : step.kind == 'v' ? session.EvaluateExpression(step.text, true)
                                             : CallFunction(session, step.number, step.args);
      if (!count) {
        printer.Flush(false);
        std::fwrite(value.data(), 1, value.size(), stdout);
        std::fputc('\n', stdout);
      }
      continue;
    }
    if (!count) printer.Flush(false);
  }
  if (tessel::Timer& wait = tessel::SessionWaitTimer(session); wait.Enabled()) {
    QElapsedTimer waited;
    waited.start();
    WaitFor([&] { return !wait.Enabled(); }, wait.Interval() + 5000);
    tessel::SettleQueue();
    if (!count) {
      std::printf("WAITED %lld\n", static_cast<long long>(waited.elapsed()));
      printer.Flush(false);
    }
  }
  if (socket) {
    WaitFor([&] { return session.PendingOutput() == 0 || !session.IsConnected(); }, 10000);
    // What the game answers, until it closes or falls quiet.
    const tessel::ReceivePath& receive = session.Receive();
    WaitFor(
        [&] {
          if (!count) printer.Flush(false);
          // Counting, everything the game sent is processed before the end.
          const bool drained = !receive.HasWork() && socket->socket.BytesAvailable() <= 0;
          return (peerClosed || lastRead.elapsed() >= lingerMs) && (!count || drained);
        },
        count ? 600000 : 60000);
    socket->socket.Close();
    // Messages still queued find the offline connection, not a closed socket.
    real = session.ReplaceConnection(std::move(fake));
    tessel::SettleQueue();
  } else if (session.GetConnection() != harness.offline && session.IsConnected()) {
    // A connection the session command made: what the game answers, until
    // it closes or --linger milliseconds have passed.
    WaitFor(
        [&] {
          if (!count) printer.Flush(false);
          return !session.IsConnected();
        },
        lingerMs);
    tessel::SettleQueue();
  }
  if (count) {
    std::printf("LINES %llu\nBYTES %llu\nFIRED %llu\n",
                static_cast<unsigned long long>(session.Receive().LinesReceived),
                static_cast<unsigned long long>(session.Receive().BytesReceived),
                static_cast<unsigned long long>(session.Triggers().TriggersFired));
  } else {
    printer.Flush(true);
  }
  if (termdump) std::fputs(tessel::DumpLines(session.UserOut()).c_str(), stdout);
  if (map) {
    map->Close();
    session.SetMapWindow(nullptr);
  }
  return 0;
}

}  // namespace

TESSEL_SUBCOMMAND(
    run, "run",
    "[-e LINE]... [-t LINE]... [--feed FILE]... [--expand TEXT]... [--eval TEXT]... "
    "[--fn N ARG... [--]]... [--dat FILE] [--script FILE]... [--save FILE]... "
    "[--connect HOST:PORT [--linger MS]] [--count] [--map FILE] [--termdump]  drive a "
    "headless "
    "session; prints SEND and "
    "SHOW lines and values",
    RunSession);
