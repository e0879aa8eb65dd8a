#pragma once

// The frame's sound and music: the two players of the program and the rules
// by which sessions use them. Every sound of the program goes through here:
// the event sounds, the sound commands of the command language and the
// sound-protocol tags the games send (HandleSound).
//
// A sound tag asks for a sound (kind 1) or music (kind 2) with parameters:
//   name [V=left[,right]] [L=loops] [P=priority] [C=0|1] [T=type]
// Sounds play on the wave player, one at a time by priority: a request plays
// only when its priority is above that of the sound playing. Music plays on
// the media player; a request for the music that plays already goes on
// unless C=0 asks for a restart. A name with "*" picks one of the matching
// files at random, afresh for every repetition.
//
// Names from a game or from a settings file are resolved only inside the
// sound folders: an absolute name, a drive letter, a URL or a ".." part
// plays nothing, and the session is told once per name.
//
// The class has no widgets; the players are SoundDevice objects, so tests
// drive it with fake players.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/path_context.h"
#include "platform/sound.h"
#include "session/services.h"

namespace tessel {

class TMUDForm;

// One sound-protocol request, parsed.
struct SoundRequest {
  std::string file;  // with "\" separators and the default extension added
  int left = 100;
  int right = 100;
  int loops = 1;
  int priority = 50;
  bool restart = false;  // music only: C=0
  std::string type;      // T=, else the folder part of the file name
};

class SoundPlayer : public SoundServices {
 public:
  SoundPlayer(std::unique_ptr<SoundDevice> wavePlayer, std::unique_ptr<SoundDevice> mediaPlayer,
              RandomSource& random, PathContext context = PathContext::Process());
  ~SoundPlayer() override;

  // The sound folder choice (0 the user folder, 1 the current folder, 2 the
  // folder text) and its folder text.
  void SetSoundFolder(int soundLoc, std::string soundDir);
  // What a beep does; nothing when unset.
  std::function<void(int type)> OnBeep;

  // Plays a file for a session (or none): true when playing started. The
  // volumes are percentages of the start-up volume (a negative left volume
  // leaves it as it is); loops counts the plays (-1 endless, 0 and 1 once);
  // restart reopens the player even while it plays.
  bool Play(TMUDForm* session, const std::string& file, int left, int right, int loops,
            bool restart);

  // SoundServices.
  void PlaySound(TMUDForm* session, const std::string& file, int leftVolume, int rightVolume,
                 int loops, bool restart) override;
  void StopAll() override;
  void MediaOperation(const std::string& verb) override;
  void Beep(int type) override;
  void HandleSound(TMUDForm* session, int kind, const std::string& arguments) override;

  // The request a tag's parameters make; none for empty parameters.
  static std::optional<SoundRequest> ParseSoundRequest(int kind, std::string_view parameters);
  // One file matching a wildcard pattern (a full path whose last part may
  // hold "*" and "?", compared without regard to letter case), chosen with
  // equal weight; the pattern itself when nothing matches.
  static std::string RandomSoundFile(const std::string& pattern, RandomSource& random);

  // The session closes: the player forgets it.
  void SessionClosed(TMUDForm* session);

  SoundDevice& WavePlayer() { return *wave_; }
  SoundDevice& MediaPlayer() { return *media_; }

  // Plays still to come (-1 endless), the priority of the sound playing (-1
  // none) and the names of the sound and music playing, as requested.
  int MidiLoops = 1;
  int WaveLoops = 1;
  int SoundPriority = -1;
  std::string CurrentSound;
  std::string CurrentMusic;

 private:
  struct Loaded {
    std::string request;  // the name as asked for; may hold "*"
    bool confined = false;
    TMUDForm* session = nullptr;
    std::weak_ptr<void> alive;
  };

  bool PlayFile(TMUDForm* session, const std::string& file, int left, int right, int loops,
                bool restart, bool confined);
  // The file on disk for a name, "*" patterns resolved; none when a confined
  // name is refused.
  std::optional<std::string> Resolve(TMUDForm* session, const std::string& file, bool confined);
  void Refused(TMUDForm* session, const std::string& name);
  void Ended(bool wave);
  void StopWave();
  void StopMedia();
  static TMUDForm* LiveSession(const Loaded& loaded);

  std::unique_ptr<SoundDevice> wave_;
  std::unique_ptr<SoundDevice> media_;
  RandomSource& random_;
  PathContext context_;
  int soundLoc_ = 1;
  std::string soundDir_;
  Loaded waveLoaded_;
  Loaded mediaLoaded_;
  std::set<std::string> refused_;
};

// The start-up sound, while sound is on: INI [Sounds] Startup names a file to
// play for the current session (or none), or, when it begins with "-" or a
// digit, the kind of beep; an empty value plays nothing.
void PlayStartupSound(SoundServices& sound, IniServices* ini, bool soundOn, TMUDForm* current);

}  // namespace tessel
