/*
 * Plays sound files for the rest of the program through interchangeable device objects. A factory
 * picks real or null players, and the real media player sends each opened file either to a
 * synthesizer or to Qt's media player, judging by its extension. On the synthesizer path the audio
 * sink pulls samples from a stream that renders them on demand; on the other path Qt decodes and
 * outputs by itself. Both paths report the end of a piece through OnEnded from a queued call, so
 * the handler runs from the event loop and not inside the audio code.
 */
#include "platform/sound/system_sound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sound/midi_synth.h"

namespace tessel {

namespace {

// The size test has to come first, or the start iterator would lie before the text. For "Song.MID"
// and ".mid" the comparison starts at index 8 - 4 = 4. Only ASCII letters are folded, independent
// of the locale.
bool EndsWithNoCase(const std::string& text, const std::string& end) {
  if (text.size() < end.size()) return false;
  return std::equal(end.begin(), end.end(), text.end() - static_cast<long>(end.size()),
                    [](char a, char b) {
                      auto lower = [](char c) {
                        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
                      };
                      return lower(a) == lower(b);
                    });
}

bool IsMidiFile(const std::string& path) {
  for (const char* ext : {".mid", ".midi", ".rmi", ".kar"})
    if (EndsWithNoCase(path, ext)) return true;
  return false;
}

// Wave and other media files through Qt Multimedia.
class MediaFileDevice : public SoundDevice {
 public:
  MediaFileDevice() {
    player_.setAudioOutput(&output_);
    QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &player_,
                     [this](QMediaPlayer::MediaStatus status) {
                       if (status != QMediaPlayer::EndOfMedia) return;
                       // After the player has finished its own handling.
                       QMetaObject::invokeMethod(
                           &player_,
                           [this] {
                             if (OnEnded) OnEnded();
                           },
                           Qt::QueuedConnection);
                     });
  }

  // Qt has a single paused state for both Stop and Pause here; held_ tells which of the two caused
  // it.
  Mode GetMode() const override {
    if (!open_) return Mode::Closed;
    switch (player_.playbackState()) {
      case QMediaPlayer::PlayingState:
        return Mode::Playing;
      case QMediaPlayer::PausedState:
        return held_ ? Mode::Stopped : Mode::Paused;
      default:
        return Mode::Stopped;
    }
  }
  bool Open(const std::string& path) override {
    std::error_code error;
    // The error_code overload reports a bad path by returning false instead of throwing. A
    // directory or missing file is refused before the current source is touched.
    if (!std::filesystem::is_regular_file(path, error)) return false;
    player_.setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    // Loading goes on in the background after setSource, so this sees only errors known at once;
    // Play checks for invalid media again.
    open_ = player_.error() == QMediaPlayer::NoError;
    held_ = false;
    return open_;
  }
  void Close() override {
    player_.stop();
    player_.setSource(QUrl());
    open_ = false;
  }
  bool Play() override {
    if (!open_ || player_.mediaStatus() == QMediaPlayer::InvalidMedia) return false;
    held_ = false;
    player_.play();
    return true;
  }
  // Stopping keeps the position, so that a later play goes on from there.
  void Stop() override {
    if (!open_) return;
    player_.pause();
    held_ = true;
  }
  void Pause() override {
    // After Stop the player is already in Qt's paused state, so a Pause then changes nothing and
    // held_ keeps reading as stopped.
    if (player_.playbackState() != QMediaPlayer::PlayingState) return;
    player_.pause();
    held_ = false;
  }
  void Resume() override {
    // Asks GetMode rather than the player, so that a stopped file is not set going by Resume; that
    // takes Play.
    if (GetMode() == Mode::Paused) player_.play();
  }
  void SeekBy(std::int64_t milliseconds) override {
    // Going back past the beginning lands on it: at 2000 ms, a step of -5000 gives max(0, -3000) =
    // 0.
    player_.setPosition(std::max<qint64>(0, player_.position() + milliseconds));
  }
  void SeekToStart() override { player_.setPosition(0); }
  void SeekToEnd() override { player_.setPosition(player_.duration()); }
  void SetVolume(int left, int right) override {
    // One volume for both sides: the output has no balance.
    output_.setVolume(static_cast<float>(std::clamp(left, 0, 100) + std::clamp(right, 0, 100)) /
                      200.0f);
  }

