#pragma once

// A session's log file: one text line per line shown, written while logging
// is on. Which lines are logged, and when, is decided by the receive path
// (LogThis for each text it processes) and the trigger loop.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace tessel {

class SessionLog {
 public:
  SessionLog() = default;
  ~SessionLog();
  SessionLog(const SessionLog&) = delete;
  SessionLog& operator=(const SessionLog&) = delete;

  // Opens a log, closing an open one first. A name without a "." gets
  // ".TXT". Appends when asked and the file exists (then true), otherwise
  // starts the file anew. The file is readable by its owner only: it holds
  // everything the game showed. When it cannot be opened, logging stays off.
  bool OpenLog(std::string name, bool append);
  void CloseLog();
  // Off closes the log; on opens LogName again, appending, when one is set.
  void SetLogging(bool on);
  // Writes the text and a line end while LogThis is set.
  void LogLine(std::string_view text);
  // Writes what is buffered out to the file (the periodic save).
  void Flush();

  // Raw capture: every byte received, unchanged, in a file of its own.
  // Opening creates the file anew; false when it cannot be created.
  bool OpenRawCapture(const std::string& name);
  void CloseRawCapture();
  void WriteRaw(std::string_view bytes);
  bool RawCapture() const { return raw_ != nullptr; }

  std::string LogName;
  bool LogOn = false;
  // Whether the text now being processed goes to the log.
  bool LogThis = false;
  bool LogOpen = false;
  // Seconds since the log file was opened.
  int SaveCounter = 0;

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
  std::unique_ptr<std::FILE, Closer> raw_;
};

}  // namespace tessel
