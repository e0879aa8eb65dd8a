/*
 * Writes a session's text log and its raw capture through two separate stdio handles, each closed
 * by its owning pointer. Log lines stay in the stdio buffer until Flush or closing, while captured
 * bytes are flushed on every write.
 */
#include "session/session_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace tessel {

namespace {

// A file only its owner may read: logs and captures hold all the game
// showed, passwords the server echoed included.
std::FILE* OpenPrivate(const std::string& name, bool append) {
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
  int fd = ::open(name.c_str(), flags, 0600);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, append ? "ab" : "wb");
  // A failed fdopen leaves the descriptor with us; after success, fclose on the stream closes it
  // too.
  if (!f) ::close(fd);
  return f;
}

}  // namespace

SessionLog::~SessionLog() = default;

bool SessionLog::OpenLog(std::string name, bool append) {
  CloseLog();
  if (name.find('.') == std::string::npos) name += ".TXT";
  LogName = name;
  struct stat st {};
  // Checked before opening, because O_CREAT would make the file exist and the result could no
  // longer tell appending from a new file.
  const bool exists = ::stat(name.c_str(), &st) == 0;
  const bool appending = append && exists;
  std::FILE* f = OpenPrivate(name, appending);
  if (!f) return false;
  file_.reset(f);
  LogOn = LogThis = LogOpen = true;
  SaveCounter = 0;
  return appending;
}

void SessionLog::CloseLog() {
  if (!LogOpen) return;
  file_.reset();
  LogOn = LogThis = LogOpen = false;
  SaveCounter = 0;
}

void SessionLog::SetLogging(bool on) {
  if (!on) {
    CloseLog();
  } else if (!LogName.empty()) {
    // The name is passed by value, so OpenLog works on a copy while it assigns LogName.
    OpenLog(LogName, true);
  }
}

void SessionLog::LogLine(std::string_view text) {
  if (!LogThis || !file_) return;
  std::fwrite(text.data(), 1, text.size(), file_.get());
  std::fputc('\n', file_.get());
}

void SessionLog::Flush() {
  if (file_) std::fflush(file_.get());
}

}  // namespace tessel

namespace tessel {

bool SessionLog::OpenRawCapture(const std::string& name) {
  // A failed open stores null, which also ends any capture already running.
  raw_.reset(OpenPrivate(name, false));
  return raw_ != nullptr;
}

void SessionLog::CloseRawCapture() {
  raw_.reset();
}

void SessionLog::WriteRaw(std::string_view bytes) {
  if (!raw_) return;
  std::fwrite(bytes.data(), 1, bytes.size(), raw_.get());
  std::fflush(raw_.get());
}

}  // namespace tessel
