/*
 * Builds a feedback mail and delivers it over SMTP. BuildFeedbackMessage makes the complete
 * message text, SmtpDialogue decides what to answer to each server reply, and FeedbackMailer
 * connects that dialogue to a socket. The dialogue does no input or output itself: received bytes
 * go into Receive, and the text it returns goes out through SendStr and Flush. Everything in the
 * mailer runs from socket events after Send, and each mail ends in Finish, where done_ makes sure
 * that the outcome is reported once.
 */
#include "dialogs/model/feedback_mail.h"

#include <QString>
#include <QSysInfo>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace tessel {

namespace {

bool HasLineBreak(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos;
}

std::string Cap(std::string text, std::size_t most) {
  if (text.size() > most) text.resize(most);
  return text;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

const std::vector<std::string>& FeedbackRetiredDomains() {
  static const std::vector<std::string> retired = {"old.tessel.example.invalid"};
  return retired;
}

FeedbackSettings LoadFeedbackSettings(IniServices& ini) {
  FeedbackSettings s;
  s.from = ini.ReadString("email", "from", "");
  s.smtp = ini.ReadString("email", "SMTP", kFeedbackDefaultServer);
  s.user = Cap(ini.ReadString("email", "user", kFeedbackDefaultUser), 40);
  s.domain = Cap(ini.ReadString("email", "host", kFeedbackDefaultDomain), 80);
  const auto& retired = FeedbackRetiredDomains();
  // The replacement is written back at once, so the next load finds the default domain already
  // stored.
  if (std::find(retired.begin(), retired.end(), s.domain) != retired.end()) {
    s.domain = kFeedbackDefaultDomain;
    ini.WriteString("email", "host", s.domain);
  }
  return s;
}

// User and domain are read from the INI file but not stored here.
void StoreFeedbackSettings(IniServices& ini, const FeedbackSettings& settings) {
  ini.WriteString("email", "from", settings.from);
  ini.WriteString("email", "SMTP", settings.smtp);
}

FeedbackSystemInfo CurrentSystemInfo(const std::string& programVersion) {
  FeedbackSystemInfo info;
  info.localHost = TClientSocket::LocalHostName();
  // The kernel's "6.1.0-18-amd64" gives "6.1".
  const std::string kernel = QSysInfo::kernelVersion().toStdString();
  // Both numbers start at 0, so a kernel version that does not parse gives "0.0".
  int major = 0, minor = 0;
  std::sscanf(kernel.c_str(), "%d.%d", &major, &minor);
  info.systemVersion = std::to_string(major) + "." + std::to_string(minor);
  TWinSock* shared = TWinSock::Shared();
  info.winSock = shared ? shared->Description() : std::string();
  info.version = programVersion;
  return info;
}

// Seconds 0 with an offset of 3600 give "Thu, 1 Jan 1970 01:00:00 +0100". The name tables are
// fixed because a mail date needs English names whatever the locale.
std::string FeedbackDate(std::int64_t secondsSinceEpoch, int utcOffsetSeconds) {
  static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The offset is added first and the sum is split as UTC, which yields the local clock without
  // using the process's time zone.
  const std::time_t local = static_cast<std::time_t>(secondsSinceEpoch + utcOffsetSeconds);
  std::tm t{};
  gmtime_r(&local, &t);
  const int offset = utcOffsetSeconds / 60;
  // The sign is printed separately, since dividing a negative offset would give negative hours and
  // minutes. -12600 seconds are -210 minutes, printed as "-0330".
  const int absolute = offset < 0 ? -offset : offset;
  char text[64];
  std::snprintf(text, sizeof text, "%s, %d %s %d %02d:%02d:%02d %c%02d%02d", days[t.tm_wday],
                t.tm_mday, months[t.tm_mon], t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec,
                offset < 0 ? '-' : '+', absolute / 60, absolute % 60);
  return text;
}

// Both texts end up in header lines, where a line break would start another header. The address is
// also put between angle brackets, so it may hold none itself. The result is empty when both
// fields are acceptable.
std::string CheckFeedbackFields(const std::string& from, const std::string& subject) {
  if (HasLineBreak(from) || from.find_first_of("<>") != std::string::npos)
    return "Your email address may not hold line breaks or angle brackets";
  if (HasLineBreak(subject)) return "The subject may not hold line breaks";
  return {};
}

std::string BuildFeedbackMessage(const FeedbackSettings& settings, const std::string& subject,
                                 const FeedbackSystemInfo& info, const std::string& date,
                                 const std::string& text) {
  std::string m;
  auto line = [&m](const std::string& l) { m += l + "\r\n"; };
  line("Date: " + date);
  line("From: <" + settings.from + ">");
  line("To: <" + settings.MailTo() + ">");
  line("Subject: " + subject);
  if (info.mud) line("X-MUD: " + *info.mud);
  line("X-Host: " + info.localHost);
  line("X-Windows-Version: " + info.systemVersion);
  line("X-DOS-Version: " + info.dosVersion);
  line("X-WinSock: " + info.winSock);
  line("Tessel: v" + info.version);
  // The empty line ends the headers; what follows is the body.
  line("");
  // The text's lines, however they end; a last line end adds no line.
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    std::string l = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // A line with a single dot ends an SMTP message, so a leading dot is doubled and the receiving
    // server removes it again: ".x" goes out as "..x".
    if (!l.empty() && l[0] == '.') l.insert(l.begin(), '.');
    line(l);
    if (end == std::string::npos) break;
    // CR LF is skipped as one line end, a lone CR or LF as one character. "a\r\n\r\nb" gives "a",
    // an empty line and "b".
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  // The end mark is part of the message, so the dialogue can send the whole text unchanged after
  // DATA.
  line(".");
  return m;
}

SmtpDialogue::SmtpDialogue(std::string localHost, std::string from, std::string to,
                           std::string message)
    : localHost_(std::move(localHost)),
      from_(std::move(from)),
      to_(std::move(to)),
      message_(std::move(message)) {}

// Takes bytes as they arrive, in chunks of any size, and answers when a reply is complete. Until
// then they stay in buffer_, and the next call scans it again from the start.
SmtpDialogue::Step SmtpDialogue::Receive(std::string_view bytes) {
  if (finished_) return {};
  buffer_.append(bytes);
  // Find the last line of the reply.
  std::size_t pos = 0;
  std::string last;
  while (true) {
    const std::size_t nl = buffer_.find('\n', pos);
    if (nl == std::string::npos) return {};
    last = buffer_.substr(pos, nl - pos);
    if (!last.empty() && last.back() == '\r') last.pop_back();
    pos = nl + 1;
    // A dash after the code means that more lines follow. "250-a" and then "250 b" are one reply,
    // and its last line decides.
    const bool continued = last.size() >= 4 && IsDigit(last[0]) && IsDigit(last[1]) &&
                           IsDigit(last[2]) && last[3] == '-';
    if (!continued) break;
  }
  std::string reply = buffer_.substr(0, pos);
  buffer_.clear();
  while (!reply.empty() && (reply.back() == '\n' || reply.back() == '\r')) reply.pop_back();
  // The code must stand alone or be followed by a space. Anything else gets class 0, which no step
  // expects, so the dialogue fails.
  const bool coded = last.size() >= 3 && IsDigit(last[0]) && IsDigit(last[1]) && IsDigit(last[2]) &&
                     (last.size() == 3 || last[3] == ' ');
  const int klass = coded ? last[0] - '0' : 0;

  // The reply each step waits for: the greeting, then the answers to HELO,
  // MAIL, RCPT, DATA (354: go ahead), the message and QUIT.
  static constexpr int kExpected[] = {2, 2, 2, 2, 3, 2};
  // Has to come before the table lookup, because kExpected has entries for steps 0 to 5 only.
  if (step_ >= 6) {
    // The server took the message before QUIT; whatever QUIT gets, it is
    // sent.
    finished_ = true;
    return {Outcome::Sent, reply};
  }
  // Only the first digit is compared, so 250 and 251 both pass where 2 is expected. On failure the
  // reply itself becomes the text to show.
  if (klass != kExpected[step_]) {
    finished_ = true;
    return {Outcome::Failed, reply};
  }
  std::string text;
  switch (step_) {
    case 0:
      text = "HELO " + localHost_ + "\r\n";
      break;
    case 1:
      text = "MAIL FROM:<" + from_ + ">\r\n";
      break;
    case 2:
      text = "RCPT TO:<" + to_ + ">\r\n";
      break;
    case 3:
      text = "DATA\r\n";
      break;
    case 4:
      text = message_;
      break;
    case 5:
      text = "QUIT\r\n";
      break;
  }
  // Counts the replies accepted so far, which is also the index of the next expected one.
  ++step_;
  return {Outcome::Send, text};
}

FeedbackMailer::FeedbackMailer(TWinSock& winSock) : socket_(winSock) {
  socket_.SetTimeout(5);
  socket_.OnInfo = [this](TClientSocket&, TSockInfo state) { MailSockInfo(state); };
  socket_.OnRead = [this](TClientSocket&) { MailSockRead(); };
  socket_.OnTimeOut = [this](TClientSocket&) { MailSockTimeOut(); };
  socket_.OnError = [this](TClientSocket&, TSockErr error, int) { MailSockError(error); };
  // Once the lookup has finished, a second Connect goes on to the actual connection.
  socket_.OnLookup = [this](TClientSocket& s) { s.Connect(); };
  socket_.OnWrite = [this](TClientSocket&) { Flush(); };
  // Finish sets done_ before it closes the socket, so our own closing is not reported as the
  // server's.
  socket_.OnDisconnect = [this](TClientSocket&) {
    if (!done_) Finish(false, "Connection closed by " + server_);
  };
}

// The handlers capture this. They are taken off first, so that nothing the socket does while it is
// destroyed can call into a mailer that is partly gone.
FeedbackMailer::~FeedbackMailer() {
  socket_.OnInfo = nullptr;
  socket_.OnRead = nullptr;
  socket_.OnTimeOut = nullptr;
  socket_.OnError = nullptr;
  socket_.OnLookup = nullptr;
  socket_.OnWrite = nullptr;
  socket_.OnDisconnect = nullptr;
}

// Dialogue, pending text and done_ are reset before Connect, because its events already use them.
// Unsent text of an earlier mail is dropped.
void FeedbackMailer::Send(const std::string& server, std::uint16_t port, SmtpDialogue dialogue) {
  server_ = server;
  dialogue_ = std::move(dialogue);
  pending_.clear();
  done_ = false;
  socket_.SetPort(port);
  socket_.SetHost(server);
  socket_.Connect();
}

void FeedbackMailer::StatMes(std::string text) {
  // LF is removed before CR, which takes one CR LF off the end; line ends inside a longer reply
  // stay.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (!text.empty() && text.back() == '\r') text.pop_back();
  status_ = " " + text;
  if (OnStatus) OnStatus(status_);
}

void FeedbackMailer::SendStr(const std::string& text) {
  // Without a connection the text is dropped, not queued.
  if (!socket_.Connected()) return;
  pending_ += text;
  Flush();
}

void FeedbackMailer::Flush() {
  while (!pending_.empty() && socket_.Connected()) {
    // The socket may take just part of the text. What it took is erased, and the rest stays in
    // pending_ until OnWrite calls Flush again.
    const int sent = socket_.Send(pending_);
    if (sent <= 0) {
      // Would block: the rest goes when the socket can take it again.
      if (socket_.LastError() == seSend) StatMes("Error during write");
      return;
    }
    pending_.erase(0, static_cast<std::size_t>(sent));
  }
}

void FeedbackMailer::Finish(bool sent, const std::string& status) {
  if (done_) return;
  // Set before Close and OnDone, so that events raised by either of them find the mail finished
  // and do nothing more.
  done_ = true;
  // An empty status leaves the last one in place; after a successful send that is the server's
  // final answer.
  if (!status.empty()) StatMes(status);
  socket_.Close();
  if (OnDone) OnDone(sent);
}

void FeedbackMailer::MailSockRead() {
  char buffer[256];
  // Reads at most 256 bytes at a time; Receive puts longer replies together.
  const int n = socket_.Recv(buffer, sizeof buffer);
  if (n <= 0 || done_ || !dialogue_) return;
  const std::string bytes(buffer, static_cast<std::size_t>(n));
  StatMes(bytes);
  SmtpDialogue::Step step = dialogue_->Receive(bytes);
  switch (step.outcome) {
    case SmtpDialogue::Outcome::Waiting:
      break;
    case SmtpDialogue::Outcome::Send:
      SendStr(step.text);
      break;
    case SmtpDialogue::Outcome::Sent:
      Finish(true, "");
      break;
    case SmtpDialogue::Outcome::Failed:
      Finish(false, step.text);
      break;
  }
}

// Only reports progress. Even siTimedOut just changes the status here; ending the mail is left to
// MailSockTimeOut.
void FeedbackMailer::MailSockInfo(TSockInfo state) {
  switch (state) {
    case siLookUp:
      StatMes("Looking up IP address for " + socket_.Host());
      break;
    case siConnect:
      StatMes("Attempting connection to " + socket_.GetAddressText());
      break;
    case siConnected:
      StatMes("Connected to " + socket_.GetAddressText());
      break;
    case siTimedOut:
      StatMes("Socket Timeout");
      break;
    default:
      break;
  }
}

// Every error reaching this point ends the mail; the cases differ only in the message.
void FeedbackMailer::MailSockError(TSockErr error) {
  if (done_) return;
  switch (error) {
    case seLookup:
      Finish(false, "Cannot lookup address for " + server_);
      break;
    case seNoConnect:
      Finish(false, "Could not connect to " + server_);
      break;
    default:
      Finish(false, "kSock error " + std::to_string(static_cast<int>(error)));
      break;
  }
}

void FeedbackMailer::MailSockTimeOut() {
  if (done_) return;
  // Outside the lookup a timeout ends the mail at once.
  if (socket_.State() != siLookUp) {
    Finish(false, "Cannot connect to host " + server_);
    return;
  }
  // A slow name service gets one more second, once.
  if (socket_.Timeout() < 6) {
    socket_.SetTimeout(socket_.Timeout() + 1);
    socket_.Connect();
    return;
  }
  Finish(false, "Cannot lookup IP address for " + server_);
}

}  // namespace tessel
