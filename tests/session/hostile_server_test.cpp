// A game server that sends what no game should: huge and endless escape
// sequences, endless lines, telnet storms, sound tags that name files outside
// the sound folder, text that looks like commands, and raw control bytes.
// After each case the server sends an end line; the session must show it, run
// nothing the server asked for, and keep its memory bounded.
#include <gtest/gtest.h>
#include <malloc.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/file_names.h"
#include "core/path_context.h"
#include "core/sys_vars.h"
#include "platform/winsock.h"
#include "session/language/com_defs.h"
#include "session/mud_form.h"
#include "session/net/receive.h"
#include "tests/doubles/fake_services.h"
#include "tests/support/tempdir.h"
#include "tests/support/wait_until.h"

#if defined(__SANITIZE_ADDRESS__)
#define TESSEL_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSEL_HEAP_FROM_SANITIZER 1
#endif
#endif

#ifdef TESSEL_HEAP_FROM_SANITIZER
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace tessel {
namespace {

// Bytes the program holds on its heap now. The sanitizer's allocator keeps
// freed blocks back for a while, so there the count of live bytes is asked.
std::size_t HeapInUse() {
#ifdef TESSEL_HEAP_FROM_SANITIZER
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

constexpr std::size_t kHeapBound = 50u << 20;

class SocketConnection : public Connection {
 public:
  explicit SocketConnection(TClientSocket& socket) : socket_(socket) {}
  bool Connected() const override { return socket_.Connected(); }
  std::size_t Send(const std::string& bytes) override {
    return static_cast<std::size_t>(std::max(socket_.Send(bytes), 0));
  }
  void Close() override { socket_.Close(); }
  int Recv(char* buffer, int length) override { return socket_.Recv(buffer, length); }
  int BytesAvailable() override { return socket_.BytesAvailable(); }

 private:
  TClientSocket& socket_;
};

std::string Repeat(const std::string& piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

const std::string kIac = "\xff";
const std::string kSb = "\xfa";
const std::string kSe = "\xf0";

struct Case {
  const char* name;
  std::string bytes;
  // Lines of the case itself that must show as well.
  std::vector<std::string> shows = {};
};

std::vector<Case> HostileCases() {
  std::string controls;
  for (int c = 1; c < 32; ++c)
    if (c != '\r' && c != '\n' && c != 27) controls += static_cast<char>(c);
  for (int c = 0x7f; c < 0xa0; ++c) controls += static_cast<char>(c);
  return {
      {"huge CSI parameters",
       "\x1b[4294967295;4294967295H\x1b[99999999@x\x1b[99999999P\x1b[99999999L\x1b[99999999M"
       "\x1b[99999999X\x1b[99999999J\x1b[99999999;99999999r\x1b[999999999999999999999m"
       "\x1b[99999999b\x1b[99999999Ctext\r\n"},
      {"a CSI of many parameters", "\x1b[" + Repeat("1;", 50000) + "31mred\r\n"},
      {"an endless line", Repeat("endless ", 200000)},
      {"an escape sequence that never ends", "\x1b[" + Repeat("9", 100000) + "\r\n"},
      {"a colour escape cut off", "text\x1b]"},
      {"an IAC storm", Repeat(kIac + "\xfd\x05" + kIac + "\xfb\x01" + kIac + kIac, 20000) +
                           Repeat(kIac + "\xfe\x18" + kIac + "\xfc\x1f", 20000)},
      {"a huge subnegotiation",
       kIac + kSb + "\xc9" + Repeat("#quit\r\n;x ", 36015 / 10) + "12345" + kIac + kSe},
      {"an empty subnegotiation", kIac + kSb + kIac + kSe + "after", {"after"}},
      {"a subnegotiation closed by a bare SE", kIac + kSb + kSe + "after", {"after"}},
      {"sound tags naming files outside the folder",
       "!!SOUND(../../etc/passwd)\r\n!!MUSIC(/etc/shadow L=-1)\r\n!!SOUND(../../etc/passwd\r\n"
       "next line\r\n!!SOUND(" +
           Repeat("../", 200) + "\r\n",
       {"!!SOUND(../../etc/passwd", "next line"}},
      {"lines that look like commands",
       "#quit\r\n;#exit\r\n%pass @secret [1+1] <@secret>\r\n"
       "Eve tells you: hi;#quit;#var secret gone %pass @secret [@secret] {x} \"q\" ~\r\n"
       "Eve tells you: ~;#var secret gone\r\n",
       {"#quit", ";#exit", "%pass @secret [1+1] <@secret>"}},
      {"NUL, 0xFF and control bytes", std::string(1000, '\0') + "nul" + Repeat(kIac + kIac, 1000) +
                                          controls + "\r\n" + Repeat("\r", 1000) +
                                          Repeat("\n", 100)},
      {"a sound tag begun at the end of the data", "text !!SOU"},
      {"carriage returns without line ends", Repeat(std::string("\r\0", 2), 100000) + "x\r\n"},
  };
}

class HostileServer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ProgramComDefs() =
        LoadComDefFile(std::filesystem::path(TESSEL_BINARY_DIR) / "frame" / "TESSEL.DAT");
  }
  static void TearDownTestSuite() { ProgramComDefs() = {}; }
};

// The logical lines of the terminal.
std::vector<std::string> ScrollBack(TMUDForm& form) {
  TermModel& term = form.UserOut();
  std::vector<std::string> lines;
  for (int line = 0; line < term.GetLineCount();) {
    TermPos first, last;
    term.GetLogicalLine(line, first, last, true);
    lines.push_back(term.GetLogicalLineText(line, false, true));
    line = std::max(line, last.line) + 1;
  }
  return lines;
}

TEST_F(HostileServer, EveryCaseEndsWithItsEndLineShownAndNothingRun) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  test::TempDir folder;
  const PathContext paths(folder.path() / "prog", folder.path() / "user", folder.path());

  for (const Case& c : HostileCases()) {
    SCOPED_TRACE(c.name);
    QTcpSocket* peer = nullptr;
    std::string fromClient;
    auto accepted = QObject::connect(&server, &QTcpServer::newConnection, [&] {
      peer = server.nextPendingConnection();
      QObject::connect(peer, &QTcpSocket::readyRead,
                       [&] { fromClient += peer->readAll().toStdString(); });
    });

    FakeFrame frame;
    FakePrompts prompts;
    FakeSound sound;
    EngineServices services;
    services.frame = &frame;
    services.prompts = &prompts;
    services.sound = &sound;
    TWinSock winSock(TWinSock::Options{0, {}, false});
    TClientSocket socket(winSock);
    socket.SetHost("127.0.0.1");
    socket.SetPort(server.serverPort());
    auto form = std::make_unique<TMUDForm>(services, std::make_unique<SocketConnection>(socket));
    frame.sessions.push_back(form.get());
    frame.current = form.get();
    PrefData& prefs = form->Prefs();
    prefs.MspOn = true;
    prefs.SetAlias("@secret", "hunter2", AliasClass(""));
    // Triggers that pass what the server said on into commands.
    prefs.SetTrigger("%1 tells you: %2", "#var last {%2};reply %2", "");
    prefs.SetTrigger("*", "#var seen {%0}", "");
    socket.OnRead = [&form](TClientSocket&) { form->MUDSockRead(); };
    socket.Connect();
    ASSERT_TRUE(test::WaitUntil([&] { return peer && socket.Connected(); }, 30000));

    const std::string end = "END OF THE CASE";
    const std::string bytes = c.bytes + "\r\n" + end + "\r\n";
    const std::size_t before = HeapInUse();
    std::size_t peak = before;
    peer->write(bytes.data(), static_cast<qint64>(bytes.size()));
    const bool shown = test::WaitUntil(
        [&] {
          peak = std::max(peak, HeapInUse());
          return prefs.SysVarValues[kSysLine] == end && !form->Receive().HasWork();
        },
        60000);
    EXPECT_TRUE(shown);
    const std::vector<std::string> lines = ScrollBack(*form);
    for (const std::string& line : c.shows)
      EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    EXPECT_NE(std::find(lines.begin(), lines.end(), end), lines.end());
    EXPECT_LT(peak - before, kHeapBound) << "heap grew by " << (peak - before);

    // Nothing the server said ran: the variables are the triggers' own, the
    // frame was asked for nothing, and what went back is telnet answers and
    // the replies of the tell trigger, with the told text as it came.
    EXPECT_EQ(prefs.FindAlias("@secret").item->Value, "hunter2");
    EXPECT_TRUE(frame.ActionCalls().empty());
    EXPECT_TRUE(prompts.calls.empty());
    std::string replies = fromClient;
    std::string text;
    for (std::size_t i = 0; i < replies.size();) {
      if (static_cast<unsigned char>(replies[i]) == 0xff) {
        i += 3;  // IAC WILL/WONT option
        continue;
      }
      text += replies[i++];
    }
    if (std::string(c.name) == "lines that look like commands") {
      EXPECT_EQ(text,
                "reply hi;#quit;#var secret gone %pass @secret [@secret] {x} \"q\" ~\r\n"
                "reply ~;#var secret gone\r\n");
    } else {
      EXPECT_EQ(text, "");
    }
    // Closed tags reach the sound player, whose names are confined to the
    // sound folders: none of these would be played.
    for (const std::string& call : sound.calls) {
      // A bell character beeps; only the tags name files.
      if (call.rfind("HandleSound ", 0) != 0) continue;
      const std::size_t space = call.find(' ', std::string("HandleSound ").size());
      ASSERT_NE(space, std::string::npos) << call;
      std::string name = call.substr(space + 1);
      name = name.substr(0, name.find(' '));
      EXPECT_FALSE(ResolveDataFileName(name, 0, "Sounds", "", "", paths)) << call;
    }

    form.reset();
    if (peer) peer->deleteLater();
    QObject::disconnect(accepted);
    test::RunEventsFor(1);
  }
}

}  // namespace
}  // namespace tessel