 private:
  QMediaPlayer player_;
  QAudioOutput output_;
  bool open_ = false;
  bool held_ = false;
};

// Renders the synthesizer whenever the audio output asks for samples.
class SynthStream : public QIODevice {
 public:
  SynthStream(MidiSynth& synth, std::function<void()> finished)
      : synth_(synth), finished_(std::move(finished)) {}
  bool isSequential() const override { return true; }
  // The stream has no stored bytes to count, so it announces a constant amount to keep the sink
  // reading.
  qint64 bytesAvailable() const override { return 16384 + QIODevice::bytesAvailable(); }
  void Rearm() { reported_ = false; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    // A frame is two 16-bit samples, 4 bytes. Only whole frames are rendered: room for 10 bytes
    // gives 2 frames, and 8 is returned.
    const int frames = static_cast<int>(std::min<qint64>(maxSize / 4, 16384));
    synth_.Render(reinterpret_cast<std::int16_t*>(data), frames);
    // The sink may go on reading after the end, so reported_ limits the notice to one per Rearm.
    // It is queued because the callback stops the sink that is calling this very function.
    if (synth_.Finished() && !reported_) {
      reported_ = true;
      QMetaObject::invokeMethod(this, finished_, Qt::QueuedConnection);
    }
    return static_cast<qint64>(frames) * 4;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  MidiSynth& synth_;
  std::function<void()> finished_;
  bool reported_ = false;
};

// MIDI files through FluidSynth.
class MidiDevice : public SoundDevice {
 public:
  MidiDevice() : stream_(synth_, [this] { Finished(); }) {
    QAudioFormat format;
    format.setSampleRate(synth_.SampleRate());
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    sink_ = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), format);
  }
  ~MidiDevice() override {
    // The sink reads from the stream, so it stops first.
    sink_->stop();
    stream_.close();
  }

  Mode GetMode() const override { return mode_; }
  bool Open(const std::string& path) override {
    // Closing first means that a failed load leaves the device in Closed mode. The sound font is
    // looked up only while none is loaded, so later files reuse it.
    Close();
    if (!synth_.HasSoundFont() && !synth_.LoadSoundFont(MidiSynth::FindSoundFont())) return false;
    if (!synth_.Load(path)) return false;
    mode_ = Mode::Stopped;
    return true;
  }
  void Close() override {
    StopOutput();
    synth_.LoadBytes({});
    mode_ = Mode::Closed;
  }
  bool Play() override {
    if (mode_ == Mode::Closed) return false;
    // A piece that has run to its end starts over; otherwise playing goes on from the current
    // position.
    if (synth_.Finished()) synth_.Rewind();
    synth_.Start();
    if (!synth_.Playing()) return false;
    stream_.Rearm();
    // A suspended sink continues with its open stream, a running one is left alone, and a stopped
    // one is started on the reopened stream.
    if (sink_->state() == QAudio::SuspendedState) {
      sink_->resume();
    } else if (sink_->state() != QAudio::ActiveState && sink_->state() != QAudio::IdleState) {
      if (!stream_.isOpen()) stream_.open(QIODevice::ReadOnly);
      sink_->start(&stream_);
    }
    if (sink_->error() == QAudio::OpenError) {
      synth_.Halt();
      return false;
    }
    mode_ = Mode::Playing;
    return true;
  }
  void Stop() override {
    if (mode_ == Mode::Closed) return;
    synth_.Halt();
    StopOutput();
    mode_ = Mode::Stopped;
  }
  void Pause() override {
    if (mode_ != Mode::Playing) return;
    synth_.Halt();
    sink_->suspend();
    mode_ = Mode::Paused;
  }
  void Resume() override {
    if (mode_ != Mode::Paused) return;
    synth_.Start();
    sink_->resume();
    mode_ = Mode::Playing;
  }
  void SeekBy(std::int64_t milliseconds) override { synth_.SeekBy(milliseconds); }
  void SeekToStart() override {
    synth_.Rewind();
    if (mode_ == Mode::Playing) synth_.Start();
  }
  void SeekToEnd() override { synth_.SeekToEnd(); }
  void SetVolume(int left, int right) override { synth_.SetVolume(left, right); }

