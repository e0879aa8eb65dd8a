// These tests run on a private session bus of their own (each under
// dbus-run-session, see tests/CMakeLists.txt); none touches the system bus.

#include "platform/dde.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "core/pref_data.h"
#include "frame/dde_server.h"
#include "session/language/expansion.h"
#include "tests/doubles/fake_services.h"
#include "tests/doubles/session_harness.h"
#include "tests/frame/loopback_game.h"
#include "tests/support/tempdir.h"
#include "tests/support/wait_until.h"

namespace tessel {
namespace {

using Strings = std::vector<std::string>;

// Lies in the build directory, so the tests that use it need a finished build of TESSEL.DAT.
std::filesystem::path Definitions() {
  return std::filesystem::path(TESSEL_BINARY_DIR) / "frame" / "TESSEL.DAT";
}

// Another program on the bus: dbus-send, as a user's script would call it.
struct BusCall {
  // True only when the tool ended in time with exit code 0; an error reply from the service makes
  // dbus-send exit with another code.
  bool ok = false;
  std::string output;
};
// Calls one method of the topic from a separate process and waits for its reply. The arguments use
// the tool's own form, such as "string:DATA", and one argument may hold line breaks because no
// shell is involved.
BusCall DbusSend(const std::string& member, const QStringList& args) {
  QProcess process;
  QStringList all = {"--session", "--print-reply", "--dest=org.tessel.Dde.TESSEL", "/TESSEL",
                     QString::fromStdString("org.tessel.Dde.Topic." + member)};
  all += args;
  process.start("dbus-send", all);
  // The call is answered by this process's event loop, so wait while it runs.
  bool done = test::WaitUntil([&] { return process.state() == QProcess::NotRunning; }, 30000);
  BusCall result;
  result.ok = done && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  result.output = process.readAllStandardOutput().toStdString();
  return result;
}

// The text of the reply's string, as dbus-send prints it.
std::string ReplyString(const BusCall& call) {
  std::size_t start = call.output.find("string \"");
  // Told apart from an empty string in the reply, which comes back as "".
  if (start == std::string::npos) return "<none>";
  // Skips the 8 characters of the opening marker. The end is the last quote of the output, so
  // quotes inside the text survive; this fits only replies that hold a single string.
  start += 8;
  return call.output.substr(start, call.output.rfind('"') - start);
}

// Names are put in upper case and characters such as "-", "." and blanks become "_". An empty name
// or one that starts with a digit gets a "_" in front, because D-Bus allows neither as a part of a
// bus name.
TEST(DdeNames, ServiceTopicAndLinesMapOntoTheBus) {
  EXPECT_EQ(DdeBusName("tessel"), "org.tessel.Dde.TESSEL");
  EXPECT_EQ(DdeBusName("my-app 2"), "org.tessel.Dde.MY_APP_2");
  EXPECT_EQ(DdeBusName("3d"), "org.tessel.Dde._3D");
  EXPECT_EQ(DdeBusName(""), "org.tessel.Dde._");
  EXPECT_EQ(DdeObjectPath("Tessel"), "/TESSEL");
  EXPECT_EQ(DdeObjectPath("a.b/c"), "/A_B_C");
  EXPECT_EQ(DdeCommandLines("say a\nsay b"), (Strings{"say a", "say b"}));
  EXPECT_EQ(DdeCommandLines("say a\r\nsay b\r\n"), (Strings{"say a", "say b"}));
  // "\r\n" is one line end and so is a lone "\r": here the first "\r" ends "a", the second ends an
  // empty line, and the final "\n" adds no further line.
  EXPECT_EQ(DdeCommandLines("a\r\rb\n"), (Strings{"a", "", "b"}));
  EXPECT_EQ(DdeCommandLines(""), Strings{});
}

// The program's service with a session connected to a game on loopback.
class DdeServiceTest : public ::testing::Test {
 protected:
  DdeServiceTest() {
    services.frame = &frame;
    services.prompts = &prompts;
  }
  void SetUp() override {
    // Checked here and not in the constructor because ASSERT macros need a function returning
    // void; a failure here also keeps the test body from running.
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "no session bus";
    ASSERT_EQ(dde.Start(), DdeServer::Status::Serving) << dde.StatusText();
  }

