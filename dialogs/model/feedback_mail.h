#pragma once

// Feedback mail: a message from the user to the program's feedback address,
// sent by speaking SMTP to the server the user names (port 25), with a few
// headers that describe the system it comes from.
//
// The dialogue waits for each reply of the server and goes on only when the
// reply says the step worked; any other reply ends it with the server's text,
// so a refused sender or recipient is never reported as mail sent.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/winsock.h"
#include "session/services.h"

namespace tessel {

// The feedback address and server when the INI file names none. The
// addresses are placeholders of a reserved domain: a build for users sets
// its own.
inline constexpr const char* kFeedbackDefaultServer = "localhost";
inline constexpr const char* kFeedbackDefaultUser = "feedback";
inline constexpr const char* kFeedbackDefaultDomain = "tessel.example.invalid";
// Recipient domains no longer in use; a stored one is replaced by the
// default and written back.
const std::vector<std::string>& FeedbackRetiredDomains();

// INI section "email": the sender ("from"), the server ("SMTP") and the
// recipient ("user" @ "host").
struct FeedbackSettings {
  std::string from;
  std::string smtp;
  std::string user;
  std::string domain;
  std::string MailTo() const { return user + "@" + domain; }
};
FeedbackSettings LoadFeedbackSettings(IniServices& ini);
// What Send writes back.
void StoreFeedbackSettings(IniServices& ini, const FeedbackSettings& settings);

// What the message tells about the system it was sent from.
struct FeedbackSystemInfo {
  std::string localHost;
  std::string systemVersion;  // major.minor of the system's kernel
  std::string dosVersion = "0.0";
  std::string winSock;  // the socket layer's description
  std::string version;  // the program's version text (version|date)
  // "host port (title)" of the active session's character; none without one.
  std::optional<std::string> mud;
};
// This system's values; the session's character is filled in by the caller.
FeedbackSystemInfo CurrentSystemInfo(const std::string& programVersion);

// "ddd, d mmm yyyy hh:nn:ss +hhmm", English names, local time with its zone.
std::string FeedbackDate(std::int64_t secondsSinceEpoch, int utcOffsetSeconds);

// Why the sender or subject cannot go into the message (a line break would
// start another header or command); empty when they can.
std::string CheckFeedbackFields(const std::string& from, const std::string& subject);

// The message as sent after DATA: headers, an empty line, the text's lines
// (a line beginning with "." gets another in front), then the "." line.
// Every line ends in CR LF.
std::string BuildFeedbackMessage(const FeedbackSettings& settings, const std::string& subject,
                                 const FeedbackSystemInfo& info, const std::string& date,
                                 const std::string& text);

// The SMTP dialogue as a step machine over the server's replies.
class SmtpDialogue {
 public:
  SmtpDialogue(std::string localHost, std::string from, std::string to, std::string message);

  enum class Outcome { Waiting, Send, Sent, Failed };
  struct Step {
    Outcome outcome = Outcome::Waiting;
    // Send: the bytes to send; Failed: the server's reply.
    std::string text;
  };

  // Bytes from the server. A reply is complete at its last line ("ddd "
  // or "ddd"; "ddd-" lines continue it); until then nothing happens. What
  // follows a complete reply in the same bytes is dropped: the server cannot
  // have answered a command not yet sent.
  Step Receive(std::string_view bytes);
  // The number of commands sent so far (0 before HELO).
  int StepNumber() const { return step_; }
  bool Finished() const { return finished_; }

 private:
  std::string localHost_, from_, to_, message_;
  std::string buffer_;
  int step_ = 0;
  bool finished_ = false;
};

// Sends one message over a client socket and tells how it goes.
class FeedbackMailer {
 public:
  explicit FeedbackMailer(TWinSock& winSock);
  ~FeedbackMailer();

  // Status texts as the dialog shows them (a blank in front).
  std::function<void(const std::string& status)> OnStatus;
  // The end: true when the server took the message.
  std::function<void(bool sent)> OnDone;

  // Looks up the server, connects and runs the dialogue.
  void Send(const std::string& server, std::uint16_t port, SmtpDialogue dialogue);
  const std::string& Status() const { return status_; }
  TClientSocket& Socket() { return socket_; }

 private:
  void StatMes(std::string text);
  void SendStr(const std::string& text);
  void Flush();
  void Finish(bool sent, const std::string& status);
  void MailSockRead();
  void MailSockInfo(TSockInfo state);
  void MailSockError(TSockErr error);
  void MailSockTimeOut();

  TClientSocket socket_;
  std::string server_;
  std::optional<SmtpDialogue> dialogue_;
  std::string pending_;
  std::string status_;
  bool done_ = true;
};

}  // namespace tessel
