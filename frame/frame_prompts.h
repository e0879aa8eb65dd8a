#pragma once

// The questions the frame and its session windows ask the user. Behind an
// interface so that tests answer them without blocking; the program uses
// DesktopQuestions, which shows message boxes and file choosers.

#include <optional>
#include <string>

#include "frame/login_capture.h"

class QWidget;

namespace tessel {

class FrameQuestions {
 public:
  virtual ~FrameQuestions() = default;
  enum class SaveAnswer { Yes, Rename, No, Cancel };
  // "Save settings to NAME ?" with Yes, Rename, No and Cancel.
  virtual SaveAnswer AskSaveSettings(const std::string& fileName) = 0;
  // A question with Yes and No: true for Yes.
  virtual bool Confirm(const std::string& title, const std::string& text) = 0;
  // A settings file to save to (Rename), none when cancelled.
  virtual std::optional<std::string> ChooseSaveFile(const std::string& startFile) = 0;
  // A file to open, with a filter such as "MUD Files (*.mud);;All Files (*)".
  virtual std::optional<std::string> ChooseOpenFile(const std::string& filter,
                                                    const std::string& startFile) = 0;
  virtual void ShowMessage(const std::string& text) = 0;
  // A line of text, none when cancelled.
  virtual std::optional<std::string> AskText(const std::string& title, const std::string& prompt,
                                             const std::string& initial) = 0;
  // The auto-login wizard over the captured login, which the user may
  // change: 1 Yes, 7 Stop Asking, anything else No.
  virtual int AskAutologin(AutologinFields& fields) = 0;
  // A log file to open new (overwrite asked) or to append to (it must
  // exist), starting in folder; folder becomes the one the dialog was left
  // in, also when it is cancelled.
  virtual std::optional<std::string> ChooseLogFile(const std::string& title, bool append,
                                                   std::string& folder) = 0;
  // No browser could be started for the address; it is on the clipboard.
  virtual void ShowLaunchError(const std::string& address) = 0;
};

class DesktopQuestions : public FrameQuestions {
 public:
  explicit DesktopQuestions(QWidget* parent) : parent_(parent) {}
  SaveAnswer AskSaveSettings(const std::string& fileName) override;
  bool Confirm(const std::string& title, const std::string& text) override;
  std::optional<std::string> ChooseSaveFile(const std::string& startFile) override;
  std::optional<std::string> ChooseOpenFile(const std::string& filter,
                                            const std::string& startFile) override;
  void ShowMessage(const std::string& text) override;
  std::optional<std::string> AskText(const std::string& title, const std::string& prompt,
                                     const std::string& initial) override;
  int AskAutologin(AutologinFields& fields) override;
  std::optional<std::string> ChooseLogFile(const std::string& title, bool append,
                                           std::string& folder) override;
  void ShowLaunchError(const std::string& address) override;

 private:
  QWidget* parent_;
};

}  // namespace tessel