  FakeFrame frame;
  FakePrompts prompts;
  EngineServices services;
  // Declared after frame, which it is built on, so that it is destroyed first.
  DdeService dde{frame};
};

TEST_F(DdeServiceTest, ExecutedLinesReachTheGameInOrder) {
  test::LoopbackGame game(services);
  ASSERT_TRUE(game.Connect());
  frame.current = &game.Session();

  ASSERT_TRUE(DbusSend("Execute", {"string:say a\nsay b"}).ok);
  // A reply to Execute does not show that the lines have crossed the socket, so their arrival is
  // awaited separately.
  ASSERT_TRUE(test::WaitUntil([&] { return game.Lines().size() >= 2; }, 30000));
  EXPECT_EQ(game.Lines(), (Strings{"say a", "say b"}));

  // Without a current session the lines go nowhere.
  frame.current = nullptr;
  ASSERT_TRUE(DbusSend("Execute", {"string:say c"}).ok);
  // There is no event to wait for when nothing should come; the 200 ms give a stray line time to
  // show up.
  test::RunEventsFor(200);
  EXPECT_EQ(game.Lines().size(), 2u);
}

TEST_F(DdeServiceTest, APokedTextIsExpandedAndRequestedBack) {
  SessionHarness harness{Definitions()};
  TMUDForm& session = harness.session();
  harness.run("#variable hp 42");
  frame.current = &session;

  ASSERT_TRUE(DbusSend("Poke", {"string:DATA", "string:@hp"}).ok);
  // Item names ignore case: poked as DATA, requested as data.
  EXPECT_EQ(ReplyString(DbusSend("Request", {"string:data"})), "42");
  EXPECT_EQ(dde.Topic().Data(), "42");

  // Without a session the item keeps the text as it was poked.
  frame.current = nullptr;
  ASSERT_TRUE(DbusSend("Poke", {"string:DATA", "string:@hp and more"}).ok);
  EXPECT_EQ(ReplyString(DbusSend("Request", {"string:DATA"})), "@hp and more");

  // The topic has no other item.
  EXPECT_FALSE(DbusSend("Request", {"string:OTHER"}).ok);
  EXPECT_FALSE(DbusSend("Poke", {"string:OTHER", "string:x"}).ok);
}

TEST_F(DdeServiceTest, PartnersHearWhenTheItemChanges) {
  QProcess watcher;
  watcher.start("dbus-monitor",
                {"--session", "type='signal',interface='org.tessel.Dde.Topic',member='Advise'"});
  ASSERT_TRUE(watcher.waitForStarted(30000));
  // The monitor is listening once it has printed its own name.
  std::string seen;
  ASSERT_TRUE(test::WaitUntil(
      [&] {
        // Output comes in pieces that may split a line, so it is gathered and the whole text
        // searched each time.
        seen += watcher.readAllStandardOutput().toStdString();
        return seen.find("NameAcquired") != std::string::npos;
      },
      30000));
  // Sent only now, since a signal emitted before the monitor listens would be lost to it.
  ASSERT_TRUE(DbusSend("Poke", {"string:DATA", "string:hello"}).ok);
  ASSERT_TRUE(test::WaitUntil(
      [&] {
        seen += watcher.readAllStandardOutput().toStdString();
        return seen.find("string \"hello\"") != std::string::npos;
      },
      30000));
  EXPECT_NE(seen.find("member=Advise"), std::string::npos);
  EXPECT_NE(seen.find("string \"DATA\""), std::string::npos);
  watcher.kill();
  watcher.waitForFinished(30000);
}

TEST_F(DdeServiceTest, ASecondServerFindsTheNameTakenAndTheFirstServesOn) {
  // The bus grants names per connection, so a second connection is enough to compete for the name
  // like another program.
  QDBusConnection second = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "second");
  ASSERT_TRUE(second.isConnected());
  {
    // The block destroys the second service before its connection is closed by name below.
    FakeFrame otherFrame;
    DdeService other(otherFrame, second);
    EXPECT_EQ(other.Start(), DdeServer::Status::NameTaken);
    EXPECT_NE(other.StatusText().find("org.tessel.Dde.TESSEL is taken"), std::string::npos)
        << other.StatusText();
  }
  QDBusConnection::disconnectFromBus("second");
  ASSERT_TRUE(DbusSend("Poke", {"string:DATA", "string:still here"}).ok);
  EXPECT_EQ(ReplyString(DbusSend("Request", {"string:DATA"})), "still here");
}

// A partner program's topic in a thread of its own with its own connection,
// so that the conversation's calls wait for a real answer over the bus.
class Partner : public QThread, public DdeTopicHandler {
 public:
  // The handler methods run in the partner's thread while the test thread reads Calls(), so the
  // mutex guards both calls_ and items_.
  void Execute(const std::vector<std::string>& lines) override {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& l : lines) calls_.push_back("Execute " + l);
  }
  bool Poke(const std::string& item, const std::string& data) override {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back("Poke " + item + " " + data);
    items_[item] = data;
    return true;
  }
  std::optional<std::string> Request(const std::string& item) override {
    std::lock_guard<std::mutex> lock(mutex_);
    // Noted before the lookup, so a request for an unknown item is listed as well.
    calls_.push_back("Request " + item);
    auto it = items_.find(item);
    if (it == items_.end()) return std::nullopt;
    return it->second;
  }
  Strings Calls() {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
  }
  std::atomic<bool> serving{false};

