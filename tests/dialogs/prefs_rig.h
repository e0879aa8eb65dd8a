#pragma once

// The program around the preference dialogs in tests: a real "TESSEL.INI" in
// a temporary folder, the frame's options and folder choices as plain values,
// and a record of what the dialogs asked of the frame and the session.

#include <string>
#include <vector>

#include "core/pref_data.h"
#include "dialogs/model/prefs_host.h"
#include "platform/ini_file.h"
#include "tests/support/tempdir.h"

namespace tessel::test {

class PrefsRig : public PrefsHost {
 public:
  PrefsRig() : ini((dir.path() / "TESSEL.INI").string()) {}

  TempDir dir;
  IniFile ini;
  PrefData prefs;
  FrameOptions options;
  FolderChoices folders = {FolderChoice{0, ""}, FolderChoice{0, ""}, FolderChoice{1, ""},
                           FolderChoice{1, ""}};
  std::vector<MemoryWindow> windows;
  bool session = true;
  // What was asked, in order.
  std::vector<std::string> calls;
  int lineLimit = 0;

  IniFile& Ini() override { return ini; }
  FrameOptions Options() const override { return options; }
  void SetOptions(const FrameOptions& o) override {
    options = o;
    calls.push_back("options");
  }
  FolderChoices Folders() const override { return folders; }
  void SaveDirectories(const FolderChoices& f) override {
    folders = f;
    calls.push_back("directories");
  }
  std::vector<MemoryWindow> Windows() const override { return windows; }
  bool HasSession() const override { return session; }
  void ApplySessionSettings() override { calls.push_back("apply"); }
  void SetSessionLineLimit(int lines) override {
    lineLimit = lines;
    calls.push_back("limit");
  }
  void UpdateIconBox() override { calls.push_back("iconbox"); }

  std::string IniText() const { return ReadFileBytes(ini.FileName()); }
};

}  // namespace tessel::test