 private:
  void StopOutput() {
    sink_->stop();
    stream_.close();
  }
  void Finished() {
    // This call was queued, so Stop or Close may have come in between; the end is then no longer
    // reported.
    if (mode_ != Mode::Playing) return;
    StopOutput();
    // Set before the event, so that a handler may call Play or Open right away.
    mode_ = Mode::Stopped;
    if (OnEnded) OnEnded();
  }

  MidiSynth synth_;
  SynthStream stream_;
  // Declared after the stream and synthesizer it draws on, hence destroyed before them.
  std::unique_ptr<QAudioSink> sink_;
  Mode mode_ = Mode::Closed;
};

// The media player: MIDI files to the synthesizer, the rest to Qt
// Multimedia, whichever the file opened last needs.
class MediaDevice : public SoundDevice {
 public:
  MediaDevice() {
    midi_.OnEnded = [this] { Ended(); };
    files_.OnEnded = [this] { Ended(); };
  }
  Mode GetMode() const override { return active_->GetMode(); }
  bool Open(const std::string& path) override {
    active_->Close();
    // The cast gives both branches a common pointer type.
    active_ = IsMidiFile(path) ? static_cast<SoundDevice*>(&midi_) : &files_;
    return active_->Open(path);
  }
  void Close() override { active_->Close(); }
  bool Play() override { return active_->Play(); }
  void Stop() override { active_->Stop(); }
  void Pause() override { active_->Pause(); }
  void Resume() override { active_->Resume(); }
  void SeekBy(std::int64_t milliseconds) override { active_->SeekBy(milliseconds); }
  void SeekToStart() override { active_->SeekToStart(); }
  void SeekToEnd() override { active_->SeekToEnd(); }
  void SetVolume(int left, int right) override {
    // Both devices get the volume, so it still holds when the next file needs the other one.
    midi_.SetVolume(left, right);
    files_.SetVolume(left, right);
  }

 private:
  void Ended() {
    if (OnEnded) OnEnded();
  }
  MidiDevice midi_;
  MediaFileDevice files_;
  // Points at a closed device from the start, so calls before the first Open need no null check.
  SoundDevice* active_ = &files_;
};

// Each call makes an independent device with its own player state. Wave players skip the extension
// test and use Qt Multimedia for whatever they open.
class QtSoundBackend : public SoundBackend {
 public:
  std::unique_ptr<SoundDevice> CreateWavePlayer() override {
    return std::make_unique<MediaFileDevice>();
  }
  std::unique_ptr<SoundDevice> CreateMediaPlayer() override {
    return std::make_unique<MediaDevice>();
  }
  std::string Name() const override { return "Qt Multimedia and FluidSynth"; }
};

}  // namespace

std::unique_ptr<SoundBackend> CreateQtSoundBackend() {
  return std::make_unique<QtSoundBackend>();
}

std::unique_ptr<SoundBackend> CreateSystemSoundBackend() {
  const char* choice = std::getenv("TESSEL_SOUND");
  // An unset variable gives a null pointer, which must be ruled out before building the string.
  // The match is exact; other values have no effect.
  if ((choice && std::string(choice) == "null") || QMediaDevices::audioOutputs().isEmpty())
    return CreateNullSoundBackend();
  return CreateQtSoundBackend();
}

}  // namespace tessel