 protected:
  // The connection and the server are made here because this is the code that runs in the new
  // thread. exec() gives that thread the event loop that answers calls until quit(); the inner
  // block then destroys the server before the connection is dropped.
  void run() override {
    {
      QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "partner");
      DdeServer server("Partner", "Talk", *this, bus);
      serving = server.Start() == DdeServer::Status::Serving;
      exec();
    }
    QDBusConnection::disconnectFromBus("partner");
  }

 private:
  std::mutex mutex_;
  Strings calls_;
  std::map<std::string, std::string> items_;
};

class DdeConversationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    partner.start();
    // start() returns before the partner has its name on the bus, and a conversation opened too
    // early would find nobody. If the server cannot start, serving stays false and the wait runs
    // out.
    ASSERT_TRUE(test::WaitUntil([&] { return partner.serving.load(); }, 30000));
  }
  void TearDown() override {
    partner.quit();
    // quit() only asks the event loop to end; a QThread must not be destroyed while it still runs.
    partner.wait();
  }
  Partner partner;
};

TEST_F(DdeConversationTest, TheCommandLanguageTalksToAnotherProgram) {
  SessionHarness harness{Definitions()};
  DdeClientConversation conversation;
  EngineServices services;
  services.frame = &harness.frame;
  services.prompts = &harness.prompts;
  services.dde = &conversation;
  // A session of its own, because its services must carry the conversation; it borrows the
  // harness's frame and prompts. Declared after conversation, so it is destroyed before it.
  TMUDForm session(services);
  session.ExecuteCommand("#variable hp 17");

  EXPECT_EQ(session.ExpandText("%ddeopen(partner,talk)", kExpandValues), "");
  EXPECT_TRUE(conversation.IsOpen());
  // With a conversation open, neither call names a service or topic. The variable is expanded
  // first, so the partner gets "Poke HP 17".
  session.ExpandText("%ddepoke(HP,@hp)%ddeexec(look)", kExpandValues);
  EXPECT_EQ(session.ExpandText("hp=%dderequest(,,HP)", kExpandValues), "hp=17");
  session.ExpandText("%ddeclose()", kExpandValues);
  EXPECT_FALSE(conversation.IsOpen());
  session.ExecuteCommand("#dde Partner Talk {say a\nsay b}");
  // A missing item and an unknown service both expand to nothing, leaving just the text around
  // them.
  EXPECT_EQ(session.ExpandText("a:%dderequest(partner,talk,MISSING):b", kExpandValues), "a::b");
  EXPECT_EQ(session.ExpandText("a:%dderequest(nobody,talk,HP):b", kExpandValues), "a::b");

  // Six entries are due: the poke, look, the request for HP, the two say lines and the request for
  // MISSING. The request to nobody never reaches this partner.
  ASSERT_TRUE(test::WaitUntil([&] { return partner.Calls().size() >= 6; }, 30000));
  EXPECT_EQ(partner.Calls(), (Strings{"Poke HP 17", "Execute look", "Request HP", "Execute say a",
                                      "Execute say b", "Request MISSING"}));
}

