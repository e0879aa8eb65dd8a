#pragma once

// A General MIDI synthesizer: plays one MIDI file through FluidSynth with a
// SoundFont and renders it into 16-bit stereo samples on request. Rendering
// drives the file's clock, so it works the same into memory and into an
// audio output.

#include <cstdint>
#include <string>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

namespace tessel {

class MidiSynth {
 public:
  // The SoundFont to use: $TESSEL_SOUNDFONT when it names a file, else the
  // first General MIDI SoundFont that Debian's packages install; empty when
  // there is none.
  static std::string FindSoundFont();

  explicit MidiSynth(int sampleRate = 44100);
  ~MidiSynth();
  MidiSynth(const MidiSynth&) = delete;
  MidiSynth& operator=(const MidiSynth&) = delete;

  int SampleRate() const { return sampleRate_; }
  bool LoadSoundFont(const std::string& path);
  bool HasSoundFont() const { return soundFont_ >= 0; }

  // Takes a MIDI file from disk or from memory; playing starts at its
  // beginning with Start. False when it is no MIDI file.
  bool Load(const std::string& path);
  bool LoadBytes(const std::string& bytes);
  bool Loaded() const { return !bytes_.empty(); }

  // Starts or goes on; Halt holds the file where it is and silences it.
  void Start();
  void Halt();
  // Back to the beginning (held).
  void Rewind();
  // Moves by a number of milliseconds, or to the end (which finishes it).
  void SeekBy(std::int64_t milliseconds);
  void SeekToEnd();

  // Renders frames of interleaved left/right samples into out (2 × frames
  // values), scaled by the channel volumes (percent). Silence while held.
  void Render(std::int16_t* out, int frames);
  // The whole file has been played and its last notes have died away.
  bool Finished() const;
  bool Playing() const { return playing_; }

  void SetVolume(int left, int right);

 private:
  bool MakePlayer();
  void DropPlayer();

  int sampleRate_;
  _fluid_hashtable_t* settings_ = nullptr;
  _fluid_synth_t* synth_ = nullptr;
  _fluid_player_t* player_ = nullptr;
  int soundFont_ = -1;
  std::string bytes_;
  bool playing_ = false;
  bool done_ = false;
  // Frames rendered since the file's last event, for the release tail.
  std::int64_t tailFrames_ = 0;
  int left_ = 100;
  int right_ = 100;
};

}  // namespace tessel
