#pragma once

// The preference dialogs' view of the real frame and of the session whose
// settings they edit.

#include <QPointer>

#include "dialogs/model/prefs_host.h"

namespace tessel {

class TParentForm;
class TMUDForm;
class SessionWindow;

class FramePrefsHost : public PrefsHost {
 public:
  // session: none when no session is open.
  FramePrefsHost(TParentForm& frame, TMUDForm* session);

  // The session's window is still there (it may close while a dialog is
  // open; then nothing is stored into its settings).
  bool SessionAlive() const { return !hadSession_ || window_; }

  IniFile& Ini() override;
  FrameOptions Options() const override;
  void SetOptions(const FrameOptions& options) override;
  FolderChoices Folders() const override;
  void SaveDirectories(const FolderChoices& folders) override;
  std::vector<MemoryWindow> Windows() const override;
  bool HasSession() const override { return window_ != nullptr; }
  void ApplySessionSettings() override;
  void SetSessionLineLimit(int lines) override;
  void UpdateIconBox() override;

 private:
  TParentForm& frame_;
  QPointer<SessionWindow> window_;
  bool hadSession_ = false;
};

}  // namespace tessel