TEST_F(DdeServiceTest, TheProgramsOwnServiceAnswersItsOwnConversation) {
  SessionHarness harness{Definitions()};
  TMUDForm& session = harness.session();
  harness.run("#variable hp 99");
  frame.current = &session;
  DdeClientConversation conversation;
  // Client and service share one process and thread here, so no other thread can supply the
  // answers while a call waits.
  ASSERT_TRUE(conversation.Open("tessel", "TESSEL"));
  ASSERT_TRUE(conversation.Poke("DATA", "@hp"));
  EXPECT_EQ(conversation.Request("DATA").value_or("<none>"), "99");
  EXPECT_FALSE(conversation.Request("OTHER"));
}

}  // namespace
}  // namespace tessel

namespace tessel {
namespace {

// The program itself, connected to a game on loopback: other programs drive
// it over the bus, and a second copy runs on without the service.
TEST(DdeProgram, TheRunningProgramServesAndASecondCopyFindsTheNameTaken) {
  QTcpServer game;
  // Port 0 lets the system choose a free port, which serverPort() then supplies for the command
  // line.
  ASSERT_TRUE(game.listen(QHostAddress::LocalHost, 0));
  QTcpSocket* peer = nullptr;
  std::string received;
  QObject::connect(&game, &QTcpServer::newConnection, [&] {
    peer = game.nextPendingConnection();
    QObject::connect(peer, &QTcpSocket::readyRead,
                     [&] { received += peer->readAll().toStdString(); });
  });

  test::TempDir home;
  // Starts from this process's environment, so both copies inherit the address of the private bus
  // and meet on it.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("TESSEL_HOME", QString::fromStdString(home.path().string()));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("TESSEL_SOUND", "null");
  QProcess first, second;
  for (QProcess* p : {&first, &second}) p->setProcessEnvironment(env);
  first.start(TESSEL_EXE_PATH,
              {"--connect", QStringLiteral("127.0.0.1:%1").arg(game.serverPort())});
  ASSERT_TRUE(first.waitForStarted(30000));
  auto stop = [](QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.kill();
    p.waitForFinished(30000);
  };

  ASSERT_TRUE(test::WaitUntil([&] { return peer != nullptr; }, 30000)) << "no connection";
  QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
  // A started process and a connected game do not yet mean that the service can be called; the
  // registered name does.
  ASSERT_TRUE(test::WaitUntil(
      [&] { return bus->isServiceRegistered(QStringLiteral("org.tessel.Dde.TESSEL")).value(); },
      30000));

  // The last line is the one awaited, so the two before it have been handled by then. The variable
  // command stays in the program, and the next check finds the say lines directly after each
  // other.
  ASSERT_TRUE(DbusSend("Execute", {"string:#variable hp 42\nsay a\nsay b"}).ok);
  ASSERT_TRUE(
      test::WaitUntil([&] { return received.find("say b\r\n") != std::string::npos; }, 30000))
      << received;
  EXPECT_NE(received.find("say a\r\nsay b\r\n"), std::string::npos) << received;
  ASSERT_TRUE(DbusSend("Poke", {"string:DATA", "string:@hp"}).ok);
  EXPECT_EQ(ReplyString(DbusSend("Request", {"string:DATA"})), "42");

  second.start(TESSEL_EXE_PATH, QStringList());
  ASSERT_TRUE(second.waitForStarted(30000));
  std::string said;
  EXPECT_TRUE(test::WaitUntil(
      [&] {
        said += second.readAllStandardError().toStdString();
        return said.find("org.tessel.Dde.TESSEL is taken") != std::string::npos;
      },
      30000))
      << said;
  // Gives the second copy half a second in which it would quit if the taken name were fatal to it.
  test::RunEventsFor(500);
  EXPECT_EQ(second.state(), QProcess::Running);
  // The first copy still serves.
  ASSERT_TRUE(DbusSend("Poke", {"string:DATA", "string:@hp@hp"}).ok);
  // Both variables in the poked text expand, 42 and 42.
  EXPECT_EQ(ReplyString(DbusSend("Request", {"string:DATA"})), "4242");
  stop(second);
  stop(first);
}

}  // namespace
}  // namespace tessel
