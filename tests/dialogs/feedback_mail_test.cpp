// Feedback mail: the message, the SMTP step machine over replies as servers
// send them, and the whole dialogue against an SMTP server on loopback.

#include "dialogs/model/feedback_mail.h"

#include <gtest/gtest.h>
#include <netdb.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <condition_variable>
#include <map>
#include <mutex>

#include "dialogs/ui/feedback_dialog.h"
#include "tests/doubles/map_ini.h"
#include "tests/support/wait_until.h"

namespace tessel {
namespace {

using test::MapIni;

FeedbackSettings Settings() {
  FeedbackSettings s;
  s.from = "bob@example.org";
  s.smtp = "127.0.0.1";
  s.user = "feedback";
  s.domain = "tessel.example.invalid";
  return s;
}

FeedbackSystemInfo Info() {
  FeedbackSystemInfo info;
  info.localHost = "box";
  info.systemVersion = "6.1";
  info.winSock = "POSIX sockets";
  info.version = "0.1|Dec 19 2026";
  return info;
}

TEST(FeedbackMessage, HeadersTextAndTheFinalDot) {
  FeedbackSystemInfo info = Info();
  const std::string date = "Sat, 19 Dec 2026 08:30:00 +0000";
  // Pins the body rules: each \n goes out as CR LF, the last line gets one although the input has
  // none, and a leading dot is doubled. So "." becomes ".." and ".hidden" becomes "..hidden";
  // undoubled, a lone dot would end the message early. The single dot at the very end is the
  // builder's own end mark.
  EXPECT_EQ(BuildFeedbackMessage(Settings(), "A bug", info, date, "first line\n.\n.hidden\n\tend"),
            "Date: Sat, 19 Dec 2026 08:30:00 +0000\r\n"
            "From: <bob@example.org>\r\n"
            "To: <feedback@tessel.example.invalid>\r\n"
            "Subject: A bug\r\n"
            "X-Host: box\r\n"
            "X-Windows-Version: 6.1\r\n"
            "X-DOS-Version: 0.0\r\n"
            "X-WinSock: POSIX sockets\r\n"
            "Tessel: v0.1|Dec 19 2026\r\n"
            "\r\n"
            "first line\r\n"
            "..\r\n"
            "..hidden\r\n"
            "\tend\r\n"
            ".\r\n");
  // With a session the game it plays goes along.
  info.mud = "dragon.example.org 4000 (Dragon Realm)";
  const std::string withMud = BuildFeedbackMessage(Settings(), "x", info, date, "");
  EXPECT_NE(withMud.find("Subject: x\r\nX-MUD: dragon.example.org 4000 (Dragon Realm)\r\nX-Host: "),
            std::string::npos);
  EXPECT_TRUE(withMud.ends_with("\r\n\r\n.\r\n"));
}

TEST(FeedbackMessage, DateCarriesItsZone) {
  EXPECT_EQ(FeedbackDate(0, 0), "Thu, 1 Jan 1970 00:00:00 +0000");
  EXPECT_EQ(FeedbackDate(1797669000, 3600), "Sat, 19 Dec 2026 09:30:00 +0100");
  // The second argument is the zone's offset in seconds. Here it is -19800, five and a half hours
  // back from midnight, so the weekday, day, month and year change along with the clock.
  EXPECT_EQ(FeedbackDate(0, -5 * 3600 - 1800), "Wed, 31 Dec 1969 18:30:00 -0530");
}

TEST(FeedbackMessage, LineBreaksInTheHeadersAreRefused) {
  // Both fields are copied into header lines, and the address also into MAIL FROM between angle
  // brackets. A CR or LF would start a line of its own, such as a second RCPT TO or a Bcc, and a >
  // would close the bracket too soon. Empty fields pass.
  const std::vector<std::tuple<std::string, std::string, bool>> cases = {
      {"bob@example.org", "A bug", true},
      {"", "", true},
      {"bob@example.org\r\nRCPT TO:<x@y>", "A bug", false},
      {"bob@example.org>", "A bug", false},
      {"bob@example.org", "A bug\nBcc: everyone@example.org", false},
      {"bob@example.org", "A bug\r", false},
  };
  for (const auto& [from, subject, ok] : cases)
    EXPECT_EQ(CheckFeedbackFields(from, subject).empty(), ok) << from << " / " << subject;
}

TEST(FeedbackSettingsTest, DefaultsAndRetiredDomains) {
  MapIni ini;
  FeedbackSettings s = LoadFeedbackSettings(ini);
  EXPECT_EQ(s.MailTo(), std::string(kFeedbackDefaultUser) + "@" + kFeedbackDefaultDomain);
  EXPECT_EQ(s.smtp, kFeedbackDefaultServer);
  EXPECT_TRUE(ini.values.empty());

  // A host from the retired list is replaced both in the loaded settings and in the ini itself,
  // while the address stored next to it is kept.
  ini.values["email/host"] = FeedbackRetiredDomains().front();
  ini.values["email/from"] = "bob@example.org";
  s = LoadFeedbackSettings(ini);
  EXPECT_EQ(s.domain, kFeedbackDefaultDomain);
  EXPECT_EQ(ini.values["email/host"], kFeedbackDefaultDomain);
  EXPECT_EQ(s.from, "bob@example.org");

  s.from = "alice@example.org";
  s.smtp = "mail.example.org";
  StoreFeedbackSettings(ini, s);
  EXPECT_EQ(ini.values["email/from"], "alice@example.org");
  EXPECT_EQ(ini.values["email/SMTP"], "mail.example.org");
}

using Outcome = SmtpDialogue::Outcome;

TEST(SmtpSteps, OneStepPerCompleteReplyAndFailuresStop) {
  struct Read {
    std::string bytes;
    Outcome outcome;
    std::string text;  // what is sent, or the failure's reply
  };
  struct Case {
    const char* name;
    std::vector<Read> reads;
  };
  const std::string message = "MESSAGE\r\n.\r\n";
  // A step is taken when the last line of a reply is complete: a hyphen after the code announces
  // more lines, a space marks the last. The code must suit the step, so 250 is good after RCPT TO
  // but a failure after DATA, which needs 354. Sent comes with the 221 after QUIT, not with the
  // 250 for the message. Once a dialogue is Sent or Failed, a later reply gives Waiting and no
  // text. A bare LF ends a line too, as in "busy server".
  const std::vector<Case> cases = {
      {"whole dialogue",
       {{"220 ready\r\n", Outcome::Send, "HELO box\r\n"},
        {"250 hello\r\n", Outcome::Send, "MAIL FROM:<bob@example.org>\r\n"},
        {"250 ok\r\n", Outcome::Send, "RCPT TO:<feedback@tessel.example.invalid>\r\n"},
        {"250 ok\r\n", Outcome::Send, "DATA\r\n"},
        {"354 go ahead\r\n", Outcome::Send, message},
        {"250 queued\r\n", Outcome::Send, "QUIT\r\n"},
        {"221 bye\r\n", Outcome::Sent, "221 bye"},
        {"250 late\r\n", Outcome::Waiting, ""}}},
      {"greeting split over reads",
       {{"22", Outcome::Waiting, ""},
        {"0 rea", Outcome::Waiting, ""},
        {"dy\r\n", Outcome::Send, "HELO box\r\n"}}},
      {"multi-line replies",
       {{"220-first\r\n220-", Outcome::Waiting, ""},
        {"second\r\n220 last\r\n", Outcome::Send, "HELO box\r\n"},
        {"250-box\r\n250-SIZE 1000\r\n250 HELP\r\n", Outcome::Send,
         "MAIL FROM:<bob@example.org>\r\n"}}},
      {"two replies in one read go one step",
       {{"220 ready\r\n250 stray\r\n", Outcome::Send, "HELO box\r\n"},
        {"250 hello\r\n", Outcome::Send, "MAIL FROM:<bob@example.org>\r\n"}}},
      {"recipient refused",
       {{"220 ready\r\n", Outcome::Send, "HELO box\r\n"},
        {"250 hello\r\n", Outcome::Send, "MAIL FROM:<bob@example.org>\r\n"},
        {"250 ok\r\n", Outcome::Send, "RCPT TO:<feedback@tessel.example.invalid>\r\n"},
        {"550 5.1.1 no such user\r\n", Outcome::Failed, "550 5.1.1 no such user"},
        {"250 ok\r\n", Outcome::Waiting, ""}}},
      {"busy server", {{"421 try later\n", Outcome::Failed, "421 try later"}}},
      {"no reply code", {{"hello there\r\n", Outcome::Failed, "hello there"}}},
      {"DATA refused",
       {{"220 a\r\n", Outcome::Send, "HELO box\r\n"},
        {"250 b\r\n", Outcome::Send, "MAIL FROM:<bob@example.org>\r\n"},
        {"250 c\r\n", Outcome::Send, "RCPT TO:<feedback@tessel.example.invalid>\r\n"},
        {"250 d\r\n", Outcome::Send, "DATA\r\n"},
        {"250 not now\r\n", Outcome::Failed, "250 not now"}}},
      {"message refused",
       {{"220 a\r\n", Outcome::Send, "HELO box\r\n"},
        {"250 b\r\n", Outcome::Send, "MAIL FROM:<bob@example.org>\r\n"},
        {"250 c\r\n", Outcome::Send, "RCPT TO:<feedback@tessel.example.invalid>\r\n"},
        {"250 d\r\n", Outcome::Send, "DATA\r\n"},
        {"354 e\r\n", Outcome::Send, message},
        {"554 5.7.1 spam\r\n", Outcome::Failed, "554 5.7.1 spam"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new dialogue, because it keeps partial replies and its place in the
    // exchange between calls to Receive.
    SmtpDialogue d("box", "bob@example.org", "feedback@tessel.example.invalid", message);
    for (const Read& r : c.reads) {
      SCOPED_TRACE(r.bytes);
      SmtpDialogue::Step step = d.Receive(r.bytes);
      EXPECT_EQ(step.outcome, r.outcome);
      EXPECT_EQ(step.text, r.text);
    }
  }
}

// An SMTP server on loopback that answers each command from a table and
// keeps what it was sent.
class FakeSmtpServer {
 public:
  // Keyed by the command's verb, with "." for the end of the message text. Tests change an entry
  // to make that step fail; a verb with no entry gets a 500.
  std::map<std::string, std::string> replies = {
      {"HELO", "250 fake at your service\r\n"}, {"MAIL", "250 ok\r\n"},  {"RCPT", "250 ok\r\n"},
      {"DATA", "354 end with a dot\r\n"},       {".", "250 queued\r\n"}, {"QUIT", "221 bye\r\n"}};
  // Sent in two parts as soon as a client connects.
  std::string greeting = "220-fake.example ESMTP\r\n220 ready\r\n";
  std::vector<std::string> commands;
  // Message lines as they came over the wire: doubled dots are still doubled, and the closing dot
  // is left out.
  std::string data;

  FakeSmtpServer() {
    // Port 0 lets the system pick a free port, which Port() then passes on to the client.
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      // The socket is owned by server_, so peer_ is not deleted here. A second client would
      // replace it: one connection per server.
      peer_ = server_.nextPendingConnection();
      // The default greeting has 35 bytes, so the first write ends after 17, at the space before
      // ESMTP, and the second holds the rest. The client may thus see a reply line cut in the
      // middle and has to join it.
      const std::size_t half = greeting.size() / 2;
      Write(greeting.substr(0, half));
      Write(greeting.substr(half));
      QObject::connect(peer_, &QTcpSocket::readyRead, [this] { Read(); });
    });
  }
  std::uint16_t Port() const { return server_.serverPort(); }

 private:
  void Write(const std::string& bytes) {
    peer_->write(bytes.data(), static_cast<qint64>(bytes.size()));
    // Hands the bytes to the system at once; otherwise both halves of the greeting would gather in
    // Qt's buffer and leave together.
    peer_->flush();
  }
  void Reply(const std::string& key) {
    auto it = replies.find(key);
    Write(it == replies.end() ? "500 what?\r\n" : it->second);
  }
  // TCP keeps no line borders, so bytes gather in buffer_ and complete lines are taken off its
  // front. An unfinished rest waits for the next readyRead, and one call may answer several
  // commands.
  void Read() {
    buffer_ += peer_->readAll().toStdString();
    std::size_t nl;
    while ((nl = buffer_.find("\r\n")) != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 2);
      if (inData_) {
        if (line == ".") {
          inData_ = false;
          Reply(".");
        } else {
          data += line + "\r\n";
        }
        continue;
      }
      commands.push_back(line);
      const std::string verb = line.substr(0, line.find_first_of(" :"));
      // Lines count as message text after a DATA that the table accepts with 354; after a refusal
      // they are still commands.
      if (verb == "DATA" && replies["DATA"].starts_with("354")) inData_ = true;
      Reply(verb);
    }
  }

  QTcpServer server_;
  QTcpSocket* peer_ = nullptr;
  std::string buffer_;
  bool inData_ = false;
};

// Records what a mailer reports. winSock is declared before mailer, which is built on it, so it is
// also destroyed after it. The callbacks capture this, so a MailRun must stay where it was made.
// done is empty until OnDone comes, which tells a mail under way from a failed one.
struct MailRun {
  TWinSock winSock{TWinSock::Options{0, {}, false}};
  FeedbackMailer mailer{winSock};
  std::vector<std::string> statuses;
  std::optional<bool> done;

