#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sound.h"

namespace tessel::test {

// A player that records what it is asked to do. Paths are recorded relative
// to `root` when they lie below it. Finish() ends the play as a real player
// does at the end of its file.
class FakeSoundDevice : public SoundDevice {
 public:
  std::vector<std::string> calls;
  std::filesystem::path root;
  bool openSucceeds = true;

  Mode GetMode() const override { return mode_; }
  bool Open(const std::string& path) override {
    std::string shown = path;
    if (!root.empty()) {
      std::filesystem::path relative = std::filesystem::path(path).lexically_relative(root);
      if (!relative.empty() && relative.native().rfind("..", 0) != 0) shown = relative.string();
    }
    calls.push_back("Open " + shown);
    mode_ = openSucceeds ? Mode::Stopped : Mode::Closed;
    return openSucceeds;
  }
  void Close() override {
    calls.push_back("Close");
    mode_ = Mode::Closed;
  }
  bool Play() override {
    calls.push_back("Play");
    if (mode_ == Mode::Closed) return false;
    mode_ = Mode::Playing;
    return true;
  }
  void Stop() override {
    calls.push_back("Stop");
    if (mode_ != Mode::Closed) mode_ = Mode::Stopped;
  }
  void Pause() override {
    calls.push_back("Pause");
    if (mode_ == Mode::Playing) mode_ = Mode::Paused;
  }
  void Resume() override {
    calls.push_back("Resume");
    if (mode_ == Mode::Paused) mode_ = Mode::Playing;
  }
  void SeekBy(std::int64_t ms) override { calls.push_back("SeekBy " + std::to_string(ms)); }
  void SeekToStart() override { calls.push_back("SeekToStart"); }
  void SeekToEnd() override { calls.push_back("SeekToEnd"); }
  void SetVolume(int left, int right) override {
    calls.push_back("Volume " + std::to_string(left) + " " + std::to_string(right));
  }

  // The play reaches the end of the file.
  void Finish() {
    if (mode_ != Mode::Playing) return;
    mode_ = Mode::Stopped;
    if (OnEnded) OnEnded();
  }
  // How many calls begin with the text.
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& c : calls) n += c.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }

 private:
  Mode mode_ = Mode::Closed;
};

}  // namespace tessel::test
