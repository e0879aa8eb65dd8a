/*
 * Stands in for real audio with a device that only tracks its mode: a successful Open leads out of
 * Closed, and the other calls move between Stopped, Playing and Paused. Nothing here raises
 * OnEnded, since no time passes in a silent play.
 */
#include "platform/sound.h"

#include <filesystem>
#include <fstream>

namespace tessel {

namespace {

class NullSoundDevice : public SoundDevice {
 public:
  Mode GetMode() const override { return mode_; }
  bool Open(const std::string& path) override {
    std::error_code error;
    // Closing first means that a failed Open also lets go of the file opened before.
    mode_ = Mode::Closed;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    if (!std::ifstream(path, std::ios::binary).good()) return false;
    mode_ = Mode::Stopped;
    return true;
  }
  void Close() override { mode_ = Mode::Closed; }
  bool Play() override {
    if (mode_ == Mode::Closed) return false;
    mode_ = Mode::Playing;
    return true;
  }
  void Stop() override {
    if (mode_ != Mode::Closed) mode_ = Mode::Stopped;
  }
  // Pause acts only on a playing device and Resume only on a paused one, so Resume after Stop does
  // not start a play.
  void Pause() override {
    if (mode_ == Mode::Playing) mode_ = Mode::Paused;
  }
  void Resume() override {
    if (mode_ == Mode::Paused) mode_ = Mode::Playing;
  }
  void SeekBy(std::int64_t) override {}
  void SeekToStart() override {}
  void SeekToEnd() override {}
  void SetVolume(int, int) override {}

 private:
  Mode mode_ = Mode::Closed;
};

class NullSoundBackend : public SoundBackend {
 public:
  std::unique_ptr<SoundDevice> CreateWavePlayer() override {
    return std::make_unique<NullSoundDevice>();
  }
  std::unique_ptr<SoundDevice> CreateMediaPlayer() override {
    return std::make_unique<NullSoundDevice>();
  }
  std::string Name() const override { return "null"; }
};

}  // namespace

std::unique_ptr<SoundBackend> CreateNullSoundBackend() {
  return std::make_unique<NullSoundBackend>();
}

}  // namespace tessel
