/*
 * Renders a MIDI file, held in memory as bytes_, into samples through a FluidSynth synth and
 * player. The synth lasts as long as the object, while the player is dropped and built again from
 * bytes_ for a load or a rewind. Start and Halt switch playing_, and Render moves the music
 * forward only while it is set. Render also decides when the piece is over and sets done_, after
 * which Start does nothing until a new player is made.
 */
#include "platform/sound/midi_synth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tessel {

namespace {

// FluidSynth reports problems on the standard error stream; the program
// reports them itself (a file that does not load plays nothing).
void QuietLogs() {
  // A static initializer runs once, so later synths skip the setup.
  static const bool done = [] {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
      fluid_set_log_function(level, nullptr, nullptr);
    return true;
  }();
  static_cast<void>(done);
}

// How long the last notes may ring after the file's end.
constexpr int kTailSeconds = 3;

}  // namespace

std::string MidiSynth::FindSoundFont() {
  std::error_code error;
  // An empty variable counts as unset, and one that names no regular file falls through to the
  // list below.
  if (const char* own = std::getenv("TESSEL_SOUNDFONT"); own && *own) {
    if (std::filesystem::is_regular_file(own, error)) return own;
  }
  for (const char* path :
       {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3"}) {
    if (std::filesystem::is_regular_file(path, error)) return path;
  }
  return {};
}

MidiSynth::MidiSynth(int sampleRate) : sampleRate_(sampleRate) {
  QuietLogs();
  settings_ = new_fluid_settings();
  fluid_settings_setnum(settings_, "synth.sample-rate", sampleRate_);
  // With "sample" the player's clock follows the frames rendered, not the system time. The
  // settings are filled in before the synth is created from them.
  fluid_settings_setstr(settings_, "player.timing-source", "sample");
  fluid_settings_setint(settings_, "synth.cpu-cores", 1);
  synth_ = new_fluid_synth(settings_);
}

MidiSynth::~MidiSynth() {
  // The player uses the synth and the synth uses the settings, so they are deleted in that order.
  DropPlayer();
  if (synth_) delete_fluid_synth(synth_);
  if (settings_) delete_fluid_settings(settings_);
}

bool MidiSynth::LoadSoundFont(const std::string& path) {
  if (!synth_ || path.empty()) return false;
  int id = fluid_synth_sfload(synth_, path.c_str(), 1);
  if (id == FLUID_FAILED) return false;
  // The old font is unloaded only after the new one has loaded, so a failed load leaves the old
  // one in use.
  if (soundFont_ >= 0) fluid_synth_sfunload(synth_, soundFont_, 1);
  soundFont_ = id;
  return true;
}

bool MidiSynth::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadBytes(bytes);
}

bool MidiSynth::LoadBytes(const std::string& bytes) {
  DropPlayer();
  bytes_.clear();
  // 14 bytes is the size of a standard MIDI header chunk; SeekBy reads its last two bytes.
  if (bytes.size() < 14 || bytes.compare(0, 4, "MThd") != 0) return false;
  bytes_ = bytes;
  if (!MakePlayer()) {
    bytes_.clear();
    return false;
  }
  return true;
}

bool MidiSynth::MakePlayer() {
  DropPlayer();
  if (!synth_ || bytes_.empty()) return false;
  player_ = new_fluid_player(synth_);
  if (!player_) return false;
  if (fluid_player_add_mem(player_, bytes_.data(), bytes_.size()) != FLUID_OK) {
    DropPlayer();
    return false;
  }
  done_ = false;
  tailFrames_ = 0;
  return true;
}

void MidiSynth::DropPlayer() {
  if (player_) {
    fluid_player_stop(player_);
    delete_fluid_player(player_);
    player_ = nullptr;
  }
  // Silences all channels at once, so that notes of the old player do not ring on into the next
  // piece.
  if (synth_) fluid_synth_all_sounds_off(synth_, -1);
  playing_ = false;
}

void MidiSynth::Start() {
  if (done_ || (!player_ && !MakePlayer())) return;
  if (fluid_player_play(player_) == FLUID_OK) playing_ = true;
}

void MidiSynth::Halt() {
  if (player_) fluid_player_stop(player_);
  if (synth_) fluid_synth_all_sounds_off(synth_, -1);
  playing_ = false;
}

void MidiSynth::Rewind() {
  // MakePlayer clears done_ and leaves playing_ false, so a finished file can be started again but
  // waits for Start.
  if (!bytes_.empty()) MakePlayer();
}

void MidiSynth::SeekBy(std::int64_t milliseconds) {
  if (!player_ || bytes_.size() < 14) return;
  // Ticks per quarter note from the file's header; a tempo of
  // microseconds per quarter note from the player.
  const int division =
      (static_cast<unsigned char>(bytes_[12]) << 8) | static_cast<unsigned char>(bytes_[13]);
  const int tempo = fluid_player_get_midi_tempo(player_);
  // A division with its top bit set counts time-code frames, not ticks per quarter note, so the
  // formula below would not hold.
  if (division <= 0 || division >= 0x8000 || tempo <= 0) return;
  // With 480 ticks per quarter note and a tempo of 500000, 1000 ms gives 1000 * 1000 * 480 /
  // 500000 = 960 ticks, or two quarter notes.
  const std::int64_t ticks = milliseconds * 1000 * division / tempo;
  const std::int64_t target =
      std::clamp<std::int64_t>(fluid_player_get_current_tick(player_) + ticks, 0,
                               std::max(0, fluid_player_get_total_ticks(player_)));
  fluid_synth_all_sounds_off(synth_, -1);
  fluid_player_seek(player_, static_cast<int>(target));
}

void MidiSynth::SeekToEnd() {
  DropPlayer();
  // Set after DropPlayer, so Finished is true at once without any rendering.
  done_ = true;
}

void MidiSynth::Render(std::int16_t* out, int frames) {
  if (frames <= 0) return;
  if (!synth_ || !playing_) {
    std::memset(out, 0, sizeof(std::int16_t) * 2 * static_cast<std::size_t>(frames));
    return;
  }
  // Both channels go into the same buffer, left from index 0 and right from index 1, each in steps
  // of 2.
  fluid_synth_write_s16(synth_, frames, out, 0, 2, out, 1, 2);
  if (left_ != 100 || right_ != 100) {
    for (int i = 0; i < frames; ++i) {
      // The volumes lie between 0 and 100, so the result fits 16 bits again: -1000 at 50 percent
      // gives -500.
      out[2 * i] = static_cast<std::int16_t>(out[2 * i] * left_ / 100);
      out[2 * i + 1] = static_cast<std::int16_t>(out[2 * i + 1] * right_ / 100);
    }
  }
  // The player is done at the last event, but notes may still sound. Rendering goes on until no
  // voice is active or the tail is used up, which at 44100 Hz is 132300 frames.
  if (player_ && fluid_player_get_status(player_) == FLUID_PLAYER_DONE) {
    tailFrames_ += frames;
    if (fluid_synth_get_active_voice_count(synth_) == 0 ||
        tailFrames_ >= static_cast<std::int64_t>(kTailSeconds) * sampleRate_) {
      done_ = true;
      playing_ = false;
    }
  }
}

bool MidiSynth::Finished() const {
  return done_;
}

void MidiSynth::SetVolume(int left, int right) {
  left_ = std::clamp(left, 0, 100);
  right_ = std::clamp(right, 0, 100);
}

}  // namespace tessel