  MailRun() {
    mailer.OnStatus = [this](const std::string& s) { statuses.push_back(s); };
    mailer.OnDone = [this](bool sent) { done = sent; };
  }
  void Send(std::uint16_t port, const std::string& text) {
    const FeedbackSettings s = Settings();
    mailer.Send("127.0.0.1", port,
                SmtpDialogue("box", s.from, s.MailTo(),
                             BuildFeedbackMessage(s, "A bug", Info(), "DATE", text)));
  }
};

TEST(FeedbackMailerTest, MailGoesToTheServerCommandByCommand) {
  FakeSmtpServer server;
  MailRun run;
  run.Send(server.Port(), "It crashed.\n.\nThat was all.");
  // The server answers from Qt signals, so the exchange needs this wait to go forward. ASSERT
  // keeps *run.done from being read while empty.
  ASSERT_TRUE(test::WaitUntil([&] { return run.done.has_value(); }, 30000));
  EXPECT_TRUE(*run.done);
  EXPECT_EQ(server.commands, (std::vector<std::string>{"HELO box", "MAIL FROM:<bob@example.org>",
                                                       "RCPT TO:<feedback@tessel.example.invalid>",
                                                       "DATA", "QUIT"}));
  EXPECT_TRUE(server.data.starts_with("Date: DATE\r\nFrom: <bob@example.org>\r\n"));
  EXPECT_EQ(server.data.find("X-MUD:"), std::string::npos);
  EXPECT_TRUE(server.data.ends_with("\r\n\r\nIt crashed.\r\n..\r\nThat was all.\r\n"));
  EXPECT_NE(std::find(run.statuses.begin(), run.statuses.end(), " Connected to 127.0.0.1"),
            run.statuses.end());
}

TEST(FeedbackMailerTest, RefusedRecipientIsAFailureWithTheServersWords) {
  FakeSmtpServer server;
  server.replies["RCPT"] = "550 5.1.1 <feedback@tessel.example.invalid>: no such user\r\n";
  MailRun run;
  run.Send(server.Port(), "hello");
  ASSERT_TRUE(test::WaitUntil([&] { return run.done.has_value(); }, 30000));
  EXPECT_FALSE(*run.done);
  EXPECT_EQ(run.mailer.Status(), " 550 5.1.1 <feedback@tessel.example.invalid>: no such user");
  // The three are HELO, MAIL FROM and RCPT TO; a failed dialogue sends no QUIT either.
  EXPECT_EQ(server.commands.size(), 3u);  // no DATA after the refusal
  EXPECT_EQ(server.data, "");
}

TEST(FeedbackMailerTest, NobodyListening) {
  std::uint16_t port;
  {
    // Listening for a moment yields a port number the system had free. The probe closes at the end
    // of the block, before the mailer tries to connect.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    port = probe.serverPort();
  }
  MailRun run;
  run.Send(port, "hello");
  ASSERT_TRUE(test::WaitUntil([&] { return run.done.has_value(); }, 30000));
  EXPECT_FALSE(*run.done);
  EXPECT_EQ(run.mailer.Status(), " Could not connect to 127.0.0.1");
}

// A name service that answers only when the test ends.
class SilentResolver {
 public:
  ~SilentResolver() {
    std::lock_guard lock(state_->mutex);
    state_->released = true;
    state_->cv.notify_all();
  }
  HostResolver Resolver() const {
    // Captures the shared state and not this, because a lookup can still be waking up after the
    // SilentResolver is gone.
    return [state = state_](const std::string&) {
      std::unique_lock lock(state->mutex);
      ++state->asked;
      state->cv.notify_all();
      // The wait gives up the mutex, so a second lookup can come in and Asked() can read the count
      // while the first is blocked. The call has to run outside the test's thread, or the test
      // would hang here.
      state->cv.wait(lock, [&] { return state->released; });
      return HostLookupResult{0, EAI_NONAME};
    };
  }
  int Asked() const {
    std::lock_guard lock(state_->mutex);
    return state_->asked;
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable cv;
    bool released = false;
    int asked = 0;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

TEST(FeedbackMailerTest, SlowLookupGetsOneMoreSecondThenFails) {
  SilentResolver resolver;
  // Declared after resolver and so destroyed before it, while the lookups are still blocked; the
  // resolver's destructor lets them go afterwards.
  TWinSock winSock(TWinSock::Options{0, resolver.Resolver(), false});
  std::optional<bool> done;
  {
    FeedbackMailer mailer(winSock);
    mailer.OnDone = [&](bool sent) { done = sent; };
    mailer.Send("slow.example", 25, SmtpDialogue("box", "a@b", "c@d", ".\r\n"));
    EXPECT_EQ(mailer.Socket().Timeout(), 5);
    // The test moves the clock by hand. Five ticks use up the first timeout of 5; the mailer does
    // not fail yet but asks for the name again, now with a timeout of 6.
    for (int i = 0; i < 5; ++i) winSock.Tick();
    EXPECT_FALSE(done.has_value());
    EXPECT_EQ(mailer.Socket().Timeout(), 6);
    ASSERT_TRUE(test::WaitUntil([&] { return resolver.Asked() == 2; }, 30000));
    // Five ticks are one short of the second timeout; the next one, the eleventh in all, ends the
    // attempt.
    for (int i = 0; i < 5; ++i) winSock.Tick();
    EXPECT_FALSE(done.has_value());
    winSock.Tick();
    ASSERT_TRUE(done.has_value());
    EXPECT_FALSE(*done);
    EXPECT_EQ(mailer.Status(), " Cannot lookup IP address for slow.example");
  }
}

// dialog is declared last and so destroyed first, while the ini and winSock it was given still
// exist. It is made in the constructor body, after the server address is in the ini.
struct DialogRig {
  MapIni ini;
  TWinSock winSock{TWinSock::Options{0, {}, false}};
  std::vector<std::string> messages;
  std::unique_ptr<TFeedbackDialog> dialog;

  explicit DialogRig(std::uint16_t port) {
    ini.values["email/SMTP"] = "127.0.0.1";
    dialog = std::make_unique<TFeedbackDialog>(ini, winSock, Info());
    dialog->SetPort(port);
    dialog->ShowMessage = [this](const std::string& m) { messages.push_back(m); };
    dialog->Email()->setText(QStringLiteral("bob@example.org"));
    dialog->Subject()->setText(QStringLiteral("A bug"));
    dialog->Memo1()->setPlainText(QStringLiteral("hello"));
  }
};

TEST(FeedbackDialogTest, SendClosesWithMailSentOnlyWhenTheServerTookIt) {
  FakeSmtpServer server;
  DialogRig rig(server.Port());
  EXPECT_EQ(rig.dialog->MailTo()->text(), QStringLiteral("feedback@tessel.example.invalid"));
  rig.dialog->OKBtnClick();
  // The click returns while the mail is still under way; with the button off, a second click
  // cannot start another.
  EXPECT_FALSE(rig.dialog->OKBtn()->isEnabled());
  ASSERT_TRUE(test::WaitUntil([&] { return rig.dialog->result() == QDialog::Accepted; }, 30000));
  EXPECT_EQ(rig.messages,
            (std::vector<std::string>{"Mail sent to feedback@tessel.example.invalid"}));
  EXPECT_EQ(rig.ini.values["email/from"], "bob@example.org");
  EXPECT_EQ(rig.ini.values["email/SMTP"], "127.0.0.1");
  EXPECT_TRUE(server.data.ends_with("\r\n\r\nhello\r\n"));

  FakeSmtpServer refusing;
  refusing.replies["MAIL"] = "550 5.7.1 relaying denied\r\n";
  DialogRig refused(refusing.Port());
  refused.dialog->OKBtnClick();
  // A refused mail gives the dialog no result to wait for, so the test watches the status line for
  // the reply code.
  ASSERT_TRUE(test::WaitUntil(
      [&] { return refused.dialog->StatPanel()->text().startsWith(QStringLiteral(" 550")); },
      30000));
  EXPECT_EQ(refused.dialog->StatPanel()->text(), QStringLiteral(" 550 5.7.1 relaying denied"));
  EXPECT_TRUE(refused.messages.empty());
  EXPECT_NE(refused.dialog->result(), QDialog::Accepted);
  EXPECT_FALSE(refused.dialog->OKBtn()->isEnabled());
}

TEST(FeedbackDialogTest, LineBreakInTheSubjectSendsNothing) {
  FakeSmtpServer server;
  DialogRig rig(server.Port());
  rig.dialog->Subject()->setText(QStringLiteral("A bug\nBcc: all@example.org"));
  rig.dialog->OKBtnClick();
  // The fields are checked before anything else happens: the complaint is there when the click
  // returns, the button stays on, no command reaches the server and the address is not stored.
  EXPECT_EQ(rig.dialog->StatPanel()->text(),
            QStringLiteral(" The subject may not hold line breaks"));
  EXPECT_TRUE(rig.dialog->OKBtn()->isEnabled());
  EXPECT_TRUE(server.commands.empty());
  EXPECT_EQ(rig.ini.values.count("email/from"), 0u);
}

}  // namespace
}  // namespace tessel
