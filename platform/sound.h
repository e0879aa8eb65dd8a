#pragma once

// The program's sound output: players that each hold one file at a time and
// play it, pause it, move in it and report when a play has ended by itself.
//
// Two players serve the whole program: one for wave files and one for MIDI
// and every other media file. The real players (platform/sound/) play wave
// and media files through Qt Multimedia and MIDI through FluidSynth; the null
// backend here opens every file that exists and plays it silently, for
// machines without audio and for the tests.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tessel {

class SoundDevice {
 public:
  enum class Mode { Closed, Stopped, Playing, Paused };

  virtual ~SoundDevice() = default;

  virtual Mode GetMode() const = 0;
  // Loads a file on disk (a full path); false when it cannot be played. The
  // device is then stopped at the start of the file.
  virtual bool Open(const std::string& path) = 0;
  virtual void Close() = 0;
  // Plays from the current position; false when nothing is open or the
  // file cannot be played.
  virtual bool Play() = 0;
  // Stops where it is; Play goes on from there.
  virtual void Stop() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  // Moves the position by a number of milliseconds (negative: back), to the
  // start or to the end of the file.
  virtual void SeekBy(std::int64_t milliseconds) = 0;
  virtual void SeekToStart() = 0;
  virtual void SeekToEnd() = 0;
  // Volume in percent (0-100) of the volume at start-up, left and right.
  virtual void SetVolume(int left, int right) = 0;

  bool IsPlaying() const { return GetMode() == Mode::Playing; }
  bool IsOpen() const { return GetMode() != Mode::Closed; }

  // Raised when a play ends by itself at the end of the file; never for
  // Stop, Close or a failed play. The handler may open and play again.
  std::function<void()> OnEnded;
};

class SoundBackend {
 public:
  virtual ~SoundBackend() = default;
  // The player of wave files.
  virtual std::unique_ptr<SoundDevice> CreateWavePlayer() = 0;
  // The player of MIDI and every other media file.
  virtual std::unique_ptr<SoundDevice> CreateMediaPlayer() = 0;
  // A short name for messages ("null", "Qt Multimedia and FluidSynth").
  virtual std::string Name() const = 0;
};

// Players that accept every readable file and never make a sound. A play
// lasts until it is stopped.
std::unique_ptr<SoundBackend> CreateNullSoundBackend();

}  // namespace tessel
